/*
 * Presents the shown row list to Qt views without keeping cell texts: data maps a row to its movie
 * and fetches the text on demand. The row count is a cached copy, taken at construction and in
 * Refresh, so a change of the row list reaches the views once Refresh is called. While
 * LoadingDatabase is set the cells are empty and the movie role gives -1.
 */
#include "mainwindow/model/CollectionListModel.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/model/SortOrders.h"
#include "platform/UiColors.h"

#include <QColor>

CollectionListModel::CollectionListModel(QObject* parent)
    : QAbstractTableModel(parent), m_columns(Settings().MainColumns)
{
    m_rowCount = LoadingDatabase ? 0 : GetRowCount();
}

void CollectionListModel::SetColumns(const QVector<int>& columnIds)
{
    beginResetModel();
    m_columns = columnIds;
    endResetModel();
}

int CollectionListModel::ColumnIdAt(int section) const
{
    return section >= 0 && section < m_columns.size() ? m_columns[section] : -1;
}

int CollectionListModel::SectionOfColumn(int columnId) const
{
    return int(m_columns.indexOf(columnId));
}

void CollectionListModel::Refresh()
{
    // A refresh during a load empties the model, so another one is needed after the load to bring
    // the rows back.
    const int count = LoadingDatabase ? 0 : GetRowCount();
    if (count == m_rowCount && count > 0 && !m_columns.isEmpty()) {
        // The same number of rows in a new order: the views ask again for
        // the cells they paint, and keep their row heights and header.
        emit dataChanged(index(0, 0), index(count - 1, int(m_columns.size()) - 1), {Qt::DisplayRole});
        return;
    }
    beginResetModel();
    m_rowCount = count;
    endResetModel();
}

void CollectionListModel::RowsChanged(int first, int last)
{
    // The range is cut to the rows the model has announced: with 50 rows, -5 to 200 becomes 0 to
    // 49.
    first = std::max(first, 0);
    last = std::min(last, m_rowCount - 1);
    if (first > last || m_columns.isEmpty())
        return;
    emit dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1), {Qt::DisplayRole});
}

void CollectionListModel::HeadersChanged()
{
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

QString CollectionListModel::CellText(int row, int columnId)
{
    if (row < 0 || LoadingDatabase)
        return {};
    const int movie = GetMovieOfRow(row);
    // The index has to be checked before title[movie] is read below.
    if (movie < 0 || movie >= Store().SlotCount())
        return {};
    if (columnId != ColumnId::Number && columnId != ColumnId::Title
        && (RowStandsForCollection(movie) || Store().title[movie].isEmpty()))
        return {};
    return GetColumnText(columnId, movie, row, 0, false, -1, true);
}

QString CollectionListModel::HeaderCaption(int columnId)
{
    QString caption = GetColumnCaption(columnId, true, false);
    // The arrow is part of the caption text, so a new sort column or direction shows once
    // HeadersChanged makes the views ask again; Refresh does not announce headers.
    if (columnId == Settings().SortColumn)
        caption.prepend(Settings().SortDirection == 1 ? QStringLiteral("\u25BC ")
                                                      : QStringLiteral("\u25B2 "));
    return caption;
}

int CollectionListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rowCount;
}

int CollectionListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CollectionListModel::data(const QModelIndex& index, int role) const
{
    // Checked against the cached count, the one the views were told about.
    if (!index.isValid() || index.row() >= m_rowCount)
        return {};
    const AppSettings& settings = Settings();
    // Rows counted from one: the first row is an odd row.
    const bool oddRow = index.row() % 2 == 0;
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), ColumnIdAt(index.column()));
    case Qt::BackgroundRole:
        return ColorFromColorRef(unsigned(oddRow ? settings.OddColor : settings.EvenColor));
    case Qt::ForegroundRole:
        return ColorFromColorRef(unsigned(oddRow ? settings.OddTextColor : settings.EvenTextColor));
    // The five columns named here are centred; the others are left aligned.
    case Qt::TextAlignmentRole: {
        switch (ColumnIdAt(index.column())) {
        case ColumnId::Seen:
        case ColumnId::WishList:
        case ColumnId::Own:
        case ColumnId::ShortList:
        case ColumnId::Favorite:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    case MovieRole:
        return LoadingDatabase ? -1 : GetMovieOfRow(index.row());
    default:
        return {};
    }
}

QVariant CollectionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers get no data, so rows carry no captions from here.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: return HeaderCaption(m_columns[section]);
    case ColumnIdRole: return m_columns[section];
    default: return {};
    }
}
