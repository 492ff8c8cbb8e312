#include "ui/CPropertyPage.h"

CPropertyPage::CPropertyPage(QWidget* parent) : QWidget(parent), m_controls(this)
{
}
