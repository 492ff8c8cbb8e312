#pragma once
// Block lettering for the built-in pictures: capital letters, digits and a
// few signs drawn as strokes, so that logos look the same on every machine
// whatever fonts are installed.
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The outline of the text with letters `capHeight` pixels high, starting at
// (0, 0) top-left; strokeWidth is the pen width of the letters.
QPainterPath LetteringPath(const QString& text, double capHeight, double strokeWidth);

// Draws the text centred in the box, as high as the box (narrowed when it is
// too wide), in the colour. strokeRatio is the pen width per letter height.
void DrawLettering(QPainter& painter, const QString& text, const QRectF& box, const QColor& colour,
                   double strokeRatio = 0.17);
