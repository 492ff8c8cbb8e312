/*
 * Paints the main window's logo, icons and list marks in code, each at a fixed pixel size. A
 * typical function makes a canvas, stacks shapes from back to front and returns the image, with
 * nothing kept between calls. The trailer icons share DrawPlayMark and DrawSprocketHoles, which
 * leave the painter with no pen and their own brush. Two pictures are derived from others: the
 * close icon is the delete icon in its normal state, and the unselected mark is a faded selection
 * glow.
 */
#include "platform/picture/artwork/WindowArtwork.h"

#include "platform/picture/artwork/CaseArtwork.h"
#include "platform/picture/artwork/Canvas.h"
#include "platform/picture/artwork/IconArtwork.h"
#include "platform/picture/artwork/Lettering.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// A white play triangle centred on the point.
void DrawPlayMark(QPainter& painter, const QPointF& centre, double size, const QColor& colour)
{
    QPainterPath triangle;
    // The base lies 0.4 of the size left of the centre and the tip 0.55 right of it. Size 12 at
    // (23, 16) gives a base at x = 18.2 from y = 10 to 22 and a tip at x = 29.6.
    triangle.moveTo(centre + QPointF(-size * 0.4, -size * 0.5));
    triangle.lineTo(centre + QPointF(size * 0.55, 0));
    triangle.lineTo(centre + QPointF(-size * 0.4, size * 0.5));
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(triangle);
}

// Sprocket holes along the top and bottom of a strip of film.
void DrawSprocketHoles(QPainter& painter, const QRectF& strip, int count, const QColor& colour)
{
    const double step = strip.width() / count;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        // A hole fills the middle half of its step. A strip 30 wide with 5 holes has steps of 6,
        // so the holes are 3 wide and the first starts 1.5 from the left end.
        const double x = strip.left() + i * step + step * 0.25;
        painter.drawRect(QRectF(x, strip.top() + 1.5, step * 0.5, 2.5));
        // Starting 4 above the bottom with a height of 2.5 leaves the same 1.5 margin as at the
        // top.
        painter.drawRect(QRectF(x, strip.bottom() - 4, step * 0.5, 2.5));
    }
}

} // namespace

QImage DrawHeaderLogo()
{
    QImage image(88, 54, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is required. White also gives the smoothed
    // edges an opaque ground to blend into.
    image.fill(Qt::white);
    SmoothPainter painter(&image);
    // A film reel in the catalogue's dark blue.
    const QPointF hub(27, 27);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x00284A));
    painter.drawEllipse(hub, 23, 23);
    painter.setBrush(Qt::white);
    painter.drawEllipse(hub, 4.5, 4.5);
    DrawReelHoles(painter, hub, 13.5, 5.5);
    // Film running off the reel to the right.
    QPainterPath film;
    // The strip starts inside the disc's lower edge, between y = 46 and the disc's lowest point at
    // 50, so no gap shows between reel and film. The first curve is the upper edge; the second
    // runs back along the lower one.
    film.moveTo(27, 46);
    film.cubicTo(48, 52, 62, 44, 86, 40);
    film.lineTo(86, 52);
    film.cubicTo(62, 54, 46, 56, 27, 50);
    film.closeSubpath();
    painter.setBrush(Rgb(0x1F6FB2));
    painter.drawPath(film);
    return image;
}

QImage DrawCloseIcon()
{
    // Any change to the grey delete icon therefore changes this one too.
    return DrawDeleteIcon(false);
}

QImage DrawDeleteIcon(bool hot)
{
    QImage image = NewCanvas(16, 16);
    SmoothPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // The state changes nothing but the disc's colour, so the cross stays in place when the two
    // pictures are swapped.
    painter.setBrush(Rgb(hot ? 0xD9363E : 0x9AA3AB));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    return image;
}

