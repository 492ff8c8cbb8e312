/*
 * Answers which movie a list row shows, and keeps the row arrays in step with the store's slots
 * when records go or come. The look-ups go through CurrentRows, so a row number holds only until a
 * flag or the current array changes. The fix-ups rewrite the arrays in place and leave the flags
 * and the store's columns alone.
 */
#include "collection/MovieViews.h"

#include "app/AppSettings.h"

#include <algorithm>
#include <stdexcept>

bool ViewsChanged = false;

MovieViews& Views()
{
    // Never destroyed, as the store it indexes (collection/MovieStore.cpp).
    static MovieViews& views = *new MovieViews;
    return views;
}

const RowArray& MovieViews::CurrentRows() const
{
    if (ShowCollectionRows)
        return CollectionRows;
    if (ShowResultRows)
        return ResultRows;
    return AllMovieRows;
}

int GetMovieOfRow(int row)
{
    if (row == -1)
        return -1;
    if (row < -1)
        throw std::invalid_argument("GetMovieOfRow: negative row");
    const RowArray& rows = Views().CurrentRows();
    return row < rows.size() ? rows[row] : -1;
}

int GetRowCount()
{
    return Views().CurrentRows().size();
}

int GetRowOfMovie(int movie)
{
    return Views().CurrentRows().indexOf(movie);
}

namespace {
// The fate of each index under a delete of the sorted, distinct movies:
// Gone() for one of them, else its index afterwards.
class DeleteMap
{
public:
    DeleteMap(const std::vector<int>& movies, bool removed) : m_movies(movies), m_removed(removed) {}
    bool Gone(int movie) const { return std::binary_search(m_movies.begin(), m_movies.end(), movie); }
    int After(int movie) const
    {
        if (!m_removed)
            return movie;
        // Each deleted index below this one moves it down by one: with 2 and 5 deleted, 7 becomes
        // 5 and 3 becomes 2. A duplicate in the list would be counted twice.
        return movie - static_cast<int>(std::lower_bound(m_movies.begin(), m_movies.end(), movie) - m_movies.begin());
    }

private:
    // Only a reference, so the vector must outlive the map and stay sorted.
    const std::vector<int>& m_movies;
    bool m_removed;
};

// Drops the rows of deleted movies and moves the others to their new index.
void FixRows(RowArray& rows, const DeleteMap& map)
{
    std::vector<qint32>& items = rows.items();
    // Compacts in place: kept never passes the entry being read, so no unread entry is
    // overwritten.
    std::size_t kept = 0;
    for (const qint32 movie : items)
        if (!map.Gone(movie))
            items[kept++] = map.After(movie);
    items.resize(kept);
}

void ShiftRows(RowArray& rows, int movie, int count)
{
    // With movie 3 and count 2, entry 3 becomes 5 while 2 stays.
    for (qint32& entry : rows.items())
        if (entry >= movie)
            entry += count;
}
} // namespace

void FixViewsAfterDelete(int movie, bool removed)
{
    FixViewsAfterDeletes({movie}, removed);
}

void FixViewsAfterDeletes(std::vector<int> movies, bool removed)
{
    std::sort(movies.begin(), movies.end());
    movies.erase(std::unique(movies.begin(), movies.end()), movies.end());
    const DeleteMap map(movies, removed);
    MovieViews& views = Views();
    FixRows(views.ResultRows, map);
    FixRows(views.CollectionRows, map);
    FixRows(views.SavedResultRows, map);

    // Read after CollectionRows was fixed, so it is a remaining movie under its new index. While
    // an opened collection shows, its first member takes over the rows of gone movies in
    // AllMovieRows.
    int replacement = -1;
    if (views.ShowCollectionRows && !views.CollectionRows.isEmpty())
        replacement = views.CollectionRows[0];

    // A cleared slot still exists, so its row may stay when reserved positions are shown; a
    // removed slot's index now belongs to another movie or lies past the end.
    const bool dropFreed = removed || !Settings().ShowReservedPositions;
    std::vector<qint32>& all = views.AllMovieRows.items();
    std::size_t kept = 0;
    for (const qint32 entry : all) {
        if (!map.Gone(entry))
            all[kept++] = map.After(entry);
        else if (replacement != -1)
            all[kept++] = replacement;
        else if (!dropFreed)
            all[kept++] = entry;
    }
    all.resize(kept);
}

void FixViewsAfterInsert(int movie, int count)
{
    MovieViews& views = Views();
    for (RowArray* rows : {&views.AllMovieRows, &views.ResultRows, &views.CollectionRows, &views.SavedResultRows})
        ShiftRows(*rows, movie, count);
}
