// Copy, Cut, Paste and Append over the program's movie clipboard, and the
// cover picture to the system clipboard.
#include "mainwindow/editing/CollectionEditCommands.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieClipboard.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "ui/FancyMessageBox.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace {
// Shared by PasteMovies and OnAppend, which both stop here before they touch the clipboard or the
// store.
void RefusePasteIntoResults()
{
    ShowFancyMessageBox(GetText(4067), FancyIconInformation);
}

// Whether the grouped all-movies list already has the row of the movie's collection.
bool CollectionHasRow(int movie)
{
    // An id of -1 means the movie belongs to no collection; with "ShowCollections" off there are
    // no grouped rows to look for.
    const qint32 collection = Store().collectionId.Signed(movie);
    if (collection == -1 || !Settings().ShowCollections)
        return false;
    // The movie itself is skipped, so the answer is about another member's row; PasteAt tests the
    // movie's own row separately.
    for (const qint32 entry : Views().AllMovieRows)
        if (entry != movie && Store().collectionId.Signed(entry) == collection)
            return true;
    return false;
}
} // namespace

void CollectionEditCommands::CopySelection(bool withPictures, bool sourceKept)
{
    // Without a current movie the clipboard keeps its earlier contents, because RemoveAll runs
    // only after this test.
    if (Current() < 0) {
        Idle();
        return;
    }
    MovieClipboard& clipboard = TheMovieClipboard();
    clipboard.RemoveAll();
    clipboard.SetSourceDatabase(GetDatabaseFolder());
    const bool insideCollection = Views().ShowCollectionRows;
    for (const int movie : SelectedMovies(true)) {
        const int position = clipboard.Add(movie, withPictures, sourceKept);
        // A copy taken inside a collection view does not carry the collection along.
        if (insideCollection)
            clipboard.GetAt(position).DropCollection();
    }
    // The title is written by one hook only: the count is announced where that hook is set,
    // otherwise the plain title is refreshed.
    if (announceClipboard)
        announceClipboard(clipboard.GetCount());
    else if (updateTitle)
        updateTitle();
    Idle();
}

void CollectionEditCommands::CutSelection()
{
    // The clipboard folder holds the cut movies' pictures and series folders.
    if (GetClipboardFolder().isEmpty()) {
        ShowAppMessageBox(ClipboardFolderMissingMessage(), MessageStyleError);
        return;
    }
    // The snapshots have to be taken before the records go. With "EnableDelete" off nothing is
    // removed, and the cut ends as a copy with pictures.
    CopySelection(true, false);
    // A cut never takes media files along to the trash.
    if (Settings().EnableDelete && DeleteSelection(true, MediaFiles::Keep) && announceClipboard)
        announceClipboard(TheMovieClipboard().GetCount()); // the delete's refresh showed the counts
}

void CollectionEditCommands::PasteMovies()
{
    const MovieViews& views = Views();
    if (views.ShowResultRows) {
        RefusePasteIntoResults();
        return;
    }
    if (TheMovieClipboard().GetCount() == 0) {
        Idle();
        return;
    }
    // The current movie gives both the slot and the row: movie 7 shown at row 3 leads to
    // PasteAt(7, 3). If it has no row of its own in the all-movies list, indexOf gives -1 and the
    // row becomes 0. Inside a collection view the movies go into free slots instead.
    const int current = Current();
    if (!views.ShowCollectionRows && current >= 0)
        PasteAt(current, std::max(0, views.AllMovieRows.indexOf(current)));
    else
        PasteAt(-1, -1);
}

void CollectionEditCommands::OnAppend()
{
    if (Views().ShowResultRows) {
        RefusePasteIntoResults();
        return;
    }
    if (TheMovieClipboard().GetCount() == 0)
        return;
    // SlotCount is one past the last slot, so the new records follow all existing ones.
    PasteAt(Store().SlotCount(), -1);
}

void CollectionEditCommands::PasteAt(int insertBefore, int row)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const QList<int> written = PasteMovieClipboard(insertBefore);
    // The views hold movie indexes, so they are adjusted for the inserted slots before the new
    // movies are added to them. Filling free slots (-1) shifts no index.
    if (insertBefore >= 0)
        FixViewsAfterInsert(insertBefore, static_cast<int>(written.size()));
    ClearRandomPickHistory();

    // Written last snapshot first: the clipboard's order is the reverse.
    QList<int> pasted(written.rbegin(), written.rend());
    MovieViews& views = Views();
    if (views.ShowCollectionRows) {
        for (const int movie : written)
            views.CollectionRows.append(movie);
    } else {
        RowArray& all = views.AllMovieRows;
        // The row is capped at the end of the list. From row 3, the first pasted movie goes to 3
        // and the next to 4, which keeps the clipboard's order; a skipped movie does not advance
        // the position.
        int at = row < 0 ? all.size() : std::min(row, all.size());
        for (const int movie : pasted) {
            // A collection gets one row at most: the first pasted member of an unlisted collection
            // becomes its row, and the members after it are skipped here.
            if (all.contains(movie) || CollectionHasRow(movie))
                continue;
            all.insert(at++, movie);
        }
    }
    m_listCommands.RefreshList();
    const int first = pasted.isEmpty() ? -1 : pasted.first();
    // Looked up only after RefreshList, when the rows have their final places. A movie without a
    // row, or an empty paste, selects row 0.
    selectRow(std::max(0, GetRowOfMovie(first)));
    QGuiApplication::restoreOverrideCursor();
    DatabaseModified = 1;
    Idle();
}

void CollectionEditCommands::CopyCoverToClipboard()
{
    const int movie = Current();
    if (movie < 0)
        return;
    // QImage is null when the file is absent or unreadable, so the one message below covers a
    // missing cover as well as a missing clipboard.
    const QImage cover(GetThumbnailPath(movie, false));
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (cover.isNull() || !clipboard) {
        ShowFancyMessageBox(QStringLiteral("Unable to set Clipboard data"), FancyIconInformation);
        return;
    }
    clipboard->setImage(cover);
}
