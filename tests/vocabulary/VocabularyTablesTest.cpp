// Sizes, parallel families and fixed contents of every vocabulary table.
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/DatabaseKeyTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/OtherTables.h"
#include "vocabulary/VideoTables.h"

#include <QList>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Holds the vocabulary tables against literal values: their lengths, chosen entries, distinct
// codes, empty slots, orders and text number ranges. Entries are known by their position, and
// parallel tables share that position, so an insertion in the middle would shift the meaning of
// all that follows. The length check notices an added or lost entry, and the spot checks notice a
// shift or swap at the positions they name. The tests only read the tables and do not depend on
// each other's order.
struct TableSize
{
    const char* name;
    std::size_t size;
    std::size_t expected;
};

TEST(VocabularyTables, EveryTableHasItsFixedLength)
{
    // Tables of one family must grow together, for instance the three audio tables at 44 or the
    // six language tables at 69. The repair tables hold pairs, so 108 entries are 54 repairs and
    // their length must stay even. The picker's 65 is 59 built-in languages less 4, plus 10 custom
    // ones.
    const TableSize sizes[] = {
        {"GenreNames", GenreNames.size(), 39},
        {"GenreCodes", GenreCodes.size(), 39},
        {"AudioFormatNames", AudioFormatNames.size(), 44},
        {"AudioFormatCodes", AudioFormatCodes.size(), 44},
        {"KodiAudioCodes", KodiAudioCodes.size(), 44},
        {"VideoCodecNames", VideoCodecNames.size(), 18},
        {"KodiVideoCodes", KodiVideoCodes.size(), 18},
        {"AspectRatioNames", AspectRatioNames.size(), 19},
        {"AspectRatioOrder", AspectRatioOrder.size(), 19},
        {"FrameRateNames", FrameRateNames.size(), 7},
        {"ResolutionNames", ResolutionNames.size(), 10},
        {"BitDepthNames", BitDepthNames.size(), 4},
        {"ContainerNames", ContainerNames.size(), 14},
        {"ColorTypeNames", ColorTypeNames.size(), 4},
        {"VideoStandardNames", VideoStandardNames.size(), 4},
        {"MediaTypeNames", MediaTypeNames.size(), 32},
        {"CaseTypeNames", CaseTypeNames.size(), 22},
        {"SourceNames", SourceNames.size(), 17},
        {"StreamingServiceNames", StreamingServiceNames.size(), 32},
        {"CinemaNames", CinemaNames.size(), 23},
        {"ExtrasNames", ExtrasNames.size(), 19},
        {"EditionNames", EditionNames.size(), 17},
        {"DiscRegionNames", DiscRegionNames.size(), 13},
        {"SeriesStatusNames", SeriesStatusNames.size(), 5},
        {"ColumnKeys", ColumnKeys.size(), 11},
        {"ColumnKeyWriteOrder", ColumnKeyWriteOrder.size(), 11},
        {"Utf8RepairTable", Utf8RepairTable.size(), 108},
        {"Utf8RepairLigatures", Utf8RepairLigatures.size(), 4},
        {"ScraperSourceNames", ScraperSourceNames.size(), 2},
        {"VideoFileExtensions", VideoFileExtensions.size(), 28},
        {"DialogFontNames", DialogFontNames.size(), 3},
        {"BookshelfImageIds", BookshelfImageIds.size(), 4},
        {"BookshelfScrollBarBackgrounds", BookshelfScrollBarBackgrounds.size(), 4},
        {"BookshelfScrollThumbColors", BookshelfScrollThumbColors.size(), 4},
        {"SelectionImageIds", SelectionImageIds.size(), 8},
        {"LanguageNames", LanguageNames.size(), 69},
        {"LanguageCodes", LanguageCodes.size(), 69},
        {"NativeLanguageNames", NativeLanguageNames.size(), 69},
        {"CultureCodes", CultureCodes.size(), 69},
        {"IsoLanguageCodes", IsoLanguageCodes.size(), 69},
        {"LanguageFlagIds", LanguageFlagIds.size(), 69},
        {"LanguageFlagIdsShort", LanguageFlagIdsShort.size(), 35},
        {"UiLanguageOrder", UiLanguageOrder.size(), 35},
        {"LanguagePickerOrder", LanguagePickerOrder.size(), 65},
        {"CountryNames", CountryNames.size(), 71},
        {"CountryCodes", CountryCodes.size(), 71},
        {"CountryFlagIds", CountryFlagIds.size(), 71},
        {"CountryLanguages", CountryLanguages.size(), 71},
    };
    for (const TableSize& table : sizes)
        EXPECT_EQ(table.size, table.expected) << table.name;
}

