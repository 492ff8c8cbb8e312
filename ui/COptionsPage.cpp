#include "ui/COptionsPage.h"

#include "app/LanguageTable.h"
#include "ui/DialogUnits.h"

#include <QAbstractButton>
#include <QGroupBox>

COptionsPage::COptionsPage(QWidget* parent) : CPropertyPage(parent)
{
}

void COptionsPage::InitPage()
{
    if (m_initialized)
        return;
    OnInitPage();
    m_initialized = true;
}

bool COptionsPage::OnSetActive()
{
    InitPage();
    TranslateControls();
    return true;
}

bool COptionsPage::OnApply()
{
    StoreSettings();
    return true;
}

void COptionsPage::showEvent(QShowEvent* event)
{
    InitPage();
    CPropertyPage::showEvent(event);
}

void COptionsPage::PlaceControl(QWidget* control, int id, int x, int y, int width, int height)
{
    control->setGeometry(DialogUnits::ForDialogFont().Rect(x, y, width, height));
    RegisterControl(id, control);
}

void COptionsPage::TranslateControlTable(std::span<const int[2]> table, bool strip)
{
    LanguageTable& language = LanguageTable::Instance();
    for (const auto& pair : table)
        language.TranslateControl(GetDlgItem(pair[0]), pair[1], strip);
}

bool COptionsPage::IsChecked(int id) const
{
    return qobject_cast<QAbstractButton*>(GetDlgItem(id))->isChecked();
}

void COptionsPage::SetChecked(int id, bool checked)
{
    qobject_cast<QAbstractButton*>(GetDlgItem(id))->setChecked(checked);
}

void COptionsPage::AddGroup(int id, const char* text, int x, int y, int width, int height)
{
    Place(new QGroupBox(QString::fromUtf8(text), this), id, x, y, width, height)->lower();
}
