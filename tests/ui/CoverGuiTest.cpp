// The cover control: loading with the name's format and the retry, the
// front-cover crop, the seven display modes, the border with its softened
// corners, and the held picture that showing never shrinks.
#include "ui/CCover.h"
#include "tests/support/TempTree.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui_test::Hosted;
using ui_test::RgbAt;

namespace {

// One flat colour, so a pixel sampled anywhere in the picture can be compared exactly, however the
// picture was scaled.
QImage Solid(int width, int height, unsigned int rgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorFromRgb(rgb));
    return image;
}

QString SaveJpeg(const TempTree& tree, const QString& name, const QImage& image)
{
    // The last argument sets the encoding, not the name, which lets a test store JPEG data under a
    // .png name.
    return ui_test::WritePictureFile(tree, name, image, true);
}

QString SavePng(const TempTree& tree, const QString& name, const QImage& image)
{
    return ui_test::WritePictureFile(tree, name, image, false);
}

} // namespace

TEST(Cover, LoadingChoosesTheFormatByNameRetriesAndCropsScannedCases)
{
    TempTree tree;
    Hosted<CCover> cover({100, 100});
    // Landscape scans keep their right 47 %: columns 530 to 999.
    cover->SetCropToFrontCover(true);
    // For 1000 columns, 47 % is 470, and the height stays 500.
    ASSERT_TRUE(cover->LoadFile(SaveJpeg(tree, "scan.jpg", Solid(1000, 500, 0x808080))));
    EXPECT_EQ(cover->GetImageWidth(), 470);
    EXPECT_EQ(cover->GetImageHeight(), 500);
    ASSERT_TRUE(cover->LoadFile(SaveJpeg(tree, "portrait.jpg", Solid(500, 1000, 0x808080))));
    EXPECT_EQ(cover->GetImageWidth(), 500) << "a portrait picture is not cropped";
    cover->SetCropToFrontCover(false);

    // The sizes differ by one pixel from file to file (40, 41, 42), so each width check proves
    // that this file was loaded and not that the one before was kept.
    ASSERT_TRUE(cover->LoadFile(SaveJpeg(tree, "UPPER.JPG", Solid(40, 30, 0x808080))));
    EXPECT_EQ(cover->GetImage().GetSourceFormat(), PictureFormat::Jpeg);
    // The name asks for JPEG first; that try fails on PNG data and the other format is then used,
    // which the source format reports.
    ASSERT_TRUE(cover->LoadFile(SavePng(tree, "really-a-png.jpg", Solid(41, 31, 0x808080))));
    EXPECT_EQ(cover->GetImage().GetSourceFormat(), PictureFormat::Png) << "loaded on the second try";
    EXPECT_EQ(cover->GetImageWidth(), 41);
    ASSERT_TRUE(cover->LoadFile(SaveJpeg(tree, "really-a-jpeg.png", Solid(42, 32, 0x808080))));
    EXPECT_EQ(cover->GetImageWidth(), 42);

    // A file that is no picture fails and keeps the picture held before.
    tree.writeFile("broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not really", 16));
    // The data begins like a JPEG but holds no picture, so neither try can decode it. The width of
    // 42 checked after both failures is that of the last file that loaded.
    EXPECT_FALSE(cover->LoadFile(tree.path("broken.jpg")));
    EXPECT_FALSE(cover->LoadFile(tree.path("missing.png")));
    EXPECT_EQ(cover->GetImageWidth(), 42);
}

