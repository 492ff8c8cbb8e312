#include "editor/TVSeriesEpisodeScan.h"

#include "app/Folders.h"
#include "editor/tvseries/TVSeries.h"
#include "media/FileNameAnalysis.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

EpisodeScanResult ScanEpisodeFolder(TVSeries& series, const QString& folder, bool portablePaths)
{
    EpisodeScanResult result;
    // Without QDirIterator::FollowSymlinks a link to a folder is listed but
    // never entered, so a loop of links cannot make the walk endless.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo file = entries.nextFileInfo();
        const QString name = file.fileName().toLower();
        if (!IsVideoFile(name))
            continue;
        int seasonNumber = -1;
        int episodeNumber = -1;
        if (!ParseSeasonEpisode(name, seasonNumber, episodeNumber) || episodeNumber <= 0 || seasonNumber < 0)
            continue;
        TVSeason* season = series.FindOrAddSeason(seasonNumber, true);
        if (!season)
            result.newSeasonFound = true;
        else if (episodeNumber > season->GetEpisodeCount())
            season->seen = false;
        TVEpisode* episode = series.GetOrCreateEpisode(seasonNumber - 1, episodeNumber - 1);
        if (!episode)
            continue;
        const QString path = QDir::toNativeSeparators(file.filePath());
        episode->mediaFile = portablePaths ? ToPortablePath(path) : path;
        ++result.matchedFiles;
    }
    if (result.newSeasonFound)
        series.seen = false;
    return result;
}

void RemoveMissingEpisodes(TVSeries& series)
{
    for (int s = series.GetSeasonCount() - 1; s >= 0; --s) {
        TVSeason* season = series.GetSeason(s);
        for (int e = season->GetEpisodeCount() - 1; e >= 0; --e) {
            TVEpisode* episode = season->GetEpisode(e);
            if (!episode->mediaFile.isEmpty())
                continue;
            if (e == season->GetEpisodeCount() - 1)
                season->DeleteEpisode(e);
            else
                episode->Clear();
        }
        if (season->GetEpisodeCount() == 0) {
            if (s == series.GetSeasonCount() - 1)
                series.DeleteSeason(s);
            else
                season->Clear();
            continue;
        }
        bool allSeen = true;
        for (int e = 0; e < season->GetEpisodeCount(); ++e)
            allSeen = allSeen && season->GetEpisode(e)->seen;
        season->seen = allSeen;
    }
}
