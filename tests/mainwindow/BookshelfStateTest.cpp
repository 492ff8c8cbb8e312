// The bookshelf's geometry, hit test, scrolling, navigation and selection,
// without any drawing.
#include "mainwindow/model/BookshelfState.h"

#include <gtest/gtest.h>

#include <set>

namespace {

BookshelfGeometry Laid(int width, int height, int count, double zoom = 1.0, int margin = 6)
{
    BookshelfGeometry g;
    g.zoom = zoom;
    g.margin = margin;
    g.Layout(width, height, count);
    return g;
}

// A shelf with the given items per row (client width chosen for it) and
// visible rows, plus a partial row when asked.
BookshelfState Shelf(int count, int perRow, int rows, bool partial, bool half = false)
{
    BookshelfState state;
    const int width = 10 + 6 + 10 + perRow * 124 + 5;
    const int height = rows * 193 + (half ? 120 : partial ? 40 : 5);
    state.geometry.Layout(width, height, count);
    state.Reset(count);
    return state;
}

std::set<int> Selected(const BookshelfState& state)
{
    std::set<int> result;
    for (int p = 0; p < int(state.Flags().size()); ++p)
        if (state.Flags()[p])
            result.insert(p);
    return result;
}

} // namespace

TEST(BookshelfGeometry, LayoutTable)
{
    struct Case
    {
        int width, height, count;
        double zoom;
        int perRow, visibleRows, totalRows, left;
        bool partial, half;
    };
    const Case cases[] = {
        {1000, 600, 100, 1.0, 7, 3, 15, 13, true, false},
        {1000, 690, 100, 1.0, 7, 3, 15, 13, true, true},
        {1000, 579, 100, 1.0, 7, 3, 15, 13, false, false},
        {1000, 600, 0, 1.0, 7, 3, 0, 13, true, false},
        {1000, 600, 100, 0.5, 15, 6, 7, 6, true, false},
        {2000, 1200, 100, 1.5, 10, 4, 10, 19, true, false},
        // Narrower than one column: one item per row all the same.
        {60, 600, 5, 1.0, 1, 3, 5, 13, true, false},
        {1, 100, 5, 1.0, 1, 0, 5, 13, true, true},
    };
    for (const Case& c : cases) {
        const BookshelfGeometry g = Laid(c.width, c.height, c.count, c.zoom);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " zoom " << c.zoom);
        EXPECT_EQ(g.itemsPerRow, c.perRow);
        EXPECT_EQ(g.visibleRows, c.visibleRows);
        EXPECT_EQ(g.totalRows, c.totalRows);
        EXPECT_EQ(g.leftMargin, c.left);
        EXPECT_EQ(g.partialRow, c.partial);
        EXPECT_EQ(g.halfRow, c.half);
    }
}

TEST(BookshelfGeometry, WidthZeroChangesNothingAndVisibleCountsFollowFirst)
{
    BookshelfGeometry g = Laid(1000, 600, 100);
    g.Layout(0, 300, 5);
    EXPECT_EQ(g.count, 100);
    EXPECT_EQ(g.visibleRows, 3);
    EXPECT_EQ(g.visibleCount, 21);
    EXPECT_EQ(g.extraCount, 7);
    g.ScrollTo(98);
    EXPECT_EQ(g.first, 84); // the last three rows fill the view
    EXPECT_EQ(g.visibleCount, 16);
    EXPECT_EQ(g.extraCount, 0);
    EXPECT_EQ(g.CaseLeft(2), 13 + 248);
    EXPECT_EQ(g.CaseTop(1), 204);
}

