#pragma once
// The rows of the movie list: each row array maps list rows to movie
// indexes, and the flags choose which array the list shows. Written only on
// the user-interface thread (see MovieStore.h).
#include "collection/CheckedArray.h"

struct MovieViews
{
    RowArray AllMovieRows;    // the whole collection in sort order
    RowArray ResultRows;      // rows of the last search or filter
    RowArray CollectionRows;  // members of the opened collection
    RowArray SavedResultRows; // copy of ResultRows kept while a filter narrows them
    qint32 OpenCollectionId = -1;
    bool ShowCollectionRows = false;
    bool ShowResultRows = false;
    bool ResultsFiltered = false;

    // CollectionRows when ShowCollectionRows is set, else ResultRows when
    // ShowResultRows is set, else AllMovieRows.
    const RowArray& CurrentRows() const;
};

// The one process-wide set of views.
MovieViews& Views();

// Movie index of a row of the current array; -1 for row -1 and for rows at
// or beyond the end. Another negative row throws std::invalid_argument.
int GetMovieOfRow(int row);
int GetRowCount();
// The first row of the current array that shows the movie, else -1.
int GetRowOfMovie(int movie);

// Carries a cleared (removed = false) or deleted (removed = true) slot into
// every row array, SavedResultRows included, so that no row keeps an index of
// a movie that is gone or past the end.
void FixViewsAfterDelete(int movie, bool removed);

// A record was inserted at the index (InsertRecord): every entry of every row
// array, SavedResultRows included, that names that index or a later one
// moves up by one, so that each row keeps showing its movie.
void FixViewsAfterInsert(int movie);
