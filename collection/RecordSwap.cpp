/*
 * Exchanges two records by walking the store's text and number columns and swapping the two
 * entries in each, after one check of both indexes against the slot count.
 */
#include "collection/RecordSwap.h"

#include <stdexcept>
#include <utility>

namespace {
template <typename Column>
void SwapEntries(Column& column, int i, int j)
{
    if (i < 0 || j < 0 || i >= column.size() || j >= column.size())
        throw std::invalid_argument("SwapEntries: index outside the column");
    std::swap(column[i], column[j]);
}
} // namespace

void SwapTextEntries(TextColumn& column, int i, int j)
{
    SwapEntries(column, i, j);
}

void SwapNumberEntries(NumberColumn& column, int i, int j)
{
    SwapEntries(column, i, j);
}

void SwapRecords(int i, int j)
{
    MovieStore& s = Store();
    const int count = s.SlotCount();
    // Checked before the first column is touched: a throw from SwapEntries partway through would
    // leave the two records partly mixed.
    if (i < 0 || j < 0 || i >= count || j >= count)
        throw std::invalid_argument("SwapRecords: index outside the columns");
    if (i == j)
        return;
    s.ForEachTextColumn([&](TextColumn& column) { SwapTextEntries(column, i, j); });
    s.ForEachNumberColumn([&](NumberColumn& column) {
        if (&column != &s.runningNumber)
            SwapNumberEntries(column, i, j);
    });
}
