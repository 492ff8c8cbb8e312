#pragma once
// The once-per-run scan of the user's movie and TV-series folders: new
// movie files and disc folders, movies whose file was moved (the old path
// gone, a file of the same name and size elsewhere), new series folders,
// new episode files of the collection's series (season 0 into the specials
// season), and movies whose file has gone. It runs on a worker over a snapshot taken on the user-interface
// thread and never touches the collection: it answers what it found, and
// the user-interface thread applies it.
//
// The folders belong to the user but may hold anything: the walk goes
// through the one folder walk, so a link to a folder is never entered and a
// special file never opened; a regular file or a link to one counts as a
// file. The walk is bounded in depth and in the number of entries it looks
// at.
#include "media/KnownMediaList.h"
#include "media/MediaLocationGone.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

class TVSeries;

struct MediaScanMovie {
    int movie = -1;
    QString location;
    int fileSizeMB = 0;
    bool series = false;
    int movieNumber = 0; // the series file's number
    QString imdbId;
};

struct MediaScanInput {
    QStringList movieFolders;
    QStringList seriesFolders;
    bool newMedia = false;
    bool movedMedia = false;
    bool removedMedia = false;
    bool newSeries = false;
    bool newEpisodes = false;
    bool subFolders = true;
    bool portablePaths = false; // episode files stored as ToPortablePath gives them
    // Fills the texts of a series' episodes that have none (from a web
    // source) after new episode files were filed into it and before its
    // series file is saved; none leaves them as they are.
    std::function<void(TVSeries& series, const MediaScanMovie& movie, const std::atomic<bool>* stop)> fillEpisodeTexts;
    // Only the removed-media step (the second pass after the hard-disk
    // dialog added what the first found).
    bool removedOnly = false;
    KnownMediaList known;          // built from the collection before the scan
    QVector<MediaScanMovie> movies; // every titled movie
};

struct MovedMedia {
    int movie = -1;
    QString from;
    QString to;
};

struct NewEpisodes {
    int movie = -1;
    int movieNumber = 0;
};

struct MediaScanResult {
    QStringList newMedia;               // files, "index.bdmv", "VIDEO_TS.IFO"
    QStringList newSeriesEpisodeFiles;  // the first episode file of each new series folder
    QVector<MovedMedia> moved;          // each movie at most once
    QVector<NewEpisodes> seriesWithNewEpisodes; // their series files are saved
    QVector<int> removedMovies;         // a video file location that is gone
    QStringList removedLocations;       // parallel: the location the scan saw gone
    qint64 entriesSeen = 0;
    bool stopped = false; // the stop flag ended it, or a bound was reached
};

// Bounds of one walk.
constexpr int kMaxMediaScanDepth = 64;
constexpr qint64 kMaxMediaScanEntries = 2000000;

// The scan's input from the settings and the collection, taken on the
// user-interface thread (it reads the store).
struct AppSettings;
MediaScanInput MediaScanSnapshot(const AppSettings& settings, bool removedOnly);

MediaScanResult ScanMediaFolders(const MediaScanInput& input, const std::atomic<bool>* stop = nullptr);

// A video file that counts as a movie: its name holds none of "cd2" to
// "cd5" (the later parts of a movie in parts), compared without case.
bool IsScannableVideoFile(const QString& path);
