// The splash, crash-recovery and notification windows, offscreen.
#include "tests/collection/support/StoreTestSupport.h"

#include "app/ProcessGlobals.h"
#include "mainwindow/startup/CLoadingDialog.h"
#include "mainwindow/startup/CNotificationDialog.h"
#include "mainwindow/startup/RecoveryWindow.h"
#include "tests/support/ScreenshotFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <optional>

namespace {

using StartupWindowsTest = StoreTest;

// The parser is static and returns an optional, so each row runs without a window or a file. A
// value has the form path|x,y, and a refused one gives an empty result instead of a partly filled
// place.
TEST_F(StartupWindowsTest, SplashPictureValuesAreCheckedBeforeAnyPathIsMade)
{
    struct Case
    {
        const char* value;
        bool accepted;
        QPoint position;
        const char* path;
    };
    // The accepted rows show what is tolerated: a negative x, spaces around the numbers, a
    // subfolder, a capital ending and a backslash. So "splash\winter.PNG| 5 , 6" comes back as
    // splash/winter.PNG at (5, 6). A refusal follows from leaving the splash folder, an ending
    // that is no picture, a space in the name, or anything but exactly two numbers after one bar.
    const Case cases[] = {
        {"splash/summer.png|40,30", true, {40, 30}, "splash/summer.png"},
        {"splash/night.jpg|-200,10", true, {-200, 10}, "splash/night.jpg"},
        {"splash\\winter.PNG| 5 , 6", true, {5, 6}, "splash/winter.PNG"},
        {"splash/2024/a.jpeg|0,0", true, {0, 0}, "splash/2024/a.jpeg"},
        {"../../x.png|40,30", false, {}, ""},
        {"splash/../kivo.dat|1,2", false, {}, ""},
        {"splash/../../x.png|1,2", false, {}, ""},
        {"/etc/x.png|1,2", false, {}, ""},
        {"Covers/000001.jpg|1,2", false, {}, ""},   // a movie's cover is no splash picture
        {"splash/run.sh|1,2", false, {}, ""},
        {"splash/a b.png|1,2", false, {}, ""},
        {"splash/a.png|40", false, {}, ""},
        {"splash/a.png|x,1", false, {}, ""},
        {"splash/a.png", false, {}, ""},
        {"splash/a.png|1,2|3", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const Case& c : cases) {
        const auto place = CLoadingDialog::ParsePictureValue(QString::fromUtf8(c.value));
        // A wrong verdict ends the whole test here, so later rows are not tried. For refused rows
        // the position and path columns are never compared.
        ASSERT_EQ(place.has_value(), c.accepted) << c.value;
        if (place) {
            EXPECT_EQ(place->position, c.position) << c.value;
            EXPECT_EQ(place->relativePath, QString::fromUtf8(c.path)) << c.value;
        }
    }
}

TEST_F(StartupWindowsTest, SplashColourTitleWidthAndPicturePlaces)
{
    // Too few numbers or a part that is no number gives no colour at all, which lets the dialog
    // keep the one it had.
    EXPECT_FALSE(CLoadingDialog::ParseColourValue(QStringLiteral("10,20")).has_value());
    EXPECT_FALSE(CLoadingDialog::ParseColourValue(QStringLiteral("10,x,20")).has_value());
    EXPECT_EQ(CLoadingDialog::ParseColourValue(QStringLiteral("10,20,30")), QColor(10, 20, 30));

    // The two results fit 20 pixels for each character past 28: 30 characters give 530 + 2 * 20 =
    // 570.
    EXPECT_EQ(CLoadingDialog::WidthForTitle(530, 28), 530);
    EXPECT_EQ(CLoadingDialog::WidthForTitle(530, 30), 570);

    // Client 628 x 628: s = 2. A negative x counts from the right edge.
    const QSize client(628, 628);
    // The scale applies to offset and size alike: (40, 30) becomes (80, 60), and 50 x 20 becomes
    // 100 x 40.
    const QRect left = CLoadingDialog::PictureRect({QString(), QPoint(40, 30)}, QSize(50, 20), client);
    EXPECT_EQ(left, QRect(80, 60, 100, 40));
    // The offset is scaled before it is taken from the width, and it places the picture's left
    // edge: 628 - 200 * 2 = 228.
    const QRect right = CLoadingDialog::PictureRect({QString(), QPoint(-200, 10)}, QSize(50, 20), client);
    EXPECT_EQ(right.left(), 628 - 400);
}

// The odd size of 8 x 6 lets a test recognise this picture once the dialog has loaded it.
QImage SmallPicture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 10));
    return image;
}

