// Delete: the question, the records (highest index first, removed with
// "Renumber" or emptied), the collections whose grouped row was selected,
// the trailing free records and the view that follows.
#include "mainwindow/editing/CollectionEditCommands.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordBatches.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/model/SortOrders.h"
#include "media/MediaPaths.h"
#include "ui/FancyMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Bit of a movie's flags that OnDelete tests; when it is set, being the current movie is not
// enough to get the movie deleted.
constexpr int kLockedFlag = 0x10;

// Removes the collection's four side-list entries; false when it is not listed.
bool RemoveCollectionEntries(qint32 id)
{
    // The four lists are parallel: the position found in collectionIds is used for all of them, so
    // it is looked up before that list loses its entry. Each list is checked against its own
    // length, since one may be shorter: at position 2, a list of two entries is left alone.
    MovieStore& s = Store();
    const int at = s.collectionIds.indexOf(static_cast<quint32>(id));
    if (at < 0)
        return false;
    for (TextArray* list : {&s.collectionNames, &s.collectionSortNames})
        if (at < list->size())
            list->removeAt(at);
    for (NumberArray* list : {&s.collectionIds, &s.collectionWatchedCache})
        if (at < list->size())
            list->removeAt(at);
    return true;
}

void DeleteCollectionPictures(qint32 id)
{
    // The same file name is used in all three folders. A picture that does not exist makes
    // QFile::remove return false, which is ignored here.
    const QString name = u'/' + CollectionPictureName(id);
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        QFile::remove(folder + name);
}

// No free records stay at the end of the collection.
void TrimTrailingFreeRecords()
{
    const MovieStore& s = Store();
    // An empty title marks a free record. With 10 slots of which 4, 7, 8 and 9 are free, first
    // stops at 7 and the last three go; slot 4 stays, because a titled movie follows it.
    int first = s.SlotCount();
    while (first > 0 && s.title[first - 1].isEmpty())
        --first;
    std::vector<int> trailing;
    for (int movie = first; movie < s.SlotCount(); ++movie)
        trailing.push_back(movie);
    // These records are really removed even with "Renumber" off: no movie stands behind them, so
    // no movie's index changes.
    DeleteRecords(std::move(trailing), MediaFiles::Keep);
}

} // namespace

void CollectionEditCommands::OnDelete()
{
    // The key press is delivered to the edit box at once, and the command ends here even if no
    // widget has the focus, so typing in a box never deletes a movie.
    if (isEditFocused && isEditFocused()) {
        if (QWidget* edit = QApplication::focusWidget()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
        }
        return;
    }
    if (!Settings().EnableDelete)
        return;
    const int current = Current();
    const bool unlockedCurrent = current >= 0 && (Store().flags[current] & kLockedFlag) == 0;
    if (!unlockedCurrent && m_list.SelectedRows().isEmpty())
        return;
    DeleteSelection(false);

    MovieViews& views = Views();
    // Checked after the deletion, when CollectionRows shows what is left. The open collection's id
    // is needed to remove its entries, so it is reset to -1 only afterwards, and the sort order is
    // rebuilt before the view is sorted by it.
    if (views.ShowCollectionRows && views.CollectionRows.isEmpty()) {
        views.ShowCollectionRows = false;
        RemoveCollectionEntries(views.OpenCollectionId);
        views.OpenCollectionId = -1;
        RebuildSortOrder();
        m_listCommands.SortCurrentView();
        selectRow(0);
    }
}

// Common base of SelectedMovies and SelectedMovieCount, so that both agree on which rows stand for
// a collection. The grouping is decided once for the whole selection; rows without a movie are
// passed over. A movie outside any collection gets -1 even while grouping is on, as that is its
// stored id.
void CollectionEditCommands::VisitSelectedRows(bool overResults,
                                               const std::function<void(int movie, qint32 collection)>& visit) const
{
    const MovieViews& views = Views();
    // Shown results group collections only when they come from the collections filter.
    const bool grouped = Settings().ShowCollections && !views.ShowCollectionRows
                         && (!views.ShowResultRows || (overResults && views.ResultsFiltered));
    for (const int row : m_list.SelectedRows()) {
        const int movie = GetMovieOfRow(row);
        if (movie >= 0)
            visit(movie, grouped ? Store().collectionId.Signed(movie) : -1);
    }
}

