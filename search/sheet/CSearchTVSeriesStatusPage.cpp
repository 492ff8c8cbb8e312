/*
 * Offers the series states as a list and turns the selection into a search request holding a row
 * number. Rows are added in status order, so the row number is also the status value.
 */
#include "search/sheet/CSearchTVSeriesStatusPage.h"

#include "vocabulary/DisplayNames.h"
#include "vocabulary/MediaTables.h"

#include <QListWidget>
#include <QVBoxLayout>

CSearchTVSeriesStatusPage::CSearchTVSeriesStatusPage() : CSearchPage(1241) {}

void CSearchTVSeriesStatusPage::BuildControls(QVBoxLayout* layout)
{
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setAlternatingRowColors(true);
    QPalette colours = m_list->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::AlternateBase, QColor(0xE6, 0xF5, 0xE6));
    m_list->setPalette(colours);
    for (int status = 0; status < 5; ++status)
        m_list->addItem(DisplayName(SeriesStatusTexts, status));
    // In this selection mode the current row is also selected, so an untouched page gives "0", not
    // "-1".
    m_list->setCurrentRow(0);
    RegisterControl(ListId, m_list);
    layout->addWidget(m_list, 1);
}

SearchRequest CSearchTVSeriesStatusPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = SearchType::SeriesStatus;
    int first = -1;
    // Goes by row order, not by the order of clicking: with rows 3 and 1 selected the text is "1".
    // Without a list the loop is skipped and -1 stays.
    for (int row = 0; m_list && row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected()) {
            first = row;
            break;
        }
    request.text = QString::number(first);
    return request;
}
