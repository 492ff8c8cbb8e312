// The cover picture holder, the thumbnail helpers, the editing operations
// and the built-in pictures.
#include "platform/picture/CoverPicture.h"
#include "platform/picture/ResourcePictures.h"
#include "platform/picture/ThumbnailShrink.h"
#include "tests/platform/PictureTestFixtures.h"
#include "tests/support/TempTree.h"

#include <QMap>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace picture_fixtures;

TEST(CoverPicture, FormatFollowsTheNameWithOneRetry)
{
    TempTree tree;
    tree.writeFile("png-named.jpg", Png(Pattern(30, 40)));
    tree.writeFile("jpeg-named.png", Jpeg(30, 40));
    tree.writeFile("UPPER.JPG", Jpeg(30, 40));
    tree.writeFile("plain.jpeg", Jpeg(30, 40));
    tree.writeFile("anim.gif", Gif());
    tree.writeFile("broken.jpg", Jpeg(30, 40).left(100));
    tree.writeFile("text.png", "no picture here");
    // The value says whether the load should succeed. A wrong extension is forgiven when the
    // content is a readable picture, but a cut-off file, plain text and a name that was never
    // written are not.
    const QMap<QString, bool> expected = {
        {"png-named.jpg", true}, {"jpeg-named.png", true}, {"UPPER.JPG", true}, {"plain.jpeg", true},
        {"anim.gif", true},      {"broken.jpg", false},    {"text.png", false},  {"missing.jpg", false},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        CoverPicture cover;
        // A fresh 5 x 5 picture for each name gives the failing loads something to keep; none of
        // the files written above is 5 pixels wide.
        cover.SetImage(Picture(Pattern(5, 5)));
        EXPECT_EQ(cover.LoadFile(tree.path(it.key())), it.value());
        if (!it.value()) {
            EXPECT_EQ(cover.GetImageWidth(), 5) << "a failed load keeps the held picture";
        }
    }
}

TEST(CoverPicture, CropToFrontCoverKeepsTheRightPartOfLandscapeScans)
{
    TempTree tree;
    tree.writeFile("scan.jpg", Jpeg(1000, 500));
    tree.writeFile("portrait.jpg", Jpeg(500, 1000));
    CoverPicture cover;
    // The setting stays in force for later loads, so it also applies to the portrait file loaded
    // into the same object further down.
    cover.SetCropToFrontCover(true);
    ASSERT_TRUE(cover.LoadFile(tree.path("scan.jpg")));
    // The front cover is the right 47 percent of the scan: 470 of 1000 columns, with the height
    // untouched.
    EXPECT_EQ(cover.GetImageWidth(), 470);
    EXPECT_EQ(cover.GetImageHeight(), 500);
    // Column 0 of the result is column 530 of the scan (red rises with x).
    EXPECT_NEAR(qRed(cover.GetImage().GetImage().pixel(0, 250)), 530 * 255 / 999, 8);
    ASSERT_TRUE(cover.LoadFile(tree.path("portrait.jpg")));
    // A picture taller than it is wide is taken to be a front cover already and keeps its full
    // width of 500.
    EXPECT_EQ(cover.GetImageWidth(), 500);
}

TEST(CoverPicture, TellsItsOwnerWhenThePictureChanges)
{
    struct Watched : CoverPicture
    {
        int changes = 0;
        // Counts the calls of the hook, so a missing call and a repeated one both show in the
        // total.
        void OnPictureChanged() override { ++changes; }
    } cover;
    TempTree tree;
    tree.writeFile("a.png", Png(Pattern(4, 4)));
    cover.LoadFile(tree.path("a.png"));
    cover.LoadFile(tree.path("missing.png"));
    // The good load reports one change; the load of the missing file leaves the picture alone and
    // must stay silent.
    EXPECT_EQ(cover.changes, 1);
}

