#include "mainwindow/MediaFolderScan.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "media/FileNameAnalysis.h"
#include "media/MediaPaths.h"
#include "media/PlayMedia.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

enum class EntryKind { Folder, File, Other };

struct Entry {
    QString name;
    EntryKind kind = EntryKind::Other;
};

struct DirClose {
    void operator()(DIR* dir) const { closedir(dir); }
};

QString Joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString WithoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// What lstat says of the path: a link is neither a folder nor a file.
EntryKind KindOf(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return EntryKind::Other;
    if (S_ISDIR(status.st_mode))
        return EntryKind::Folder;
    return S_ISREG(status.st_mode) ? EntryKind::File : EntryKind::Other;
}

// The entry file of a DVD or Blu-ray folder, which stands for the folder.
bool IsDiscEntry(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    return name == QLatin1String("video_ts.ifo") || name == QLatin1String("index.bdmv");
}

bool IsRegularFile(const QString& path)
{
    return KindOf(path) == EntryKind::File;
}

class Walker
{
public:
    Walker(const MediaScanInput& input, const std::atomic<bool>* stop, MediaScanResult& result)
        : m_input(input), m_stop(stop), m_result(result)
    {
    }

    // The folder's entries sorted by name (the order does not depend on the
    // file system), links and special files marked as such, without
    // reading anything but the folder itself. False when the walk must end.
    bool List(const QString& folder, std::vector<Entry>& entries)
    {
        entries.clear();
        std::unique_ptr<DIR, DirClose> dir(::opendir(QFile::encodeName(folder).constData()));
        if (!dir)
            return true;
        while (const dirent* item = ::readdir(dir.get())) {
            if (Stopped())
                return false;
            const char* name = item->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            if (++m_result.entriesSeen > kMaxMediaScanEntries) {
                m_result.stopped = true;
                qWarning("media-folder scan: more than %lld entries; the scan ends here",
                         static_cast<long long>(kMaxMediaScanEntries));
                return false;
            }
            Entry entry;
            entry.name = QFile::decodeName(name);
            switch (item->d_type) {
            case DT_DIR:
                entry.kind = EntryKind::Folder;
                break;
            case DT_REG:
                entry.kind = EntryKind::File;
                break;
            case DT_UNKNOWN:
                entry.kind = KindOf(Joined(folder, entry.name));
                break;
            default: // links, pipes, sockets, devices
                entry.kind = EntryKind::Other;
                break;
            }
            entries.push_back(std::move(entry));
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return true;
    }

    // The entries of a folder at that depth of the walk; false when the walk
    // goes no deeper, has ended or the folder cannot be listed.
    bool Enter(const QString& folder, int depth, std::vector<Entry>& entries)
    {
        if (depth > kMaxMediaScanDepth || Stopped())
            return false;
        return List(folder, entries) && !entries.empty();
    }

    bool Stopped()
    {
        if (m_stop && m_stop->load(std::memory_order_relaxed))
            m_result.stopped = true;
        return m_result.stopped;
    }

    // The disc's entry file in the folder ("index.bdmv", "VIDEO_TS.IFO"),
    // found without regard to case; empty when there is no regular one.
    static QString DiscEntry(const QString& folder, const QString& name)
    {
        const QString exact = Joined(folder, name);
        if (IsRegularFile(exact))
            return exact;
        const QString lower = Joined(folder, name.toLower());
        return IsRegularFile(lower) ? lower : QString();
    }

    void MovieFolder(const QString& folder, int depth)
    {
        std::vector<Entry> entries;
        if (!Enter(folder, depth, entries))
            return;
        for (const Entry& entry : entries) {
            if (Stopped())
                return;
            const QString path = Joined(folder, entry.name);
            QString media;
            bool disc = false;
            if (entry.kind == EntryKind::Folder) {
                QString candidate;
                if (entry.name == QLatin1String("BDMV"))
                    candidate = DiscEntry(path, QStringLiteral("index.bdmv"));
                else if (entry.name == QLatin1String("VIDEO_TS"))
                    candidate = DiscEntry(path, QStringLiteral("VIDEO_TS.IFO"));
                else if (m_input.subFolders)
                    MovieFolder(path, depth + 1);
                if (!candidate.isEmpty()) {
                    disc = true;
                    if (!m_input.known.FindKnownMediaPath(candidate))
                        media = candidate;
                }
            } else if (entry.kind == EntryKind::File) {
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
                Found(media, disc);
            // The rest of a disc's folder belongs to the disc.
            if (disc)
                return;
        }
    }

    void Found(const QString& media, bool disc)
    {
        if (!disc) {
            const int movie = m_input.known.FindMovieByMediaFileName(media);
            if (movie >= 0) {
                // A movie of that file name: its file moved here, or another
                // file of that name, which is not new either.
                if (m_input.movedMedia)
                    TryMoved(movie, media);
                return;
            }
        }
        if (m_input.newMedia && !m_newMedia.contains(media)) {
            m_newMedia.insert(media);
            m_result.newMedia.append(media);
        }
    }

    void TryMoved(int movie, const QString& media)
    {
        if (m_repaired.contains(movie))
            return; // repaired already in this run: a second copy is not its file
        const MediaScanMovie* stored = m_movies.value(movie);
        if (!stored || !IsLocationGone(stored->location))
            return;
        if (stored->fileSizeMB != 0) {
            struct stat status {};
            if (::lstat(QFile::encodeName(media).constData(), &status) != 0)
                return;
            const double sizeMB = std::floor(double(status.st_size) / (1024.0 * 1024.0));
            if (sizeMB <= 0 || std::fabs(stored->fileSizeMB / sizeMB - 1.0) >= 0.005)
                return;
        }
        m_repaired.insert(movie);
        m_result.moved.append({movie, stored->location, media});
    }

    void SeriesFolder(const QString& folder, int depth)
    {
        std::vector<Entry> entries;
        if (!Enter(folder, depth, entries))
            return;
        for (const Entry& entry : entries) {
            if (Stopped())
                return;
            const QString path = Joined(folder, entry.name);
            if (entry.kind == EntryKind::Folder) {
                if (!m_knownSeries.contains(WithoutTrailingSlash(path.toLower())))
                    SeriesFolder(path, depth + 1);
                continue;
            }
            if (entry.kind != EntryKind::File || !IsVideoFile(entry.name))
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
    // its file.
    bool EpisodeFolder(TVSeries& series, const QString& folder, int depth)
    {
        std::vector<Entry> entries;
        if (!Enter(folder, depth, entries))
            return false;
        bool found = false;
        for (const Entry& entry : entries) {
            if (Stopped())
                return found;
            const QString path = Joined(folder, entry.name);
            if (entry.kind == EntryKind::Folder) {
                found = EpisodeFolder(series, path, depth + 1) || found;
                continue;
            }
            if (entry.kind != EntryKind::File || !IsVideoFile(entry.name))
                continue;
            int season = -1;
            QVector<int> episodes;
            if (!ParseSeasonEpisodes(entry.name.toLower(), season, episodes) || season < 1)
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
                    if (KindOf(folder) == EntryKind::Folder)
                        MovieFolder(folder, 0);
                }
            }
            if (m_input.newSeries) {
                for (const QString& path : m_input.known.SeriesPaths())
                    m_knownSeries.insert(WithoutTrailingSlash(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))));
                for (const QString& folder : m_input.seriesFolders) {
                    if (KindOf(folder) == EntryKind::Folder)
                        SeriesFolder(folder, 0);
                }
            }
            if (m_input.newEpisodes)
                Episodes();
        }
        if (m_input.removedMedia && !Stopped())
            Removed();
    }

