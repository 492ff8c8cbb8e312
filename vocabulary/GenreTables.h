#pragma once
// Genres. A record stores its genres as a text of one-character codes; the
// code "#" among them marks the record as a TV series.
#include "vocabulary/VocabularyTable.h"

extern const TextTable GenreNames;         // 39 English names
extern const TextTable GenreCodes;         // 39 codes, parallel to the names
extern const TranslatedTable GenreTexts;   // entries 0-28: texts 2100 + index

inline constexpr int BuiltInGenreCount = 29;
// Slots 29 to 38 are custom genres 1 to 10 (codes "1" to "9", then "0");
// they are named by the user and have no text number.
inline constexpr int FirstCustomGenre = 29;
inline constexpr int CustomGenreCount = 10;
inline constexpr int TVSeriesGenreIndex = 22;
inline constexpr QChar TVSeriesGenreCode = u'#';

// Index of a genre code (case counts: "S" Sci-Fi, "s" Short), -1 when none.
int FindGenreCode(QChar code);
