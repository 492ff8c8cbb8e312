/*
 * Finds where a movie belongs in an already sorted row list and inserts it there without sorting
 * again. InsertIntoSortedViews builds one key from the current sort settings and searches the
 * collection list and the all-movies list separately, since their contents differ. Both lists must
 * already follow SortColumn and SortDirection, or the place found means nothing.
 */
#include "mainwindow/model/SortedInsertion.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/SortKeys.h"
#include "collection/TextCollation.h"

int FindSortedPosition(const QString& key, const RowArray& list, int low, int high, int direction,
                       const std::function<QString(int movie)>& keyOf)
{
    if (list.isEmpty())
        return 0;
    // Before the entry at `at` when the key goes in front of it.
    const auto goesBefore = [&](int at) {
        const int order = CompareTextUserLocale(key, keyOf(list[at]));
        return direction == 0 ? order <= 0 : order > 0;
    };
    // Each probe drops its own entry from the range, yet low stays a valid index. Ascending over
    // 10, 20, 30 with key 25: mid 1 is not behind the key, low becomes 2, and 25 goes before 30,
    // so the result is 2.
    while (high > low) {
        const int mid = low + (high - low) / 2;
        if (goesBefore(mid))
            high = mid - 1;
        else
            low = mid + 1;
    }
    // One entry left (or none between low and high): decide against low.
    return goesBefore(low) ? low : low + 1;
}

int FindSortedPosition(const QString& key, const RowArray& list, int low, int high)
{
    const AppSettings& settings = Settings();
    const int column = settings.SortColumn;
    return FindSortedPosition(key, list, low, high, settings.SortDirection,
                              [column](int movie) { return GetSortKey(column, movie, false); });
}

void InsertIntoSortedViews(int movie, bool skipCollectionView)
{
    const AppSettings& settings = Settings();
    MovieViews& views = Views();
    const QString key = GetSortKey(settings.SortColumn, movie, false);
    bool collectionTook = false;
    if (views.ShowCollectionRows && !skipCollectionView) {
        RowArray& rows = views.CollectionRows;
        // For an empty list high is -1, but the search returns 0 before using it.
        rows.insert(FindSortedPosition(key, rows, 0, rows.size() - 1), movie);
        collectionTook = true;
    }
    RowArray& all = views.AllMovieRows;
    bool allTakes = !collectionTook;
    if ((settings.ShowCollections && !views.ShowCollectionRows) || skipCollectionView) {
        const qint32 collection = Store().collectionId.Signed(movie);
        allTakes = true;
        // A movie without a collection (-1) needs its own row; otherwise one member already listed
        // is enough.
        if (collection != -1)
            for (const qint32 entry : all)
                if (Store().collectionId.Signed(entry) == collection) {
                    allTakes = false;
                    break;
                }
    }
    if (allTakes)
        all.insert(FindSortedPosition(key, all, 0, all.size() - 1), movie);
}
