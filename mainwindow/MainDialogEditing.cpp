// The main window's commands that change the collection from the selection:
// delete and the movie clipboard.
#include "mainwindow/MainDialog.h"

#include "mainwindow/CollectionEditCommands.h"

void MainDialog::CreateEditCommands()
{
    m_editing = new CollectionEditCommands(*m_list, *m_listCommands, *m_dispatch, this);
    m_editing->currentMovie = [this] { return m_currentMovie; };
    m_editing->selectRow = [this](int row) { SelectRow(row); };
    m_editing->restartIdleTimer = [this] { RestartIdleTimer(); };
    m_editing->updateTitle = [this] { UpdateTitle(); };
    m_editing->isEditFocused = [this] { return IsEditFocused(); };
    m_editing->updateShelfScroll = [this] { UpdateShelfScrollBar(); };
}
