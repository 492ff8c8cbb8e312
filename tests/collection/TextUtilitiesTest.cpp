// List texts, searches, line breaks, numbers in texts, drive labels and
// identifier texts.
#include "collection/TextUtilities.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtilitiesTest, SplitKeepsEmptyPiecesAndIdsSkipThem)
{
    TextArray items;
    // An empty text has no pieces, while a lone separator has an empty piece on each side.
    EXPECT_EQ(SplitText("", items, ','), 0);
    EXPECT_EQ(SplitText(",", items, ','), 2);
    EXPECT_EQ(SplitText("a,,b,", items, ','), 4);
    EXPECT_EQ(items.items(), (std::vector<QString>{"a", "", "b", ""}));
    RowArray ids;
    // Empty pieces are dropped, so an id's index need not match its position in the text.
    EXPECT_EQ(SplitToIdArray(",5,,7", ids, ','), 2);
    EXPECT_EQ(ids.items(), (std::vector<qint32>{5, 7}));
    EXPECT_EQ(SplitToIdArray("10000004,-1", ids, ','), 2);
    EXPECT_EQ(ids[1], -1);
}

TEST(TextUtilitiesTest, JoinAndFields)
{
    EXPECT_EQ(JoinIds(RowArray{}, ','), "");
    EXPECT_EQ(JoinIds(RowArray{1, 2, 3}, ','), "1,2,3");
    EXPECT_EQ(JoinTexts(TextArray{"a", "b"}, '|'), "a|b");
    EXPECT_EQ(GetDelimitedField("a|b", 0, '|'), "a");
    EXPECT_EQ(GetDelimitedField("a|b", 1, '|'), "b");
    // A field past the end gives the same empty text as an existing empty field, so callers cannot
    // tell them apart.
    EXPECT_EQ(GetDelimitedField("a|b", 2, '|'), "");
    EXPECT_EQ(GetDelimitedField("a|", 1, '|'), "");
    EXPECT_EQ(MakeCharPair('x', 'y'), "xy");
}

TEST(TextUtilitiesTest, SearchesGiveTheFirstMatchOrTheDefault)
{
    EXPECT_EQ(FindInDWordArray(qint32(7), RowArray{3, 7, 7}, -1), 1);
    EXPECT_EQ(FindInDWordArray(quint32(9), NumberArray{3, 7}, -5), -5);
    EXPECT_EQ(FindInStringArray("b", TextArray{"a", "B", "b"}, -1), 2);
}

TEST(TextUtilitiesTest, LineBreaks)
{
    // LF CR counts as one break, so the first run is LF CR and then LF: two breaks, not three.
    QString text = QString("a\n\r\nb\rc<br/>d");
    NormalizeLineBreaks(text);
    EXPECT_EQ(text, QString("a\r\n\r\nb\r\nc\r\nd"));
    text = "a\r\nb\n\rc\rd\ne";
    LineBreaksToSpaces(text);
    EXPECT_EQ(text, "a b c d e");
    EXPECT_EQ(EscapeAmpersands("Fast & Furious & Co"), "Fast && Furious && Co");
}

TEST(TextUtilitiesTest, NumbersFromAndToTexts)
{
    EXPECT_EQ(IntToPaddedText(7, 3), "007");
    EXPECT_EQ(IntToPaddedText(1234, 3), "1234");
    // The width includes the sign, which stays in front of the zeros.
    EXPECT_EQ(IntToPaddedText(-7, 3), "-07");
    EXPECT_EQ(IntToPaddedText(0, 4), "0000");
    EXPECT_EQ(IntToPaddedText(0, 0), "0");
    // The smallest int has no positive counterpart in int. Its ten digits and the sign take 11
    // places, so one zero fills the 12.
    EXPECT_EQ(IntToPaddedText(-2147483647 - 1, 12), "-02147483648");
    EXPECT_EQ(IntToPaddedText(2147483647, 6), "2147483647");
    // A negative width pads with spaces on the right.
    EXPECT_EQ(IntToPaddedText(-7, -4), "-7  ");
    EXPECT_EQ(TextToInt("  42abc"), 42);
    EXPECT_EQ(TextToInt("-17"), -17);
    EXPECT_EQ(TextToInt("abc"), 0);
    // Values outside the range of int stop at its nearest end and do not wrap.
    EXPECT_EQ(TextToInt("99999999999"), 2147483647);
    EXPECT_EQ(TextToInt("-99999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(TextToDouble(" 7.25 of 10"), 7.25);
    EXPECT_DOUBLE_EQ(TextToDouble("+1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(TextToDouble("x"), 0.0);
}

TEST(TextUtilitiesTest, EanCodes)
{
    // Lengths 11 and 13 pass while 10 and 14 fail; the last case has 12 characters but one is a
    // space.
    EXPECT_TRUE(IsEanCode("12345678901"));
    EXPECT_TRUE(IsEanCode("1234567890123"));
    EXPECT_FALSE(IsEanCode("1234567890"));
    EXPECT_FALSE(IsEanCode("12345678901234"));
    EXPECT_FALSE(IsEanCode("12345 789012"));
}

TEST(TextUtilitiesTest, DriveLabels)
{
    EXPECT_EQ(GetDriveLabelOfPath("[DATA]\\Movies\\x"), "DATA");
    EXPECT_EQ(GetDriveLabelOfPath("[DATA]/Movies/x"), "DATA");
    // The bracket must close before the first path separator, otherwise there is no label.
    EXPECT_EQ(GetDriveLabelOfPath("[DATA\\Movies]\\x"), "");
    EXPECT_EQ(GetDriveLabelOfPath("D:\\Movies"), "");
    QString path = "[DATA]\\Movies\\x";
    StripDriveLabel(path);
    EXPECT_EQ(path, "\\Movies\\x");
    path = "[DATA\\Movies";
    StripDriveLabel(path);
    EXPECT_EQ(path, "[DATA\\Movies");
}

TEST(TextUtilitiesTest, IdentifierTextAndQuotedSearch)
{
    QString text = "My Movie (2001)";
    // The space and bracket together give one underscore, and the closing bracket leaves none at
    // the end.
    EXPECT_EQ(ToIdentifierText(text), "my_movie_2001");
    // The bracket at index 2 is inside quotes, so the one at index 4 is found.
    EXPECT_EQ(FindOutsideQuotes("]", "a\"]\"]", 0), 4);
    // A quote that is never closed hides the rest of the text.
    EXPECT_EQ(FindOutsideQuotes("]", "a\"]", 0), -1);
    EXPECT_EQ(FindOutsideQuotes("]", "a]", 5), -1);
}

} // namespace
