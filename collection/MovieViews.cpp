#include "collection/MovieViews.h"

#include "app/AppSettings.h"

#include <stdexcept>

MovieViews& Views()
{
    static MovieViews views;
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
// Removes the movie's rows and, after a removal, moves later indexes down.
void FixRows(RowArray& rows, int movie, bool removed)
{
    for (int r = rows.size() - 1; r >= 0; --r) {
        if (rows[r] == movie)
            rows.removeAt(r);
        else if (removed && rows[r] > movie)
            --rows[r];
    }
}
} // namespace

void FixViewsAfterDelete(int movie, bool removed)
{
    MovieViews& views = Views();
    FixRows(views.ResultRows, movie, removed);
    FixRows(views.CollectionRows, movie, removed);
    FixRows(views.SavedResultRows, movie, removed);

    int replacement = -1;
    if (views.ShowCollectionRows && !views.CollectionRows.isEmpty())
        replacement = views.CollectionRows[0];

    RowArray& all = views.AllMovieRows;
    for (int r = all.size() - 1; r >= 0; --r) {
        if (all[r] == movie) {
            if (replacement != -1)
                all[r] = replacement;
            else if (removed || !Settings().ShowReservedPositions)
                all.removeAt(r);
        } else if (removed && all[r] > movie) {
            --all[r];
        }
    }
}

void FixViewsAfterInsert(int movie)
{
    MovieViews& views = Views();
    for (RowArray* rows : {&views.AllMovieRows, &views.ResultRows, &views.CollectionRows, &views.SavedResultRows})
        for (int r = 0; r < rows->size(); ++r)
            if ((*rows)[r] >= movie)
                ++(*rows)[r];
}
