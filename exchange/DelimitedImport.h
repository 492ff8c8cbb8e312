#pragma once
// The delimited-text import: rows of a file (DelimitedText.h) turned into
// new movies of the open collection. Each of the first 36 columns of the
// file fills the movie field that the user chose for it, as a position of
// the import field list, or nothing. Persons of the cast and director
// columns are looked up in the person lists by exact name, or added.
//
// User-interface thread only (it writes the store, see MovieStore.h).
#include "app/AppSettings.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

inline constexpr int ImportFieldCount = 32;
// The position of "Not used" in the page's lists (and what any other value
// outside the field list means).
inline constexpr int ImportNotUsed = 32;

// The column id of each position of the import field list; "User Rating"
// stands twice (positions 8 and 25).
extern const std::array<int, ImportFieldCount> ImportFieldIds;

// The caption a position shows in the page's lists: its column heading
// without colons ("Subtitles" where the text table has none).
QString ImportFieldCaption(int position);

using ImportColumnChoices = std::array<int, ImportColumnCount>;

// The rows to import from the file's text: blank lines and rows of empty
// fields left out, the first row too when the file has a header, at most
// 36 fields a row. A file of more than MaxImportRows rows (counting rows of
// empty fields) gives no rows, and tooMany, when given, is set.
constexpr int MaxImportRows = 200000;
QVector<QStringList> ParseImportRows(QStringView text, QChar separator, bool header, bool* tooMany = nullptr);
// How many rows ParseImportRows finds (below the limit), counted without
// keeping them.
qsizetype CountImportRows(QStringView text, QChar separator, bool header);

// Adds one movie per row (in the first free slots, then at the end) and
// puts them at the top of the all-movies view, the last one first. Marks
// the database modified and the views changed when a movie was added.
// progress, when given, is told the count every so many movies. Returns the
// new movies' indexes in row order.
using ImportProgress = void (*)(void* context, int imported);
QVector<int> AddImportedMovies(const QVector<QStringList>& rows, const ImportColumnChoices& columns,
                               ImportProgress progress = nullptr, void* context = nullptr);

// The value of one field set on a movie, as the import sets it (the parts
// the tests and the page's preview share).
namespace ImportValues {
// The rating in tenths: the leading number with "." or "," as its decimal
// mark, times ten, truncated, at most 100; 0 without digits.
int RatingTenths(const QString& value);
// The leading whole number (blanks before it skipped); 0 without digits.
int LeadingNumber(const QString& value);
// IMDb ids: digits only, a leading "tt" dropped; empty for anything else.
QString ImdbDigits(const QString& value);
// TheMovieDb ids: digits, with "movie/" or "tv/" before them allowed (our
// export writes that); empty for anything else.
QString TmdbDigits(const QString& value);
// The genre codes of every genre whose English or translated name stands
// in the value as a whole word, in genre order.
QString GenreCodesOf(const QString& value);
// The language codes of every language whose name stands in the value as a
// whole word, in the import's order of languages.
QString LanguageCodesOf(const QString& value);
} // namespace ImportValues
