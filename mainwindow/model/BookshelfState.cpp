/*
 * Works out which cases a shelf view shows and how focus and selection react to keys, clicks and
 * paging. Layout turns client size and zoom into rows and columns; the scroll methods move first
 * and then refresh the visible counts. The BookshelfState moves pick a target, update the flags
 * and the focus, scroll the geometry where needed and return the kind of change to report. Reset
 * has to come first for a new row list, because it sizes the flag vector, and positions outside
 * that vector cannot be selected.
 */
#include "mainwindow/model/BookshelfState.h"

#include <algorithm>
#include <cmath>

void BookshelfGeometry::Layout(int width, int height, int rowCount)
{
    if (width == 0)
        return;
    clientWidth = width;
    clientHeight = height;
    count = std::max(0, rowCount);
    const double z = zoom;
    // At zoom 1 and margin 6 a width of 1000 leaves 974 usable, and a pitch of 124 then gives 7
    // cases a row.
    const int usable = int(width - 10 * z - margin * z - 10 * z);
    const int pitch = int(ColumnPitch());
    itemsPerRow = pitch > 0 ? std::max(1, usable / pitch) : 1;
    visibleRows = std::max(0, int(height / RowPitch()));
    totalRows = int(std::ceil(float(count) / float(itemsPerRow)));
    leftMargin = int((margin / 2) * z + 10 * z);
    const int rest = int(height - visibleRows * RowPitch());
    partialRow = rest > 11 * z;
    halfRow = rest > 0.5 * RowPitch();
    UpdateVisibleCount();
}

void BookshelfGeometry::UpdateVisibleCount()
{
    // With 7 a row, 3 complete rows and 50 items, first 21 gives 21 visible and 7 extra; at first
    // 35 the remaining 15 are visible and none are extra.
    if (first + visibleRows * itemsPerRow < count) {
        visibleCount = visibleRows * itemsPerRow;
        extraCount = partialRow ? itemsPerRow : 0;
    } else {
        visibleCount = std::max(0, count - first);
        extraCount = 0;
    }
}

int BookshelfGeometry::CaseLeft(int column) const
{
    return int(ColumnPitch() * column + leftMargin);
}

int BookshelfGeometry::CaseTop(int visibleRow) const
{
    return int(RowPitch() * visibleRow + 11 * zoom);
}

bool BookshelfGeometry::IsPositionVisible(int position) const
{
    return position >= first && position < first + GetShownRows() * itemsPerRow;
}

int BookshelfGeometry::HitTest(int x, int y) const
{
    if (x <= leftMargin || x >= clientWidth - leftMargin || y < 0)
        return -1;
    const int column = int((x - leftMargin) / ColumnPitch());
    // At zoom 1 with a left margin of 13, x 135 lies at offset 122 of column 0, past the 118 wide
    // case and so in the gap.
    if (column >= itemsPerRow || int(x - leftMargin - (margin + 118) * column * zoom) >= 118 * zoom)
        return -1;
    const int row = int(y / RowPitch());
    if (int(y - row * RowPitch()) <= 11 * zoom)
        return -1;
    const int position = first + row * itemsPerRow + column;
    return position < count ? position : -1;
}

bool BookshelfGeometry::ScrollTo(int position)
{
    const int q = itemsPerRow;
    int p = std::max(position, 0);
    const int rest = p % q;
    p -= rest;
    // Rounds up from a remainder of q / 2 on: with 7 a row, 9 goes to 7 and 10 to 14. The test for
    // 0 matters with one item a row, where q / 2 is 0 and an aligned position would otherwise move
    // on.
    if (rest != 0 && rest >= q / 2)
        p += q;
    // 50 items in rows of 7 make 8 rows, so with 3 complete rows first stops at 5 * 7 = 35.
    p = std::min(p, std::max(0, totalRows - visibleRows) * q);
    const bool changed = p != first;
    first = p;
    UpdateVisibleCount();
    return changed;
}

