/*
 * Paints each large icon on a canvas of its own and returns it by value, so the functions share
 * only constants and two helpers and can be called in any order. Within a function the order does
 * matter, because later shapes cover earlier ones. Several icons start with the shaded disc and
 * put a white symbol on it. Coordinates mix offsets from Size with fixed numbers laid out for 112
 * pixels, so a new icon size means reworking the fixed ones too.
 */
#include "platform/picture/artwork/IconArtwork.h"

#include "platform/picture/artwork/Canvas.h"
#include "platform/picture/artwork/Lettering.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// A double, so that Size / 2 and similar terms are computed without integer truncation.
constexpr double Size = MessageIconSize;

// Leaves its dark pen and gradient brush set on the painter, so callers choose their own before
// drawing the symbol.
void DrawShadedDisc(QPainter& painter, unsigned int light, unsigned int dark)
{
    // The light centre lies up and left of the middle, at about (42.6, 35.8), which makes the disc
    // look lit from there. Beyond the radius of about 69 the gradient stays at the dark colour.
    QRadialGradient shade(QPointF(Size * 0.38, Size * 0.32), Size * 0.62);
    shade.setColorAt(0, Rgb(light));
    shade.setColorAt(1, Rgb(dark));
    painter.setPen(QPen(Rgb(dark), 2));
    painter.setBrush(shade);
    // The disc spans 6 to 106; with half of the 2-pixel pen it reaches 5 to 107 and stays inside
    // the canvas.
    painter.drawEllipse(QRectF(6, 6, Size - 12, Size - 12));
}

void DrawExclamationMark(QPainter& painter, const QRectF& area, const QColor& colour)
{
    const double barWidth = area.width() * 0.22;
    const double x = area.center().x() - barWidth / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(x, area.top(), barWidth, area.height() * 0.62), barWidth / 2,
                            barWidth / 2);
    painter.drawEllipse(QRectF(x, area.bottom() - barWidth, barWidth, barWidth));
}

} // namespace

QImage DrawErrorIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    DrawShadedDisc(painter, 0xF2555A, 0xB3141B);
    painter.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap));
    // Both strokes run from 36 to 76 and so cross at the centre, 56.
    painter.drawLine(QPointF(36, 36), QPointF(76, 76));
    painter.drawLine(QPointF(76, 36), QPointF(36, 76));
    return image;
}

QImage DrawQuestionIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    DrawShadedDisc(painter, 0x5FA8F0, 0x1F5FA8);
    // The box is centred on (56, 56). DrawLettering fills with the colour passed to it, so the pen
    // and brush left by the disc don't matter here.
    DrawLettering(painter, QStringLiteral("?"), QRectF(30, 24, 52, 64), Qt::white, 0.2);
    return image;
}

QImage DrawExclamationIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    QPainterPath triangle;
    // The base lies at y 98 and the corners at x 6 and 106. Round joins keep the 6-pixel outline
    // within 3 pixels of each corner.
    triangle.moveTo(Size / 2, 10);
    triangle.lineTo(Size - 6, Size - 14);
    triangle.lineTo(6, Size - 14);
    triangle.closeSubpath();
    painter.setPen(QPen(Rgb(0xC98A00), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Rgb(0xF7B928));
    painter.drawPath(triangle);
    DrawExclamationMark(painter, QRectF(Size / 2 - 20, 36, 40, 50), Rgb(0x2B2B2B));
    return image;
}

QImage DrawInformationIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    DrawShadedDisc(painter, 0x5FA8F0, 0x1F5FA8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Dot and stem share the width 14 and the centre line x 56; together they span y 24 to 89,
    // about the middle of the disc.
    painter.drawEllipse(QRectF(Size / 2 - 7, 24, 14, 14));
    painter.drawRoundedRect(QRectF(Size / 2 - 7, 45, 14, 44), 5, 5);
    return image;
}

