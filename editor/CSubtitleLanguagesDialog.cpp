/*
 * Lets the user tick languages, or mark a film as silent instead, and returns the result as codes.
 * Prepare turns the initial codes into m_ticked, m_kept and m_silent, ShowFlags and ReadFlags move
 * the ticks to and from the boxes, and GetLanguageCodes joins the three parts again.
 */
#include "editor/CSubtitleLanguagesDialog.h"

#include "collection/ColumnTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

const int CSubtitleLanguagesDialog::BoxIds[LanguageBoxCount] = {
    1046, 1047, 1053, 1048, 1049, 1050, 1172, 1054, 1055, 1056, 1057, 1058, 1059, 1073, 1077, 1086, 1087,
    1088, 1090, 1110, 1122, 1123, 1124, 1127, 1128, 1129, 1151, 1154, 1155, 1156, 1157, 1158, 1159, 1160,
    1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1169, 1170, 1171, 1173, 1174, 1175, 1176, 1179, 1180,
    1181, 1052, 1051, 1152, 1153, 1405, 1406, 1407, 1177, 1178, 1409, 1410, 1411, 12345};

CSubtitleLanguagesDialog::CSubtitleLanguagesDialog(QWidget* parent)
    : PickerDialog(parent), m_silentBox(new QCheckBox(this))
{
    auto* grid = new QGridLayout;
    for (int j = 0; j < LanguageBoxCount; ++j) {
        auto* box = new QCheckBox(this);
        m_boxes[std::size_t(j)] = box;
        Add(BoxIds[j], box);
        // Columns of 18 boxes: box 40 goes to row 4 of column 2.
        grid->addWidget(box, j % 18, j / 18);
    }
    Body()->addLayout(grid);
    Add(SilentBoxId, m_silentBox);
    m_silentBox->setText(Caption(3219, "Silent Movie"));
    connect(m_silentBox, &QCheckBox::clicked, this, &CSubtitleLanguagesDialog::OnSilent);
    Body()->addWidget(m_silentBox);
    AddButtons(true);
}

// Names the boxes before the codes are read, since the ticks depend on which language each box was
// given. Codes that have no box are set aside in m_kept so that they are not lost.
void CSubtitleLanguagesDialog::Prepare()
{
    std::array<QString, LanguageBoxCount> names;
    for (int p = 0; p < LanguageBoxCount; ++p)
        names[std::size_t(p)] = GetLanguageName(p);
    m_layout = ArrangeLanguageBoxes(names);
    for (std::size_t j = 0; j < m_boxes.size(); ++j) {
        m_boxes[j]->setText(m_layout.name[j]);
        m_boxes[j]->setVisible(m_layout.visible[j]);
        m_boxes[j]->setEnabled(true);
    }
    m_ticked = TickedLanguageBoxes(m_layout, m_initialCodes);
    m_kept = CodesWithoutBox(m_layout, m_initialCodes);
    m_silent = m_initialCodes.contains(SilentLanguageCode);
    m_silentBox->setVisible(m_showSilent);
    setWindowTitle(m_caption.isEmpty() ? Caption(1650, "Subtitle language(s)") : m_caption);
    ShowFlags();
    m_prepared = true;
}

int CSubtitleLanguagesDialog::exec()
{
    if (!m_prepared)
        Prepare();
    return PickerDialog::exec();
}

void CSubtitleLanguagesDialog::ShowFlags()
{
    for (std::size_t j = 0; j < m_boxes.size(); ++j)
        m_boxes[j]->setChecked(m_ticked[j]);
    m_silentBox->setChecked(m_silent);
}

void CSubtitleLanguagesDialog::ReadFlags()
{
    // A hidden box counts as not ticked, whatever its state.
    for (std::size_t j = 0; j < m_boxes.size(); ++j)
        m_ticked[j] = m_layout.visible[j] && m_boxes[j]->isChecked();
    m_silent = m_silentBox->isChecked();
}

// Clears the language ticks on either change, so unticking the box enables the languages again but
// does not bring their ticks back. Setting boxes in ShowFlags emits no clicked, so this does not
// call itself.
void CSubtitleLanguagesDialog::OnSilent()
{
    m_silent = m_silentBox->isChecked();
    m_ticked.fill(false);
    for (QCheckBox* box : m_boxes)
        box->setEnabled(!m_silent);
    ShowFlags();
}

void CSubtitleLanguagesDialog::accept()
{
    ReadFlags();
    PickerDialog::accept();
}

QString CSubtitleLanguagesDialog::GetLanguageCodes() const
{
    // Until Prepare has run there is no layout to build codes from, so the initial codes go back
    // unchanged.
    if (!m_prepared)
        return m_initialCodes;
    return LanguageCodesOfBoxes(m_layout, m_ticked, m_kept, m_silent);
}
