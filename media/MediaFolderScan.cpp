#include "media/MediaFolderScan.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "media/FileNameAnalysis.h"
#include "media/MediaPaths.h"
#include "media/PlayMedia.h"
#include "platform/FolderWalk.h"
#include "vocabulary/OtherTables.h"

#include <QSet>

#include <cmath>
#include <vector>

namespace {

QString WithoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The entry file of a DVD or Blu-ray folder, which stands for the folder.
bool IsDiscEntry(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    return name == QLatin1String("video_ts.ifo") || name == QLatin1String("index.bdmv");
}

FolderWalkOptions ScanWalk(const std::atomic<bool>* stop)
{
    FolderWalkOptions options;
    options.maxDepth = kMaxMediaScanDepth;
    options.maxEntries = kMaxMediaScanEntries;
    options.stop = stop;
    return options;
}

class Walker
{
public:
    Walker(const MediaScanInput& input, const std::atomic<bool>* stop, MediaScanResult& result)
        : m_input(input), m_stop(stop), m_result(result), m_walk(ScanWalk(stop))
    {
    }

    // The folder's entries in name order; false when there are none or the
    // walk has ended.
    bool List(WalkFolder& folder, std::vector<WalkEntry>& entries)
    {
        return folder.List(entries) && !entries.empty() && !Stopped();
    }

    bool Stopped()
    {
        if (m_walk.Ended() && !m_result.stopped) {
            m_result.stopped = true;
            if (m_walk.End() == WalkEnd::TooManyEntries)
                qWarning("media-folder scan: more than %lld entries; the scan ends here",
                         static_cast<long long>(kMaxMediaScanEntries));
        }
        return m_result.stopped;
    }

    // One of the roots the user named (a link there is not followed).
    bool OpenRoot(const QString& folder, WalkFolder& root)
    {
        return !Stopped() && m_walk.OpenRoot(folder, FolderWalk::RootLink::Refused, root) == WalkOpen::Opened;
    }

    // The disc's entry file in the folder ("index.bdmv", "VIDEO_TS.IFO"),
    // found as named or in lower case; empty when there is no file or link
    // to one of that name.
    static QString DiscEntry(WalkFolder& folder, const QString& name)
    {
        for (const QString& candidate : {name, name.toLower()}) {
            WalkEntry entry;
            if (folder.Look(candidate, entry) && entry.IsFileOrLinkToFile())
                return folder.PathOf(entry);
        }
        return QString();
    }

    static QString DiscEntryBelow(WalkFolder& folder, const WalkEntry& discFolder, const QString& name)
    {
        WalkFolder inside;
        return folder.Enter(discFolder, inside) == WalkOpen::Opened ? DiscEntry(inside, name) : QString();
    }

    void MovieFolder(WalkFolder& folder)
    {
        std::vector<WalkEntry> entries;
        if (!List(folder, entries))
            return;
        for (const WalkEntry& entry : entries) {
            if (Stopped())
                return;
            const QString path = folder.PathOf(entry);
            QString media;
            bool disc = false;
            if (entry.kind == WalkEntryKind::Folder) {
                QString candidate;
                if (entry.name == QLatin1String("BDMV")) {
                    candidate = DiscEntryBelow(folder, entry, QStringLiteral("index.bdmv"));
                } else if (entry.name == QLatin1String("VIDEO_TS")) {
                    candidate = DiscEntryBelow(folder, entry, QStringLiteral("VIDEO_TS.IFO"));
                } else if (m_input.subFolders) {
                    WalkFolder child;
                    if (folder.Enter(entry, child) == WalkOpen::Opened)
                        MovieFolder(child);
                }
                if (!candidate.isEmpty()) {
                    disc = true;
                    if (!m_input.known.FindKnownMediaPath(candidate))
                        media = candidate;
                }
            } else if (entry.IsFileOrLinkToFile()) {
                if (entry.name.endsWith(QLatin1String(".VOB"))) {
                    // Loose VOB files of a DVD folder stand for the DVD.
                    const QString candidate = DiscEntry(folder, QStringLiteral("VIDEO_TS.IFO"));
                    if (!candidate.isEmpty()) {
                        disc = true;
                        if (!m_input.known.FindKnownMediaPath(candidate))
                            media = candidate;
                    }
                } else if (IsScannableVideoFile(path) && !m_input.known.FindKnownMediaPath(path)) {
                    media = path;
                }
            }
            if (!media.isEmpty())
                Found(media, disc, entry.size);
            // The rest of a disc's folder belongs to the disc.
            if (disc)
                return;
        }
    }

