// The title job's year rule for several search results and its save rule.
#include "batch/TitleJobRules.h"

#include <gtest/gtest.h>

TEST(TitleJobRules, UniqueYearMatch)
{
    struct Case { QStringList years; const char* movieYear; int match; };
    const Case cases[] = {
        {{"1999", "2001", "2001"}, "2001", -1},
        {{"1999", "2001", "2003"}, "2001", 1},
        {{"1999", " (2001)", "2003"}, "2001", 1},
        {{"(2001)"}, "2001", -1},
        {{"1999", "2001"}, "", -1},
        {{"1999", "2000"}, "2001", -1},
        {{}, "2001", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniqueYearMatch(c.years, QString::fromLatin1(c.movieYear)), c.match) << c.years.join(',').toStdString();
}

TEST(TitleJobRules, SavesEverySoManyProcessedMovies)
{
    QList<int> saves;
    for (int processed = 1; processed <= 60; ++processed) {
        if (SaveDueAfter(processed, true, 25))
            saves << processed;
    }
    EXPECT_EQ(saves, (QList<int>{25, 50}));
    EXPECT_FALSE(SaveDueAfter(25, false, 25));
    // A value below 1 counts as 1.
    EXPECT_TRUE(SaveDueAfter(3, true, 0));
    EXPECT_TRUE(SaveDueAfter(3, true, -4));
    EXPECT_EQ(WithoutCountPlaceholder(QStringLiteral("Updating '%s' (%d/%d)")), QStringLiteral("Updating '%s' "));
}
