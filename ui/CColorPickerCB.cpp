#include "ui/CColorPickerCB.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kColourRole = Qt::UserRole + 1;

QIcon SwatchIcon(const QColor& colour, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x69, 0x69, 0x69));
    painter.setBrush(colour);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

CColorPickerCB::CColorPickerCB(QWidget* parent) : QComboBox(parent)
{
    const int height = fontMetrics().height();
    setIconSize(QSize(height * 2, qMax(8, height - 2)));
}

int CColorPickerCB::FindColor(const QColor& colour) const
{
    for (int row = 0; row < count(); ++row)
        if (itemData(row, kColourRole).value<QColor>().rgb() == colour.rgb())
            return row;
    return -1;
}

int CColorPickerCB::AddColor(const QColor& colour, const QString& name)
{
    const int existing = FindColor(colour);
    if (existing >= 0)
        return existing;
    const QString text = !name.isEmpty() ? name : colour.name(QColor::HexRgb).mid(1).toUpper();
    addItem(SwatchIcon(colour, iconSize()), text);
    setItemData(count() - 1, colour, kColourRole);
    return count() - 1;
}

bool CColorPickerCB::SelectColor(const QColor& colour)
{
    const int row = FindColor(colour);
    setCurrentIndex(row);
    return row >= 0;
}

std::optional<QColor> CColorPickerCB::SelectedColor() const
{
    if (currentIndex() < 0)
        return std::nullopt;
    return itemData(currentIndex(), kColourRole).value<QColor>();
}
