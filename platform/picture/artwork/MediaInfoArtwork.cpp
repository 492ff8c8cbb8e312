/*
 * Paints two 64 x 64 pictures from plain shapes, back to front, each on its own canvas and with no
 * state between them.
 */
#include "platform/picture/artwork/MediaInfoArtwork.h"

#include "platform/picture/artwork/Canvas.h"

QImage DrawMediaInfoLogo()
{
    QImage image = NewCanvas(64, 64);
    SmoothPainter painter(&image);
    // A film frame with sprocket holes.
    FillRounded(painter, QRectF(4, 6, 56, 52), 6, Rgb(0x24476B));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0xE8EEF4));
    // Five holes at a pitch of 9.5 span y 10 to 53 inside the frame's 6 to 58. Both columns stand
    // 4 pixels from the frame's side.
    for (int i = 0; i < 5; ++i) {
        painter.drawRect(QRectF(8, 10 + i * 9.5, 5, 5));
        painter.drawRect(QRectF(51, 10 + i * 9.5, 5, 5));
    }
    // The information mark in its middle.
    painter.setBrush(Rgb(0x3D8FD6));
    // The disc spans x 17 to 47 and so fits between the hole columns, which end at 13 and begin at
    // 51.
    painter.drawEllipse(QPointF(32, 32), 15, 15);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(32, 24), 3, 3);
    painter.drawRoundedRect(QRectF(29.5, 29, 5, 13), 1.5, 1.5);
    return image;
}

QImage DrawHardDiskIcon()
{
    QImage image = NewCanvas(64, 64);
    SmoothPainter painter(&image);
    // The gradient runs 2 pixels past the body at top and bottom, so its end colours are not quite
    // reached.
    QLinearGradient body(0, 14, 0, 50);
    body.setColorAt(0, Rgb(0xB8BEC8));
    body.setColorAt(1, Rgb(0x6A7280));
    painter.setPen(QPen(Rgb(0x40444C), 1.5));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(4, 16, 56, 32), 5, 5);
    painter.setPen(QPen(Rgb(0x505660), 1));
    painter.drawLine(QPointF(10, 40), QPointF(40, 40));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(0x30E050));
    painter.drawEllipse(QPointF(50, 40), 3, 3);
    return image;
}
