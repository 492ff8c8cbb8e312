// The list's column widths: automatic widths, stored widths fitted to the
// list, and the fit after a resize.
#include "mainwindow/model/ColumnWidths.h"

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
    // Columns before the last keep at least 30; one without a width gets 100.
    EXPECT_EQ(FittedColumnWidths({10, 0, 80}, 600), (QVector<int>{30, 100, 465}));
    EXPECT_TRUE(FittedColumnWidths({}, 600).isEmpty());
    // The title column takes the rest; a column without a width gets 100.
    EXPECT_EQ(FittedColumnWidths({40, 260, 60, 0}, 600, 1), (QVector<int>{40, 395, 60, 100}));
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
    // Wider: the stretch column (here the last) takes the new room.
    EXPECT_EQ(WidthsAfterResize({40, 300, 100}, 600, 2), (QVector<int>{40, 300, 260}));
    // Narrower, the stretch column stays above 30: it gives the room back.
    EXPECT_EQ(WidthsAfterResize({40, 300, 100}, 400, 2), (QVector<int>{40, 300, 60}));
    // The stretch column would be 30 or less: every column is scaled.
    EXPECT_EQ(WidthsAfterResize({40, 300, 100}, 220, 2), (QVector<int>{20, 150, 50}));
}

TEST(ColumnWidths, TheTitleColumnStretchesAndTheOthersKeepTheirWidths)
{
    EXPECT_EQ(StretchColumn({0, 1, 2, 3}), 1);
    EXPECT_EQ(StretchColumn({0, 2, 3}), 2) << "no title column: the last one";
    EXPECT_EQ(StretchColumn({}), -1);
    // A maximised window: the title takes the room, the others stay as set.
    EXPECT_EQ(WidthsAfterResize({40, 300, 100, 120}, 1560, 1), (QVector<int>{40, 1300, 100, 120}));
    EXPECT_EQ(WidthsAfterResize({40, 1300, 100, 120}, 560, 1), (QVector<int>{40, 300, 100, 120}));
}

TEST(ColumnWidths, ANarrowColumnIsWidenedFromTheStretchColumn)
{
    EXPECT_EQ(WithColumnAtLeast({40, 300, 100}, 0, 58, 1), (QVector<int>{58, 282, 100}));
    EXPECT_EQ(WithColumnAtLeast({70, 300, 100}, 0, 58, 1), (QVector<int>{70, 300, 100})) << "wide enough";
    EXPECT_EQ(WithColumnAtLeast({40, 40, 100}, 0, 58, 1), (QVector<int>{58, 30, 100})) << "the stretch column keeps 30";
    EXPECT_EQ(WithColumnAtLeast({40, 300}, 5, 58, 1), (QVector<int>{40, 300})) << "no such column";
}

} // namespace
