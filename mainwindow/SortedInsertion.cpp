#include "mainwindow/SortedInsertion.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/SortKeys.h"
#include "collection/TextCollation.h"

namespace {

QString KeyOf(int movie)
{
    return GetSortKey(Settings().SortColumn, movie, false);
}

// True when the new key goes before the key at that row.
bool GoesBefore(const QString& key, const RowArray& rows, int row)
{
    const int order = CompareTextUserLocale(key, KeyOf(rows[row]));
    return Settings().SortDirection == 0 ? order <= 0 : order > 0;
}

void InsertSorted(RowArray& rows, int movie, const QString& key)
{
    rows.insert(FindSortedPosition(key, rows, 0, rows.size() - 1), movie);
}

} // namespace

int FindSortedPosition(const QString& key, const RowArray& rows, int low, int high)
{
    if (rows.isEmpty())
        return 0;
    while (high > low) {
        const int mid = low + (high - low) / 2;
        if (GoesBefore(key, rows, mid))
            high = mid - 1;
        else
            low = mid + 1;
    }
    if (low >= rows.size())
        return rows.size();
    return GoesBefore(key, rows, low) ? low : low + 1;
}

void InsertIntoSortedViews(int movie, bool skipCollection)
{
    MovieViews& views = Views();
    const QString key = KeyOf(movie);
    bool collectionTook = false;
    if (views.ShowCollectionRows && !skipCollection) {
        InsertSorted(views.CollectionRows, movie, key);
        collectionTook = true;
    }
    bool allTakes;
    if ((Settings().ShowCollections && !views.ShowCollectionRows) || skipCollection) {
        const qint32 collection = Store().collectionId.Signed(movie);
        allTakes = true;
        if (collection != -1)
            for (int row = 0; row < views.AllMovieRows.size() && allTakes; ++row)
                if (Store().collectionId.Signed(views.AllMovieRows[row]) == collection)
                    allTakes = false;
    } else {
        allTakes = !collectionTook;
    }
    if (allTakes)
        InsertSorted(views.AllMovieRows, movie, key);
}
