// Season and episode numbers in file names, the number finder and the
// removal of bracketed parts.
#include "media/FileNameAnalysis.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameAnalysisTest, SeasonAndEpisodeForms)
{
    const QString untouched = QStringLiteral("<untouched>");
    struct Case
    {
        QString name;
        int season;
        int episode;
        QString rest; // what rest receives; untouched when no marked form
    };
    const Case cases[] = {
        {"Show.S01E02.mkv", 1, 2, "show..mkv"},
        {"Show.s01.e02.mkv", 1, 2, "show..mkv"},
        {"Show s01_e02", 1, 2, "show "},
        {"Show s01xe02", 1, 2, "show "},
        {"Show s01 e02", 1, 2, "show "},
        {"s01e02 Pilot.mkv", 1, 2, " pilot.mkv"},        // the "s" at position 0
        {"Show.1x02.avi", 1, 2, "show..avi"},
        {"Show.102.avi", 1, 2, untouched},                 // dotted form
        {"Show.1002.avi", 10, 2, untouched},
        {"Show.99.avi", -1, -1, untouched},                // not above 100
        {"102.Show.avi", -1, -1, untouched},               // a number at position 0
        {"Show.720p.S02E05.mkv", 2, 5, "show.p..mkv"},
        {"Show.1080p.mkv", -1, -1, untouched},
        {"Show.x264.S03E04.mkv", 3, 4, "show...mkv"},
        {"Film.2010.avi", 20, 10, untouched},              // a dotted year reads as S20E10
        {"Film.2010.S01E03.avi", 1, 3, "film.2010..avi"},  // a marked form later wins
        {"Show.S01.mkv", -1, -1, untouched},               // season without episode marker
        {"Show.S01E.mkv", -1, -1, untouched},              // marker without a number
        {"Show.S01E 02.mkv", -1, -1, untouched},           // number not right after the marker
        {"Show.1x.avi", -1, -1, untouched},
        {"", -1, -1, untouched},
    };
    for (const Case& c : cases) {
        int season = 7;
        int episode = 7;
        QString rest = untouched;
        const bool found = ParseSeasonEpisode(c.name, season, episode, &rest);
        const std::string name = c.name.toStdString();
        EXPECT_EQ(found, c.episode != -1) << name;
        EXPECT_EQ(season, c.season) << name;
        EXPECT_EQ(episode, c.episode) << name;
        EXPECT_EQ(rest, c.rest) << name;
        // Without rest the numbers are the same.
        int season2 = 0;
        int episode2 = 0;
        EXPECT_EQ(ParseSeasonEpisode(c.name, season2, episode2), found) << name;
        EXPECT_EQ(season2, c.season) << name;
    }
}

TEST(FileNameAnalysisTest, NextNumber)
{
    int start = -1;
    int end = -1;
    int value = -1;
    ASSERT_TRUE(FindNextNumber(QStringLiteral("ab12c345"), 0, start, end, value));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(value, 12);
    ASSERT_TRUE(FindNextNumber(QStringLiteral("ab12c345"), 3, start, end, value));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(FindNextNumber(QStringLiteral("ab12c345"), 4, start, end, value));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(value, 345);
    EXPECT_FALSE(FindNextNumber(QStringLiteral("ab12c345"), 8, start, end, value));
    EXPECT_FALSE(FindNextNumber(QStringLiteral("no digits"), 0, start, end, value));
    ASSERT_TRUE(FindNextNumber(QStringLiteral("x99999999999999999999"), 0, start, end, value));
    EXPECT_EQ(value, 2147483647);
    EXPECT_EQ(end, 20);
}

TEST(FileNameAnalysisTest, BracketedParts)
{
    struct Case
    {
        QString text;
        QString stripped;
    };
    const Case cases[] = {
        {"Film (2010) [HD] {x}", "Film   "},
        {"Film (2010", "Film (2010"},          // no closing bracket
        {"Film) (a) (b)", "Film)  "},
        {"[a][b]Film", "Film"},
        {"Film [a (b] c)", "Film  c)"},          // "[...]" first, then "(" without ")"
        {"", ""},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        StripBracketedParts(text);
        EXPECT_EQ(text, c.stripped) << c.text.toStdString();
    }
}

} // namespace
