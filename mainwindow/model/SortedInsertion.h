#pragma once
// Putting one movie into the sorted row lists without sorting them again:
// the binary search of its place by the sort key of the setting SortColumn
// and the direction SortDirection, and the insertion into the collection
// view and the all-movies list. User-interface thread only.
#include "collection/CheckedArray.h"

#include <QString>
#include <functional>

// The place of key in list[low .. high] (sorted by keyOf, direction 0
// ascending, 1 descending, compared in the user's locale): equal keys put it
// before its equals ascending and behind them descending. An empty list
// gives 0.
int FindSortedPosition(const QString& key, const RowArray& list, int low, int high, int direction,
                       const std::function<QString(int movie)>& keyOf);
// The same with the sort key of the setting SortColumn.
int FindSortedPosition(const QString& key, const RowArray& list, int low, int high);

// Inserts the movie at its sorted place: into CollectionRows while a
// collection view is shown (unless skipCollectionView), and into
// AllMovieRows unless its collection already has a row there (collections
// grouped, or skipCollectionView) or the collection view took it.
void InsertIntoSortedViews(int movie, bool skipCollectionView);
