// Display texts of packed fields: streams, languages, features, medium,
// source, sizes, counts, ratings, durations, dates, loans, watched, awards.
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"

#include "app/AppSettings.h"
#include "app/ProcessGlobals.h"
#include "collection/MovieStore.h"
#include "collection/StoreClock.h"
#include "collection/UserLocale.h"
#include "tests/collection/support/StoreTestSupport.h"

namespace {

// The tests rely on start values they do not set themselves: "." as the decimal point, 15 May 2024
// as today, and the default settings. Several change these process-wide values and leave them
// changed.
class FieldTextsTest : public StoreTest
{
};

TEST_F(FieldTextsTest, StreamsAndLanguages)
{
    EXPECT_EQ(FormatStreamList("", "EG"), "");
    // Each stream takes the language code at its own position. The "a" here adds only a language
    // to the stream before it; a stream without a code, as in the next line, gets "?".
    EXPECT_EQ(FormatStreamList("ca", "EG"), "Dolby Digital 5.1 - English  /  German");
    EXPECT_EQ(FormatStreamList("cc", "E"), "Dolby Digital 5.1 - English  /  Dolby Digital 5.1 - ?");
    EXPECT_EQ(FormatStreamList("~", "E"), "-- Unknown -- - English");
    EXPECT_EQ(LanguageCodesToText("&"), "Silent Movie");
    // The character between the two codes is no language and leaves no trace in the list.
    EXPECT_EQ(LanguageCodesToText("E\u263AG"), "English, German");
    EXPECT_EQ(LanguageCodesToText(""), "");
}

TEST_F(FieldTextsTest, FeatureWords)
{
    // The words do not follow the order of the bits: subtitles have the lowest bit after the menu
    // but come after HDR10. The language codes belong to the subtitles alone.
    EXPECT_EQ(FormatFeatureFlags(0x1 | 0x4 | 0x40 | 0x100, "EG"), "Menu, HDR10, Subtitles (English, German), D-Box");
    EXPECT_EQ(FormatFeatureFlags(0x4, ""), "Subtitles");
    // This bit gives no feature word of its own; together with 0x80 it yields a text from
    // Get3DText.
    EXPECT_EQ(FormatFeatureFlags(0x8, ""), "");
    EXPECT_EQ(Get3DText(0x8 | 0x80, true), "3D Over/Under (OU)");
    EXPECT_EQ(Get3DText(0, true), "");
    // The second argument chooses what absence looks like: empty when true, "No" when false.
    EXPECT_EQ(Get3DText(0, false), "No");
    EXPECT_EQ(GetHdrText(0x400 | 0x20000), "Dolby Vision");
    EXPECT_EQ(GetHdrText(0x40000), "HDR10+ and Dolby Vision");
    EXPECT_EQ(GetHdrText(0), "No");
}

TEST_F(FieldTextsTest, MediumAndSource)
{
    EXPECT_EQ(GetMediumName(8), "Bluray");
    EXPECT_EQ(GetMediumName(999999), "Unknown");
    EXPECT_EQ(GetMediumName(32), "Unknown");
    EXPECT_EQ(GetSourceText(100113), "Streaming (Netflix)");
    EXPECT_EQ(GetSourceText(16), "Movie Theater (Unknown)");
    // The name must be in place before the next call, which looks it up. The values ending in 16
    // are all theaters, and the part before chooses what stands in the brackets, or that there are
    // none.
    Store().customTheaters[0] = "Home Cinema";
    EXPECT_EQ(GetSourceText(1300016), "Movie Theater (Home Cinema)");
    EXPECT_EQ(GetSourceText(2300016), "Movie Theater");
    EXPECT_EQ(GetSourceText(17), "Unknown");
}

struct NumberCase
{
    // In megabytes, so 0.5 is 512 KB and 4300 / 1024 gives 4.20 GB.
    double value;
    const char* dot;
    const char* comma;
};

TEST_F(FieldTextsTest, FileSizesWithEitherDecimalPoint)
{
    // A unit changes only above its limit: 1024 is still MB, and 1048577, one more than 1024 *
    // 1024, is the first TB value here. Whole numbers of MB or KB carry no decimals.
    const NumberCase cases[] = {{0, "", ""},           {700, "700 MB", "700 MB"},
                                {4300, "4.20 GB", "4,20 GB"}, {0.5, "512 KB", "512 KB"},
                                {1024, "1024 MB", "1024 MB"}, {1048577, "1.00 TB", "1,00 TB"},
                                {5.5, "5.50 MB", "5,50 MB"},  {1e-7, "0.10 bytes", "0,10 bytes"}};
    for (const NumberCase& c : cases) {
        DecimalPoint = ".";
        EXPECT_EQ(FormatFileSize(c.value), c.dot) << c.value;
        DecimalPoint = ",";
        EXPECT_EQ(FormatFileSize(c.value), c.comma) << c.value;
    }
}

TEST_F(FieldTextsTest, CountsAndRatings)
{
    EXPECT_EQ(FormatCount(1000), "1000");
    // Shortening starts above 1000, not at it, and a zero decimal is dropped: 1001 gives 1K, 1500
    // gives 1.5K. The step to M works the same way.
    EXPECT_EQ(FormatCount(1001), "1K");
    EXPECT_EQ(FormatCount(1500), "1.5K");
    EXPECT_EQ(FormatCount(1000000), "1000K");
    EXPECT_EQ(FormatCount(1000001), "1M");
    // 100 is taken off ratings from 100 up: 107.5 shows as 7.5, and 100 leaves nothing to show,
    // whatever the votes.
    EXPECT_EQ(FormatRating(100, false, 5), "");
    EXPECT_EQ(FormatRating(10, false, 0), "10/10");
    // True leaves out the "/10". The value is rounded to one decimal, so 9.96 becomes 10.0, while
    // an exact 10 above has no decimal.
    EXPECT_EQ(FormatRating(9.96, true, 0), "10.0");
    EXPECT_EQ(FormatRating(7.5, false, 1234), "7.5/10  (1.2K votes)");
    EXPECT_EQ(FormatRating(107.5, true, 0), "7.5");
    DecimalPoint = ",";
    EXPECT_EQ(FormatRating(7.5, false, 1234), "7,5/10  (1,2K votes)");
}

TEST_F(FieldTextsTest, Durations)
{
    EXPECT_EQ(FormatDuration(0, true), "");
    // With false, minutes are kept up to and including 600; with true, 125 is already split into 2
    // * 60 + 5. Full hours drop the minutes.
    EXPECT_EQ(FormatDuration(600, false), "600 minutes");
    EXPECT_EQ(FormatDuration(601, false), "10h 01min");
    EXPECT_EQ(FormatDuration(660, false), "11 hours");
    EXPECT_EQ(FormatDuration(59, true), "59 minutes");
    EXPECT_EQ(FormatDuration(125, true), "2h 05min");
}

TEST_F(FieldTextsTest, DatesRelativeToNow)
{
    EXPECT_EQ(FormatDateText("", false), "");
    // February has no 31st, so a text of the right length can still be no date.
    EXPECT_EQ(FormatDateText("20240231", false), "Unknown.");
    EXPECT_EQ(FormatDateText("2024", false), "Unknown.");
    EXPECT_EQ(FormatDateText("20240515", false), "Today");
    // The day after now still counts as today; two days ahead gets its date.
    EXPECT_EQ(FormatDateText("20240516", false), "Today");
    EXPECT_EQ(FormatDateText("20240514", false), "Yesterday");
    EXPECT_EQ(FormatDateText("20240513", false), "May 13, 2024");
    EXPECT_EQ(FormatDateText("20240517", false), "May 17, 2024");
    EXPECT_EQ(FormatDateText("20240515", true), "May 15, 2024");
    // The month name comes from the locale and the order of the parts from LongDateFormat, so both
    // are set.
    SetUserLocaleOverride(QLocale(QLocale::German, QLocale::Germany));
    LongDateFormat = "d. MMMM yyyy";
    EXPECT_EQ(FormatDateText("20240301", true), "1. März 2024");
    EXPECT_EQ(GetTodayText(false), "20240515");
    EXPECT_EQ(GetTodayText(true), "2024-05-15");
}

TEST_F(FieldTextsTest, ElapsedTimes)
{
    // Midnight makes the distances whole days.
    SetStoreNowOverride(QDateTime(QDate(2024, 5, 15), QTime(0, 0)));
    // Weeks are rounded: 25 April to 15 May is 20 days, given as 3 weeks. A later start gives a
    // negative count.
    const struct
    {
        QDate from;
        const char* text;
    } cases[] = {{QDate(2024, 5, 14), "1 day"},          {QDate(2024, 5, 15), "0 days"},
                 {QDate(2024, 4, 25), "3 weeks"},        {QDate(2024, 2, 5), "3 months"},
                 {QDate(2023, 4, 11), "1 year, 1 month"}, {QDate(2024, 5, 18), "-3 days"},
                 {QDate(2022, 5, 15), "2 years"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatElapsedTime(c.from.toString("yyyyMMdd")), c.text) << c.text;
    // A given end date replaces now: again 20 days, so 3 weeks.
    EXPECT_EQ(FormatElapsedTime("20240101", QString("20240121")), "3 weeks");
    EXPECT_EQ(FormatElapsedTime("2024", std::nullopt), "Unknown.");
    EXPECT_EQ(FormatElapsedTime("20240101", QString("x")), "Unknown.");
}

TEST_F(FieldTextsTest, Loans)
{
    // Loans are separated by "|", each with a name, a date after "/" and a note after the
    // backslash. The first entry is the one read.
    const QString loan = "Bob/20240501\\lent at work|Ann/20230101";
    EXPECT_EQ(GetLoanedTo(loan), "Bob");
    EXPECT_EQ(GetLoanDate(loan), "20240501");
    // A first loan without a date does not borrow the date of the next.
    EXPECT_EQ(GetLoanDate("Bob|Ann/20230101"), "");
    EXPECT_EQ(GetLoanedTo("Bob"), "Bob");
    EXPECT_EQ(GetLoanDateText("Bob/20240514"), "Yesterday");
}

TEST_F(FieldTextsTest, WatchedTextByMode)
{
    const int movie = AddMovie("A");
    MovieStore& s = Store();
    // Joins the short form (true) and the long form (false), so each check covers both.
    const auto texts = [movie] { return GetWatchedText(movie, true) + "|" + GetWatchedText(movie, false); };
    EXPECT_EQ(texts(), "No|No");
    s.flags[movie] = 256;
    EXPECT_EQ(texts(), "Yes|Yes");
    s.lastPlayed[movie] = "20240515";
    EXPECT_EQ(texts(), "Today|Today");
    // Mode 1 hides the date although it is still set; mode 2 puts a check mark in the short form
    // only.
    Settings().ShowSeenMode = 1;
    EXPECT_EQ(texts(), "Yes|Yes");
    Settings().ShowSeenMode = 2;
    EXPECT_EQ(texts(), "\u2714|Yes");
}

TEST_F(FieldTextsTest, Awards)
{
    // Two digits of Oscars won and two of nominations follow the "O". Once one is won the
    // nominations are left out, so the 05 does not show.
    EXPECT_EQ(FormatAwards("O0305G01B00"), "3 Oscars, 1 Golden Globe");
    EXPECT_EQ(FormatAwards("O0002G00B02"), "Nominated for 2 Oscars, 2 BAFTA Awards");
    EXPECT_EQ(FormatAwards("O0001G00B01"), "Nominated for 1 Oscar, 1 BAFTA Award");
    EXPECT_EQ(FormatAwards("O0100G02B00"), "1 Oscar, 2 Golden Globes");
    EXPECT_EQ(FormatAwards("O0000G00B00"), "");
    EXPECT_EQ(FormatAwards(""), "");
}

TEST_F(FieldTextsTest, ContainerAndNumberOfAMovie)
{
    const int movie = AddMovie("A");
    Store().videoFormat[movie] = 999999;
    EXPECT_EQ(GetContainerCode(movie), 99);
    Store().videoFormat[movie] = 20509;
    // The code is the pair of digits before the last two: 20509 gives 05.
    EXPECT_EQ(GetContainerCode(movie), 5);
    Store().customNumber[movie] = "X7";
    // The default mode ignores the 4 passed in; mode 1 shows it and mode 2 shows the custom
    // number.
    EXPECT_EQ(GetMovieNumberText(movie, 4), "1");
    Settings().NumberDisplayMode = 1;
    EXPECT_EQ(GetMovieNumberText(movie, 4), "4");
    Settings().NumberDisplayMode = 2;
    EXPECT_EQ(GetMovieNumberText(movie, 4), "X7");
}

} // namespace