struct Entry
{
    // Printed when a check fails, since the table itself does not carry its name.
    const char* name;
    // One type that accepts tables of different lengths, which lets them all share a single array
    // of cases.
    TextTable table;
    int index;
    const char16_t* expected;
};

// The first, the last and the entries that other code relies on by number.
TEST(VocabularyTables, EntriesStandAtTheirStoredNumbers)
{
    // Genre 28 is the last one before the ten custom slots at 29 to 38. A genre code is a single
    // character, so the tenth slot has "0" where the first has "1". Empty strings are expected
    // values too: an entry without a Kodi or ISO code still keeps its place, so that the parallel
    // tables stay in step.
    const Entry entries[] = {
        {"GenreNames", GenreNames, 0, u"Action"},
        {"GenreNames", GenreNames, 22, u"TV-Series"},
        {"GenreNames", GenreNames, 28, u"Talk-Show"},
        {"GenreNames", GenreNames, 38, u"Custom #10"},
        {"GenreCodes", GenreCodes, 29, u"1"},
        {"GenreCodes", GenreCodes, 38, u"0"},
        {"AudioFormatNames", AudioFormatNames, 0, u"-- Unknown --"},
        {"AudioFormatNames", AudioFormatNames, 22, u"Dolby Atmos"},
        {"AudioFormatNames", AudioFormatNames, 43, u"DTS:X"},
        {"AudioFormatCodes", AudioFormatCodes, 26, u"{"},
        {"AudioFormatCodes", AudioFormatCodes, 31, u")"},
        {"AudioFormatCodes", AudioFormatCodes, 32, u"A"},
        {"AudioFormatCodes", AudioFormatCodes, 43, u"L"},
        {"KodiAudioCodes", KodiAudioCodes, 0, u""},
        {"KodiAudioCodes", KodiAudioCodes, 19, u"dtshdma30"},
        {"KodiAudioCodes", KodiAudioCodes, 36, u"auro3d111-"},
        {"VideoCodecNames", VideoCodecNames, 13, u"H.265 HEVC"},
        {"VideoCodecNames", VideoCodecNames, 17, u"AV1"},
        {"KodiVideoCodes", KodiVideoCodes, 7, u""},
        {"KodiVideoCodes", KodiVideoCodes, 16, u"vp9"},
        {"ContainerNames", ContainerNames, 11, u"MPEG-2 transport stream (MPEG-TS)"},
        {"BitDepthNames", BitDepthNames, 3, u"12 bits"},
        {"ColorTypeNames", ColorTypeNames, 3, u"Black and White / Color"},
        {"VideoStandardNames", VideoStandardNames, 3, u"SECAM"},
        {"FrameRateNames", FrameRateNames, 4, u"29.970"},
        {"AspectRatioNames", AspectRatioNames, 13, u"1.37:1 (Academy ratio)"},
        {"AspectRatioNames", AspectRatioNames, 18, u"16:10"},
        {"ResolutionNames", ResolutionNames, 0, u"720\u00D7576 (PAL DVD)"},
        {"ResolutionNames", ResolutionNames, 8, u"3840\u00D72160 (4K UHD)"},
        {"MediaTypeNames", MediaTypeNames, 25, u"Media file"},
        {"MediaTypeNames", MediaTypeNames, 31, u"Video 2000 tape"},
        {"CaseTypeNames", CaseTypeNames, 21, u"4K UHD Steelbook"},
        {"SourceNames", SourceNames, 13, u"Streaming"},
        {"SourceNames", SourceNames, 16, u"Movie Theater"},
        {"StreamingServiceNames", StreamingServiceNames, 2, u"#1"},
        {"StreamingServiceNames", StreamingServiceNames, 24, u"NOW TV"},
        {"StreamingServiceNames", StreamingServiceNames, 29, u"#10"},
        {"StreamingServiceNames", StreamingServiceNames, 31, u"ESPN+"},
        {"CinemaNames", CinemaNames, 4, u"Cin\u00E9polis"},
        {"CinemaNames", CinemaNames, 10, u"Path\u00E9"},
        {"CinemaNames", CinemaNames, 22, u"#10"},
        {"ExtrasNames", ExtrasNames, 18, u"HDR10+ and Dolby Vision"},
        {"EditionNames", EditionNames, 16, u"CRITERION COLLECTION"},
        {"DiscRegionNames", DiscRegionNames, 9, u"0:Region Free"},
        {"DiscRegionNames", DiscRegionNames, 12, u"BluRay C/3: China; Russia"},
        {"SeriesStatusNames", SeriesStatusNames, 4, u"RENEWED"},
        {"ColumnKeys", ColumnKeys, 10, u"custom-fields"},
        {"ScraperSourceNames", ScraperSourceNames, 1, u"IMDb"},
        {"VideoFileExtensions", VideoFileExtensions, 23, u"ts"},
        {"VideoFileExtensions", VideoFileExtensions, 27, u"ifo"},
        {"DialogFontNames", DialogFontNames, 2, u"MS Sans Serif"},
        {"BookshelfImageIds", BookshelfImageIds, 2, u"IDJ_BOOKSHELF_MODERN"},
        {"SelectionImageIds", SelectionImageIds, UnselectedMarkIndex, u"IDP_UNSELECTED"},
        {"LanguageNames", LanguageNames, 49, u"<Silent>"},
        {"LanguageNames", LanguageNames, 58, u"Chinese"},
        {"LanguageCodes", LanguageCodes, 68, u"("},
        {"NativeLanguageNames", NativeLanguageNames, 7, u"\u65E5\u672C\u8A9E"},
        {"CultureCodes", CultureCodes, 55, u"fr-LU"},
        {"IsoLanguageCodes", IsoLanguageCodes, 5, u"cmn"},
        {"IsoLanguageCodes", IsoLanguageCodes, 58, u""},
        {"LanguageFlagIds", LanguageFlagIds, 49, u"<SILENT>"},
        {"LanguageFlagIdsShort", LanguageFlagIdsShort, 29, u"IDP_FLAG_TAIWAN"},
        {"CountryNames", CountryNames, 37, u"United States"},
        {"CountryNames", CountryNames, 70, u"Cuba"},
        {"CountryCodes", CountryCodes, 64, u"XWG"},
        {"CountryCodes", CountryCodes, 66, u"DDDE"},
        {"CountryFlagIds", CountryFlagIds, 40, u"IDP_FLAG_UK"},
        {"CountryFlagIds", CountryFlagIds, 61, u"IDP_FLAG_RUSSIA"},
    };
    for (const Entry& entry : entries) {
        // Must come before the subscript, which would otherwise read past the end of a table that
        // had become too short. It ends the whole test, so later rows go unchecked until the
        // length is right.
        ASSERT_LT(entry.index, static_cast<int>(entry.table.size())) << entry.name;
        EXPECT_EQ(entry.table[entry.index], QStringView(entry.expected))
            << entry.name << " " << entry.index;
    }
}

