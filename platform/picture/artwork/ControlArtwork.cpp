/*
 * Draws check boxes, progress tiles, arrows, stars, logos and marks in code. Each function paints
 * on its own new canvas and returns it; they share no state and can be called in any order. Sizes
 * and coordinates are fixed pixel values, so changing a canvas size means adjusting the shapes on
 * it as well.
 */
#include "platform/picture/artwork/ControlArtwork.h"

#include "platform/picture/artwork/Canvas.h"
#include "platform/picture/artwork/Lettering.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

QImage DrawCheckBoxDark(bool checked)
{
    QImage image = NewCanvas(22, 22);
    SmoothPainter painter(&image);
    const QRectF box(2.5, 2.5, 17, 17);
    painter.setPen(QPen(checked ? Rgb(0x4FA3E0) : Rgb(0x8A8A8A), 1.2));
    painter.setBrush(checked ? Rgb(0x2F7FC1) : Rgb(0x3A3A3A));
    painter.drawRoundedRect(box, 3, 3);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(6.2, 11.2);
        tick.lineTo(9.6, 14.6);
        tick.lineTo(16.0, 7.6);
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick is an open line. With the box's brush still set, the area between its arms
        // would be filled too.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return image;
}

QImage DrawBarberPoleTile()
{
    // Diagonal stripes with a period of 22 pixels, so the 44-pixel tile
    // repeats without a seam.
    QImage image = NewCanvas(44, 20);
    SmoothPainter painter(&image);
    QLinearGradient base(0, 0, 0, 20);
    base.setColorAt(0, Rgb(0x5DA9F0));
    base.setColorAt(1, Rgb(0x2A78C8));
    painter.fillRect(image.rect(), base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0xFFFFFF, 90));
    // Stripes start at -44, -22, 0, 22 and 44, and lean 20 pixels to the right on their way up.
    // Starting outside the tile fills the edges: the stripe from 22 leaves at the top over x 42 to
    // 53, and the one from -22 covers -2 to 9, the same place one tile further on.
    for (int start = -44; start < 66; start += 22) {
        QPolygonF stripe;
        stripe << QPointF(start, 20) << QPointF(start + 11, 20) << QPointF(start + 31, 0)
               << QPointF(start + 20, 0);
        painter.drawPolygon(stripe);
    }
    return image;
}

QImage DrawProgressTile(bool filled)
{
    QImage image = NewCanvas(40, 32);
    QPainter painter(&image);
    // The shade changes only from top to bottom, so all columns are equal and the tile can repeat
    // sideways without a seam.
    QLinearGradient shade(0, 0, 0, 32);
    if (filled) {
        shade.setColorAt(0, Rgb(0x6FB6F5));
        shade.setColorAt(0.5, Rgb(0x3A8EDB));
        shade.setColorAt(1, Rgb(0x2468B0));
    } else {
        shade.setColorAt(0, Rgb(0x5A5A5A));
        shade.setColorAt(0.5, Rgb(0x4A4A4A));
        shade.setColorAt(1, Rgb(0x3C3C3C));
    }
    painter.fillRect(image.rect(), shade);
    return image;
}

QImage DrawArrow(bool right, bool highlighted)
{
    QImage image = NewCanvas(20, 36);
    SmoothPainter painter(&image);
    // The two directions mirror each other around x 10. No brush is set, so only the stroke shows.
    QPainterPath chevron;
    if (right) {
        chevron.moveTo(5, 4);
        chevron.lineTo(15, 18);
        chevron.lineTo(5, 32);
    } else {
        chevron.moveTo(15, 4);
        chevron.lineTo(5, 18);
        chevron.lineTo(15, 32);
    }
    painter.setPen(QPen(highlighted ? Rgb(0xFFFFFF) : Rgb(0x8A8A8A), 4, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
    return image;
}

QImage DrawArrowUp()
{
    QImage image = NewCanvas(32, 32);
    SmoothPainter painter(&image);
    QPolygonF triangle;
    triangle << QPointF(16, 6) << QPointF(28, 24) << QPointF(4, 24);
    painter.setPen(QPen(Rgb(0x505050), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Rgb(0x707070));
    painter.drawPolygon(triangle);
    return image;
}

QImage DrawStar(unsigned int fillRgb, unsigned int edgeRgb)
{
    QImage image = NewCanvas(16, 16);
    SmoothPainter painter(&image);
    QPolygonF star;
    const QPointF centre(8, 8.6);
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at
    // -90 degrees, straight up, at (8, 1.0). The lower tips reach only y 14.75, so the centre sits
    // at 8.6 to balance the margins.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 7.6 : 3.1;
        const double angle = qDegreesToRadians(-90.0 + i * 36.0);
        star << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    painter.setPen(QPen(Rgb(edgeRgb), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Rgb(fillRgb));
    painter.drawPolygon(star);
    return image;
}

QImage DrawWhiteClose()
{
    QImage image = NewCanvas(15, 15);
    SmoothPainter painter(&image);
    // The round caps add one pixel at each end, so the cross spans 1 to 14 and is not clipped by
    // the canvas.
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2, 2), QPointF(13, 13));
    painter.drawLine(QPointF(13, 2), QPointF(2, 13));
    return image;
}

QImage DrawImdbLogo()
{
    QImage image = NewCanvas(64, 32);
    SmoothPainter painter(&image);
    FillRounded(painter, QRectF(0, 0, 64, 32), 5, Rgb(0xF5C518));
    DrawLettering(painter, QStringLiteral("IMDb"), QRectF(7, 8, 50, 16), Rgb(0x000000), 0.2);
    return image;
}

QImage DrawTmdbLogo()
{
    QImage image = NewCanvas(64, 32);
    SmoothPainter painter(&image);
    FillRounded(painter, QRectF(0, 0, 64, 32), 5, Rgb(0x0D253F));
    QLinearGradient teal(0, 0, 64, 0);
    teal.setColorAt(0, Rgb(0x90CEA1));
    teal.setColorAt(1, Rgb(0x01B4E4));
    // The letters are built as a path so that one gradient can run across the whole word. The path
    // is then moved until the middle of its bounding box lies on the canvas centre, (32, 16).
    QPainterPath letters = LetteringPath(QStringLiteral("TMDB"), 13.5, 2.6);
    letters.translate(QRectF(0, 0, 64, 32).center() - letters.boundingRect().center());
    painter.fillPath(letters, teal);
    return image;
}

QImage DrawFavoriteHeart()
{
    QImage image = NewCanvas(18, 18);
    SmoothPainter painter(&image);
    // Four curves run from the bottom tip up the left side to the notch at (9, 5.2) and back down
    // the right. The right half mirrors the left around x 9, so 2.2 pairs with 15.8; change both
    // sides together.
    QPainterPath heart;
    heart.moveTo(9, 16);
    heart.cubicTo(1, 10.5, 0.5, 6.5, 2.2, 4.2);
    heart.cubicTo(4.2, 1.6, 7.8, 2.2, 9, 5.2);
    heart.cubicTo(10.2, 2.2, 13.8, 1.6, 15.8, 4.2);
    heart.cubicTo(17.5, 6.5, 17, 10.5, 9, 16);
    painter.setPen(QPen(Rgb(0xFFFFFF), 1.2));
    painter.setBrush(Rgb(0xE0245E));
    painter.drawPath(heart);
    return image;
}
