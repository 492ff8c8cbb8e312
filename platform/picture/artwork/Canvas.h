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
