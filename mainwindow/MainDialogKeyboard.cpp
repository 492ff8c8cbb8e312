// The main window's navigation keys, zoom and type-ahead over the shown list.
#include "mainwindow/MainDialog.h"

#include "mainwindow/KeyboardCommands.h"

void MainDialog::CreateKeyboardCommands()
{
    m_keyboard = new KeyboardCommands(*m_list, *m_dispatch, *m_quickSearch, this);
    m_keyboard->isEditFocused = [this] { return IsEditFocused(); };
    m_keyboard->selectRow = [this](int row) { SelectRow(row); };
    m_keyboard->restartIdleTimer = [this] { RestartIdleTimer(); };
}
