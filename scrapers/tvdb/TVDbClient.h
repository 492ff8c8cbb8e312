#pragma once
// The TheTVDB client: finds a series by its IMDb id, reads its overview,
// status and running time, pages through its episodes into a series (or
// into copies per language) and downloads its banner, season posters and,
// when the options ask, its poster as the title's cover and poster.
//
// It speaks version 4 of the service's API: requests go to the TvdbApi
// address through FetchUrlText (which adds the bearer token, logging in
// first): "/search/remoteid/tt<digits>", "/search?query=<name>&type=series",
// "/series/<id>/extended" (with its
// translations for the details), "/series/<id>/episodes/official/<language>
// ?page=<n>" from page 0 while the answer names a next page, and
// "/languages". Pictures come from the TvdbArtwork address, at the path of
// the address an answer gives (whatever its host). A request fails when the
// fetch fails or the answer is the service's failure (TvdbAnswers.h); an
// episodes page is asked once more in English when it fails in another
// language, and the details and season posters fall back to English (then
// to any) within the one answer. Languages are the service's codes ("eng",
// "deu"); the former two-letter ones are taken too. Accepted answers go
// through the page dump and replay facility (site "TheTVDB").
//
// The client blocks its caller and takes no lock: it runs on one worker,
// which must hold the series it fills (CurrentTVSeries by default) for the
// whole import. It never logs or reports the key or the token.
#include "collection/tvseries/TVSeries.h"
#include "scrapers/tvdb/TvdbAnswers.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ResultPicker;

// What a search by name does when it lists several series and no one of
// them has the year asked for: ask the user in the result picker, take the
// first, or take none.
enum class TvdbSeveralSeries { Ask, TakeFirst, Skip };

// How a search by name ended.
enum class TvdbNameSearch {
    Found,     // the series id is set
    NoneFound, // the service lists no series of that name
    Skipped,   // several series, and the rule takes none
    Cancelled, // several series, and the user picked none
    Failed,    // no answer, the service's failure or an answer that cannot be read
};

class TVDbClient
{
public:
    explicit TVDbClient(TVSeries& series = CurrentTVSeries());
    TVDbClient(const TVDbClient&) = delete;
    TVDbClient& operator=(const TVDbClient&) = delete;

    // True when the TheTVDB address and key are set; without them every
    // request fails, nothing is sent and no message is shown, so callers
    // ask this first to tell the user that TheTVDB is not configured.
    static bool IsConfigured();

    // Starts a new series: sets the id, empties the answer and both copies.
    void SetSeriesId(const QString& id = QString());
    // The preferred language: the service's code ("eng", "deu", ...) or a
    // former two-letter code ("en", "de"); anything else means English.
    void SetLanguage(const QString& abbreviation);
    // A set flag ends the running and every later text request as failed.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }
    // Off: a failed search shows no message box (a batch job logs its own
    // line instead).
    void SetShowFailures(bool show) { m_showFailures = show; }

