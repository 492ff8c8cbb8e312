#pragma once
// The TheMovieDb source (API version 3, JSON): the process-wide tables of its
// first initialisation, the search by IMDb id or by text with its ordered
// results, the five requests of one title and its parse, the pictures, the
// collection and the actor photos shrunk to 400 pixels high. Without an API
// key in the settings nothing is sent: Search and LoadTitle fail and
// GetErrorText says that no key is set.
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/tmdb/TmdbTitleParse.h"

#include <QJsonObject>

class CTheMovieDbScraper : public CBaseScraper
{
public:
    void Initialise() override;
    // Kind 1 movies, 2 series, any other value movies then series.
    int Search(const QString& query, int kind) override;
    // id: "movie/" or "tv/" and digits. 1 when any of its requests succeeded.
    int LoadTitle(const QString& id) override;
    void GetImageUrls() override;
    void GetCollection() override;

    int LoadCollection(const QString& collectionId);
    void FillCollectionBackdropUrl();
    QString GetGenreCodeByTmdbId(const QString& id) const;

    // Why the last Search or LoadTitle failed without a request: no key.
    QString GetErrorText() const override { return m_error; }

    // The sort key of a result (15, 10, 8, 5, 3 or 0).
    static unsigned SortKey(const QString& title, const QString& query, bool hasPoster, bool hasOverview);

protected:
    ParseJob MakeParseJob() const override;
    QString ActorPhotoAddress(int index) const override;
    PhotoFinish MakePhotoFinish() const override;
    PickerRequest MakePickerRequest(const QString& query, int withSkip, int stored, int folderFlag,
                                    const QString& fileName) const override;
    void TakeChosenRow(int row) override;

private:
    int FindByImdbId();
    // FetchTmdbAnswer with the stop flag.
    bool Fetch(const QString& pathAndQuery, const QString& dumpName, QString& text) const;
    void AddResult(const QJsonObject& element, bool series);
    void AddSearchPage(const QJsonObject& page, bool series);

    QString m_query;
    TmdbAnswers m_answers;
    QString m_collectionAnswer;
    QString m_error;
};
