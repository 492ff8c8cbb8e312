// The list's columns: their set, their widths (automatic, fitted to the
// list's width, stored in the settings) and the sort by a column.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/model/ColumnWidths.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

// Sets the columns but no widths. ApplyColumnWidths and AutoSizeColumns read the column set back
// from the model, so they must run after this to fit the new set.
void MainDialog::RebuildColumns()
{
    m_list->ListModel()->SetColumns(Settings().MainColumns);
    m_list->ListModel()->HeadersChanged();
}

int MainDialog::ListAvailableWidth(bool lessFour) const
{
    int available = m_list->width() - (lessFour ? 4 : 0);
    const int rows = m_list->ListModel()->rowCount();
    const int rowHeight = std::max(1, m_list->verticalHeader()->defaultSectionSize());
    // Works out from the row count whether a vertical scroll bar is needed: 100 rows of 20 pixels
    // make 2000, so a 600 pixel viewport gives up the bar's width.
    if (rows * rowHeight > m_list->viewport()->height())
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return available;
}

void MainDialog::AutoSizeColumns()
{
    SetColumnWidths(AutoColumnWidths(m_list->ListModel()->Columns(), ListAvailableWidth(true)));
}

void MainDialog::ApplyColumnWidths()
{
    const AppSettings& settings = Settings();
    const int columns = static_cast<int>(m_list->ListModel()->Columns().size());
    if (NeedsAutoWidths(settings.AutoColumnWidth != 0, settings.MainColumnsWidths, columns)) {
        AutoSizeColumns();
        return;
    }
    // The title column takes the room the others leave, as after a resize.
    const QVector<int> stored = settings.MainColumnsWidths.mid(0, columns);
    const int stretch = StretchColumn(m_list->ListModel()->Columns());
    SetColumnWidths(FittedColumnWidths(stored, ListAvailableWidth(false), stretch));
}

// Starts from the widths now in the view, not the stored ones, so columns the user has dragged are
// the basis of the new fit.
void MainDialog::FitColumnsToWidth()
{
    QVector<int> widths;
    const QVector<int>& ids = m_list->ListModel()->Columns();
    for (int i = 0; i < ids.size(); ++i)
        widths << m_list->columnWidth(i);
    SetColumnWidths(WidthsAfterResize(widths, ListAvailableWidth(true), StretchColumn(ids)));
}

// The automatic, stored and resized widths all end here, so the number column's minimum holds for
// each of them.
void MainDialog::SetColumnWidths(QVector<int> widths)
{
    const QVector<int>& ids = m_list->ListModel()->Columns();
    widths = WithColumnAtLeast(widths, static_cast<int>(ids.indexOf(ColumnId::Number)),
                               m_list->NumberColumnMinimum(), StretchColumn(ids));
    for (int i = 0; i < widths.size(); ++i)
        m_list->setColumnWidth(i, std::clamp(widths[i], 0, 0xFFFF));
}

// Saves widths by column position, matching the order in which ApplyColumnWidths reads them.
void MainDialog::StoreColumnWidths()
{
    QVector<int> widths;
    const int columns = static_cast<int>(m_list->ListModel()->Columns().size());
    for (int i = 0; i < columns; ++i)
        widths << m_list->columnWidth(i);
    Settings().MainColumnsWidths = widths;
}

void MainDialog::SortByColumn(int column, bool keepDirection, bool force)
{
    // A header click or a script's sort during a load would sort rows that
    // the loader is filling.
    if (CollectionInputHeld())
        return;
    m_listCommands->SortByColumn(column, keepDirection, force);
    // Taken from the list again after the sort, before the movie display and title are refreshed.
    m_currentMovie = m_list->CurrentMovie();
    m_list->ListModel()->HeadersChanged();
    ShowCurrentMovie(false);
    UpdateTitle();
}