bool BookshelfGeometry::ScrollDownOneRow()
{
    if (first < count - visibleRows * itemsPerRow)
        return ScrollTo(first + itemsPerRow);
    return false;
}

bool BookshelfGeometry::ScrollUpOneRow()
{
    if (first != 0)
        return ScrollTo(first - itemsPerRow);
    return false;
}

bool BookshelfGeometry::EnsureVisible(int position, bool partialRowCounts)
{
    const int end = first + visibleCount + (partialRowCounts ? extraCount : 0);
    if (position >= first && position < end)
        return false;
    const int rowStart = position - position % itemsPerRow;
    if (position < first)
        return ScrollTo(rowStart);
    // Puts the target's row just below the complete ones: for position 44 with 21 visible, 42 - 21
    // = 21.
    if (partialRowCounts)
        return ScrollTo(rowStart - visibleCount);
    // Makes the target's row the last complete one: for position 44, 42 + 7 - 21 = 28.
    return ScrollTo(rowStart + itemsPerRow - visibleRows * itemsPerRow);
}

int BookshelfGeometry::FirstForEnd() const
{
    const int q = itemsPerRow;
    if (visibleRows * q >= count)
        return 0;
    const int r = count % q;
    if (visibleRows == 0)
        return q * (count / q - (r == 0 ? 1 : 0));
    // A short last row still takes up one complete row: 50 items give 50 - 7 * 2 - 1 = 35, and 49
    // items give 49 - 7 * 3 = 28.
    return count - q * (visibleRows - (r != 0 ? 1 : 0)) - r;
}

void BookshelfState::Reset(int rowCount)
{
    m_focus = -1;
    geometry.first = 0;
    m_flags.assign(std::max(0, rowCount), 0);
    geometry.Layout(geometry.clientWidth, geometry.clientHeight, rowCount);
    // Layout returns early while the client width is 0, so the count and the visible counts are
    // set here for that case too.
    geometry.count = std::max(0, rowCount);
    geometry.UpdateVisibleCount();
}

void BookshelfState::SetFocusItem(int position, bool clearOthers)
{
    if (position == m_focus)
        return;
    if (clearOthers)
        ClearSelection();
    m_focus = position;
    if (position >= 0 && position < int(m_flags.size()))
        m_flags[position] = 1;
}

bool BookshelfState::SetItemSelected(int position, bool value)
{
    if (position < 0 || position >= int(m_flags.size()))
        return false;
    const bool old = m_flags[position] != 0;
    m_flags[position] = value ? 1 : 0;
    return old;
}

bool BookshelfState::IsItemSelected(int position) const
{
    return position >= 0 && position < int(m_flags.size()) && m_flags[position] != 0;
}

void BookshelfState::ClearSelection()
{
    std::fill(m_flags.begin(), m_flags.end(), 0);
}

int BookshelfState::GetSelectedCount() const
{
    return int(std::count(m_flags.begin(), m_flags.end(), 1));
}

void BookshelfState::SelectOnly(int position)
{
    ClearSelection();
    SetItemSelected(position, true);
}

void BookshelfState::SelectRange(int from, int to)
{
    if (from > to)
        std::swap(from, to);
    for (int p = std::max(from, 0); p <= to; ++p)
        SetItemSelected(p, true);
}

void BookshelfState::ExtendRange(int oldFocus, int newFocus, bool down)
{
    int low = -1;
    int high = -1;
    for (int p = 0; p < int(m_flags.size()); ++p) {
        if (m_flags[p]) {
            if (low == -1)
                low = p;
            high = p;
        }
    }
    if (low == -1)
        low = high = newFocus;
    // No anchor is stored; it is the end of the selection away from the old focus. With 10 to 17
    // selected, going down from 17 to 24 keeps 10 and selects 10 to 24, while going down from 10
    // to 17 keeps 17 and shrinks the range to 17 alone.
    int anchor = down ? high : low;
    if (anchor == oldFocus)
        anchor = down ? low : high;
    ClearSelection();
    SelectRange(anchor, newFocus);
}