QImage DrawWebLinkIcon()
{
    QImage image = NewCanvas(32, 32);
    SmoothPainter painter(&image);
    const QRectF globe(2, 2, 28, 28);
    // The bright centre sits up and left of the globe's middle at (16, 16). The globe's farthest
    // point is about 22.6 away, so radius 24 shades it completely.
    QRadialGradient shade(QPointF(11, 9), 24);
    shade.setColorAt(0, Rgb(0x7CC4F5));
    shade.setColorAt(1, Rgb(0x1E6FB8));
    painter.setPen(QPen(Rgb(0x155A96), 1.2));
    painter.setBrush(shade);
    painter.drawEllipse(globe);
    painter.setPen(QPen(Rgb(0xFFFFFF, 190), 1.3));
    // Without this the meridian ellipse would be filled with the globe's gradient.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(10, 2, 12, 28));
    painter.drawLine(QPointF(3, 16), QPointF(29, 16));
    painter.drawLine(QPointF(5, 9), QPointF(27, 9));
    painter.drawLine(QPointF(5, 23), QPointF(27, 23));
    // A chain link over the lower right.
    painter.setPen(QPen(Rgb(0x2B2B2B), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(19, 25), QPointF(27, 17));
    // The same stroke again, 2 wide over 4, leaves a dark border of 1 pixel around the light core.
    painter.setPen(QPen(Rgb(0xF2F2F2), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(19, 25), QPointF(27, 17));
    return image;
}

QImage DrawYouTubeIcon()
{
    QImage image = NewCanvas(44, 32);
    SmoothPainter painter(&image);
    FillRounded(painter, QRectF(1, 3, 42, 26), 8, Rgb(0xFF0000));
    DrawPlayMark(painter, QPointF(23, 16), 12, Qt::white);
    return image;
}

QImage DrawImdbTrailerIcon()
{
    QImage image = NewCanvas(44, 32);
    SmoothPainter painter(&image);
    FillRounded(painter, QRectF(0, 2, 44, 28), 4, Rgb(0x1A1A1A));
    DrawSprocketHoles(painter, QRectF(0, 2, 44, 28), 7, Rgb(0xF5C518));
    painter.setBrush(Rgb(0xF5C518));
    // The frame fits between the rows of holes, which end at y = 6 and begin again at y = 26. It
    // gets no outline because DrawSprocketHoles turned the pen off.
    painter.drawRect(QRectF(6, 8, 32, 16));
    DrawPlayMark(painter, QPointF(22, 16), 10, Rgb(0x000000));
    return image;
}

QImage DrawLocalTrailerIcon()
{
    QImage image = NewCanvas(32, 32);
    SmoothPainter painter(&image);
    FillRounded(painter, QRectF(1, 3, 30, 26), 3, Rgb(0x3A4651));
    DrawSprocketHoles(painter, QRectF(1, 3, 30, 26), 5, Rgb(0xE6E6E6));
    painter.setBrush(Rgb(0x5BB85B));
    // As in the other trailer icon, the pen is already off here, and the picture from y = 9 to 23
    // clears the holes at 4.5 to 7 and 25 to 27.5.
    painter.drawRect(QRectF(5, 9, 22, 14));
    DrawPlayMark(painter, QPointF(16, 16), 9, Qt::white);
    return image;
}

QImage DrawRottenTomatoesIcon()
{
    QImage image = NewCanvas(32, 32);
    SmoothPainter painter(&image);
    QRadialGradient shade(QPointF(12, 13), 18);
    shade.setColorAt(0, Rgb(0xFF6A4D));
    shade.setColorAt(1, Rgb(0xD3200E));
    painter.setPen(QPen(Rgb(0xA81608), 1));
    painter.setBrush(shade);
    painter.drawEllipse(QRectF(2, 6, 28, 24));
    // The green calyx on top.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x2E9E3A));
    QPainterPath calyx;
    calyx.moveTo(16, 9);
    for (int leaf = 0; leaf < 5; ++leaf) {
        // The five leaves fan out around straight up: -166, -128, -90, -52 and -14 degrees.
        const double angle = qDegreesToRadians(-90.0 + (leaf - 2) * 38.0);
        // A leaf is three points: a shoulder just before the tip and a pixel lower, the tip
        // itself, and a notch close to the middle. The middle leaf's tip lands at (16, 3).
        calyx.lineTo(16 + 9 * qCos(angle - 0.25), 9 + 6 * qSin(angle - 0.25) + 1);
        calyx.lineTo(16 + 9 * qCos(angle), 9 + 6 * qSin(angle));
        calyx.lineTo(16 + 2.5 * qCos(angle + 0.6), 9 + 2.5 * qSin(angle + 0.6));
    }
    calyx.closeSubpath();
    painter.drawPath(calyx);
    painter.drawRect(QRectF(15, 1, 2.5, 8));
    return image;
}

QImage DrawSearchIcon()
{
    QImage image = NewCanvas(36, 36);
    SmoothPainter painter(&image);
    // The handle, then the rim and the lens over it.
    painter.setPen(QPen(Rgb(0x5A3A1E), 6, Qt::SolidLine, Qt::RoundCap));
    // The handle starts about 11.3 from the lens centre at (14, 14), so the rim and lens painted
    // later hide its round inner end.
    painter.drawLine(QPointF(22, 22), QPointF(32, 32));
    QRadialGradient lens(QPointF(11, 11), 14);
    lens.setColorAt(0, Rgb(0xEAF6FF));
    lens.setColorAt(1, Rgb(0x9CCBEF));
    painter.setPen(QPen(Rgb(0x3C5A78), 3));
    painter.setBrush(lens);
    painter.drawEllipse(QRectF(3, 3, 22, 22));
    painter.setPen(QPen(Rgb(0xFFFFFF, 200), 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // glint spans 100 to 170 degrees, the upper left of the lens.
    painter.drawArc(QRectF(8, 8, 12, 12), 100 * 16, 70 * 16);
    return image;
}

QImage DrawHourglassIcon()
{
    // The coordinates below are centred on 56, half of 112. They do not follow the constant, so
    // another size would leave the hourglass off centre.
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    // Frame: two wooden plates and three posts.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x8A5A2B));
    painter.drawRoundedRect(QRectF(22, 8, 68, 10), 4, 4);
    painter.drawRoundedRect(QRectF(22, 94, 68, 10), 4, 4);
    painter.drawRect(QRectF(26, 18, 5, 76));
    painter.drawRect(QRectF(81, 18, 5, 76));
    // The glass.
    QPainterPath glass;
    // The outline mirrors about x = 56: down the right side through the neck, which is 4 wide at y
    // = 56, across the bottom and up the left side.
    glass.moveTo(34, 18);
    glass.lineTo(78, 18);
    glass.cubicTo(78, 42, 60, 50, 58, 56);
    glass.cubicTo(60, 62, 78, 70, 78, 94);
    glass.lineTo(34, 94);
    glass.cubicTo(34, 70, 52, 62, 54, 56);
    glass.cubicTo(52, 50, 34, 42, 34, 18);
    painter.setPen(QPen(Rgb(0x6A8CA8), 2));
    painter.setBrush(Rgb(0xDDEFFC, 200));
    painter.drawPath(glass);
    // Sand: what is left above, the heap below and the falling thread.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0xE8B04A));
    QPainterPath upper;
    upper.moveTo(42, 36);
    upper.lineTo(70, 36);
    upper.cubicTo(68, 46, 58, 50, 56, 55);
    upper.cubicTo(54, 50, 44, 46, 42, 36);
    painter.drawPath(upper);
    QPainterPath lower;
    lower.moveTo(38, 92);
    lower.cubicTo(44, 76, 52, 72, 56, 70);
    lower.cubicTo(60, 72, 68, 76, 74, 92);
    lower.closeSubpath();
    painter.drawPath(lower);
    // The thread runs from the tip of the upper sand at y = 55 into the top of the heap at 70,
    // joining the two.
    painter.drawRect(QRectF(55, 55, 2, 16));
    return image;
}

QImage DrawUnselectedMark()
{
    QImage image = DrawSelectionGlowArt(0x000000);
    // The same ring as a selection, but a faint shadow only.
    QPainter painter(&image);
    // DestinationIn keeps the picture's colours and multiplies its alpha by the source's, here 90
    // of 255. An opaque pixel ends at alpha 90, one at 128 at about 45, and clear pixels stay
    // clear.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(image.rect(), QColor(0, 0, 0, 90));
    return image;
}

QImage DrawApplicationIcon()
{
    QImage image = NewCanvas(64, 64);
    SmoothPainter painter(&image);
    FillRounded(painter, QRectF(2, 2, 60, 60), 12, Rgb(0x00284A));
    const QPointF hub(32, 32);
    painter.setBrush(Rgb(0xF2F5F8));
    painter.drawEllipse(hub, 24, 24);
    // The hub has the tile's own colour, so it looks like a hole through the reel.
    painter.setBrush(Rgb(0x00284A));
    painter.drawEllipse(hub, 5, 5);
    DrawReelHoles(painter, hub, 14, 6);
    return image;
}

QImage DrawTvModeSeenMark(bool seen)
{
    QImage image = NewCanvas(40, 48);
    SmoothPainter painter(&image);
    // Both states share this centre and the same outer size: the ring's radius of 11 plus half its
    // 2-pixel pen equals the disc's 12. The mark does not jump when the state changes.
    const QPointF centre(20, 24);
    if (seen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Rgb(0x4DBAFF));
        painter.drawEllipse(centre, 12, 12);
        QPainterPath tick;
        tick.moveTo(13.5, 24.5);
        tick.lineTo(18.0, 29.0);
        tick.lineTo(26.5, 19.5);
        painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(QColor(0x99, 0xD8, 0xFF, 150), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 11, 11);
    }
    return image;
}

QImage DrawTvModeSelectionBar()
{
    QImage image = NewCanvas(500, 48);
    QPainter painter(&image);
    QLinearGradient band(0, 0, 0, 48);
    // The alpha of 230 lets a little of the background show through the band.
    band.setColorAt(0, QColor(0x1E, 0x78, 0xC8, 230));
    band.setColorAt(1, QColor(0x0E, 0x4C, 0x8C, 230));
    painter.fillRect(image.rect(), band);
    painter.fillRect(QRect(0, 0, 4, 48), Rgb(0x4DBAFF));
    return image;
}
