#pragma once
// Filling a TV series from a folder of episode files, and dropping the
// episodes that have no file. No widgets: the TV-series dialog calls these
// and shows the results.
#include <QString>

class TVSeries;

struct EpisodeScanResult
{
    int matchedFiles = 0;        // episodes that got a video file (a file of two episodes counts twice)
    bool newSeasonFound = false; // a season was created by the scan
    int refusedFiles = 0;        // episode numbers beyond the series' bounds (logged)
};

// Walks the folder and every sub-folder in name order (links to folders are
// not followed; a link to a regular video file counts as the file, a special
// file never) and attaches each video file whose lower-cased name gives a
// season S (0 is the specials season) and an
// episode E above 0 (ParseSeasonEpisodes; a file of several episodes to each
// of them) to episode E of season S, creating
// the season and padding it with empty episodes up to E; an earlier media
// file of that episode is replaced. A file whose numbers the series refuses
// (TVSeries::AcceptsEpisode: too large, or too many empty episodes before
// it) is passed over and logged. A season that gains episodes beyond its
// count loses its seen flag; when a new season was created the series loses
// its seen flag (the caller then syncs the movie's watched state). With
// portablePaths the stored paths go through ToPortablePath. Titles and the
// other episode fields are not touched.
EpisodeScanResult ScanEpisodeFolder(TVSeries& series, const QString& folder, bool portablePaths);

// From the last season to the first and in each from the last episode to the
// first: an episode without a media file is deleted when it is the season's
// last one and emptied otherwise, so that the remaining ones keep their
// numbers. A season left empty is deleted when it is the last season, and
// cleared otherwise. Each remaining season is seen exactly when it has
// episodes and all of them are seen.
void RemoveMissingEpisodes(TVSeries& series);
