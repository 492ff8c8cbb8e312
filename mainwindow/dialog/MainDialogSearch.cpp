// The main window's searches: the search commands built on the list, the
// search sheet behind Search and Ctrl+F, the quick-search box and the
// toolbar's Back button.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/SearchCommands.h"
#include "search/sheet/CSearchSheet.h"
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
    // The sheet writes SheetSearchRequest(), the request the runner hands in.
    m_search->runSearchSheet = [this](SearchRequest&) {
        SearchCurrentMovie = CurrentMovie();
        CSearchSheet sheet(this);
        const AppSettings& settings = Settings();
        return sheet.DoModalWithFont(settings.ScreenFont, settings.ScreenFontSize) == QDialog::Accepted;
    };
    m_search->OfferSearchCommand();
    connect(m_clearSearch, &QAbstractButton::clicked, this, [this] { m_dispatch->Dispatch(Cmd::ClearQuickSearch); });
}
