#include "ui/TabbedControls.h"

TabbedControls::TabbedControls(QWidget* owner, const ControlRegistry& controls)
    : m_owner(owner), m_controls(controls)
{
}

int TabbedControls::AddTabControl(int controlId, int tab, int dx, int dy)
{
    TabControlItem item;
    item.controlId = controlId;
    item.tab = tab;
    item.dx = dx;
    item.dy = dy;
    if (const QWidget* control = m_controls.Find(controlId)) {
        item.x = control->x();
        item.y = control->y();
    }
    m_items.push_back(item);
    return static_cast<int>(m_items.size()) - 1;
}

void TabbedControls::ShowTab(int tab)
{
    const bool updates = m_owner->updatesEnabled();
    m_owner->setUpdatesEnabled(false);
    for (const TabControlItem& item : m_items) {
        QWidget* control = m_controls.Find(item.controlId);
        if (!control)
            continue;
        const bool onTab = item.tab == -1 || item.tab == tab;
        bool shown = onTab;
        if (item.controlId == AdditionalInfoBoxId && item.dx != 0)
            shown = false;
        int x = onTab ? item.x + item.dx : item.x;
        int y = onTab ? item.y + item.dy : item.y + 1000;
        if (y < 0)
            y = m_owner->height() - control->height() + y;
        control->move(x, y);
        control->setVisible(shown);
    }
    m_owner->setUpdatesEnabled(updates);
}

void TabbedControls::MoveAll(int dx, int dy)
{
    const bool updates = m_owner->updatesEnabled();
    m_owner->setUpdatesEnabled(false);
    for (const TabControlItem& item : m_items)
        if (QWidget* control = m_controls.Find(item.controlId))
            control->move(control->pos() + QPoint(dx, dy));
    m_owner->setUpdatesEnabled(updates);
}