TEST(BookshelfGeometry, HitTestTable)
{
    BookshelfGeometry g = Laid(1000, 600, 20);
    struct Case
    {
        int x, y, expected;
    };
    const Case cases[] = {
        {13, 100, -1},          // on the left margin
        {14, 100, 0},           // first pixel of the first case
        {13 + 117, 100, 0},     // last pixel of the case
        {13 + 118, 100, -1},    // the gap between two cases
        {13 + 124, 100, 1},     // the next case
        {20, 11, -1},           // the strip above the cases
        {20, 12, 0},
        {20, 193 + 11, -1},
        {20, 193 + 12, 7},
        {13 + 6 * 124 + 5, 400, -1}, // position 20 is beyond the count
        {13 + 5 * 124 + 5, 400, 19},
        {987, 100, -1},         // the right margin
        {13 + 7 * 124 + 5, 100, -1}, // column beyond the items per row
        {20, -5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
    g.first = 7;
    EXPECT_EQ(g.HitTest(20, 100), 7);
}

TEST(BookshelfGeometry, ScrollToTable)
{
    // 10 items, 4 per row, 2 visible rows and a partial row.
    BookshelfState state = Shelf(10, 4, 2, true);
    BookshelfGeometry& g = state.geometry;
    ASSERT_EQ(g.itemsPerRow, 4);
    ASSERT_EQ(g.visibleRows, 2);
    ASSERT_TRUE(g.partialRow);
    struct Case
    {
        int from, target, first;
    };
    const Case cases[] = {
        {0, -3, 0}, {0, 1, 0}, {0, 2, 4}, {0, 4, 4}, {0, 9, 4}, {4, 0, 0}, {0, 100, 4},
    };
    for (const Case& c : cases) {
        g.first = c.from;
        g.ScrollTo(c.target);
        EXPECT_EQ(g.first, c.first) << c.target;
    }
    // All rows fitting keep first at 0.
    BookshelfState fits = Shelf(6, 4, 3, false);
    EXPECT_FALSE(fits.geometry.ScrollTo(4));
    EXPECT_EQ(fits.geometry.first, 0);
}

TEST(BookshelfGeometry, RowScrollingAndEnsureVisible)
{
    // One item per row: one row down and back up.
    BookshelfState single = Shelf(10, 1, 3, false);
    ASSERT_EQ(single.geometry.itemsPerRow, 1);
    EXPECT_TRUE(single.geometry.ScrollDownOneRow());
    EXPECT_EQ(single.geometry.first, 1);
    EXPECT_TRUE(single.geometry.ScrollUpOneRow());
    EXPECT_EQ(single.geometry.first, 0);
    EXPECT_FALSE(single.geometry.ScrollUpOneRow());

    // EnsureVisible of a position below: its row becomes the last full row.
    BookshelfState withPartial = Shelf(100, 4, 3, true);
    EXPECT_TRUE(withPartial.geometry.EnsureVisible(41, false));
    EXPECT_EQ(withPartial.geometry.first, 32); // rows 8, 9, 10 (row of 41)
    EXPECT_FALSE(withPartial.geometry.EnsureVisible(33, false));
    EXPECT_TRUE(withPartial.geometry.EnsureVisible(5, false));
    EXPECT_EQ(withPartial.geometry.first, 4);
    // Counting the partial row: the position lands in it.
    EXPECT_TRUE(withPartial.geometry.EnsureVisible(60, true));
    EXPECT_EQ(withPartial.geometry.first, 48);
    BookshelfState noPartial = Shelf(100, 4, 3, false);
    EXPECT_TRUE(noPartial.geometry.EnsureVisible(41, false));
    EXPECT_EQ(noPartial.geometry.first, 32);
}

TEST(BookshelfNavigation, DownUpLeftRightTable)
{
    // 7 items, 4 per row.
    BookshelfState state = Shelf(7, 4, 2, false);
    state.SetFocusItem(3, true);
    EXPECT_EQ(state.MoveDown(false), BookshelfChange::Single);
    EXPECT_EQ(state.GetFocusItem(), 6); // the last item
    state.SetFocusItem(5, true);
    EXPECT_EQ(state.MoveDown(false), BookshelfChange::None); // on the last row
    EXPECT_EQ(state.GetFocusItem(), 5);
    EXPECT_EQ(state.MoveUp(false), BookshelfChange::Single);
    EXPECT_EQ(state.GetFocusItem(), 1);
    EXPECT_EQ(state.MoveUp(false), BookshelfChange::None);
    EXPECT_EQ(state.MoveLeft(false), BookshelfChange::Single);
    EXPECT_EQ(state.GetFocusItem(), 0);
    EXPECT_EQ(state.MoveLeft(false), BookshelfChange::None);
    EXPECT_EQ(state.MoveRight(false), BookshelfChange::Single);
    EXPECT_EQ(Selected(state), std::set<int>({1}));

    // Free records are passed over by Left, Right and Up, not by Down.
    state.SetEmptyTest([](int p) { return p == 2 || p == 4; });
    state.SetFocusItem(1, true);
    state.MoveRight(false);
    EXPECT_EQ(state.GetFocusItem(), 3);
    state.SetFocusItem(5, true);
    state.MoveLeft(false);
    EXPECT_EQ(state.GetFocusItem(), 3);
    state.SetFocusItem(6, true);
    state.MoveUp(false);
    EXPECT_EQ(state.GetFocusItem(), 6); // 2 is empty and nothing lies above it
    state.SetFocusItem(0, true);
    state.MoveDown(false);
    EXPECT_EQ(state.GetFocusItem(), 4);
}

TEST(BookshelfNavigation, ScrollingFollowsTheFocus)
{
    // 40 items, 4 per row, 2 full rows and a partial row showing less than half.
    BookshelfState state = Shelf(40, 4, 2, true);
    state.SetFocusItem(5, true);
    state.MoveDown(false); // into the partial row, less than half shown
    EXPECT_EQ(state.GetFocusItem(), 9);
    EXPECT_EQ(state.geometry.first, 4);
    state.MoveRight(false);
    state.MoveRight(false);
    state.MoveRight(false);
    EXPECT_EQ(state.GetFocusItem(), 12);
    EXPECT_EQ(state.geometry.first, 8); // a row start past the view
    state.SetFocusItem(8, true);
    state.MoveUp(false);
    state.MoveUp(false);
    EXPECT_EQ(state.GetFocusItem(), 0);
    EXPECT_EQ(state.geometry.first, 0);

    state.MoveEnd(false);
    EXPECT_EQ(state.GetFocusItem(), 39);
    EXPECT_EQ(state.geometry.first, 32);
    state.MoveHome(false);
    EXPECT_EQ(state.GetFocusItem(), 0);
    EXPECT_EQ(state.geometry.first, 0);

    EXPECT_EQ(state.PageDown(true), BookshelfChange::Single);
    EXPECT_EQ(state.geometry.first, 8);
    EXPECT_EQ(state.GetFocusItem(), 8);
    EXPECT_EQ(state.PageUp(false), BookshelfChange::Single);
    EXPECT_EQ(state.geometry.first, 0);
    EXPECT_EQ(state.GetFocusItem(), 8);
    EXPECT_EQ(state.PageUp(true), BookshelfChange::None);
}

TEST(BookshelfNavigation, MoveEndFirstTable)
{
    struct Case
    {
        int count, perRow, rows, first;
    };
    const Case cases[] = {
        {10, 4, 2, 4}, {8, 4, 2, 0}, {12, 4, 2, 4}, {5, 4, 2, 0}, {13, 4, 0, 12}, {12, 4, 0, 8},
    };
    for (const Case& c : cases) {
        BookshelfState state = Shelf(c.count, c.perRow, c.rows, false);
        state.MoveEnd(false);
        EXPECT_EQ(state.geometry.first, c.first) << c.count << " items, " << c.rows << " rows";
        EXPECT_EQ(state.GetFocusItem(), c.count - 1);
    }
}

TEST(BookshelfSelection, ShiftRangesAndClicks)
{
    BookshelfState state = Shelf(20, 4, 3, false);
    state.SetFocusItem(2, true);
    EXPECT_EQ(state.MoveDown(true), BookshelfChange::AsSet);
    EXPECT_EQ(state.MoveDown(true), BookshelfChange::AsSet);
    EXPECT_EQ(Selected(state), std::set<int>({2, 3, 4, 5, 6, 7, 8, 9, 10}));
    state.MoveUp(true); // the range shrinks back towards its anchor
    EXPECT_EQ(Selected(state), std::set<int>({2, 3, 4, 5, 6}));
    state.MoveRight(true);
    EXPECT_EQ(state.GetFocusItem(), 7);
    state.MoveLeft(true); // 6 is selected already: 7 is let go
    EXPECT_EQ(Selected(state), std::set<int>({2, 3, 4, 5, 6}));
    state.MoveEnd(true);
    EXPECT_EQ(Selected(state).size(), 18u);

    // Clicks.
    EXPECT_EQ(state.Click(1, false, false), BookshelfChange::Single);
    EXPECT_EQ(Selected(state), std::set<int>({1}));
    EXPECT_EQ(state.Click(4, true, false), BookshelfChange::AsSet);
    EXPECT_EQ(Selected(state), std::set<int>({1, 2, 3, 4}));
    EXPECT_EQ(state.Click(9, false, true), BookshelfChange::AsSet);
    EXPECT_EQ(state.Click(2, false, true), BookshelfChange::AsSet); // toggled off
    EXPECT_EQ(Selected(state), std::set<int>({1, 3, 4, 9}));
    EXPECT_EQ(state.GetFocusItem(), -1);
    // A click on nothing that clears a selection reports it.
    EXPECT_EQ(state.Click(-1, false, false), BookshelfChange::AsSet);
    EXPECT_TRUE(Selected(state).empty());
    EXPECT_EQ(state.Click(-1, false, false), BookshelfChange::None);
    // A right click selects an unselected item, keeps a selection it is in.
    state.Click(5, false, false);
    state.Click(6, false, true);
    EXPECT_EQ(state.RightClick(6, false, false), BookshelfChange::None);
    EXPECT_EQ(Selected(state), std::set<int>({5, 6}));
    EXPECT_EQ(state.RightClick(12, false, false), BookshelfChange::Single);
    EXPECT_EQ(Selected(state), std::set<int>({12}));
}
