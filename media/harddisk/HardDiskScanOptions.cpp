#include "media/harddisk/HardDiskScanOptions.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "media/harddisk/MediaItemNames.h"

HardDiskScanOptions HardDiskScanOptions::FromSettings()
{
    const AppSettings& settings = Settings();
    HardDiskScanOptions options;
    options.limitOn = settings.LimitNumberOfMoviesToAdd != 0;
    options.limit = settings.NrLimitNumberOfMoviesToAdd;
    options.useNfo = settings.BrowseUseNFO != 0;
    options.useCover = settings.BrowseUseCover != 0;
    if (settings.IgnoreKeywords)
        options.ignoreWords = SplitKeywordList(settings.IgnoreKeywordsString);
    if (settings.RemoveKeywords)
        options.removeWords = SplitKeywordList(settings.RemoveKeywordsString);
    options.scanSubFolders = settings.ScanSubFolders != 0;
    options.relativePaths = settings.UseRelativePathsForPlayingMovies != 0;
    options.currentScraper = settings.CurrentScraper;
    options.thumbnailQuality = settings.ThumbnailQuality;
    options.analyseMedia = settings.UseMediaInfo != 0 && settings.BrowseQueryIMDB == 0;
    QString season = GetText(SharedText::SeasonLabel).trimmed();
    if (season.endsWith(QLatin1Char(':')))
        season.chop(1);
    options.seasonWord = season.toLower();
    return options;
}
