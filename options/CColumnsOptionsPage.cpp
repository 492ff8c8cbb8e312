#include "options/CColumnsOptionsPage.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "options/ColumnPickerLists.h"
#include "options/OptionsChanges.h"
#include "ui/DialogUnits.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CColumnsOptionsPage::IdHeading, 1358}, {CColumnsOptionsPage::IdAvailableLabel, 1389},
    {CColumnsOptionsPage::IdShownLabel, 1390}, {CColumnsOptionsPage::IdAdd, 1391},
    {CColumnsOptionsPage::IdRemove, 1392}, {CColumnsOptionsPage::IdMoveUp, 1393},
    {CColumnsOptionsPage::IdMoveDown, 1394}, {CColumnsOptionsPage::IdDefault, 1395},
    {CColumnsOptionsPage::IdAutoWidth, 5704},
};

constexpr int kTitleColumn = 1;

} // namespace

CColumnsOptionsPage::CColumnsOptionsPage(QWidget* parent)
    : COptionsPage(parent), m_available(new QListWidget(this)), m_shown(new QListWidget(this))
{
    setFont(DialogUnits::DialogFont());
    const DialogUnits units = DialogUnits::ForDialogFont();
    setMinimumSize(units.Size(360, 196));
    SetCaption(QStringLiteral("Columns"));

    Place(new QLabel(QStringLiteral("Columns to show in the Main Window"), this), IdHeading, 7, 7, 340, 8);
    Place(new QLabel(QStringLiteral("Available columns:"), this), IdAvailableLabel, 7, 22, 130, 8);
    Place(m_available, IdAvailable, 7, 32, 130, 140);
    Place(new QLabel(QStringLiteral("Selected columns:"), this), IdShownLabel, 222, 22, 130, 8);
    Place(m_shown, IdShown, 222, 32, 130, 140);
    const struct
    {
        int id;
        const char* text;
        int y;
    } buttons[] = {
        {IdAdd, "Add >>", 44},   {IdRemove, "<< Remove", 62}, {IdMoveUp, "Move Up", 92},
        {IdMoveDown, "Move Down", 110}, {IdDefault, "Default", 146},
    };
    for (const auto& button : buttons)
        Place(new QPushButton(QString::fromLatin1(button.text), this), button.id, 145, button.y, 70, 14);
    Place(new QCheckBox(QStringLiteral("Automatically resize columns"), this), IdAutoWidth, 7, 180, 340, 10);

    const auto button = [this](int id) { return qobject_cast<QPushButton*>(GetDlgItem(id)); };
    m_lists = new ColumnPickerLists(m_available, m_shown,
                                    {button(IdAdd), button(IdRemove), button(IdMoveUp), button(IdMoveDown),
                                     button(IdDefault)},
                                    {&CColumnsOptionsPage::IsOffered, DefaultColumns()}, this);
    connect(m_lists, &ColumnPickerLists::ChosenChanged, this,
            [] { PendingOptionsChanges().MainColumnsChanged = true; });
}

bool CColumnsOptionsPage::IsOffered(int columnId)
{
    return columnId >= 0 && columnId < ColumnIdCount && columnId != 42 && columnId != 46;
}

QVector<int> CColumnsOptionsPage::DefaultColumns()
{
    return {0, 1, 2, 3, 5, 6};
}

QVector<int> CColumnsOptionsPage::KeptWidths(const QVector<int>& oldColumns, const QVector<int>& oldWidths,
                                             const QVector<int>& newColumns)
{
    QVector<int> widths;
    widths.reserve(newColumns.size());
    for (const int column : newColumns) {
        const qsizetype before = oldColumns.indexOf(column);
        widths << (before >= 0 && before < oldWidths.size() ? oldWidths[before] : 0);
    }
    return widths;
}

void CColumnsOptionsPage::OnInitPage()
{
    qobject_cast<QCheckBox*>(GetDlgItem(IdAutoWidth))->setChecked(Settings().AutoColumnWidth != 0);
    m_lists->Fill(Settings().MainColumns);
    TranslateControls();
}

void CColumnsOptionsPage::TranslateControls()
{
    TranslateControlTable(kTranslations, true);
}

bool CColumnsOptionsPage::OnKillActive()
{
    if (IsInitialized())
        StoreChoice();
    return true;
}

void CColumnsOptionsPage::StoreChoice()
{
    AppSettings& settings = Settings();
    settings.AutoColumnWidth = qobject_cast<QCheckBox*>(GetDlgItem(IdAutoWidth))->isChecked() ? 1 : 0;
    QVector<int> columns = ShownColumns();
    if (columns.isEmpty())
        columns = {0, kTitleColumn};
    settings.MainColumnsWidths = KeptWidths(settings.MainColumns, settings.MainColumnsWidths, columns);
    settings.MainColumns = columns;
}

QVector<int> CColumnsOptionsPage::ShownColumns() const
{
    return m_lists->Chosen();
}

QVector<int> CColumnsOptionsPage::AvailableColumns() const
{
    return m_lists->Available();
}