TEST(Thumbnails, HeightOfEachQualityAndTheBoundary)
{
    EXPECT_EQ(ThumbnailHeightForQuality(0), 250);
    EXPECT_EQ(ThumbnailHeightForQuality(1), 500);
    EXPECT_EQ(ThumbnailHeightForQuality(2), 800);
    // A quality outside 0 to 2 falls back to the height of quality 0.
    EXPECT_EQ(ThumbnailHeightForQuality(7), 250);

    Picture exact(Pattern(400, 800));
    // A picture that already has the target height is not resampled, and the result false means
    // that nothing was changed. One row more, as in the 801 high picture below, is enough to
    // shrink it.
    EXPECT_FALSE(ShrinkImageToThumbnail(exact, 2));
    EXPECT_EQ(exact.GetHeight(), 800);
    Picture taller(Pattern(401, 801));
    EXPECT_TRUE(ShrinkImageToThumbnail(taller, 2));
    EXPECT_EQ(taller.GetSize(), QSize(400, 800)); // int(401 / 801 * 800)
    Picture empty;
    EXPECT_FALSE(ShrinkImageToHeight(empty, 10));
}

TEST(Thumbnails, LoadThumbnailShrinksJpegAndPngAlike)
{
    TempTree tree;
    tree.writeFile("cover.jpg", Jpeg(600, 900));
    tree.writeFile("cover.png", Png(Pattern(600, 900)));
    tree.writeFile("small.jpg", Jpeg(60, 90));
    for (const char* name : {"cover.jpg", "cover.png"}) {
        SCOPED_TRACE(name);
        Picture picture;
        ASSERT_TRUE(picture.LoadThumbnail(tree.path(name), 250));
        // The width follows the height and is cut, not rounded: 600 * 250 / 900 is 166.67 and
        // becomes 166.
        EXPECT_EQ(picture.GetSize(), QSize(166, 250));
        // The shrunk picture still shows the gradient in the right place.
        EXPECT_NEAR(qRed(picture.GetImage().pixel(165, 125)), 255, 12);
        EXPECT_NEAR(qGreen(picture.GetImage().pixel(80, 0)), 0, 12);
    }
    Picture small;
    // A picture lower than the asked height is never enlarged, yet the load still counts as a
    // success.
    ASSERT_TRUE(small.LoadThumbnail(tree.path("small.jpg"), 250));
    EXPECT_EQ(small.GetSize(), QSize(60, 90));
}

TEST(PictureEditing, CropResampleAndRotate)
{
    Picture picture(Pattern(100, 50));
    // The arguments are left, top, right and bottom, with right and bottom exclusive. Clipped to
    // the 100 x 50 picture they become 0, 10, 40 and 50, which leaves 40 x 40.
    EXPECT_TRUE(picture.Crop(-10, 10, 40, 1000)); // keeps the part inside
    EXPECT_EQ(picture.GetSize(), QSize(40, 40));
    // A rectangle wholly outside the picture leaves nothing to keep, so the crop is refused and
    // the size stays as it was.
    EXPECT_FALSE(picture.Crop(500, 500, 600, 600));
    EXPECT_EQ(picture.GetSize(), QSize(40, 40));

    Picture scaled = picture.Scaled(20, 10, ResampleMode::Nearest);
    EXPECT_EQ(scaled.GetSize(), QSize(20, 10));
    EXPECT_EQ(picture.GetSize(), QSize(40, 40)) << "Scaled leaves the original";
    EXPECT_FALSE(picture.Resample(0, 10));

    Picture turned(Pattern(10, 10));
    const QRgb corner = turned.GetImage().pixel(0, 0);
    turned.Rotate180();
    // The gradient makes opposite corners differ, (0, 0, 128) against (255, 255, 128), so a
    // rotation that did nothing would fail here.
    EXPECT_EQ(turned.GetImage().pixel(9, 9), corner);
}

