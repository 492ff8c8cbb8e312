/*
 * Paints one case in layers: selection glow, then cover or placeholder with title, then the case
 * picture, then labels and the favourite mark. The long DrawMovieCase overload collects settings
 * and facts and hands them to the short one, which classifies the case once and takes shapes,
 * offsets and colours from the rule functions. A CD reverses two layers, its cover going on top of
 * the case picture. Fonts, text layouts and pictures come from caches, since the same ones recur
 * for many cases in a frame.
 */
#include "ui/MovieCaseDrawing.h"

#include "app/LanguageTable.h"
#include "platform/picture/Picture.h"
#include "ui/CaseDrawingSources.h"
#include "ui/CasePictureCache.h"
#include "ui/ControlFonts.h"
#include "ui/DpiScale.h"
#include "ui/NamedPictures.h"
#include "ui/TextLayoutCache.h"
#include "platform/UiColors.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

namespace {

constexpr int SeenTextId = 3851;
constexpr int LoanedTextId = 3850;
constexpr int CompleteSeriesTextId = 3852;
constexpr int SeasonTextId = 3853;
constexpr int SeasonShortTextId = 3854;

int Scaled(double n, double s)
{
    // The cast cuts toward zero instead of rounding: Scaled(15, 1.5) is 22.
    return static_cast<int>(n * s);
}

// (left, top, right, bottom) with right and bottom outside, as the tables
// write rectangles.
QRect Box(int left, int top, int right, int bottom)
{
    // QRect's two-point constructor takes corners that lie inside the rectangle, hence the - 1:
    // Box(0, 0, 10, 5) is 10 wide and 5 high.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Made once for each size: a case draws its fonts for every item of a frame.
QFont CaseFont(double points)
{
    // One cache per thread, so a worker painting its own image needs no lock here. The key is the
    // size in thousandths of a point, which spares the lookup from comparing doubles: 8 points at
    // a factor of 1.25 give the key 10000.
    thread_local QHash<qint64, QFont> fonts;
    const double size = points * DpiFactor();
    const qint64 key = qRound64(size * 1000);
    const auto found = fonts.constFind(key);
    if (found != fonts.constEnd())
        return found.value();
    // Bounds the cache while the scale keeps changing, as each new scale brings new sizes. Fonts
    // are returned by value, so clearing leaves those already handed out intact.
    if (fonts.size() >= 16)
        fonts.clear();
    return fonts.insert(key, PointFont(QStringLiteral("Segoe UI"), size, true)).value();
}

QFont LabelFont(double s)
{
    return CaseFont(s * 9);
}

// Keeps a steelbook's rounded corners free of what is drawn inside it, so
// they keep the background behind the case.
class CornerGuard
{
public:
    // The constructor's save is paired with the destructor's restore, so the guard must live in a
    // scope where other saves and restores on the painter nest properly. Only the two steelbook
    // kinds clip; if both flags were set, the plain steelbook outline would be used. The clip is
    // intersected, so a clip set by the caller stays in force.
    CornerGuard(QPainter& painter, const CaseKind& kind, int x, int y, double s, const QRect& area)
        : m_painter(painter), m_active(kind.st || kind.ds)
    {
        if (!m_active)
            return;
        m_painter.save();
        m_painter.setClipRegion(QRegion(area).subtracted(SteelbookCorners(kind.ds && !kind.st, x, y, s)),
                                Qt::IntersectClip);
    }
    ~CornerGuard()
    {
        if (m_active)
            m_painter.restore();
    }
    // A copy would restore the painter a second time.
    CornerGuard(const CornerGuard&) = delete;
    CornerGuard& operator=(const CornerGuard&) = delete;

private:
    QPainter& m_painter;
    bool m_active;
};

void FitCover(Picture& cover, const CaseKind& kind, int coverAspectMode)
{
    // A null rectangle means the cover already fits or is to be left whole. This is what keeps a
    // kept cover from being cut again: a DVD cover resampled to 111 x 153 has the proportion
    // 0.725, within 0.04 of the wanted 0.72.
    const QRect cut = CoverCutRect(cover.GetSize(), kind, coverAspectMode);
    if (cut.isNull())
        return;
    // QRect's right() and bottom() are the last pixels inside, so adding 1 gives back the outer
    // edges. When the crop fails the cover is emptied, and DrawMovieCase, which tests it after
    // this call, goes on as if there were none.
    if (!cover.Crop(cut.left(), cut.top(), cut.right() + 1, cut.bottom() + 1))
        cover.Clear();
}

// The cover resampled in place to int(w·s) x int(h·s) and drawn there.
void DrawCover(QPainter& painter, Picture& cover, const CoverPlacement& place, int x, int y, double s)
{
    // The size is cut to integers the same way as the clip area in DrawMovieCase, so cover and
    // clip cover the same pixels.
    cover.Resample(Scaled(place.width, s), Scaled(place.height, s), ResampleMode::Bilinear);
    painter.drawImage(QPoint(place.x.From(x, s), place.y.From(y, s)), PaintableImage(cover));
}

void DrawPlaceholder(QPainter& painter, const CaseKind& kind, int x, int y, double s)
{
    PlaceholderFill fill;
    // CD and VHS cases without a flag of higher rank have no fill, so nothing is painted for them
    // here.
    if (!PlaceholderOf(PlaceholderShape(kind), fill))
        return;
    const QRect area = Box(fill.left.From(x, s), fill.top.From(y, s), fill.right.From(x, s), fill.bottom.From(y, s));
    CornerGuard corners(painter, kind, x, y, s, area);
    painter.fillRect(area, ColorFromRgb(fill.rgb));
}

void DrawTitle(QPainter& painter, const QString& title, int x, int y, double s)
{
    // Measures with the font set on the painter, so the caller must have set the title font
    // before.
    const CachedTextMeasure measure(painter.font(), painter.device());
    const double available = 103 * s;
    const QStringList lines =
        WrapCaseTitle(title, [&](const QString& text) { return measure.Width(text); }, available);
    const int lineHeight = measure.Height() + 4; // of "Aj"
    const int count = static_cast<int>(lines.size());
    // Centres the block of lines in the 153·s high cover area, moved down by 5 pixels. With s = 1,
    // y = 0 and two lines of 19 each, (153 - 38) / 2 + 5 is 62.5, so the first line starts at 62.
    int top = static_cast<int>((153 * s - count * lineHeight) / 2 + y + 5);
    const int right = static_cast<int>(x + 4 + 103 * s);
    for (const QString& line : lines) {
        // A line that would cross the top or bottom of the cover area is left out whole. Since the
        // block is centred, a very long title loses lines at both ends; top still advances past a
        // skipped line, so the others keep their places.
        if (y < top && top + lineHeight < y + 153 * s) {
            const QRect rect = Box(x + 4, top, right, top + lineHeight);
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            const QStaticText laidOut = CachedTextLayout(painter.font(), line);
            // A single word wider than the box gets a negative offset here and starts left of it;
            // the clip then trims it on both sides.
            painter.drawStaticText(QPointF(rect.left() + (rect.width() - laidOut.size().width()) / 2, rect.top()),
                                   laidOut);
            painter.restore();
        }
        top += lineHeight;
    }
}

void DrawCasePicture(QPainter& painter, const CasePicturePlacement& place, int x, int y, double s)
{
    // The picture is cached at the drawing scale and drawn at its own size:
    // no smoothing hint, which would take the raster engine off its fast
    // blend onto the span filler.
    const QImage picture = CachedCasePicture(QString::fromLatin1(place.picture), s);
    // Without the picture the case keeps its cover, labels and glow and only lacks the frame.
    if (picture.isNull())
        return;
    painter.drawImage(QPoint(place.x.From(x, s), place.y.From(y, s)), picture);
}

} // namespace

void DrawMovieCase(QPainter& painter, Picture* cover, int x, int y, const QString& title, bool selected,
                   int movie, bool loaned, bool seen, bool seriesLabel, const QString& seriesLabelText,
                   double s, bool noCollectionBox, bool favourite)
{
    CaseDrawing drawing;
    drawing.cover = cover;
    drawing.x = x;
    drawing.y = y;
    drawing.title = title;
    drawing.selected = selected;
    drawing.loaned = loaned;
    drawing.seen = seen;
    drawing.seriesLabel = seriesLabel;
    drawing.seriesLabelText = seriesLabelText;
    drawing.s = s;
    drawing.noCollectionBox = noCollectionBox;
    drawing.favourite = favourite;
    // Read once and used both for the facts and for the drawing, so the two cannot work from
    // different settings.
    const CaseDrawingSettings settings = ReadCaseDrawingSettings();
    if (movie < 0) {
        DrawMovieCase(painter, drawing, nullptr, settings);
        return;
    }
    const MovieCaseFacts facts = MovieCaseFactsOf(movie, settings);
    DrawMovieCase(painter, drawing, &facts, settings);
}

void DrawMovieCase(QPainter& painter, const CaseDrawing& drawing, const MovieCaseFacts* facts,
                   const CaseDrawingSettings& settings)
{
    const int x = drawing.x;
    const int y = drawing.y;
    const double s = drawing.s;
    // Without a movie: a plain DVD case titled "---".
    const CaseKind kind = facts ? ClassifyMovieCase(*facts, settings, drawing.noCollectionBox) : CaseKind{};
    // Without facts the caller's title is ignored.
    const QString title = facts ? drawing.title : QStringLiteral("---");

    painter.save();
    // Everything below is drawn at its own size or into a rectangle of the
    // glow's own kind: the caller's smoothing hint only slows the blends.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // DrawTitle uses this font and the pen below as it finds them. The labels set their own inside
    // a save and restore, so they do not disturb these.
    painter.setFont(CaseFont(s * 8));
    painter.setPen(ColorFromRgb(kind.co ? 0x87692D : 0xC0C0C0));
    painter.setBackgroundMode(Qt::TransparentMode);

    Picture* cover = drawing.cover;
    if (cover && cover->IsValid())
        FitCover(*cover, kind, settings.coverAspectMode);
    // Worked out only after FitCover, which may have emptied the cover.
    const bool hasCover = cover && cover->IsValid() && cover->GetWidth() > 0;

    if (drawing.selected) {
        // The glow goes first so that the case covers its middle and only the rim shows.
        const GlowChoice glow = ChooseGlow(kind, settings);
        DrawSelectionGlow(painter, x, y, glow.colorIndex, glow.kind, s);
    }

    const CaseShape coverShape = CoverShape(kind);
    // A CD with a cover matches neither branch: its cover waits until the jewel case has been
    // drawn.
    if (hasCover && coverShape != CaseShape::Cd) {
        const CoverPlacement place = CoverPlacementOf(coverShape);
        const QRect area(place.x.From(x, s), place.y.From(y, s), Scaled(place.width, s), Scaled(place.height, s));
        CornerGuard corners(painter, kind, x, y, s, area);
        DrawCover(painter, *cover, place, x, y, s);
    } else if (!hasCover) {
        DrawPlaceholder(painter, kind, x, y, s);
        DrawTitle(painter, title, x, y, s);
    }

    // This order of precedence differs from CoverShape's, so frame and cover window may belong to
    // different shapes: a 3D Blu-ray gets the 3D box around a cover placed as for a Blu-ray.
    const CaseShape pictureShape = CasePictureShape(kind);
    const CasePicturePlacement place = CasePictureOf(pictureShape, hasCover);
    DrawCasePicture(painter, place, x, y, s);
    // CoverShape and CasePictureShape test the same flags before Cd, so they agree on when a case
    // is a CD and the cover is drawn exactly once.
    if (pictureShape == CaseShape::Cd && hasCover)
        DrawCover(painter, *cover, CoverPlacementOf(CaseShape::Cd), x, y, s);

    // Labels and the favourite mark.
    const int right = static_cast<int>(x + place.labelRight * s);
    if (drawing.seen)
        DrawCaseLabel(painter, right, static_cast<int>(y + place.seenTop * s), GetText(SeenTextId),
                      ColorFromColorRef(settings.seenLabelColor), ColorFromColorRef(settings.seenLabelTextColor), 3,
                      s);
    if (drawing.favourite) {
        const QImage mark = CachedCasePicture(QStringLiteral("IDP_FAVORITE"), s);
        if (!mark.isNull())
            painter.drawImage(QPoint(static_cast<int>(x + place.favouriteRight * s - mark.width()),
                                     static_cast<int>(y + place.favouriteTop * s)),
                              mark);
    }
    // Slots count upward from the bottom edge, slot 1 being the lowest. When both labels are
    // wanted and the loaned text is narrower than the complete-series text, they swap, which puts
    // the wider label at the bottom.
    int loanedSlot = 1;
    int seriesSlot = 2;
    if (drawing.loaned && drawing.seriesLabel
        && MeasureCaseLabel(painter, GetText(LoanedTextId), s)
            < MeasureCaseLabel(painter, GetText(CompleteSeriesTextId), s)) {
        loanedSlot = 2;
        seriesSlot = 1;
    }
    const bool loanedDrawn = drawing.loaned && !kind.co;
    // Slots are 15·s apart, the height of a label, so two labels adjoin. With bottomAdjust -3 and
    // s = 1, slot 1 starts at y + 143 and slot 2 at y + 128.
    auto slotTop = [&](int slot) { return static_cast<int>(y + (161 + place.bottomAdjust - 15 * slot) * s); };
    if (loanedDrawn)
        DrawCaseLabel(painter, right, slotTop(loanedSlot), GetText(LoanedTextId),
                      ColorFromColorRef(settings.loanedLabelColor), ColorFromColorRef(settings.loanedLabelTextColor),
                      0, s);
    // With no loaned label below it, the series label drops to slot 1. A collection box shows
    // neither.
    if (drawing.seriesLabel && !drawing.seriesLabelText.isEmpty() && !kind.co)
        DrawCaseLabel(painter, right, slotTop(loanedDrawn ? seriesSlot : 1), drawing.seriesLabelText,
                      ColorFromColorRef(settings.completeLabelColor),
                      ColorFromColorRef(settings.completeLabelTextColor), 0, s);
    painter.restore();
}

QRect SelectionGlowRect(const QSize& glow, int x, int y, int kind, double s)
{
    // The glow picture is larger than the 118 x 161 case; half of the excess on each axis is the
    // margin that sticks out on each side. A picture of 138 x 181 gives 10 and 10.
    const double d = (glow.width() - 118) / 2.0;
    const double f = (glow.height() - 161) / 2.0;
    int width = Scaled(glow.width(), s);
    const double h = glow.height() * s;
    int top = y;
    int left = x;
    int height = static_cast<int>(h);
    // The kinds come from ChooseGlow. Kinds 2, 3 and 5 belong to cases that start lower, so top
    // moves down and the height shrinks by about as much, leaving the bottom edge nearly in place.
    // Kind 7 is the low CD case, kind 8 the narrower VHS case set to the right. Other kinds use
    // the whole picture.
    switch (kind) {
    case 2:
    case 3:
        top = static_cast<int>(y + 7 * s);
        // The height is cut to an integer before the subtraction and again after it: 181 at s =
        // 1.5 goes from 271.5 to 271, then from 260.5 to 260.
        height = static_cast<int>(static_cast<int>(h) - 7 * s);
        break;
    case 5:
        top = static_cast<int>(y + 22 * s);
        height = static_cast<int>(static_cast<int>(h) - 21 * s);
        break;
    case 7:
        top = static_cast<int>(y + 60 * s);
        height = Scaled(123, s);
        break;
    case 8:
        width = Scaled(108, s);
        left = static_cast<int>(x + 14 * s);
        break;
    default:
        break;
    }
    // Adding 0.5 rounds the margin to the nearest pixel; one more pixel is then taken off both
    // left and top.
    return QRect(left - static_cast<int>(d * s + 0.5) - 1, top - static_cast<int>(f * s + 0.5) - 1, width, height);
}

void DrawSelectionGlow(QPainter& painter, int x, int y, int colorIndex, int kind, double s)
{
    const QImage glow = CachedSelectionGlow(colorIndex);
    if (glow.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(SelectionGlowRect(glow.size(), x, y, kind, s), glow);
    painter.restore();
}

int MeasureCaseLabel(QPainter& painter, const QString& text, double s)
{
    // 16·s is the padding of 8·s on both sides.
    return static_cast<int>(16 * s + CachedTextWidth(LabelFont(s), painter.device(), text));
}

void DrawCaseLabel(QPainter& painter, int right, int top, const QString& text, const QColor& background,
                   const QColor& textColour, int style, double s)
{
    painter.save();
    const QFont font = LabelFont(s);
    painter.setFont(font);
    const CachedTextMeasure measure(font, painter.device());
    const int padding = Scaled(8, s);
    const int largest = Scaled(111, s);
    const int height = Scaled(15, s);
    int width = 0;
    // Also sets width, which must be known before the left edge can be placed, as the label grows
    // leftward from `right`.
    const QString shown = ShortenCaseLabel(
        text, [&](const QString& part) { return measure.Width(part); }, padding, largest,
        GetText(SeasonTextId), GetText(SeasonShortTextId), width);
    const int left = right - width;
    auto at = [&](int base, double n) { return static_cast<int>(base + n * s); };

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    // The two rectangles leave a notch of 4·s by 4·s in one corner, and a circle of 8·s rounds it
    // off. At s = 1, style 3 fills rows 0 to 10 fully and rows 11 to 14 from the fifth column on,
    // with the circle over rows 7 to 14. Style 0 does the same at the top.
    if (style == 3) {
        painter.fillRect(Box(left, top, right, at(top, 11)), background);
        painter.fillRect(Box(at(left, 4), at(top, 11), right, top + height), background);
        painter.drawEllipse(QRectF(left, at(top, 7), at(left, 8) - left, top + height - at(top, 7)));
    } else if (style == 0) {
        painter.fillRect(Box(left, at(top, 4), right, top + height), background);
        painter.fillRect(Box(at(left, 4), top, right, top + height), background);
        painter.drawEllipse(QRectF(left, top, at(left, 8) - left, at(top, 8) - top));
    }

    // Measured again on the shortened text, because the label width also holds padding, which
    // ShortenCaseLabel may have halved.
    const int textWidth = measure.Width(shown);
    const int textHeight = measure.Height();
    painter.setPen(textColour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawStaticText(QPoint(left + width / 2 - textWidth / 2, top + height / 2 - textHeight / 2),
                           CachedTextLayout(font, shown));
    painter.restore();
}
