#pragma once
// The "Columns" page of the options sheet (dialog 167): which columns the
// main window's list shows and in which order, and whether the list sizes
// its columns itself. The available columns are listed by caption, the
// shown ones in their order; Title is always shown. Controls carry their
// numbers (GetDlgItem).
//
// The choice reaches "MainColumns" and "MainColumnsWidths" each time the
// page is left (also when the sheet closes on it): a column that stays keeps
// its stored width, a new one has none (0). Every change of the lists tells
// the main window to build its columns again (MainColumnsChanged).
#include "ui/COptionsPage.h"

#include <QVector>

class ColumnPickerLists;
class QListWidget;

class CColumnsOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdHeading = 1121,
        IdAvailableLabel = 1179,
        IdAvailable = 1138,
        IdShownLabel = 1180,
        IdShown = 1140,
        IdAdd = 1176,
        IdRemove = 1177,
        IdMoveUp = 1033,
        IdMoveDown = 1074,
        IdDefault = 1178,
        IdAutoWidth = 1005,
    };

    explicit CColumnsOptionsPage(QWidget* parent = nullptr);

    // The columns the list may show: every id below 64 but 42 and 46.
    static bool IsOffered(int columnId);
    static QVector<int> DefaultColumns();
    // The widths for the new columns: a column that was shown before keeps
    // its width, any other gets 0.
    static QVector<int> KeptWidths(const QVector<int>& oldColumns, const QVector<int>& oldWidths,
                                   const QVector<int>& newColumns);

    // Nothing: the page stores its choice when it is left.
    void StoreSettings() override {}
    void TranslateControls() override;
    bool OnKillActive() override;

    // The ids in the lists' order.
    QVector<int> ShownColumns() const;
    QVector<int> AvailableColumns() const;
    QListWidget* AvailableList() const { return m_available; }
    QListWidget* ShownList() const { return m_shown; }

protected:
    void OnInitPage() override;

private:
    void StoreChoice();

    QListWidget* m_available;
    QListWidget* m_shown;
    ColumnPickerLists* m_lists = nullptr;
};
