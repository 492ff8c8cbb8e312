/*
 * Runs a small form around one line edit and ties the OK button to its text. Each change of the
 * text sets the button again, whether it comes from typing or from SetName. GetName reads the edit
 * directly, so it gives the current text after a cancel as well.
 */
#include "editor/CAddPersonDialog.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CAddPersonDialog::CAddPersonDialog(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_edit = new QLineEdit(this);
    m_edit->setMinimumWidth(280);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(GetText(SharedText::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(GetText(SharedText::Cancel));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!m_edit->text().isEmpty()); });
    // The edit signals only a change of text, so the empty starting state has to be set by hand.
    m_ok->setEnabled(false);
}

void CAddPersonDialog::SetCaption(const QString& caption, bool tagMode)
{
    setWindowTitle(caption);
    m_tagMode = tagMode;
}

void CAddPersonDialog::SetName(const QString& name)
{
    m_edit->setText(name);
    m_edit->selectAll();
    m_edit->setFocus();
}

QString CAddPersonDialog::GetName() const
{
    return m_edit->text();
}