TEST(Cover, DisplayModesPlaceThePicture)
{
    struct Row { int mode, percentage, alignment; QSize picture, control; QRect shown; };
    // The box is taller than wide and the landscape picture wider than tall, so fitting and
    // filling are bound by different sides and cannot be confused.
    const QSize landscape(1000, 500), box(200, 300);
    // Worked for 1000x500 in 200x300: the sides allow scales of 0.2 and 0.6. Fit takes the
    // smaller, giving 200x100 with (300 - 100) / 2 = 100 above it. Fill takes the larger, giving
    // 600x300 with x = (200 - 600) / 2 = -200, so a negative offset means that part of the picture
    // lies outside the control. The percentage is of the control's width: 50 % of 200 is 100,
    // hence 100x50. Alignment 0 moves the fitted picture from y = 100 to the top.
    const Row rows[] = {
        {CCover::NaturalSize, 100, CCover::Centred, {100, 50}, box, {50, 125, 100, 50}},
        {CCover::NaturalSize, 100, CCover::Centred, landscape, box, {-400, -100, 1000, 500}},
        {CCover::WidthPercentage, 50, CCover::Centred, landscape, box, {50, 125, 100, 50}},
        {CCover::Fit, 100, CCover::Centred, landscape, box, {0, 100, 200, 100}},
        {CCover::Fit, 100, CCover::Centred, {100, 600}, box, {75, 0, 50, 300}},
        {CCover::Stretch, 100, CCover::Centred, landscape, box, {0, 0, 200, 300}},
        {CCover::Fill, 100, CCover::Centred, landscape, box, {-200, 0, 600, 300}},
        {CCover::Fill, 100, CCover::Centred, {100, 600}, box, {0, -450, 200, 1200}},
        {CCover::ControlHeight, 100, CCover::Centred, landscape, box, {-200, 0, 600, 300}},
        {CCover::ControlWidth, 100, CCover::Centred, landscape, box, {0, 100, 200, 100}},
        {CCover::Fit, 100, 0, landscape, box, {0, 0, 200, 100}},
        {7, 100, CCover::Centred, {100, 50}, box, {50, 125, 100, 50}}, // unknown modes: natural size
    };
    // The geometry is a static calculation, so the rows need no control and no painting.
    for (const Row& row : rows)
        EXPECT_EQ(CCover::DisplayGeometry(row.mode, row.percentage, row.alignment, row.picture, row.control), row.shown)
            << "mode " << row.mode << " picture " << row.picture.width() << "x" << row.picture.height();
}

TEST(Cover, ShowingAPictureNeverShrinksTheHeldOne)
{
    Hosted<CCover> cover({200, 300});
    cover->SetImage(Picture(Solid(1000, 500, 0xC00000)));
    cover->SetDisplayMode(CCover::Fit, 100);
    // Painted once before the checks, because painting is the step that scales the picture and
    // could have replaced the held one.
    cover.Image();
    EXPECT_EQ(cover->GetImageWidth(), 1000);
    EXPECT_EQ(cover->GetImageHeight(), 500);
    EXPECT_EQ(cover->ShownRect(), QRect(0, 100, 200, 100));

    // Growing the control shows the picture from the original again.
    cover->resize(400, 600);
    // At 400x600 the scale is 0.4, so the picture is 400x200 and starts at y = (600 - 200) / 2 =
    // 200. The sampled point (200, 300) is its middle.
    const QImage large = cover.Image();
    EXPECT_EQ(cover->ShownRect(), QRect(0, 200, 400, 200));
    EXPECT_EQ(RgbAt(large, 200, 300), 0xC00000u);
    EXPECT_EQ(cover->GetImageWidth(), 1000);

    // A caller that changes the held picture and refreshes sees the change.
    cover->GetImage().SetImage(Solid(1000, 500, 0x0000C0));
    // The picture was changed through the reference that GetImage returns, not through the cover's
    // own SetImage, so the cover is told by this call before it is painted again.
    cover->Refresh();
    EXPECT_EQ(RgbAt(cover.Image(), 200, 300), 0x0000C0u);
}

