/*
 * Lets the user choose a year, a range or an open bound by radio button and writes the choice as a
 * short text. The button ids are the Mode values; ApplyMode uses the checked id to enable the
 * matching fields and ComposeRequest uses it to decide which fields to read. Text left in the
 * fields of other modes is kept but ignored.
 */
#include "search/sheet/CSearchYearPage.h"

#include "app/LanguageTable.h"
#include "collection/DatabaseNumberText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Typed years all pass through here, so "1995 or so" gives 1995 and "abc" gives 0, which is then
// written as "0000".
int YearOf(const QString& text)
{
    return ReadLeadingInt(text, 10);
}

} // namespace

CSearchYearPage::CSearchYearPage() : CSearchPage(1012) {}

void CSearchYearPage::BuildControls(QVBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    m_modes = new QButtonGroup(this);
    // The order must match the Mode enum, because the array index becomes both the button id and
    // the grid row.
    const struct {
        int id;
        int textNumber;
        const char* caption;
    } radios[] = {{SpecificYearId, 1210, "Specific Year:"}, {RangeId, 1211, "Range:"},
                  {BeforeId, 1213, "Before"}, {AfterId, 1214, "After"}};
    for (int mode = 0; mode < 4; ++mode) {
        auto* radio = new QRadioButton(QString::fromLatin1(radios[mode].caption), this);
        LanguageTable::Instance().TranslateControl(radio, radios[mode].textNumber);
        m_modes->addButton(radio, mode);
        RegisterControl(radios[mode].id, radio);
        grid->addWidget(radio, mode, 0);
    }
    m_modes->button(SpecificYear)->setChecked(true);

    m_yearBox = new QComboBox(this);
    m_yearBox->setEditable(true);
    const int thisYear = QDate::currentDate().year();
    // The list runs from 1900 to the current year with the last entry chosen: in 2020 that is 121
    // entries and index 120. The box is editable, so other years can still be typed.
    if (QDate::currentDate().isValid()) {
        for (int year = 1900; year <= thisYear; ++year)
            m_yearBox->addItem(QString::number(year));
        m_yearBox->setCurrentIndex(m_yearBox->count() - 1);
    }
    RegisterControl(YearBoxId, m_yearBox);
    grid->addWidget(m_yearBox, SpecificYear, 1);

    auto* rangeRow = new QHBoxLayout;
    m_rangeStart = new QLineEdit(QStringLiteral("1980"), this);
    m_rangeEnd = new QLineEdit(QStringLiteral("2000"), this);
    auto* upTo = new QLabel(QStringLiteral("up to and including"), this);
    LanguageTable::Instance().TranslateControl(upTo, 1212);
    RegisterControl(RangeStartId, m_rangeStart);
    RegisterControl(RangeEndId, m_rangeEnd);
    RegisterControl(1206, upTo);
    rangeRow->addWidget(m_rangeStart);
    rangeRow->addWidget(upTo);
    rangeRow->addWidget(m_rangeEnd);
    grid->addLayout(rangeRow, Range, 1);

    m_before = new QLineEdit(QStringLiteral("1980"), this);
    m_after = new QLineEdit(QStringLiteral("2000"), this);
    RegisterControl(BeforeYearId, m_before);
    RegisterControl(AfterYearId, m_after);
    grid->addWidget(m_before, Before, 1);
    grid->addWidget(m_after, After, 1);
    // The empty third column takes the spare width, which keeps the fields next to their buttons.
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    // idClicked reports only clicks, not the setChecked call above, so the first state is applied
    // by hand. That has to wait until all the fields exist.
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int) { ApplyMode(); });
    ApplyMode();
}

// Uses the fields without null tests, so BuildControls must have created them.
void CSearchYearPage::ApplyMode()
{
    const int mode = m_modes->checkedId();
    m_yearBox->setEnabled(mode == SpecificYear);
    m_rangeStart->setEnabled(mode == Range);
    m_rangeEnd->setEnabled(mode == Range);
    m_before->setEnabled(mode == Before);
    m_after->setEnabled(mode == After);
}

SearchRequest CSearchYearPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = SearchType::Year;
    // Without controls the page counts as a specific year and gives "0000".
    switch (m_modes ? m_modes->checkedId() : SpecificYear) {
    case Range: {
        // A range typed high to low means the same years as low to high.
        int first = YearOf(m_rangeStart->text());
        int last = YearOf(m_rangeEnd->text());
        // Typing 2000 and 1980 gives "1980-2000".
        if (first > last)
            std::swap(first, last);
        // The width of four is a minimum: 95 becomes "0095", and a longer number is not cut.
        request.text = QString::asprintf("%04d-%04d", first, last);
        break;
    }
    case Before:
        request.text = QString::asprintf("<%04d", YearOf(m_before->text()));
        break;
    case After:
        request.text = QString::asprintf(">%04d", YearOf(m_after->text()));
        break;
    default:
        request.text = QString::asprintf("%04d", m_yearBox ? YearOf(m_yearBox->currentText()) : 0);
        break;
    }
    return request;
}
