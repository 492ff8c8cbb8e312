#pragma once
// A dialog whose controls follow an anchored layout: one entry per control,
// anchored to the dialog's client area or to an earlier entry, with the
// sentinels of LayoutItem.h for keep, centre, far edge and stretch. Every
// resize runs a layout pass; groups of entries are shown or hidden at once.
// A control number that is not in the list makes the per-control
// operations throw std::invalid_argument.
#include "ui/ControlRegistry.h"
#include "ui/LayoutItem.h"

#include <QDialog>
#include <QVector>

class CResizableDialog : public QDialog
{
    Q_OBJECT
public:
    // The main window's quick-search box, raised above its siblings on every
    // placement.
    static constexpr int RaisedControlId = 1486;

    explicit CResizableDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The control that entries with this number place.
    void RegisterControl(int id, QWidget* control);
    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

    int AddItem(int group, int controlId, int referenceId, int x, int y, int w, int h);
    // An entry at the control's present offset from the reference control,
    // keeping its size.
    int AddItemRelative(int group, int controlId, int referenceId);

    void SetItemX(int id, int x);
    void SetItemY(int id, int y);
    void SetItemWidth(int id, int w);
    void SetItemHeight(int id, int h);
    void SetItemGeometry(int id, int x, int y, int w, int h);
    void SetItemWidthFromX(int id, int value);
    int FindItem(int id) const;
    const LayoutItem& GetItem(int index) const { return m_items[index]; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }

    void HideItem(int id, bool hide);
    void SetItemVisible(int id, bool show) { HideItem(id, !show); }
    bool IsItemVisible(int id) const;
    void HideGroup(int group, bool hide);

    void ArrangeLayout();
    void ArrangeItem(int id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LayoutItem& ItemOf(int id);
    void Place(LayoutItem& item);

    ControlRegistry m_controls;
    QVector<LayoutItem> m_items;
};
