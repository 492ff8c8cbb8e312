#pragma once
// The choices of one hard-disk scan command, taken from the dialog and the
// settings on the user-interface thread before the walk starts.
#include <QString>
#include <QStringList>

struct HardDiskScanOptions
{
    int mode = 0;                // 0 movies, 1 one TV series, 2 several TV series
    bool limitOn = false;        // stop when limit records were made
    int limit = 0;
    bool useNfo = true;          // ids from an NFO file beside the media
    bool useCover = true;        // a picture beside the media as cover
    QStringList ignoreWords;     // items whose path holds one are skipped
    QStringList removeWords;     // the name is cut before the first one
    bool scanSubFolders = true;
    bool relativePaths = false;  // UseRelativePathsForPlayingMovies
    int currentScraper = 0;      // 0 TheMovieDb, 1 IMDb
    int thumbnailQuality = 0;    // ThumbnailQuality, for the cover
    QString seasonWord;          // the translated "season", lower case
    bool analyseMedia = false;   // MediaInfo analyses each new title (when no web
                                 // lookup follows, which would analyse it)

    // The options of the live settings (user-interface thread): the keyword
    // lists when their checks are on, the season word of the language, the
    // analysis when MediaInfo is on and the web lookup off.
    static HardDiskScanOptions FromSettings();
};
