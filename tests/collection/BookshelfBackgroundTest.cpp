// The bookshelf's background: the built-in styles, a user style folder with
// its ".ini" keys and their defaults, and the failures (missing picture, a
// picture that does not decode, a name that is not a plain folder name).
#include "collection/BookshelfBackground.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QImage>

namespace {

int Rgb(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

int Rgb(const RgbColor& colour)
{
    return Rgb(colour.red, colour.green, colour.blue);
}

class BookshelfBackgroundTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        TheBookshelfBackground() = BookshelfBackground();
    }

    // A user style "<name>/<name>.jpg" (a real JPEG unless broken) with an
    // optional ".ini" text, in the data folder's Backgrounds folder.
    void MakeStyle(const QString& name, const char* ini, bool brokenPicture = false)
    {
        const QString folder = GetDataFolder() + "/Backgrounds/" + name;
        QDir().mkpath(folder);
        if (brokenPicture) {
            QFile file(folder + "/" + name + ".jpg");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("no jpeg here");
        } else {
            QImage image(60, 40, QImage::Format_RGB888);
            image.fill(qRgb(90, 60, 30));
            Picture picture(image);
            ASSERT_TRUE(picture.SaveJpeg(folder + "/" + name + ".jpg", 90));
        }
        if (ini) {
            QFile file(folder + "/" + name + ".ini");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
    }

    bool LoadUserStyle(const QString& name)
    {
        Settings().BookShelfStyle = 4;
        Settings().CustomBackground = name;
        return LoadBookshelfBackground();
    }
};

TEST_F(BookshelfBackgroundTest, HexColoursStopAtTheFirstNonDigit)
{
    struct Case
    {
        const char* text;
        int colour;
    };
    const Case cases[] = {
        {"0A0B0C", Rgb(10, 11, 12)}, {"FF0000", Rgb(255, 0, 0)}, {"0000ff", Rgb(0, 0, 255)},
        {"0A0B", Rgb(10, 11, 0)},    {"", 0},                     {"F G01", Rgb(15, 0, 1)},
        {"zz1234", Rgb(0, 0x12, 0x34)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHexColour(QString::fromLatin1(c.text)), c.colour) << c.text;
}

TEST_F(BookshelfBackgroundTest, BuiltInStylesSetOnlyTheScrollBarColours)
{
    BookshelfBackground& background = TheBookshelfBackground();
    background.labelTextColour = Rgb(1, 2, 3);
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(style);
        Settings().BookShelfStyle = style;
        EXPECT_TRUE(LoadBookshelfBackground());
        EXPECT_TRUE(background.picture.IsValid());
        EXPECT_EQ(background.scrollBarColour, Rgb(BookshelfScrollBarBackgrounds[std::size_t(style)]));
        EXPECT_EQ(background.scrollThumbColour, Rgb(BookshelfScrollThumbColors[std::size_t(style)]));
        EXPECT_EQ(background.labelTextColour, Rgb(1, 2, 3));
    }
}

TEST_F(BookshelfBackgroundTest, UserStyleKeysAndTheirDefaults)
{
    BookshelfBackground& background = TheBookshelfBackground();

    // Only the thumb colour: everything else takes its default, and the
    // offset setting is replaced by 0.
    MakeStyle("Red", "ScrollThumbColor=FF0000\r\n");
    Settings().CustomBackgroundOffset = 77;
    background.labelBackgroundColour = Rgb(9, 9, 9);
    ASSERT_TRUE(LoadUserStyle("Red"));
    EXPECT_EQ(background.picture.GetWidth(), 60);
    EXPECT_EQ(background.scrollThumbColour, Rgb(255, 0, 0));
    EXPECT_EQ(background.scrollBarColour, Rgb(43, 43, 43));
    EXPECT_EQ(background.labelBackgroundColour, Rgb(20, 20, 20));
    EXPECT_EQ(background.labelTextColour, Rgb(192, 192, 192));
    EXPECT_EQ(Settings().CustomBackgroundOffset, 0);

    // Every key, found anywhere in the text, case counting.
    MakeStyle("Full", "[Bookshelf]\r\nLabelOffset=35px\r\nLabelBackgroundColor=0A0B0C\r\n"
                      "labeltextcolor=FFFFFF LabelTextColor=102030\r\n"
                      "ScrollBarBackgroundColor=010203ScrollThumbColor=A0B0C0\r\n");
    ASSERT_TRUE(LoadUserStyle("Full"));
    EXPECT_EQ(Settings().CustomBackgroundOffset, 35);
    EXPECT_EQ(background.labelBackgroundColour, Rgb(10, 11, 12));
    EXPECT_EQ(background.labelTextColour, Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(background.scrollBarColour, Rgb(1, 2, 3));
    EXPECT_EQ(background.scrollThumbColour, Rgb(0xA0, 0xB0, 0xC0));

    // No ".ini" at all: the defaults.
    MakeStyle("Bare", nullptr);
    ASSERT_TRUE(LoadUserStyle("Bare"));
    EXPECT_EQ(background.scrollThumbColour, Rgb(164, 164, 164));
    EXPECT_EQ(background.labelTextColour, Rgb(192, 192, 192));
    EXPECT_EQ(Settings().CustomBackgroundOffset, 0);
}

TEST_F(BookshelfBackgroundTest, FailuresKeepOrReplaceTheStyleAsTheyShould)
{
    BookshelfBackground& background = TheBookshelfBackground();
    MakeStyle("Red", "ScrollThumbColor=FF0000");
    ASSERT_TRUE(LoadUserStyle("Red"));
    Settings().CustomBackgroundOffset = 12;

    // A style without its picture, or a name that is no plain folder name:
    // false, and nothing changes.
    QDir().mkpath(GetDataFolder() + "/Backgrounds/Empty");
    for (const char* name : {"Empty", "Missing", "../Backgrounds/Red", "..", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LoadUserStyle(QString::fromLatin1(name)));
        EXPECT_EQ(Settings().BookShelfStyle, 4);
        EXPECT_EQ(background.picture.GetWidth(), 60);
        EXPECT_EQ(background.scrollThumbColour, Rgb(255, 0, 0));
        EXPECT_EQ(Settings().CustomBackgroundOffset, 12);
    }

    // A picture that does not decode: the first built-in style instead.
    MakeStyle("Broken", "ScrollThumbColor=00FF00", true);
    EXPECT_TRUE(LoadUserStyle("Broken"));
    EXPECT_EQ(Settings().BookShelfStyle, 0);
    EXPECT_TRUE(background.picture.IsValid());
    EXPECT_NE(background.picture.GetWidth(), 60);
    EXPECT_EQ(background.scrollThumbColour, Rgb(255, 0, 0));
}

} // namespace