TEST(VocabularyTables, CodeTablesHoldDistinctSingleCharacters)
{
    const struct
    {
        const char* name;
        TextTable codes;
    } tables[] = {{"GenreCodes", GenreCodes}, {"AudioFormatCodes", AudioFormatCodes},
                  {"LanguageCodes", LanguageCodes}};
    for (const auto& table : tables) {
        // A new set for each table: the same character may stand in two tables, but within one
        // table it must lead back to a single entry.
        QSet<QChar> seen;
        for (QStringView code : table.codes) {
            // Fatal because the next lines read code[0], which an empty code does not have.
            ASSERT_EQ(code.size(), 1) << table.name;
            EXPECT_FALSE(seen.contains(code[0])) << table.name << " " << code.toString().toStdString();
            seen.insert(code[0]);
        }
    }
    // Country codes differ in length, such as "US", "XWG" and "DDDE", so whole strings are
    // compared here instead of characters.
    QSet<QString> countryCodes;
    for (QStringView code : CountryCodes) {
        // The lookup of a "#" field is case-sensitive, so a lower-case code in the table would not
        // be found by its upper-case form.
        EXPECT_EQ(code.toString(), code.toString().toUpper());
        countryCodes.insert(code.toString());
    }
    // A set drops duplicates: with 71 countries, one repeated code would leave 70.
    EXPECT_EQ(countryCodes.size(), CountryCount);
}

