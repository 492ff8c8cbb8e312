#pragma once
// The seasons and episodes of a TV-series title, with its banner and one
// poster per season, and the series file that keeps them beside the
// database: "<TVSeries folder>/<n>/<n>.dat" with "banner.jpg" and
// "season%04d.jpg" in the same folder (<n> the movie number as "%06d").
//
// The file is UTF-16 little-endian text with a byte-order mark and CR LF
// line ends; versions 1 to 6 are read, version 6 is written. Overviews keep
// their line breaks as "|". No widgets; the pictures are platform Pictures.
#include "platform/picture/Picture.h"

#include <QString>
#include <memory>
#include <vector>

struct TVEpisode
{
    QString mediaFile;
    QString title;
    QString overview;   // line breaks held as "|"
    QString firstAired; // as the service delivers it
    bool seen = false;
    QString seenDate;
    qint32 runtime = 0; // minutes, from the media file
    qint32 videoFormat = 0;
    QString audioFormats;
    QString audioLanguages;
    QString subtitleLanguages;
    QString resolution;
    qint32 aspectRatio = 0;

    void Clear() { *this = TVEpisode(); }
};

// "01" .. "99", "0100" from 100 on; "Specials" (text 6127) for season 0.
QString SeasonName(int number);

// What a series takes from strangers' data (episode file names, web answers):
// season numbers 0 to kMaxSeasonNumber, episode numbers 1 to
// kMaxEpisodeNumber; a new episode brings at most kMaxPlaceholderEpisodes
// empty episodes before it into its season, and a series holds at most
// kMaxSeriesEpisodes episodes in all. See TVSeries::AcceptsEpisode.
constexpr int kMaxSeasonNumber = 9999;
constexpr int kMaxEpisodeNumber = 9999;
constexpr int kMaxPlaceholderEpisodes = 1000;
constexpr int kMaxSeriesEpisodes = 20000;

class TVSeason
{
public:
    bool seen = false;
    bool locked = false;
    int number = 0; // 0 is the specials season
    QString name;   // SeasonName(number)

    // Appends an empty episode; its index.
    int AddEpisode();
    // Null for an index outside the list.
    TVEpisode* GetEpisode(int index) const;
    int GetEpisodeCount() const { return static_cast<int>(m_episodes.size()); }
    // An index outside the list does nothing.
    void DeleteEpisode(int index);
    // Releases the poster, deletes the episodes, clears seen and locked.
    void Clear();

    const Picture& Poster() const { return m_poster; }
    // A new poster: written when the series is next saved.
    void SetPoster(const Picture& poster);
    bool PosterChanged() const { return m_posterChanged; }

private:
    friend class TVSeries;
    std::vector<std::unique_ptr<TVEpisode>> m_episodes;
    Picture m_poster;
    bool m_posterChanged = false;
};

class TVSeries
{
public:
    QString title;
    QString overview;  // line breaks held as "|"
    QString yearRange; // "2008" or "2008-2012"
    QString tvdbId;    // empty until found on TheTVDB
    int movieNumber = 0;
    qint32 runtime = 0;
    bool seen = false;
    // Not stored; kept by Clear and by loading the same title again, dropped
    // when another title is loaded (it is that title's choice alone).
    bool singleSeason = false;

    // Replaces the content from the series file of the movie number; false
    // when the file is missing or cannot be read (the series is then empty).
    // A file older than version 5 is converted at once: its pictures renamed
    // and the file written as version 6.
    bool Load(int movie);
    // Writes the series file and the changed pictures (-1: movieNumber).
    // False, with LastError set and the old file kept, when writing failed,
    // or when the file exists but its last loading failed (so a series that
    // could not be read is never saved over).
    bool Save(int movie = -1);
    QString LastError() const { return m_lastError; }

    // Whether the series file of a movie number has, in a season other than
    // 0, an episode whose media file does not exist (an episode without a
    // media file among them). False when the file is missing or cannot be
    // read. Only looks: reads no pictures and converts no old file.
    static bool HasMissingEpisodeFile(int movie);
    // The number of episodes in the series file of a movie number, 0 when
    // the file is missing or cannot be read. Only reads the text: loads no
    // pictures and converts no old file, so any thread may ask.
    static int EpisodeTotalInFile(int movie);

    // The series file and folder of a movie number.
    static QString SeriesFolder(int movie);
    static QString SeriesFilePath(int movie);

    // Empties everything but movieNumber and singleSeason.
    void Clear();
    int AddSeason();
    TVSeason* AddSeasonObject();
    int GetSeasonCount() const { return static_cast<int>(m_seasons.size()); }
    TVSeason* GetSeason(int index) const;
    // The first season with that number; with findOnly false a missing one
    // is appended.
    TVSeason* FindOrAddSeason(int number, bool findOnly);
    // Whether episode episodeNumber (from 1) of season seasonNumber may be
    // asked of GetOrCreateEpisode: it exists, or it lies within the bounds
    // above (its number, the empty episodes it would bring before it, the
    // series' total). A refusal is logged with what asked for it (a file
    // name, "TheTVDB answer").
    bool AcceptsEpisode(int seasonNumber, int episodeNumber, const QString& source) const;
    // Season seasonMinusOne + 1, episode index (from 0), both made when
    // missing, the season padded with empty episodes up to it; null for an
    // episode index below 0 and for an episode AcceptsEpisode refuses
    // (nothing is made then).
    TVEpisode* GetOrCreateEpisode(int seasonMinusOne, int episodeIndex);
    // An index outside the list does nothing. The season's poster file is
    // deleted when the series is next saved (unless a season of that number
    // remains).
    void DeleteSeason(int index);
    // Ascending by number, the specials season (0) last; true when any two
    // seasons were exchanged.
    bool SortSeasons();
    int GetEpisodeTotal() const;

    const Picture& Banner() const { return m_banner; }
    // A new banner (an empty picture removes it): written at the next save.
    void SetBanner(const Picture& banner);

    // The text of version 6 that Save writes.
    QString BuildFileText() const;

private:
    // Pictures: the banner and posters loaded, and a file older than version
    // 5 converted; EpisodesOnly: the text alone.
    enum class ReadMode { Pictures, EpisodesOnly };
    void ReadFileText(const QString& text, int movie, ReadMode mode);
    // The first season with that number; null when none has it.
    TVSeason* FindSeason(int number) const;

    std::vector<std::unique_ptr<TVSeason>> m_seasons;
    Picture m_banner;
    bool m_bannerChanged = false;
    std::vector<int> m_deletedPosters;
    // The movie number whose existing file could not be read, -1 for none.
    int m_unreadMovie = -1;
    // The movie number last loaded, -1 before any.
    int m_loadedMovie = -1;
    QString m_lastError;
};

// The one series of the process. Whoever loads it for a title holds its
// claim until it has saved or dropped it; a claim is never waited for.
TVSeries& CurrentTVSeries();

class CurrentTVSeriesClaim
{
public:
    // Tries to take the claim for the owner (a name for messages).
    explicit CurrentTVSeriesClaim(const char* owner);
    ~CurrentTVSeriesClaim();
    CurrentTVSeriesClaim(const CurrentTVSeriesClaim&) = delete;
    CurrentTVSeriesClaim& operator=(const CurrentTVSeriesClaim&) = delete;

    bool Held() const { return m_held; }
    // The owner that holds the claim now; empty when none does.
    static QString Holder();

private:
    bool m_held = false;
};
