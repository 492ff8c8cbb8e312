// Switching and reloading databases.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/model/DatabaseSwitching.h"
#include "mainwindow/frame/MainMenus.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/MessagePump.h"

#include <QApplication>

#include <optional>

// Fills the database menu and loads the database picked from it. OnDatabaseMenu saves pending
// changes, makes the chosen number current and calls ReloadDatabase, which empties the store and
// list, runs OpenDatabase on a worker while messages are pumped, then sorts and shows the result.
// During the load, m_reloading is set, and the input hold and the disabled window keep the user
// away from half-filled data.
void MainDialog::FillDatabaseMenu()
{
    m_menus->FillDatabaseMenu(StoreDatabaseNames());
}

void MainDialog::OnDatabaseMenu(int commandId)
{
    // Menu ids run upward from Cmd::DatabaseFirst, so DatabaseFirst + 2 means database 2.
    const int number = commandId - Cmd::DatabaseFirst;
    // Unsaved changes are never left behind: a switch whose save failed
    // does not happen.
    if (DatabaseModified && !SaveDatabase())
        return;
    if (number == Settings().CurrentDatabase)
        return;
    if (!MakeDatabaseCurrent(number))
        return;
    ReloadDatabase(true);
    RestartIdleTimer();
}

void MainDialog::ReloadDatabase(bool switching)
{
    // Nothing may read the store while the worker fills it: the list shows
    // no rows and the window's input is held (CollectionInputHold.h).
    std::optional<LoadingDatabaseHold> hold(std::in_place);
    ClearAllRecords();
    m_list->ListModel()->Refresh();
    SelectRow(-1);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    CImportingProgressDialog progress;
    progress.SetBusy(true);
    progress.SetImage(switching ? QStringLiteral("IDP_HOURGLASS") : QStringLiteral("IDP_RED_CLOCK"), 85);
    progress.Open(this, GetText(switching ? 4335 : 4336));
    progress.AddLine(QString());

    setEnabled(false);
    m_reloading = true;
    try {
        RunWorkerWhilePumping([this, &progress] {
            progress.AddLine(GetText(SharedText::LoadingDatabase));
            OpenDatabase();
            progress.ReplaceLastLine(GetText(SharedText::Sorting));
        });
    } catch (...) {
        // An exception from the load lands here; the flag and the hold are cleared before
        // AbandonLoad runs, and the exception then goes on to the caller.
        m_reloading = false;
        hold.reset();
        AbandonLoad();
        throw;
    }
    m_reloading = false;
    hold.reset();

    SortAfterLoad(false);
    setEnabled(true);
    progress.DestroyWindow();
    QApplication::restoreOverrideCursor();
    // Focus comes after setEnabled(true), since a disabled widget cannot take it.
    m_list->setFocus();
    ApplyOpenOutcome();
    emit databaseShown();
}