QImage DrawHotfixIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    DrawShadedDisc(painter, 0x6CCB6C, 0x2E7D32);
    // Moves the origin to the centre and then turns it, so the wrench can be laid out upright
    // around (0, 0) and comes out with its head to the upper left. In the reverse order the shift
    // itself would be turned. The transform stays on the painter, so anything added below is
    // turned as well.
    painter.translate(Size / 2, Size / 2);
    painter.rotate(-45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(-6, -8, 12, 42), 5, 5);
    QPainterPath head;
    head.addEllipse(QPointF(0, -18), 16, 16);
    QPainterPath jaw;
    // The notch is 12 wide and runs from above the head down to its centre. It is subtracted from
    // the path rather than painted over, so the disc's shading shows between the jaws.
    jaw.addRect(QRectF(-6, -40, 12, 22));
    painter.drawPath(head.subtracted(jaw));
    return image;
}

QImage DrawUpdateIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    DrawShadedDisc(painter, 0x5FA8F0, 0x1F5FA8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The shaft ends at y 58, below the top of the arrow head at 52, so the overlap leaves no
    // seam.
    painter.drawRoundedRect(QRectF(Size / 2 - 8, 20, 16, 38), 4, 4);
    QPainterPath head;
    head.moveTo(Size / 2 - 26, 52);
    head.lineTo(Size / 2 + 26, 52);
    head.lineTo(Size / 2, 80);
    head.closeSubpath();
    painter.drawPath(head);
    painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the open tray path would be filled as if closed, and the white area would
    // swallow the arrow tip at y 80.
    painter.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(28, 74);
    tray.lineTo(28, 88);
    tray.lineTo(Size - 28, 88);
    tray.lineTo(Size - 28, 74);
    painter.drawPath(tray);
    return image;
}

QImage DrawWebIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    DrawShadedDisc(painter, 0x6FC3F7, 0x1565C0);
    painter.setPen(QPen(Rgb(0xFFFFFF, 200), 3));
    painter.setBrush(Qt::NoBrush);
    const QRectF globe(6, 6, Size - 12, Size - 12);
    // An ellipse of full height but only 44 wide, from x 34 to 78, reads as a meridian touching
    // both poles.
    painter.drawEllipse(globe.adjusted(28, 0, -28, 0));
    painter.drawLine(QPointF(Size / 2, 6), QPointF(Size / 2, Size - 6));
    for (double latitude : {0.3, 0.5, 0.7}) {
        const double y = 6 + (Size - 12) * latitude;
        // Half the length of the chord at this height, by Pythagoras on a circle of radius 0.5
        // scaled to 100 pixels. For 0.3 it is sqrt(0.25 - 0.04) * 100, about 45.8, at y 36; for
        // 0.5 it is the full radius 50. The qMax keeps a negative value from reaching the square
        // root.
        const double half = qSqrt(qMax(0.0, 0.25 - (latitude - 0.5) * (latitude - 0.5))) * (Size - 12);
        painter.drawLine(QPointF(Size / 2 - half, y), QPointF(Size / 2 + half, y));
    }
    return image;
}

QImage DrawClockIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0xB71C1C));
    // The bells come first so that the clock body covers their lower inner parts.
    painter.drawEllipse(QRectF(8, 4, 30, 30));
    painter.drawEllipse(QRectF(Size - 38, 4, 30, 30));
    painter.setPen(QPen(Rgb(0x8E0000), 4));
    painter.setBrush(Rgb(0xE53935));
    painter.drawEllipse(QRectF(12, 14, Size - 24, Size - 24));
    painter.setBrush(Rgb(0xFFFFFF));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(22, 24, Size - 44, Size - 44));
    // The body sits slightly low on the canvas, so its centre is (56, 58) and not (56, 56). The
    // hands are offsets from it: straight up for twelve, and 17 right with 10 down for about four
    // o'clock.
    const QPointF centre(Size / 2, 14 + (Size - 24) / 2);
    painter.setPen(QPen(Rgb(0x212121), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -24));
    painter.drawLine(centre, centre + QPointF(17, 10));
    return image;
}

