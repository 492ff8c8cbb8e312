/*
 * Keeps the facts about a language in one row and splits the rows into parallel tables, so that a
 * single index reads code, names, tags and flag alike. Two order tables hold such indexes in the
 * sequence of the user-interface languages and of the picker. The searches turn a stored code or a
 * web source's code into an index; those for web codes scan from the front and stop at the first
 * match, which matters because some languages share a tag. Moving a row therefore means changing
 * the order tables and index constants too.
 */
#include "vocabulary/LanguageTables.h"

#include "vocabulary/TableColumns.h"

namespace {

using vocabulary_detail::Column;

// One language before the split into columns. The members follow the order of the values in
// kLanguages; six of the seven are texts, so two swapped members would still compile.
struct LanguageRow
{
    // Written out so that the numbering check below the table can read it; no column is made from
    // it.
    int index;
    // Distinct only while case counts: "D" is Dutch and "d" is Danish. Records keep this
    // character, so changing it would give stored texts another meaning.
    QStringView code;
    QStringView name;
    QStringView nativeName;
    // FindLanguageByTmdbCode uses the first two characters only, and these are not unique: Dutch
    // "nl-NL" and Flemish "nl-BE" both begin with "nl".
    QStringView cultureCode;
    // Compared as a whole, so three-letter values such as "cmn" and "qbn" work like two-letter
    // ones. Values repeat: "pt" stands in rows 13 and 34, "--" in rows 49 and 57.
    QStringView isoCode;
    QStringView flagId;
};

// Flag names without a picture resource (IDP_FLAG_LITUANIA, IDP_FLAG_MONGOLIA,
// IDP_FLAG_XXX, "<SILENT>") show no flag.
constexpr LanguageRow kLanguages[] = {
    {0,  u"E", u"English",             u"English",            u"en-US",  u"en",  u"IDP_FLAG_USA"},
    {1,  u"D", u"Dutch",               u"Nederlands",         u"nl-NL",  u"nl",  u"IDP_FLAG_NETHERLANDS"},
    {2,  u"G", u"German",              u"Deutsch",            u"de-DE",  u"de",  u"IDP_FLAG_GERMANY"},
    {3,  u"F", u"French",              u"Français",           u"fr-FR",  u"fr",  u"IDP_FLAG_FRANCE"},
    {4,  u"S", u"Spanish",             u"Español",            u"es-ES",  u"es",  u"IDP_FLAG_SPAIN"},
    {5,  u"M", u"Mandarin",            u"普通话",                u"zh-CN",  u"cmn", u"IDP_FLAG_CHINA"},
    {6,  u"l", u"Flemish",             u"Vlaams",             u"nl-BE",  u"qbn", u"IDP_FLAG_BELGIUM"},
    {7,  u"J", u"Japanese",            u"日本語",                u"ja-JP",  u"ja",  u"IDP_FLAG_JAPAN"},
    {8,  u"I", u"Italian",             u"Italiano",           u"it-IT",  u"it",  u"IDP_FLAG_ITALY"},
    {9,  u"d", u"Danish",              u"Dansk",              u"da-DK",  u"da",  u"IDP_FLAG_DENMARK"},
    {10, u"s", u"Slovak",              u"Slovenský",          u"sk-SK",  u"sk",  u"IDP_FLAG_SLOVAKIA"},
    {11, u"C", u"Czech",               u"Česky",              u"cs-CZ",  u"cs",  u"IDP_FLAG_CZECH_REPUBLIC"},
    {12, u"1", u"Swedish",             u"Svenska",            u"sv-SE",  u"sv",  u"IDP_FLAG_SWEDEN"},
    {13, u"B", u"Portuguese (Brazil)", u"Português (Brazil)", u"pt-BR",  u"pt",  u"IDP_FLAG_BRAZIL"},
    {14, u"H", u"Hungarian",           u"Magyar",             u"hu-HU",  u"hu",  u"IDP_FLAG_HUNGARIA"},
    {15, u"c", u"Croatian",            u"Hrvatski",           u"hr-HR",  u"hr",  u"IDP_FLAG_CROATIA"},
    {16, u"R", u"Russian",             u"Русский",            u"ru-RU",  u"ru",  u"IDP_FLAG_RUSSIA"},
    {17, u"g", u"Greek",               u"Ελληνικά",           u"el-GR",  u"el",  u"IDP_FLAG_GREECE"},
    {18, u"3", u"Catalan",             u"Català",             u"ca-ES",  u"ca",  u"IDP_FLAG_CATALONIA"},
    {19, u"4", u"Serbian",             u"српски",             u"sr-RS",  u"sr",  u"IDP_FLAG_SERBIA"},
    {20, u"N", u"Norwegian",           u"Norsk",              u"no-NO",  u"no",  u"IDP_FLAG_NORWAY"},
    {21, u"f", u"Finnish",             u"Suomi",              u"fi-FI",  u"fi",  u"IDP_FLAG_FINLAND"},
    {22, u"K", u"Korean",              u"한국의",                u"ko-KR",  u"ko",  u"IDP_FLAG_SOUTH_KOREA"},
    {23, u"2", u"Cantonese",           u"广东话",                u"cn-CN",  u"cn",  u"IDP_FLAG_CHINA"},
    {24, u"T", u"Thai",                u"ภาษาไทย",            u"th-TH",  u"th",  u"IDP_FLAG_THAILAND"},
    {25, u"h", u"Hindi",               u"हिंदी",              u"hi-IN",  u"hi",  u"IDP_FLAG_INDIA"},
    {26, u"t", u"Turkish",             u"Türk",               u"tr-TR",  u"tr",  u"IDP_FLAG_TURKEY"},
    {27, u"p", u"Polish",              u"Polski",             u"pl-PL",  u"pl",  u"IDP_FLAG_POLAND"},
    {28, u"i", u"Simplified Chinese",  u"简体中国",               u"zh-chs", u"zhs", u"IDP_FLAG_CHINA"},
    {29, u"L", u"Slovenian",           u"Slovenski jezik",    u"sl-SI",  u"sl",  u"IDP_FLAG_SLOVENIA"},
    {30, u"a", u"Arabic",              u"العربية",            u"ar-SA",  u"ar",  u"IDP_FLAG_ARABIC"},
    {31, u"e", u"Hebrew",              u"עברית",              u"he-IL",  u"he",  u"IDP_FLAG_ISRAEL"},
    {32, u"j", u"Icelandic",           u"Icelandic",          u"is-IS",  u"is",  u"IDP_FLAG_ICELAND"},
    {33, u"r", u"Romanian",            u"Român",              u"ro-RO",  u"ro",  u"IDP_FLAG_ROMANIA"},
    {34, u"P", u"Portuguese",          u"Português",          u"pt-PT",  u"pt",  u"IDP_FLAG_PORTUGAL"},
    {35, u"Y", u"Yiddish",             u"ייִדיש",             u"yi-YI",  u"yi",  u"IDP_FLAG_ISRAEL"},
    {36, u"A", u"Persian",             u"فارسی",              u"fa-IR",  u"fa",  u"IDP_FLAG_IRAN"},
    {37, u"b", u"Albanian",            u"Shqiptar",           u"sq-AL",  u"sq",  u"IDP_FLAG_ALBANIA"},
    {38, u"o", u"Traditional Chinese", u"正體中文",               u"zh-cht", u"zht", u"IDP_FLAG_CHINA"},
    {39, u"U", u"Lithuanian",          u"Lietuvos",           u"lt-LT",  u"lt",  u"IDP_FLAG_LITUANIA"},
    {40, u"n", u"Tagalog (Filipino)",  u"Tagalog (Pilipino)", u"tl-PH",  u"tl",  u"IDP_FLAG_PHILIPPINES"},
    {41, u"q", u"Bulgarian",           u"български",          u"bg-BG",  u"bg",  u"IDP_FLAG_BULGARIA"},
    {42, u"Q", u"Estonian",            u"Estonian",           u"et-EE",  u"et",  u"IDP_FLAG_ESTONIA"},
    {43, u"x", u"Georgian",            u"Georgian",           u"ka-GE",  u"ka",  u"IDP_FLAG_GEORGIA"},
    {44, u"X", u"Macedonian",          u"Macedonian",         u"mk-MK",  u"mk",  u"IDP_FLAG_MACEDONIA"},
    {45, u"y", u"Ukrainian",           u"Ukrainian",          u"uk-UA",  u"uk",  u"IDP_FLAG_UKRAINE"},
    {46, u"z", u"Vietnamese",          u"Vietnamese",         u"vi-VN",  u"vi",  u"IDP_FLAG_VIETNAM"},
    {47, u"O", u"Indonesian",          u"Indonesia",          u"id-ID",  u"id",  u"IDP_FLAG_INDONESIA"},
    {48, u"k", u"Latvian",             u"Latvijā",            u"lv-LV",  u"lv",  u"IDP_FLAG_LATVIA"},
    {49, u"&", u"<Silent>",            u"<Silent>",           u"xx-xx",  u"--",  u"<SILENT>"},
    {50, u"m", u"Bengali",             u"বঙ্গ",               u"bn-BD",  u"bn",  u"IDP_FLAG_BANGLADESH"},
    {51, u"%", u"Maya",                u"Maya",               u"myn",    u"my",  u"IDP_FLAG_GUATAMALA"},
    {52, u"V", u"Mongolian",           u"Монгол хэл",         u"mn-mn",  u"mn",  u"IDP_FLAG_MONGOLIA"},
    {53, u"W", u"Tamil",               u"தமிழ்",              u"ta-IN",  u"ta",  u"IDP_FLAG_INDIA"},
    {54, u"7", u"Latin",               u"Latinus",            u"la-LA",  u"la",  u"IDP_FLAG_XXX"},
    {55, u"8", u"Luxembourgish",       u"lëtzebuergesch",     u"fr-LU",  u"lb",  u"IDP_FLAG_XXX"},
    {56, u"u", u"Urdu",                u"اردو",               u"ur-urd", u"ur",  u"IDP_FLAG_XXX"},
    {57, u"?", u"Unknown",             u"Unknown",            u"xx-xx",  u"--",  u"IDP_FLAG_XXX"},
    {58, u")", u"Chinese",             u"Chinese",            u"xx-xx",  u"",    u"IDP_FLAG_XXX"},
    // Custom languages 1 to 10: a code only.
    {59, u"!", u"",                    u"",                   u"",       u"",    u""},
    {60, u"@", u"",                    u"",                   u"",       u"",    u""},
    {61, u"$", u"",                    u"",                   u"",       u"",    u""},
    {62, u"#", u"",                    u"",                   u"",       u"",    u""},
    {63, u"5", u"",                    u"",                   u"",       u"",    u""},
    {64, u"6", u"",                    u"",                   u"",       u"",    u""},
    {65, u"^", u"",                    u"",                   u"",       u"",    u""},
    {66, u"9", u"",                    u"",                   u"",       u"",    u""},
    {67, u"*", u"",                    u"",                   u"",       u"",    u""},
    {68, u"(", u"",                    u"",                   u"",       u"",    u""},
};
// A row inserted in the middle would shift the later ones. The order tables, the text numbers 2000
// + index and the constants for the silent, unknown and custom languages all count on the present
// numbering.
static_assert(vocabulary_detail::NumberedInOrder(kLanguages));

// Runs parallel to kUiLanguageOrder and not to kLanguages: Danish is position 2 here but language
// 9. The flagId column cannot replace it, since Lithuanian and Traditional Chinese have other flag
// names there.
constexpr QStringView kLanguageFlagIdsShort[] = {
    u"IDP_FLAG_USA",             // 0 English
    u"IDP_FLAG_NETHERLANDS",     // 1 Dutch
    u"IDP_FLAG_DENMARK",         // 2 Danish
    u"IDP_FLAG_GERMANY",         // 3 German
    u"IDP_FLAG_SLOVAKIA",        // 4 Slovak
    u"IDP_FLAG_SPAIN",           // 5 Spanish
    u"IDP_FLAG_BRAZIL",          // 6 Portuguese (Brazil)
    u"IDP_FLAG_ITALY",           // 7 Italian
    u"IDP_FLAG_HUNGARIA",        // 8 Hungarian
    u"IDP_FLAG_CROATIA",         // 9 Croatian
    u"IDP_FLAG_GREECE",          // 10 Greek
    u"IDP_FLAG_SWEDEN",          // 11 Swedish
    u"IDP_FLAG_CATALONIA",       // 12 Catalan
    u"IDP_FLAG_CZECH_REPUBLIC",  // 13 Czech
    u"IDP_FLAG_NORWAY",          // 14 Norwegian
    u"IDP_FLAG_JAPAN",           // 15 Japanese
    u"IDP_FLAG_FRANCE",          // 16 French
    u"IDP_FLAG_FINLAND",         // 17 Finnish
    u"IDP_FLAG_POLAND",          // 18 Polish
    u"IDP_FLAG_RUSSIA",          // 19 Russian
    u"IDP_FLAG_TURKEY",          // 20 Turkish
    u"IDP_FLAG_CHINA",           // 21 Simplified Chinese
    u"IDP_FLAG_SERBIA",          // 22 Serbian
    u"IDP_FLAG_SLOVENIA",        // 23 Slovenian
    u"IDP_FLAG_ARABIC",          // 24 Arabic
    u"IDP_FLAG_PORTUGAL",        // 25 Portuguese
    u"IDP_FLAG_ISRAEL",          // 26 Hebrew
    u"IDP_FLAG_IRAN",            // 27 Persian
    u"IDP_FLAG_ALBANIA",         // 28 Albanian
    u"IDP_FLAG_TAIWAN",          // 29 Traditional Chinese
    u"IDP_FLAG_LITHUANIA",       // 30 Lithuanian
    u"IDP_FLAG_ROMANIA",         // 31 Romanian
    u"IDP_FLAG_INDONESIA",       // 32 Indonesian
    u"IDP_FLAG_BULGARIA",        // 33 Bulgarian
    u"IDP_FLAG_SOUTH_KOREA",     // 34 Korean
};

// Maps a position among the user-interface languages to a language index: position 4 holds 10,
// Slovak. A language inserted here needs its flag at the same position of kLanguageFlagIdsShort,
// or the flags after it belong to the wrong languages.
constexpr int kUiLanguageOrder[] = {
    0, 1, 9, 2, 10, 4, 13, 8, 14, 15, 17, 12, 18, 11, 20, 7, 3, 21,
    27, 16, 26, 28, 19, 29, 30, 34, 31, 36, 37, 38, 39, 33, 47, 41, 22,
};

// Brazilian Portuguese (13), Simplified Chinese (28), Albanian (37) and
// Traditional Chinese (38) are user-interface languages only.
constexpr int kLanguagePickerOrder[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 34, 14, 15, 16, 17, 19, 20,
    21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 33, 35, 36, 39, 40, 41, 42, 43, 44, 45,
    46, 47, 29, 48, 49, 50, 51, 18, 52, 53, 54, 55, 56, 57, 58,
    // Custom languages 1 to 10.
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
};

// The columns keep the row order, so entry 34 reads "P", "Portuguese" and "pt" in the code, name
// and ISO columns. As namespace-scope constants they exist for the whole run of the program.
constexpr auto kCodes = Column(kLanguages, &LanguageRow::code);
constexpr auto kNames = Column(kLanguages, &LanguageRow::name);
constexpr auto kNativeNames = Column(kLanguages, &LanguageRow::nativeName);
constexpr auto kCultureCodes = Column(kLanguages, &LanguageRow::cultureCode);
constexpr auto kIsoCodes = Column(kLanguages, &LanguageRow::isoCode);
constexpr auto kFlagIds = Column(kLanguages, &LanguageRow::flagId);

} // namespace

