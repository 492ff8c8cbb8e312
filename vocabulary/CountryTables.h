#pragma once
// Countries. A movie's country text is either "#" followed by a code of
// CountryCodes (shown as the translated country name) or any other text. The
// web-source settings hold a country index.
#include "vocabulary/VocabularyTable.h"

#include <QString>

extern const TextTable CountryNames;     // 71 English names; not alphabetical, the order is fixed
extern const TextTable CountryCodes;     // 71 upper-case codes, all distinct
extern const TextTable CountryFlagIds;   // 71 flag picture names (IDP_FLAG_XXX: no flag)
extern const NumberTable CountryLanguages;  // 71 language indexes

extern const TranslatedTable CountryNameTexts;  // texts 3300 + index

inline constexpr int CountryCount = 71;
inline constexpr int UnitedStatesIndex = 37;
inline constexpr int DefaultCountryIndex = UnitedStatesIndex;
inline constexpr QChar CountryCodeMarker = u'#';

// The first index whose name (or code) equals the text exactly (case
// counts), else `defaultIndex`.
int FindCountryByName(QStringView name, int defaultIndex);
int FindCountryByCode(QStringView code, int defaultIndex);

// The language code ("#L" tags) of the country's language; empty for an
// index outside the table.
QStringView CountryLanguageCode(int country);

// The first language tag of the IMDb request header for the web-source
// language and country: the language's culture code, except "fr-CA" for
// French in Canada, "de-AT" for German in Austria and "en-GB" for English in
// the United Kingdom. Indexes outside the tables count as 0.
QString WebLanguageTag(int language, int country);