TEST(VocabularyTables, CustomLanguageSlotsHaveOnlyACode)
{
    for (int index = 0; index < LanguageCount; ++index) {
        // Indexes 0 to 58 are built in and 59 to 68 are the custom slots.
        const bool builtIn = index < BuiltInLanguageCount;
        // Comparing the two truth values checks both directions at once: a built-in language
        // without a name fails, and so does a custom slot that has one.
        EXPECT_EQ(!LanguageNames[index].isEmpty(), builtIn) << index;
        EXPECT_EQ(!NativeLanguageNames[index].isEmpty(), builtIn) << index;
        EXPECT_EQ(!CultureCodes[index].isEmpty(), builtIn) << index;
        EXPECT_EQ(!LanguageFlagIds[index].isEmpty(), builtIn) << index;
        // The ISO code of "Chinese" (58) is empty too.
        EXPECT_EQ(!IsoLanguageCodes[index].isEmpty(), index < UnknownLanguageIndex + 1) << index;
    }
    // Countries have no custom slots, so no entry may be empty. One without a picture carries a
    // placeholder identifier instead.
    for (int index = 0; index < CountryCount; ++index) {
        EXPECT_FALSE(CountryNames[index].isEmpty());
        EXPECT_FALSE(CountryFlagIds[index].isEmpty());
    }
}

TEST(VocabularyTables, CountriesWithoutAFlagPicture)
{
    // Collecting the indexes first lets a failure show the complete list and not just the first
    // difference.
    QList<int> withoutFlag;
    for (int index = 0; index < CountryCount; ++index) {
        if (CountryFlagIds[index] == u"IDP_FLAG_XXX")
            withoutFlag << index;
    }
    // The list is exact, so a country that gains a picture has to leave it. Between 57 and 70 only
    // 61, 64 and 66 are absent, the three that borrow a flag.
    EXPECT_EQ(withoutFlag, QList<int>({57, 58, 59, 60, 62, 63, 65, 67, 68, 69, 70}));
    // Former countries borrow the flag of their successor.
    EXPECT_EQ(CountryFlagIds[61], u"IDP_FLAG_RUSSIA");
    // 64 is West Germany and 66 East Germany. Both share one flag, so a flag identifier does not
    // tell which country it came from.
    EXPECT_EQ(CountryFlagIds[64], u"IDP_FLAG_GERMANY");
    EXPECT_EQ(CountryFlagIds[66], u"IDP_FLAG_GERMANY");
}

