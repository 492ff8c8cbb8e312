#pragma once
// A property page whose controls of all its tabs live in it at once (see
// TabbedControls).
#include "ui/CPropertyPage.h"
#include "ui/TabbedControls.h"

class CTabbedPropertyPage : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CTabbedPropertyPage(QWidget* parent = nullptr);

    int AddTabControl(int controlId, int tab, int dx, int dy) { return m_tabs.AddTabControl(controlId, tab, dx, dy); }
    void ShowTab(int tab) { m_tabs.ShowTab(tab); }

private:
    TabbedControls m_tabs;
};
