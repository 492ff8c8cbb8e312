#pragma once
// Writing what a scraper found for one title into its record, by the
// field-update settings. Runs on the user-interface thread. Empty texts,
// values of 0 and numbers out of range never replace what is stored; ids,
// web link and trailer too. Awards and the Top-250 rank are taken only from
// an IMDb title page, the rank only when a chart was read.
#include "collection/CheckedArray.h"

#include <QString>
#include <QStringList>

struct AppSettings;
struct ScraperFields;

struct TitleFieldSource {
    bool fromImdb = false; // the fields come from an IMDb title page that loaded
};

// The numbers of a web answer as a record takes them, each only when it is
// finite and in the source's range; otherwise the answer gave nothing and
// the stored value stays. A rating above 0 and at most 10 as tenths, else
// -1; a vote count 1 to 2^31 - 1, else -1; a Metascore 1 to 100, else 0.
int ScrapedRatingTenths(double rating);
int ScrapedVoteCount(double votes);
int ScrapedMetascore(int metascore);

// The record fields (title to rating, languages, genres). Returns the
// Metascore the fields gave (0: none) for ApplyMetascore.
int ApplyTitleFields(int movie, const ScraperFields& fields, const AppSettings& settings, TitleFieldSource source);

// The Metascore part of the scores column; the review-score parts stay.
// A Metascore of 0 changes nothing.
void ApplyMetascore(int movie, int metascore);

// The indices of the names in the person list (appending names not there
// yet, exact comparison), joined by ",".
QString PersonIndexList(const QStringList& names, TextArray& personList);

// Adds a collection found on the web to the store's collection lists when
// its id is not there yet (its watched state unknown).
void RegisterCollection(qint32 id, const QString& name);
