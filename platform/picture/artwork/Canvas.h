#pragma once
// Shared pieces of the built-in pictures' drawing code.
#include <QColor>
#include <QImage>
#include <QPainter>

// A transparent picture of the size, ready for a painter.
QImage NewCanvas(int width, int height);

// A colour from 0xRRGGBB (and an alpha).
inline QColor Rgb(unsigned int rgb, int alpha = 255)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

// Fills a rounded rectangle without an outline.
void FillRounded(QPainter& painter, const QRectF& box, double radius, const QColor& colour);

// An opaque picture shaded from the top colour to the bottom one.
QImage DrawVerticalGradient(int width, int height, unsigned int topRgb, unsigned int bottomRgb);

// The five holes of a film reel around its hub, in the painter's brush.
void DrawReelHoles(QPainter& painter, const QPointF& hub, double distance, double holeRadius);

// A painter with antialiasing on.
class SmoothPainter : public QPainter
{
public:
    explicit SmoothPainter(QImage* image) : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::SmoothPixmapTransform);
    }
};
