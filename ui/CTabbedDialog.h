#pragma once
// A dialog base whose controls of all tabs live in it at once (see
// TabbedControls); the owner switches tabs with ShowTab when its tab strip
// is clicked.
#include "ui/ControlRegistry.h"
#include "ui/TabbedControls.h"

#include <QDialog>

class CTabbedDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CTabbedDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void RegisterControl(int id, QWidget* control) { m_controls.Register(id, control); }
    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

    int AddTabControl(int controlId, int tab, int dx, int dy) { return m_tabs.AddTabControl(controlId, tab, dx, dy); }
    void ShowTab(int tab) { m_tabs.ShowTab(tab); }
    void MoveAll(int dx, int dy) { m_tabs.MoveAll(dx, dy); }

private:
    ControlRegistry m_controls;
    TabbedControls m_tabs;
};
