// The keys the main window takes before its controls: F1 (the online help),
// Ctrl+A (select all) and the type-ahead with F3 and the umlaut keys.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/commands/MainWindowKeyFilter.h"
#include "mainwindow/model/MainWindowTypeAhead.h"
#include "ui/WebLinks.h"

void MainDialog::InstallKeyFilter()
{
    m_typeAhead = std::make_unique<MainWindowTypeAhead>();
    m_typeAhead->search = [this](const QString& text, bool repeat) {
        // The rows are the loading worker's until the load has ended.
        if (!CollectionInputHeld())
            TypeAheadSearch(text, repeat);
    };
    m_typeAhead->startClearTimer = [this](int milliseconds) { StartTimer(TypeAheadTimer, milliseconds); };
    m_keyFilter = new MainWindowKeyFilter(this, *m_typeAhead);
    m_keyFilter->isEditFocused = [this] { return IsEditFocused(); };
    m_keyFilter->help = [] { OnHelp(); };
    m_keyFilter->selectAll = [this] { SelectAll(); };
    m_keyFilter->copy = [this] { m_dispatch->Dispatch(CollectionEditCommands::CopyCommand); };
    m_keyFilter->cut = [this] { m_dispatch->Dispatch(CollectionEditCommands::CutCommand); };
    m_keyFilter->paste = [this] { m_dispatch->Dispatch(CollectionEditCommands::PasteCommand); };
    // Esc leaves full screen wherever the focus is.
    connect(m_list, &CollectionListView::escapePressed, this, [this] {
        if (m_fullScreen)
            OnFullScreen();
    });
}

bool MainDialog::OnHelp()
{
    return OpenWebAddress(OnlineHelpAddress(Settings()));
}

void MainDialog::SelectAll()
{
    m_list->selectAll();
    UpdateTitle();
}
