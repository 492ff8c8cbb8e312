#pragma once
// Sort keys and sorting of movies and of person and tag lists. A key is a
// text built so that the user's locale-aware comparison (TextCollation.h)
// gives the wanted order: numbers zero-padded, empty values replaced by
// fillers that depend on the setting SortDirection, awards weighted, titles
// grouped under their collection. Keys are computed once per movie per sort
// and kept per call, so sorts may run on several threads at once (under the
// store's reading rule, MovieStore.h).
#include "collection/CheckedArray.h"

#include <QString>
#include <vector>

// The key of a movie for a sort type (a column id).
QString GetSortKey(int type, int movie, bool plainTitles);

// Sorts the movie indexes by their keys; direction 0 ascending, 1 descending.
// Movies of equal keys keep the order they had in rows.
void SortMovies(RowArray& rows, int type, int direction, bool plainTitles);

// The collation ranks of one sort of the movies worked out ahead, on any
// thread: the key text and rank of every movie of the store. Kept on the
// thread that sorts next (KeepMovieRanksAhead), its sorts of that type order
// by them without collating, for every movie whose key text is still the one
// ranked (the others make the sort collate anew as usual).
struct MovieRanksAhead
{
    int kind = -1;
    std::vector<QString> texts;
    std::vector<int> ranks;
};
MovieRanksAhead RankMoviesAhead(int type, bool plainTitles);
void KeepMovieRanksAhead(MovieRanksAhead&& ranks);

// Sorts indexes into names by those names (with lastNameFirst, by
// LastNameFirst of each name).
void SortIdsByNames(RowArray& ids, const TextArray& names, int direction, bool lastNameFirst);
// The same ascending order for a sort made once, on a thread that sorts
// these names no more (a worker building a list): each name is collated into
// a key of its own and the thread's key cache is neither used nor filled, so
// a large list costs about half. Equal names keep the order they had in ids.
void SortIdsByNamesOnce(RowArray& ids, const TextArray& names);

void SwapDWords(RowArray& array, int a, int b);
