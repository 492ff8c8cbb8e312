/*
 * Carries movies between copy or cut and paste as snapshots held in one process-wide list. Copy
 * and cut both expand the selection and refill the list through FillClipboard; a cut then removes
 * the movies from the store. Pasting writes the snapshots into new slots, together with the source
 * folder recorded when the list was filled. Cut and paste mark the database as modified once they
 * have touched a movie.
 */
#include "collection/MovieClipboard.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordBatches.h"
#include "collection/RecordOperations.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <stdexcept>

int MovieClipboard::Add(int movie, bool withPictures, bool copy)
{
    auto snapshot = std::make_unique<MovieSnapshot>();
    snapshot->Load(movie, withPictures);
    snapshot->SetCopy(copy);
    m_snapshots.push_back(std::move(snapshot));
    return GetCount() - 1;
}

void MovieClipboard::RemoveAll()
{
    m_snapshots.clear();
    const QString folder = GetClipboardFolder();
    // The folder getter gives an empty path when there is no private temporary folder, and that
    // must not reach the deletion.
    if (!folder.isEmpty() && IsFolder(folder))
        SafeDeleteFolder(folder);
}

MovieSnapshot& MovieClipboard::GetAt(int position)
{
    if (position < 0 || position >= GetCount())
        throw std::invalid_argument("MovieClipboard::GetAt: position outside the list");
    // Each snapshot is owned through a pointer, so the reference outlasts later calls of Add and
    // ends with RemoveAll.
    return *m_snapshots[static_cast<std::size_t>(position)];
}

MovieClipboard& TheMovieClipboard()
{
    static MovieClipboard clipboard;
    return clipboard;
}

void RemoveCutMovie(int movie)
{
    if (Settings().Renumber)
        DeleteRecord(movie, MediaFiles::Keep);
    else
        ClearRecord(movie, MediaFiles::Keep);
}

namespace {
// The movies of the selection, a collection row standing for all members of
// its collection (in slot order), each movie once.
QList<int> ExpandSelection(const QList<int>& movies)
{
    const MovieViews& views = Views();
    const bool collectionRows = Settings().ShowCollections && !views.ShowCollectionRows
                                && (!views.ShowResultRows || views.ResultsFiltered);
    const MovieStore& s = Store();
    QList<int> expanded;
    QSet<int> seen;
    const auto add = [&](int movie) {
        if (!seen.contains(movie)) {
            seen.insert(movie);
            expanded.append(movie);
        }
    };
    for (int movie : movies) {
        const qint32 collection = s.collectionId.Signed(movie);
        // An id of -1 means no collection; without this test one such movie would bring in all the
        // others. If slots 2, 5 and 7 share a collection, selecting 5 gives 2, 5, 7, and selecting
        // 7 as well adds nothing.
        if (collectionRows && collection != -1) {
            for (int slot = 0; slot < s.SlotCount(); ++slot)
                if (s.collectionId.Signed(slot) == collection && !s.title[slot].isEmpty())
                    add(slot);
            // The loop passes over slots without a title, so the selected movie is added here in
            // case it was one; otherwise the set drops the repeat.
            add(movie);
        } else {
            add(movie);
        }
    }
    return expanded;
}

int FillClipboard(const QList<int>& movies, bool withPictures, bool copy)
{
    MovieClipboard& clipboard = TheMovieClipboard();
    // Emptying comes first because it also deletes the clipboard folder, where the snapshots of a
    // cut keep their series folders.
    clipboard.RemoveAll();
    clipboard.SetSourceDatabase(GetDatabaseFolder());
    for (int movie : movies)
        clipboard.Add(movie, withPictures, copy);
    return clipboard.GetCount();
}
} // namespace

QString ClipboardFolderMissingMessage()
{
    return QStringLiteral("The movies cannot be cut: KIVO's private temporary folder could not be made, and the "
                          "clipboard needs it.");
}

int CopyMoviesToClipboard(const QList<int>& movies)
{
    return FillClipboard(ExpandSelection(movies), false, true);
}

int CutMoviesToClipboard(const QList<int>& movies)
{
    // A cut keeps series folders in the clipboard folder: without it the
    // movies stay where they are.
    if (GetClipboardFolder().isEmpty()) {
        ShowAppMessageBox(ClipboardFolderMissingMessage(), MessageStyleError);
        return 0;
    }
    QList<int> expanded = ExpandSelection(movies);
    // Every snapshot is taken before the first record goes, since removal deletes the pictures and
    // series folders too. Sorting waits until afterwards, so the clipboard keeps the selection's
    // order.
    const int count = FillClipboard(expanded, true, false);
    // Highest slot first, so that deleting one does not move the others.
    std::sort(expanded.begin(), expanded.end(), std::greater<int>());
    for (int movie : expanded)
        RemoveCutMovie(movie);
    if (!expanded.isEmpty())
        DatabaseModified = 1;
    return count;
}

QList<int> PasteMovieClipboard(int insertBefore)
{
    MovieClipboard& clipboard = TheMovieClipboard();
    const QString source = clipboard.GetSourceDatabase();
    const int count = clipboard.GetCount();
    // The slot count itself is accepted and opens the new slots at the end; the default of -1
    // leads to AddMovieRecord.
    const bool inserting = insertBefore >= 0 && insertBefore <= Store().SlotCount();
    // Inserted slots are opened all at once; snapshot k lands at insertBefore + k.
    if (inserting)
        InsertRecords(insertBefore, count);
    QList<int> filled;
    // With three snapshots and insertBefore 4, snapshot 2 goes to slot 6, then 1 to 5 and 0 to 4,
    // so the returned list is 6, 5, 4.
    for (int k = count - 1; k >= 0; --k) {
        const int slot = inserting ? insertBefore + k : AddMovieRecord();
        clipboard.GetAt(k).Store(slot, Store().movieId.Signed(slot), source, false, false);
        filled.append(slot);
    }
    if (!filled.isEmpty())
        DatabaseModified = 1;
    return filled;
}
