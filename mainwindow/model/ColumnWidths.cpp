/*
 * Shares out the list's width among its columns: one stretch column absorbs what the others leave.
 * The functions keep no state and return new vectors, so a caller has to store and apply the
 * result itself.
 */
#include "mainwindow/model/ColumnWidths.h"

#include "collection/ColumnTexts.h"

#include <numeric>

QVector<int> AutoColumnWidths(const QVector<int>& columnIds, int available)
{
    QVector<int> widths;
    int stretch = -1;
    for (int i = 0; i < columnIds.size(); ++i) {
        const int id = columnIds[i];
        if (id == ColumnId::Number) {
            widths << 40;
        } else if (id == ColumnId::Title) {
            // Counted as 0 so that the whole remainder goes to it; if the title occurs twice, the
            // first one stretches.
            widths << 0;
            if (stretch < 0)
                stretch = i;
        } else {
            widths << 100;
        }
    }
    if (widths.isEmpty())
        return widths;
    if (stretch < 0)
        stretch = static_cast<int>(widths.size()) - 1;
    const int sum = std::accumulate(widths.begin(), widths.end(), 0);
    // The sum holds the stretched column's own width (0 for the title, 100
    // for a last column), as the widths were given.
    widths[stretch] = available - sum;
    return widths;
}

QVector<int> FittedColumnWidths(const QVector<int>& storedWidths, int available, int stretch)
{
    const int count = static_cast<int>(storedWidths.size());
    if (stretch < 0 || stretch >= count)
        stretch = count - 1;
    QVector<int> widths;
    int others = 0;
    for (int i = 0; i < count; ++i) {
        // Stored 40, 300, 0, 10 with 600 available and stretch 1 give others of 40 + 100 + 30 =
        // 170, and the stretch column gets 600 - 170 - 5 = 425.
        widths << (i == stretch ? 0 : storedWidths[i] == 0 ? 100 : std::max(storedWidths[i], 30));
        others += widths.last();
    }
    if (count > 0)
        widths[stretch] = available - others - 5;
    return widths;
}

bool NeedsAutoWidths(bool autoColumnWidth, const QVector<int>& storedWidths, int columnCount)
{
    if (!autoColumnWidth)
        return false;
    // A column past the end of the stored widths counts as having none.
    for (int i = 0; i < columnCount; ++i)
        if (i >= storedWidths.size() || storedWidths[i] == 0)
            return true;
    return false;
}

int StretchColumn(const QVector<int>& columnIds)
{
    const int title = static_cast<int>(columnIds.indexOf(ColumnId::Title));
    return title >= 0 ? title : static_cast<int>(columnIds.size()) - 1;
}

QVector<int> WidthsAfterResize(const QVector<int>& widths, int available, int stretch)
{
    QVector<int> result = widths;
    if (result.isEmpty())
        return result;
    if (stretch < 0 || stretch >= result.size())
        stretch = static_cast<int>(result.size()) - 1;
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    int& grows = result[stretch];
    // Widths 40, 300, 100 with stretch 1 total 440: 500 available makes the middle one 360, and
    // 300 makes it 160. With 150 it would drop to 10, so the widths are scaled to 13, 102 and 34,
    // fractions being cut off.
    if (total < available) {
        grows += available - total;
    } else if (grows + (available - total) > 30) {
        grows -= total - available;
    } else if (total > 0) {
        for (int& width : result)
            width = static_cast<int>(static_cast<double>(width) / total * available);
    }
    return result;
}

QVector<int> WithColumnAtLeast(const QVector<int>& widths, int column, int minimum, int stretch)
{
    QVector<int> result = widths;
    if (column < 0 || column >= result.size() || result[column] >= minimum)
        return result;
    const int gain = minimum - result[column];
    result[column] = minimum;
    // Raising a column from 40 to 100 asks 60 of the stretch column; one of 80 gives 50 and stops
    // at 30, so the total grows by 10.
    if (stretch >= 0 && stretch < result.size() && stretch != column)
        result[stretch] = std::max(30, result[stretch] - gain);
    return result;
}