TEST_F(StartupWindowsTest, SplashDownloadsAMissingPictureIntoTheSplashFolderOnce)
{
    QStringList asked;
    // Stands in for the network: it notes each site path asked for and writes a real PNG to the
    // target. QImage::save makes no folders, so the splash folder must exist before this is
    // called.
    const auto downloader = [&](const QString& sitePath, const QString& file) {
        asked << sitePath;
        EXPECT_EQ(QDir::cleanPath(file), QDir::cleanPath(DataFolder() + "/splash/summer.png"));
        return SmallPicture().save(file, "PNG");
    };
    QWidget parent;
    {
        // The inner scope destroys this dialog before the next one is made, so the second can only
        // find the picture on disk.
        CLoadingDialog splash;
        splash.SetDownloader(downloader);
        // One bad value must not spoil the others: the short colour and the climbing second path
        // are refused while the first picture still loads.
        splash.SetSplash(QStringLiteral("10,20"), QStringLiteral("splash/summer.png|40,30"),
                         QStringLiteral("../../evil.png|1,1"));
        splash.Create(&parent, QStringLiteral("Loading the database..."));
        EXPECT_TRUE(splash.isVisible());
        EXPECT_EQ(splash.BackgroundColour(), QColor(0, 40, 70)); // two numbers: kept
        EXPECT_EQ(splash.Picture1().size(), QSize(8, 6));
        EXPECT_TRUE(splash.Picture2().isNull());
    }
    // The site path gets a leading slash. A single entry also proves that the refused second value
    // never reached the downloader.
    EXPECT_EQ(asked, QStringList{"/splash/summer.png"});
    EXPECT_FALSE(QFile::exists(tree->path("evil.png")));

    // Present now: no second download.
    CLoadingDialog again;
    // The same downloader goes on adding to the same list, so a second request would raise its
    // size to 2.
    again.SetDownloader(downloader);
    again.SetSplash(QStringLiteral("1,2,3"), QStringLiteral("splash/summer.png|40,30"), QString());
    again.Create(&parent, QString());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(again.BackgroundColour(), QColor(1, 2, 3));
}

TEST_F(StartupWindowsTest, SplashPaintsItsColourAndTakesNewMessages)
{
    QWidget parent;
    CLoadingDialog splash;
    splash.SetDownloader([](const QString&, const QString&) { return false; });
    splash.SetSplash(QStringLiteral("0,128,0"), QString(), QStringLiteral("splash/missing.png|5,5"));
    splash.Create(&parent, QStringLiteral("Loading the database..."));
    EXPECT_TRUE(splash.Picture2().isNull()); // the download failed: nothing drawn
    const QImage image = splash.grab().toImage();
    // Three pixels from the right edge at half height is clear of the logo in the middle, so the
    // bare background shows.
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() / 2), QColor(0, 128, 0));
    splash.SetMessage(QStringLiteral("Sorting..."), true);
    EXPECT_EQ(splash.Message(), QStringLiteral("Sorting..."));
    EXPECT_TRUE(splash.Overlay());
}

// Saves a window's picture under the build folder for a look.
void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = ScreenshotFolder();
    window.grab().save(folder + QLatin1Char('/') + name);
}

TEST_F(StartupWindowsTest, SplashAndRecoveryShowTheirBuiltInPictures)
{
    QWidget parent;
    CLoadingDialog splash;
    splash.SetDownloader([](const QString&, const QString&) { return false; });
    // SetSplash is not called here, so the dialog shows its default colour, the one compared with
    // below.
    splash.Create(&parent, QStringLiteral("Loading the database..."));
    splash.SetMessage(QStringLiteral("Loading the database..."), true);
    const QImage image = splash.grab().toImage();
    // The logo sits in the middle over the background colour.
    int logoPixels = 0;
    const QColor background(0, 40, 70);
    // Takes 50 samples along the middle row, and more than 10 must differ from the background. The
    // low limit leaves room for gaps in the logo.
    for (int x = image.width() / 2 - 100; x < image.width() / 2 + 100; x += 4)
        logoPixels += image.pixelColor(x, image.height() / 2) != background;
    EXPECT_GT(logoPixels, 10);
    SaveScreenshot(splash, QStringLiteral("splash.png"));

    CRecoveryDialog recovery;
    recovery.show();
    const QImage icon = recovery.Control(1304)->grab().toImage();
    int painted = 0;
    // Looks at every second pixel both ways. Asking for low green as well as high red keeps white
    // areas from counting.
    for (int y = 0; y < icon.height(); y += 2)
        for (int x = 0; x < icon.width(); x += 2)
            painted += icon.pixelColor(x, y).red() > 200 && icon.pixelColor(x, y).green() < 90;
    EXPECT_GT(painted, 20); // the red bands of the life buoy
    SaveScreenshot(recovery, QStringLiteral("recovery.png"));
}

