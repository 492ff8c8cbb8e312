#include "ui/CTabbedPropertyPage.h"

CTabbedPropertyPage::CTabbedPropertyPage(QWidget* parent) : CPropertyPage(parent), m_tabs(this, Controls())
{
}
