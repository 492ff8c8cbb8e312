/*
 * Edits four award counts through spin arrows, with m_counts as the only source of truth and the
 * texts as a mere view of it. SetAwardCode fills the counts from a code, Step changes one of them,
 * and both end in ShowCounts, which rewrites each text. The text's number ties a table row, its
 * widget and its count together.
 */
#include "editor/CAwardsDialog.h"

#include "ui/CSpinArrows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Per count: its text, its spin, its label, the label's text number.
struct AwardRow
{
    int text, spin, label, number;
    const char* english;
};
// The first number of each row must agree with the cases in CountOf; 12341 gets there through the
// default case.
constexpr AwardRow kRows[] = {{1162, 1581, 1577, 3201, "Oscars:"},
                              {1163, 1165, 1578, 3278, "Oscar Nominees"},
                              {12340, 1167, 1579, 3205, "Golden Globes:"},
                              {12341, 1169, 1580, 3207, "BAFTA Awards:"}};
} // namespace

CAwardsDialog::CAwardsDialog(QWidget* parent)
    : PickerDialog(parent)
{
    setWindowTitle(Caption(1146, "Awards:", true));
    auto* form = new QFormLayout;
    for (const AwardRow& row : kRows) {
        auto* text = new QLineEdit(this);
        text->setReadOnly(true);
        text->setFixedWidth(80);
        Add(row.text, text);
        auto* spin = new CSpinArrows(this);
        Add(row.spin, spin);
        // The id is copied into the lambda because the loop's row is gone when an arrow is
        // pressed.
        connect(spin, &CSpinArrows::stepped, this, [this, id = row.text](bool up) { Step(id, up); });
        auto* line = new QHBoxLayout;
        line->addWidget(text);
        line->addWidget(spin);
        line->addStretch(1);
        form->addRow(Add(row.label, new QLabel(Caption(row.number, row.english), this)), line);
    }
    Body()->addLayout(form);
    AddButtons(true);
    ShowCounts();
}

void CAwardsDialog::SetAwardCode(const QString& code)
{
    m_counts = ReadAwardCode(code);
    ShowCounts();
}

// Gives a reference, so that Step can write the new count straight back into m_counts.
int& CAwardsDialog::CountOf(int textId)
{
    switch (textId) {
    case 1162: return m_counts.wins;
    case 1163: return m_counts.nominations;
    case 12340: return m_counts.globes;
    default: return m_counts.baftas;
    }
}

void CAwardsDialog::Step(int textId, bool up)
{
    int& count = CountOf(textId);
    count = StepAwardCount(count, up);
    ShowCounts();
}

void CAwardsDialog::ShowCounts()
{
    for (const AwardRow& row : kRows)
        static_cast<QLineEdit*>(GetDlgItem(row.text))->setText(AwardCountText(CountOf(row.text)));
}
