/*
 * Carries out the list's commands: sorting, refreshing, picking a random movie, and the Home and
 * Right keys. One handler is registered for all the ids of ListCommandIds and branches on the
 * command. The sorting methods share a pattern: remember the current movie, reorder the shown
 * rows, refresh the model, then select the movie again at its new row. The function members such
 * as restartIdleTimer and listRefreshed are optional and are tested before each call.
 */
#include "mainwindow/list/CollectionListViewCommands.h"

#include "app/AppSettings.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/KeyForwarding.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "mainwindow/model/SortOrders.h"
#include "ui/FancyMessageBox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kNoUnseenMovieText = 4054;

// The constructor and the destructor both use this list, so whatever is registered is also
// unregistered. Entries of the sort menu with a negative argument are left out; the commands
// without a column are named one by one.
std::vector<int> ListCommandIds()
{
    std::vector<int> ids;
    for (const CommandEntry& entry : CommandTable())
        if (entry.kind == CommandKind::Command
            && ((entry.source == CommandSource::SortMenu && entry.argument >= 0)
                || entry.source == CommandSource::GroupSortMenu))
            ids.push_back(entry.id);
    for (int id : {int(Cmd::ReverseSort), int(Cmd::SecondarySort), int(Cmd::Refresh), int(Cmd::Random),
                   int(Cmd::RandomKey), int(Cmd::RandomF7), int(Cmd::RandomShortcut), int(Cmd::HomeKey),
                   int(Cmd::ShiftHomeKey), int(Cmd::RightKey), int(Cmd::ShiftRightKey)})
        ids.push_back(id);
    return ids;
}

// The focused edit box, if an edit box has the focus.
QWidget* FocusedEdit()
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus))
        return focus;
    return nullptr;
}

bool BookshelfShown()
{
    // The setting counts the other way round from what one might expect: 0 shows the bookshelf,
    // any other value the table.
    return Settings().Bookshelf == 0;
}

} // namespace

CollectionListViewCommands::CollectionListViewCommands(CollectionListView& view, CommandDispatch& dispatch,
                                                       QObject* parent)
    : QObject(parent), m_view(view), m_dispatch(dispatch)
{
    for (int id : ListCommandIds()) {
        m_dispatch.Register(id, [this](int command) {
            // A negative result means that the command does not stand for a column, and the next
            // branches are tried.
            if (const int column = SortColumnOfCommand(command); column >= 0) {
                SortByColumn(column, false, false);
            } else if (ApplyGroupSortCommand(command)) {
                SortCurrentView();
                RefreshList();
            } else if (command == Cmd::ReverseSort) {
                // The same call as choosing the current column again; keepDirection is false, so
                // the direction is free to change.
                SortByColumn(Settings().SortColumn, false, false);
            } else if (command == Cmd::SecondarySort) {
                Settings().SortSecondaryColumn = Settings().SortSecondaryColumn ? 0 : 1;
            } else if (command == Cmd::Refresh) {
                OnRefresh();
            } else if (command == Cmd::HomeKey || command == Cmd::ShiftHomeKey) {
                OnHomeKey(command == Cmd::ShiftHomeKey ? Qt::ShiftModifier : Qt::NoModifier);
            } else if (command == Cmd::RightKey || command == Cmd::ShiftRightKey) {
                OnRightKey(command == Cmd::ShiftRightKey ? Qt::ShiftModifier : Qt::NoModifier);
            } else {
                // The four random commands end here, and so would any id added to ListCommandIds
                // without a branch of its own.
                OnRandomMovie();
            }
        });
    }
}

CollectionListViewCommands::~CollectionListViewCommands()
{
    // The handlers hold a pointer to this object and must not be called once it is gone.
    for (int id : ListCommandIds())
        m_dispatch.Unregister(id);
}

void CollectionListViewCommands::SelectMovie(int movie)
{
    // No movie means the first row. If the movie has no row and the lookup gives a negative
    // number, SelectRow clears the selection, whereas SortByColumn falls back to the first row.
    const int row = movie < 0 ? 0 : GetRowOfMovie(movie);
    m_view.SelectRow(row);
}

void CollectionListViewCommands::SortByColumn(int column, bool keepDirection, bool force)
{
    // Taken before sorting, because afterwards the same row can hold another movie.
    const int movie = m_view.CurrentMovie();
    const bool sorted = SortRows(ShownRows(), column, keepDirection, force);
    m_view.ListModel()->HeadersChanged();
    RefreshList();
    const int row = movie < 0 ? -1 : GetRowOfMovie(movie);
    m_view.SelectRow(row < 0 ? 0 : row);
    // The timer starts again only if SortRows reports that it sorted.
    if (sorted && restartIdleTimer)
        restartIdleTimer();
}

