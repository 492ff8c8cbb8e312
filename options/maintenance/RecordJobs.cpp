/*
 * Drops, empties or reorders records in the store and brings what hangs on their positions back in
 * line. Records are addressed by slot index, so the removing loops run from the last slot to the
 * first and the indexes still to be visited keep their meaning. The sort job first drops the
 * reserved entries, then swaps records into place. Running numbers are handed out last, when the
 * order is final.
 */
#include "options/maintenance/RecordJobs.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NumberedFilesTrash.h"
#include "collection/RecordOperations.h"
#include "collection/RecordSwap.h"
#include "collection/SortKeys.h"
#include "media/MediaLocationGone.h"
#include "media/MediaPaths.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

void Report(const ProgressHook& progress, int percent)
{
    if (progress)
        progress(percent);
}

void GiveRunningNumbers()
{
    MovieStore& s = Store();
    for (int m = 0; m < s.SlotCount(); ++m)
        s.runningNumber[m] = static_cast<quint32>(m + 1);
}

} // namespace

QList<int> FindReservedRecords()
{
    const MovieStore& s = Store();
    QList<int> reserved;
    for (int m = 0; m < s.SlotCount(); ++m)
        if (s.title[m].isEmpty())
            reserved << m;
    return reserved;
}

int RemoveReservedRecords(const ProgressHook& progress)
{
    MovieStore& s = Store();
    const int slotCount = s.SlotCount();
    std::vector<int> removed;
    for (int m = slotCount - 1; m >= 0; --m) {
        Report(progress, slotCount > 0 ? int(qint64(slotCount - 1 - m) * 100 / slotCount) : 0);
        if (!s.title[m].isEmpty())
            continue;
        RemoveRecordColumns(m);
        removed.push_back(m);
    }
    // As removal ran downwards, each collected position is also the one the record had before the
    // first removal; the views are mended once for the whole batch.
    if (!removed.empty())
        FixViewsAfterDeletes(removed, true);
    GiveRunningNumbers();
    return static_cast<int>(removed.size());
}

QList<int> FindRecordsWithRemovedMedia()
{
    const MovieStore& s = Store();
    QList<int> gone;
    for (int m = 0; m < s.SlotCount(); ++m) {
        if (s.title[m].isEmpty() || HasDriveLabelLocation(m) || IsTVSeries(m) || !MovieHasVideoFile(m))
            continue;
        const QString local = LocalMediaPath(s.location[m]);
        // A title on a drive or share that is not mounted now is not gone.
        if (local.isEmpty() || IsLocationGone(local))
            gone << m;
    }
    return gone;
}

int RemoveRecords(QList<int> movies, bool renumber)
{
    // Sorted and freed of duplicates, {7, 3, 7} is worked off as 7, then 3. A second 7 would
    // otherwise hit the record that moved into slot 7 after the first delete.
    std::sort(movies.begin(), movies.end());
    movies.erase(std::unique(movies.begin(), movies.end()), movies.end());
    int count = 0;
    for (auto it = movies.crbegin(); it != movies.crend(); ++it) {
        if (*it < 0 || *it >= Store().SlotCount())
            continue;
        if (renumber)
            DeleteRecord(*it, MediaFiles::KeepAll);
        else
            ClearRecord(*it, MediaFiles::KeepAll);
        ++count;
    }
    if (count > 0)
        DatabaseModified = 1;
    return count;
}

void ClearCollection()
{
    ClearAllRecords();
    Views().CollectionRows.clear();
    Views().SavedResultRows.clear();
    LastMovieId = 0;
    DatabaseModified = 1;
    ViewsChanged = true;
}

void DropReservedEntries(RecordJobReport& report)
{
    MovieStore& s = Store();
    const QSet<quint32> titled = TitledMovieNumbers();
    std::vector<int> removed;
    for (int m = s.SlotCount() - 1; m >= 0; --m) {
        if (!s.title[m].isEmpty())
            continue;
        // This must come before RemoveRecordColumns, which takes the movie number away with the
        // row. If reserved record 9 and titled record 2 both hold number 12, the files of 12 stay.
        if (!titled.contains(s.movieId[m]))
            TrashNumberedFiles(s.movieId.Signed(m), report);
        RemoveRecordColumns(m);
        removed.push_back(m);
    }
    if (!removed.empty())
        FixViewsAfterDeletes(removed, true);
}

RecordJobReport RenumberBySort(int sortColumn, int sortDirection)
{
    RecordJobReport report;
    DropReservedEntries(report);
    const int count = Store().SlotCount();
    RowArray rows;
    rows.reserve(count);
    for (int m = 0; m < count; ++m)
        rows.append(m);
    SortMovies(rows, sortColumn, sortDirection, false);

    // Walk the positions of the sorted list, each swap putting one record at
    // its place; where tells the position at which a record now stands.
    std::vector<int> where(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p)
        where[static_cast<std::size_t>(rows[p])] = p;
    // rows[p] names the record that belongs at position p, and where is its inverse. For rows {2,
    // 0, 1}, step 0 swaps records 0 and 2; the record once at 0 now stands at 2, so rows becomes
    // {0, 2, 1}. Step 1 swaps 1 and 2, and rows ends as {0, 1, 2}.
    for (int i = 0; i < count; ++i) {
        const int k = rows[i];
        // Positions below i are settled and hold their own index, so this only meets k equal to i:
        // the record is in place already.
        if (k <= i)
            continue;
        SwapRecords(i, k);
        const int positionOfI = where[static_cast<std::size_t>(i)];
        rows[positionOfI] = k;
        where[static_cast<std::size_t>(k)] = positionOfI;
        rows[i] = i;
        where[static_cast<std::size_t>(i)] = i;
    }
    GiveRunningNumbers();
    // After the loop rows is simply 0, 1, 2 and so on, which is now the sorted order.
    Views().AllMovieRows = rows;
    DatabaseModified = 1;
    ViewsChanged = true;
    return report;
}
