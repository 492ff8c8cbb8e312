// Look-ups from codes, texts and packed values to table entries and back,
// with the fallback of each table for input it does not know.
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/DatabaseKeyTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/OtherTables.h"
#include "vocabulary/VideoTables.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct CodeCase
{
    const char* table;
    int (*find)(QChar);
    char16_t code;
    int expected;
};

TEST(CodeLookup, CodesFindTheirIndexAndCaseCounts)
{
    const CodeCase cases[] = {
        {"genre", FindGenreCode, u'A', 0},
        {"genre", FindGenreCode, u'S', 4},   // Sci-Fi
        {"genre", FindGenreCode, u's', 23},  // Short
        {"genre", FindGenreCode, u'#', TVSeriesGenreIndex},
        {"genre", FindGenreCode, u'1', FirstCustomGenre},
        {"genre", FindGenreCode, u'0', 38},
        {"genre", FindGenreCode, u'z', -1},
        {"audio", FindAudioFormatCode, u'a', 0},
        {"audio", FindAudioFormatCode, u'c', 2},
        {"audio", FindAudioFormatCode, u'A', 32},
        {"audio", FindAudioFormatCode, u'L', 43},
        {"audio", FindAudioFormatCode, u'{', 26},
        {"audio", FindAudioFormatCode, u'M', -1},
        {"language", FindLanguageCode, u'E', 0},
        {"language", FindLanguageCode, u'e', 31},  // Hebrew
        {"language", FindLanguageCode, u'i', 28},  // Simplified Chinese
        {"language", FindLanguageCode, u'&', SilentLanguageIndex},
        {"language", FindLanguageCode, u'#', 62},  // custom language 4
        {"language", FindLanguageCode, u'9', 66},  // custom language 8
        {"language", FindLanguageCode, u'Z', -1},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(c.find(QChar(c.code)), c.expected) << c.table << " " << char(c.code);
}

TEST(CodeLookup, CodeSearchNeverMatchesEmptyOrLongerEntries)
{
    const QStringView entries[] = {u"", u"ab", u"b", u"a"};
    EXPECT_EQ(FindCodeIndex(entries, u'a'), 3);
    EXPECT_EQ(FindCodeIndex(entries, u'b'), 2);
    EXPECT_EQ(FindCodeIndex(entries, QChar()), -1);
}

struct TextCase
{
    const char* name;
    TextTable table;
    const char16_t* text;
    int expected;
};

TEST(CodeLookup, TextsFindTheirFirstIndexExactly)
{
    const TextCase cases[] = {
        {"AudioFormatNames", AudioFormatNames, u"PCM", 4},
        {"AudioFormatNames", AudioFormatNames, u"DTS:X", 26},
        {"AudioFormatNames", AudioFormatNames, u"pcm", -1},
        {"GenreNames", GenreNames, u"Film-Noir", 24},
        {"AspectRatioNames", AspectRatioNames, u"2.39:1", 12},
        {"FrameRateNames", FrameRateNames, u"23.976", 1},
        {"ResolutionNames", ResolutionNames, u"1920\u00D71080 (BLURAY)", 3},
        {"ResolutionNames", ResolutionNames, u"1920x1080 (BLURAY)", -1},
        {"VideoFileExtensions", VideoFileExtensions, u"ts", 20},
        {"LanguageNames", LanguageNames, u"Unknown", UnknownLanguageIndex},
        {"LanguageNames", LanguageNames, u"Klingon", -1},
        {"ColumnKeys", ColumnKeys, u"rating", 8},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FindEntryIndex(c.table, QStringView(c.text)), c.expected) << c.name;
}

TEST(CodeLookup, IndexesOutsideATableGiveItsFallback)
{
    EXPECT_EQ(EntryOrUnknown(AspectRatioNames, 18), u"16:10");
    EXPECT_EQ(EntryOrUnknown(AspectRatioNames, 19), u"Unknown");
    EXPECT_EQ(EntryOrUnknown(MediaTypeNames, 999999), u"Unknown");
    EXPECT_EQ(EntryOrUnknown(DiscRegionNames, -1), u"Unknown");
    EXPECT_EQ(EntryOrEmpty(EditionNames, 16), u"CRITERION COLLECTION");
    EXPECT_TRUE(EntryOrEmpty(EditionNames, 17).isEmpty());
    EXPECT_TRUE(EntryOrEmpty(ResolutionNames, -1).isEmpty());
}

TEST(CodeLookup, CountriesByNameAndCodeWithTheCallersDefault)
{
    EXPECT_EQ(FindCountryByName(u"Germany", -1), 6);
    EXPECT_EQ(FindCountryByName(u"germany", -1), -1);
    EXPECT_EQ(FindCountryByName(u"Atlantis", DefaultCountryIndex), 37);
    EXPECT_EQ(FindCountryByCode(u"US", -1), 37);
    EXPECT_EQ(FindCountryByCode(u"us", -1), -1);
    EXPECT_EQ(FindCountryByCode(u"XWG", -1), 64);
    EXPECT_EQ(FindCountryByCode(u"DDDE", -1), 66);
    EXPECT_EQ(FindCountryByCode(u"FJ", 5), 5);
    EXPECT_EQ(FindLanguageCode(u"k", -1), 48);
    EXPECT_EQ(FindLanguageCode(u"kk", -1), -1);
}

TEST(CodeLookup, CountryLanguageCodesTagAlternativeTitles)
{
    const struct
    {
        int country;
        const char16_t* code;
    } cases[] = {
        {56, u"A"},   // Iran: Persian
        {57, u"k"},   // Latvia: Latvian
        {58, u"8"},   // Luxembourg: Luxembourgish
        {45, u"n"},   // Philippines: Tagalog
        {47, u"M"},   // China: Mandarin
        {63, u"a"},   // Qatar: Arabic
        {65, u"a"},   // Morocco: Arabic
        {37, u"E"},
        {71, u""},
        {-1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountryLanguageCode(c.country), QStringView(c.code)) << c.country;
}

TEST(CodeLookup, WebLanguageTagsFollowLanguageAndCountry)
{
    EXPECT_EQ(WebLanguageTag(3, 4), u"fr-CA");
    EXPECT_EQ(WebLanguageTag(2, 1), u"de-AT");
    EXPECT_EQ(WebLanguageTag(0, 40), u"en-GB");
    EXPECT_EQ(WebLanguageTag(3, 11), u"fr-FR");
    EXPECT_EQ(WebLanguageTag(1, 37), u"nl-NL");
    EXPECT_EQ(WebLanguageTag(99, 40), u"en-GB");  // out of range counts as English
    EXPECT_EQ(WebLanguageTag(2, 500), u"de-DE");
}

TEST(CodeLookup, WebSourceLanguageCodes)
{
    // IMDb codes go through the picker positions, so Portuguese (Portugal)
    // wins over Brazilian Portuguese, which has no position.
    EXPECT_EQ(FindLanguageByImdbCode(u"pt"), 34);
    EXPECT_EQ(FindLanguageByImdbCode(u"cmn"), 5);
    EXPECT_EQ(FindLanguageByImdbCode(u"--"), SilentLanguageIndex);
    EXPECT_EQ(FindLanguageByImdbCode(u"zhs"), -1);
    EXPECT_EQ(FindLanguageByImdbCode(u"xx"), -1);
    // TheMovieDb codes compare with the culture codes in index order.
    EXPECT_EQ(FindLanguageByTmdbCode(u"pt"), 13);
    EXPECT_EQ(FindLanguageByTmdbCode(u"zh"), 5);
    EXPECT_EQ(FindLanguageByTmdbCode(u"cn"), 23);
    EXPECT_EQ(FindLanguageByTmdbCode(u"xx"), SilentLanguageIndex);
    EXPECT_EQ(FindLanguageByTmdbCode(u"qq"), -1);
}

TEST(CodeLookup, PickerPositionOfALanguageCode)
{
    EXPECT_EQ(FindLanguagePickerPosition(u'E'), 0);
    EXPECT_EQ(FindLanguagePickerPosition(u'P'), 13);  // Portuguese
    EXPECT_EQ(FindLanguagePickerPosition(u'3'), 47);  // Catalan
    EXPECT_EQ(FindLanguagePickerPosition(u'!'), 55);  // custom language 1
    EXPECT_EQ(FindLanguagePickerPosition(u'('), 64);  // custom language 10
    EXPECT_EQ(FindLanguagePickerPosition(u'B'), -1);  // Brazilian Portuguese: no position
    EXPECT_EQ(FindLanguagePickerPosition(u'Z'), -1);
}

TEST(CodeLookup, PackedVideoFieldsSplitIntoTheirTables)
{
    const VideoFormatParts format = SplitVideoFormat(20511);
    EXPECT_EQ(BitDepthNames[format.bitDepth], u"10 bits");
    EXPECT_EQ(ContainerNames[format.container], u"MPEG-4");
    EXPECT_EQ(VideoCodecNames[format.codec], u"MPEG-4");

    const ColorAndFrameRateParts color = SplitColorAndFrameRate(301);
    EXPECT_EQ(FrameRateNames[color.frameRate], u"25");
    EXPECT_EQ(ColorTypeNames[color.colorType], u"Color");

    const VideoFormatParts unset = SplitVideoFormat(999999);
    EXPECT_EQ(unset.bitDepth, 99);
    EXPECT_EQ(unset.container, 99);
    EXPECT_EQ(unset.codec, 99);

    // Codecs that share a picture.
    EXPECT_EQ(KodiVideoCodes[1], KodiVideoCodes[8]);
    EXPECT_EQ(KodiVideoCodes[6], KodiVideoCodes[9]);
    EXPECT_EQ(KodiVideoCodes[11], KodiVideoCodes[14]);
}

TEST(CodeLookup, PackedSourceSplitsIntoSourceServiceAndCinema)
{
    const struct
    {
        quint32 value;
        int source;
        int service;
        int cinema;
    } cases[] = {
        {1601, 1, 16, 0},
        {1 * 100000 + 13, 13, 0, 1},
        {13 * 100000 + 16, 16, 0, 13},
        {13 * 100000 + 24 * 100 + 13, 13, 24, 13},
    };
    for (const auto& c : cases) {
        const SourceParts parts = SplitSource(c.value);
        EXPECT_EQ(parts.source, c.source) << c.value;
        EXPECT_EQ(parts.service, c.service) << c.value;
        EXPECT_EQ(parts.cinema, c.cinema) << c.value;
    }
}

TEST(CodeLookup, CustomServicesHaveTheirSlotsAndTextNumbers)
{
    const int expectedNumbers[] = {2552, 2553, 2554, 2555, 2556, 2575, 2576, 2577, 2578, 2579};
    for (int k = 1; k <= CustomServiceCount; ++k) {
        EXPECT_EQ(CustomServiceTextNumber(k), expectedNumbers[k - 1]) << k;
        EXPECT_EQ(StreamingServiceNames[CustomServiceSlot(k)], QStringLiteral("#%1").arg(k)) << k;
    }
}

TEST(CodeLookup, SeriesStatusWordsIgnoreCase)
{
    EXPECT_EQ(FindSeriesStatus(u"Ended"), 1);
    EXPECT_EQ(FindSeriesStatus(u"continuing"), 2);
    EXPECT_EQ(FindSeriesStatus(u"RENEWED"), 4);
    EXPECT_EQ(FindSeriesStatus(u"Upcoming"), 0);
    EXPECT_EQ(FindSeriesStatus(u""), 0);
}

TEST(CodeLookup, ResolutionsTravelByIndexOnlyWhenTheyAreTableEntries)
{
    const struct
    {
        const char16_t* text;
        const char16_t* stored;
    } roundTrips[] = {
        {u"1920\u00D71080 (BLURAY)", u"@3"},
        {u"720\u00D7576 (PAL DVD)", u"@0"},
        {u"2160p", u"@9"},
        {u"1920x1080 (BLURAY)", u"1920x1080 (BLURAY)"},
        {u"", u""},
    };
    for (const auto& c : roundTrips) {
        EXPECT_EQ(ResolutionToStoredText(c.text), QStringView(c.stored));
        EXPECT_EQ(ResolutionFromStoredText(c.stored), QStringView(c.text));
    }
    // Anything the writer never makes is read as it stands.
    for (const char16_t* stored : {u"@10", u"@", u"@-1", u"@3x", u"@a"})
        EXPECT_EQ(ResolutionFromStoredText(stored), QStringView(stored));
}

} // namespace
