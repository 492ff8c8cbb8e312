#include "ui/CResizableDialog.h"

#include <stdexcept>

CResizableDialog::CResizableDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_controls(this)
{
}

void CResizableDialog::RegisterControl(int id, QWidget* control)
{
    m_controls.Register(id, control);
}

int CResizableDialog::AddItem(int group, int controlId, int referenceId, int x, int y, int w, int h)
{
    LayoutItem item;
    item.group = group;
    item.controlId = controlId;
    item.referenceId = referenceId;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.stacked = 1;
    m_items.push_back(item);
    return GetItemCount() - 1;
}

int CResizableDialog::AddItemRelative(int group, int controlId, int referenceId)
{
    LayoutItem item;
    item.group = group;
    item.controlId = controlId;
    item.referenceId = referenceId;
    const QWidget* control = GetDlgItem(controlId);
    const QWidget* reference = GetDlgItem(referenceId);
    if (control && reference) {
        item.x = control->geometry().left() - reference->geometry().left();
        item.y = control->geometry().top() - reference->geometry().top();
    }
    item.w = LayoutKeepSize;
    item.h = LayoutKeepSize;
    item.stacked = 0;
    m_items.push_back(item);
    return GetItemCount() - 1;
}

int CResizableDialog::FindItem(int id) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i].controlId == id)
            return i;
    return -1;
}

LayoutItem& CResizableDialog::ItemOf(int id)
{
    const int index = FindItem(id);
    if (index < 0)
        throw std::invalid_argument("control is not in the layout");
    return m_items[index];
}

void CResizableDialog::SetItemX(int id, int x)
{
    ItemOf(id).x = x;
}

void CResizableDialog::SetItemY(int id, int y)
{
    ItemOf(id).y = y;
}

void CResizableDialog::SetItemWidth(int id, int w)
{
    ItemOf(id).w = w;
}

void CResizableDialog::SetItemHeight(int id, int h)
{
    ItemOf(id).h = h;
}

void CResizableDialog::SetItemGeometry(int id, int x, int y, int w, int h)
{
    LayoutItem& item = ItemOf(id);
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
}

void CResizableDialog::SetItemWidthFromX(int id, int value)
{
    LayoutItem& item = ItemOf(id);
    item.w = value + item.x;
}

void CResizableDialog::HideItem(int id, bool hide)
{
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(!hide);
    ItemOf(id).visible = hide ? 0 : 1;
}

bool CResizableDialog::IsItemVisible(int id) const
{
    const int index = FindItem(id);
    if (index < 0)
        throw std::invalid_argument("control is not in the layout");
    return m_items[index].visible != 0;
}

void CResizableDialog::HideGroup(int group, bool hide)
{
    for (LayoutItem& item : m_items)
        if (item.group == group) {
            if (QWidget* control = GetDlgItem(item.controlId))
                control->setVisible(!hide);
            item.visible = hide ? 0 : 1;
        }
}

void CResizableDialog::Place(LayoutItem& item)
{
    QWidget* control = GetDlgItem(item.controlId);
    if (!control)
        return; // keeps its previous computed rectangle
    const QRect* reference = nullptr;
    if (item.referenceId != LayoutDialog) {
        const int index = FindItem(item.referenceId);
        if (index >= 0)
            reference = &m_items[index].computed;
    }
    item.computed = PlaceLayoutItem(item, control->geometry(), reference, size());
    control->setGeometry(item.computed);
    control->setVisible(item.visible != 0);
    if (item.controlId == RaisedControlId)
        control->raise();
}

void CResizableDialog::ArrangeLayout()
{
    // All controls move in one step, without intermediate repaints.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    for (LayoutItem& item : m_items)
        Place(item);
    setUpdatesEnabled(updates);
}

void CResizableDialog::ArrangeItem(int id)
{
    Place(ItemOf(id));
}

void CResizableDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ArrangeLayout();
}
