#pragma once
// The bookshelf's arrangement and selection without any drawing: where each
// case stands for a client size and zoom, which position a point hits, the
// first shown position, the focus and the selection flags, and every move,
// page and scroll operation of the keyboard, the scroll bar and the wheel.
// A position is a row of the current view (0 to count - 1).
#include <functional>
#include <vector>

struct BookshelfGeometry
{
    double zoom = 1.0;
    int margin = 6; // DVDBOX_MARGIN
    int clientWidth = 0;
    int clientHeight = 0;
    int count = 0;
    int first = 0; // a multiple of itemsPerRow
    int itemsPerRow = 1; // never below 1, however narrow the client
    int totalRows = 0;
    int visibleRows = 0; // rows that fit completely
    int visibleCount = 0;
    int extraCount = 0;
    bool partialRow = false; // part of one more row of cases shows
    bool halfRow = false;    // more than half of that row shows
    int leftMargin = 0;

    // Recomputes everything above from the client size and the count; a
    // client of width 0 changes nothing.
    void Layout(int width, int height, int rowCount);
    // Visible and extra count for the current first position.
    void UpdateVisibleCount();

    double ColumnPitch() const { return (margin + 118) * zoom; }
    double RowPitch() const { return 193 * zoom; }
    int CaseLeft(int column) const;
    int CaseTop(int visibleRow) const;
    int GetShownRows() const { return visibleRows + (partialRow ? 1 : 0); }
    bool IsPositionVisible(int position) const;

    // The position under the point, -1 in the margins, in the gaps between
    // cases, in the strip above a row's cases and beyond the count.
    int HitTest(int x, int y) const;

    // First := the position rounded to a row start and kept so that the
    // last row still fills the view; true when first changed.
    bool ScrollTo(int position);
    bool ScrollDownOneRow();
    bool ScrollUpOneRow();
    // Scrolls the least so that the position shows (with partialRowCounts
    // the partial row counts as shown); true when first changed.
    bool EnsureVisible(int position, bool partialRowCounts);
    // The first position that shows the last row at the bottom.
    int FirstForEnd() const;
};

// What a selection change reports to the main window: nothing happened, or
// the focus changed with one item selected, or the selection changed as a
// set (a range, a toggle or clearing).
enum class BookshelfChange { None, Single, AsSet };

class BookshelfState
{
public:
    // isEmpty(position): the movie of the position has an empty title (a
    // free record), which the left, right, up and home moves pass over.
    using EmptyTest = std::function<bool(int)>;

    BookshelfGeometry geometry;

    void SetEmptyTest(EmptyTest test) { m_isEmpty = std::move(test); }

    // New rows: no focus, first 0, count zero flags, layout again.
    void Reset(int rowCount);

    int GetFocusItem() const { return m_focus; }
    // Nothing when the position is the focus; else clears every flag when
    // clearOthers, moves the focus and selects it (when not -1).
    void SetFocusItem(int position, bool clearOthers);
    bool SetItemSelected(int position, bool value); // the old flag
    bool IsItemSelected(int position) const;
    void ClearSelection();
    int GetSelectedCount() const;
    const std::vector<char>& Flags() const { return m_flags; }

    BookshelfChange MoveLeft(bool shift);
    BookshelfChange MoveRight(bool shift);
    BookshelfChange MoveUp(bool shift);
    BookshelfChange MoveDown(bool shift);
    BookshelfChange MoveHome(bool shift);
    BookshelfChange MoveEnd(bool shift);
    BookshelfChange PageDown(bool moveFocus);
    BookshelfChange PageUp(bool moveFocus);

    // A left click on the hit position (-1 for none) with the modifiers.
    // A click on nothing that clears a selection of two or more reports it.
    BookshelfChange Click(int hit, bool shift, bool ctrl);
    // A right click selects an unselected hit as a plain click does.
    BookshelfChange RightClick(int hit, bool shift, bool ctrl);

private:
    bool IsEmpty(int position) const { return m_isEmpty && m_isEmpty(position); }
    BookshelfChange Result(bool shift) const { return shift ? BookshelfChange::AsSet : BookshelfChange::Single; }
    void SelectOnly(int position);
    void SelectRange(int from, int to);
    // The first position from `from` on in steps of `step` whose title is
    // not empty; -1 when the steps leave the rows first.
    int NearestFilled(int from, int step) const;
    // Left or Right: with Shift a selected target lets the old focus go.
    void StepTo(int target, bool shift);
    // Shift+Up or Shift+Down: the range from the far anchor to the new focus.
    void ExtendRange(int oldFocus, int newFocus, bool down);

    std::vector<char> m_flags;
    int m_focus = 0;
    EmptyTest m_isEmpty;
};
