#include "options/ColumnPickerLists.h"

#include "collection/ColumnTexts.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kTitleColumn = 1;
constexpr int kColumnIds = 64;

QListWidgetItem* MakeItem(int columnId)
{
    auto* item = new QListWidgetItem(ColumnPickerLists::ColumnName(columnId));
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
    list->setCurrentRow(list->count() == 0 ? -1 : std::clamp(row, 0, list->count() - 1));
}

void Enable(QAbstractButton* button, bool on)
{
    if (button)
        button->setEnabled(on);
}

} // namespace

ColumnPickerLists::ColumnPickerLists(QListWidget* available, QListWidget* chosen, const Buttons& buttons,
                                     Rules rules, QObject* parent)
    : QObject(parent), m_available(available), m_chosen(chosen), m_buttons(buttons), m_rules(std::move(rules))
{
    for (QListWidget* list : {m_available, m_chosen}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    }
    connect(m_chosen, &QListWidget::currentRowChanged, this, &ColumnPickerLists::CurrentChosenChanged);
    connect(m_available, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_available->setCurrentItem(item);
        Add();
    });
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_chosen->setCurrentItem(item);
        Remove();
    });
    const std::pair<QAbstractButton*, std::function<void()>> actions[] = {
        {m_buttons.add, [this] { Add(); }},
        {m_buttons.remove, [this] { Remove(); }},
        {m_buttons.moveUp, [this] { Move(-1); }},
        {m_buttons.moveDown, [this] { Move(1); }},
        {m_buttons.defaults, [this] { RestoreDefaults(); }},
    };
    for (const auto& [button, action] : actions)
        if (button)
            connect(button, &QAbstractButton::clicked, this, action);
}

QString ColumnPickerLists::ColumnName(int columnId)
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

void ColumnPickerLists::Fill(const QVector<int>& chosen)
{
    {
        const QSignalBlocker blockAvailable(m_available);
        const QSignalBlocker blockChosen(m_chosen);
        m_available->clear();
        m_chosen->clear();
        QVector<int> taken;
        for (const int column : chosen) {
            if (taken.size() >= m_rules.maxChosen)
                break;
            if (column >= 0 && column < kColumnIds && m_rules.offered(column) && !taken.contains(column)) {
                taken << column;
                m_chosen->addItem(MakeItem(column));
            }
        }
        for (int column = 0; column < kColumnIds; ++column)
            if (m_rules.offered(column) && !taken.contains(column))
                AddAvailable(MakeItem(column));
        SelectRow(m_available, 0);
        SelectRow(m_chosen, 0);
    }
    UpdateButtons();
    emit CurrentChosenChanged();
}

// The available list is kept in the order of the names.
void ColumnPickerLists::AddAvailable(QListWidgetItem* item)
{
    int row = 0;
    while (row < m_available->count()
           && QString::localeAwareCompare(m_available->item(row)->text(), item->text()) <= 0)
        ++row;
    m_available->insertItem(row, item);
}

void ColumnPickerLists::Add()
{
    const int row = m_available->currentRow();
    if (row < 0 || m_chosen->count() >= m_rules.maxChosen)
        return;
    QListWidgetItem* item = m_available->takeItem(row);
    m_chosen->addItem(item);
    m_chosen->setCurrentRow(m_chosen->count() - 1);
    SelectRow(m_available, row);
    Changed();
}

void ColumnPickerLists::Remove()
{
    const int row = m_chosen->currentRow();
    if (row < 0 || IdOf(m_chosen->item(row)) == kTitleColumn)
        return;
    QListWidgetItem* item = m_chosen->takeItem(row);
    AddAvailable(item);
    m_available->setCurrentItem(item);
    SelectRow(m_chosen, row);
    Changed();
}

void ColumnPickerLists::Move(int step)
{
    const int row = m_chosen->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_chosen->count())
        return;
    QListWidgetItem* item = m_chosen->takeItem(row);
    m_chosen->insertItem(target, item);
    m_chosen->setCurrentRow(target);
    Changed();
}

void ColumnPickerLists::RestoreDefaults()
{
    Fill(m_rules.defaultColumns);
    Changed();
}

QVector<int> ColumnPickerLists::Chosen() const
{
    return IdsOf(m_chosen);
}

QVector<int> ColumnPickerLists::Available() const
{
    return IdsOf(m_available);
}

int ColumnPickerLists::CurrentChosen() const
{
    return IdOf(m_chosen->currentItem());
}

void ColumnPickerLists::Changed()
{
    UpdateButtons();
    emit ChosenChanged();
}

void ColumnPickerLists::UpdateButtons()
{
    const int row = m_chosen->currentRow();
    const bool selected = row >= 0;
    Enable(m_buttons.add, m_available->currentRow() >= 0 && m_chosen->count() < m_rules.maxChosen);
    Enable(m_buttons.remove, selected && IdOf(m_chosen->item(row)) != kTitleColumn);
    Enable(m_buttons.moveUp, selected && row > 0);
    Enable(m_buttons.moveDown, selected && row < m_chosen->count() - 1);
}
