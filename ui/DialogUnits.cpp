/*
 * Derives two base sizes from a font and scales dialog units by them, rounding to the nearest
 * pixel.
 */
#include "ui/DialogUnits.h"

#include "app/SettingsStore.h"

#include <QFontMetrics>
#include <cmath>

namespace {

int MulDiv(int value, int multiplier, int divisor)
{
    // The product is formed as a double, so it cannot overflow an int. With a base of 6, 7
    // horizontal units give 42 / 4 = 10.5, rounded to 11.
    return static_cast<int>(std::lround(static_cast<double>(value) * multiplier / divisor));
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Adding half of 52 rounds the average: a total of 300 gives 326 / 52 = 6.
    m_baseX = qMax(1, (letters + 26) / 52);
    m_baseY = qMax(1, metrics.height());
}

QFont DialogUnits::DialogFont()
{
    QFont font(GetSettingString(QStringLiteral("Settings"), QStringLiteral("ScreenFont"),
                                QStringLiteral("Tahoma")));
    font.setPointSize(qMax(1, GetSettingInt(QStringLiteral("Settings"), QStringLiteral("ScreenFontSize"), 8)));
    return font;
}

DialogUnits DialogUnits::ForDialogFont()
{
    return DialogUnits(DialogFont());
}

int DialogUnits::X(int units) const
{
    return MulDiv(units, m_baseX, 4);
}

int DialogUnits::Y(int units) const
{
    return MulDiv(units, m_baseY, 8);
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const
{
    // Position and size are rounded separately, so edges can differ by a pixel: with a base of 5,
    // X(1) + X(1) is 2 but X(2) is 3.
    return QRect(X(x), Y(y), X(width), Y(height));
}

QSize DialogUnits::Size(int width, int height) const
{
    return QSize(X(width), Y(height));
}
