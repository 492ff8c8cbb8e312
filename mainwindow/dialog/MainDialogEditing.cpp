// The main window's commands that change the collection from the selection
// (delete, the movie clipboard, seen, favourite, remove from collection),
// the context menu on the list and the bookshelf, and the toolbar buttons
// that follow the selection.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieClipboard.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/ContextMenu.h"
#include "mainwindow/model/CurrentMovieDisplay.h"
#include "mainwindow/editing/LoanCommands.h"
#include "mainwindow/editing/MediaTransferCommands.h"

#include <QCursor>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
// Connects the editing, media transfer and loan command objects to the window and keeps the
// context menu and toolbar in step with the selection. The command objects reach the selection,
// the title and the bookshelf through hooks set in CreateEditCommands, while the loan buttons and
// the context menu go through m_dispatch. The hooks read m_currentMovie when they are called, so
// they follow the selection. kLockedFlag is the bit in a movie's flags that blocks the Delete
// button.
constexpr int kLockedFlag = 0x10;
} // namespace

// Needs the list, its commands, the dispatcher and the loan controls to exist already, as they are
// dereferenced here. m_editing is made first because later hooks are built on it.
void MainDialog::CreateEditCommands()
{
    m_editing = new CollectionEditCommands(*m_list, *m_listCommands, *m_dispatch, this);
    m_editing->currentMovie = [this] { return m_currentMovie; };
    m_editing->selectRow = [this](int row) { SelectRow(row); };
    m_editing->restartIdleTimer = [this] { RestartIdleTimer(); };
    m_editing->updateTitle = [this] { UpdateTitle(); };
    m_editing->announceClipboard = [this](int count) { AnnounceClipboard(count); };
    m_editing->isEditFocused = [this] { return IsEditFocused(); };
    m_editing->showCurrentMovie = [this] { ShowCurrentMovie(false); };
    m_editing->refreshShelfCovers = [this] {
        if (auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf))
            shelf->RefreshCovers();
    };
    m_editing->updateShelfScroll = [this] { UpdateShelfScrollBar(); };
    m_dispatch->Register(Cmd::ShowCollections, [this](int) { m_listCommands->ToggleCollectionGroups(); });

    m_mediaTransfer = new MediaTransferCommands(*this, *m_dispatch, this);
    m_mediaTransfer->selectedMovies = [this] { return m_editing->SelectedMovies(true); };
    m_mediaTransfer->saveDatabase = [this] { return SaveDatabase(); };
    // Forced, unlike the editing hook above, so that cover and details are refreshed even when the
    // movie number stays the same.
    m_mediaTransfer->showCurrentMovie = [this] { ShowCurrentMovie(true); };
    m_mediaTransfer->restartIdleTimer = [this] { RestartIdleTimer(); };

    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates, so the viewport and not
    // the list does the mapping.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OnContextMenuMessage(m_list->viewport()->mapToGlobal(at)); });
    if (auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf))
        connect(shelf, &CBookShelf::ContextMenuRequested, this, [this] { OnContextMenuMessage(QCursor::pos()); });
    connect(m_list, &CollectionListView::selectionChanged, this, [this] { UpdateSelectionButtons(); });

    m_loans = new LoanCommands(*m_loanName, *m_loanDateText, *m_loanDatePicker, *m_loanButton, *m_dispatch, this);
    m_loans->currentMovie = [this] { return m_currentMovie; };
    m_loans->selectRow = [this](int row) { SelectRow(row); };
    m_loans->firstSelectedRow = [this] {
        const QVector<int> rows = m_list->SelectedRows();
        return rows.isEmpty() ? -1 : rows.first();
    };
    m_loans->repaintRows = [this] {
        m_list->viewport()->update();
        m_bookshelf->update();
    };
    // Takes over the hook given to m_editing above, so that assignment has to come first.
    m_loans->refreshShelfCovers = m_editing->refreshShelfCovers;
    m_loans->updateLoanControls = [this] {
        const bool collectionRow = m_currentMovie >= 0 && IsCollectionRow(m_currentMovie);
        UpdateLoanControls(collectionRow ? -1 : m_currentMovie, collectionRow);
    };
    m_loans->restartIdleTimer = [this] { RestartIdleTimer(); };
    // History is available only for a valid slot with loan data; the range check comes before the
    // lookup because the number can be -1 or past the end.
    m_loans->updateHistoryButton = [this] {
        const int movie = m_currentMovie;
        m_historyButton->setEnabled(movie >= 0 && movie < Store().SlotCount() && !Store().loan[movie].isEmpty());
    };
    connect(m_loanButton, &QPushButton::clicked, this, [this] { m_dispatch->Dispatch(LoanButtonId); });
    connect(m_historyButton, &QPushButton::clicked, this, [this] { m_dispatch->Dispatch(HistoryButtonId); });
}

void MainDialog::OnContextMenuMessage(const QPoint& globalPosition)
{
    if (m_currentMovie < 0)
        return;
    // The idle timer is halted before the menu runs and restarted once RunContextMenu returns. The
    // early return above leaves the timer untouched.
    if (QTimer* idle = m_timers.value(IdleTimer))
        idle->stop();
    ContextMenuInput input = ContextMenuInputFor(m_currentMovie);
    input.clipboardFilled = TheMovieClipboard().GetCount() > 0;
    if (auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf))
        input.shelfSelection = shelf->GetSelectedCount() > 0;
    else
        input.shelfSelection = !m_list->SelectedRows().isEmpty();
    input.hasCover = m_hasCover;
    input.fullScreen = m_fullScreen;
    RunContextMenu(BuildContextMenuItems(input), *m_dispatch, this, globalPosition);
    RestartIdleTimer();
}

void MainDialog::UpdateEditDeleteButtons()
{
    const bool anyRow = m_list->ListModel()->rowCount() > 0;
    if (QToolButton* edit = ToolbarButton(Cmd::Edit))
        edit->setEnabled(anyRow && m_currentMovie >= 0 && m_dispatch->IsAvailable(Cmd::Edit));
    if (QToolButton* remove = ToolbarButton(Cmd::Delete)) {
        const QVector<int> rows = anyRow ? m_list->SelectedRows() : QVector<int>();
        bool enabled = Settings().EnableDelete && !rows.isEmpty() && m_dispatch->IsAvailable(Cmd::Delete);
        // One locked movie in the selection is enough to disable Delete, and testing enabled first
        // keeps later rows from turning it on again. Flags 0x13 & 0x10 give 0x10, so the button
        // goes off; 0x03 gives 0 and leaves it on. Rows without a movie are passed over.
        for (const int row : rows)
            if (const int movie = GetMovieOfRow(row); enabled && movie >= 0)
                enabled = (Store().flags[movie] & kLockedFlag) == 0;
        remove->setEnabled(enabled);
    }
}

void MainDialog::UpdateSelectionButtons()
{
    UpdateEditDeleteButtons();
    ShowCurrentMovie(false);
    if (QToolButton* back = ToolbarButton(Cmd::Back))
        back->setEnabled(Views().ShowResultRows || Views().ShowCollectionRows);
    const bool collectionRow = m_currentMovie >= 0 && IsCollectionRow(m_currentMovie);
    // Repeated here because ShowCurrentMovie(false) returns early when the movie has not changed,
    // which would leave the loan controls as they were.
    UpdateLoanControls(collectionRow ? -1 : m_currentMovie, collectionRow);
}
