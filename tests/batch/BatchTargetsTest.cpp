// The movies a batch job works on, by scope.
#include "batch/BatchTargets.h"

#include "collection/MovieViews.h"
#include "tests/collection/support/StoreTestSupport.h"

namespace {

class BatchTargetsTest : public StoreTest
{
};

} // namespace

TEST_F(BatchTargetsTest, DefaultScope)
{
    EXPECT_EQ(DefaultBatchScope(true, 0), BatchScopeResults);
    EXPECT_EQ(DefaultBatchScope(true, 5), BatchScopeResults);
    // When the first argument is false, the count must be at least two to choose the selected
    // movies.
    EXPECT_EQ(DefaultBatchScope(false, 2), BatchScopeSelectedMovies);
    EXPECT_EQ(DefaultBatchScope(false, 1), BatchScopeAllMovies);
    EXPECT_EQ(DefaultBatchScope(false, 0), BatchScopeAllMovies);
}

TEST_F(BatchTargetsTest, TargetsOfEachScope)
{
    for (int i = 0; i < 12; ++i)
        AddMovie(QStringLiteral("Movie %1").arg(i));
    // The list is sorted: row r shows movie 11 - r.
    MovieViews& views = Views();
    views.AllMovieRows.clear();
    for (int movie = 11; movie >= 0; --movie)
        views.AllMovieRows.append(movie);
    views.ResultRows = {5, 2, 9};

    // This scope gives ascending movie numbers, not the order of the list.
    EXPECT_EQ(BuildBatchTargets(BatchScopeAllMovies, {}), (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Rows are translated through AllMovieRows: 3, 7 and 9 give 11 - 3 = 8, then 4 and 2.
    EXPECT_EQ(BuildBatchTargets(BatchScopeSelectedMovies, {3, 7, 9}), (QVector<int>{8, 4, 2}));
    // The order of the given rows is kept, and row 40 is skipped because the list has only 12.
    EXPECT_EQ(BuildBatchTargets(BatchScopeSelectedMovies, {9, 3, 40}), (QVector<int>{2, 8}));
    // ResultRows already holds movie numbers and is used as it is; the selected row 3 has no
    // effect.
    EXPECT_EQ(BuildBatchTargets(BatchScopeResults, {3}), (QVector<int>{5, 2, 9}));
}
