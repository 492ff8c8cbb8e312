#pragma once
// The row lists of the main list and their order: the all-movies order with
// its collection groups and empty records, the collection view, the sort with
// its direction rule, and the look-ups on the shown list that the list's
// commands need. Settings come from Settings(), rows from Views(); user-
// interface thread only.
#include "collection/CheckedArray.h"

#include <QChar>

// The shown row list: CollectionRows in a collection view, else ResultRows
// while results are shown, else AllMovieRows.
RowArray& ShownRows();

// AllMovieRows := every movie in index order, unsorted. With ShowCollections
// on, a collection is one row (its first member); with ShowReservedPositions
// off, records without a title are left out.
void RebuildSortOrder();

// CollectionRows := every movie of the opened collection, in index order.
void BuildCollectionList();

// A row of the grouped all-movies list that stands for its collection: the
// shown list is the all-movies list, ShowCollections is on and the movie
// belongs to a collection.
bool RowStandsForCollection(int movie);

// The direction a newly chosen column starts with: descending (1) for
// number, year, running time, IMDb rating, seen, user rating, file size and
// last played, and for loaned when SortOnLoanDuration is on; else ascending.
int InitialSortDirection(int column);

struct SortChoice
{
    int column = 0;
    int direction = 1;
};

// Column and direction of a sort request: with keepDirection the stored
// direction; the stored column again flips it; a new column starts with its
// initial direction. In a collection view the collection sub-order decides.
SortChoice ChooseSortOrder(int column, bool keepDirection);

// Sorts a row list by the request's column and direction (nothing happens,
// unless force, when they equal the stored SortColumn and SortDirection).
// Outside a collection view the choice becomes SortColumn and SortDirection.
// True when the list was sorted.
bool SortRows(RowArray& rows, int column, bool keepDirection, bool force);

// The column of a Sort menu command; -1 for another id.
int SortColumnOfCommand(int commandId);

// Applies a group-sort command (32942-32946) to UseGroupsWhenSortingTitles
// and SortInGroupsMode; false for another id.
bool ApplyGroupSortCommand(int commandId);

// The first row of the shown list whose movie belongs to the collection; -1.
int FirstRowOfCollection(int collectionId);

// The list's type-ahead: the first row after focusedRow (wrapping, the
// focused row itself last) whose title, upper-cased and without one leading
// double quote, starts with the key (A-Z, 0-9); -1 when none does or the key
// is neither a letter nor a digit.
int FindRowByInitial(int focusedRow, QChar key);
