/*
 * Builds the lists of movie indexes the main window shows and decides how they are sorted. The
 * flags in Views choose the list ShownRows returns, and the searches by collection and by initial
 * walk that same list. ChooseSortOrder turns a requested column into a column and direction;
 * SortRows applies them and stores them in the settings, which the next choice reads. Rebuilding a
 * list leaves it in index order, so sorting has to follow.
 */
#include "mainwindow/model/SortOrders.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/SortKeys.h"
#include "mainwindow/model/CommandTable.h"

#include <QSet>

RowArray& ShownRows()
{
    MovieViews& views = Views();
    // The order of the tests matters: an open collection takes precedence over search results when
    // both flags are set.
    if (views.ShowCollectionRows)
        return views.CollectionRows;
    if (views.ShowResultRows)
        return views.ResultRows;
    return views.AllMovieRows;
}

void RebuildSortOrder()
{
    const MovieStore& s = Store();
    const AppSettings& settings = Settings();
    const bool groups = settings.ShowCollections != 0;
    const bool reserved = settings.ShowReservedPositions != 0;
    RowArray& rows = Views().AllMovieRows;
    rows.clear();
    rows.reserve(s.SlotCount());
    QSet<qint32> collectionsShown;
    for (int movie = 0; movie < s.SlotCount(); ++movie) {
        const qint32 collection = s.collectionId.Signed(movie);
        const bool grouped = groups && collection != -1;
        if (grouped && collectionsShown.contains(collection))
            continue;
        if (!reserved && s.title[movie].isEmpty())
            continue;
        // Noted only after the title test, so an untitled slot does not use up its collection's
        // single row. With collection ids -1, 7, 7 and titles throughout, the rows are 0 and 1.
        if (grouped)
            collectionsShown.insert(collection);
        rows.append(movie);
    }
}

void BuildCollectionList()
{
    const MovieStore& s = Store();
    MovieViews& views = Views();
    RowArray& rows = views.CollectionRows;
    rows.clear();
    // OpenCollectionId must be set before this runs; the members are taken in index order.
    for (int movie = 0; movie < s.SlotCount(); ++movie)
        if (s.collectionId.Signed(movie) == views.OpenCollectionId)
            rows.append(movie);
}

bool RowStandsForCollection(int movie)
{
    const MovieViews& views = Views();
    // Only the full list has rows standing for a whole collection; in the other two views each row
    // is the movie itself.
    if (movie < 0 || movie >= Store().SlotCount() || !Settings().ShowCollections
        || views.ShowCollectionRows || views.ShowResultRows)
        return false;
    return Store().collectionId.Signed(movie) != -1;
}

int InitialSortDirection(int column)
{
    switch (column) {
    case ColumnId::Number:
    case ColumnId::Year:
    case ColumnId::Runtime:
    case ColumnId::ImdbRating:
    case ColumnId::Seen:
    case ColumnId::UserRating:
    case ColumnId::FileSize:
    case ColumnId::LastPlayed:
        return 1;
    case ColumnId::Loaned:
        return Settings().SortOnLoanDuration ? 1 : 0;
    default:
        return 0;
    }
}

SortChoice ChooseSortOrder(int column, bool keepDirection)
{
    const AppSettings& settings = Settings();
    // Inside a collection the requested column is ignored and the group sorting settings decide.
    if (Views().ShowCollectionRows)
        return {GetSortInGroupsLevel(), IsSortInGroupsMode3() ? 1 : 0};
    if (keepDirection)
        return {column, settings.SortDirection};
    // Choosing the current column again turns its direction round, 1 to 0 or 0 to 1; a new column
    // starts with its own initial direction.
    if (column == settings.SortColumn)
        return {column, settings.SortDirection == 1 ? 0 : 1};
    return {column, InitialSortDirection(column)};
}

bool SortRows(RowArray& rows, int column, bool keepDirection, bool force)
{
    const SortChoice choice = ChooseSortOrder(column, keepDirection);
    AppSettings& settings = Settings();
    // Use force after the rows themselves have changed, since an unchanged column and direction
    // would otherwise skip the sort.
    if (!force && choice.column == settings.SortColumn && choice.direction == settings.SortDirection)
        return false;
    SortMovies(rows, choice.column, choice.direction, false);
    // A collection's order is not stored, so the main list keeps its own column and direction.
    if (!Views().ShowCollectionRows) {
        settings.SortColumn = choice.column;
        settings.SortDirection = choice.direction;
    }
    return true;
}

int SortColumnOfCommand(int commandId)
{
    const CommandEntry* entry = FindCommand(commandId);
    if (!entry || entry->source != CommandSource::SortMenu)
        return -1;
    return entry->argument;
}

bool ApplyGroupSortCommand(int commandId)
{
    const CommandEntry* entry = FindCommand(commandId);
    if (!entry || entry->source != CommandSource::GroupSortMenu)
        return false;
    AppSettings& settings = Settings();
    // Switching groups off leaves SortInGroupsMode as it was.
    if (commandId == Cmd::GroupSortNone) {
        settings.UseGroupsWhenSortingTitles = 0;
    } else {
        settings.UseGroupsWhenSortingTitles = 1;
        settings.SortInGroupsMode = entry->argument;
    }
    return true;
}

int FirstRowOfCollection(int collectionId)
{
    const RowArray& rows = ShownRows();
    const MovieStore& s = Store();
    for (int row = 0; row < rows.size(); ++row) {
        const int movie = rows[row];
        if (movie >= 0 && movie < s.SlotCount() && s.collectionId.Signed(movie) == collectionId)
            return row;
    }
    return -1;
}

int FindRowByInitial(int focusedRow, QChar key)
{
    const QChar wanted = key.toUpper();
    if (!((wanted >= u'A' && wanted <= u'Z') || (wanted >= u'0' && wanted <= u'9')))
        return -1;
    const RowArray& rows = ShownRows();
    const MovieStore& s = Store();
    const int count = rows.size();
    if (count == 0)
        return -1;
    // Without a valid focus, -1 makes the first step land on row 0. With focus 2 of 5 rows the
    // order is 3, 4, 0, 1, 2, so pressing a key again moves on to the next match and tries the
    // focused row last.
    const int start = focusedRow >= 0 && focusedRow < count ? focusedRow : -1;
    for (int step = 1; step <= count; ++step) {
        const int row = (start + step) % count;
        const int movie = rows[row];
        if (movie < 0 || movie >= s.SlotCount())
            continue;
        const QString& title = s.title[movie];
        // An opening quotation mark is passed over, so a title starting with "A in quotes is found
        // under A. The size test rejects empty titles and a lone mark.
        const int first = title.startsWith(u'"') ? 1 : 0;
        if (title.size() > first && title.at(first).toUpper() == wanted)
            return row;
    }
    return -1;
}