TEST(PictureThreads, WorkersDecodeAndShrinkTheirOwnPictures)
{
    const QByteArray jpeg = Jpeg(300, 450);
    const QByteArray broken = jpeg.left(jpeg.size() / 3);
    // The workers just count, in atomics, and the checks run on the main thread after the joins.
    // The two byte arrays are shared but merely read; each Picture belongs to the thread that made
    // it.
    std::atomic<int> good{0}, bad{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                Picture picture;
                if (picture.LoadFromMemory(jpeg) && ShrinkImageToHeight(picture, 100)
                    && picture.GetHeight() == 100)
                    ++good;
                Picture damaged;
                if (!damaged.LoadFromMemory(broken))
                    ++bad;
                Picture star;
                // The result is not counted. The call is here so that built-in pictures are loaded
                // from several threads while others decode.
                LoadResourcePicture(QStringLiteral("IDP_GOLDSTAR"), star);
            }
        });
    // The workers hold references to locals of this test, so they must be joined before those go
    // away. Six threads with 20 rounds each make the 120 expected in both counters.
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(good, 120);
    EXPECT_EQ(bad, 120);
}

TEST(ResourcePictures, EveryNameLoadsAtItsSize)
{
    const QMap<QString, QSize> sizes = {
        {"IDP_DVDBOX", {116, 161}},         {"IDP_BLURAYBOX", {118, 156}},
        {"IDP_4KBOX", {118, 156}},          {"IDP_3DBOX", {118, 156}},
        {"IDP_HDDVDBOX", {118, 156}},       {"IDP_TVBOX", {116, 161}},
        {"IDP_COLLECTIONBOX", {116, 161}},  {"IDG_STEELBOOK", {118, 142}},
        {"IDG_DVDSTEELBOOK", {118, 161}},   {"IDP_CDCASE", {118, 105}},
        {"IDP_VHS_CASE", {90, 161}},        {"IDP_VHS_GAP", {10, 38}},
        {"IDP_FAVORITE", {18, 18}},         {"IDP_SELECTION_GOLD", {135, 184}},
        {"IDP_CHECKED_DARK", {22, 22}},     {"IDP_UNCHECKED_DARK", {22, 22}},
        {"IDP_WHITE_CLOSE", {15, 15}},      {"IDP_GOLDSTAR", {16, 16}},
        {"IDG_PRINT_TEMPLATE1", {72, 84}},  {"IDG_PRINT_TEMPLATE3", {72, 84}},
        {"IDP_PRINTER", {48, 48}},
    };
    const QStringList names = ResourcePictureNames();
    EXPECT_GE(names.size(), 45);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        Picture picture;
        ASSERT_TRUE(LoadResourcePicture(name, picture));
        EXPECT_TRUE(picture.IsValid());
        // Names without an entry in the table are checked for loading and validity alone, so a new
        // picture needs no new row.
        if (sizes.contains(name)) {
            EXPECT_EQ(picture.GetSize(), sizes.value(name));
        }
    }
    Picture unknown(Pattern(2, 2));
    EXPECT_FALSE(LoadResourcePicture(QStringLiteral("IDP_NO_SUCH_PICTURE"), unknown));
    // Unlike a failed LoadFromMemory, an unknown name empties the picture that was passed in.
    EXPECT_FALSE(unknown.IsValid());
}

TEST(ResourcePictures, CaseWindowsAreTransparentAndFramesAreNot)
{
    Picture dvd;
    ASSERT_TRUE(LoadResourcePicture(QStringLiteral("IDP_DVDBOX"), dvd));
    EXPECT_EQ(qAlpha(dvd.GetImage().pixel(60, 80)), 0);   // inside the window
    // The picture is 116 pixels wide, so column 114 is the last but one and lies in the frame.
    EXPECT_EQ(qAlpha(dvd.GetImage().pixel(114, 80)), 255); // right frame
    Picture steel;
    ASSERT_TRUE(LoadResourcePicture(QStringLiteral("IDG_STEELBOOK"), steel));
    EXPECT_EQ(qAlpha(steel.GetImage().pixel(0, 0)), 0); // rounded corner
    EXPECT_EQ(qAlpha(steel.GetImage().pixel(0, 20)), 255);
}
