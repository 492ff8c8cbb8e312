// Memory given up while a release deferral is open is freed when the last
// deferral closes, and at once outside one; a sort hands its key texts over.
#include "collection/DeferredRelease.h"

#include "collection/CollationKeyCache.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/SortKeys.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(DeferredReleaseTest, KeptUntilTheLastDeferralClosesFromAnyThread)
{
    int released = 0;
    const auto handOver = [&released] {
        std::function<void()> release = [&released] { ++released; };
        if (!DeferRelease(release))
            release();
    };
    handOver();
    EXPECT_EQ(released, 1) << "no deferral is open: freed at once";

    OpenReleaseDeferral();
    OpenReleaseDeferral();
    handOver();
    std::thread worker(handOver);
    worker.join();
    EXPECT_EQ(released, 1);
    CloseReleaseDeferral();
    EXPECT_EQ(released, 1) << "one deferral is still open";
    CloseReleaseDeferral();
    EXPECT_EQ(released, 3);

    // A close without an open deferral changes nothing.
    CloseReleaseDeferral();
    handOver();
    EXPECT_EQ(released, 4);
}

class DeferredSortReleaseTest : public StoreTest
{
};

// A sort's key texts share the titles' text: while they are kept, the
// store's title is not the only holder of it.
TEST_F(DeferredSortReleaseTest, ASortsKeyTextsAreFreedWhenTheDeferralCloses)
{
    for (int i = 0; i < 3000; ++i)
        AddMovie(QStringLiteral("Title %1").arg(i));
    RowArray rows;
    for (int i = 0; i < Store().SlotCount(); ++i)
        rows.append(i);
    const auto sortWithoutKeptRanks = [&rows] {
        SortMovies(rows, ColumnId::Title, 0, false);
        CollationKeyCache::ForThisThread().Clear();
    };
    sortWithoutKeptRanks();
    EXPECT_TRUE(Store().title[7].isDetached()) << "freed at once";

    OpenReleaseDeferral();
    sortWithoutKeptRanks();
    EXPECT_FALSE(Store().title[7].isDetached()) << "kept while the deferral is open";
    CloseReleaseDeferral();
    EXPECT_TRUE(Store().title[7].isDetached());
}

} // namespace
