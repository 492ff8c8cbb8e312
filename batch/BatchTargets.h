#pragma once
// Which movies a batch job works on. Read on the user-interface thread.
#include <QVector>

enum BatchScope : int {
    BatchScopeAllMovies = 0,
    BatchScopeSelectedMovies = 1,
    BatchScopeResults = 2, // the search or filter results shown
};

// The results when the list shows them, else the selection when it holds
// more than one row, else every movie.
int DefaultBatchScope(bool resultsShown, int selectedRowCount);

// All movies: every slot in index order. Selected movies: the movies of the
// selected rows of the main list, in the given row order (rows outside the
// list are left out). Results: the results view, in its order.
QVector<int> BuildBatchTargets(int scope, const QVector<int>& selectedRows);
