#pragma once
// The all-people list of a person search page as a virtual list: it keeps
// no row texts of its own but shows the page's shown names in the sorted
// order, or, while the list is being built, the placeholder rows (empty
// rows with "Populating..." below them, centred). Type-ahead finds the next
// row whose shown name starts with the typed text, without case, wrapping
// to the top; placeholder rows are never found.
#include "search/sheet/PersonListBuild.h"

#include <QAbstractListModel>
#include <QStringList>

class PersonListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // rowsThatFit: how many rows the view shows at once.
    void ShowPopulating(int rowsThatFit);
    // No rows, no placeholder (the Directors page before its first fill).
    void ShowNothing();
    void SetList(PersonList list);

    bool IsPopulating() const { return m_populating; }
    // The person position (or character number) of a row; -1 for none.
    int PositionAt(int row) const;
    QString ShownAt(int row) const;
    const TextArray& ShownNames() const { return m_list.shown; }
    // The first row from startRow on (wrapping) whose shown name starts with
    // typed, ignoring case; -1 for none and while populating.
    int FindRow(const QString& typed, int startRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Placeholder rows cannot be selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    PersonList m_list;
    QStringList m_placeholder;
    bool m_populating = false;
};