TEST(Cover, BorderAndSoftenedCorners)
{
    Hosted<CCover> cover({200, 300});
    cover->SetBackgroundColor(0x00FF00);
    cover->SetImage(Picture(Solid(1000, 500, 0xC00000)));
    cover->SetDisplayMode(CCover::Fill, 100);
    QImage image = cover.Image();
    // The picture is wider than the control: the box is the control itself.
    const unsigned int background = 0x00FF00, shade = 0x696969;
    struct Pixel { int x, y; unsigned int rgb; };
    // Each corner loses three pixels to the background: (0,0), (1,0) and (0,1). The border then
    // steps round them through (2,0), (1,1) and (0,2). The far corner is the mirror image, x to
    // 199 - x and y to 299 - y, so (1,1) becomes (198,298). The border is one pixel wide
    // elsewhere, which is why (2,2) already shows the picture.
    const Pixel pixels[] = {
        {0, 0, background}, {1, 0, background}, {0, 1, background},
        {1, 1, shade}, {2, 0, shade}, {0, 2, shade}, {3, 0, shade}, {0, 150, shade},
        {199, 299, background}, {198, 299, background}, {199, 298, background},
        {198, 298, shade}, {197, 299, shade}, {199, 297, shade},
        {199, 0, background}, {198, 1, shade}, {0, 299, background}, {1, 298, shade},
        {100, 150, 0xC00000}, {2, 2, 0xC00000},
    };
    for (const Pixel& pixel : pixels)
        EXPECT_EQ(RgbAt(image, pixel.x, pixel.y), pixel.rgb) << pixel.x << "," << pixel.y;

    // Fitted, the box is the shown picture; the rest is the own colour.
    cover->SetDisplayMode(CCover::Fit, 100);
    // The fitted picture covers rows 100 to 199, so (1,101) here is what (1,1) was for the filled
    // one, and row 50 lies outside the box.
    image = cover.Image();
    EXPECT_EQ(RgbAt(image, 100, 50), background);
    EXPECT_EQ(RgbAt(image, 0, 100), background) << "box corner";
    EXPECT_EQ(RgbAt(image, 1, 101), shade);
    EXPECT_EQ(RgbAt(image, 100, 100), shade) << "top border of the picture";
    EXPECT_EQ(RgbAt(image, 100, 199), shade) << "bottom border of the picture";

    // The border following the control frames the whole control.
    cover->SetBorder(true, true);
    // The second argument moves the frame from the picture to the control: row 0 is now border
    // although the picture still starts at row 100. Rounding is still on, so (1,1) is shaded as
    // before.
    image = cover.Image();
    EXPECT_EQ(RgbAt(image, 100, 0), shade);
    EXPECT_EQ(RgbAt(image, 1, 1), shade);

    // Without border and rounding the picture reaches its corners.
    cover->SetBorder(false);
    cover->SetRoundedCorners(false);
    // Both switches have to be off for this: (0,100) is a corner pixel of the picture, which
    // rounding would give to the background and the border would shade.
    image = cover.Image();
    EXPECT_EQ(RgbAt(image, 0, 100), 0xC00000u);
    EXPECT_EQ(RgbAt(image, 100, 0), background);

    // Without a colour of its own it takes the parent's background.
    cover->ClearBackgroundColor();
    EXPECT_EQ(RgbAt(cover.Image(), 100, 50), DarkBackgroundRgb);
}

TEST(Cover, WithoutAPictureOnlyTheBackgroundShowsAndClicksReachTheOwner)
{
    // The cover gets neither a picture nor a colour of its own, so the colour given to the host
    // must fill it completely, with no border around the empty control.
    Hosted<CCover> cover({120, 160}, 0x336699);
    EXPECT_FALSE(ui_test::AnyPixelOtherThan(cover.Image(), QRect(0, 0, 120, 160), 0x336699));
    QSignalSpy clicks(cover.get(), &QAbstractButton::clicked);
    QTest::mouseClick(cover.get(), Qt::LeftButton, {}, QPoint(60, 80));
    EXPECT_EQ(clicks.count(), 1);
    // Qt sets this attribute only while a widget has a cursor of its own. Checking it after
    // switching off proves that the cursor was removed, so the parent's applies again, and not
    // merely replaced by an arrow.
    EXPECT_FALSE(cover->testAttribute(Qt::WA_SetCursor));
    cover->SetHandCursor(true);
    EXPECT_EQ(cover->cursor().shape(), Qt::PointingHandCursor);
    cover->SetHandCursor(false);
    EXPECT_FALSE(cover->testAttribute(Qt::WA_SetCursor));
}
