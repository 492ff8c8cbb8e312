/*
 * Holds the decisions behind a drawn case without painting anything. ClassifyMovieCase turns a
 * movie's facts and the settings into flags, and the other functions turn those flags into a cover
 * cut, a glow, shapes and, from the shapes, positions and colours. Several flags can be set at
 * once, so each chooser returns at its first match, and the order of its tests is the rule. The
 * two text functions receive the measuring as a callback and so need no painter. SteelbookCorners
 * alone keeps results between calls, separately for each thread.
 */
#include "ui/MovieCaseRules.h"

#include <iterator>

CaseKind ClassifyMovieCase(const MovieCaseFacts& facts, const CaseDrawingSettings& settings,
                           bool noCollectionBox)
{
    CaseKind kind;
    kind.tv = settings.showTVSeriesBoxes != 0 && facts.isTVSeries;
    kind.hd = facts.medium == 9;
    kind.threeD = facts.is3D;
    bool blueRay = false;
    // High definition and the codec count only outside TV boxes and medium 9. The codec is
    // consulted only when bit 2 of showBluRayBoxes is set.
    if (!kind.tv && !kind.hd) {
        const int codec = facts.videoCodec;
        blueRay = facts.isHighDefinition
            || ((settings.showBluRayBoxes & 2)
                && (codec == 6 || codec == 9 || codec == 10 || codec == 11 || codec == 13));
    }
    // The case type is the fallback and the only route for TV and HD cases, so tv and bd can both
    // be set.
    if (!blueRay || kind.tv || kind.hd)
        blueRay = facts.caseType == 3 || facts.caseType == 4 || facts.caseType == 10;
    kind.uhd = facts.isUltraHD;
    // uhd excludes bd, but threeD may accompany either.
    kind.bd = blueRay && !kind.uhd;
    kind.st = facts.caseType == 5 || facts.caseType == 12;
    kind.ds = facts.caseType == 13;
    kind.cd = facts.caseType == 9;
    kind.vhs = settings.showVHSBoxes != 0
        && (facts.caseType == 16 || facts.caseType == 17 || facts.medium == 5);
    // Only bd and tv give way to a CD or VHS case. The flags hd, threeD, uhd and co stay set and
    // outrank cd and vhs in the shape choosers.
    if (kind.cd || kind.vhs) {
        kind.bd = false;
        kind.tv = false;
    }
    // A movie in a collection (id other than -1) stands for its whole box, unless the caller
    // refuses that or the collection is already being shown. While results are shown, the box
    // appears only with the collection filter active.
    kind.co = !noCollectionBox && settings.showCollections != 0 && !facts.collectionShown
        && facts.collectionId != -1 && (!facts.resultsShown || facts.collectionFilterActive);
    return kind;
}

double CaseWindowProportion(const CaseKind& kind)
{
    // Width divided by height. The order matters for a TV series on Blu-ray, which takes the TV
    // value.
    if (kind.co || kind.tv)
        return 0.79;
    if (kind.bd || kind.uhd)
        return 0.84;
    return 0.72;
}

QRect CoverCutRect(const QSize& cover, const CaseKind& kind, int coverAspectMode)
{
    const int w = cover.width(), h = cover.height();
    // Also keeps the division below from meeting a zero height.
    if (w <= 0 || h <= 0)
        return {};
    const double a = static_cast<double>(w) / h;
    auto box = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    };
    if (kind.vhs) {
        // A proportion already close to the target is left uncut; the CD and general branches do
        // the same with their own ranges.
        if (a > 0.77 && a < 0.83)
            return {};
        const int q = static_cast<int>(h / 1.78);
        // A landscape picture is taken as a scan of the whole case with the front in the right 47
        // %. A strip q wide is centred in that part: for 1000 x 600, q is 337, u is 470 and e is
        // 934, so columns 597 to 933 remain.
        if (a > 1) {
            const int u = static_cast<int>(w * 0.47);
            const int e = w - (u - q) / 2;
            return box(e - q, 0, e, h);
        }
        // A portrait picture loses the same amount left and right: 400 x 600 gives v = 31 and
        // keeps 338 columns.
        const int v = (w - q) / 2;
        return box(v, 0, w - v, h);
    }
    if (kind.cd) {
        if (a > 1.01 && a < 1.04)
            return {};
        // The CD front is square. A 1000 x 700 scan gives u = 470, cut from the right edge and
        // from rows 115 to 584.
        if (a > 1) {
            const int u = static_cast<int>(w * 0.47);
            return box(w - u, (h - u) / 2, w, u + (h - u) / 2);
        }
        // The square is as wide as the picture and centred in its height: 400 x 600 starts at row
        // 100.
        const int t = (h - w) / 2;
        return box(0, t, w, w + t);
    }
    const double r = CaseWindowProportion(kind);
    // For a plain DVD case, proportions between 0.68 and 0.76 are left alone.
    if (a > r - 0.04 && a < r + 0.04)
        return {};
    if (a > 1) {
        // A scan of the whole case: the front is the right 47 %.
        const int u = static_cast<int>(w * 0.47);
        const int g = static_cast<int>(u / r);
        // Mode 1 keeps the bottom, mode 2 the middle, any other mode the top. A 1000 x 700 scan
        // for a DVD case gives u = 470 and g = 652, so t is 48, 24 or 0.
        int t = 0;
        if (coverAspectMode == 1)
            t = ((h - g) / 2) * 2;
        else if (coverAspectMode == 2)
            t = (h - g) / 2;
        return box(w - u, t, w, g + t);
    }
    const int g = static_cast<int>(w / r);
    // Mode 3 leaves portrait covers whole; landscape scans have already been cut above.
    if (coverAspectMode == 3)
        return {};
    int t = 0;
    // Halving and doubling rounds the offset down to an even number: 400 x 700 for a DVD case has
    // g = 555 and 145 rows to spare, and t becomes 144.
    if (coverAspectMode == 1)
        t = ((h - g) / 2) * 2;
    else if (coverAspectMode == 2)
        t = (h - g) / 2;
    return box(0, t, w, g + t);
}

