/*
 * Supplies the blank canvases, fills and gradients on which the artwork functions build.
 */
#include "platform/picture/artwork/Canvas.h"

#include <QtMath>

QImage NewCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Leaves the painter with no pen and this brush, so set both again before drawing an outline.
void FillRounded(QPainter& painter, const QRectF& box, double radius, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(box, radius, radius);
}

QImage DrawVerticalGradient(int width, int height, unsigned int topRgb, unsigned int bottomRgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, Rgb(topRgb));
    shade.setColorAt(1, Rgb(bottomRgb));
    painter.fillRect(image.rect(), shade);
    return image;
}

void DrawReelHoles(QPainter& painter, const QPointF& hub, double distance, double holeRadius)
{
    for (int hole = 0; hole < 5; ++hole) {
        // Holes sit 72 degrees apart, starting straight above the hub; the sine is negated because
        // y grows downwards.
        const double angle = qDegreesToRadians(90.0 + hole * 72.0);
        painter.drawEllipse(hub + QPointF(distance * qCos(angle), -distance * qSin(angle)), holeRadius, holeRadius);
    }
}
