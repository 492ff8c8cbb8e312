// The bookshelf's tooltips and movie card in the main window: switched on
// by timer 12351 and after every load when "ShowToolTipsInBookShelf" is
// above 0, closed before every command, and the card's clicks answered
// here.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieViews.h"
#include "mainwindow/bookshelf/BookshelfTooltips.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/commands/SearchCommands.h"
#include "media/widgets/TrailerLink.h"

void MainDialog::CreateShelfTooltips()
{
    auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf);
    if (!shelf)
        return;
    m_shelfTooltips = new BookshelfTooltips(shelf);
    MovieCardActions actions;
    actions.openTrailer = [](const QString& trailer) { ::OpenTrailer(trailer); };
    actions.editFromCard = [this](int movie) { EditFromMovieCard(movie); };
    m_shelfTooltips->SetCardActions(std::move(actions));
    if (m_search)
        m_search->hideShelfTooltip = [this] { m_shelfTooltips->HideTooltip(); };
    // Every command closes it first.
    connect(m_dispatch, &CommandDispatch::dispatching, m_shelfTooltips, &BookshelfTooltips::HideTooltip);
    connect(this, &MainDialog::databaseShown, this, &MainDialog::EnableShelfTooltips);
}

void MainDialog::EnableShelfTooltips()
{
    if (m_shelfTooltips)
        m_shelfTooltips->EnableTooltips(Settings().ShowToolTipsInBookShelf > 0);
}

void MainDialog::EditFromMovieCard(int movie)
{
    // The card's movie becomes the current movie first.
    m_currentMovie = movie;
    const int row = GetRowOfMovie(movie);
    if (row >= 0)
        m_list->SelectRow(row);
    ShowCurrentMovie(false);
    emit movieEditorRequested(movie, 4);
}