void CollectionListViewCommands::SortCurrentView()
{
    const int movie = m_view.CurrentMovie();
    // Keeps column and direction but forces the sort, since the column is unchanged while the
    // rules for ordering may not be.
    if (SortRows(ShownRows(), Settings().SortColumn, true, true) && restartIdleTimer)
        restartIdleTimer();
    m_view.ListModel()->HeadersChanged();
    m_view.ListModel()->Refresh();
    SelectMovie(movie);
}

void CollectionListViewCommands::RefreshList()
{
    m_view.ListModel()->Refresh();
    m_view.ApplyRowColours();
    CountMovies();
    if (listRefreshed)
        listRefreshed();
    // Every refresh moves the keyboard focus to the list, so callers should expect another focused
    // widget to lose it.
    m_view.setFocus();
}

void CollectionListViewCommands::OnRefresh()
{
    const int movie = m_view.CurrentMovie();
    const MovieViews& views = Views();
    // A collection view rebuilds its own list and the full view its sort order. Result rows are
    // not rebuilt, only sorted again below.
    if (views.ShowCollectionRows)
        BuildCollectionList();
    else if (!views.ShowResultRows)
        RebuildSortOrder();
    SortRows(ShownRows(), Settings().SortColumn, true, true);
    RefreshList();
    SelectMovie(movie);
}

void CollectionListViewCommands::ToggleCollectionGroups()
{
    // The collection view is left before ShownRows is asked, so the sort below does not work on
    // the rows of a single collection.
    Views().ShowCollectionRows = false;
    Settings().ShowCollections = Settings().ShowCollections ? 0 : 1;
    RebuildSortOrder();
    SortRows(ShownRows(), Settings().SortColumn, true, true);
    RefreshList();
    // The toggle changes which rows there are, so the selection starts at the top instead of
    // looking for the former movie.
    m_view.SelectRow(0);
}

bool CollectionListViewCommands::OnRandomMovie()
{
    const bool onlyUnseen = Settings().OnlyUnseenRandom != 0;
    const RandomPick pick = PickRandomRow(ShownRows(), onlyUnseen);
    if (pick.outcome != RandomPickOutcome::Picked) {
        // The message speaks of unseen movies, so it appears only with that restriction on.
        // Otherwise a failed pick just returns false.
        if (onlyUnseen)
            ShowFancyMessageBoxById(kNoUnseenMovieText, FancyIconInformation);
        return false;
    }
    if (Settings().ExpandMovieDetailsPanelForRandomMovie && showDetailsForRandom)
        showDetailsForRandom();
    m_view.SelectRow(pick.row);
    if (restartIdleTimer)
        restartIdleTimer();
    return true;
}

void CollectionListViewCommands::OnHomeKey(Qt::KeyboardModifiers modifiers)
{
    QAction* command = m_dispatch.Action(modifiers & Qt::ShiftModifier ? Cmd::ShiftHomeKey : Cmd::HomeKey);
    // As a command key, Home comes here even while an edit box has the focus, so it is passed on
    // to that box and its cursor can move. Only without such a box does the key act on the table
    // or the bookshelf.
    if (QWidget* edit = FocusedEdit())
        SendKeyPastCommand(edit, Qt::Key_Home, modifiers, command);
    else if (!BookshelfShown())
        // A table's Home goes to the first column (and Ctrl+Home moves only the
        // focus); the list's Home selects the first row.
        m_view.MoveToRow(0, modifiers & Qt::ShiftModifier);
    else if (bookshelfHome)
        bookshelfHome();
    if (restartIdleTimer)
        restartIdleTimer();
}

void CollectionListViewCommands::OnRightKey(Qt::KeyboardModifiers modifiers)
{
    QAction* command = m_dispatch.Action(modifiers & Qt::ShiftModifier ? Cmd::ShiftRightKey : Cmd::RightKey);
    // Right goes to a focused edit box first, then to the bookshelf. With the table shown it moves
    // nothing, but the idle timer still starts again.
    if (QWidget* edit = FocusedEdit())
        SendKeyPastCommand(edit, Qt::Key_Right, modifiers, command);
    else if (BookshelfShown() && bookshelfRight)
        bookshelfRight();
    if (restartIdleTimer)
        restartIdleTimer();
}