TEST(VocabularyTables, LanguageOrdersNameValidIndexes)
{
    // The picker offers every built-in language except the four that are
    // user-interface languages only, then the ten custom languages in order.
    QSet<int> offered;
    // The position is where a language stands in the picker, and the value there is its index in
    // the language tables; the two must not be mixed up.
    for (int position = 0; position < static_cast<int>(LanguagePickerOrder.size()); ++position) {
        const int index = LanguagePickerOrder[position];
        ASSERT_GE(index, 0);
        ASSERT_LT(index, LanguageCount);
        EXPECT_FALSE(offered.contains(index)) << position;
        offered.insert(index);
        if (position >= BuiltInPickerPositions) {
            // With 55 built-in positions, position 55 must hold language 59 and position 64
            // language 68.
            EXPECT_EQ(index, FirstCustomLanguage + position - BuiltInPickerPositions);
        }
    }
    // This completes the count: 65 different indexes out of 69 have been offered, so if these four
    // are absent, every other language is present.
    for (int uiOnly : {13, 28, 37, 38})
        EXPECT_FALSE(offered.contains(uiOnly)) << uiOnly;

    // The translation file names of the interface languages.
    EXPECT_EQ(LanguageNames[UiLanguageOrder[6]], u"Portuguese (Brazil)");
    // A double lookup: the interface position gives a language index, and that index gives the
    // name. Reordering either table would pair an interface language with the wrong name.
    EXPECT_EQ(LanguageNames[UiLanguageOrder[21]], u"Simplified Chinese");
    EXPECT_EQ(LanguageNames[UiLanguageOrder[25]], u"Portuguese");
    EXPECT_EQ(LanguageNames[UiLanguageOrder[34]], u"Korean");

    // The two flag tables differ only where the interface shows a flag of its
    // own: Traditional Chinese and Lithuanian.
    QStringList differing;
    for (int ui = 0; ui < static_cast<int>(UiLanguageOrder.size()); ++ui) {
        // The short table is indexed by interface position and the long one by language index, so
        // only the long one goes through UiLanguageOrder.
        if (LanguageFlagIdsShort[ui] != LanguageFlagIds[UiLanguageOrder[ui]])
            differing << LanguageNames[UiLanguageOrder[ui]].toString();
    }
    // The names come in interface order, so the comparison also fixes which of the two stands
    // first.
    EXPECT_EQ(differing, QStringList({QStringLiteral("Traditional Chinese"), QStringLiteral("Lithuanian")}));

    // Each value is an index into the language tables and has to stay below 59, because a custom
    // slot has no built-in name to offer.
    for (int language : CountryLanguages) {
        EXPECT_GE(language, 0);
        EXPECT_LT(language, BuiltInLanguageCount);
    }
}

TEST(VocabularyTables, TranslatedTablesCopyTheirRangesInStartUpOrder)
{
    struct Copy
    {
        // Kept as a pointer so that the test can compare identity: a different table with the same
        // range would still fail.
        const TranslatedTable* table;
        int firstNumber;
        // Inclusive, so a table with one copied entry would have equal first and last numbers.
        int lastNumber;
    };
    // The rows follow the order of copying, not of the numbers. Genres stop at 2128 and languages
    // at 2058 because their custom slots are not copied, and bit depths start at 2526 because
    // entry 0 is left out.
    const Copy expected[] = {
        {&BitDepthTexts, 2526, 2528},      {&AudioFormatTexts, 2199, 2242},
        {&GenreTexts, 2100, 2128},         {&SourceTexts, 2400, 2416},
        {&StreamingServiceTexts, 2550, 2581}, {&ContainerTexts, 2450, 2463},
        {&MediaTypeTexts, 2300, 2331},     {&CaseTypeTexts, 2350, 2371},
        {&ExtrasTexts, 2500, 2518},        {&LanguageNameTexts, 2000, 2058},
        {&CountryNameTexts, 3300, 3370},   {&ColorTypeTexts, 2700, 2703},
        {&VideoStandardTexts, 2800, 2803}, {&DiscRegionTexts, 2900, 2912},
        {&EditionTexts, 8100, 8116},       {&SeriesStatusTexts, 8150, 8154},
    };
    const auto order = TranslatedTablesInCopyOrder();
    // Fatal, because the loop uses the same index for both lists and would run past the shorter
    // one.
    ASSERT_EQ(order.size(), std::size(expected));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TranslatedTable& table = *order[i];
        EXPECT_EQ(order[i], expected[i].table) << i;
        EXPECT_EQ(table.textBase + table.firstCopied, expected[i].firstNumber) << i;
        // For bit depths the base is 2525, the first copied entry 1 and the count 3, which gives
        // 2525 + 1 + 3 - 1 = 2528.
        EXPECT_EQ(table.textBase + table.firstCopied + table.copiedCount - 1, expected[i].lastNumber) << i;
        // The copied range may end at the last name but not beyond it: for bit depths 1 + 3 just
        // reaches the table's 4 entries, for genres 0 + 29 stays below 39.
        EXPECT_LE(table.firstCopied + table.copiedCount, static_cast<int>(table.names.size())) << i;
    }
}

} // namespace
