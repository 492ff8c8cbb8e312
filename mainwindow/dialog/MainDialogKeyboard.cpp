// The main window's navigation keys, zoom and type-ahead over the shown list.
#include "mainwindow/dialog/MainDialog.h"

#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/KeyboardCommands.h"

#include <QGuiApplication>

namespace {

// Wires the navigation keys to the list and, if there is one, to the bookshelf. The shelf's arrow,
// Home and End moves ask ShiftHeld at the moment they run, so they see the current Shift state and
// not the one at setup.
bool ShiftHeld()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace

void MainDialog::CreateKeyboardCommands()
{
    m_keyboard = new KeyboardCommands(*m_list, *m_dispatch, *m_quickSearch, this);
    m_keyboard->isEditFocused = [this] { return IsEditFocused(); };
    m_keyboard->selectRow = [this](int row) { SelectRow(row); };
    m_keyboard->restartIdleTimer = [this] { RestartIdleTimer(); };
    ConnectBookshelfKeys();
}

// If m_bookshelf is not a CBookShelf, the cast gives null and the shelf hooks stay unset. The
// lambdas keep the raw pointer, so the shelf must live as long as they can be called.
void MainDialog::ConnectBookshelfKeys()
{
    auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf);
    if (!shelf)
        return;
    BookshelfMoves& moves = m_keyboard->bookshelf;
    moves.moveDown = [shelf] { shelf->MoveDown(ShiftHeld()); };
    moves.moveUp = [shelf] { shelf->MoveUp(ShiftHeld()); };
    moves.moveLeft = [shelf] { shelf->MoveLeft(ShiftHeld()); };
    moves.moveEnd = [shelf] { shelf->MoveEnd(ShiftHeld()); };
    moves.pageDown = [shelf](bool moveFocus) { shelf->PageDown(moveFocus); };
    moves.pageUp = [shelf](bool moveFocus) { shelf->PageUp(moveFocus); };
    moves.scrollUpOneRow = [shelf] { shelf->ScrollUpOneRow(); };
    moves.scrollDownOneRow = [shelf] { shelf->ScrollDownOneRow(); };
    moves.setZoom = [shelf](double factor) { shelf->SetZoom(factor); };
    moves.followScrollBar = [this] { UpdateShelfScrollBar(); };
    moves.showText = [shelf](const QString& text, int milliseconds) { shelf->SetSearchText(text, milliseconds); };
    m_keyboard->WatchShelfWheel(shelf);
    // Right and Home are hooked into the list commands, not into BookshelfMoves like the other
    // moves.
    m_listCommands->bookshelfRight = [shelf] { shelf->MoveRight(ShiftHeld()); };
    m_listCommands->bookshelfHome = [shelf] { shelf->MoveHome(ShiftHeld()); };
}
