/*
 * Deletes, clears or inserts many movie slots with one pass over each column. Deleting and
 * clearing sort and check the indexes first, handle the files while the indexes still name the
 * right movies, then change the columns and have the views fixed once at the end. Inserting opens
 * one gap in the columns, fills it with defaults and renumbers from there on.
 */
#include "collection/RecordBatches.h"

#include "collection/MovieStore.h"
#include "collection/MovieViews.h"

#include <algorithm>
#include <stdexcept>

namespace {
// After sorting, checking the first and last index covers them all. Duplicates must go, because
// Compact would stop matching at a repeated index and the running numbers would drop too far.
std::vector<int> SortedChecked(std::vector<int> movies)
{
    std::sort(movies.begin(), movies.end());
    movies.erase(std::unique(movies.begin(), movies.end()), movies.end());
    if (!movies.empty() && (movies.front() < 0 || movies.back() >= Store().SlotCount()))
        throw std::invalid_argument("record batch: index outside the columns");
    return movies;
}

// Removes the elements at the sorted indexes from one column.
template <typename Column>
void Compact(Column& column, const std::vector<int>& movies)
{
    // Kept elements slide down over the gaps in one pass: removing 1 and 3 from a, b, c, d, e
    // leaves a, c, e.
    auto& items = column.items();
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (next < movies.size() && static_cast<std::size_t>(movies[next]) == i) {
            ++next;
            continue;
        }
        if (kept != i)
            items[kept] = std::move(items[i]);
        ++kept;
    }
    items.resize(kept);
}
} // namespace

void DeleteRecords(std::vector<int> movies, MediaFiles media)
{
    movies = SortedChecked(std::move(movies));
    if (movies.empty())
        return;
    for (const int movie : movies)
        DeleteRecordFiles(movie, media);
    MovieStore& s = Store();
    s.ForEachColumn([&movies](auto& column) { Compact(column, movies); });
    std::size_t removedBefore = 0;
    for (int j = 0; j < s.SlotCount(); ++j) {
        // j is a slot after compaction, so a removed index is compared less the removals before
        // it. With 2 and 5 removed, new slot 4 (the old 6) passes 2 - 0 and 5 - 1 and counts two.
        while (removedBefore < movies.size() && movies[removedBefore] - static_cast<int>(removedBefore) <= j)
            ++removedBefore;
        const quint32 n = s.runningNumber[j];
        // A number of 0 stays 0, and the minimum keeps a small number from wrapping below zero.
        if (n != 0 && removedBefore > 0)
            s.runningNumber[j] = n - static_cast<quint32>(std::min<std::size_t>(removedBefore, n));
    }
    FixViewsAfterDeletes(std::move(movies), true);
}

void ClearRecords(std::vector<int> movies, MediaFiles media)
{
    movies = SortedChecked(std::move(movies));
    for (const int movie : movies) {
        DeleteRecordFiles(movie, media);
        ClearRecordColumns(movie);
    }
    if (!movies.empty())
        FixViewsAfterDeletes(std::move(movies), false);
}

void InsertRecords(int movie, int count)
{
    MovieStore& s = Store();
    if (movie < 0 || movie > s.SlotCount() || count < 0)
        throw std::invalid_argument("InsertRecords: index outside the columns");
    if (count == 0)
        return;
    const auto at = static_cast<std::ptrdiff_t>(movie);
    const auto n = static_cast<std::size_t>(count);
    s.ForEachTextColumn([&](TextColumn& column) {
        auto& items = column.items();
        items.insert(items.begin() + at, n, QString());
    });
    s.ForEachNumberColumn([&](NumberColumn& column) {
        auto& items = column.items();
        items.insert(items.begin() + at, n, 0u);
    });
    // The last new slot first, as repeated single inserts would write them.
    for (int k = movie + count - 1; k >= movie; --k)
        WriteInsertedDefaults(k);
    // Starts at the first new slot, since WriteInsertedDefaults leaves the running number unset.
    for (int j = movie; j < s.SlotCount(); ++j)
        s.runningNumber[j] = static_cast<quint32>(j + 1);
}
