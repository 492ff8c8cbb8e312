/*
 * Builds the question from one table of radio buttons and reports the answer as a number. The
 * constructor makes the buttons from the table, and TranslateTexts goes through it again for their
 * texts. Each control is filed in m_controls under its number, where Control and TranslateTexts
 * find it. m_choice changes through SetChoice or when OK is pressed, so closing the window another
 * way keeps the earlier value.
 */
#include "mainwindow/startup/RecoveryWindow.h"

#include "app/LanguageTable.h"
#include "ui/CFancyImage.h"
#include "ui/CHeaderControl.h"
#include "ui/ControlIds.h"
#include "ui/DialogUnits.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace {

constexpr int kCaptionText = 5400;

struct ChoiceControl
{
    int number;
    // Independent of the control number: 1034 stands before 1033 in the table and means 3, while
    // 1033 means 4.
    int choice;
    const char16_t* text;
    int textNumber;
};

// In tab order, which gives the choice numbers.
constexpr std::array<ChoiceControl, 5> kChoices = {{
    {1030, CRecoveryDialog::Continue, u"Continue.", 5403},
    {1031, CRecoveryDialog::LoadPreviousVersion, u"Load a previous version of the DataBase.", 5404},
    {1032, CRecoveryDialog::SelectBackup, u"Let me select a specific backup of the DataBase.", 5405},
    {1034, CRecoveryDialog::EmptyDatabase, u"Start with an Empty DataBase.", 5406},
    {1033, CRecoveryDialog::RevertProgram, u"Revert to the previous version of KIVO.", 5407},
}};

constexpr const char16_t* kExplanation =
    u"KIVO did not close normally the last time it was started. This might be due to a corrupted "
    u"database or an application crash. If this keeps repeating you might want to restore an older "
    u"version of the database or even revert to a previous version of KIVO.";

} // namespace

CRecoveryDialog::CRecoveryDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Crash Recovery"));
    setFont(DialogUnits::DialogFont());
    const DialogUnits units = DialogUnits::ForDialogFont();
    setMinimumSize(units.Size(475, 150));

    // The number goes both onto the widget and into the lookup, so a control added without this
    // call would be missed by TranslateTexts.
    auto remember = [this](int number, QWidget* control) {
        SetControlId(control, number);
        m_controls.insert(number, control);
    };

    auto* picture = new CFancyImage(this);
    picture->LoadResourceImages(QStringLiteral("IDP_RECOVERY"));
    picture->setFixedSize(units.Size(40, 40));
    remember(1304, picture);

    auto* heading = new CHeaderControl(this);
    heading->setText(QStringLiteral("Crash Recovery"));
    remember(1324, heading);

    auto* explanation = new QLabel(QString::fromUtf16(kExplanation), this);
    explanation->setWordWrap(true);
    remember(1262, explanation);

    // A button group is exclusive by default, and its ids are the choice numbers, so checkedId()
    // is already the result.
    m_group = new QButtonGroup(this);
    auto* choices = new QVBoxLayout;
    for (const ChoiceControl& c : kChoices) {
        auto* button = new QRadioButton(QString::fromUtf16(c.text), this);
        m_group->addButton(button, c.choice);
        choices->addWidget(button);
        remember(c.number, button);
    }
    // m_choice is still 0 here, which marks Continue. The loop above has to have added a button
    // with that id.
    m_group->button(m_choice)->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    remember(1, ok);
    connect(ok, &QPushButton::clicked, this, &CRecoveryDialog::OnOk);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(explanation);
    text->addLayout(choices);
    auto* body = new QHBoxLayout;
    // The picture stays at the top at its fixed size, while the text column, with stretch 1, takes
    // the spare width for the wrapped explanation.
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // Has to follow the creation of the controls, since it looks them up in m_controls.
    TranslateTexts();
}

void CRecoveryDialog::SetChoice(int choice)
{
    // A number without a button, such as 7, leaves both the mark and m_choice as they were.
    if (QAbstractButton* button = m_group->button(choice)) {
        button->setChecked(true);
        m_choice = choice;
    }
}

void CRecoveryDialog::TranslateTexts()
{
    LanguageTable& table = LanguageTable::Instance();
    if (!table.IsNotEnglish())
        return;
    // Without an entry for the caption in the table, the present title stays.
    if (table.FindTextIndex(kCaptionText) >= 0)
        setWindowTitle(table.GetText(kCaptionText));
    table.TranslateControl(m_controls.value(1324), 5401);
    table.TranslateControl(m_controls.value(1262), 5402);
    for (const ChoiceControl& c : kChoices)
        table.TranslateControl(m_controls.value(c.number), c.textNumber);
    table.TranslateControl(m_controls.value(1), 1050);
}

void CRecoveryDialog::OnOk()
{
    // checkedId() is -1 when no button is marked; that becomes 0, Continue.
    m_choice = std::max(0, m_group->checkedId());
    accept();
}
