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
    for (int i = 0; i < 5; ++i) {
        painter.drawRect(QRectF(8, 10 + i * 9.5, 5, 5));
        painter.drawRect(QRectF(51, 10 + i * 9.5, 5, 5));
    }
    // The information mark in its middle.
    painter.setBrush(Rgb(0x3D8FD6));
    painter.drawEllipse(QPointF(32, 32), 15, 15);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(32, 24), 3, 3);
    painter.drawRoundedRect(QRectF(29.5, 29, 5, 13), 1.5, 1.5);
    return image;
}
