#pragma once
// Languages. A language is identified by its index 0 to 68; records store
// its one-character code (spoken, subtitle and audio-stream languages are
// texts of such codes). Indexes 0-58 are built in (49 "<Silent>", 57
// "Unknown" and 58 "Chinese" are markers); 59-68 are custom languages 1-10,
// which have a code but an empty entry in every other table.
#include "vocabulary/VocabularyTable.h"

extern const TextTable LanguageCodes;        // 69, all distinct (case counts)
extern const TextTable LanguageNames;        // 69; English; names translation files
extern const TextTable NativeLanguageNames;  // 69, not translated
extern const TextTable CultureCodes;         // 69; language tag for the web sources
extern const TextTable IsoLanguageCodes;     // 69; ISO 639 codes of IMDb pages
extern const TextTable LanguageFlagIds;      // 69 flag picture names
// The flag picture of each of the 35 user-interface languages.
extern const TextTable LanguageFlagIdsShort;
// The language index of each of the 35 user-interface languages.
extern const NumberTable UiLanguageOrder;
// The language index at each of the 65 positions of a movie's language
// choice: 55 built-in languages, then custom languages 1 to 10.
extern const NumberTable LanguagePickerOrder;

extern const TranslatedTable LanguageNameTexts;  // entries 0-58: texts 2000 + index

inline constexpr int LanguageCount = 69;
inline constexpr int BuiltInLanguageCount = 59;
inline constexpr int FirstCustomLanguage = 59;  // custom language k is index 58 + k
inline constexpr int CustomLanguageCount = 10;
inline constexpr int SilentLanguageIndex = 49;
inline constexpr int UnknownLanguageIndex = 57;
inline constexpr int BuiltInPickerPositions = 55;  // custom language k is position 54 + k

// The first index whose code equals `code` exactly, else `defaultIndex`.
int FindLanguageCode(QStringView code, int defaultIndex);
// The index of a code character, -1 when no entry holds it.
int FindLanguageCode(QChar code);
// The first picker position whose language has the code, -1 when none.
int FindLanguagePickerPosition(QChar code);

// The language of an IMDb page's language code: the ISO codes of the
// built-in picker positions, in position order ("pt" gives Portuguese, 34).
// -1 when none matches.
int FindLanguageByImdbCode(QStringView isoCode);
// The language of a TheMovieDb "iso_639_1" value: the first index 0-54 whose
// culture code begins with it ("pt" gives 13, "zh" 5, "cn" 23, "xx" 49).
// -1 when none matches.
int FindLanguageByTmdbCode(QStringView iso6391);
