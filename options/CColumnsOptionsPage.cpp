#include "options/CColumnsOptionsPage.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "options/OptionsChanges.h"
#include "ui/DialogUnits.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {1121, 1358}, {1179, 1389}, {1180, 1390}, {1176, 1391}, {1177, 1392},
    {1033, 1393}, {1074, 1394}, {1178, 1395}, {1005, 5704},
};

constexpr int kTitleColumn = 1;

// Names for the columns whose heading can be empty (an unnamed custom
// field, a text without English wording).
QString ColumnName(int columnId)
{
    const QString caption = GetColumnCaption(columnId, true, false).trimmed();
    if (!caption.isEmpty())
        return caption;
    switch (columnId) {
    case ColumnId::Subtitles: return QStringLiteral("Subtitles");
    case ColumnId::ThreeD: return QStringLiteral("3D");
    case ColumnId::CustomField1: return QStringLiteral("Custom Field 1");
    case ColumnId::CustomField2: return QStringLiteral("Custom Field 2");
    case ColumnId::Favorite: return QStringLiteral("Favorite");
    default: return QStringLiteral("Column %1").arg(columnId);
    }
}

QListWidgetItem* MakeItem(int columnId)
{
    auto* item = new QListWidgetItem(ColumnName(columnId));
    item->setData(Qt::UserRole, columnId);
    return item;
}

int IdOf(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QVector<int> IdsOf(const QListWidget* list)
{
    QVector<int> ids;
    for (int row = 0; row < list->count(); ++row)
        ids << IdOf(list->item(row));
    return ids;
}

void SelectRow(QListWidget* list, int row)
{
    if (list->count() == 0)
        return;
    list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
}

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
        void (CColumnsOptionsPage::*handler)();
    } buttons[] = {
        {IdAdd, "Add >>", 44, &CColumnsOptionsPage::OnAdd},
        {IdRemove, "<< Remove", 62, &CColumnsOptionsPage::OnRemove},
        {IdMoveUp, "Move Up", 92, &CColumnsOptionsPage::OnMoveUp},
        {IdMoveDown, "Move Down", 110, &CColumnsOptionsPage::OnMoveDown},
        {IdDefault, "Default", 146, &CColumnsOptionsPage::OnDefault},
    };
    for (const auto& button : buttons) {
        auto* control = new QPushButton(QString::fromLatin1(button.text), this);
        Place(control, button.id, 145, button.y, 70, 14);
        connect(control, &QPushButton::clicked, this, button.handler);
    }
    Place(new QCheckBox(QStringLiteral("Automatically resize columns"), this), IdAutoWidth, 7, 180, 340, 10);

    for (QListWidget* list : {m_available, m_shown}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    }
    connect(m_available, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_available->setCurrentItem(item);
        OnAdd();
    });
    connect(m_shown, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_shown->setCurrentItem(item);
        OnRemove();
    });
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
    FillLists(Settings().MainColumns);
    TranslateControls();
}

void CColumnsOptionsPage::FillLists(const QVector<int>& shown)
{
    m_available->clear();
    m_shown->clear();
    for (const int column : shown)
        if (IsOffered(column) && !IdsOf(m_shown).contains(column))
            m_shown->addItem(MakeItem(column));
    const QVector<int> shownIds = IdsOf(m_shown);
    for (int column = 0; column < ColumnIdCount; ++column)
        if (IsOffered(column) && !shownIds.contains(column))
            AddAvailable(column);
    SelectRow(m_available, 0);
    SelectRow(m_shown, 0);
    UpdateButtons();
}

// The available list is kept in caption order.
void CColumnsOptionsPage::AddAvailable(int columnId)
{
    QListWidgetItem* item = MakeItem(columnId);
    int row = 0;
    while (row < m_available->count() &&
           QString::localeAwareCompare(m_available->item(row)->text(), item->text()) <= 0)
        ++row;
    m_available->insertItem(row, item);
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

void CColumnsOptionsPage::OnAdd()
{
    const int row = m_available->currentRow();
    if (row < 0)
        return;
    const int column = IdOf(m_available->item(row));
    delete m_available->takeItem(row);
    m_shown->addItem(MakeItem(column));
    m_shown->setCurrentRow(m_shown->count() - 1);
    SelectRow(m_available, row);
    ListsChanged();
}

void CColumnsOptionsPage::OnRemove()
{
    const int row = m_shown->currentRow();
    if (row < 0 || IdOf(m_shown->item(row)) == kTitleColumn)
        return;
    const int column = IdOf(m_shown->item(row));
    delete m_shown->takeItem(row);
    AddAvailable(column);
    SelectRow(m_shown, row);
    ListsChanged();
}

void CColumnsOptionsPage::OnMoveUp()
{
    MoveSelected(-1);
}

void CColumnsOptionsPage::OnMoveDown()
{
    MoveSelected(1);
}

void CColumnsOptionsPage::MoveSelected(int step)
{
    const int row = m_shown->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_shown->count())
        return;
    QListWidgetItem* item = m_shown->takeItem(row);
    m_shown->insertItem(target, item);
    m_shown->setCurrentRow(target);
    ListsChanged();
}

void CColumnsOptionsPage::OnDefault()
{
    FillLists(DefaultColumns());
    ListsChanged();
}

void CColumnsOptionsPage::ListsChanged()
{
    PendingOptionsChanges().MainColumnsChanged = true;
    UpdateButtons();
}

void CColumnsOptionsPage::UpdateButtons()
{
    const int shownRow = m_shown->currentRow();
    const bool shownSelected = shownRow >= 0;
    GetDlgItem(IdAdd)->setEnabled(m_available->currentRow() >= 0);
    GetDlgItem(IdRemove)->setEnabled(shownSelected && IdOf(m_shown->item(shownRow)) != kTitleColumn);
    GetDlgItem(IdMoveUp)->setEnabled(shownSelected && shownRow > 0);
    GetDlgItem(IdMoveDown)->setEnabled(shownSelected && shownRow < m_shown->count() - 1);
}

QVector<int> CColumnsOptionsPage::ShownColumns() const
{
    return IdsOf(m_shown);
}

QVector<int> CColumnsOptionsPage::AvailableColumns() const
{
    return IdsOf(m_available);
}
