// The small pickers' value rules: genre flags, the award code, the season
// entry, the audio-stream texts and the language boxes.
#include "editor/model/PickerCodes.h"

#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "vocabulary/LanguageTables.h"

namespace {

TEST(PickerCodesTest, GenresComeBackInTableOrder)
{
    const struct {
        const char* preset;
        const char* result;
    } cases[] = {
        {"TA", "AT"},           // Thriller and Action, back in table order
        {"sS", "Ss"},           // case counts: Sci-Fi and Short
        {"#3K", "K#3"},         // the hidden TV-series mark and a custom code stay
        {"", ""},
        {"AAzz", "A"},          // doubled and unknown codes
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenreCodesOfFlags(GenreFlagsOfCodes(QString::fromUtf8(c.preset))), QString::fromUtf8(c.result))
            << c.preset;
    const GenreFlags flags = GenreFlagsOfCodes(QStringLiteral("TA"));
    EXPECT_TRUE(flags[0] && flags[1]);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 2);
}

TEST(PickerCodesTest, AwardCodeKeepsTwoDigitsPerCount)
{
    const AwardCounts read = ReadAwardCode(QStringLiteral("O0312G02B01"));
    EXPECT_EQ(read.wins, 3);
    EXPECT_EQ(read.nominations, 12);
    EXPECT_EQ(read.globes, 2);
    EXPECT_EQ(read.baftas, 1);
    EXPECT_EQ(FormatAwardCode(read), QStringLiteral("O0312G02B01"));
    EXPECT_EQ(FormatAwardCode(ReadAwardCode(QString())), QStringLiteral("O0000G00B00"));
    // A count above 99 is held at 99: the later fields stay in place.
    EXPECT_EQ(FormatAwardCode({150, 7, -3, 1}), QStringLiteral("O9907G00B01"));
    EXPECT_EQ(StepAwardCount(0, false), 0);
    EXPECT_EQ(StepAwardCount(0, true), 1);
    EXPECT_EQ(StepAwardCount(99, true), 99);
    EXPECT_EQ(StepAwardCount(5, false), 4);
}

TEST(PickerCodesTest, SeasonTextAndNumber)
{
    const struct {
        int season;
        const char* text;
    } texts[] = {{5, "05"}, {12, "12"}, {99, "99"}, {100, "0100"}, {2020, "2020"}, {0, ""}};
    for (const auto& t : texts)
        EXPECT_EQ(SeasonTextOf(t.season), QString::fromUtf8(t.text)) << t.season;

    const struct {
        const char* text;
        bool specials;
        int number;
    } numbers[] = {{"05", false, 5}, {"2020", false, 2020}, {"7b", false, 7}, {"abc", false, -1},
                   {"", false, -1},  {" 3", false, -1},     {"abc", true, 0}, {"05", true, 0}};
    for (const auto& n : numbers)
        EXPECT_EQ(SeasonNumberOf(QString::fromUtf8(n.text), n.specials), n.number) << n.text << n.specials;
}

TEST(PickerCodesTest, AudioStreamsStayParallel)
{
    const QList<int> offered = OfferedAudioFormats();
    EXPECT_TRUE(offered.contains(0) && offered.contains(2) && offered.contains(41));
    for (int left : {16, 42, 43})
        EXPECT_FALSE(offered.contains(left)) << left;

    AudioStreams streams;
    ASSERT_TRUE(streams.Add(2, 0)); // Dolby Digital 5.1, English
    ASSERT_TRUE(streams.Add(2, 0));
    EXPECT_EQ(streams.formats, QStringLiteral("cc"));
    EXPECT_EQ(streams.languages, QStringLiteral("EE"));
    // Formats not offered and positions out of range add nothing.
    for (auto [format, position] : {std::pair{43, 0}, std::pair{42, 0}, std::pair{16, 0}, std::pair{2, 65},
                                    std::pair{-1, 0}, std::pair{2, -1}})
        EXPECT_FALSE(streams.Add(format, position)) << format << " " << position;
    EXPECT_EQ(streams.formats.size(), streams.languages.size());

    streams = {QStringLiteral("abc"), QStringLiteral("EDF")};
    EXPECT_TRUE(streams.Remove(0));
    EXPECT_EQ(streams.formats, QStringLiteral("bc"));
    EXPECT_EQ(streams.languages, QStringLiteral("DF"));
    EXPECT_FALSE(streams.Remove(2));
    // A record whose language text is short: the stream still goes as one.
    streams = {QStringLiteral("abc"), QStringLiteral("E")};
    EXPECT_EQ(streams.Count(), 3);
    EXPECT_TRUE(streams.Remove(2));
    EXPECT_EQ(streams.formats, QStringLiteral("ab"));
    EXPECT_EQ(streams.languages, QStringLiteral("E"));
    streams.Clear();
    EXPECT_EQ(streams.Count(), 0);
}

