#pragma once
// The common shape of the web sources of movie data. One object serves one
// lookup, driven in this order: Initialise; LoadTitle (known id) or Search;
// ChooseResult and LoadCurrentResult when there are several results;
// ParseTitle; the getters; GetImageUrls and GetCollection before reading
// picture and collection addresses; DownloadActorPhoto per wanted photo.
//
// ParseTitle runs the parse on a worker over its own copy of the loaded
// answers and takes the fields over only when it ended within the
// "MaxHTMLParsing" milliseconds (whatever its success flag); a worker that runs out of time is told to
// stop (which also ends its transfers) and no longer touches the scraper.
// DownloadActorPhoto waits at most 10 s for a worker that holds its own
// copies of the address and file name and writes nothing but the photo file.
// Every worker is joined before the scraper goes. One thread at a time uses
// a scraper.
#include "scrapers/core/ResultPicker.h"
#include "scrapers/core/ScraperFields.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CBaseScraper
{
public:
    CBaseScraper();
    virtual ~CBaseScraper();
    CBaseScraper(const CBaseScraper&) = delete;
    CBaseScraper& operator=(const CBaseScraper&) = delete;

    // Kinds of a search.
    enum { SearchMovies = 1, SearchSeries = 2, SearchPeople = 3 };

    virtual void Initialise() {}
    // -1 the source was not reachable, 0 no result, 1 one result (a title
    // then already loaded), 2 several.
    virtual int Search(const QString& query, int kind);
    virtual int LoadTitle(const QString& id);
    // With one result: result 0 becomes current, 1. Otherwise the picker's
    // end code: 1 makes the picked row current, 2 changes nothing, any other
    // code puts the edited search text into GetNewQuery. Without a picker
    // the choice counts as cancelled.
    virtual int ChooseResult(const QString& query, int withSkip, int stored, int folderFlag, const QString& fileName);
    // The parse success flag: 1 only when the parse ended in time.
    virtual int ParseTitle(int pump);
    // 1 when the download ended (or ran inline), 0 when the 10 s wait ran out.
    // The photo file is replaced only by a picture that decodes and is not
    // larger than MaxDownloadedPhotoBytes.
    virtual int DownloadActorPhoto(int index, int synchronous);
    virtual void GetImageUrls() {}
    virtual void GetCollection() {}
    // Why the last Search or LoadTitle failed without asking the source (no
    // key set, say), for the user; empty when the source was asked.
    virtual QString GetErrorText() const { return {}; }

    int LoadFirstResult();
    int LoadCurrentResult();
    void SetImdbId(const QString& id) { m_fields.imdbId = id; }
    // Forgets the cover, large cover and backdrop addresses, so that a
    // title loaded next has only its own (GetImageUrls may keep an address
    // it finds no replacement for).
    void ClearPictureUrls()
    {
        m_fields.coverUrl.clear();
        m_fields.largeCoverUrl.clear();
        m_fields.backdropUrl.clear();
    }
    void SetResultPicker(std::shared_ptr<ResultPicker> picker) { m_picker = std::move(picker); }
    // A set flag ends the scraper's own web requests at once, as failed (a
    // batch job's stop request). The flag outlives the scraper's use.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

    // The longest wait for a photo worker.
    static constexpr int PhotoWaitMilliseconds = 10000;

    const ScraperFields& Fields() const { return m_fields; }
    QString GetTitle() const { return m_fields.title; }
    QString GetEnglishTitle() const { return m_fields.englishTitle; }
    QString GetAlternativeTitle() const { return m_fields.alternativeTitle; }
    QString GetAlternativeTitleType() const { return m_fields.alternativeTitleType; }
    QString GetCoverUrl() const { return m_fields.coverUrl; }
    QString GetLargeCoverUrl() const { return m_fields.largeCoverUrl; }
    QString GetBackdropUrl() const { return m_fields.backdropUrl; }
    QString GetGenreCodes() const { return m_fields.genreCodes; }
    QString GetCollectionCoverUrl() const { return m_fields.collectionCoverUrl; }
    QString GetCollectionBackdropUrl() const { return m_fields.collectionBackdropUrl; }
    QString GetCollectionName() const { return m_fields.collectionName; }
    int GetCollectionId() const { return m_fields.collectionId; }
    int HasCollection() const { return m_fields.hasCollection; }
    QString GetYear() const { return m_fields.year; }
    QString GetPlot() const { return m_fields.plot; }
    QString GetTagline() const { return m_fields.tagline; }
    QString GetCountry() const { return m_fields.country; }
    QString GetImdbId() const { return m_fields.imdbId; }
    QString GetTmdbId() const { return m_fields.tmdbId; }
    QString GetCertification() const { return m_fields.certification; }
    QString GetLanguages() const { return m_fields.languages; }
    QString GetNewQuery() const { return m_newQuery; }
    QString GetStudio() const { return m_fields.studio; }
    QString GetTrailerUrl() const { return m_fields.trailerUrl; }
    QString GetHomepage() const { return m_fields.homepage; }
    QString GetAwardsText() const { return m_fields.awardsText; }
    QString GetExtraText() const { return m_fields.extraText; }
    int GetRunningTime() const { return m_fields.runningTime; }
    int GetColorCode() const { return m_fields.colorCode; }
    double GetRating() const { return m_fields.rating; }
    double GetVoteCount() const { return m_fields.voteCount; }
    int GetMetascore() const { return m_fields.metascore; }
    int GetTop250Rank() const { return m_fields.top250Rank; }
    int GetAspectRatioCode() const { return m_fields.aspectRatioCode; }
    int IsTVMovie() const { return m_fields.tvMovie; }
    int IsTVSeries() const { return m_fields.tvSeries; }

    // Indexed getters throw std::out_of_range for an index outside their list.
    int GetCastCount() const { return static_cast<int>(m_fields.castNames.size()); }
    QString GetCastName(int i) const { return At(m_fields.castNames, i); }
    QString GetCastId(int i) const { return At(m_fields.castIds, i); }
    QString GetCastPhotoUrl(int i) const { return At(m_fields.castPhotoUrls, i); }
    QString GetCharacter(int i) const { return At(m_fields.characters, i); }
    int GetDirectorCount() const { return static_cast<int>(m_fields.directors.size()); }
    QString GetDirector(int i) const { return At(m_fields.directors, i); }
    int GetWriterCount() const { return static_cast<int>(m_fields.writers.size()); }
    QString GetWriter(int i) const { return At(m_fields.writers, i); }
    int GetComposerCount() const { return static_cast<int>(m_fields.composers.size()); }
    QString GetComposer(int i) const { return At(m_fields.composers, i); }
    int GetTagCount() const { return static_cast<int>(m_fields.tags.size()); }
    QString GetTag(int i) const { return At(m_fields.tags, i); }

    int GetResultCount() const { return m_results.count(); }
    QString GetResultTitle(int i) const { return At(m_results.titles, i); }
    QString GetResultId(int i) const { return At(m_results.ids, i); }
    QString GetResultYear(int i) const { return At(m_results.years, i); }
    QString GetResultImageUrl(int i) const { return At(m_results.imageUrls, i); }
    int GetCurrentResult() const { return m_currentResult; }
    QString GetCurrentResultTitle() const { return At(m_results.titles, m_currentResult); }
    QString GetCurrentResultId() const { return At(m_results.ids, m_currentResult); }
    QString GetCurrentResultImageUrl() const { return At(m_results.imageUrls, m_currentResult); }
    const ScraperResults& Results() const { return m_results; }

    // The address DownloadActorPhoto fetches for cast member index; empty:
    // no photo.
    QString GetCastPhotoDownloadUrl(int index) const { return ActorPhotoAddress(index); }

    // A cast id that may name a photo file: digits, or "tmdb-" and digits.
    static bool IsPhotoCastId(const QString& castId);

protected:
    // The parse of the loaded answers: it fills fields (reset) and returns
    // its success flag; it must read only what it captured and give up when
    // stop is set.
    using ParseJob = std::function<int(ScraperFields& fields, const std::atomic<bool>& stop)>;
    // Captures copies of what the parse needs; empty: there is nothing to parse.
    virtual ParseJob MakeParseJob() const { return {}; }

    // Runs work on a worker and waits for it at most milliseconds (with pump
    // the calling thread's events are handled meanwhile). A worker still
    // running then is told to stop; with joinWhenLate the call waits for it to
    // end (a stopped transfer ends at once), else it is left to end on its own
    // and joined when the scraper goes. True when it ended within the time.
    using Work = std::function<void(const std::atomic<bool>& stop)>;
    bool RunBounded(Work work, int milliseconds, bool pump, bool joinWhenLate);

    // The address of cast member index's photo; empty: no photo.
    virtual QString ActorPhotoAddress(int index) const { return GetCastPhotoUrl(index); }
    // Called on the photo worker with the downloaded file.
    using PhotoFinish = std::function<void(const QString& fileName)>;
    virtual PhotoFinish MakePhotoFinish() const { return {}; }

    ScraperFields m_fields;
    ScraperResults m_results;
    const std::atomic<bool>* m_stop = nullptr;
    int m_currentResult = -1;
    QString m_newQuery;
    std::shared_ptr<ResultPicker> m_picker;
    // Builds the picker's request from the result columns.
    virtual PickerRequest MakePickerRequest(const QString& query, int withSkip, int stored, int folderFlag,
                                            const QString& fileName) const;
    // Takes the picked row over; the base makes it the current result.
    virtual void TakeChosenRow(int row) { m_currentResult = row; }

private:
    static QString At(const QStringList& list, int i);

    struct Worker;
    void ReapFinishedWorkers();
    std::vector<std::unique_ptr<Worker>> m_workers;
};
