#pragma once
// The arithmetic of the list's column widths: automatic widths, the stored
// widths fitted to the list, and the fit after the user resized the window.
// Pure functions of the column ids and widths, so they are tested alone.
#include <QVector>

// Number column 40, title column takes what is left (the last column when
// there is no title column), every other column 100. `available` is the
// list's width less 4 and less the scroll bar when one shows.
QVector<int> AutoColumnWidths(const QVector<int>& columnIds, int available);

// The stored widths applied: a column without a width (0) gets 100, every
// column but the stretch column at least 30, the stretch column (the last
// one when -1) taking the rest of `available` (the list's width less the
// scroll bar) less 5.
QVector<int> FittedColumnWidths(const QVector<int>& storedWidths, int available, int stretch = -1);

// True when automatic widths are on and a present column has no stored width.
bool NeedsAutoWidths(bool autoColumnWidth, const QVector<int>& storedWidths, int columnCount);

// The column that takes the room the others leave: the title column, or
// the last column when there is none (-1 for no columns).
int StretchColumn(const QVector<int>& columnIds);

// After a resize: the stretch column grows into new room; it shrinks when
// it stays above 30; otherwise every column is scaled in proportion. The
// other columns keep the widths the user gave them.
QVector<int> WidthsAfterResize(const QVector<int>& widths, int available, int stretch);

// The column at least minimum wide; what it gains comes from the stretch
// column as far as that stays above 30.
QVector<int> WithColumnAtLeast(const QVector<int>& widths, int column, int minimum, int stretch);
