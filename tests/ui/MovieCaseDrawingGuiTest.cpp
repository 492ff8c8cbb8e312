// The movie-case drawing: which case each movie gets, where covers are
// cut, how labels shorten and titles wrap, where the glow goes, and what
// the drawing leaves on the picture (cover window, placeholder, steelbook
// corners, labels and their slots, the cache per scale, thumbnails).
#include "app/AppSettings.h"
#include "platform/picture/CoverPicture.h"
#include "ui/CaseDrawingSources.h"
#include "ui/CasePictureCache.h"
#include "ui/CoverThumbnails.h"
#include "ui/MovieCaseDrawing.h"
#include "ui/MovieCaseRules.h"
#include "ui/TextLayoutCache.h"
#include "platform/UiColors.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr unsigned int Backdrop = 0x123456;

QImage Canvas(int width = 200, int height = 220)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorFromRgb(Backdrop));
    return image;
}

unsigned int RgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

bool Near(unsigned int a, unsigned int b, int tolerance = 6)
{
    return qAbs(int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF)) <= tolerance
        && qAbs(int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF)) <= tolerance
        && qAbs(int(a & 0xFF) - int(b & 0xFF)) <= tolerance;
}

// Rows of the picture (between x0 and x1) where the colour shows.
QVector<int> RowsOfColour(const QImage& image, unsigned int rgb, int x0, int x1)
{
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (RgbAt(image, x, y) == rgb) {
                rows << y;
                break;
            }
    return rows;
}

Picture Solid(int width, int height, unsigned int rgb)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(ColorFromRgb(rgb));
    return Picture(image);
}

MovieCaseFacts Facts(int medium, int caseType)
{
    MovieCaseFacts facts;
    facts.medium = medium;
    facts.caseType = caseType;
    return facts;
}

QImage Draw(const CaseDrawing& drawing, const MovieCaseFacts* facts, const CaseDrawingSettings& settings = {})
{
    QImage image = Canvas();
    QPainter painter(&image);
    DrawMovieCase(painter, drawing, facts, settings);
    return image;
}

} // namespace

