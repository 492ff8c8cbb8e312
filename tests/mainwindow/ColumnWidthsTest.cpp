// The list's column widths: automatic widths, stored widths fitted to the
// list, and the fit after a resize.
#include "mainwindow/ColumnWidths.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnWidths, AutomaticWidths)
{
    struct Case
    {
        QVector<int> ids;
        int available;
        QVector<int> expected;
    };
    const Case cases[] = {
        {{0, 1, 2}, 596, {40, 456, 100}},        // the title takes what is left
        {{0, 1, 2, 3, 5, 6}, 896, {40, 456, 100, 100, 100, 100}},
        {{2, 0, 3}, 496, {100, 40, 256}},          // no title: the last column, its own 100 counted
        {{1}, 300, {300}},
        {{}, 300, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoColumnWidths(c.ids, c.available), c.expected) << c.ids.size();
}

TEST(ColumnWidths, StoredWidthsAreFittedToTheList)
{
    EXPECT_EQ(FittedColumnWidths({50, 200, 80}, 600), (QVector<int>{50, 200, 345}));
    // Columns before the last keep at least 30.
    EXPECT_EQ(FittedColumnWidths({10, 0, 80}, 600), (QVector<int>{30, 30, 535}));
    EXPECT_TRUE(FittedColumnWidths({}, 600).isEmpty());
}

TEST(ColumnWidths, AutomaticWidthsWhenAPresentColumnHasNoWidth)
{
    EXPECT_TRUE(NeedsAutoWidths(true, {40, 0, 100}, 3));
    EXPECT_TRUE(NeedsAutoWidths(true, {40, 100}, 3)) << "a column without a stored width";
    EXPECT_FALSE(NeedsAutoWidths(true, {40, 200, 100, 0}, 3)) << "only present columns count";
    EXPECT_FALSE(NeedsAutoWidths(false, {40, 0, 100}, 3));
}

TEST(ColumnWidths, AfterAResize)
{
    // Wider: the last column takes the new room.
    EXPECT_EQ(WidthsAfterResize({40, 300, 100}, 600), (QVector<int>{40, 300, 260}));
    // Narrower, the last column stays above 30: it gives the room back.
    EXPECT_EQ(WidthsAfterResize({40, 300, 100}, 400), (QVector<int>{40, 300, 60}));
    // The last column would be 30 or less: every column is scaled.
    EXPECT_EQ(WidthsAfterResize({40, 300, 100}, 220), (QVector<int>{20, 150, 50}));
}

} // namespace
