/*
 * Turns a scope into movie indices, read from the store and the views at the moment of the call.
 * One selected row does not count as a selection: with no results shown, DefaultBatchScope(false,
 * 1) gives all movies.
 */
#include "batch/BatchTargets.h"

#include "collection/MovieStore.h"
#include "collection/MovieViews.h"

int DefaultBatchScope(bool resultsShown, int selectedRowCount)
{
    if (resultsShown)
        return BatchScopeResults;
    return selectedRowCount > 1 ? BatchScopeSelectedMovies : BatchScopeAllMovies;
}

QVector<int> BuildBatchTargets(int scope, const QVector<int>& selectedRows)
{
    QVector<int> targets;
    if (scope == BatchScopeSelectedMovies) {
        for (int row : selectedRows) {
            // A negative row never reaches GetMovieOfRow; it becomes -1 and is dropped like a row
            // without a movie.
            const int movie = row >= 0 ? GetMovieOfRow(row) : -1;
            if (movie >= 0)
                targets.append(movie);
        }
    } else if (scope == BatchScopeResults) {
        const RowArray& results = Views().ResultRows;
        for (int i = 0; i < results.size(); ++i)
            targets.append(results[i]);
    } else {
        // Unknown scope values also end up here, as all movies.
        const int count = Store().SlotCount();
        for (int movie = 0; movie < count; ++movie)
            targets.append(movie);
    }
    return targets;
}
