/*
 * Paints the review-score badges on a 32 x 32 canvas. DrawScoreArt picks the shapes for a score:
 * the tomato and the bucket are reused with other colours, grey standing for no score, and the two
 * top ratings add a seal over the finished picture. The helpers draw on the caller's painter and
 * set their own pen and brush, so they depend on no earlier colours.
 */
#include "platform/picture/artwork/ScoreArtwork.h"

#include "platform/picture/artwork/Canvas.h"

#include <QPainterPath>

#include <cmath>

namespace {

// This sets the canvas alone. The shapes use fixed coordinates for 32 pixels and do not scale with
// it.
constexpr int kSize = 32;

// A round fruit with a crown of leaves.
void DrawTomato(QPainter& painter, unsigned int body, unsigned int leaves)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(body));
    painter.drawEllipse(QRectF(3, 7, 26, 23));
    painter.setBrush(Rgb(0xFFFFFF, 70));
    painter.drawEllipse(QRectF(8, 11, 7, 5));
    painter.setBrush(Rgb(leaves));
    QPainterPath crown;
    crown.moveTo(16, 10);
    for (int leaf = 0; leaf < 5; ++leaf) {
        // The y axis points down, so -90 degrees puts the first leaf's tip at the top, at (16, 5).
        // Each tip is followed by a notch 36 degrees on, halfway to the next leaf and nearer the
        // middle.
        const double angle = (leaf * 72 - 90) * 3.14159265 / 180;
        crown.lineTo(16 + 8 * std::cos(angle), 9 + 4 * std::sin(angle));
        const double between = angle + 36 * 3.14159265 / 180;
        crown.lineTo(16 + 2.5 * std::cos(between), 9 + 1.5 * std::sin(between));
    }
    crown.closeSubpath();
    painter.drawPath(crown);
    painter.drawRect(QRectF(15, 3, 2, 6));
}

// A splash of green for a rotten score.
void DrawSplat(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x0FA14B));
    QPainterPath splat;
    // Even points lie on radius 14 and odd ones on 9, which makes eight spikes. Point 16 falls on
    // point 0 again, at (30, 17), and so closes the outline.
    for (int point = 0; point <= 16; ++point) {
        const double angle = point * 2 * 3.14159265 / 16;
        const double radius = point % 2 == 0 ? 14 : 9;
        const QPointF at(16 + radius * std::cos(angle), 17 + radius * std::sin(angle));
        if (point == 0)
            splat.moveTo(at);
        else
            splat.lineTo(at);
    }
    painter.drawPath(splat);
    painter.setBrush(Rgb(0x0B7A38));
    painter.drawEllipse(QPointF(16, 17), 5, 5);
}

// A popcorn bucket with red stripes, full or tipped over.
void DrawBucket(QPainter& painter, unsigned int stripes, unsigned int corn, bool tipped)
{
    // Both the rotation and the clip set below must be undone, or a seal drawn afterwards would be
    // cut off at the bucket's edge.
    painter.save();
    if (tipped) {
        // Moving the origin to (16, 18) and back makes the bucket turn about that point instead of
        // the canvas corner.
        painter.translate(16, 18);
        painter.rotate(-35);
        painter.translate(-16, -18);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(corn));
    // The popcorn comes first, so that the bucket covers whatever hangs below its rim at y = 12.
    for (const QPointF& kernel : {QPointF(10, 10), QPointF(16, 8), QPointF(22, 10), QPointF(13, 6), QPointF(19, 6)})
        painter.drawEllipse(kernel, 4.5, 4.5);
    QPainterPath bucket;
    bucket.moveTo(6, 12);
    bucket.lineTo(26, 12);
    bucket.lineTo(23, 30);
    bucket.lineTo(9, 30);
    bucket.closeSubpath();
    painter.setBrush(Rgb(0xFFFFFF));
    painter.drawPath(bucket);
    // The stripes are upright rectangles but the bucket narrows downwards; the clip trims them to
    // its slanted sides.
    painter.setClipPath(bucket);
    painter.setBrush(Rgb(stripes));
    for (int x = 6; x < 26; x += 7)
        painter.drawRect(QRectF(x, 12, 3.5, 18));
    painter.restore();
}

void DrawSeal(QPainter& painter, unsigned int colour)
{
    painter.setPen(QPen(Rgb(0xFFFFFF), 1.5));
    painter.setBrush(Rgb(colour));
    // Radius 7 plus half the pen's width reaches 31.75, just inside the canvas.
    painter.drawEllipse(QPointF(24, 24), 7, 7);
    painter.setPen(QPen(Rgb(0xFFFFFF), 2));
    painter.drawLine(QPointF(20.5, 24), QPointF(23, 26.5));
    painter.drawLine(QPointF(23, 26.5), QPointF(27.5, 21));
}

} // namespace

QImage DrawScoreArt(ScoreArt art)
{
    QImage image = NewCanvas(kSize, kSize);
    SmoothPainter painter(&image);
    // There is no default case: a new score without its own case would return the canvas with
    // nothing painted on it.
    switch (art) {
    case ScoreArt::NoCriticsScore:
        DrawTomato(painter, 0x8C8C8C, 0x6E6E6E);
        break;
    case ScoreArt::Rotten:
        DrawSplat(painter);
        break;
    case ScoreArt::Tomato:
        DrawTomato(painter, 0xFA320A, 0x0FA14B);
        break;
    case ScoreArt::CertifiedFresh:
        DrawTomato(painter, 0xFA320A, 0x0FA14B);
        DrawSeal(painter, 0xF5B800);
        break;
    case ScoreArt::NoAudienceScore:
        DrawBucket(painter, 0x8C8C8C, 0xBDBDBD, false);
        break;
    case ScoreArt::LowAudienceScore:
        DrawBucket(painter, 0x0FA14B, 0xE8E0B0, true);
        break;
    case ScoreArt::AudienceScore:
        DrawBucket(painter, 0xFA320A, 0xFFE27A, false);
        break;
    case ScoreArt::VerifiedHot:
        DrawBucket(painter, 0xFA320A, 0xFFE27A, false);
        DrawSeal(painter, 0xFF6A00);
        break;
    }
    return image;
}