// constinit makes the compiler reject a start value that would need code at run time, so static
// objects elsewhere can read these tables during their own set-up.
constinit const TextTable LanguageCodes = kCodes;
constinit const TextTable LanguageNames = kNames;
constinit const TextTable NativeLanguageNames = kNativeNames;
constinit const TextTable CultureCodes = kCultureCodes;
constinit const TextTable IsoLanguageCodes = kIsoCodes;
constinit const TextTable LanguageFlagIds = kFlagIds;
// Index this with a user-interface position, 0 to 34. A language index can run past its end:
// Indonesian is language 47 but position 32.
constinit const TextTable LanguageFlagIdsShort = kLanguageFlagIdsShort;
constinit const NumberTable UiLanguageOrder = kUiLanguageOrder;
// Position and language index agree from 0 to 12 and then part: position 13 holds 34 and position
// 47 holds 18. A picker position must go through this table before it is used to read a column.
constinit const NumberTable LanguagePickerOrder = kLanguagePickerOrder;
// Covers texts 2000 to 2058; Mandarin, index 5, has 2005. The last argument is false because entry
// 0 is English and not a marker, so a bad index shows an empty text. Entries 59 to 68 have no
// English name to fall back on, which is why LanguageDisplayName takes custom names from its
// caller's list.
constinit const TranslatedTable LanguageNameTexts{kNames, 2000, 0, BuiltInLanguageCount, false};

