#pragma once
// The main list as a virtual model: it holds only the item count of the
// shown row list and asks the store for a cell's text when a view paints the
// cell. Columns are column ids (ColumnTexts.h) in display order.
#include <QAbstractTableModel>
#include <QVector>

class CollectionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        MovieRole = Qt::UserRole + 1, // the movie index of the row (-1 none)
        ColumnIdRole,                 // the column id of a section (header data)
    };

    // Takes its columns from the setting MainColumns.
    explicit CollectionListModel(QObject* parent = nullptr);

    void SetColumns(const QVector<int>& columnIds);
    const QVector<int>& Columns() const { return m_columns; }
    int ColumnIdAt(int section) const;
    // The section showing the column id; -1 when none does.
    int SectionOfColumn(int columnId) const;

    // Takes the shown list's row count again (0 while a database loads) and
    // forgets every cell: after a sort, a search, a filter or a reload. The
    // selection is the caller's to set again.
    void Refresh();
    // Cells of the rows first .. last changed (a record edited).
    void RowsChanged(int first, int last);
    // Header captions again (sort column or direction changed, language).
    void HeadersChanged();

    // The text of a cell: empty for a row beyond the shown list; only the
    // number and title of a row that stands for its collection or has no title.
    static QString CellText(int row, int columnId);
    // The column's caption, with "▼ " (descending) or "▲ " (ascending) before
    // the caption of the sort column.
    static QString HeaderCaption(int columnId);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<int> m_columns;
    int m_rowCount = 0;
};
