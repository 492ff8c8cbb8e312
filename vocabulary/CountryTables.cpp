/*
 * Holds the countries as rows, splits them at compile time into parallel tables for name, code,
 * flag and language, and answers lookups on them. A search turns a name or code into a country
 * index; that index then leads to the country's language, and from there into the language tables.
 * The tag for web requests is chosen from a language and a country index together, with the
 * country counting only in a few pairs. Settings hold country indexes and the translated names are
 * numbered by them, so the row order must stay as it is.
 */
#include "vocabulary/CountryTables.h"

#include "vocabulary/LanguageTables.h"
#include "vocabulary/TableColumns.h"

namespace {

using vocabulary_detail::Column;

// One country; code outside this file sees only the columns made from it.
struct CountryRow
{
    int index;
    QStringView name;
    // Mostly two letters, but "XWG" and "DDDE" are longer, so a code must not be cut or checked by
    // length.
    QStringView code;
    // Countries may share a picture: the Soviet Union uses Russia's, and West and East Germany use
    // Germany's.
    QStringView flagId;
    // One language per country, also where several are spoken: Belgium has Dutch, Switzerland
    // German. The number is a bare position in the language tables, so a change of their order
    // would have to be repeated here.
    int language;  // LanguageNames index
};

// "SU", "XWG" and "DDDE" name countries that no longer exist.
constexpr CountryRow kCountries[] = {
    {0,  u"Argentina",      u"AR",   u"IDP_FLAG_ARGENTINA",      4},   // Spanish
    {1,  u"Austria",        u"AT",   u"IDP_FLAG_AUSTRIA",        2},   // German
    {2,  u"Bulgaria",       u"BG",   u"IDP_FLAG_BULGARIA",       41},  // Bulgarian
    {3,  u"Brazil",         u"BR",   u"IDP_FLAG_BRAZIL",         13},  // Portuguese (Brazil)
    {4,  u"Canada",         u"CA",   u"IDP_FLAG_CANADA",         0},   // English
    {5,  u"Czech Republic", u"CZ",   u"IDP_FLAG_CZECH_REPUBLIC", 11},  // Czech
    {6,  u"Germany",        u"DE",   u"IDP_FLAG_GERMANY",        2},   // German
    {7,  u"Denmark",        u"DK",   u"IDP_FLAG_DENMARK",        9},   // Danish
    {8,  u"Estonia",        u"EE",   u"IDP_FLAG_ESTONIA",        42},  // Estonian
    {9,  u"Spain",          u"ES",   u"IDP_FLAG_SPAIN",          4},   // Spanish
    {10, u"Finland",        u"FI",   u"IDP_FLAG_FINLAND",        21},  // Finnish
    {11, u"France",         u"FR",   u"IDP_FLAG_FRANCE",         3},   // French
    {12, u"Georgia",        u"GE",   u"IDP_FLAG_GEORGIA",        43},  // Georgian
    {13, u"Greece",         u"GR",   u"IDP_FLAG_GREECE",         17},  // Greek
    {14, u"Croatia",        u"HR",   u"IDP_FLAG_CROATIA",        15},  // Croatian
    {15, u"Hungary",        u"HU",   u"IDP_FLAG_HUNGARIA",       14},  // Hungarian
    {16, u"Israel",         u"IL",   u"IDP_FLAG_ISRAEL",         31},  // Hebrew
    {17, u"Iceland",        u"IS",   u"IDP_FLAG_ICELAND",        32},  // Icelandic
    {18, u"Italy",          u"IT",   u"IDP_FLAG_ITALY",          8},   // Italian
    {19, u"Lithuania",      u"LT",   u"IDP_FLAG_LITHUANIA",      39},  // Lithuanian
    {20, u"Macedonia",      u"MK",   u"IDP_FLAG_MACEDONIA",      44},  // Macedonian
    {21, u"Mexico",         u"MX",   u"IDP_FLAG_MEXICO",         4},   // Spanish
    {22, u"Netherlands",    u"NL",   u"IDP_FLAG_NETHERLANDS",    1},   // Dutch
    {23, u"Norway",         u"NO",   u"IDP_FLAG_NORWAY",         20},  // Norwegian
    {24, u"Panama",         u"PA",   u"IDP_FLAG_PANAMA",         4},   // Spanish
    {25, u"Peru",           u"PE",   u"IDP_FLAG_PERU",           4},   // Spanish
    {26, u"Poland",         u"PL",   u"IDP_FLAG_POLAND",         27},  // Polish
    {27, u"Portugal",       u"PT",   u"IDP_FLAG_PORTUGAL",       34},  // Portuguese
    {28, u"Romania",        u"RO",   u"IDP_FLAG_ROMANIA",        33},  // Romanian
    {29, u"Russia",         u"RU",   u"IDP_FLAG_RUSSIA",         16},  // Russian
    {30, u"Serbia",         u"RS",   u"IDP_FLAG_SERBIA",         19},  // Serbian
    {31, u"Slovenia",       u"SI",   u"IDP_FLAG_SLOVENIA",       29},  // Slovenian
    {32, u"South Korea",    u"KR",   u"IDP_FLAG_SOUTH_KOREA",    22},  // Korean
    {33, u"Sweden",         u"SE",   u"IDP_FLAG_SWEDEN",         12},  // Swedish
    {34, u"Turkey",         u"TR",   u"IDP_FLAG_TURKEY",         26},  // Turkish
    {35, u"Ukraine",        u"UA",   u"IDP_FLAG_UKRAINE",        45},  // Ukrainian
    {36, u"Uruguay",        u"UY",   u"IDP_FLAG_URUGUAY",        4},   // Spanish
    {37, u"United States",  u"US",   u"IDP_FLAG_USA",            0},   // English
    {38, u"Venezuela",      u"VE",   u"IDP_FLAG_VENEZUELA",      4},   // Spanish
    {39, u"Vietnam",        u"VN",   u"IDP_FLAG_VIETNAM",        46},  // Vietnamese
    {40, u"United Kingdom", u"GB",   u"IDP_FLAG_UK",             0},   // English
    {41, u"Indonesia",      u"ID",   u"IDP_FLAG_INDONESIA",      47},  // Indonesian
    {42, u"Australia",      u"AU",   u"IDP_FLAG_AUSTRALIA",      0},   // English
    {43, u"Belgium",        u"BE",   u"IDP_FLAG_BELGIUM",        1},   // Dutch
    {44, u"Japan",          u"JP",   u"IDP_FLAG_JAPAN",          7},   // Japanese
    {45, u"Philippines",    u"PH",   u"IDP_FLAG_PHILIPPINES",    40},  // Tagalog (Filipino)
    {46, u"New Zealand",    u"NZ",   u"IDP_FLAG_NEW_ZEALAND",    0},   // English
    {47, u"China",          u"CN",   u"IDP_FLAG_CHINA",          5},   // Mandarin
    {48, u"South Africa",   u"ZA",   u"IDP_FLAG_SOUTH_AFRICA",   0},   // English
    {49, u"India",          u"IN",   u"IDP_FLAG_INDIA",          25},  // Hindi
    {50, u"Chile",          u"CL",   u"IDP_FLAG_CHILE",          4},   // Spanish
    {51, u"Colombia",       u"CO",   u"IDP_FLAG_COLOMBIA",       4},   // Spanish
    {52, u"Switzerland",    u"CH",   u"IDP_FLAG_SWITZERLAND",    2},   // German
    {53, u"Hong Kong",      u"HK",   u"IDP_FLAG_HONGKONG",       28},  // Simplified Chinese
    {54, u"Thailand",       u"TH",   u"IDP_FLAG_THAILAND",       24},  // Thai
    {55, u"Egypt",          u"EG",   u"IDP_FLAG_EGYPT",          30},  // Arabic
    {56, u"Iran",           u"IR",   u"IDP_FLAG_IRAN",           36},  // Persian
    {57, u"Latvia",         u"LV",   u"IDP_FLAG_XXX",            48},  // Latvian
    {58, u"Luxembourg",     u"LU",   u"IDP_FLAG_XXX",            55},  // Luxembourgish
    {59, u"Costa Rica",     u"CR",   u"IDP_FLAG_XXX",            4},   // Spanish
    {60, u"Cyprus",         u"CY",   u"IDP_FLAG_XXX",            17},  // Greek
    {61, u"Soviet Union",   u"SU",   u"IDP_FLAG_RUSSIA",         16},  // Russian
    {62, u"Slovakia",       u"SK",   u"IDP_FLAG_XXX",            10},  // Slovak
    {63, u"Qatar",          u"QA",   u"IDP_FLAG_XXX",            30},  // Arabic
    {64, u"West Germany",   u"XWG",  u"IDP_FLAG_GERMANY",        2},   // German
    {65, u"Morocco",        u"MA",   u"IDP_FLAG_XXX",            30},  // Arabic
    {66, u"East Germany",   u"DDDE", u"IDP_FLAG_GERMANY",        2},   // German
    {67, u"Ireland",        u"IE",   u"IDP_FLAG_XXX",            0},   // English
    {68, u"Sri Lanka",      u"LK",   u"IDP_FLAG_XXX",            53},  // Tamil
    {69, u"Mongolia",       u"MN",   u"IDP_FLAG_XXX",            52},  // Mongolian
    {70, u"Cuba",           u"CU",   u"IDP_FLAG_XXX",            4},   // Spanish
};
// The index column must match the positions, because the columns below are read by position alone.
static_assert(vocabulary_detail::NumberedInOrder(kCountries));

constexpr auto kNames = Column(kCountries, &CountryRow::name);
constexpr auto kCodes = Column(kCountries, &CountryRow::code);
constexpr auto kFlagIds = Column(kCountries, &CountryRow::flagId);
constexpr auto kLanguages = Column(kCountries, &CountryRow::language);

// Positions copied by hand from the language tables (the first three) and from the rows above (the
// last three). Nothing here ties them to the entries they name, so they must be changed along with
// any reordering.
constexpr int kFrench = 3;
constexpr int kGerman = 2;
constexpr int kEnglish = 0;
constexpr int kCanada = 4;
constexpr int kAustria = 1;
constexpr int kUnitedKingdom = 40;

} // namespace

