#pragma once
// Small helpers shared by the persons picker and the cast editor: their
// count labels and the rows of their chosen list (a list widget) and their
// virtual available list.
#include <QString>
#include <QStringList>

class PersonListModel;
class QListView;
class QListWidget;

// The text "... (%d):" with the count, or without " (%d)" when none.
QString PersonCountLabel(int textNumber, int count, bool none);
// The selected row, -1 for none.
int SelectedRow(const QListWidget* list);
int SelectedRow(const QListView* view);
QStringList RowTexts(const QListWidget* list);
QStringList RowTexts(const PersonListModel* model);
// Selects and shows the row; a row outside the list selects nothing.
void SelectListRow(QListWidget* list, int row);
void SelectViewRow(QListView* view, int row);
