#include "editor/PickerDialog.h"

#include "app/LanguageTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

PickerDialog::PickerDialog(QWidget* parent)
    : QDialog(parent), m_body(new QVBoxLayout(this))
{
}

QWidget* PickerDialog::Add(int id, QWidget* control)
{
    m_controls.Register(id, control);
    return control;
}

void PickerDialog::AddButtons(bool withCancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(Caption(1050, "OK"), this);
    Add(1, ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    if (withCancel) {
        auto* cancel = new QPushButton(Caption(1051, "Cancel"), this);
        Add(2, cancel);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(cancel);
    }
    m_body->addLayout(row);
}

QString PickerDialog::Caption(int number, const char* english, bool strip)
{
    QString text = LanguageTable::Instance().IsNotEnglish() ? GetText(number, false) : QString();
    if (text.isEmpty() || text == QStringLiteral("???"))
        text = QString::fromUtf8(english);
    if (strip && text.endsWith(QChar(':')))
        text.chop(1);
    return text;
}
