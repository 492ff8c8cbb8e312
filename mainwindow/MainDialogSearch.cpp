// The main window's searches: the search commands built on the list, the
// quick-search box and the toolbar's Back button.
#include "mainwindow/MainDialog.h"

#include "mainwindow/CollectionListView.h"
#include "mainwindow/CommandDispatch.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/SearchCommands.h"
#include "ui/CFancyImage.h"

#include <QLineEdit>
#include <QToolButton>

void MainDialog::CreateSearchCommands()
{
    m_search = new SearchCommands(*m_list, *m_listCommands, *m_dispatch, *m_quickSearch, this);
    m_search->selectRow = [this](int row) { SelectRow(row); };
    m_search->updateTitle = [this] { UpdateTitle(); };
    m_search->restartIdleTimer = [this] { RestartIdleTimer(); };
    m_search->setBackEnabled = [this](bool enabled) {
        if (QToolButton* back = m_toolbar.value(Cmd::Back))
            back->setEnabled(enabled);
    };
    m_search->leaveFullScreen = [this] {
        if (!isFullScreen())
            return false;
        if (!m_dispatch->Dispatch(Cmd::FullScreen))
            showNormal();
        return true;
    };
    connect(m_clearSearch, &QAbstractButton::clicked, this, [this] { m_dispatch->Dispatch(Cmd::ClearQuickSearch); });
}