// The caller chooses the answer for a miss: UnknownLanguageIndex gives an index that can be used
// at once, while -1 shows that nothing matched.
int FindLanguageCode(QStringView code, int defaultIndex)
{
    return FindEntryIndexOr(LanguageCodes, code, defaultIndex);
}

// Takes one character of a stored text of codes: "ED" is read as two calls, giving 0 for English
// and 1 for Dutch. The result can be -1, so test it before it indexes a table.
int FindLanguageCode(QChar code)
{
    return FindCodeIndex(LanguageCodes, code);
}

// Goes from code to language index and from there to position: "P" gives index 34, which stands at
// position 13.
int FindLanguagePickerPosition(QChar code)
{
    // A result of -1 needs no test of its own, since the order table holds no negative number and
    // the loop ends without a match. User-interface-only languages end the same way: "B" is index
    // 13, which no position holds.
    const int index = FindLanguageCode(code);
    for (int position = 0; position < static_cast<int>(LanguagePickerOrder.size()); ++position) {
        if (LanguagePickerOrder[position] == index)
            return position;
    }
    return -1;
}

// Searches by way of the picker, so a language it returns is one that the picker offers. Codes of
// the user-interface-only rows, such as "zhs", give -1.
int FindLanguageByImdbCode(QStringView isoCode)
{
    // The bound leaves out positions 55 to 64, the custom languages, which have no ISO code to
    // compare.
    for (int position = 0; position < BuiltInPickerPositions; ++position) {
        const int index = LanguagePickerOrder[position];
        // Position order decides between equal codes: "--" is met at position 44, the silent
        // marker, before position 53, the unknown one. Case counts.
        if (IsoLanguageCodes[index] == isoCode)
            return index;
    }
    return -1;
}

// Walks the language indexes themselves and not the picker, so it can return a language that the
// picker lacks: "sq" gives 37, Albanian, for which FindLanguagePickerPosition finds no position.
int FindLanguageByTmdbCode(QStringView iso6391)
{
    for (int index = 0; index < BuiltInPickerPositions; ++index) {
        // "nl-NL" and "nl-BE" are both cut to "nl", and Dutch, index 1, wins over Flemish, index
        // 6. The two characters are compared with the whole argument, so a full tag such as
        // "nl-BE" matches nothing.
        if (CultureCodes[index].left(2) == iso6391)
            return index;
    }
    return -1;
}
