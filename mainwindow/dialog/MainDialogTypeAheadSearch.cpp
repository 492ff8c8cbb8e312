// The type-ahead's search over the shown list.
#include "mainwindow/dialog/MainDialog.h"

#include "collection/MovieViews.h"
#include "collection/TitleTexts.h"
#include "mainwindow/list/CollectionListView.h"

#include <QApplication>

void MainDialog::TypeAheadSearch(const QString& text, bool repeat)
{
    const int rows = GetRowCount();
    const int selected = m_list->FocusedRow();
    int begin = selected;
    // A new first letter or F3 looks past the current title; a longer text
    // tests the current row again.
    if (repeat || text.size() == 1)
        ++begin;
    if (rows <= 0) {
        QApplication::beep();
        return;
    }
    if (begin < 0 || begin >= rows)
        begin = 0;
    for (int step = 0; step < rows; ++step) {
        const int row = (begin + step) % rows;
        if (GetDisplayTitle(GetMovieOfRow(row), true).toLower().startsWith(text)) {
            if (row != selected)
                SelectRow(row);
            return;
        }
    }
    QApplication::beep();
}