GlowChoice ChooseGlow(const CaseKind& kind, const CaseDrawingSettings& settings)
{
    // A setting outside 0 to 5 falls back to colour 0. Fixed colours replace the setting only for
    // uhd, threeD, bd, tv and hd; the remaining kinds follow the setting even when fixed colours
    // are on.
    int colour = settings.glowColor >= 0 && settings.glowColor <= 5 ? settings.glowColor : 0;
    const bool fixed = settings.useFixedGlowColors != 0;
    if (kind.co)
        return {9, colour};
    if (kind.uhd)
        return {2, fixed ? 7 : colour};
    if (kind.threeD)
        return {2, fixed ? 1 : colour};
    if (kind.bd)
        return {2, fixed ? 4 : colour};
    if (kind.tv)
        return {1, fixed ? 3 : colour};
    if (kind.st)
        return {5, colour};
    if (kind.hd)
        return {3, fixed ? 3 : colour};
    if (kind.cd)
        return {7, colour};
    if (kind.vhs)
        return {8, colour};
    return {0, colour};
}

CaseShape CoverShape(const CaseKind& k)
{
    // bd is tested before threeD here, so a 3D Blu-ray takes the Blu-ray window for its cover.
    if (k.co) return CaseShape::Collection;
    if (k.tv) return CaseShape::TvSeries;
    if (k.st) return CaseShape::Steelbook;
    if (k.ds) return CaseShape::DvdSteelbook;
    if (k.bd) return CaseShape::BluRay;
    if (k.threeD) return CaseShape::ThreeD;
    if (k.uhd) return CaseShape::UltraHd;
    if (k.hd) return CaseShape::HdDvd;
    if (k.cd) return CaseShape::Cd;
    if (k.vhs) return CaseShape::Vhs;
    return CaseShape::Dvd;
}

CaseShape PlaceholderShape(const CaseKind& k)
{
    // Here steelbooks, threeD and uhd come before tv: a TV series on 4K gets the 4K fill, though
    // its frame is the TV box. None is returned only when cd or vhs is set and no earlier flag is.
    if (k.co) return CaseShape::Collection;
    if (k.st) return CaseShape::Steelbook;
    if (k.ds) return CaseShape::DvdSteelbook;
    if (k.threeD) return CaseShape::ThreeD;
    if (k.uhd) return CaseShape::UltraHd;
    if (k.tv) return CaseShape::TvSeries;
    if (k.bd) return CaseShape::BluRay;
    if (k.hd) return CaseShape::HdDvd;
    if (!k.cd && !k.vhs) return CaseShape::Dvd;
    return CaseShape::None;
}

CaseShape CasePictureShape(const CaseKind& k)
{
    // hd, threeD and uhd come before bd, so the more specific box wins over the Blu-ray one.
    if (k.co) return CaseShape::Collection;
    if (k.tv) return CaseShape::TvSeries;
    if (k.st) return CaseShape::Steelbook;
    if (k.ds) return CaseShape::DvdSteelbook;
    if (k.hd) return CaseShape::HdDvd;
    if (k.threeD) return CaseShape::ThreeD;
    if (k.uhd) return CaseShape::UltraHd;
    if (k.bd) return CaseShape::BluRay;
    if (k.cd) return CaseShape::Cd;
    if (k.vhs) return CaseShape::Vhs;
    return CaseShape::Dvd;
}

namespace {
constexpr CaseOffset Px(double value)
{
    return {value, false};
}
} // namespace

