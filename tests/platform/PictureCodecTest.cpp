// Decoding and encoding of picture files, and how damaged or hostile files
// fail: cleanly, with a reason, and without taking the process down.
#include "platform/picture/JpegCodec.h"
#include "platform/picture/Picture.h"
#include "tests/platform/PictureTestFixtures.h"
#include "tests/support/TempTree.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace picture_fixtures;

namespace {

// Gives the largest gap found in red, green or blue and ignores alpha, so one bound covers the
// three channels. For (10, 20, 30) against (14, 18, 30) the gaps are 4, 2 and 0, and the result is
// 4.
int ChannelDifference(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

} // namespace

TEST(PictureDecode, ColourLayoutsOfJpeg)
{
    struct Case
    {
        JpegKind kind;
        int bitsPerPixel;
    };
    const Case cases[] = {
        {JpegKind::Colour, 24}, {JpegKind::Grey, 8}, {JpegKind::Cmyk, 24}, {JpegKind::Progressive, 24}};
    // Jpeg() draws this same gradient before it encodes, so the pixels here are the true colours
    // to compare the decoded ones with.
    const QImage pattern = Pattern(64, 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Picture picture;
        ASSERT_TRUE(picture.LoadFromMemory(Jpeg(64, 48, c.kind, 95))) << picture.GetLastError().toStdString();
        EXPECT_EQ(picture.GetWidth(), 64);
        EXPECT_EQ(picture.GetHeight(), 48);
        // A four-channel CMYK file must come out as 24-bit colour, while a grey one stays at 8
        // bits.
        EXPECT_EQ(picture.GetBpp(), c.bitsPerPixel);
        EXPECT_EQ(picture.GetSourceFormat(), PictureFormat::Jpeg);
        // Colours survive (grey keeps the brightness only).
        const QRgb original = pattern.pixel(50, 10);
        const QRgb decoded = picture.GetImage().pixel(50, 10);
        // A grey pixel has equal channels, so red alone gives its brightness. The source pixel
        // (50, 10) is (202, 54, 128), which qGray turns into 116; a decoded value from 104 to 128
        // passes.
        if (c.kind == JpegKind::Grey)
            EXPECT_LE(qAbs(qGray(original) - qRed(decoded)), 12);
        else
            EXPECT_LE(ChannelDifference(original, decoded), 16);
    }
}

TEST(PictureDecode, KindsOfPng)
{
    QImage palette(30, 20, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    // Index 1 is the second entry of the colour table, so the whole picture is blue. A reader that
    // lost the table or mixed up its order would fail the pixel comparison below.
    palette.fill(1);
    QImage grey = Pattern(30, 20).convertToFormat(QImage::Format_Grayscale8);
    QImage alpha(30, 20, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 200, 30, 128));
    struct Case
    {
        const char* name;
        QImage image;
        int bitsPerPixel;
        bool hasAlpha;
    };
    const Case cases[] = {
        {"rgb", Pattern(30, 20), 24, false},
        {"palette", palette, 8, false},
        {"grey", grey, 8, false},
        {"alpha", alpha, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture;
        ASSERT_TRUE(picture.LoadFromMemory(Png(c.image))) << picture.GetLastError().toStdString();
        EXPECT_EQ(picture.GetWidth(), 30);
        EXPECT_EQ(picture.GetHeight(), 20);
        EXPECT_EQ(picture.GetBpp(), c.bitsPerPixel);
        EXPECT_EQ(picture.GetImage().hasAlphaChannel(), c.hasAlpha);
        // PNG loses nothing, so the colours must be equal, alpha included. pixelColor looks
        // palette entries up, which lets the indexed picture be compared in the same way as the
        // others.
        EXPECT_EQ(picture.GetImage().pixelColor(5, 5).rgba(), c.image.pixelColor(5, 5).rgba());
    }
}

TEST(PictureDecode, GifAndBmpThroughTheirReaders)
{
    Picture gif;
    ASSERT_TRUE(gif.LoadFromMemory(Gif())) << gif.GetLastError().toStdString();
    EXPECT_EQ(gif.GetWidth(), 2);
    EXPECT_EQ(gif.GetImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(gif.GetImage().pixel(1, 0), qRgb(0, 0, 255));

    QByteArray bmp;
    // The buffer writes straight into bmp and must be open before save is called; the finished
    // bytes are then read from bmp itself.
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    Pattern(12, 9).save(&buffer, "BMP");
    Picture picture;
    ASSERT_TRUE(picture.LoadFromMemory(bmp));
    EXPECT_EQ(picture.GetSize(), QSize(12, 9));
    EXPECT_EQ(picture.GetBpp(), 24);
}

TEST(PictureDecode, DamagedAndHostileFilesFailWithAReason)
{
    const QByteArray jpeg = Jpeg(200, 150);
    const QByteArray png = Png(Pattern(40, 30));
    QByteArray badCrc = png;
    badCrc[40] = static_cast<char>(badCrc[40] ^ 0x55); // inside the image data chunk
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // WithPngSize mends the header's CRC, so a false PNG size cannot be turned down for a bad
    // checksum. The sizes are large in different ways: 100000 x 10 is one very long side with just
    // a million pixels, while 12000 x 12000 makes 144 million.
    const Case cases[] = {
        {"truncated JPEG", jpeg.left(jpeg.size() / 2)},
        {"JPEG header only", jpeg.left(200)},
        {"JPEG claiming 60000 x 60000", WithJpegSize(jpeg, 60000, 60000)},
        {"JPEG claiming 15000 x 15000 (too many pixels)", WithJpegSize(jpeg, 15000, 15000)},
        {"PNG with a bad CRC", badCrc},
        {"truncated PNG", png.left(png.size() - 30)},
        {"PNG claiming 100000 x 10", WithPngSize(png, 100000, 10)},
        {"PNG claiming 12000 x 12000", WithPngSize(png, 12000, 12000)},
        {"text", QByteArray("this is not a picture")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a 3 x 3 picture, a size that none of the cases has, so that a load which
        // fails halfway and still replaces the picture is noticed.
        Picture picture(Pattern(3, 3));
        EXPECT_FALSE(picture.LoadFromMemory(c.bytes));
        EXPECT_FALSE(picture.GetLastError().isEmpty());
        // A failed load leaves the picture it held.
        EXPECT_EQ(picture.GetWidth(), 3);
    }
}

TEST(PictureDecode, ForcedFormatMustMatchTheContent)
{
    Picture picture;
    EXPECT_FALSE(picture.LoadFromMemory(Png(Pattern(8, 8)), PictureFormat::Jpeg));
    EXPECT_TRUE(picture.LoadFromMemory(Png(Pattern(8, 8)), PictureFormat::Png));
}

TEST(PictureDecode, ShrinkingWhileDecodingKeepsAtLeastTheAskedHeight)
{
    // Only the decoder's fast scales 1/2, 1/4 and 1/8 are used.
    const QByteArray jpeg = Jpeg(600, 900);
    // Maps the asked height to the decoded one; 0 asks for full size. For 500 the half scale gives
    // 450, which is too low, so the file is decoded at 900. For 250 the half scale is enough and a
    // quarter, 225, is not. An eighth of 900 is 112.5, rounded up to 113, so asking for 113 still
    // gets the smallest scale.
    const QMap<int, int> decodedHeight = {{0, 900},   {900, 900}, {500, 900}, {450, 450},
                                          {250, 450}, {113, 113}, {112, 113}, {1, 113}};
    for (auto it = decodedHeight.begin(); it != decodedHeight.end(); ++it) {
        SCOPED_TRACE(it.key());
        DecodedPicture decoded;
        QString error;
        ASSERT_TRUE(DecodeJpeg(jpeg, it.key(), decoded, error));
        EXPECT_EQ(decoded.image.height(), it.value());
        // The height in the file must be reported unscaled, whatever scale was used for the image.
        EXPECT_EQ(decoded.fileHeight, 900);
    }
}

TEST(PictureEncode, JpegAndPngRoundTripThroughFiles)
{
    TempTree tree;
    Picture original(Pattern(80, 60));
    ASSERT_TRUE(original.SaveJpeg(tree.path("out.jpg"), 95));
    ASSERT_TRUE(original.SavePng(tree.path("out.png")));
    Picture jpeg, png;
    ASSERT_TRUE(jpeg.Load(tree.path("out.jpg")));
    ASSERT_TRUE(png.Load(tree.path("out.png")));
    // The PNG must give back the exact pixel; the JPEG, even at quality 95, is allowed a
    // difference of 10 in a channel.
    EXPECT_EQ(png.GetImage().pixel(70, 50), original.GetImage().pixel(70, 50));
    EXPECT_LE(ChannelDifference(jpeg.GetImage().pixel(70, 50), original.GetImage().pixel(70, 50)), 10);
}

TEST(PictureEncode, JpegOfATransparentPictureLiesOverWhite)
{
    QImage clear(10, 10, QImage::Format_ARGB32);
    // Qt::transparent is black with alpha 0. An encoder that merely dropped the alpha would
    // produce black, so a red value near 255 shows that white was laid underneath.
    clear.fill(Qt::transparent);
    Picture picture(clear);
    Picture decoded;
    ASSERT_TRUE(decoded.LoadFromMemory(picture.EncodeJpeg(90)));
    EXPECT_GE(qRed(decoded.GetImage().pixel(5, 5)), 250);
}

TEST(PictureEncode, AFailedSaveKeepsTheOldFile)
{
    TempTree tree;
    tree.writeFile("cover.jpg", "old");
    Picture empty;
    // An empty picture has nothing to encode, and the save must find that out before it touches
    // the existing file.
    EXPECT_FALSE(empty.SaveJpeg(tree.path("cover.jpg")));
    EXPECT_EQ(tree.readFile("cover.jpg"), QByteArray("old"));
    Picture picture(Pattern(4, 4));
    EXPECT_FALSE(picture.SaveJpeg(tree.path("missing-folder/cover.jpg")));
    EXPECT_FALSE(picture.GetLastError().isEmpty());
}
