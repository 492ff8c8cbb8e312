#include "search/sheet/PersonListModel.h"

#include "app/LanguageTable.h"

#include <algorithm>

void PersonListModel::ShowPopulating(int rowsThatFit)
{
    beginResetModel();
    m_placeholder.clear();
    for (int row = 0; row < (std::max(rowsThatFit, 1) - 1) / 2; ++row)
        m_placeholder.append(QString());
    m_placeholder.append(GetText(3213));
    m_populating = true;
    endResetModel();
}

void PersonListModel::ShowNothing()
{
    beginResetModel();
    m_placeholder.clear();
    m_list = {};
    m_populating = false;
    endResetModel();
}

void PersonListModel::SetList(PersonList list)
{
    beginResetModel();
    m_list = std::move(list);
    m_placeholder.clear();
    m_populating = false;
    endResetModel();
}

int PersonListModel::PositionAt(int row) const
{
    if (m_populating || row < 0 || row >= m_list.order.size())
        return -1;
    return m_list.order[row];
}

QString PersonListModel::ShownAt(int row) const
{
    if (m_populating)
        return m_placeholder.value(row);
    const int position = PositionAt(row);
    return position < 0 ? QString() : m_list.shown[position];
}

int PersonListModel::FindRow(const QString& typed, int startRow) const
{
    const int rows = m_list.order.size();
    if (m_populating || rows == 0)
        return -1;
    const int start = startRow >= 0 && startRow < rows ? startRow : 0;
    int row = start;
    do {
        if (m_list.shown[m_list.order[row]].startsWith(typed, Qt::CaseInsensitive))
            return row;
        row = row + 1 < rows ? row + 1 : 0;
    } while (row != start);
    return -1;
}

int PersonListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_populating ? static_cast<int>(m_placeholder.size()) : m_list.order.size();
}

QVariant PersonListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return ShownAt(index.row());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((m_populating ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags PersonListModel::flags(const QModelIndex& index) const
{
    if (m_populating || !index.isValid())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index);
}

QModelIndexList PersonListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                       Qt::MatchFlags flags) const
{
    // The list view's type-ahead asks for one row starting with the text.
    if (role != Qt::DisplayRole || hits != 1 || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith)
        return QAbstractListModel::match(start, role, value, hits, flags);
    const int row = FindRow(value.toString(), start.isValid() ? start.row() : 0);
    return row < 0 ? QModelIndexList() : QModelIndexList{index(row)};
}
