/*
 * Turns navigation, zoom and wheel input into actions on whichever view is showing. Key commands
 * reach the On... handlers through the dispatch point, while wheel events come in through an event
 * filter on the list's viewport and on the watched shelf. A handler picks its target with
 * IsListView: the list is sent a real key event through SendKey, the bookshelf gets a call to an
 * optional hook, after which its scroll bar is brought up to date. Type-ahead works on the shown
 * rows directly. The list, dispatch point and quick-search box are held by reference and must
 * outlive this object.
 */
#include "mainwindow/commands/KeyboardCommands.h"

#include "app/AppSettings.h"
#include "collection/TitleTexts.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/KeyForwarding.h"
#include "mainwindow/model/SortOrders.h"

#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The navigation keys' commands.
enum : int {
    // Shift with a key is a command of its own, so SendKey must disable the id that belongs to the
    // exact combination it sends.
    DownKey = 32834, ShiftDownKey = 32906, UpKey = 32835, ShiftUpKey = 32908,
    LeftKey = 32837, ShiftLeftKey = 32905, EndKey = 32833, ShiftEndKey = 32910,
    PageDownKey = 32800, PageUpKey = 32839, NextViewKey = 32836, ZoomResetKey = 32926,
    ZoomInKey = 32929, ZoomInPadKey = 32931, ZoomOutKey = 32930, ZoomOutPadKey = 32932,
    FocusQuickSearchKey = 32902, FocusQuickSearchKKey = 32934,
};

constexpr int kZoomBannerMs = 1500;

// Lists the ids that the constructor registers. The destructor unregisters from this array, so an
// id added there and forgotten here would leave a handler with a dangling this.
const int kCommands[] = {DownKey, ShiftDownKey, UpKey, ShiftUpKey, LeftKey, ShiftLeftKey, EndKey, ShiftEndKey,
                         PageDownKey, PageUpKey, NextViewKey, ZoomResetKey, ZoomInKey, ZoomInPadKey,
                         ZoomOutKey, ZoomOutPadKey, FocusQuickSearchKey, FocusQuickSearchKKey};

} // namespace

KeyboardCommands::KeyboardCommands(CollectionListView& list, CommandDispatch& dispatch, QLineEdit& quickSearch,
                                   QObject* parent)
    : QObject(parent),
      m_list(list),
      m_dispatch(dispatch),
      m_quickSearch(quickSearch)
{
    m_dispatch.Register(DownKey, [this](int) { OnDownKey(false); });
    m_dispatch.Register(ShiftDownKey, [this](int) { OnDownKey(true); });
    m_dispatch.Register(UpKey, [this](int) { OnUpKey(false); });
    m_dispatch.Register(ShiftUpKey, [this](int) { OnUpKey(true); });
    m_dispatch.Register(LeftKey, [this](int) { OnLeftKey(false); });
    m_dispatch.Register(ShiftLeftKey, [this](int) { OnLeftKey(true); });
    m_dispatch.Register(EndKey, [this](int) { OnEndKey(false); });
    m_dispatch.Register(ShiftEndKey, [this](int) { OnEndKey(true); });
    m_dispatch.Register(PageDownKey, [this](int) { PageDownView(true); });
    m_dispatch.Register(PageUpKey, [this](int) { PageUpView(true); });
    m_dispatch.Register(NextViewKey, [this](int) { OnNextViewKey(); });
    m_dispatch.Register(ZoomResetKey, [this](int) { OnZoomReset(); });
    // The main and the keypad variant of a zoom key share one handler. Passing true makes them
    // zoom the bookshelf without scrolling it.
    for (const int id : {ZoomInKey, ZoomInPadKey})
        m_dispatch.Register(id, [this](int) { ZoomInOrScrollUp(true); });
    for (const int id : {ZoomOutKey, ZoomOutPadKey})
        m_dispatch.Register(id, [this](int) { ZoomOutOrScrollDown(true); });
    for (const int id : {FocusQuickSearchKey, FocusQuickSearchKKey})
        m_dispatch.Register(id, [this](int) { OnFocusQuickSearch(); });
    m_list.viewport()->installEventFilter(this);
}

// The handlers capture this, so they have to be gone from the dispatch point before the object is.
KeyboardCommands::~KeyboardCommands()
{
    for (const int id : kCommands)
        m_dispatch.Unregister(id);
}

bool KeyboardCommands::IsListView()
{
    return Settings().Bookshelf != 0;
}

