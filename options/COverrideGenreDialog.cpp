#include "options/COverrideGenreDialog.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "ui/DialogUnits.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

COverrideGenreDialog::COverrideGenreDialog(QWidget* parent) : QDialog(parent)
{
    setFont(DialogUnits::DialogFont());
    setWindowTitle(QStringLiteral("Override Genre 'XXX'"));
    LanguageTable& texts = LanguageTable::Instance();
    auto* prompt = new QLabel(QStringLiteral("Enter new Genre:"), this);
    prompt->setObjectName(QStringLiteral("1262"));
    texts.TranslateControl(prompt, 5087);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(100);
    m_name->setMinimumWidth(DialogUnits::ForDialogFont().X(180));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(GetText(SharedText::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(GetText(SharedText::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_name);
    layout->addWidget(buttons);
}

void COverrideGenreDialog::SetGenreName(const QString& name)
{
    LanguageTable& texts = LanguageTable::Instance();
    texts.SetEnglishText(5086, QStringLiteral("Override default IMDB Genre '%s'"));
    setWindowTitle(texts.FormatText(5086, QStringLiteral("%s"), {name}));
}

QString COverrideGenreDialog::GetName() const
{
    return m_name->text();
}
