#include "ui/CTabbedDialog.h"

CTabbedDialog::CTabbedDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_controls(this), m_tabs(this, m_controls)
{
}
