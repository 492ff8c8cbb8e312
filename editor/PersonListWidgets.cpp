#include "editor/PersonListWidgets.h"

#include "app/LanguageTable.h"
#include "search/sheet/PersonListModel.h"

#include <QListView>
#include <QListWidget>

QString PersonCountLabel(int textNumber, int count, bool none)
{
    if (none)
        return GetText(textNumber).remove(QStringLiteral(" (%d)"));
    return LanguageTable::Instance().FormatText(textNumber, QStringLiteral("%d"), {count});
}

int SelectedRow(const QListWidget* list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

int SelectedRow(const QListView* view)
{
    const QModelIndexList rows = view->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QStringList RowTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QStringList RowTexts(const PersonListModel* model)
{
    QStringList texts;
    for (int i = 0; i < model->rowCount(); ++i)
        texts.append(model->ShownAt(i));
    return texts;
}

void SelectListRow(QListWidget* list, int row)
{
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row));
    }
}

void SelectViewRow(QListView* view, int row)
{
    if (row >= 0 && row < view->model()->rowCount()) {
        const QModelIndex index = view->model()->index(row, 0);
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(index);
    }
}