TEST(MovieCaseRules, CaseKindOfEachMovie)
{
    const CaseDrawingSettings defaults;
    struct Case
    {
        const char* name;
        MovieCaseFacts facts;
        CaseShape cover, picture;
        int glowKind, glowColour;
    };
    auto with = [](MovieCaseFacts facts, auto change) {
        change(facts);
        return facts;
    };
    const Case cases[] = {
        {"plain DVD", Facts(0, 0), CaseShape::Dvd, CaseShape::Dvd, 0, 0},
        {"Blu-ray case type", Facts(0, 3), CaseShape::BluRay, CaseShape::BluRay, 2, 4},
        {"high definition", with(Facts(0, 0), [](auto& f) { f.isHighDefinition = true; }), CaseShape::BluRay,
         CaseShape::BluRay, 2, 4},
        {"H.264 codec with the codec test on", with(Facts(0, 0), [](auto& f) { f.videoCodec = 9; }),
         CaseShape::BluRay, CaseShape::BluRay, 2, 4},
        {"Blu-ray in a DVD steelbook", with(Facts(0, 13), [](auto& f) { f.isHighDefinition = true; }),
         CaseShape::DvdSteelbook, CaseShape::DvdSteelbook, 2, 4},
        {"4K is never a Blu-ray box",
         with(Facts(0, 3), [](auto& f) { f.isUltraHD = true; f.isHighDefinition = true; }), CaseShape::UltraHd,
         CaseShape::UltraHd, 2, 7},
        {"VHS tape with a Blu-ray codec", with(Facts(5, 0), [](auto& f) { f.isHighDefinition = true; }),
         CaseShape::Vhs, CaseShape::Vhs, 8, 0},
        {"CD case of a TV series", with(Facts(0, 9), [](auto& f) { f.isTVSeries = true; }), CaseShape::Cd,
         CaseShape::Cd, 7, 0},
        {"TV series", with(Facts(0, 0), [](auto& f) { f.isTVSeries = true; }), CaseShape::TvSeries,
         CaseShape::TvSeries, 1, 3},
        {"Blu-ray case on HD DVD", Facts(9, 3), CaseShape::BluRay, CaseShape::HdDvd, 2, 4},
        {"HD DVD", Facts(9, 0), CaseShape::HdDvd, CaseShape::HdDvd, 3, 3},
        {"steelbook", Facts(0, 5), CaseShape::Steelbook, CaseShape::Steelbook, 5, 0},
        {"3D", with(Facts(0, 0), [](auto& f) { f.is3D = true; }), CaseShape::ThreeD, CaseShape::ThreeD, 2, 1},
        {"collection", with(Facts(0, 3), [](auto& f) { f.collectionId = 4; }), CaseShape::Collection,
         CaseShape::Collection, 9, 0},
        {"collection while its view is open", with(Facts(0, 0), [](auto& f) { f.collectionId = 4; f.collectionShown = true; }),
         CaseShape::Dvd, CaseShape::Dvd, 0, 0},
        {"collection in a search result", with(Facts(0, 0), [](auto& f) { f.collectionId = 4; f.resultsShown = true; }),
         CaseShape::Dvd, CaseShape::Dvd, 0, 0},
        {"collection in the collections filter",
         with(Facts(0, 0), [](auto& f) { f.collectionId = 4; f.resultsShown = true; f.collectionFilterActive = true; }),
         CaseShape::Collection, CaseShape::Collection, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CaseKind kind = ClassifyMovieCase(c.facts, defaults, false);
        EXPECT_EQ(CoverShape(kind), c.cover);
        EXPECT_EQ(CasePictureShape(kind), c.picture);
        const GlowChoice glow = ChooseGlow(kind, defaults);
        EXPECT_EQ(glow.kind, c.glowKind);
        EXPECT_EQ(glow.colorIndex, c.glowColour);
    }
}

TEST(MovieCaseRules, SettingsChangeTheCase)
{
    MovieCaseFacts series = Facts(5, 0);
    series.isTVSeries = true;
    series.collectionId = 2;
    CaseDrawingSettings settings;
    EXPECT_EQ(CoverShape(ClassifyMovieCase(series, settings, true)), CaseShape::Vhs);
    settings.showVHSBoxes = 0;
    EXPECT_EQ(CoverShape(ClassifyMovieCase(series, settings, true)), CaseShape::TvSeries);
    settings.showTVSeriesBoxes = 0;
    EXPECT_EQ(CoverShape(ClassifyMovieCase(series, settings, true)), CaseShape::Dvd);
    EXPECT_EQ(CoverShape(ClassifyMovieCase(series, settings, false)), CaseShape::Collection);
    settings.showCollections = 0;
    EXPECT_EQ(CoverShape(ClassifyMovieCase(series, settings, false)), CaseShape::Dvd);

    MovieCaseFacts h264 = Facts(0, 0);
    h264.videoCodec = 6;
    settings.showBluRayBoxes = 5; // without the codec test
    EXPECT_EQ(CoverShape(ClassifyMovieCase(h264, settings, false)), CaseShape::Dvd);

    // Without fixed colours the glow takes the chosen colour; a stored value
    // out of range reads as gold.
    settings.useFixedGlowColors = 0;
    settings.glowColor = 3;
    EXPECT_EQ(ChooseGlow(ClassifyMovieCase(Facts(0, 3), settings, false), settings).colorIndex, 3);
    settings.glowColor = 6;
    EXPECT_EQ(ChooseGlow(ClassifyMovieCase(Facts(0, 3), settings, false), settings).colorIndex, 0);
}

TEST(MovieCaseRules, CoversAreCutToTheWindow)
{
    CaseKind dvd, bluRay, vhs, cd;
    bluRay.bd = true;
    vhs.vhs = true;
    cd.cd = true;
    struct Case
    {
        const char* name;
        QSize cover;
        CaseKind kind;
        int mode;
        QRect expected; // null: shown whole
    };
    const Case cases[] = {
        {"within 0.04 of the DVD window", {1000, 1350}, dvd, 0, {}},
        {"within 0.04 of the Blu-ray window", {870, 1000}, bluRay, 0, {}},
        // 3:2 scan on a Blu-ray case: right 47 % (705 of 1500), 839 high.
        {"landscape scan, top", {1500, 1000}, bluRay, 0, QRect(795, 0, 705, 839)},
        {"landscape scan, bottom", {1500, 1000}, bluRay, 1, QRect(795, 160, 705, 839)},
        {"landscape scan, centred", {1500, 1000}, bluRay, 2, QRect(795, 80, 705, 839)},
        {"portrait too tall, mode 3 squeezes", {500, 1000}, dvd, 3, {}},
        {"portrait too tall, top", {500, 1000}, dvd, 0, QRect(0, 0, 500, 694)},
        {"portrait too tall, centred", {500, 1000}, dvd, 2, QRect(0, 153, 500, 694)},
        {"VHS sleeve proportion", {800, 1000}, vhs, 0, {}},
        {"VHS wrap-around scan", {2000, 1000}, vhs, 0, QRect(1250, 0, 561, 1000)},
        {"VHS portrait", {1000, 1000}, vhs, 0, QRect(219, 0, 562, 1000)},
        {"CD square", {1020, 1000}, cd, 0, {}},
        {"CD booklet scan", {2000, 1000}, cd, 0, QRect(1060, 30, 940, 940)},
        {"CD portrait", {800, 1000}, cd, 0, QRect(0, 100, 800, 800)},
        {"empty", {0, 0}, dvd, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoverCutRect(c.cover, c.kind, c.mode), c.expected);
    }
}

TEST(MovieCaseRules, LabelsShortenStepByStep)
{
    // Ten pixels per character, padding 8, at most 111 pixels.
    auto width = [](const QString& text) { return 10 * static_cast<int>(text.size()); };
    struct Case
    {
        QString text;
        QString shown;
        int labelWidth;
    };
    const Case cases[] = {
        {"SEEN", "SEEN", 56},
        {"ABCDEFGHIJ", "ABCDEFGHIJ", 108},                 // less padding
        {"SEASON 12 X", "SEAS. 12 X", 108},                // "SEASON" shortened, less padding
        {"COMPLETE SERIES", "COMPLET...", 108},            // cut with "..."
        {"SEASON 1 COMPLETE", "SEAS. 1...", 108},          // both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        int labelWidth = 0;
        EXPECT_EQ(ShortenCaseLabel(c.text, width, 8, 111, "SEASON", "SEAS.", labelWidth), c.shown);
        EXPECT_EQ(labelWidth, c.labelWidth);
        EXPECT_LE(labelWidth, 111);
    }
}

TEST(MovieCaseRules, TitlesWrapAtSpaces)
{
    auto width = [](const QString& text) { return 10 * static_cast<int>(text.size()); };
    EXPECT_EQ(WrapCaseTitle("Alien", width, 103), QStringList{"Alien"});
    EXPECT_EQ(WrapCaseTitle("The Good the Bad and the Ugly", width, 103),
              (QStringList{"The Good", "the Bad", "and the", "Ugly"}));
    // A word wider than the line stands alone.
    EXPECT_EQ(WrapCaseTitle("Supercalifragilistic Mary", width, 103),
              (QStringList{"Supercalifragilistic", "Mary"}));
}

TEST(MovieCaseRules, GlowStandsOutAroundTheCase)
{
    const QSize gold(135, 184); // d = 8.5, f = 11.5
    struct Case
    {
        int kind;
        double s;
        QRect expected;
    };
    const Case cases[] = {
        {0, 1.0, QRect(100 - 9 - 1, 50 - 12 - 1, 135, 184)},
        {2, 1.0, QRect(90, 57 - 13, 135, 177)},
        {5, 1.0, QRect(90, 72 - 13, 135, 163)},
        {7, 1.0, QRect(90, 110 - 13, 135, 123)},
        {8, 1.0, QRect(114 - 10, 37, 108, 184)},
        {0, 2.0, QRect(100 - 17 - 1, 50 - 23 - 1, 270, 368)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(SelectionGlowRect(gold, 100, 50, c.kind, c.s), c.expected);
    }
}

TEST(MovieCaseDrawing, WithoutAMovieADvdPlaceholderTitledWithDashes)
{
    CaseDrawing drawing;
    drawing.x = 40;
    drawing.y = 20;
    drawing.title = "Ignored";
    const QImage image = Draw(drawing, nullptr);
    // The grey placeholder in the DVD window, the title in light grey.
    EXPECT_EQ(RgbAt(image, 40 + 20, 20 + 20), 0x303030u);
    bool titleDrawn = false;
    for (int y = 20 + 60; y < 20 + 120 && !titleDrawn; ++y)
        for (int x = 40 + 40; x < 40 + 80; ++x)
            if (Near(RgbAt(image, x, y), 0xC0C0C0, 40))
                titleDrawn = true;
    EXPECT_TRUE(titleDrawn);
    // Outside the case area the background stays.
    EXPECT_EQ(RgbAt(image, 39, 20), Backdrop);
    EXPECT_EQ(RgbAt(image, 40 + 118, 20 + 100), Backdrop);

    // The movie-index form gets the same for -1.
    QImage byIndex = Canvas();
    QPainter painter(&byIndex);
    DrawMovieCase(painter, nullptr, 40, 20, "Ignored", false, -1, false, false, false, QString(), 1.0, false, false);
    painter.end();
    EXPECT_EQ(byIndex, image);
}

TEST(MovieCaseDrawing, TheCoverIsCutAndShownInTheWindow)
{
    // A landscape scan: the left half blue, the right (front) half red.
    QImage scan(1500, 1000, QImage::Format_RGB888);
    scan.fill(ColorFromRgb(0x0000FF));
    QPainter(&scan).fillRect(QRect(750, 0, 750, 1000), ColorFromRgb(0xFF0000));
    Picture cover(scan);
    CaseDrawing drawing;
    drawing.cover = &cover;
    drawing.x = 30;
    drawing.y = 10;
    const MovieCaseFacts bluRay = Facts(0, 3);
    const QImage image = Draw(drawing, &bluRay);
    // The caller's picture is now the window's size: 115 x 137.
    EXPECT_EQ(cover.GetSize(), QSize(115, 137));
    EXPECT_TRUE(Near(RgbAt(cover.GetImage().convertToFormat(QImage::Format_RGB32), 5, 60), 0xFF0000));
    // Inside the window (it starts 19 below the top) the front shows.
    EXPECT_TRUE(Near(RgbAt(image, 30 + 50, 10 + 80), 0xFF0000));
    EXPECT_EQ(RgbAt(image, 30 + 50, 5), Backdrop);

    // Drawn again, the kept cover is only resampled: the same picture.
    const QImage again = Draw(drawing, &bluRay);
    EXPECT_EQ(again, image);

    // An empty picture counts as no cover.
    Picture empty;
    drawing.cover = &empty;
    EXPECT_EQ(RgbAt(Draw(drawing, &bluRay), 30 + 50, 10 + 80), 0x10528Cu);
}

TEST(MovieCaseDrawing, SteelbookCornersKeepTheBackground)
{
    Picture cover = Solid(114, 138, 0x00FF00);
    CaseDrawing drawing;
    drawing.cover = &cover;
    drawing.x = 20;
    drawing.y = 10;
    const MovieCaseFacts steelbook = Facts(0, 5);
    const QImage image = Draw(drawing, &steelbook);
    // The cover starts at (x + 2, y + 21), on row 2 of the case's corner
    // profile, which reaches 5 pixels in: pixels 2 to 4 keep the background.
    EXPECT_EQ(RgbAt(image, 20 + 3, 10 + 21), Backdrop);
    EXPECT_TRUE(Near(RgbAt(image, 20 + 60, 10 + 30), 0x00FF00)) << "below the band the cover shows";
    EXPECT_TRUE(Near(RgbAt(image, 20 + 60, 10 + 80), 0x00FF00));

    // The placeholder keeps them too.
    drawing.cover = nullptr;
    const QImage placeholder = Draw(drawing, &steelbook);
    EXPECT_EQ(RgbAt(placeholder, 20 + 3, 10 + 21), Backdrop);
    EXPECT_EQ(RgbAt(placeholder, 20 + 60, 10 + 30), 0x7C7B77u);
    EXPECT_EQ(RgbAt(placeholder, 20 + 60, 10 + 80), 0x7C7B77u);

    // A DVD steelbook's top corners lie at the case's top.
    const MovieCaseFacts dvdSteelbook = Facts(0, 13);
    const QImage dvd = Draw(drawing, &dvdSteelbook);
    EXPECT_EQ(RgbAt(dvd, 20 + 2, 10 + 3), Backdrop);
    EXPECT_EQ(RgbAt(dvd, 20 + 60, 10 + 80), 0x7C7B77u);

    // The corners follow a case drawn elsewhere after the first.
    drawing.x = 31;
    drawing.y = 17;
    const QImage moved = Draw(drawing, &steelbook);
    EXPECT_EQ(RgbAt(moved, 31 + 3, 17 + 21), Backdrop);
    EXPECT_EQ(RgbAt(moved, 31 + 60, 17 + 30), 0x7C7B77u);
}

TEST(TextLayoutCache, WidthsAndLayoutsBelongToTheirFont)
{
    QImage device(10, 10, QImage::Format_RGB32);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPointSizeF(8);
    QFont large = small;
    large.setPointSizeF(16);
    QFont bold = small;
    bold.setBold(true);
    const QString text = QStringLiteral("Breaking Bad - Season 1-5");
    // Asked in turns, each font keeps its own answers.
    for (int round = 0; round < 2; ++round) {
        for (const QFont& font : {small, large, bold}) {
            const int expected = QFontMetrics(font, &device).horizontalAdvance(text);
            EXPECT_EQ(CachedTextWidth(font, &device, text), expected) << font.toString().toStdString();
            EXPECT_NEAR(CachedTextLayout(font, text).size().width(), expected, 1.5);
        }
    }
    EXPECT_GT(CachedTextWidth(large, &device, text), CachedTextWidth(small, &device, text) * 3 / 2);
    EXPECT_EQ(CachedTextWidth(small, &device, QStringLiteral("Dark")),
              QFontMetrics(small, &device).horizontalAdvance(QStringLiteral("Dark")));
}

TEST(MovieCaseDrawing, LabelsTakeTheirSlots)
{
    CaseDrawingSettings settings;
    CaseDrawing drawing;
    drawing.x = 20;
    drawing.y = 10;
    drawing.seen = true;
    drawing.loaned = true;
    drawing.seriesLabel = true;
    drawing.seriesLabelText = "COMPL. SERIES";
    const MovieCaseFacts dvd = Facts(0, 0);
    const QImage image = Draw(drawing, &dvd, settings);
    const int right = 20 + 112;
    const QVector<int> seen = RowsOfColour(image, 0x8B0000, 20, right);
    const QVector<int> loaned = RowsOfColour(image, 0x006400, 20, right);
    const QVector<int> series = RowsOfColour(image, 0xFFFF80, 20, right);
    ASSERT_FALSE(seen.isEmpty());
    ASSERT_FALSE(loaned.isEmpty());
    ASSERT_FALSE(series.isEmpty());
    // "SEEN" at the top (y + 5), its right edge at the label edge.
    EXPECT_EQ(seen.first(), 10 + 5);
    EXPECT_EQ(RgbAt(image, right - 1, 10 + 6), 0x8B0000u);
    CaseDrawing unlabelled = drawing;
    unlabelled.seen = unlabelled.loaned = unlabelled.seriesLabel = false;
    EXPECT_EQ(RgbAt(image, right, 10 + 6), RgbAt(Draw(unlabelled, &dvd, settings), right, 10 + 6));
    // "LOANED" is narrower than "COMPL. SERIES", so it takes the upper
    // slot: 161 - 3 - 30 and the series label 161 - 3 - 15 below the top.
    EXPECT_EQ(loaned.first(), 10 + 128);
    EXPECT_EQ(series.first(), 10 + 143);

    // A collection box draws neither the loaned nor the series label.
    MovieCaseFacts collection = dvd;
    collection.collectionId = 7;
    const QImage box = Draw(drawing, &collection, settings);
    EXPECT_TRUE(RowsOfColour(box, 0x006400, 20, right).isEmpty());
    EXPECT_TRUE(RowsOfColour(box, 0xFFFF80, 20, right).isEmpty());
    EXPECT_FALSE(RowsOfColour(box, 0x8B0000, 20, right).isEmpty());

    // Only the series label: the bottom slot.
    drawing.loaned = false;
    drawing.seen = false;
    const QImage alone = Draw(drawing, &dvd, settings);
    EXPECT_EQ(RowsOfColour(alone, 0xFFFF80, 20, right).first(), 10 + 143);
}

TEST(MovieCaseDrawing, SelectionGlowAndFavouriteMark)
{
    CaseDrawing drawing;
    drawing.x = 40;
    drawing.y = 30;
    const MovieCaseFacts dvd = Facts(0, 0);
    const QImage plain = Draw(drawing, &dvd);
    drawing.selected = true;
    drawing.favourite = true;
    const QImage marked = Draw(drawing, &dvd);
    // The glow shows around the case, outside its area.
    int glowPixels = 0;
    for (int y = 30 - 8; y < 30; ++y)
        for (int x = 40; x < 40 + 118; ++x)
            glowPixels += RgbAt(marked, x, y) != Backdrop ? 1 : 0;
    EXPECT_GT(glowPixels, 50);
    // The favourite mark: 18 x 18 with its right edge at x + 110, top y + 6.
    int changed = 0;
    for (int y = 30 + 6; y < 30 + 24; ++y)
        for (int x = 40 + 92; x < 40 + 110; ++x)
            changed += marked.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 40);
}

TEST(MovieCaseDrawing, CasePicturesAreCutOncePerScale)
{
    ReleaseCaseImages();
    EXPECT_EQ(CachedCasePicture("IDP_DVDBOX", 1.0).size(), QSize(116, 161));
    EXPECT_EQ(CachedCasePicture("IDP_BLURAYBOX", 1.5).size(), QSize(177, 234));
    // Drawn at another scale without a release, the right size still comes.
    EXPECT_EQ(CachedCasePicture("IDP_DVDBOX", 2.0).size(), QSize(232, 322));
    EXPECT_EQ(CachedCaseScaleCount(), 3);
    EXPECT_EQ(CachedCasePicture("IDG_STEELBOOK", 1.0).size(), QSize(118, 142));
    EXPECT_TRUE(CachedCasePicture("IDP_NO_SUCH_CASE", 1.0).isNull());
    ReleaseCaseImages();
    EXPECT_EQ(CachedCaseScaleCount(), 0);

    EXPECT_EQ(CachedSelectionGlow(0).size(), QSize(135, 184));
    EXPECT_EQ(CachedSelectionGlow(6), CachedSelectionGlow(0)) << "no picture for 6: gold";
    ReleaseSelectionGlowImages();

    BookshelfBackground() = Solid(4, 4, 0x101010);
    ReleaseBookshelfBackground();
    EXPECT_FALSE(BookshelfBackground().IsValid());
}

TEST(MovieCaseDrawing, TheMovieIndexFormReadsTheFactsAndSettings)
{
    const MovieCaseFactsSource previous = SetMovieCaseFactsSource([](int movie, const CaseDrawingSettings&) {
        return Facts(0, movie == 1 ? 3 : 0);
    });
    const AppSettings saved = Settings();
    Settings().ShowBluRayBoxes = 7;
    Settings().ShowTVSeriesBoxes = 1;
    QImage image = Canvas();
    {
        QPainter painter(&image);
        DrawMovieCase(painter, nullptr, 20, 10, "Heat", false, 1, false, false, false, QString(), 1.0, true, false);
    }
    EXPECT_EQ(RgbAt(image, 20 + 50, 10 + 30), 0x10528Cu) << "the Blu-ray placeholder";
    Settings() = saved;
    SetMovieCaseFactsSource(previous);
}

TEST(Thumbnails, TheQualitySettingChoosesTheHeight)
{
    const AppSettings saved = Settings();
    Settings().ThumbnailQuality = 2;
    Picture exact = Solid(400, 800, 0x808080);
    EXPECT_FALSE(ShrinkImageToThumbnail(exact));
    EXPECT_EQ(exact.GetHeight(), 800);
    Picture taller = Solid(401, 801, 0x808080);
    EXPECT_TRUE(ShrinkImageToThumbnail(taller));
    EXPECT_EQ(taller.GetSize(), QSize(400, 800));

    Settings().ThumbnailQuality = 0;
    struct Watched : CoverPicture
    {
        int changes = 0;
        void OnPictureChanged() override { ++changes; }
    } cover;
    cover.SetImage(Solid(300, 600, 0x808080));
    const int before = cover.changes;
    EXPECT_TRUE(ShrinkCoverToThumbnail(cover));
    EXPECT_EQ(cover.GetImage().GetSize(), QSize(125, 250));
    EXPECT_EQ(cover.changes, before + 1);
    EXPECT_FALSE(ShrinkCoverToThumbnail(cover));
    Settings() = saved;
}