QImage DrawToolboxIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    painter.setPen(QPen(Rgb(0x616161), 6));
    painter.setBrush(Qt::NoBrush);
    // The handle reaches down to y 42 while the box starts at 36, so the box drawn next hides its
    // lower end.
    painter.drawRoundedRect(QRectF(38, 20, 36, 22), 5, 5);
    painter.setPen(QPen(Rgb(0x8E0000), 3));
    painter.setBrush(Rgb(0xD32F2F));
    painter.drawRoundedRect(QRectF(8, 36, Size - 16, Size - 52), 8, 8);
    painter.setBrush(Rgb(0xB71C1C));
    painter.drawRect(QRectF(8, 58, Size - 16, 8));
    painter.setBrush(Rgb(0xBDBDBD));
    painter.setPen(QPen(Rgb(0x757575), 2));
    // The latch spans y 54 to 70 and overlaps the band, 58 to 66, by 4 pixels above and below.
    painter.drawRoundedRect(QRectF(Size / 2 - 9, 54, 18, 16), 3, 3);
    return image;
}

QImage DrawNoPosterIcon()
{
    QImage image = NewCanvas(68, 100);
    SmoothPainter painter(&image);
    painter.fillRect(image.rect(), Rgb(0x3C3C3C));
    painter.setPen(QPen(Rgb(0x5A5A5A), 2));
    // The pen is 2 wide and centred on the rectangle, so the frame fills exactly the outermost
    // pixels.
    painter.drawRect(QRectF(1, 1, 66, 98));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x6A6A6A));
    painter.drawRoundedRect(QRectF(14, 34, 40, 30), 3, 3);
    // The holes are painted in the background colour, not cut out, so this must match the fill
    // above.
    painter.setBrush(Rgb(0x3C3C3C));
    for (int i = 0; i < 4; ++i) {
        painter.drawRect(QRectF(17 + i * 9.5, 37, 5, 4));
        painter.drawRect(QRectF(17 + i * 9.5, 57, 5, 4));
    }
    return image;
}

QImage DrawNoPhotoIcon()
{
    QImage image = NewCanvas(68, 100);
    SmoothPainter painter(&image);
    painter.fillRect(image.rect(), Rgb(0x3C3C3C));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x6A6A6A));
    painter.drawEllipse(QRectF(20, 18, 28, 32));
    QPainterPath shoulders;
    // The outline mirrors around x 34, the middle of the head, and starts and ends on the bottom
    // edge so the figure looks cropped there. Its top at y 56 leaves 6 pixels below the head.
    shoulders.moveTo(6, 100);
    shoulders.cubicTo(6, 66, 22, 56, 34, 56);
    shoulders.cubicTo(46, 56, 62, 66, 62, 100);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return image;
}

QImage DrawRecoveryIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    const QRectF ring(10, 10, Size - 20, Size - 20);
    const double width = 22;
    // A pen straddles its path, so the path is inset by half the width: the 22-pixel stroke then
    // fills exactly the band between the outer circle, 92 across, and the inner one, 48 across.
    const QRectF path = ring.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Rgb(0xFFFFFF), width, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(path);
    // Four red bands around the ring.
    painter.setPen(QPen(Rgb(0xE53935), width, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. The bands
    // cover 20 to 70, 110 to 160 and so on, each centred on a diagonal with 40 degrees of white
    // between. Flat caps keep them from growing past those angles.
    for (int quarter = 0; quarter < 4; ++quarter)
        painter.drawArc(path, (quarter * 90 + 20) * 16, 50 * 16);
    painter.setPen(QPen(Rgb(0x9E9E9E), 2));
    // The grey outlines come last so that they lie over the edges of the bands.
    painter.drawEllipse(ring);
    painter.drawEllipse(ring.adjusted(width, width, -width, -width));
    return image;
}

QImage DrawSplashLogo()
{
    QImage image = NewCanvas(360, 150);
    SmoothPainter painter(&image);
    // A film reel on the left.
    const QPointF hub(70, 75);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0xFFFFFF, 230));
    painter.drawEllipse(hub, 58, 58);
    painter.setBrush(Rgb(0x00284A));
    painter.drawEllipse(hub, 12, 12);
    DrawReelHoles(painter, hub, 34, 13);
    // The lettering beside it, on a strip of film.
    painter.setBrush(Rgb(0xFFFFFF, 40));
    // The strip is centred on y 75, level with the reel's hub.
    painter.drawRoundedRect(QRectF(140, 38, 212, 74), 6, 6);
    painter.setBrush(Rgb(0xFFFFFF, 200));
    // Ten holes at a pitch of 20.5 run from x 148 to 342.5 inside the strip's 140 to 352. Both
    // rows keep 4 pixels from the strip's edge.
    for (int i = 0; i < 10; ++i) {
        painter.drawRect(QRectF(148 + i * 20.5, 42, 10, 7));
        painter.drawRect(QRectF(148 + i * 20.5, 101, 10, 7));
    }
    // The box has the strip's centre, (246, 75). The letters come out about 124 wide, so they
    // aren't narrowed.
    DrawLettering(painter, QStringLiteral("KIVO"), QRectF(152, 55, 188, 40), Rgb(0xFFFFFF));
    return image;
}