int BookshelfState::NearestFilled(int from, int step) const
{
    for (int p = from; p >= 0 && p < geometry.count; p += step) {
        if (!IsEmpty(p))
            return p;
    }
    return -1;
}

void BookshelfState::StepTo(int target, bool shift)
{
    if (shift) {
        // With 10 to 12 selected and the focus on 12, Shift+Left finds 11 already selected and
        // drops 12, so the range shrinks.
        if (IsItemSelected(target))
            SetItemSelected(m_focus, false);
        SetItemSelected(target, true);
    } else {
        SelectOnly(target);
    }
    m_focus = target;
}

BookshelfChange BookshelfState::MoveLeft(bool shift)
{
    const int target = NearestFilled(std::min(m_focus, geometry.count) - 1, -1);
    if (target == -1)
        return BookshelfChange::None;
    StepTo(target, shift);
    if (target < geometry.first)
        geometry.ScrollTo(geometry.first - geometry.itemsPerRow);
    return Result(shift);
}

BookshelfChange BookshelfState::MoveRight(bool shift)
{
    const int target = NearestFilled(std::max(m_focus + 1, 0), 1);
    if (target == -1)
        return BookshelfChange::None;
    StepTo(target, shift);
    // Scrolls when the target starts a row below the complete ones; a further step along a partial
    // row leaves the view alone.
    if (target >= geometry.first + geometry.visibleCount && target % geometry.itemsPerRow == 0)
        geometry.ScrollTo(geometry.first + geometry.itemsPerRow);
    return Result(shift);
}

BookshelfChange BookshelfState::MoveUp(bool shift)
{
    if (m_focus < 0)
        return BookshelfChange::None;
    // Steps of a whole row keep the column while empty titles are passed over.
    const int target = NearestFilled(m_focus - geometry.itemsPerRow, -geometry.itemsPerRow);
    if (target == -1)
        return BookshelfChange::None;
    const int oldFocus = m_focus;
    m_focus = target;
    if (shift)
        ExtendRange(oldFocus, target, false);
    else
        SelectOnly(target);
    if (target < geometry.first)
        geometry.ScrollTo(geometry.first - geometry.itemsPerRow);
    return Result(shift);
}

BookshelfChange BookshelfState::MoveDown(bool shift)
{
    BookshelfGeometry& g = geometry;
    if (g.count == 0)
        return BookshelfChange::None;
    const int q = g.itemsPerRow;
    const int oldFocus = m_focus;
    const int oldFirst = g.first;
    int target = m_focus;
    if (m_focus < 0) {
        target = std::min(g.first, g.count - 1);
    } else if (m_focus / q != (g.count - 1) / q) {
        target = std::min(m_focus + q, g.count - 1);
    } else if (g.partialRow && g.first / q < g.totalRows - g.visibleRows) {
        g.ScrollTo(g.first + q);
    }
    const bool pastView = target >= g.first + g.visibleCount + g.extraCount;
    // The target is in the partial row and no more than half of that row shows, so the view has to
    // move for it.
    const bool inHiddenHalf = g.partialRow && !g.halfRow && target / q == g.first / q + g.visibleRows;
    if (target != oldFocus && (pastView || inHiddenHalf))
        g.ScrollTo(g.first + q);
    // A scroll without a new focus still counts as a change, which is why oldFirst is taken before
    // any scrolling.
    if (target == oldFocus && g.first == oldFirst)
        return BookshelfChange::None;
    m_focus = target;
    if (shift)
        ExtendRange(oldFocus, target, true);
    else
        SelectOnly(target);
    return Result(shift);
}

