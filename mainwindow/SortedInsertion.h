#pragma once
// Putting one new movie into the sorted row lists without sorting them
// again: a binary search by the sort key of the setting SortColumn in the
// direction of SortDirection. User-interface thread only.
#include "collection/CheckedArray.h"

#include <QString>

// The position in rows (sorted by SortColumn and SortDirection) where a movie
// with the key belongs, searched between low and high (inclusive). Equal
// keys put the new movie before its equals when ascending (0) and behind
// them when descending (1). An empty list gives 0.
int FindSortedPosition(const QString& key, const RowArray& rows, int low, int high);

// Inserts the movie into the open collection's rows (unless skipCollection)
// and into the all-movies rows, where a grouped collection keeps its one row.
void InsertIntoSortedViews(int movie, bool skipCollection);
