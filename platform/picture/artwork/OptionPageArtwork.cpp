/*
 * Paints the donation button, a sample pie chart and a rating badge, each into its own transparent
 * image. The words on button and badge go through DrawLettering, so they need no installed font
 * and follow its rules for narrowing and unknown characters.
 */
#include "platform/picture/artwork/OptionPageArtwork.h"

#include "platform/picture/artwork/Lettering.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage DrawDonateButton()
{
    QImage image(120, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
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

    // The word comes out about 55 wide in the 74-pixel box and is centred there, to the right of
    // the heart.
    DrawLettering(painter, QStringLiteral("DONATE"), QRectF(38, 9, 74, 12), QColor(0x1B, 0x2A, 0x4E), 0.2);
    return image;
}

QImage DrawPieChart()
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // A translucent disc set lower and further right than the slices, so only its rim shows, as a
    // shadow.
    painter.drawEllipse(QRectF(8, 10, 84, 84));
    // The angles add up to 360 (130 + 95 + 80 + 55); a change to one must be made up in another to
    // keep the pie closed.
    const struct
    {
        int degrees;
        QColor colour;
    } slices[] = {{130, QColor(0x2F, 0x6F, 0xB3)}, {95, QColor(0xE8, 0x9A, 0x1C)}, {80, QColor(0x4C, 0xA6, 0x4C)},
                  {55, QColor(0xC0, 0x3A, 0x3A)}};
    // Qt measures from three o'clock counterclockwise, so 90 is the top. The slices start at 90,
    // 220, 315 and 395 degrees; only the first equals 90, which is how the loop recognizes it.
    int start = 90;
    for (const auto& slice : slices) {
        painter.setBrush(slice.colour);
        painter.setPen(QPen(Qt::white, 1.5));
        // The first slice stands out a little.
        const QRectF box = start == 90 ? QRectF(6, 2, 82, 82) : QRectF(4, 6, 82, 82);
        painter.drawPie(box, start * 16, slice.degrees * 16);
        start += slice.degrees;
    }
    return image;
}

QImage DrawRatingBadge(const QString& letters, unsigned int rgb)
{
    QImage image(72, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    // Takes red, green and blue from a 0xRRGGBB value; higher bits are ignored and the badge is
    // opaque.
    painter.setBrush(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    painter.drawRoundedRect(QRectF(1, 1, 70, 46), 6, 6);
    // One or two letters get 26 pixels, longer text 14, so that it needs less narrowing to fit 56
    // across. Either box is centred on y 24, from 11 to 37 or from 17 to 31.
    const double height = letters.size() > 2 ? 14 : 26;
    DrawLettering(painter, letters, QRectF(8, 24 - height / 2, 56, height), Qt::white, 0.2);
    return image;
}