// constinit demands initialization at compile time, so these tables are ready even for static
// objects of other source files that use them while the program starts.
constinit const TextTable CountryNames = kNames;
constinit const TextTable CountryCodes = kCodes;
constinit const TextTable CountryFlagIds = kFlagIds;
constinit const NumberTable CountryLanguages = kLanguages;
// The text number is 3300 plus the index: Germany, index 6, has text 3306. CountryCount is a
// constant of its own in the header and must be raised with each added row.
constinit const TranslatedTable CountryNameTexts{kNames, 3300, 0, CountryCount, false};

// A caller that must notice a miss can pass -1 as the default, which is no valid index. "Germany"
// gives 6, "germany" the default.
int FindCountryByName(QStringView name, int defaultIndex)
{
    return FindEntryIndexOr(CountryNames, name, defaultIndex);
}

// Expects the bare code: the "#" that marks a code in a movie's country text has to be removed
// first. "GB" gives 40, while "UK" is not in the table and gives the default.
int FindCountryByCode(QStringView code, int defaultIndex)
{
    return FindEntryIndexOr(CountryCodes, code, defaultIndex);
}

// Takes two steps, from country to language index and from there to the code: Belgium, 43, has
// language 1, so the result is LanguageCodes[1]. The returned view owns no text.
QStringView CountryLanguageCode(int country)
{
    // Also catches a -1 from a failed search, and 71, the first index past the end.
    if (country < 0 || country >= CountryCount)
        return {};
    return LanguageCodes[CountryLanguages[country]];
}

// The language decides the tag and the country only refines it: French with Canada gives "fr-CA",
// but French with Belgium gives the plain culture code of French.
QString WebLanguageTag(int language, int country)
{
    // Each index is replaced on its own, so a bad country does not discard a good language. This
    // must come before the final table access, which has no check of its own.
    if (language < 0 || language >= LanguageCount)
        language = 0;
    // Country 0 is Argentina, which is in none of the special pairs below, so an unknown country
    // simply leads to the language's culture code.
    if (country < 0 || country >= CountryCount)
        country = 0;
    // The three pairs exclude one another, so their order is free, but they must all stand before
    // the general return.
    if (language == kFrench && country == kCanada)
        return QStringLiteral("fr-CA");
    if (language == kGerman && country == kAustria)
        return QStringLiteral("de-AT");
    if (language == kEnglish && country == kUnitedKingdom)
        return QStringLiteral("en-GB");
    // German with Switzerland, 2 and 52, matches no pair and ends here with CultureCodes[2]. The
    // text is copied into a QString the caller owns.
    return CultureCodes[language].toString();
}
