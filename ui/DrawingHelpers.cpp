/*
 * Draws rounded boxes, check boxes and smooth text. Smooth text is fitted with a font four times
 * the asked size in a box four times as large, then painted at a quarter scale, which places
 * glyphs more finely than whole pixels. DrawSmoothText looks up the fit in a per-thread cache and
 * computes it with FitSmoothText when it is absent; wrapped text goes through WrappedTextThatFits.
 * The drawing functions restore the painter's state before they return.
 */
#include "ui/DrawingHelpers.h"

#include "app/LanguageTable.h"
#include "ui/ControlFonts.h"
#include "ui/NamedPictures.h"
#include "platform/TwoGenerationHash.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QVector>

namespace {

QFont SmoothTextFont(const QString& face, int pointSize, bool bold)
{
    // 9 points become 36 here. Drawing scales by 0.25 and measuring divides by 4, so this factor
    // must change together with them.
    return PointFont(face, 4.0 * pointSize, bold);
}

const QImage& CheckBoxImage(bool checked)
{
    // Kept for the life of the process, as every dark list draws them.
    static const QImage checkedImage = NamedPictureImage(QStringLiteral("IDP_CHECKED_DARK"));
    static const QImage uncheckedImage = NamedPictureImage(QStringLiteral("IDP_UNCHECKED_DARK"));
    return checked ? checkedImage : uncheckedImage;
}

// What a smooth text shows in its box, and how much of the box it takes:
// kept, as a screen draws the same texts in the same boxes frame after frame.
struct SmoothTextKey
{
    // Whatever changes the fit belongs in this key, or a text would be drawn with the fit of
    // another. The defaulted comparison picks up a new field by itself.
    QString text;
    QString face;
    int pointSize = 0;
    bool bold = false;
    bool wrap = false;
    // The box in fourfold units: a width of 100 is kept as 400.
    int width4 = 0;
    int height4 = 0;
    // The same point size measures differently on a device of another resolution, so each
    // resolution has its own fits.
    int dpi = 0;
    bool operator==(const SmoothTextKey&) const = default;
};

size_t qHash(const SmoothTextKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.face, key.pointSize, key.bold, key.wrap, key.width4, key.height4, key.dpi);
}

struct SmoothTextFit
{
    QString shown;
    int flags = 0;
    int drawnWidth = 0;
    int drawnHeight = 0;
};

// Works in fourfold units throughout, and measures for the painter's device so that the result
// matches what is drawn there.
SmoothTextFit FitSmoothText(const SmoothTextKey& key, const QFont& font, QPaintDevice* device)
{
    const QFontMetrics metrics(font, device);
    SmoothTextFit fit;
    fit.flags = Qt::AlignLeft | Qt::AlignTop;
    QRect measured;
    if (key.wrap) {
        fit.shown = WrappedTextThatFits(key.text, font, device, key.width4, key.height4);
        // A cut text is laid out in its lines already.
        if (fit.shown == key.text)
            fit.flags |= Qt::TextWordWrap;
        measured = metrics.boundingRect(QRect(0, 0, key.width4, key.height4), fit.flags, fit.shown);
    } else {
        fit.flags |= Qt::TextSingleLine;
        fit.shown = metrics.elidedText(key.text, Qt::ElideRight, key.width4);
        measured = QRect(0, 0, qMin(key.width4, metrics.horizontalAdvance(fit.shown)), metrics.height());
    }
    // Limited to the box because DrawSmoothText clips to this size and derives its return value
    // from it.
    fit.drawnWidth = qMin(key.width4, measured.width());
    fit.drawnHeight = qMin(key.height4, measured.height());
    return fit;
}

} // namespace

// The right and bottom edges are exclusive: 0 to 10 fills pixels 0 to 9. Two crossing bars cover
// everything but the corners, and four circles fill those. The radius should be at most half the
// shorter side.
void FillRoundedRect(QPainter& painter, int left, int top, int right, int bottom, int radius,
                     const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colour);
    painter.setBrush(colour);
    const int d = 2 * radius;
    if (radius > 0) {
        // The one-pixel outline adds a pixel to the size, so d - 1 gives a circle d pixels wide:
        // radius 4 makes d 8, and a rectangle of 7 covers 8 pixels.
        painter.drawEllipse(QRect(left, top, d - 1, d - 1));
        painter.drawEllipse(QRect(right - d, top, d - 1, d - 1));
        painter.drawEllipse(QRect(left, bottom - d, d - 1, d - 1));
        painter.drawEllipse(QRect(right - d, bottom - d, d - 1, d - 1));
    }
    // A QRect made from two points includes both of them, hence the -1 on the right and bottom.
    painter.fillRect(QRect(QPoint(left, top + radius), QPoint(right - 1, bottom - radius - 1)), colour);
    painter.fillRect(QRect(QPoint(left + radius, top), QPoint(right - radius - 1, bottom - 1)), colour);
    painter.restore();
}