QImage DrawDarkOverlay()
{
    QImage image = NewCanvas(16, 16);
    // The alpha 170 of 255 darkens what lies below by two thirds. One even colour can be stretched
    // to any size without visible change.
    image.fill(QColor(0, 0, 0, 170));
    return image;
}

QImage DrawWhiteArrow(bool right)
{
    QImage image = NewCanvas(20, 36);
    SmoothPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Swapping the two x values mirrors the chevron. The 3-pixel margin leaves room for half of
    // the 4-pixel pen and its round ends.
    const double tip = right ? 17 : 3;
    const double back = right ? 3 : 17;
    const QPointF points[] = {{back, 3}, {tip, 18}, {back, 33}};
    painter.drawPolyline(points, 3);
    return image;
}

QImage DrawWhitePhotoIcon()
{
    QImage image = NewCanvas(400, 328);
    SmoothPainter painter(&image);
    // The white is translucent, so overlapping shapes would show a brighter patch; frame, circle
    // and hills are placed clear of each other.
    const QColor white(255, 255, 255, 220);
    painter.setPen(QPen(white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(20, 20, 360, 288), 18, 18);
    painter.drawEllipse(QPointF(285, 100), 32, 32);
    const QPointF hills[] = {{40, 280}, {150, 140}, {230, 240}, {280, 190}, {360, 280}};
    painter.drawPolyline(hills, 5);
    return image;
}

QImage DrawTelevisionIcon()
{
    QImage image = NewCanvas(MessageIconSize, MessageIconSize);
    SmoothPainter painter(&image);
    // The antennas.
    painter.setPen(QPen(Rgb(0x455A64), 4, Qt::SolidLine, Qt::RoundCap));
    // Both rods meet at (56, 30), just inside the cabinet that starts at y 28 and covers the
    // joint.
    painter.drawLine(QPointF(Size / 2, 30), QPointF(34, 8));
    painter.drawLine(QPointF(Size / 2, 30), QPointF(Size - 34, 8));
    // The cabinet and its screen.
    painter.setPen(QPen(Rgb(0x263238), 3));
    painter.setBrush(Rgb(0x546E7A));
    painter.drawRoundedRect(QRectF(8, 28, Size - 16, Size - 48), 10, 10);
    QLinearGradient screen(QPointF(0, 36), QPointF(0, Size - 28));
    screen.setColorAt(0, Rgb(0x4FC3F7));
    screen.setColorAt(1, Rgb(0x0277BD));
    painter.setPen(Qt::NoPen);
    painter.setBrush(screen);
    // The screen ends at x 82, which leaves the right side of the cabinet for the knobs at 87 to
    // 96.
    painter.drawRoundedRect(QRectF(18, 38, Size - 48, Size - 68), 6, 6);
    // The knobs and the feet.
    painter.setBrush(Rgb(0xECEFF1));
    painter.drawEllipse(QRectF(Size - 25, 46, 9, 9));
    painter.drawEllipse(QRectF(Size - 25, 62, 9, 9));
    painter.setBrush(Rgb(0x263238));
    // The feet start at y 91, one pixel above the cabinet's lower edge, so no gap shows.
    painter.drawRect(QRectF(24, Size - 21, 10, 8));
    painter.drawRect(QRectF(Size - 34, Size - 21, 10, 8));
    return image;
}
