/*
 * Draws text without any font: each character is looked up as polylines on a small grid, scaled,
 * and stroked into one filled outline. LetteringPath does this part and returns the shape near the
 * origin; DrawLettering picks the letter height, measures the real bounds, narrows the shape if
 * needed and centres it in the box. The only shared state is the glyph table, built once and then
 * just read.
 */
#include "platform/picture/artwork/Lettering.h"

#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStringList>

namespace {

// Each glyph lies on a grid 4 units wide and 6 high (y downwards): polylines
// separated by "|", points "x,y" separated by blanks.
const QHash<QChar, const char*>& Glyphs()
{
    // Built on the first call; C++ makes that initialization thread-safe. Lookup is
    // case-sensitive, and "b" is the one small letter present. The dot is a very short line,
    // because the pen needs some length to stroke.
    static const QHash<QChar, const char*> glyphs = {
        {u'A', "0,6 0,2 2,0 4,2 4,6|0,3.6 4,3.6"},
        {u'B', "0,0 0,6 3,6 4,5 4,4 3,3 0,3|0,0 3,0 4,1 4,2 3,3"},
        {u'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
        {u'D', "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
        {u'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
        {u'F', "4,0 0,0 0,6|0,3 3,3"},
        {u'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 2.5,3.5"},
        {u'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
        {u'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
        {u'J', "4,0 4,5 3,6 1,6 0,5"},
        {u'K', "0,0 0,6|4,0 0,3.5|1.3,2.7 4,6"},
        {u'L', "0,0 0,6 4,6"},
        {u'M', "0,6 0,0 2,3 4,0 4,6"},
        {u'N', "0,6 0,0 4,6 4,0"},
        {u'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
        {u'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
        {u'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6"},
        {u'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"},
        {u'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
        {u'T', "0,0 4,0|2,0 2,6"},
        {u'U', "0,0 0,5 1,6 3,6 4,5 4,0"},
        {u'V', "0,0 2,6 4,0"},
        {u'W', "0,0 1,6 2,2 3,6 4,0"},
        {u'X', "0,0 4,6|4,0 0,6"},
        {u'Y', "0,0 2,3 4,0|2,3 2,6"},
        {u'Z', "0,0 4,0 0,6 4,6"},
        {u'b', "0,0 0,6 3,6 4,5 4,3.5 3,2.5 0,2.5"},
        {u'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
        {u'1', "1,1 2,0 2,6|1,6 3,6"},
        {u'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
        {u'3', "0,1 1,0 3,0 4,1 4,2 3,3 1.5,3|3,3 4,4 4,5 3,6 1,6 0,5"},
        {u'4', "3,6 3,0 0,4 4,4"},
        {u'5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5"},
        {u'6', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
        {u'7', "0,0 4,0 1.5,6"},
        {u'8', "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
        {u'9', "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2 1,3 4,3"},
        {u'-', "0.5,3.5 3.5,3.5"},
        {u'.', "1.9,5.9 2.1,5.9"},
        {u'!', "2,0 2,4|2,5.8 2,6"},
        {u'?', "0,1 1,0 3,0 4,1 4,2 2,3.5 2,4.3|2,5.8 2,6"},
    };
    return glyphs;
}

constexpr double GlyphWidth = 4.0;
constexpr double GlyphHeight = 6.0;
// In grid units like the glyphs: a known character advances 4 + 1.6 = 5.6 units, any other 3.
constexpr double Spacing = 1.6;
constexpr double SpaceAdvance = 3.0;

} // namespace

QPainterPath LetteringPath(const QString& text, double capHeight, double strokeWidth)
{
    // Pixels per grid unit: a height of 12 gives 2, so each letter advances 11.2 pixels.
    const double unit = capHeight / GlyphHeight;
    QPainterPath centreLines;
    double x = 0;
    for (const QChar character : text) {
        const auto found = Glyphs().constFind(character);
        // Blanks and characters without a glyph both end up here and just leave a gap.
        if (found == Glyphs().constEnd()) {
            x += SpaceAdvance * unit;
            continue;
        }
        // "T" splits into "0,0 4,0" and "2,0 2,6". Each part begins with a moveTo, so no line
        // joins them.
        for (const QString& line : QString::fromLatin1(found.value()).split(u'|')) {
            const QStringList points = line.split(u' ', Qt::SkipEmptyParts);
            for (int i = 0; i < points.size(); ++i) {
                const QStringList xy = points[i].split(u',');
                const QPointF point(x + xy[0].toDouble() * unit, xy[1].toDouble() * unit);
                if (i == 0)
                    centreLines.moveTo(point);
                else
                    centreLines.lineTo(point);
            }
        }
        x += (GlyphWidth + Spacing) * unit;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(strokeWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Stroking extends the shape by half the stroke width on all sides, so it begins slightly left
    // of and above (0, 0). Merging the overlaps keeps crossings, as in "X", from turning into
    // holes under the odd-even fill.
    return stroker.createStroke(centreLines).simplified();
}

void DrawLettering(QPainter& painter, const QString& text, const QRectF& box, const QColor& colour,
                   double strokeRatio)
{
    // Letters inset by half a stroke so the pen stays inside the box.
    double capHeight = box.height() / (1.0 + strokeRatio);
    QPainterPath path = LetteringPath(text, capHeight, capHeight * strokeRatio);
    QRectF bounds = path.boundingRect();
    // Only the width shrinks, upright strokes included; the height stays. Short text is never
    // widened, and empty text has no width and skips this.
    if (bounds.width() > box.width() && bounds.width() > 0) {
        const double squeeze = box.width() / bounds.width();
        QTransform narrow;
        narrow.scale(squeeze, 1.0);
        path = narrow.map(path);
        bounds = path.boundingRect();
    }
    // Centres the measured shape, not the advance width, so spacing after the last letter doesn't
    // shift it. A lone "-" therefore sits at mid-height.
    path.translate(box.center() - bounds.center());
    // Brings back the caller's antialiasing setting afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, colour);
    painter.restore();
}
