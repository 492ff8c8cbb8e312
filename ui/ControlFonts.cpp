/*
 * Builds fonts with fractional point sizes and shortens text to a given width.
 */
#include "ui/ControlFonts.h"

#include <QFontMetrics>

QFont PointFont(const QString& face, double points, bool bold, bool italic)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont WeightedPointFont(const QString& face, double points, int weight)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QString ElideToFit(const QFontMetrics& metrics, const QString& text, int width)
{
    // The rounded advance decides first, because elidedText could still cut a text that exceeds
    // the width by a fraction of a pixel.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, qMax(0, width));
}
