#include "ui/CComboBoxBold.h"

#include "ui/NamedPictures.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {
constexpr int ItemKeyRole = Qt::UserRole + 1;
constexpr int TextIndent = 17;

void DrawItem(QPainter& painter, const QRect& itemRect, const QString& text, const Picture* icon,
              const QFont& font)
{
    const QRect inner = itemRect.adjusted(1, 0, -1, 0);
    if (icon && icon->IsValid())
        painter.drawImage(QPoint(inner.left(), inner.top() + 1), icon->GetImage());
    painter.setFont(font);
    painter.drawText(inner.adjusted(TextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
}
} // namespace

class ComboItemDelegate : public QStyledItemDelegate
{
public:
    explicit ComboItemDelegate(CComboBoxBold* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        const auto* data = m_combo->DataOf(index.row());
        DrawItem(*painter, option.rect, index.data(Qt::DisplayRole).toString(), data ? &data->icon : nullptr,
                 option.font);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(size.width() + TextIndent + 2);
        return size.expandedTo(QSize(0, 18));
    }

private:
    CComboBoxBold* m_combo;
};

CComboBoxBold::CComboBoxBold(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new ComboItemDelegate(this));
}

int CComboBoxBold::AddItem(const QString& text)
{
    // The key is the item count after the addition, less one.
    const int key = count();
    int index = count();
    if (m_sorted) {
        index = 0;
        while (index < count() && QString::compare(itemText(index), text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    insertItem(index, text);
    setItemData(index, key, ItemKeyRole);
    m_items.insert(key, ItemData());
    return index;
}

int CComboBoxBold::GetItemKey(int index) const
{
    const QVariant key = itemData(index, ItemKeyRole);
    return key.isValid() ? key.toInt() : -1;
}

const CComboBoxBold::ItemData* CComboBoxBold::DataOf(int index) const
{
    const auto found = m_items.constFind(GetItemKey(index));
    return found == m_items.constEnd() ? nullptr : &found.value();
}

bool CComboBoxBold::SetItemIcon(int index, const QString& pngName)
{
    auto found = m_items.find(GetItemKey(index));
    if (found == m_items.end())
        return false;
    LoadNamedPicture(pngName, found->icon, NamedPng);
    update();
    return true;
}

bool CComboBoxBold::SetItemExtra(int index, int value)
{
    auto found = m_items.find(GetItemKey(index));
    if (found == m_items.end())
        return false;
    found->extra = value;
    return true;
}

int CComboBoxBold::GetItemExtra(int index) const
{
    const ItemData* data = DataOf(index);
    return data ? data->extra : 0;
}

Picture CComboBoxBold::GetItemIcon(int index) const
{
    const ItemData* data = DataOf(index);
    return data ? data->icon : Picture();
}

void CComboBoxBold::ClearItems()
{
    clear();
    m_items.clear();
}

void CComboBoxBold::paintEvent(QPaintEvent*)
{
    // The closed box: the frame and arrow of the style, then the current
    // item drawn like the list's items (without a highlight).
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(palette().color(QPalette::Text));
    const ItemData* data = DataOf(currentIndex());
    DrawItem(painter, field, currentText(), data ? &data->icon : nullptr, font());
}

void FitComboDropWidth(QComboBox* combo)
{
    const QFontMetrics metrics(combo->font());
    int width = combo->width();
    for (int i = 0; i < combo->count(); ++i)
        width = qMax(width, metrics.horizontalAdvance(combo->itemText(i)) + 16);
    combo->view()->setMinimumWidth(width);
}
