#pragma once
// Fonts of the owner-drawn controls, asked for by face name and point size
// (fontconfig stands in a similar face where the named one is missing).
#include <QFont>
#include <QString>

QFont PointFont(const QString& face, double points, bool bold = false, bool italic = false);
// The same with a numeric weight (400 normal, 600 semi-bold, 700 bold).
QFont WeightedPointFont(const QString& face, double points, int weight);

class QFontMetrics;
// The text cut with an ending ellipsis to the width, or unchanged when its
// measured width fits (a text exactly as wide as its box stays whole,
// whatever fractions of a pixel its glyphs add up to).
QString ElideToFit(const QFontMetrics& metrics, const QString& text, int width);
