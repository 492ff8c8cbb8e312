#include "editor/TVSeriesEpisodeScan.h"

#include "app/Folders.h"
#include "collection/tvseries/TVSeries.h"
#include "media/FileNameAnalysis.h"
#include "platform/FolderWalk.h"
#include "vocabulary/OtherTables.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace {

struct EpisodeFile
{
    int season = 0;
    int episode = 0;
    QString path;
};

// The episodes above 0 that the names of the tree's video files give, with
// their files, ordered by season and episode (files of the same episode in
// the walk's name order); a file of several episodes stands once for each.
std::vector<EpisodeFile> EpisodeFilesOf(const QString& folder)
{
    std::vector<EpisodeFile> found;
    // A link to a folder is never entered, so a loop of links cannot make
    // the walk endless; a link to a video file counts as the file.
    FolderWalk walk;
    WalkFolder root;
    if (walk.OpenRoot(folder, FolderWalk::RootLink::Followed, root) != WalkOpen::Opened)
        return found;
    WalkVisitor visitor;
    visitor.entry = [&found](WalkFolder& at, const WalkEntry& entry) {
        if (!entry.IsFileOrLinkToFile())
            return WalkStep::Continue;
        const QString name = entry.name.toLower();
        if (!IsVideoFile(name))
            return WalkStep::Continue;
        int seasonNumber = -1;
        QVector<int> episodeNumbers;
        if (!ParseSeasonEpisodes(name, seasonNumber, episodeNumbers) || seasonNumber < 0)
            return WalkStep::Continue;
        // A file of several episodes ("s01e01e02") belongs to each of them.
        for (const int episodeNumber : std::as_const(episodeNumbers))
            if (episodeNumber > 0)
                found.push_back({seasonNumber, episodeNumber, at.PathOf(entry)});
        return WalkStep::Continue;
    };
    WalkTree(root, visitor);
    // In number order every real episode is attached before the empty ones
    // that a later number brings are counted against the series' bounds.
    std::stable_sort(found.begin(), found.end(), [](const EpisodeFile& a, const EpisodeFile& b) {
        return a.season != b.season ? a.season < b.season : a.episode < b.episode;
    });
    return found;
}

} // namespace

EpisodeScanResult ScanEpisodeFolder(TVSeries& series, const QString& folder, bool portablePaths)
{
    EpisodeScanResult result;
    for (const EpisodeFile& file : EpisodeFilesOf(folder)) {
        // A name such as "s01e999999999" would pad its season with empty
        // episodes until memory ran out: it is passed over (and logged).
        if (!series.AcceptsEpisode(file.season, file.episode, file.path)) {
            ++result.refusedFiles;
            continue;
        }
        TVSeason* season = series.FindOrAddSeason(file.season, true);
        if (!season)
            result.newSeasonFound = true;
        else if (file.episode > season->GetEpisodeCount())
            season->seen = false;
        TVEpisode* episode = series.GetOrCreateEpisode(file.season - 1, file.episode - 1);
        if (!episode)
            continue;
        const QString path = QDir::toNativeSeparators(file.path);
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
