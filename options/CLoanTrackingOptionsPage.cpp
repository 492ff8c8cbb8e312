#include "options/CLoanTrackingOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CLoanTrackingOptionsPage::IdLoanGroup, 1375}, {CLoanTrackingOptionsPage::IdEnableHistory, 1376},
    {CLoanTrackingOptionsPage::IdClearHistory, 1377}, {CLoanTrackingOptionsPage::IdSortGroup, 5045},
    {CLoanTrackingOptionsPage::IdSortOnNames, 5046}, {CLoanTrackingOptionsPage::IdSortOnDuration, 5047},
    {CLoanTrackingOptionsPage::IdDisplayGroup, 5048}, {CLoanTrackingOptionsPage::IdShowLoanDate, 5049},
    {CLoanTrackingOptionsPage::IdShowDuration, 5050},
};

} // namespace

CLoanTrackingOptionsPage::CLoanTrackingOptionsPage(QWidget* parent) : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Loan History"));

    Place(new QGroupBox(QStringLiteral("Loan Tracking"), this), IdLoanGroup, 7, 7, 453, 44)->lower();
    Place(new QCheckBox(QStringLiteral("Enable Loan History"), this), IdEnableHistory, 14, 21, 250, 10);
    auto* clear = Place(new QPushButton(QStringLiteral("Clear Loan History"), this), IdClearHistory, 320, 19, 130, 14);
    connect(clear, &QPushButton::clicked, this, [this] { OnClearHistory(); });

    Place(new QGroupBox(QStringLiteral("Sorting of the Loan column in the Main Window"), this), IdSortGroup, 7, 58,
          453, 44)
        ->lower();
    AddRadio(IdSortOnNames, "Sort on Names.", 14, 72);
    AddRadio(IdSortOnDuration, "Sort on Loan duration.", 14, 84);

    Place(new QGroupBox(QStringLiteral("Displaying"), this), IdDisplayGroup, 7, 109, 453, 44)->lower();
    AddRadio(IdShowLoanDate, "Display the Loan Date.", 14, 123);
    AddRadio(IdShowDuration, "Display the Loan duration.", 14, 135);

    for (auto [first, second] : {std::pair{IdSortOnNames, IdSortOnDuration}, {IdShowLoanDate, IdShowDuration}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(Button(first));
        group->addButton(Button(second));
    }
}

void CLoanTrackingOptionsPage::AddRadio(int id, const char* text, int x, int y)
{
    Place(new QRadioButton(QString::fromUtf8(text), this), id, x, y, 430, 10);
}

QAbstractButton* CLoanTrackingOptionsPage::Button(int id) const
{
    return qobject_cast<QAbstractButton*>(GetDlgItem(id));
}

void CLoanTrackingOptionsPage::OnInitPage()
{
    const AppSettings& s = Settings();
    Button(IdEnableHistory)->setChecked(s.EnableLoanHistory != 0);
    Button(s.SortOnLoanDuration != 0 ? IdSortOnDuration : IdSortOnNames)->setChecked(true);
    Button(s.ShowLoanDuration != 0 ? IdShowDuration : IdShowLoanDate)->setChecked(true);
    TranslateControls();
}

void CLoanTrackingOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1375);
    TranslateControlTable(kTranslations);
}

void CLoanTrackingOptionsPage::StoreSettings()
{
    if (!IsInitialized())
        return;
    AppSettings& s = Settings();
    s.EnableLoanHistory = Button(IdEnableHistory)->isChecked() ? 1 : 0;
    const int sortOnDuration = Button(IdSortOnDuration)->isChecked() ? 1 : 0;
    const int showDuration = Button(IdShowDuration)->isChecked() ? 1 : 0;
    if (sortOnDuration != (s.SortOnLoanDuration != 0 ? 1 : 0) || showDuration != (s.ShowLoanDuration != 0 ? 1 : 0))
        ViewsChanged = true;
    s.SortOnLoanDuration = sortOnDuration;
    s.ShowLoanDuration = showDuration;
}

void CLoanTrackingOptionsPage::OnClearHistory()
{
    if (ShowFancyMessageBox(GetText(ProgramText::ClearLoanHistoryQuestion), FancyButtonsYesNo | FancyIconQuestion) !=
        FancyResultYes)
        return;
    const int count = ClearAllLoanHistories();
    if (count > 0)
        ShowFancyMessageBox(FormatText(4013, QStringLiteral("%d"), count), FancyIconInformation);
    else
        ShowFancyMessageBoxById(4012, FancyIconInformation);
}

int CLoanTrackingOptionsPage::ClearAllLoanHistories()
{
    MovieStore& store = Store();
    int count = 0;
    for (int movie = 0; movie < store.SlotCount(); ++movie) {
        QString& loan = store.loan[movie];
        const qsizetype bar = loan.indexOf(u'|');
        if (bar < 0)
            continue;
        loan.truncate(bar);
        ++count;
    }
    if (count > 0) {
        ViewsChanged = true;
        DatabaseModified = 1;
    }
    return count;
}