// Finds the command bound to the key so that it can be disabled during the sending; otherwise the
// key would run the same handler again and recurse. The page keys have no shifted command here,
// and for a key outside the switch no command is disabled.
void KeyboardCommands::SendKey(QWidget* target, int key, bool shift)
{
    int command = 0;
    switch (key) {
    case Qt::Key_Down: command = shift ? ShiftDownKey : DownKey; break;
    case Qt::Key_Up: command = shift ? ShiftUpKey : UpKey; break;
    case Qt::Key_Left: command = shift ? ShiftLeftKey : LeftKey; break;
    case Qt::Key_End: command = shift ? ShiftEndKey : EndKey; break;
    case Qt::Key_PageDown: command = PageDownKey; break;
    case Qt::Key_PageUp: command = PageUpKey; break;
    default: break;
    }
    SendKeyPastCommand(target, key, shift ? Qt::ShiftModifier : Qt::NoModifier,
                       command ? m_dispatch.Action(command) : nullptr);
}

void KeyboardCommands::AfterKey()
{
    if (restartIdleTimer)
        restartIdleTimer();
}

void KeyboardCommands::Beep()
{
    if (beep)
        beep();
    else
        QApplication::beep();
}

// Shift matters to the list alone, where it travels with the key event; the bookshelf move takes
// no such argument. The scroll bar is updated after the move because it reads the new position.
void KeyboardCommands::OnDownKey(bool shift)
{
    if (IsListView())
        SendKey(&m_list, Qt::Key_Down, shift);
    else if (bookshelf.moveDown) {
        bookshelf.moveDown();
        if (bookshelf.followScrollBar)
            bookshelf.followScrollBar();
    }
    AfterKey();
}

void KeyboardCommands::OnUpKey(bool shift)
{
    if (IsListView())
        SendKey(&m_list, Qt::Key_Up, shift);
    else if (bookshelf.moveUp) {
        bookshelf.moveUp();
        if (bookshelf.followScrollBar)
            bookshelf.followScrollBar();
    }
    AfterKey();
}

// Left goes to the focused text box first, since the window's command has taken the key before the
// box could see it. In the list view without such a box it does nothing but restart the idle
// timer.
void KeyboardCommands::OnLeftKey(bool shift)
{
    if (isEditFocused && isEditFocused())
        SendKey(QApplication::focusWidget(), Qt::Key_Left, shift);
    else if (!IsListView() && bookshelf.moveLeft)
        bookshelf.moveLeft();
    AfterKey();
}

void KeyboardCommands::OnEndKey(bool shift)
{
    if (isEditFocused && isEditFocused())
        SendKey(QApplication::focusWidget(), Qt::Key_End, shift);
    else if (IsListView())
        // A table's End goes to the last column; the list's End selects the last row.
        m_list.MoveToRow(m_list.model()->rowCount() - 1, shift);
    else if (bookshelf.moveEnd) {
        bookshelf.moveEnd();
        if (bookshelf.followScrollBar)
            bookshelf.followScrollBar();
    }
    AfterKey();
}

// moveFocus reaches the bookshelf hook unchanged; the list ignores it and gets a plain Page Down.
// The key command passes true.
void KeyboardCommands::PageDownView(bool moveFocus)
{
    if (IsListView())
        SendKey(&m_list, Qt::Key_PageDown, false);
    else if (bookshelf.pageDown) {
        bookshelf.pageDown(moveFocus);
        if (bookshelf.followScrollBar)
            bookshelf.followScrollBar();
    }
    AfterKey();
}

void KeyboardCommands::PageUpView(bool moveFocus)
{
    if (IsListView())
        SendKey(&m_list, Qt::Key_PageUp, false);
    else if (bookshelf.pageUp) {
        bookshelf.pageUp(moveFocus);
        if (bookshelf.followScrollBar)
            bookshelf.followScrollBar();
    }
    AfterKey();
}

// Goes through the dispatch point, so the key runs the same handler as the view command itself,
// and does nothing while a popup is open.
void KeyboardCommands::OnNextViewKey()
{
    if (m_dispatch.NoPopupOpen())
        m_dispatch.Dispatch(Cmd::ViewMode);
}

void KeyboardCommands::OnFocusQuickSearch()
{
    m_quickSearch.setFocus(Qt::ShortcutFocusReason);
}

QString KeyboardCommands::ZoomText(int zoom)
{
    return QString::number(zoom) + QLatin1Char('%');
}

