// The main window's movie editor: Add, Insert and Edit wired to the driver,
// which reaches the window's list, selection, save and bookshelf through
// these hooks.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "mainwindow/bookshelf/BookshelfTooltips.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/editing/MovieEditorDriver.h"
#include "mainwindow/commands/SearchCommands.h"

#include <QToolButton>

void MainDialog::CreateEditorDriver()
{
    m_editor = new MovieEditorDriver(*this, *m_list, *m_listCommands, *m_dispatch, this);
    m_editor->currentMovie = [this] { return m_currentMovie; };
    m_editor->selectRow = [this](int row) { SelectRow(row); };
    m_editor->saveDatabase = [this] { return SaveDatabase(); };
    m_editor->restartIdleTimer = [this] { RestartIdleTimer(); };
    m_editor->updateTitle = [this] { UpdateTitle(); };
    m_editor->showCurrentMovieAgain = [this] { ShowCurrentMovie(true); };
    m_editor->currentFilter = [this] { return m_search->CurrentFilter(); };
    m_editor->selectedMoviesOfRows = [this] { return m_editing->SelectedMovies(true); };
    m_editor->setBackEnabled = [this](bool enabled) {
        if (QToolButton* back = m_toolbar.value(Cmd::Back))
            back->setEnabled(enabled);
    };
    m_editor->refreshCovers = [this] {
        if (auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf))
            shelf->RefreshCovers();
    };
    m_editor->showPersonSearch = [this](const QString& person) { m_search->ShowPersonSearch(person); };
    m_editor->openCollectionView = [this](qint32 collectionId) { OpenCollectionView(collectionId); };
    m_editor->hideShelfTooltip = [this] {
        if (m_shelfTooltips)
            m_shelfTooltips->HideTooltip();
    };
    // The cast of the details panel and the movie card's editor button:
    // the editor on its second tab, once the click has been handled.
    connect(this, &MainDialog::movieEditorRequested, m_editor, [this](int movie, int mode) {
        if (mode == 4 && movie == m_currentMovie)
            m_editor->EditFromMovieCard();
    }, Qt::QueuedConnection);
}