TEST_F(StartupWindowsTest, RecoveryChoicesFollowTheTabOrderOfTheButtons)
{
    // Control number and expected choice. 1034 comes before 1033, so the choice can't be had by
    // subtracting 1030 from the number.
    const std::pair<int, int> buttons[] = {{1030, 0}, {1031, 1}, {1032, 2}, {1034, 3}, {1033, 4}};
    for (const auto& [number, choice] : buttons) {
        // A new dialog for each button, so that every round starts from choice 0 and no earlier
        // result remains.
        CRecoveryDialog dialog;
        EXPECT_EQ(dialog.GetChoice(), 0);
        auto* radio = qobject_cast<QRadioButton*>(dialog.Control(number));
        ASSERT_NE(radio, nullptr) << number;
        radio->click();
        // Control 1 accepts the dialog. click() works at once, so the result can be read without
        // running the dialog's own loop.
        qobject_cast<QAbstractButton*>(dialog.Control(1))->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetChoice(), choice) << number;
    }
    CRecoveryDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Crash Recovery"));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.Control(1030))->isChecked());
}

TEST_F(StartupWindowsTest, NotificationSlidesStepByStep)
{
    EXPECT_EQ(CNotificationDialog::SlideY(0, 1000, 800), 1000);
    EXPECT_EQ(CNotificationDialog::SlideY(10, 1000, 800), 800);
    // The way up follows a quarter sine over ten steps, fast at first and slow at the end: step 5
    // has covered int(0.707 * 200) = 141 of 200 pixels, giving 859.
    EXPECT_EQ(CNotificationDialog::SlideY(5, 1000, 800), 1000 - int(std::sin(M_PI / 4) * 200));
    EXPECT_LT(CNotificationDialog::SlideY(3, 1000, 800), 1000);
}

TEST_F(StartupWindowsTest, NotificationStaysItsTimeThenSlidesOutAndCloses)
{
    QWidget parent;
    parent.show();
    CNotificationDialog note;
    note.Show(&parent, QStringLiteral("New episodes|of two series"), 150);
    EXPECT_EQ(note.Text(), QStringLiteral("New episodes\nof two series"));
    EXPECT_TRUE(note.isVisible());
    // The note rises, so its end lies above its start by its own height plus a gap of 15.
    EXPECT_EQ(note.EndY(), note.StartY() - 15 - note.height());
    // qWaitFor keeps the event loop running, without which the note would not move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return note.y() == note.EndY(); }, 2000));
    EXPECT_FALSE(note.IsClosing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !note.isVisible(); }, 3000));
    EXPECT_TRUE(note.IsClosing());
}

TEST_F(StartupWindowsTest, NotificationWithoutTimeStaysUntilItsCloseBox)
{
    QWidget parent;
    parent.show();
    CNotificationDialog note;
    note.Show(&parent, QStringLiteral("Backup made"), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return note.y() == note.EndY(); }, 2000));
    // The extra wait would expose a note that leaves by itself after arriving.
    QTest::qWait(500);
    EXPECT_TRUE(note.isVisible());
    EXPECT_FALSE(note.IsClosing());

    // A press on the text drags; only the close box closes.
    QTest::mousePress(&note, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseRelease(&note, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_FALSE(note.IsClosing());
    // The press alone starts the closing, with no release needed. The note is hidden only later,
    // hence the wait that follows.
    QTest::mousePress(&note, Qt::LeftButton, {}, note.CloseBox().center());
    EXPECT_TRUE(note.IsClosing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !note.isVisible(); }, 2000));
}

} // namespace