// Stores the percentage, then hands the bookshelf a factor: 130 becomes 1.3. The scroll bar
// follows after the zoom, as the new size changes its range. Callers keep the value within the
// limits; nothing is clamped here.
void KeyboardCommands::ApplyZoom(int zoom)
{
    Settings().ZoomFactor = zoom;
    if (bookshelf.setZoom)
        bookshelf.setZoom(zoom / 100.0);
    if (bookshelf.followScrollBar)
        bookshelf.followScrollBar();
    if (bookshelf.showText)
        bookshelf.showText(ZoomText(zoom), kZoomBannerMs);
}

// In the list view ctrl makes no difference and the selection moves up a row. Over the bookshelf a
// zoom of 395 becomes min(405, 400) = 400; at 400 nothing is applied, so no banner appears either.
void KeyboardCommands::ZoomInOrScrollUp(bool ctrl)
{
    if (IsListView()) {
        SendKey(&m_list, Qt::Key_Up, false);
    } else if (ctrl) {
        const int zoom = Settings().ZoomFactor;
        if (zoom < MaximumZoom)
            ApplyZoom(std::min(zoom + ZoomStep, MaximumZoom));
    } else if (bookshelf.scrollUpOneRow) {
        bookshelf.scrollUpOneRow();
        if (bookshelf.followScrollBar)
            bookshelf.followScrollBar();
    }
    AfterKey();
}

// Mirror of ZoomInOrScrollUp: a zoom of 55 becomes max(45, 50) = 50, and at 50 nothing changes.
void KeyboardCommands::ZoomOutOrScrollDown(bool ctrl)
{
    if (IsListView()) {
        SendKey(&m_list, Qt::Key_Down, false);
    } else if (ctrl) {
        const int zoom = Settings().ZoomFactor;
        if (zoom > MinimumZoom)
            ApplyZoom(std::max(zoom - ZoomStep, MinimumZoom));
    } else if (bookshelf.scrollDownOneRow) {
        bookshelf.scrollDownOneRow();
        if (bookshelf.followScrollBar)
            bookshelf.followScrollBar();
    }
    AfterKey();
}

void KeyboardCommands::OnZoomReset()
{
    // At 100 percent already, the banner and the bookshelf update are skipped.
    if (Settings().ZoomFactor == 100)
        return;
    ApplyZoom(100);
}

void KeyboardCommands::OnMouseWheel(int delta, bool ctrl)
{
    if (!m_dispatch.NoPopupOpen())
        return;
    if (delta > 0)
        ZoomInOrScrollUp(ctrl);
    else
        ZoomOutOrScrollDown(ctrl);
}

// Watches one shelf at a time, so the old one loses the filter first. Null ends the watching. The
// guarded pointer turns null by itself when the shelf is destroyed, which keeps a later call from
// touching it.
void KeyboardCommands::WatchShelfWheel(QWidget* shelf)
{
    if (m_shelf)
        m_shelf->removeEventFilter(this);
    m_shelf = shelf;
    if (m_shelf)
        m_shelf->installEventFilter(this);
}

bool KeyboardCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const bool ctrl = wheel->modifiers().testFlag(Qt::ControlModifier);
        // Returning false lets the shelf handle its own plain wheel. Every other wheel event that
        // gets past this point is consumed, so the list's viewport does not scroll on top of the
        // row move.
        if (watched == m_shelf && !ctrl)
            return false;
        // A purely horizontal wheel has a y of 0; it is swallowed without an action, as
        // OnMouseWheel would take 0 for a downward turn.
        const int delta = wheel->angleDelta().y();
        if (delta != 0)
            OnMouseWheel(delta, ctrl);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardCommands::TypeAheadSearch(const QString& text, bool repeat)
{
    const RowArray& rows = ShownRows();
    const int count = rows.size();
    const int selected = m_list.FocusedRow();
    int begin = selected;
    // With row 4 selected, typing one letter starts at row 5, so pressing the letter again walks
    // through the matches. A longer text starts at row 4, so the selection stays while it still
    // fits.
    if (repeat || text.size() == 1)
        ++begin;
    // Covers no focused row (-1) and a start past the end: with 5 rows and row 4 selected, 5 wraps
    // to 0.
    if (begin < 0 || begin >= count)
        begin = 0;
    if (count == 0) {
        Beep();
        return;
    }
    // Tests each row once, wrapping at the end: 5 rows from 3 gives 3, 4, 0, 1, 2. If the selected
    // row is the sole match, the search ends there without a beep or a new selection.
    for (int step = 0; step < count; ++step) {
        const int row = (begin + step) % count;
        if (GetDisplayTitle(rows[row], true).toLower().startsWith(text)) {
            if (row != selected && selectRow)
                selectRow(row);
            return;
        }
    }
    Beep();
}
