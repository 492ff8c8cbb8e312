// Deleting, clearing and inserting many records at once: the store and the
// row lists end exactly as the one-at-a-time operations leave them, and an
// insert shifts every row list.
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordBatches.h"
#include "app/AppSettings.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <functional>

namespace {

// Checks the batch forms of delete, clear and insert against the same work done one record at a
// time. Compare fills the store and the row lists, applies the single operation movie by movie,
// keeps a Snapshot, then starts over from the same data and runs the batch. ExpectSame sets
// titles, running numbers, ids and the four row lists side by side. Store, views and settings are
// shared by both runs, so each run needs a cleared store and fresh views first.
class RecordBatchesTest : public StoreTest
{
protected:
    // Ten titled slots with a free slot at 4, and row lists that name them
    // out of index order.
    void Fill()
    {
        for (int i = 0; i < 10; ++i)
            AddMovie(i == 4 ? QString() : QStringLiteral("T%1").arg(i));
        Store().runningNumber[6] = 0; // a slot without a running number keeps none
        MovieViews& v = Views();
        v.AllMovieRows = {9, 2, 7, 0, 4, 5, 1, 8, 3, 6};
        v.ResultRows = {7, 3, 9};
        v.SavedResultRows = {8, 2, 7, 3};
        v.CollectionRows = {5, 1};
    }

    struct State
    {
        std::vector<QString> titles;
        std::vector<quint32> running, ids;
        MovieViews views;
    };
    static State Snapshot()
    {
        const MovieStore& s = Store();
        return {s.title.items(), s.runningNumber.items(), s.movieId.items(), Views()};
    }
    static void ExpectSame(const State& a, const State& b)
    {
        EXPECT_EQ(a.titles, b.titles);
        EXPECT_EQ(a.running, b.running);
        EXPECT_EQ(a.ids, b.ids);
        EXPECT_EQ(a.views.AllMovieRows, b.views.AllMovieRows);
        EXPECT_EQ(a.views.ResultRows, b.views.ResultRows);
        EXPECT_EQ(a.views.SavedResultRows, b.views.SavedResultRows);
        EXPECT_EQ(a.views.CollectionRows, b.views.CollectionRows);
        EXPECT_TRUE(Store().ColumnSizesAgree());
    }

    // The batch against the single operation applied highest index first.
    void Compare(const std::function<void()>& batch, const std::function<void(int)>& single,
                 const std::vector<int>& movies)
    {
        // The movie list has to be ascending, since it is walked from the back. Deleting 3 before
        // 5 would move slot 5 down to 4, and the next single delete would hit another movie.
        Fill();
        for (auto it = movies.rbegin(); it != movies.rend(); ++it)
            single(*it);
        const State expected = Snapshot();
        // Clearing also sets the id counter back to 0, so the second Fill hands out the same movie
        // ids as the first. CollectionRows survives it, which is why the views are replaced as
        // well.
        ClearAllRecords();
        Views() = MovieViews();
        Fill();
        batch();
        ExpectSame(Snapshot(), expected);
    }
};

TEST_F(RecordBatchesTest, BatchesEndAsSingleOperationsHighestFirst)
{
    struct Case
    {
        std::vector<int> movies;
        bool collectionShown;
        int reserved;
    };
    // The lists cover spread slots, both ends, the two movies of CollectionRows, a run across the
    // free slot 4, and slot 6 alone.
    for (const Case& c : {Case{{3, 5, 7}, false, 0}, Case{{0, 9}, false, 1}, Case{{1, 5}, true, 0},
                          Case{{2, 3, 4, 8}, true, 1}, Case{{6}, false, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(c.movies));
        Settings().ShowReservedPositions = c.reserved;
        const auto withFlags = [&](const std::function<void()>& f) {
            return [&, f] {
                // Compare replaces the views between its runs, so the flag is set inside the
                // wrapped call.
                Views().ShowCollectionRows = c.collectionShown;
                f();
            };
        };
        Compare(withFlags([&] { DeleteRecords(c.movies, MediaFiles::Keep); }),
                [&](int m) { Views().ShowCollectionRows = c.collectionShown; DeleteRecord(m, MediaFiles::Keep); },
                c.movies);
        ClearAllRecords();
        Views() = MovieViews();
        Compare(withFlags([&] { ClearRecords(c.movies, MediaFiles::Keep); }),
                [&](int m) { Views().ShowCollectionRows = c.collectionShown; ClearRecord(m, MediaFiles::Keep); },
                c.movies);
        ClearAllRecords();
        Views() = MovieViews();
    }
}

TEST_F(RecordBatchesTest, InsertOpensSlotsAsRepeatedInsertsAndViewsShiftEveryList)
{
    Fill();
    // Each insert at 4 pushes the earlier new slots up: the first one opened ends at 6, the last
    // at 4. The batch must give ids in that order.
    for (int k = 0; k < 3; ++k)
        InsertRecord(4);
    const std::vector<QString> titles = Store().title.items();
    const std::vector<quint32> ids = Store().movieId.items();
    const std::vector<quint32> running = Store().runningNumber.items();
    ClearAllRecords();
    Views() = MovieViews();
    Fill();
    InsertRecords(4, 3);
    EXPECT_EQ(Store().title.items(), titles);
    EXPECT_EQ(Store().movieId.items(), ids);
    EXPECT_EQ(Store().runningNumber.items(), running);
    EXPECT_TRUE(Store().ColumnSizesAgree());

    FixViewsAfterInsert(4, 3);
    const MovieViews& v = Views();
    // Rows from 4 up move by 3, so 9 becomes 12 and 4 becomes 7, while 3 stays. The order within
    // the list does not change.
    EXPECT_EQ(v.AllMovieRows, (RowArray{12, 2, 10, 0, 7, 8, 1, 11, 3, 9}));
    EXPECT_EQ(v.ResultRows, (RowArray{10, 3, 12}));
    EXPECT_EQ(v.SavedResultRows, (RowArray{11, 2, 10, 3}));
    EXPECT_EQ(v.CollectionRows, (RowArray{8, 1}));

    EXPECT_THROW(InsertRecords(Store().SlotCount() + 1, 1), std::invalid_argument);
    // Index 0 is valid and comes first, so this shows that the whole list is checked before any
    // slot goes.
    EXPECT_THROW(DeleteRecords({0, Store().SlotCount()}), std::invalid_argument);
    EXPECT_EQ(Store().title[0], "T0"); // nothing deleted before the refusal
}

} // namespace
