// Row arrays of the movie list and how a cleared or deleted slot is carried
// into every one of them.
#include "collection/MovieViews.h"
#include "app/AppSettings.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <stdexcept>

namespace {

// Fills the row arrays behind Views() with short literal lists, runs a lookup or
// FixViewsAfterDelete, and compares what is left. An entry is a movie's slot index and its place
// in the array is the row. The flag passed to FixViewsAfterDelete tells whether the slot itself is
// gone (true), so that larger indexes drop by one, or was only cleared (false), so that they stay.
class MovieViewsTest : public StoreTest
{
};

std::vector<qint32> Rows(const RowArray& rows)
{
    return rows.items();
}

TEST_F(MovieViewsTest, TheCurrentArrayFollowsTheFlags)
{
    MovieViews& v = Views();
    v.AllMovieRows = {0, 1, 2};
    v.ResultRows = {2};
    v.CollectionRows = {1, 0};
    EXPECT_EQ(GetRowCount(), 3);
    v.ShowResultRows = true;
    EXPECT_EQ(GetMovieOfRow(0), 2);
    // With both flags set the collection rows win over the results, so row 0 now gives 1 instead
    // of 2.
    v.ShowCollectionRows = true;
    EXPECT_EQ(GetRowCount(), 2);
    EXPECT_EQ(GetMovieOfRow(0), 1);
    // One past the end and -1 both mean no movie; a lower row throws.
    EXPECT_EQ(GetMovieOfRow(2), -1);
    EXPECT_EQ(GetMovieOfRow(-1), -1);
    EXPECT_THROW(GetMovieOfRow(-2), std::invalid_argument);
    EXPECT_EQ(GetRowOfMovie(0), 1);
    EXPECT_EQ(GetRowOfMovie(2), -1);
}

TEST_F(MovieViewsTest, DeleteShiftsLaterIndexesAndClearOnlyRemoves)
{
    Views().ResultRows = {2, 4, 7};
    FixViewsAfterDelete(4, true);
    EXPECT_EQ(Rows(Views().ResultRows), (std::vector<qint32>{2, 6}));
    Views().ResultRows = {2, 4, 7};
    FixViewsAfterDelete(4, false);
    EXPECT_EQ(Rows(Views().ResultRows), (std::vector<qint32>{2, 7}));
}

TEST_F(MovieViewsTest, SavedResultsAreAdjustedLikeTheResults)
{
    Views().SavedResultRows = {1, 4, 9};
    FixViewsAfterDelete(4, true);
    EXPECT_EQ(Rows(Views().SavedResultRows), (std::vector<qint32>{1, 8}));
    // Continues from {1, 8}: the cleared 1 goes and 8 is not lowered.
    FixViewsAfterDelete(1, false);
    EXPECT_EQ(Rows(Views().SavedResultRows), (std::vector<qint32>{8}));
}

TEST_F(MovieViewsTest, ClearedSlotKeepsItsRowOnlyWhenReservedPositionsShow)
{
    Views().AllMovieRows = {0, 1, 2};
    FixViewsAfterDelete(1, false);
    EXPECT_EQ(Rows(Views().AllMovieRows), (std::vector<qint32>{0, 1, 2}));
    Settings().ShowReservedPositions = 0;
    FixViewsAfterDelete(1, false);
    EXPECT_EQ(Rows(Views().AllMovieRows), (std::vector<qint32>{0, 2}));
    FixViewsAfterDelete(0, true);
    EXPECT_EQ(Rows(Views().AllMovieRows), (std::vector<qint32>{1}));
}

TEST_F(MovieViewsTest, CollectionRowMovesToTheNextMemberOfTheOpenedCollection)
{
    MovieViews& v = Views();
    v.AllMovieRows = {0, 3, 5};  // 3 stands for the collection of 3, 4, 6
    v.CollectionRows = {3, 4, 6};
    v.ShowCollectionRows = true;
    // Members 4 and 6 become 3 and 5. The row standing for the collection takes the new index of
    // member 4, which is again 3, while the unrelated 5 becomes 4.
    FixViewsAfterDelete(3, true);
    EXPECT_EQ(Rows(v.CollectionRows), (std::vector<qint32>{3, 5}));
    EXPECT_EQ(Rows(v.AllMovieRows), (std::vector<qint32>{0, 3, 4}));
}

} // namespace