BookshelfChange BookshelfState::MoveHome(bool shift)
{
    const int target = NearestFilled(0, 1);
    if (target == -1)
        return BookshelfChange::None;
    const int oldFocus = m_focus;
    if (shift) {
        SelectRange(0, oldFocus - 1);
        SetItemSelected(target, true);
    } else {
        SelectOnly(target);
    }
    m_focus = target;
    // Set without ScrollTo, so UpdateVisibleCount has to follow. Leading rows made up of empty
    // titles stay above the view.
    geometry.first = target - target % geometry.itemsPerRow;
    geometry.UpdateVisibleCount();
    return Result(shift);
}

BookshelfChange BookshelfState::MoveEnd(bool shift)
{
    if (geometry.count == 0)
        return BookshelfChange::None;
    const int oldFocus = m_focus;
    const int target = geometry.count - 1;
    if (shift) {
        // Positions after the old focus join what is already selected; without a focus (-1) the
        // range starts at 0.
        SelectRange(oldFocus + 1, target);
    } else {
        SelectOnly(target);
    }
    m_focus = target;
    geometry.first = geometry.FirstForEnd();
    geometry.UpdateVisibleCount();
    return Result(shift);
}

BookshelfChange BookshelfState::PageDown(bool moveFocus)
{
    BookshelfGeometry& g = geometry;
    const int page = g.visibleRows * g.itemsPerRow;
    // Taken before ScrollTo changes first; a focus outside the complete rows is left where it is.
    const bool focusShown = m_focus >= g.first && m_focus < g.first + page;
    if (!g.ScrollTo(g.first + page))
        return BookshelfChange::None;
    // The focus moves a full page even when the scroll is cut short: from first 28 and focus 30,
    // with a page of 21 and 50 items, first stops at 35 and the focus at 49.
    if (moveFocus && focusShown)
        SetFocusItem(std::min(m_focus + page, g.count - 1), true);
    return BookshelfChange::Single;
}

BookshelfChange BookshelfState::PageUp(bool moveFocus)
{
    BookshelfGeometry& g = geometry;
    const int page = g.visibleRows * g.itemsPerRow;
    const bool focusShown = m_focus >= g.first && m_focus < g.first + page;
    if (!g.ScrollTo(g.first - page))
        return BookshelfChange::None;
    if (moveFocus && focusShown)
        SetFocusItem(std::max(0, std::min(m_focus - page, g.count - 1)), true);
    return BookshelfChange::Single;
}

BookshelfChange BookshelfState::Click(int hit, bool shift, bool ctrl)
{
    bool cleared = false;
    // A plain click drops a set of two or more together with the focus, so a hit is then handled
    // below as a click without a focus.
    if (GetSelectedCount() >= 2 && !shift && !ctrl) {
        ClearSelection();
        m_focus = -1;
        cleared = true;
    }
    if (hit < 0 || hit >= geometry.count)
        return cleared ? BookshelfChange::AsSet : BookshelfChange::None;
    BookshelfChange change = BookshelfChange::Single;
    if (ctrl) {
        SetItemSelected(hit, !IsItemSelected(hit));
        change = BookshelfChange::AsSet;
    } else if (m_focus < 0) {
        SetItemSelected(hit, true);
    } else if (shift) {
        ClearSelection();
        SelectRange(m_focus, hit);
        change = BookshelfChange::AsSet;
    } else {
        // Deselecting before selecting keeps the item selected when the hit is the focus itself.
        SetItemSelected(m_focus, false);
        SetItemSelected(hit, true);
    }
    // A Ctrl click that deselects the hit leaves no focus.
    m_focus = IsItemSelected(hit) ? hit : -1;
    return change;
}

BookshelfChange BookshelfState::RightClick(int hit, bool shift, bool ctrl)
{
    if (shift || ctrl || hit < 0 || hit >= geometry.count || IsItemSelected(hit))
        return BookshelfChange::None;
    return Click(hit, false, false);
}
