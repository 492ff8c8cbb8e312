// Mark as seen, mark as favourite, add to and remove from a collection,
// over the selected rows.
#include "mainwindow/editing/CollectionEditCommands.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "editor/CCollectionsDialog.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/model/SortOrders.h"
#include "mainwindow/model/SortedInsertion.h"

namespace {
// A function-local static is built at first use, so it does not depend on the order in which
// globals are initialized. While it is empty, the dialog runs by exec().
CollectionEditCommands::CollectionChooser& Chooser()
{
    static CollectionEditCommands::CollectionChooser chooser;
    return chooser;
}
} // namespace

void CollectionEditCommands::SetCollectionChooser(CollectionChooser chooser)
{
    Chooser() = std::move(chooser);
}

// With the current movie unseen and two others seen, all three become seen; the next call makes
// all three unseen. With force the result is seen whatever the current state.
void CollectionEditCommands::ToggleSeen(bool force)
{
    const int current = Current();
    if (current < 0)
        return;
    // Decided from the current movie alone, then applied to the whole selection.
    const bool seen = force || !IsWatched(current);
    for (const int movie : SelectedMovies(true))
        SetWatchedState(movie, seen);
    AfterToggle();
}

void CollectionEditCommands::ToggleFavorite()
{
    const int current = Current();
    if (current < 0)
        return;
    // Worked out before the loop, since the loop may change the current movie's own flag.
    const bool favorite = !IsFavorite(current);
    for (const int movie : SelectedMovies(true))
        SetFavorite(movie, favorite);
    AfterToggle();
}

// Marks the database changed and repaints, but neither saves nor re-sorts; the rows keep their
// places.
void CollectionEditCommands::AfterToggle()
{
    DatabaseModified = 1;
    if (showCurrentMovie)
        showCurrentMovie();
    m_list.viewport()->update();
    if (refreshShelfCovers)
        refreshShelfCovers();
}

void CollectionEditCommands::AddToCollection()
{
    const int current = Current();
    if (current < 0)
        return;
    CCollectionsDialog dialog(&m_list);
    const QString quoted = QLatin1Char('"') + Store().title[current] + QLatin1Char('"');
    dialog.SetTitle(FormatText(SharedText::SelectCollectionFor, QStringLiteral("%s"), quoted));
    const int result = Chooser() ? Chooser()(dialog) : dialog.exec();
    // -1 means that no collection was chosen and is handled like a Cancel, before any record is
    // touched.
    const qint32 collection = dialog.GetCollectionId();
    if (result != QDialog::Accepted || collection == -1)
        return;
    MovieStore& s = Store();
    for (const int row : m_list.SelectedRows())
        if (const int movie = GetMovieOfRow(row); movie >= 0)
            s.collectionId[movie] = quint32(collection);
    DatabaseModified = 1;
    const MovieViews& views = Views();
    // An open collection is rebuilt first, so that ShownRows sorts the new rows. The main list is
    // rebuilt and moves to the collection's row. A result list stays as shown and only the order
    // behind it is renewed.
    if (views.ShowCollectionRows) {
        BuildCollectionList();
        SortRows(ShownRows(), Settings().SortColumn, true, true);
        m_listCommands.RefreshList();
        RebuildSortOrder();
    } else if (!views.ShowResultRows) {
        RebuildSortOrder();
        SortRows(ShownRows(), Settings().SortColumn, true, true);
        m_listCommands.RefreshList();
        if (const int row = FirstRowOfCollection(collection); row >= 0)
            selectRow(row);
    } else {
        RebuildSortOrder();
    }
}

void CollectionEditCommands::RemoveFromCollection()
{
    MovieViews& views = Views();
    MovieStore& s = Store();
    // The movies are gathered first because the loop below changes the row arrays, after which a
    // row number could name another movie.
    QList<int> movies;
    for (const int row : m_list.SelectedRows())
        if (const int movie = GetMovieOfRow(row); movie >= 0)
            movies.append(movie);
    for (const int movie : movies) {
        // Membership is cleared before the search for an heir, so movies removed earlier in the
        // loop cannot inherit the row.
        s.collectionId[movie] = kNone;
        RowArray& all = views.AllMovieRows;
        if (views.ShowCollectionRows || views.ShowResultRows) {
            // The grouped list's row of the collection passes to another member.
            if (const int at = all.indexOf(movie); at >= 0) {
                // Say CollectionRows is 10, 11, 12 and the grouped row holds 10. Removing 10 and
                // 12 passes the row to 12, the last member found, and then to 11, while 10 and 12
                // each get a row of their own. Without an heir the grouped row goes.
                int heir = -1;
                // Only a member still in the collection: one that left it
                // earlier in this loop has its own row already.
                for (int r = views.CollectionRows.size() - 1; r >= 0 && heir < 0; --r)
                    if (const int other = views.CollectionRows[r];
                        other != movie && s.collectionId.Signed(other) == views.OpenCollectionId)
                        heir = other;
                if (heir >= 0)
                    all[at] = heir;
                else
                    all.removeAt(at);
            }
        }
        // A movie that has its own row already (collections not grouped) keeps that one.
        if (!all.contains(movie))
            InsertIntoSortedViews(movie, true);
    }
    DatabaseModified = 1;
    if (views.ShowCollectionRows) {
        BuildCollectionList();
        // When the last member has left, the empty collection view is closed and the list starts
        // again at row 0.
        if (views.CollectionRows.isEmpty()) {
            views.ShowCollectionRows = false;
            m_listCommands.RefreshList();
            selectRow(0);
            return;
        }
    }
    m_listCommands.RefreshList();
}
