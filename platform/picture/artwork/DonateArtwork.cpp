/*
 * Paints the gold donation button layer by layer into a fresh transparent image: pill, heart, then
 * the word in a system font, so the lettering varies with the fonts installed.
 */
#include "platform/picture/artwork/DonateArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage DrawDonateButton()
{
    QImage image(120, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels: it covers 0 to 120 across
    // and is not cut off. The corner radius 14.5 is half the height 29, which makes the ends
    // semicircles.
    const QRectF pill(0.5, 0.5, 119, 29);
    QLinearGradient gold(0, 0, 0, 30);
    gold.setColorAt(0, QColor(0xFF, 0xD8, 0x6A));
    gold.setColorAt(1, QColor(0xF2, 0xA9, 0x1E));
    painter.setPen(QPen(QColor(0xC9, 0x86, 0x10), 1));
    painter.setBrush(gold);
    painter.drawRoundedRect(pill, 14.5, 14.5);

    // A heart on the left.
    QPainterPath heart;
    heart.moveTo(22, 22);
    heart.cubicTo(10, 14, 12, 6, 17.5, 7);
    heart.cubicTo(20, 7.5, 21.5, 9.5, 22, 11);
    heart.cubicTo(22.5, 9.5, 24, 7.5, 26.5, 7);
    heart.cubicTo(32, 6, 34, 14, 22, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC0, 0x1E, 0x2E));
    painter.drawPath(heart);

    QFont font(QStringLiteral("Sans Serif"));
    // A size in pixels, unlike one in points, ignores the screen resolution.
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x1B, 0x2A, 0x4E));
    painter.drawText(QRectF(36, 0, 80, 30), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Donate"));
    return image;
}
