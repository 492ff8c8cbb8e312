#pragma once
// The controls of a dialog that holds all its tabs at once: each control
// is registered with its tab (-1 = every tab) and an offset; showing a tab
// puts its controls at their registered place plus the offset and parks all
// others 1000 pixels lower, hidden. Sizes never change.
#include "ui/ControlRegistry.h"

#include <QVector>

struct TabControlItem
{
    int controlId = 0;
    int tab = -1;
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
};

class TabbedControls
{
public:
    // The movie editor's "Additional info" group box: hidden while its
    // offset is not 0, whatever the tab.
    static constexpr int AdditionalInfoBoxId = 1118;

    TabbedControls(QWidget* owner, const ControlRegistry& controls);

    // Records the control's present position; returns the entry's index.
    int AddTabControl(int controlId, int tab, int dx, int dy);
    void ShowTab(int tab);
    // Moves every registered control by (dx, dy) from where it is now; the
    // registered positions stay.
    void MoveAll(int dx, int dy);
    const QVector<TabControlItem>& Items() const { return m_items; }

private:
    QWidget* m_owner;
    const ControlRegistry& m_controls;
    QVector<TabControlItem> m_items;
};
