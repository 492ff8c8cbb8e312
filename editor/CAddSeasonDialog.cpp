/*
 * Turns a choice between a typed season and Specials into a season number or a display text, and
 * back. The two radio buttons decide which of the two counts, while the number stays in the edit
 * even when Specials is chosen. Until SetSeason or typing checks a button, the getters take the
 * number path, because they test only the Specials button.
 */
#include "editor/CAddSeasonDialog.h"

#include "editor/model/PickerCodes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CAddSeasonDialog::CAddSeasonDialog(QWidget* parent)
    : PickerDialog(parent), m_text(new QLineEdit(this)), m_number(new QRadioButton(this)),
      m_specials(new QRadioButton(Caption(6127, "Specials"), this))
{
    setWindowTitle(Caption(7200, "Add Season"));
    auto* hint = new QLabel(
        Caption(7201, "Use '1', '01' or '2020' (year) format for the Season to add or select 'Specials'."), this);
    hint->setWordWrap(true);
    Body()->addWidget(Add(1169, hint));
    Add(12300, m_text);
    Add(1009, m_number);
    Add(1560, m_specials);
    auto* group = new QButtonGroup(this);
    group->addButton(m_number);
    group->addButton(m_specials);
    auto* row = new QHBoxLayout;
    row->addWidget(m_number);
    row->addWidget(m_text, 1);
    row->addWidget(m_specials);
    Body()->addLayout(row);
    // Typing a number chooses the number.
    connect(m_text, &QLineEdit::textEdited, m_number, [this] { m_number->setChecked(true); });
    AddButtons(true);
    m_text->setFocus();
    setMinimumWidth(360);
}

void CAddSeasonDialog::SetSeason(int season)
{
    (season == 0 ? m_specials : m_number)->setChecked(true);
    // setText raises no textEdited signal, so the Specials choice made for season 0 is not
    // switched back to the number.
    m_text->setText(SeasonTextOf(season));
}

int CAddSeasonDialog::GetSeasonNumber() const
{
    return SeasonNumberOf(m_text->text(), m_specials->isChecked());
}

QString CAddSeasonDialog::GetSeasonText() const
{
    return m_specials->isChecked() ? Caption(6127, "Specials") : m_text->text();
}