    void Found(const QString& media, bool disc, qint64 bytes)
    {
        if (!disc) {
            const int movie = m_input.known.FindMovieByMediaFileName(media);
            if (movie >= 0) {
                // A movie of that file name: its file moved here, or another
                // file of that name, which is not new either.
                if (m_input.movedMedia)
                    TryMoved(movie, media, bytes);
                return;
            }
        }
        if (m_input.newMedia && !m_newMedia.contains(media)) {
            m_newMedia.insert(media);
            m_result.newMedia.append(media);
        }
    }

    void TryMoved(int movie, const QString& media, qint64 bytes)
    {
        if (m_repaired.contains(movie))
            return; // repaired already in this run: a second copy is not its file
        const MediaScanMovie* stored = m_movies.value(movie);
        if (!stored || !IsLocationGone(stored->location))
            return;
        if (stored->fileSizeMB != 0) {
            const double sizeMB = std::floor(double(bytes) / (1024.0 * 1024.0));
            if (sizeMB <= 0 || std::fabs(stored->fileSizeMB / sizeMB - 1.0) >= 0.005)
                return;
        }
        m_repaired.insert(movie);
        m_result.moved.append({movie, stored->location, media});
    }

    void SeriesFolder(WalkFolder& folder)
    {
        std::vector<WalkEntry> entries;
        if (!List(folder, entries))
            return;
        for (const WalkEntry& entry : entries) {
            if (Stopped())
                return;
            const QString path = folder.PathOf(entry);
            if (entry.kind == WalkEntryKind::Folder) {
                WalkFolder child;
                if (!m_knownSeries.contains(WithoutTrailingSlash(path.toLower()))
                    && folder.Enter(entry, child) == WalkOpen::Opened)
                    SeriesFolder(child);
                continue;
            }
            if (!entry.IsFileOrLinkToFile() || !IsVideoFile(entry.name))
                continue;
            int season = -1;
            int episode = -1;
            if (!ParseSeasonEpisode(entry.name.toLower(), season, episode) || episode <= 0)
                continue;
            if (!m_newSeriesFiles.contains(path)) {
                m_newSeriesFiles.insert(path);
                m_result.newSeriesEpisodeFiles.append(path);
            }
            return;
        }
    }

    // Fills empty episodes of the series from the folder; true when one got
    // its file. Season 0 is the specials season.
    bool EpisodeFolder(TVSeries& series, WalkFolder& folder)
    {
        std::vector<WalkEntry> entries;
        if (!List(folder, entries))
            return false;
        bool found = false;
        for (const WalkEntry& entry : entries) {
            if (Stopped())
                return found;
            const QString path = folder.PathOf(entry);
            if (entry.kind == WalkEntryKind::Folder) {
                WalkFolder child;
                if (folder.Enter(entry, child) == WalkOpen::Opened)
                    found = EpisodeFolder(series, child) || found;
                continue;
            }
            if (!entry.IsFileOrLinkToFile() || !IsVideoFile(entry.name))
                continue;
            int season = -1;
            QVector<int> episodes;
            if (!ParseSeasonEpisodes(entry.name.toLower(), season, episodes) || season < 0)
                continue;
            // A file of several episodes ("s01e01e02") belongs to each of them.
            for (const int episode : std::as_const(episodes)) {
                TVEpisode* target = episode >= 1 ? series.GetOrCreateEpisode(season - 1, episode - 1) : nullptr;
                if (target && target->mediaFile.isEmpty()) {
                    target->mediaFile = m_input.portablePaths ? ToPortablePath(path) : path;
                    found = true;
                }
            }
        }
        return found;
    }