CoverPlacement CoverPlacementOf(CaseShape shape)
{
    // Each entry gives width, height, x and y at scale 1. The default serves Dvd.
    switch (shape) {
    case CaseShape::Collection: return {114, 146, {0}, {12}};
    case CaseShape::TvSeries: return {114, 143, {0}, {14}};
    case CaseShape::Steelbook: return {114, 138, Px(2), {21}};
    case CaseShape::DvdSteelbook: return {114, 158, Px(2), Px(2)};
    case CaseShape::BluRay: return {115, 137, {0}, {19}};
    case CaseShape::ThreeD: return {117, 140, {0}, {19}};
    case CaseShape::UltraHd: return {116, 138, {0}, {18}};
    case CaseShape::HdDvd: return {115, 135, {0}, {19}};
    case CaseShape::Cd: return {104, 101, {12}, {58}};
    case CaseShape::Vhs: return {90, 161, {14}, {0}};
    default: return {111, 153, {2}, {5}};
    }
}

bool PlaceholderOf(CaseShape shape, PlaceholderFill& fill)
{
    // When the result is false, fill is left untouched, so the caller must test it before using
    // the fill.
    switch (shape) {
    case CaseShape::Collection: fill = {0xECB32B, {0}, {12}, {114}, {158}}; return true;
    case CaseShape::Steelbook: fill = {0x7C7B77, Px(2), {21}, {116}, {159}}; return true;
    case CaseShape::DvdSteelbook: fill = {0x7C7B77, Px(2), Px(3), {117}, {159}}; return true;
    case CaseShape::ThreeD: fill = {0x303030, {0}, {19}, {117}, {159}}; return true;
    case CaseShape::UltraHd: fill = {0x303030, {0}, {13, true, 5}, {116}, {156}}; return true;
    case CaseShape::TvSeries: fill = {0xA32226, {0}, {14}, {114}, {157}}; return true;
    case CaseShape::BluRay: fill = {0x10528C, {0}, {19}, {115}, {156}}; return true;
    case CaseShape::HdDvd: fill = {0xA32226, {0}, {19}, {115}, {156}}; return true;
    case CaseShape::Dvd: fill = {0x303030, Px(2), Px(5), {113}, {158}}; return true;
    default: return false;
    }
}

CasePicturePlacement CasePictureOf(CaseShape shape, bool hasCover)
{
    switch (shape) {
    case CaseShape::Collection: return {"IDP_COLLECTIONBOX", {0}, {0}, 114, -4, 12, 112, 6};
    case CaseShape::TvSeries: return {"IDP_TVBOX", {0}, {0}, 114, -4, 14, 112, 6};
    case CaseShape::Steelbook: return {"IDG_STEELBOOK", {0}, {19}, 115, -3, 24, 115, 24};
    case CaseShape::DvdSteelbook: return {"IDG_DVDSTEELBOOK", {0}, {0}, 115, -3, 5, 112, 6};
    case CaseShape::HdDvd: return {"IDP_HDDVDBOX", {0}, {5}, 115, -5, 19, 112, 6};
    case CaseShape::ThreeD: return {"IDP_3DBOX", {0}, {5}, 115, -5, 19, 112, 10};
    case CaseShape::UltraHd: return {"IDP_4KBOX", {0}, {5}, 116, -5, 18, 113, 10};
    case CaseShape::BluRay: return {"IDP_BLURAYBOX", {0}, {5}, 115, -5, 19, 112, 10};
    case CaseShape::Cd: return {"IDP_CDCASE", {0}, {56}, 116, -2, 58, 115, 59};
    case CaseShape::Vhs:
        // With a cover only a small piece is laid over it. That piece is 10 wide and starts at 94,
        // so it ends at 104, the right edge of the cover (14 + 90). Without a cover the whole
        // cassette case is drawn.
        if (hasCover)
            return {"IDP_VHS_GAP", {94}, {61}, 104, 0, 0, 112, 6};
        return {"IDP_VHS_CASE", {14}, {0}, 104, 0, 0, 112, 6};
    default: return {"IDP_DVDBOX", {0}, {0}, 112, -3, 5, 110, 6};
    }
}

QSize CasePictureSize(const QString& name)
{
    static const QPair<const char*, QSize> sizes[] = {
        {"IDP_DVDBOX", {116, 161}},     {"IDP_BLURAYBOX", {118, 156}},   {"IDP_4KBOX", {118, 156}},
        {"IDP_3DBOX", {118, 156}},      {"IDP_HDDVDBOX", {118, 156}},    {"IDP_TVBOX", {116, 161}},
        {"IDP_COLLECTIONBOX", {116, 161}}, {"IDG_STEELBOOK", {118, 142}}, {"IDG_DVDSTEELBOOK", {118, 161}},
        {"IDP_CDCASE", {118, 105}},     {"IDP_VHS_CASE", {90, 161}},     {"IDP_VHS_GAP", {10, 38}},
        {"IDP_FAVORITE", {18, 18}},
    };
    for (const auto& [pictureName, size] : sizes)
        if (name == QLatin1String(pictureName))
            return size;
    // An unknown name gives a default QSize, which is not valid.
    return {};
}