class LanguageBoxesTest : public StoreTest
{
protected:
    static LanguageBoxes Arrange()
    {
        std::array<QString, LanguageBoxCount> names;
        for (int p = 0; p < LanguageBoxCount; ++p)
            names[std::size_t(p)] = GetLanguageName(p);
        return ArrangeLanguageBoxes(names);
    }
    static QString Code(int languageIndex) { return LanguageCodes[languageIndex].toString(); }
    static int BoxOf(const LanguageBoxes& boxes, int languageIndex)
    {
        for (int j = 0; j < LanguageBoxCount; ++j)
            if (LanguagePickerOrder[boxes.position[std::size_t(j)]] == languageIndex)
                return j;
        return -1;
    }
};

TEST_F(LanguageBoxesTest, BoxesSortedByNameHiddenLast)
{
    Store().customLanguages[1] = QStringLiteral("Klingon");
    Store().customLanguages[4] = QStringLiteral("\u00C4lvish"); // sorts near the front by collation
    const LanguageBoxes boxes = Arrange();
    // 54 built-in names (the silent-movie entry has none) and two custom ones.
    EXPECT_EQ(boxes.shownCount, 56);
    for (int j = 1; j < boxes.shownCount; ++j)
        EXPECT_LE(QString::localeAwareCompare(boxes.name[j - 1], boxes.name[j]), 0) << j;
    for (int j = 0; j < LanguageBoxCount; ++j)
        EXPECT_EQ(boxes.visible[std::size_t(j)], j < boxes.shownCount) << j;
    EXPECT_GE(BoxOf(boxes, SilentLanguageIndex), boxes.shownCount);
    EXPECT_LT(BoxOf(boxes, FirstCustomLanguage + 1), boxes.shownCount);
    EXPECT_GE(BoxOf(boxes, FirstCustomLanguage), boxes.shownCount);
    // Every position stands in exactly one box.
    std::array<bool, LanguageBoxCount> seen{};
    for (int p : boxes.position)
        seen[std::size_t(p)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), LanguageBoxCount);
}

TEST_F(LanguageBoxesTest, ResultInBoxOrderKeepsUnshownCodesAndOneSilent)
{
    int dutch = 0;
    while (dutch < LanguageCount && LanguageNames[dutch] != u"Dutch")
        ++dutch;
    const int english = 0;
    ASSERT_EQ(LanguageNames[english], u"English");
    const QString unnamedCustom = Code(FirstCustomLanguage + 2);
    const QString uiOnly = Code(13); // a user-interface language with no picker position
    const LanguageBoxes boxes = Arrange();

    const struct {
        QString input;
        bool silent;
        QString result;
    } cases[] = {
        // Dutch comes before English in box order.
        {Code(english) + Code(dutch), false, Code(dutch) + Code(english)},
        // Silent code: one at the end, however often it came.
        {QStringLiteral("&") + Code(english) + QStringLiteral("&"), true, Code(english) + QStringLiteral("&")},
        // Codes without a box are kept, after the boxes' codes.
        {unnamedCustom + Code(english) + uiOnly, false, Code(english) + unnamedCustom + uiOnly},
        {QString(), false, QString()},
    };
    for (const auto& c : cases) {
        const LanguageBoxFlags ticked = TickedLanguageBoxes(boxes, c.input);
        EXPECT_EQ(LanguageCodesOfBoxes(boxes, ticked, CodesWithoutBox(boxes, c.input), c.silent), c.result)
            << c.input.toStdString();
    }
    const LanguageBoxFlags ticked = TickedLanguageBoxes(boxes, Code(english) + Code(dutch));
    EXPECT_TRUE(ticked[std::size_t(BoxOf(boxes, english))]);
    EXPECT_TRUE(ticked[std::size_t(BoxOf(boxes, dutch))]);
    EXPECT_EQ(std::count(ticked.begin(), ticked.end(), true), 2);
    // The silent code ticks no language box.
    const LanguageBoxFlags none = TickedLanguageBoxes(boxes, QStringLiteral("&"));
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

} // namespace
