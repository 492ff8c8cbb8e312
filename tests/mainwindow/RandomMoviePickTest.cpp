// The Random movie command's draw over the shown rows.
#include "mainwindow/model/RandomMoviePick.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Movie numbers start at 1000 so that a row position cannot pass for a movie: in RowsOf(5), row 3
// holds movie 1003. PickRandomRow returns the position, while its predicate is given the movie.
RowArray RowsOf(int count)
{
    RowArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(1000 + i);
    return rows;
}

// The history of drawn rows is shared by the whole process and outlives a call, so it is emptied
// on both sides of a test. Otherwise a draw would skip rows that an earlier test had used up.
class RandomMoviePickTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearRandomPickHistory(); }
    void TearDown() override { ClearRandomPickHistory(); }
};

TEST_F(RandomMoviePickTest, EveryRowIsDrawnOnceBeforeAnyRowRepeats)
{
    const RowArray rows = RowsOf(3);
    const auto unseen = [](int) { return false; };
    // Nothing clears the history between rounds. The fourth draw can succeed only because a
    // used-up round starts the next one by itself.
    for (int round = 0; round < 20; ++round) {
        QSet<int> drawn;
        for (int i = 0; i < 3; ++i) {
            const RandomPick pick = PickRandomRow(rows, false, unseen);
            ASSERT_EQ(pick.outcome, RandomPickOutcome::Picked);
            ASSERT_GE(pick.row, 0);
            ASSERT_LT(pick.row, 3);
            EXPECT_FALSE(drawn.contains(pick.row)) << "round " << round;
            drawn.insert(pick.row);
        }
    }
}

TEST_F(RandomMoviePickTest, OnlyUnseenMoviesCountWhenAsked)
{
    const RowArray rows = RowsOf(5);
    // Movie 1003 is the one unseen movie, so a round is over after a single draw and row 3 has to
    // come up four times running.
    const auto watched = [](int movie) { return movie != 1003; };
    for (int i = 0; i < 4; ++i) {
        const RandomPick pick = PickRandomRow(rows, true, watched);
        ASSERT_EQ(pick.outcome, RandomPickOutcome::Picked);
        EXPECT_EQ(pick.row, 3);
    }
    const auto allWatched = [](int) { return true; };
    EXPECT_EQ(PickRandomRow(rows, true, allWatched).outcome, RandomPickOutcome::NothingToPick);
    // Without the restriction the watched ones are drawn too.
    EXPECT_EQ(PickRandomRow(rows, false, allWatched).outcome, RandomPickOutcome::Picked);
    EXPECT_EQ(PickRandomRow(RowArray(), false, allWatched).outcome, RandomPickOutcome::NothingToPick);
}

TEST_F(RandomMoviePickTest, ClearingTheHistoryStartsANewRound)
{
    const RowArray rows = RowsOf(4);
    const auto unseen = [](int) { return false; };
    // The last argument replaces the random generator: it gets the number of rows still open and
    // returns an index among those. Index 0 therefore gives row 0 first, then row 1, because row 0
    // is no longer open.
    const auto first = [](int) { return 0; };
    EXPECT_EQ(PickRandomRow(rows, false, unseen, first).row, 0);
    EXPECT_EQ(PickRandomRow(rows, false, unseen, first).row, 1);
    EXPECT_EQ(RandomPickHistorySize(), 2);
    ClearRandomPickHistory();
    EXPECT_EQ(PickRandomRow(rows, false, unseen, first).row, 0);
}

TEST_F(RandomMoviePickTest, LongListsReachEveryPartAndEndEveryRound)
{
    // Beyond 32,768 rows a draw scaled from a 15-bit generator never reaches
    // the upper rows, and the round never ends.
    const int count = 70000;
    const RowArray rows = RowsOf(count);
    const auto unseen = [](int) { return false; };
    int upper = 0;
    // With 30,000 of the 70,000 rows at or above 40000, 300 fair draws miss them all with a chance
    // of about (4/7)^300, which is practically never.
    for (int i = 0; i < 300; ++i)
        if (PickRandomRow(rows, false, unseen).row >= 40000)
            ++upper;
    EXPECT_GT(upper, 0);

    // A whole round with the last open row drawn each time ends and restarts.
    ClearRandomPickHistory();
    const RowArray small = RowsOf(1000);
    const auto last = [](int n) { return n - 1; };
    // The open rows shrink from the top: 1000 are open and index 999 is row 999, then 999 are open
    // and index 998 is row 998, down to row 0.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(PickRandomRow(small, false, unseen, last).row, 999 - i);
    EXPECT_EQ(PickRandomRow(small, false, unseen, last).row, 999);
    // The draw after the full round emptied the 1000 entries before adding its own, so one is
    // left.
    EXPECT_EQ(RandomPickHistorySize(), 1);
}

} // namespace
