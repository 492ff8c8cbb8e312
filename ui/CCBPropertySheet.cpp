#include "ui/CCBPropertySheet.h"

#include "ui/CPropertyPage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

CCBPropertySheet::CCBPropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent),
      m_firstPage(firstPage),
      m_tabBar(new QTabBar(this)),
      m_stack(new QStackedWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)),
      m_body(new QHBoxLayout)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QVBoxLayout;
    pages->addWidget(m_tabBar);
    pages->addWidget(m_stack, 1);
    m_body->addLayout(pages, 1);
    layout->addLayout(m_body, 1);
    layout->addWidget(m_buttons);
    connect(m_tabBar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (!SetActivePage(index))
            m_tabBar->setCurrentIndex(m_active);
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CCBPropertySheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CCBPropertySheet::reject);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CCBPropertySheet::Apply);
}

void CCBPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_sheet = this;
    m_pages.push_back(page);
    m_stack->addWidget(page);
    m_tabBar->addTab(page->GetCaption());
    if (m_active < 0 || GetPageCount() - 1 == m_firstPage)
        SetActivePage(GetPageCount() - 1);
}

bool CCBPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (index == m_active)
        return true;
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    if (!m_pages[index]->OnSetActive())
        return false;
    m_active = index;
    m_stack->setCurrentWidget(m_pages[index]);
    m_tabBar->setCurrentIndex(index);
    emit activePageChanged(index);
    return true;
}

int CCBPropertySheet::DoModalWithFont(const QString& face, int pointSize)
{
    if (pointSize > 0 && !face.isEmpty()) {
        QFont font(face);
        font.setPointSize(pointSize);
        setFont(font); // the pages take the sheet's font
    }
    return exec();
}

int CCBPropertySheet::DoModal()
{
    setFont(QApplication::font());
    return exec();
}

bool CCBPropertySheet::Apply()
{
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    for (CPropertyPage* page : m_pages)
        if (!page->OnApply())
            return false;
    return true;
}

void CCBPropertySheet::accept()
{
    if (Apply())
        QDialog::accept();
}

void CCBPropertySheet::reject()
{
    for (CPropertyPage* page : m_pages)
        page->OnCancel();
    QDialog::reject();
}

void CCBPropertySheet::SetNavigation(QWidget* chooser)
{
    m_tabBar->hide();
    m_body->insertWidget(0, chooser);
}
