#pragma once
// Small drawing routines that many controls and views share: rounded
// rectangles, the dark check box, and smooth text with its measurement.
#include <QColor>
#include <QSize>
#include <QFont>
#include <QString>

class QPainter;

// A rectangle (left, top, right, bottom; right and bottom excluded) with
// round corners of the radius, filled with the colour.
void FillRoundedRect(QPainter& painter, int left, int top, int right, int bottom, int radius,
                     const QColor& colour);

// The dark check-box picture ("IDP_CHECKED_DARK" or "IDP_UNCHECKED_DARK")
// drawn smoothly into 22 x 22 pixels at (x, y).
void DrawDarkCheckBox(QPainter& painter, int x, int y, bool checked);

// Draws the text in the face at the point size (bold: weight 700) in the
// colour, inside (left, top, right, bottom), cut with an ellipsis at the end
// (word-wrapped when wrap is on), laid out at four times the size and drawn
// shrunk to a quarter, so it is smooth and placed as MeasureSmoothText says.
// Returns the right edge of the drawn text.
int DrawSmoothText(QPainter& painter, const QString& text, int left, int top, int right, int bottom,
                   const QString& face, int pointSize, bool bold, const QColor& colour, bool wrap);
// The same with text number `textNumber` of the text table.
int DrawSmoothTextById(QPainter& painter, int textNumber, int left, int top, int right, int bottom,
                       const QString& face, int pointSize, bool bold, const QColor& colour,
                       bool wrap);

// The text word-wrapped to the width in the font on the device, cut to the
// whole lines that the height holds: when some are left over, the last
// line shown ends with an ellipsis. Lines are joined by "\n"; a text that
// fits comes back as it is. The first line is kept even when it is taller
// than the height.
QString WrappedTextThatFits(const QString& text, const QFont& font, QPaintDevice* device, int width, int height);

// The size DrawSmoothText gives the text on one line: a quarter (rounded
// down) of its extent in the face at four times the point size.
QSize MeasureSmoothText(const QString& text, const QString& face, int pointSize, bool bold);
