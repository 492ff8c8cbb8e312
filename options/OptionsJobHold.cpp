#include "options/OptionsJobHold.h"

#include "options/COptionsSheet.h"

#include <QPushButton>
#include <QTreeWidget>

OptionsJobHold::OptionsJobHold(QWidget* page, Scope scope) : m_sheet(COptionsSheet::OfWidget(page))
{
    if (m_sheet)
        m_sheet->Hold(true);
    if (scope == WholeWindow) {
        Disable(page->window());
        return;
    }
    Disable(page);
    if (m_sheet) {
        Disable(m_sheet->OkButton());
        Disable(m_sheet->PageTree());
    }
}

OptionsJobHold::~OptionsJobHold()
{
    for (int i = m_heldCount - 1; i >= 0; --i)
        if (m_held[i].widget)
            m_held[i].widget->setEnabled(m_held[i].wasEnabled);
    if (m_sheet)
        m_sheet->Hold(false);
}

void OptionsJobHold::Disable(QWidget* widget)
{
    m_held[m_heldCount++] = {widget, !widget->testAttribute(Qt::WA_ForceDisabled)};
    widget->setEnabled(false);
}