namespace {

QRegion SteelbookCornersAtOrigin(bool dvdSteelbook, double s)
{
    const int x = 0;
    const int y = 0;
    // How many pixels are cut from the corner in each row, starting at the outermost row and
    // shrinking inward to make the curve.
    static constexpr int Profile[] = {8, 6, 5, 3, 3, 2, 2, 1, 1};
    // Each profile step is repeated over more rows at larger scales: 9 rows at s = 1, 18 at s = 2,
    // 27 at s = 3.
    const int rowsPerStep = s > 2.5 ? 3 : (s > 1.5 ? 2 : 1);
    const int wc = static_cast<int>(118 * s);
    const int hc = static_cast<int>(142 * s);
    const int band = static_cast<int>(19 * s);
    // A plain steelbook starts 19·s down, a DVD steelbook at the top. Both end at the same bottom,
    // since 19 + 142 is 161.
    const int topShift = dvdSteelbook ? 0 : band;
    QRegion corners;
    int row = 0;
    for (int step : Profile)
        for (int j = 0; j < rowsPerStep; ++j, ++row) {
            int count = 0;
            // Rounds step·s up: step 5 at s = 1.5 is 7.5 and gives 8 pixels.
            while (count < step * s)
                ++count;
            if (count == 0)
                continue;
            // Pixels i = 0 .. count - 1 from each corner inward.
            corners += QRect(x, y + topShift + row, count, 1);
            // The right-hand runs end at column x + wc itself: at s = 1 the first run of 8 covers
            // columns 111 to 118.
            corners += QRect(x + wc - count + 1, y + topShift + row, count, 1);
            corners += QRect(x, y + band + hc - row, count, 1);
            corners += QRect(x + wc - count + 1, y + band + hc - row, count, 1);
        }
    return corners;
}

} // namespace

QRegion SteelbookCorners(bool dvdSteelbook, int x, int y, double s)
{
    // Every steelbook of a frame asks for the same two shapes: kept at the
    // origin for the last scale, per thread, and moved into place.
    thread_local double keptScale = -1;
    thread_local QRegion kept[2];
    // Both shapes are rebuilt together, so one stored scale is enough for the pair. The starting
    // value -1 matches no positive scale.
    if (keptScale != s) {
        kept[0] = SteelbookCornersAtOrigin(false, s);
        kept[1] = SteelbookCornersAtOrigin(true, s);
        keptScale = s;
    }
    // translated returns a moved copy; the kept region stays at the origin.
    return kept[dvdSteelbook ? 1 : 0].translated(x, y);
}

QStringList WrapCaseTitle(const QString& title, const std::function<int(const QString&)>& width,
                          double available)
{
    // A title that fits is returned as it stands, inner runs of spaces included; a wrapped one has
    // them reduced to single spaces.
    if (width(title) < available)
        return {title};
    QStringList lines;
    QString line;
    for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (line.isEmpty()) {
            // The first word of a line is taken without measuring, so a word wider than the space
            // still gets a line of its own and is never split.
            line = word;
            continue;
        }
        const QString joined = line + QLatin1Char(' ') + word;
        if (width(joined) < available) {
            line = joined;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString ShortenCaseLabel(const QString& text, const std::function<int(const QString&)>& width, int padding,
                         int largest, const QString& season, const QString& seasonShort, int& labelWidth)
{
    QString shown = text;
    // Gives way step by step, stopping at the first width that fits: full padding, half padding,
    // the short season word with full padding, the same with half, and last the dots. With padding
    // 8 and largest 111, a text 90 wide takes 106, while one 100 wide would need 116 and takes 108
    // with half the padding.
    labelWidth = 2 * padding + width(shown);
    if (labelWidth > largest)
        labelWidth = padding + width(shown);
    if (labelWidth > largest) {
        shown.replace(season, seasonShort);
        labelWidth = 2 * padding + width(shown);
    }
    if (labelWidth > largest)
        labelWidth = padding + width(shown);
    if (labelWidth > largest) {
        const QString dots = QStringLiteral("...");
        // The dots are measured along with the rest, so labelWidth matches the text returned. If
        // every character goes, the dots alone remain and the width may still exceed largest.
        while (labelWidth > largest && !shown.isEmpty()) {
            shown.chop(1);
            labelWidth = padding + width(shown + dots);
        }
        shown += dots;
    }
    return shown;
}
