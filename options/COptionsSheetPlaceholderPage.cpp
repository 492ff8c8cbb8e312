#include "options/COptionsSheetPlaceholderPage.h"

#include "app/LanguageTable.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

COptionsSheetPlaceholderPage::COptionsSheetPlaceholderPage(int captionText, QWidget* parent)
    : COptionsPage(parent), m_captionText(captionText), m_heading(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    QFont font = m_heading->font();
    font.setBold(true);
    m_heading->setFont(font);
    layout->addWidget(m_heading);
    layout->addStretch(1);
    TranslateControls();
}

void COptionsSheetPlaceholderPage::AddCommandButton(int id, int textNumber, const QString& english,
                                                   std::function<void()> command)
{
    auto* button = new QPushButton(english, this);
    LanguageTable::Instance().TranslateControl(button, textNumber, true);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->count() - 1, button, 0, Qt::AlignLeft);
    RegisterControl(id, button);
    m_buttonTexts[0] << id;
    m_buttonTexts[1] << textNumber;
    connect(button, &QPushButton::clicked, this, [command = std::move(command)] { command(); });
}

void COptionsSheetPlaceholderPage::TranslateControls()
{
    m_heading->setText(GetText(m_captionText, true));
    LanguageTable& texts = LanguageTable::Instance();
    for (int i = 0; i < m_buttonTexts[0].size(); ++i)
        texts.TranslateControl(GetDlgItem(m_buttonTexts[0][i]), m_buttonTexts[1][i], true);
}