QList<int> CollectionEditCommands::SelectedMovies(bool overResults, QList<qint32>* collections) const
{
    const MovieStore& s = Store();
    QList<int> movies;
    VisitSelectedRows(overResults, [&](int movie, qint32 collection) {
        if (collection == -1) {
            movies.append(movie);
            return;
        }
        // A row of collection 3 with members 2 and 8 adds 2 and 8, whichever of them the row
        // shows. Two rows of the same collection would add its members twice; only the ids in
        // collections are kept unique, so a caller that needs distinct movies must sort that out,
        // as DeleteMovies does.
        for (int member = 0; member < s.SlotCount(); ++member)
            if (s.collectionId.Signed(member) == collection)
                movies.append(member);
        if (collections && !collections->contains(collection))
            collections->append(collection);
    });
    return movies;
}

int CollectionEditCommands::SelectedMovieCount() const
{
    const MovieStore& s = Store();
    QHash<qint32, int> members;
    int count = 0;
    VisitSelectedRows(true, [&](int, qint32 collection) {
        if (collection == -1) {
            ++count;
            return;
        }
        // The tally is made at the first grouped row and then reused. That row's own movie is a
        // member, so the table cannot be empty afterwards. A single movie plus rows of collections
        // with 4 and 2 members gives 7.
        if (members.isEmpty()) {
            for (int member = 0; member < s.SlotCount(); ++member)
                if (const qint32 id = s.collectionId.Signed(member); id != -1)
                    ++members[id];
        }
        count += members.value(collection);
    });
    return count;
}

bool CollectionEditCommands::DeleteSelection(bool noConfirm, MediaFiles media)
{
    QList<qint32> collections;
    // With false, a row in shown results stands for its own movie only, so deleting from results
    // never takes a whole collection along.
    const QList<int> movies = SelectedMovies(false, &collections);
    return DeleteMovies(movies, collections, noConfirm, media);
}

bool CollectionEditCommands::AskDelete(const QList<int>& movies) const
{
    // The list must not be empty, since the single-movie branch reads its first entry;
    // DeleteMovies makes sure of that. For one movie the media warning appears only if it has a
    // video file, while for several the setting alone decides.
    const bool mediaToo = Settings().DeleteMediaFiles != 0;
    const LanguageTable& texts = LanguageTable::Instance();
    QString text;
    unsigned flags = FancyButtonsYesNo | FancyIconQuestion | FancyDefaultLeft;
    if (movies.size() >= 2) {
        text = texts.FormatText(mediaToo ? 4089 : 4027, QStringLiteral("%d"), {int(movies.size())});
        if (mediaToo)
            flags = FancyButtonsYesNo | FancyIconExclamation | FancyDefaultLeft;
    } else {
        const int movie = movies.first();
        const bool withFile = mediaToo && MovieHasVideoFile(movie);
        text = texts.FormatText(withFile ? 4090 : 4005, QStringLiteral("%s"), {Store().title[movie]});
        if (withFile)
            flags = FancyButtonsYesNo | FancyIconExclamation | FancyDefaultLeft;
    }
    return ShowFancyMessageBoxWithCaption(GetText(3215), text, flags) == FancyResultYes;
}

bool CollectionEditCommands::DeleteMovies(const QList<int>& movies, const QList<qint32>& collections,
                                          bool noConfirm, MediaFiles media)
{
    if (movies.isEmpty())
        return false;
    if (!noConfirm && !AskDelete(movies))
        return false;

    // Ascending and without duplicates, as selected rows can bring in the same movie twice.
    std::vector<int> sorted(movies.begin(), movies.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const bool renumber = Settings().Renumber != 0;
    const auto remove = [&](std::vector<int> batch) {
        if (renumber)
            DeleteRecords(std::move(batch), media);
        else
            ClearRecords(std::move(batch), media);
    };
    // All but the lowest index at once; the row of the one left is the row to select.
    const int lowest = sorted.front();
    sorted.erase(sorted.begin());
    remove(std::move(sorted));
    // With 3, 5 and 9 to delete, 5 and 9 are gone by now and index 3 still means the same movie,
    // because only higher indexes were touched. Its row has to be asked for before it goes too.
    const int rowToSelect = std::max(0, GetRowOfMovie(lowest));
    remove({lowest});

    // A collection that is no longer listed is skipped, its pictures included.
    for (const qint32 id : collections) {
        if (!Store().collectionIds.contains(static_cast<quint32>(id)))
            continue;
        DeleteCollectionPictures(id);
        RemoveCollectionEntries(id);
    }
    TrimTrailingFreeRecords();

    m_listCommands.RefreshList();
    const int rows = GetRowCount();
    // Deleting at the end of the list moves the selection up: row 9 with 9 rows left becomes 8. An
    // empty list gives -1.
    selectRow(rowToSelect >= rows ? rows - 1 : rowToSelect);
    if (updateShelfScroll)
        updateShelfScroll();
    DatabaseModified = 1;
    m_list.setFocus();
    return true;
}
