#include "options/maintenance/RecordJobs.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/RecordSwap.h"
#include "collection/SortKeys.h"
#include "media/MediaLocationGone.h"
#include "media/MediaPaths.h"
#include "platform/JobSteps.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

void Report(const ProgressHook& progress, int percent)
{
    if (progress)
        progress(percent);
}

// The movie numbers of the records with a title.
QSet<quint32> TitledNumbers()
{
    const MovieStore& s = Store();
    QSet<quint32> numbers;
    for (int m = 0; m < s.SlotCount(); ++m)
        if (!s.title[m].isEmpty())
            numbers.insert(s.movieId[m]);
    return numbers;
}

void GiveRunningNumbers()
{
    MovieStore& s = Store();
    for (int m = 0; m < s.SlotCount(); ++m)
        s.runningNumber[m] = static_cast<quint32>(m + 1);
}

// Sends the pictures and the series folder of a movie number to the trash;
// what exists and cannot go is reported.
void TrashNumberedFiles(qint32 number, RecordJobReport& report)
{
    const QString name = QLatin1Char('/') + MoviePictureName(number);
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        if (TrashInside(folder + name, folder, report))
            PassJobStep("reserved entry's picture to the trash");
    const QString series = GetTVSeriesFolder();
    TrashInside(series + QString::asprintf("/%06d", number), series, report);
}

} // namespace

int RemoveReservedRecords(const ProgressHook& progress)
{
    MovieStore& s = Store();
    const QSet<quint32> titled = TitledNumbers();
    const int slotCount = s.SlotCount();
    std::vector<int> removed;
    for (int m = slotCount - 1; m >= 0; --m) {
        Report(progress, slotCount > 0 ? int(qint64(slotCount - 1 - m) * 100 / slotCount) : 0);
        if (!s.title[m].isEmpty())
            continue;
        DeleteRecordFiles(m, titled.contains(s.movieId[m]) ? MediaFiles::KeepAll : MediaFiles::Keep);
        RemoveRecordColumns(m);
        removed.push_back(m);
    }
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
    std::sort(movies.begin(), movies.end());
    movies.erase(std::unique(movies.begin(), movies.end()), movies.end());
    const MovieStore& s = Store();
    QHash<quint32, int> holders; // titled records by movie number
    for (int m = 0; m < s.SlotCount(); ++m)
        if (!s.title[m].isEmpty())
            ++holders[s.movieId[m]];
    int count = 0;
    for (auto it = movies.crbegin(); it != movies.crend(); ++it) {
        if (*it < 0 || *it >= s.SlotCount())
            continue;
        // The pictures stay while another titled record has the same number.
        int& sharing = holders[s.movieId[*it]];
        const MediaFiles files = sharing > 1 ? MediaFiles::KeepAll : MediaFiles::Keep;
        if (!s.title[*it].isEmpty() && sharing > 0)
            --sharing;
        if (renumber)
            DeleteRecord(*it, files);
        else
            ClearRecord(*it, files);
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
    const QSet<quint32> titled = TitledNumbers();
    std::vector<int> removed;
    for (int m = s.SlotCount() - 1; m >= 0; --m) {
        if (!s.title[m].isEmpty())
            continue;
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
    for (int i = 0; i < count; ++i) {
        const int k = rows[i];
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
    Views().AllMovieRows = rows;
    DatabaseModified = 1;
    ViewsChanged = true;
    return report;
}
