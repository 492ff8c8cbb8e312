// Skin folders from outside: the colour file's keys as a table (missing
// keys, bad colours, case, the substring rule, encodings), files that are
// too large or special, the icon look-up (from the program's skins folder
// whatever the current folder, names without case, a skin without icons),
// and the default cover copy.
#include "tests/options/support/OptionsPageTest.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "ui/SkinFiles.h"
#include "ui/SkinIcons.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <sys/stat.h>

namespace {

int Ref(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

QByteArray PictureBytes(const char* format, int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

class SkinFilesGuiTest : public OptionsPageTest
{
};

} // namespace

TEST_F(SkinFilesGuiTest, ColourKeysAsATable)
{
    const struct
    {
        const char* text;
        const char16_t* key;
        std::optional<int> colour;
    } cases[] = {
        {"EvenRows = F0FFF0\r\n", u"EvenRows", Ref(240, 255, 240)},
        {"EvenRows=f0fff0", u"EvenRows", Ref(240, 255, 240)},
        {"[Skin]\r\n  EvenRows   =   0A0B0C", u"EvenRows", Ref(10, 0, 0)},       // blanks use up the nine characters
        {"EvenRows\t=\t0A0B0C", u"EvenRows", Ref(10, 11, 12)},                  // tabs are blanks too
        {"OddRows = FF", u"OddRows", Ref(255, 0, 0)},
        {"OddRows = F", u"OddRows", Ref(15, 0, 0)},
        {"OddRows =", u"OddRows", Ref(0, 0, 0)},
        {"OddRows = GG11HH", u"OddRows", Ref(0, 17, 0)},                        // a bad pair reads as 0
        {"OddRows = 1G2233", u"OddRows", Ref(1, 34, 51)},                       // a pair stops at its bad digit
        {"OddRows = #FFFFFF", u"OddRows", Ref(0, 255, 255)},
        {"evenrows = FFFFFF", u"EvenRows", std::nullopt},                        // keys count case
        {"EvenRows = 112233\r\n", u"OddRows", std::nullopt},
        {"", u"EvenRows", std::nullopt},
        {"Selection = 112233\r\nSelectionText = 445566", u"Selection", Ref(0x11, 0x22, 0x33)},
        {"Selection = 112233\r\nSelectionText = 445566", u"SelectionText", Ref(0x44, 0x55, 0x66)},
        // The longer key first: the shorter one reads "Text = 44" from it.
        {"SelectionText = 445566\r\nSelection = 112233", u"Selection", Ref(0, 0, 0x44)},
        {"SelectionText=445566\r\nSelection=112233", u"Selection", Ref(0, 0, 0x44)},
        {"SeenLabel = C71585", u"SeenLabel", Ref(0xC7, 0x15, 0x85)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinColourValue(QString::fromUtf8(c.text), c.key), c.colour) << c.text << " / "
                                                                                << QString::fromUtf16(c.key).toStdString();
}

TEST_F(SkinFilesGuiTest, ApplyingAColourFileSetsOnlyTheKeysItHolds)
{
    AppSettings& settings = Settings();
    settings.EvenColor = 1;
    settings.OddColor = 2;
    settings.TextColor = 3;
    settings.SeenLabelTextColor = 4;
    EXPECT_EQ(ApplySkinColours(u"OddRows = 010203\r\nToolBarButtons = 0000FF\r\nLoanedLabel=112233", settings), 3);
    EXPECT_EQ(settings.EvenColor, 1);
    EXPECT_EQ(settings.OddColor, Ref(1, 2, 3));
    EXPECT_EQ(settings.ToolbarButtonColor, Ref(0, 0, 255));
    EXPECT_EQ(settings.LoanedLabelColor, Ref(0x11, 0x22, 0x33));
    // Colours that no skin key names stay.
    EXPECT_EQ(settings.TextColor, 3);
    EXPECT_EQ(settings.SeenLabelTextColor, 4);
}

TEST_F(SkinFilesGuiTest, ColourFilesInTheirEncodingsAndFilesThatAreRefused)
{
    QByteArray utf16 = "\xFF\xFE";
    for (const QChar c : QStringLiteral("EvenRows = 102030"))
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    WriteResource(QStringLiteral("skins/Wide/Wide.ini"), utf16);
    WriteResource(QStringLiteral("skins/Marked/Marked.ini"), "\xEF\xBB\xBFOddRows = 405060");
    WriteResource(QStringLiteral("skins/Huge/Huge.ini"), QByteArray(MaxSkinColourFileBytes + 1, ' ') + "EvenRows=FFFFFF");
    WriteResource(QStringLiteral("skins/NoFile/add.ico"), PictureBytes("ICO", 32, Qt::red));
    QDir().mkpath(ResourcesFolder() + QStringLiteral("/skins/Pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ResourcesFolder() + QStringLiteral("/skins/Pipe/Pipe.ini")).constData(), 0600), 0);

    QString text;
    ASSERT_TRUE(ReadSkinColourFile(QStringLiteral("Wide"), text));
    EXPECT_EQ(SkinColourValue(text, u"EvenRows"), Ref(0x10, 0x20, 0x30));
    ASSERT_TRUE(ReadSkinColourFile(QStringLiteral("Marked"), text));
    EXPECT_EQ(SkinColourValue(text, u"OddRows"), Ref(0x40, 0x50, 0x60));
    EXPECT_FALSE(ReadSkinColourFile(QStringLiteral("Huge"), text));
    EXPECT_FALSE(ReadSkinColourFile(QStringLiteral("NoFile"), text));
    EXPECT_FALSE(ReadSkinColourFile(QStringLiteral("Pipe"), text)); // returns at once
    EXPECT_FALSE(ReadSkinColourFile(QStringLiteral("Missing"), text));
    for (const char* name : {"", ".", "..", "../skins/Wide", "Wide/"})
        EXPECT_FALSE(ReadSkinColourFile(QString::fromLatin1(name), text)) << name;

    // Folders only, by name without case.
    WriteResource(QStringLiteral("skins/loose.ini"), "EvenRows=000000");
    WriteResource(QStringLiteral("skins/apple/apple.ini"), "");
    EXPECT_EQ(ListSkinNames(), (QStringList{QStringLiteral("apple"), QStringLiteral("Huge"), QStringLiteral("Marked"),
                                            QStringLiteral("NoFile"), QStringLiteral("Pipe"), QStringLiteral("Wide")}));
}

TEST_F(SkinFilesGuiTest, IconsComeFromTheProgramsSkinsFolderWhateverTheCurrentFolder)
{
    WriteResource(QStringLiteral("skins/Blue/add.ico"), PictureBytes("ICO", 32, Qt::blue));
    WriteResource(QStringLiteral("skins/Blue/showAll.ico"), PictureBytes("ICO", 48, Qt::green));
    WriteResource(QStringLiteral("skins/Blue/edit.ico"), "not an icon");
    QDir().mkpath(ResourcesFolder() + QStringLiteral("/skins/Bare"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ResourcesFolder() + QStringLiteral("/skins/Blue/play.ico")).constData(), 0600), 0);
    WriteResource(QStringLiteral("skins/Blue/print.ico"), QByteArray(MaxSkinIconFileBytes + 1, '\0'));

    // Started from another folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tree->path(QStringLiteral("home"))));
    const QPixmap add = SkinIconPixmap(QStringLiteral("Blue"), QStringLiteral("add.ico"));
    const QPixmap showAll = SkinIconPixmap(QStringLiteral("Blue"), QStringLiteral("showall.ico"));
    const QPixmap edit = SkinIconPixmap(QStringLiteral("Blue"), QStringLiteral("edit.ico"));
    const QPixmap play = SkinIconPixmap(QStringLiteral("Blue"), QStringLiteral("play.ico"));
    const QPixmap print = SkinIconPixmap(QStringLiteral("Blue"), QStringLiteral("print.ico"));
    const QPixmap bare = SkinIconPixmap(QStringLiteral("Bare"), QStringLiteral("add.ico"));
    const QPixmap escape = SkinIconPixmap(QStringLiteral(".."), QStringLiteral("skins/Blue/add.ico"));
    const QImage showAllButton = ToolbarIcon(QStringLiteral("Blue"), QStringLiteral("showall.ico"), 290).pixmap(48, 48).toImage();
    QDir::setCurrent(before);
    EXPECT_NE(showAllButton, BuiltInToolbarIcon(290).pixmap(48, 48).toImage());

    ASSERT_FALSE(add.isNull());
    EXPECT_EQ(add.size(), QSize(48, 48));
    EXPECT_EQ(add.toImage().pixelColor(24, 24), QColor(Qt::blue));
    // "showAll.ico" in the folder answers the name "showall.ico".
    ASSERT_FALSE(showAll.isNull());
    EXPECT_EQ(showAll.toImage().pixelColor(24, 24), QColor(Qt::green));
    // A file that does not decode, a FIFO, one too large, a skin without
    // icons and a name that leaves the folder give no icon: the button
    // keeps its built-in one.
    EXPECT_TRUE(edit.isNull());
    EXPECT_TRUE(play.isNull());
    EXPECT_TRUE(print.isNull());
    EXPECT_TRUE(bare.isNull());
    EXPECT_TRUE(escape.isNull());
    const QImage builtIn = BuiltInToolbarIcon(210).pixmap(48, 48).toImage();
    EXPECT_EQ(ToolbarIcon(QStringLiteral("Blue"), QStringLiteral("edit.ico"), 210).pixmap(48, 48).toImage(), builtIn);
    EXPECT_EQ(ToolbarIcon(QString(), QStringLiteral("add.ico"), 210).pixmap(48, 48).toImage(), builtIn);
}

TEST_F(SkinFilesGuiTest, DefaultCoverCopy)
{
    const QString covers = GetCoversFolder();
    const QByteArray red = PictureBytes("JPG", 20, Qt::red);
    WriteResource(QStringLiteral("skins/Red/Default.JPG"), red);
    WriteResource(QStringLiteral("skins/Junk/default.jpg"), "this is no picture");
    tree->writeFile(QStringLiteral("old.jpg"), PictureBytes("JPG", 10, Qt::blue));

    QFile::copy(tree->path(QStringLiteral("old.jpg")), covers + QStringLiteral("/default.jpg"));
    EXPECT_FALSE(CopySkinDefaultCover(QStringLiteral("Junk"), covers));
    EXPECT_FALSE(CopySkinDefaultCover(QStringLiteral("Missing"), covers));
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/default.jpg")), tree->readFile(QStringLiteral("old.jpg")));
    EXPECT_TRUE(CopySkinDefaultCover(QStringLiteral("Red"), covers));
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/default.jpg")), red);

    // The covers folder's file is never written through a link.
    DeleteSkinDefaultCover(covers);
    EXPECT_FALSE(QFile::exists(covers + QStringLiteral("/default.jpg")));
    DeleteSkinDefaultCover(covers); // a missing file is no error
    ASSERT_TRUE(QFile::link(tree->path(QStringLiteral("old.jpg")), covers + QStringLiteral("/default.jpg")));
    const QByteArray old = tree->readFile(QStringLiteral("old.jpg"));
    EXPECT_FALSE(CopySkinDefaultCover(QStringLiteral("Red"), covers));
    EXPECT_EQ(tree->readFile(QStringLiteral("old.jpg")), old);
}