    void Run()
    {
        for (const MediaScanMovie& movie : m_input.movies)
            m_movies.insert(movie.movie, &movie);
        if (!m_input.removedOnly) {
            if (m_input.newMedia || m_input.movedMedia) {
                for (const QString& folder : m_input.movieFolders) {
                    WalkFolder root;
                    if (OpenRoot(folder, root))
                        MovieFolder(root);
                }
            }
            if (m_input.newSeries) {
                for (const QString& path : m_input.known.SeriesPaths())
                    m_knownSeries.insert(WithoutTrailingSlash(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))));
                for (const QString& folder : m_input.seriesFolders) {
                    WalkFolder root;
                    if (OpenRoot(folder, root))
                        SeriesFolder(root);
                }
            }
            if (m_input.newEpisodes)
                Episodes();
        }
        if (m_input.removedMedia && !Stopped())
            Removed();
        m_result.entriesSeen = m_walk.EntriesSeen();
    }

    void Episodes()
    {
        for (const MediaScanMovie& movie : m_input.movies) {
            if (Stopped())
                return;
            WalkFolder root;
            if (!movie.series || !OpenRoot(movie.location, root))
                continue;
            TVSeries series;
            series.Load(movie.movieNumber);
            if (!EpisodeFolder(series, root))
                continue;
            if (m_input.fillEpisodeTexts)
                m_input.fillEpisodeTexts(series, movie, m_stop);
            if (!series.Save(movie.movieNumber)) {
                qWarning("media-folder scan: the series file of %d was not written: %s", movie.movieNumber,
                         qPrintable(series.LastError()));
                continue;
            }
            m_result.seriesWithNewEpisodes.append({movie.movie, movie.movieNumber});
        }
    }

    void Removed()
    {
        for (const MediaScanMovie& movie : m_input.movies) {
            if (Stopped())
                return;
            // Disc folders, playlists and web addresses are left out.
            if (movie.location.isEmpty() || movie.series || !IsVideoFile(movie.location)
                || IsPlaylistFile(movie.location) || IsWebAddress(movie.location) || IsDiscEntry(movie.location))
                continue;
            if (IsLocationGone(movie.location) && !m_repaired.contains(movie.movie)) {
                m_result.removedMovies.append(movie.movie);
                m_result.removedLocations.append(movie.location);
            }
        }
    }

private:
    const MediaScanInput& m_input;
    const std::atomic<bool>* m_stop;
    MediaScanResult& m_result;
    FolderWalk m_walk;
    QHash<int, const MediaScanMovie*> m_movies;
    QSet<QString> m_newMedia;
    QSet<QString> m_newSeriesFiles;
    QSet<QString> m_knownSeries;
    QSet<int> m_repaired;
};

} // namespace

bool IsScannableVideoFile(const QString& path)
{
    if (!IsVideoFile(path))
        return false;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    for (const char* part : {"cd2", "cd3", "cd4", "cd5"}) {
        if (name.contains(QLatin1String(part)))
            return false;
    }
    return true;
}

MediaScanInput MediaScanSnapshot(const AppSettings& settings, bool removedOnly)
{
    MediaScanInput input;
    input.movieFolders = settings.MoviesFolders;
    input.seriesFolders = settings.TVSeriesFolders;
    input.newMedia = settings.ScanForNewMedia != 0;
    input.movedMedia = settings.ScanForMovedMedia != 0;
    input.removedMedia = settings.ScanForRemovedMedia != 0;
    input.newSeries = settings.ScanForNewTVSeries != 0;
    input.newEpisodes = settings.ScanForNewEpisodes != 0;
    input.subFolders = settings.ScanSubFolders != 0;
    input.portablePaths = settings.UseRelativePathsForPlayingMovies != 0;
    input.removedOnly = removedOnly;
    if (!removedOnly)
        input.known.Build(KnownMediaList::CurrentRules());
    const MovieStore& store = Store();
    input.movies.reserve(store.SlotCount());
    for (int movie = 0; movie < store.SlotCount(); ++movie) {
        if (store.title[movie].isEmpty())
            continue;
        MediaScanMovie one;
        one.movie = movie;
        one.location = store.location[movie];
        one.fileSizeMB = store.fileSize.Signed(movie);
        one.series = IsTVSeries(movie);
        one.movieNumber = store.movieId.Signed(movie);
        one.imdbId = store.imdbId[movie];
        input.movies.append(std::move(one));
    }
    return input;
}

MediaScanResult ScanMediaFolders(const MediaScanInput& input, const std::atomic<bool>* stop)
{
    MediaScanResult result;
    Walker walker(input, stop, result);
    walker.Run();
    return result;
}
