#include "mainwindow/ColumnWidths.h"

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

QVector<int> FittedColumnWidths(const QVector<int>& storedWidths, int available)
{
    QVector<int> widths;
    int others = 0;
    for (int i = 0; i + 1 < storedWidths.size(); ++i) {
        widths << std::max(storedWidths[i], 30);
        others += widths.last();
    }
    if (!storedWidths.isEmpty())
        widths << available - others - 5;
    return widths;
}

bool NeedsAutoWidths(bool autoColumnWidth, const QVector<int>& storedWidths, int columnCount)
{
    if (!autoColumnWidth)
        return false;
    for (int i = 0; i < columnCount; ++i)
        if (i >= storedWidths.size() || storedWidths[i] == 0)
            return true;
    return false;
}

QVector<int> WidthsAfterResize(const QVector<int>& widths, int available)
{
    QVector<int> result = widths;
    if (result.isEmpty())
        return result;
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    int& last = result.last();
    if (total < available) {
        last += available - total;
    } else if (last + (available - total) > 30) {
        last -= total - available;
    } else if (total > 0) {
        for (int& width : result)
            width = static_cast<int>(static_cast<double>(width) / total * available);
    }
    return result;
}