void DrawDarkCheckBox(QPainter& painter, int x, int y, bool checked)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled to 22 by 22 whatever its own size, which is why smooth scaling is
    // switched on.
    painter.drawImage(QRect(x, y, 22, 22), CheckBoxImage(checked));
    painter.restore();
}

int DrawSmoothText(QPainter& painter, const QString& text, int left, int top, int right, int bottom,
                   const QString& face, int pointSize, bool bold, const QColor& colour, bool wrap)
{
    const QFont font = SmoothTextFont(face, pointSize, bold);
    QPaintDevice* device = painter.device();
    const SmoothTextKey key{text, face, pointSize, bold, wrap, 4 * (right - left), 4 * (bottom - top),
                            device ? device->logicalDpiY() : 0};
    // One cache per thread, so text can be drawn on several threads without a lock.
    thread_local TwoGenerationHash<SmoothTextKey, SmoothTextFit> fits(512);
    const SmoothTextFit* fit = fits.Find(key);
    if (!fit)
        fit = &fits.Insert(key, FitSmoothText(key, font, device));
    const int width4 = key.width4;
    const QString shown = fit->shown;
    const int flags = fit->flags;
    const int drawnWidth = fit->drawnWidth;
    const int drawnHeight = fit->drawnHeight;

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The move has to come before the scaling; the other way round, left and top would be
    // quartered as well.
    painter.translate(left, top);
    painter.scale(0.25, 0.25);
    // Replaces a clip set by the caller until restore brings it back.
    painter.setClipRect(QRect(0, 0, drawnWidth, drawnHeight));
    painter.setFont(font);
    painter.setPen(colour);
    // Wrapped text gets the full box width, because the narrower measured width could make its
    // lines break elsewhere.
    painter.drawText(QRect(0, 0, wrap ? width4 : drawnWidth, drawnHeight), flags, shown);
    painter.restore();
    // Gives the x where the text ends, in the caller's units: left 10 and a drawn width of 203
    // give 10 + 50 = 60.
    return left + drawnWidth / 4;
}

// Returns the text unchanged when it fits; otherwise the lines that fit, joined by line feeds, the
// last with an ellipsis. Width and height are in the pixels of the given font, so FitSmoothText
// passes fourfold values.
QString WrappedTextThatFits(const QString& text, const QFont& font, QPaintDevice* device, int width, int height)
{
    if (text.isEmpty() || width <= 0)
        return text;
    QString laid = text;
    // QTextLayout breaks lines at the Unicode line separator, not at a line feed.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // The lines' starts and lengths; one more line than the height holds
    // tells that the text is cut.
    QVector<QPair<int, int>> lines;
    bool cut = false;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // The first line is accepted whatever the height, so lines.last() below has an entry. With
        // lines of 20 in a height of 50, the third would end at 60, so two are kept.
        if (!lines.isEmpty() && y + line.height() > height) {
            cut = true;
            break;
        }
        lines.append({line.textStart(), line.textLength()});
        y += line.height();
    }
    layout.endLayout();
    if (!cut)
        return text;

    const auto plain = [](QString part) { return part.replace(QChar::LineSeparator, QLatin1Char(' ')).trimmed(); };
    QStringList shown;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        shown << plain(laid.mid(lines[i].first, lines[i].second));
    // The last line shown takes what follows it and ends with an ellipsis.
    const QFontMetrics metrics(font, device);
    // Runs from the start of the last kept line to the end of the text, not just to the end of
    // that line, so the words that were cut off push it over the width.
    const QString rest = plain(laid.mid(lines.last().first)).simplified();
    QString last = metrics.elidedText(rest, Qt::ElideRight, width);
    // The remainder can fit on one line, for example when short lines were split by line feeds.
    // Nothing was elided then, so an ellipsis is added to show the cut, and the line is shortened
    // again if that makes it too wide.
    if (last == rest)
        last = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, width);
    shown << last;
    return shown.join(QLatin1Char('\n'));
}

// The cache key holds the text found, not its number, so a changed translation gets its own fit.
int DrawSmoothTextById(QPainter& painter, int textNumber, int left, int top, int right, int bottom,
                       const QString& face, int pointSize, bool bold, const QColor& colour, bool wrap)
{
    return DrawSmoothText(painter, GetText(textNumber), left, top, right, bottom, face, pointSize, bold,
                          colour, wrap);
}

// Measures a single line without a painter's device, so the result can differ from what is drawn
// on a device of another resolution. The division cuts: 203 gives 50.
QSize MeasureSmoothText(const QString& text, const QString& face, int pointSize, bool bold)
{
    const QFontMetrics metrics(SmoothTextFont(face, pointSize, bold));
    return QSize(metrics.horizontalAdvance(text) / 4, metrics.height() / 4);
}