    // Searches by the IMDb id's digits (a leading "tt" is accepted) and sets
    // the series id from the first series not marked "***Duplicate". False
    // when the search failed (the service's answer is then shown in the
    // message box) or found no series; a text that is no IMDb id sends
    // nothing.
    bool FindSeriesByImdbId(const QString& imdbId);
    // Searches the series by name and sets the series id from the answer:
    // one series is taken; of several, the only one of the year (when a year
    // is given), else as the rule for several says (the picker lists them in
    // the preferred language, and a new search text from it searches again).
    // A failure is shown in the message box as for the IMDb search: the
    // service's message, or that no answer came, or that the answer could not
    // be read. An empty name sends nothing (NoneFound).
    TvdbNameSearch FindSeriesByName(const QString& name, const QString& year = QString());
    // The picker of FindSeriesByName; without one, asking takes none
    // (Cancelled).
    void SetResultPicker(std::shared_ptr<ResultPicker> picker) { m_picker = std::move(picker); }
    void SetSeveralSeries(TvdbSeveralSeries rule) { m_severalSeries = rule; }
    // Reads the series answer (language: empty for the preferred one).
    bool FetchSeries(const QString& language = QString());
    // Takes status, overview (in the answer's language, else in English,
    // else the series' own), running time and picture paths from the series
    // answer. The series gets overview and running time: replaced, or with
    // fillGaps only where it has none.
    bool ParseSeries(bool fillGaps);
    // Reads every page of episodes into the series, or with intoCopies into
    // the copy of the language (then the English copy too, for another
    // language). Locked seasons get nothing; a single-season series gets no
    // new seasons. The year range follows the first-aired dates read. A
    // failed page ends the import with false; earlier pages stay.
    bool FetchEpisodes(const QString& language = QString(), bool intoCopies = false);
    // The episode (index from 0) of season number in the copy of the language
    // ("eng" or "en" the English copy, any other the preferred one); the season is
    // made when missing. Null when the season has no such episode.
    TVEpisode* GetEpisode(int season, int index, const QString& language);
    // Downloads the pictures of the movie number's series: with season -1
    // and the UseTVDbThumbnailAsMain option on, the poster as the title's
    // poster (ImportPosters) and cover; the banner; then the season posters
    // of the aired order in the preferred language, else in English, else
    // without language (for season -1 every season's first poster that
    // downloads, leaving locked seasons alone; for one season all its
    // posters, the last that downloads remaining). False when the
    // season-posters request failed.
    bool FetchImages(int movie, int season);
    // Fetches the service's languages into the process-wide lists
    // (TvdbLanguages.h) when they are empty; a failure leaves them empty.
    void FetchLanguages();

    const QString& SeriesId() const { return m_seriesId; }
    const QString& Language() const { return m_language; }
    const QString& Overview() const { return m_overview; }
    int StatusIndex() const { return m_statusIndex; }
    int Runtime() const { return m_runtime; }
    const QString& PosterPath() const { return m_posterPath; }
    const QString& BannerPath() const { return m_bannerPath; }
    const QString& Answer() const { return m_answer; }
    TVSeries& PreferredCopy() { return m_preferredCopy; }
    TVSeries& EnglishCopy() { return m_englishCopy; }

private:
    struct Reply {
        bool ok = false;
        bool arrived = false; // a whole answer came, whatever it says
        QString text;
        QString language; // the language that answered
    };
    Reply Request(const QString& path, const QString& language) const;
    // path gives the request's path for a language.
    Reply RequestRepeatingInEnglish(const std::function<QString(const QString&)>& path,
                                    const QString& language) const;
    QString LanguageOrPreferred(const QString& language) const;
    bool FetchEpisodesInto(TVSeries& target, const QString& language, bool intoCopies);
    QString SeriesPath() const;
    QString ArtworkAddress(const QString& path) const;
    void ShowSearchFailure(const QString& text) const;
    // One request of the name search; the matches, or nullopt after a failure.
    std::optional<std::vector<TvdbSeriesMatch>> SearchByName(const QString& name);
    // The match to take of several; -1 for none (ended then is set).
    int ChooseMatch(const std::vector<TvdbSeriesMatch>& matches, const QString& name, const QString& year,
                    TvdbNameSearch& ended, QString& searchAgain);

    TVSeries& m_series;
    QString m_seriesId;
    QString m_overview;
    int m_statusIndex = 0;
    int m_runtime = 0;
    TVSeries m_preferredCopy;
    TVSeries m_englishCopy;
    QString m_answer;
    QString m_answerLanguage; // the language the series answer is read in
    QString m_posterPath;
    QString m_bannerPath;
    QString m_language = QStringLiteral("eng");
    const std::atomic<bool>* m_stop = nullptr;
    bool m_showFailures = true;
    std::shared_ptr<ResultPicker> m_picker;
    TvdbSeveralSeries m_severalSeries = TvdbSeveralSeries::Ask;
};
