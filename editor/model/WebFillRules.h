#pragma once
// The movie editor's web fill without its windows: which title a search
// asks for, and how a parsed title goes into the editor's fields. Every
// function runs on the user-interface thread; those that add persons, tags
// or collections write the store's side lists, nothing else of the store.
//
// A copy rule with an Update setting copies when the search is no update
// (the record had no id of the source) or when the setting is on. Empty
// texts and values of 0 never replace a stored title, web link or running
// time.
#include "batch/CastMerge.h"

#include <QString>
#include <QStringList>

struct AppSettings;
struct ScraperFields;
class MovieEditorModel;

// --- Barcodes ---
// True when the title is looked up as a barcode first: the id edit is empty
// and the title is 11 to 13 digits.
bool IsBarcodeSearch(const QString& title, const QString& idEdit);
// The code looked up: a UPC of 11 digits gets a leading "0".
QString BarcodeLookupCode(const QString& title);
// The title searched for a barcode answer: cut before its first "(" or "[",
// trailing spaces and hyphens removed.
QString BarcodeSearchTitle(const QString& answer);

// --- The title asked for ---
struct WebSearchStart {
    QString searchId; // the id loaded first ("tt" removed); empty: search by title
    bool update = false;     // the record had an id of the source
    bool titleIsId = false;  // the title edit holds an id of the source
};
// The id to load: the record's id of the source, or the title when it is
// such an id. With IMDb as the source the record's TheMovieDb id is emptied.
WebSearchStart ChooseSearchId(MovieEditorModel& model, bool theMovieDb);
// The id handed to LoadTitle: for TheMovieDb a bare number gets "tv/" for a
// series, else "movie/".
QString LoadIdForSource(const QString& searchId, bool theMovieDb, bool tvSeries);
// The kind of a title search: 0 (IMDb, or no IMDb id), else 2 for a series
// and 1 for a movie.
int SearchKindFor(bool theMovieDb, const QString& imdbId, bool tvSeries);

// --- Copying a parsed title ---
// The field table, then genres, certification, the season and the
// Metascore part of the scores. A rating, vote count, Metascore, awards code
// or Top-250 rank that the answer lacks or gives out of range leaves the
// stored one.
void FillEditorFields(MovieEditorModel& model, const ScraperFields& fields, const AppSettings& settings, bool update);
// The scraped tags added to the record's tags (by id, none twice); new
// tags get the labels colour of the settings.
void FillEditorTags(MovieEditorModel& model, const QStringList& tags, const AppSettings& settings);
// The cast merged into the actor list (keys taken over, typed persons'
// photos renamed, cut to the number to import); returns the photos to fetch.
CastMergeResult FillEditorCast(MovieEditorModel& model, const ScraperFields& fields, const AppSettings& settings,
                               const QString& actorsFolder);
// The rating, votes, awards, Top-250 rank and Metascore of the IMDb page of
// a TheMovieDb title, as the settings ask; only for a page that loaded.
void FillImdbExtras(MovieEditorModel& model, const ScraperFields& imdb, const AppSettings& settings);
// The review part of the scores (999999: no review page) and its page.
void FillReviewScores(MovieEditorModel& model, int packedReview, const QString& pageUrl);
// The collection of the title into the store's collection lists (when it
// is new there) and into the record.
void FillEditorCollection(MovieEditorModel& model, int collectionId, const QString& name);

// --- The series step after a fill ---
// True when a new fill of a series opens the series window: the TV-Series
// box, automatic retrieval on, no update, an IMDb id.
bool ShouldRetrieveSeries(const MovieEditorModel& model, const AppSettings& settings, bool update);

struct SeriesRetrievalRequest {
    int movieId = -1;
    int movieIndex = -1; // -1 unless the record is stored
    QString ownedSeasons;
    int status = 0;
    bool seen = false;
    QString lastPlayed;
    QString title, year, imdbId;
};
struct SeriesRetrievalResult {
    int status = 0;
    int episodeCount = 0;
    QString ownedSeasons;
    int totalRuntime = 0;
};
// What the series window gets.
SeriesRetrievalRequest MakeSeriesRequest(const MovieEditorModel& model);
// Its answer into the fields; a stored record reloads its flags.
void TakeSeriesResult(MovieEditorModel& model, const SeriesRetrievalRequest& request,
                      const SeriesRetrievalResult& result);