    void Episodes()
    {
        for (const MediaScanMovie& movie : m_input.movies) {
            if (Stopped())
                return;
            if (!movie.series || KindOf(movie.location) != EntryKind::Folder)
                continue;
            TVSeries series;
            series.Load(movie.movieNumber);
            if (!EpisodeFolder(series, movie.location, 0))
                continue;
            if (m_input.episodeTextsFromTvdb && TVDbClient::IsConfigured())
                FillFromTvdb(series, movie);
            if (!series.Save(movie.movieNumber)) {
                qWarning("media-folder scan: the series file of %d was not written: %s", movie.movieNumber,
                         qPrintable(series.LastError()));
                continue;
            }
            m_result.seriesWithNewEpisodes.append({movie.movie, movie.movieNumber});
        }
    }

    // The texts of the episodes that have none, from TheTVDB: the series is
    // found by its IMDb id when it has no TheTVDB id yet; seasons without a
    // poster get theirs. Failures leave the series as it is (nothing is
    // shown from this worker).
    void FillFromTvdb(TVSeries& series, const MediaScanMovie& movie)
    {
        TVDbClient client(series);
        client.SetStopFlag(m_stop);
        client.SetShowFailures(false);
        client.FetchLanguages();
        if (series.tvdbId.isEmpty() && !movie.imdbId.isEmpty() && client.FindSeriesByImdbId(movie.imdbId))
            series.tvdbId = client.SeriesId();
        if (series.tvdbId.isEmpty() || Stopped())
            return;
        client.SetSeriesId(series.tvdbId);
        const QString language = TVDbLanguageAbbreviation(m_input.tvdbLanguageId);
        client.SetLanguage(language);
        if (!client.FetchEpisodes(language, true))
            return;
        for (int s = 0; s < series.GetSeasonCount() && !Stopped(); ++s) {
            TVSeason* season = series.GetSeason(s);
            if (!season)
                continue;
            if (!season->Poster().IsValid())
                client.FetchImages(movie.movieNumber, season->number);
            for (int e = 0; e < season->GetEpisodeCount(); ++e) {
                TVEpisode* episode = season->GetEpisode(e);
                if (!episode || !episode->overview.isEmpty())
                    continue;
                const TVEpisode* fetched = client.GetEpisode(season->number, e, QStringLiteral("en"));
                if (!fetched)
                    continue;
                episode->title = fetched->title;
                episode->overview = fetched->overview;
                episode->firstAired = fetched->firstAired;
                if (episode->runtime == 0)
                    episode->runtime = fetched->runtime;
            }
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
    input.tvdbLanguageId = settings.TVDBLanguageId;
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
