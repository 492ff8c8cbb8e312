// The TV mode window over the fixture collection: its keys and pointer,
// the canvas on screens of two sizes (black bands, nothing cut), the
// backdrop fetched from a loopback TheMovieDb once the user stops at a
// title, the seen state in the series file, episodes read with MediaInfo
// once each, and a close that waits for no worker.
#include "mainwindow/tvmode/CKodiDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/mainwindow/support/TvModeFixture.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/support/LayoutFit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace Fixture;
using Level = TvModeBrowser::Level;

namespace {

class TvModeWindowTest : public TvModeTest
{
protected:
    void SetUp() override
    {
        TvModeTest::SetUp();
        WriteAssets();
        CKodiDialog::SetAssetsStarter([this] {
            ++updaterStarts;
            return false;
        });
    }
    void TearDown() override
    {
        CKodiDialog::SetAssetsStarter({});
        TvModeTest::TearDown();
    }

    std::unique_ptr<CKodiDialog> Open(int row, const QSize& size = QSize(1920, 1080), bool settle = true)
    {
        auto dialog = std::make_unique<CKodiDialog>();
        dialog->SetStartPosition(row);
        dialog->Open(size);
        if (settle)
            Settle(*dialog);
        return dialog;
    }

    // Waits until the workers are done and the canvas shows the result.
    static void Settle(CKodiDialog& dialog)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.Busy(); }, 20000));
        dialog.Canvas();
    }

    static void Key(CKodiDialog& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&dialog, static_cast<Qt::Key>(key), modifiers);
    }

    // A point of the canvas on the window.
    static QPoint OnWindow(const CKodiDialog& dialog, int x, int y)
    {
        const QRect out = TvModeScreen::OutputRect(dialog.size());
        return QPoint(out.x() + static_cast<int>(std::ceil(x * out.width() / 1920.0)),
                      out.y() + static_cast<int>(std::ceil(y * out.height() / 1080.0)));
    }

    static void Move(CKodiDialog& dialog, const QPoint& at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, at, dialog.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    }

    static void Wheel(CKodiDialog& dialog, int delta)
    {
        const QPointF at(100, 100);
        QWheelEvent event(at, dialog.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&dialog, &event);
    }

    static QString Backdrop(int movie) { return GetBackdropsFolder() + QString::asprintf("/%06d.jpg", NumberOf(movie)); }

    int updaterStarts = 0;
};

// Every text of the canvas fits the room it is drawn in.
void ExpectNothingCut(const TvModeScreen& screen, const char* where)
{
    SCOPED_TRACE(where);
    for (const TvModeDrawnText& t : screen.DrawnTexts()) {
        if (t.text.isEmpty())
            continue;
        EXPECT_LE(t.needed.height(), t.box.height()) << t.text.toStdString();
        if (!t.wrapped) {
            EXPECT_LE(t.needed.width(), t.box.width()) << t.text.toStdString();
        }
    }
}

bool Near(QRgb pixel, QColor colour, int tolerance = 40)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
           && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

} // namespace

// The keys of the TV mode as a table: each row presses keys from the given
// start and expects the level, the position and the screen's switches.
TEST_F(TvModeWindowTest, KeysAsATable)
{
    struct Row
    {
        const char* what;
        int startMovie;
        std::vector<int> keys;
        Level level;
        int positionMovieOrIndex; // a movie at the movie level, else a position
        bool help, list, pictureOnly, smallBackdrop;
    };
    const Row rows[] = {
        {"Down, Right, Up", TheEnd, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up}, Level::Movies, Theory, false, true, false, false},
        {"End, Home", TheEnd, {Qt::Key_End, Qt::Key_Home}, Level::Movies, TheEnd, false, true, false, false},
        {"Enter a series", BreakingBad, {Qt::Key_Return}, Level::Seasons, 2, false, true, false, false},
        {"Space into the episodes", BreakingBad, {Qt::Key_Return, Qt::Key_Space}, Level::Episodes, 2, false, true, false, false},
        {"Esc climbs one level", BreakingBad, {Qt::Key_Return, Qt::Key_P, Qt::Key_Escape}, Level::Seasons, 2, false, true, false, false},
        {"H shows the help, Esc hides it first", BreakingBad, {Qt::Key_Return, Qt::Key_H, Qt::Key_Escape}, Level::Seasons, 2, false, true, false, false},
        {"the first move hides the help", TheEnd, {Qt::Key_H, Qt::Key_Down}, Level::Movies, Theory, false, true, false, false},
        {"later moves leave it", TheEnd, {Qt::Key_Down, Qt::Key_H, Qt::Key_Down}, Level::Movies, Alien, true, true, false, false},
        {"F: picture only", TheEnd, {Qt::Key_F}, Level::Movies, TheEnd, false, true, true, false},
        {"H ends picture only", TheEnd, {Qt::Key_F, Qt::Key_H}, Level::Movies, TheEnd, true, true, false, false},
        {"L hides the list", TheEnd, {Qt::Key_L}, Level::Movies, TheEnd, false, false, false, false},
        {"B: small backdrop", TheEnd, {Qt::Key_B}, Level::Movies, TheEnd, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto dialog = Open(RowOf(row.startMovie));
        for (const int key : row.keys)
            Key(*dialog, key);
        const TvModeBrowser& browser = dialog->Browser();
        EXPECT_EQ(browser.GetLevel(), row.level);
        const int at = row.level == Level::Movies ? browser.CurrentMovie() : browser.Position();
        EXPECT_EQ(at, row.positionMovieOrIndex);
        EXPECT_EQ(dialog->State().help, row.help);
        EXPECT_EQ(dialog->State().list, row.list);
        EXPECT_EQ(dialog->State().pictureOnly, row.pictureOnly);
        EXPECT_EQ(dialog->State().smallBackdrop, row.smallBackdrop);
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    }

    // I switches the plot outline setting.
    auto dialog = Open(RowOf(Metropolis));
    Key(*dialog, Qt::Key_I);
    EXPECT_EQ(Settings().ShowPlotOutlineInTVMode, 1);
    Key(*dialog, Qt::Key_I);
    EXPECT_EQ(Settings().ShowPlotOutlineInTVMode, 0);
}

// R and F7 come back at once whatever the collection holds (everything
// seen, or one row), and the ways out close the window with their result.
// The window is shown before its loop starts; it must still hold the input
// of the windows beneath it, and be the one a termination closes first.
TEST_F(TvModeWindowTest, ItHoldsTheInputFromItsFirstShowing)
{
    QDialog beneath;
    beneath.show();
    CKodiDialog dialog(&beneath);
    dialog.SetStartPosition(RowOf(Casablanca));
    dialog.Open(QSize(1280, 720));
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    QWidget* modalInTheLoop = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        modalInTheLoop = QApplication::activeModalWidget();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(modalInTheLoop, &dialog);
}

TEST_F(TvModeWindowTest, RandomKeysEndAndEveryWayOutCloses)
{
    for (int movie = 0; movie < Store().SlotCount(); ++movie)
        if (!Store().title[movie].isEmpty())
            SetWatchedState(movie, true);
    auto dialog = Open(RowOf(Casablanca));
    int beeps = 0;
    dialog->Browser().SetHooks({{}, {}, [&] { ++beeps; }});
    for (int i = 0; i < 3; ++i)
        Key(*dialog, Qt::Key_R);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(dialog->Browser().CurrentMovie(), Casablanca);
    const int rows = GetRowCount();
    std::set<int> drawn;
    for (int i = 0; i < 2 * rows; ++i) {
        Key(*dialog, Qt::Key_F7);
        drawn.insert(dialog->Browser().CurrentMovie());
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), rows);

    struct Exit
    {
        const char* what;
        std::function<void(CKodiDialog&)> act;
        int result;
    };
    const Exit exits[] = {
        {"Esc at the movie level", [](CKodiDialog& d) { Key(d, Qt::Key_Escape); }, QDialog::Rejected},
        {"F10", [](CKodiDialog& d) { Key(d, Qt::Key_F10); }, QDialog::Rejected},
        {"Ctrl+Tab", [](CKodiDialog& d) { Key(d, Qt::Key_Tab, Qt::ControlModifier); }, QDialog::Accepted},
        {"the exit button",
         [](CKodiDialog& d) {
             Move(d, OnWindow(d, 960, 10)); // the pointer at the top shows it
             EXPECT_TRUE(d.State().exitButton);
             Move(d, OnWindow(d, 960, 400)); // and away hides it
             EXPECT_FALSE(d.State().exitButton);
             Move(d, OnWindow(d, 960, 10));
             QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, OnWindow(d, 1900, 20));
         },
         QDialog::Rejected},
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.what);
        auto d = Open(RowOf(TheEnd), QSize(2560, 1440));
        d->setResult(-1);
        exit.act(*d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), exit.result);
    }
}

// The pointer: a click on a row selects it, on its mark toggles seen; the
// wheel steps once per pause; a double click activates; the scroll bar
// moves the list. At 2560 x 1440 every point is mapped to the canvas.
TEST_F(TvModeWindowTest, PointerSelectsTogglesScrollsAndActivates)
{
    for (const QSize size : {QSize(1920, 1080), QSize(2560, 1440), QSize(1920, 1200)}) {
        SCOPED_TRACE(size.width());
        auto dialog = Open(RowOf(TheEnd), size);
        TvModeBrowser& browser = dialog->Browser();
        const auto rowY = [&](int p) { return (p - browser.Top()) * 48 + 30 + 24; };

        QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, OnWindow(*dialog, 1500, rowY(4)));
        EXPECT_EQ(browser.Position(), 4);
        const bool seen = IsWatched(browser.CurrentMovie());
        QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, OnWindow(*dialog, 1850, rowY(4)));
        EXPECT_NE(IsWatched(browser.CurrentMovie()), seen);

        // One step, then a pause in which later steps wait their turn.
        QElapsedTimer pause;
        pause.start();
        Wheel(*dialog, -120);
        Wheel(*dialog, -120);
        Wheel(*dialog, -120);
        EXPECT_EQ(browser.Position(), 5);
        EXPECT_EQ(dialog->WaitingWheelSteps(), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->WaitingWheelSteps() == 0; }));
        EXPECT_EQ(browser.Position(), 7);
        EXPECT_GE(pause.elapsed(), 2 * CKodiDialog::kWheelPauseMs - 100); // timers may fire a little early
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->WheelPaused(); }));
        Wheel(*dialog, 120); // away from the user: back one
        EXPECT_EQ(browser.Position(), 6);

        QTest::mouseDClick(dialog.get(), Qt::LeftButton, Qt::NoModifier,
                           OnWindow(*dialog, 1500, rowY(RowOf(BreakingBad))));
        EXPECT_EQ(browser.GetLevel(), Level::Seasons);
        Key(*dialog, Qt::Key_Escape);
        dialog->close();
    }

    // The scroll bar of a long list: a click below the thumb moves the list.
    RowArray rows;
    for (int i = 0; i < 90; ++i)
        rows.append(Views().AllMovieRows[i % Views().AllMovieRows.size()]);
    Views().AllMovieRows = rows;
    auto dialog = Open(0);
    QTest::mousePress(dialog.get(), Qt::LeftButton, Qt::NoModifier, OnWindow(*dialog, 1894, 900));
    const int top = dialog->Browser().Top();
    EXPECT_GT(top, 40);
    Move(*dialog, OnWindow(*dialog, 1894, 300), Qt::LeftButton);
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, Qt::NoModifier, OnWindow(*dialog, 1894, 300));
    EXPECT_LT(dialog->Browser().Top(), top);
    EXPECT_EQ(dialog->Browser().Position(), 0);
}

// The canvas on a wide and a tall screen: stretched to 2560 x 1440 without
// bands, 1:1 on 1920 x 1200 with 60-pixel bands; movie, series, season,
// episode (with its plot), help and exit button all fit; screenshots.
TEST_F(TvModeWindowTest, ScreensAtTwoSizesFitAndKeepTheirBands)
{
    Store().plot[TheEnd] = QStringLiteral("A story that ends. It is told over two lines of the plot outline so "
                                          "that the wrapped text shows how it fills its room.");
    Store().runningTime[TheEnd] = 128;
    Store().year[TheEnd] = QStringLiteral("1999");
    Store().resolution[TheEnd] = QStringLiteral("1920x1080");
    Store().aspectRatio[TheEnd] = 4; // 2.35:1
    Store().subtitleLanguages[TheEnd] = QStringLiteral("B");
    WriteJpeg(GetCoversFolder() + QString::asprintf("/%06d.jpg", NumberOf(TheEnd)), 300, 450, Qt::darkRed);
    WriteJpeg(Backdrop(TheEnd), 1280, 720, Qt::darkGreen);
    // A VHS tape with a plot far longer than its room.
    Store().medium[Heat] = 5;
    Store().plot[Heat] = QStringLiteral("A group of professional bank robbers starts to feel the heat from police when "
                                        "they unknowingly leave a clue at their latest heist. ").repeated(6);
    WriteJpeg(GetCoversFolder() + QString::asprintf("/%06d.jpg", NumberOf(Heat)), 300, 450, Qt::darkRed);
    WriteJpeg(Backdrop(Heat), 1280, 720, Qt::darkGreen);
    // A VHS tape without a cover.
    Store().medium[Amelie] = 5;
    WriteJpeg(Backdrop(Amelie), 1280, 720, Qt::darkGreen);

    struct Shot
    {
        const char* name;
        int movie;
        std::vector<int> keys;
        bool plot;
    };
    const Shot shots[] = {
        {"movie", TheEnd, {}, false},
        {"movie-with-plot", TheEnd, {}, true},
        {"vhs-with-long-plot", Heat, {}, true},
        {"vhs-without-cover", Amelie, {}, true},
        {"help", TheEnd, {Qt::Key_H}, false},
        {"series", BreakingBad, {}, false},
        {"seasons", BreakingBad, {Qt::Key_Return}, false},
        {"episode", BreakingBad, {Qt::Key_Return, Qt::Key_Return}, false},
    };
    for (const QSize size : {QSize(2560, 1440), QSize(1920, 1200)}) {
        for (const Shot& shot : shots) {
            SCOPED_TRACE(shot.name);
            UpdateSettings([&](AppSettings& s) { s.ShowPlotOutlineInTVMode = shot.plot ? 1 : 0; });
            auto dialog = Open(RowOf(shot.movie), size);
            for (const int key : shot.keys)
                Key(*dialog, key);
            Move(*dialog, OnWindow(*dialog, 960, 10)); // the exit button
            Settle(*dialog);
            const QImage shown = dialog->grab().toImage();
            ASSERT_EQ(shown.size(), size);
            ExpectNothingCut(dialog->Screen(), shot.name);
            if (std::string_view(shot.name) == "vhs-without-cover" && size.height() == 1200) {
                // Where the cover would go, neither the backdrop nor the
                // panel shows through the open case.
                for (const QPoint at : {QPoint(120, 800), QPoint(300, 800), QPoint(250, 700)})
                    EXPECT_TRUE(Near(shown.pixel(at.x(), at.y() + 60), QColor(0x30, 0x30, 0x30), 24))
                        << at.x() << "," << at.y() << " " << std::hex << shown.pixel(at.x(), at.y() + 60);
            }
            if (std::string_view(shot.name) == "vhs-with-long-plot") {
                // The plot shows the whole lines its room holds, the last one
                // ending with an ellipsis.
                bool plotShown = false;
                for (const TvModeDrawnText& t : dialog->Screen().DrawnTexts())
                    if (t.wrapped && t.text.startsWith(QLatin1String("A group"))) {
                        plotShown = true;
                        EXPECT_TRUE(t.text.endsWith(QChar(0x2026))) << t.text.toStdString();
                        EXPECT_GE(t.text.count(QLatin1Char('\n')), 3) << t.text.toStdString();
                    }
                EXPECT_TRUE(plotShown);
            }
            EXPECT_EQ(LayoutFitReport(CheckLayoutFit(*dialog, QStringLiteral("TV mode"))), QString());
            shown.save(TestScreenshotFolder()
                       + QStringLiteral("/tv-mode-%1-%2x%3.png").arg(QLatin1String(shot.name)).arg(size.width()).arg(size.height()));
            if (size.height() == 1200) {
                EXPECT_EQ(shown.pixel(5, 30), qRgb(0, 0, 0));
                EXPECT_EQ(shown.pixel(5, 1170), qRgb(0, 0, 0));
            }
            if (std::string_view(shot.name) == "movie") {
                // The backdrop fills the canvas up to the edges.
                const int y = size.height() == 1200 ? 100 : 40;
                EXPECT_TRUE(Near(shown.pixel(size.width() / 2 - 300, y), Qt::darkGreen)) << std::hex << shown.pixel(size.width() / 2 - 300, y);
            }
        }
    }
    EXPECT_EQ(updaterStarts, 0); // the flag pictures are there
}

// The media flags of a movie and the file names they come from.
TEST(TvModeFlags, FilesFollowTheMediaFacts)
{
    const auto all = [](const QString&) { return true; };
    const auto only = [](std::initializer_list<const char*> files) {
        return [files](const QString& file) {
            for (const char* f : files)
                if (file == QLatin1String(f))
                    return true;
            return false;
        };
    };
    const auto names = [](const std::vector<TvModeFlag>& flags) {
        QStringList list;
        for (const TvModeFlag& f : flags)
            list << QStringLiteral("%1@%2").arg(f.file.section(u'/', 1)).arg(f.x);
        return list.join(u' ');
    };
    TvModeMediaFacts hd;
    hd.highDefinition = true;
    hd.aspectRatio = 2; // "16:9 Widescreen": "16.png", else 1.78
    hd.videoFormat = 10109; // codec 9, H.264
    hd.audioFormats = QStringLiteral("d");
    hd.subtitles = QStringLiteral("A");
    EXPECT_EQ(names(TvModeFlagFiles(hd, all)).toStdString(),
              "resolution/1080.png@394 aspectratio/16.png@500 videocodec/h264.png@606 audiocodec/dts51.png@712 "
              "subtitles/cc.png@818");
    EXPECT_EQ(names(TvModeFlagFiles(hd, only({"images/aspectratio/1.78.png", "images/videocodec/h264.png"}))).toStdString(),
              "aspectratio/1.78.png@394 videocodec/h264.png@500");

    TvModeMediaFacts dvd;
    dvd.resolution = QStringLiteral("720x576");
    EXPECT_EQ(names(TvModeFlagFiles(dvd, all)).toStdString(), "resolution/576.png@394");
    dvd.aspectRatio = 3; // "4:3": "4.png", else 1.33
    EXPECT_EQ(names(TvModeFlagFiles(dvd, only({"images/aspectratio/1.33.png"}))).toStdString(), "aspectratio/1.33.png@394");

    TvModeMediaFacts episode;
    episode.episode = true;
    episode.resolution = QStringLiteral("3840x2160");
    episode.highDefinition = true; // a movie's test does not count for an episode
    EXPECT_EQ(names(TvModeFlagFiles(episode, all)).toStdString(), "resolution/4k.png@394");
    TvModeMediaFacts unknown; // aspect ratio 0 has no flag
    EXPECT_TRUE(TvModeFlagFiles(unknown, all).empty());
}

// A title without a local backdrop fetches it from TheMovieDb once the
// user stays 500 ms; a fast walk over several such titles fetches only for
// the one it stops at. The file stays for the next visit.
TEST_F(TvModeWindowTest, MissingBackdropIsFetchedForTheTitleTheWalkStopsAt)
{
    TmdbFixtureSite site(*env);
    site.smallPictures = {"/back.jpg"};
    UpdateSettings([](AppSettings& s) { s.ImportBackdrops = 1; });
    for (const int movie : {Aliens, Alien3, ToyStory, ToyStory2})
        Store().tmdbId[movie] = QStringLiteral("348");

    auto dialog = Open(RowOf(Aliens), QSize(1920, 1080), false);
    // Walking on before the delay ends leaves the earlier titles alone.
    for (int i = 0; i < 3; ++i)
        Key(*dialog, Qt::Key_Down);
    ASSERT_EQ(dialog->Browser().CurrentMovie(), ToyStory2);
    Settle(*dialog);
    EXPECT_EQ(dialog->DownloadsStarted(), 1);
    EXPECT_TRUE(QFileInfo::exists(Backdrop(ToyStory2)));
    for (const int movie : {Aliens, Alien3, ToyStory})
        EXPECT_FALSE(QFileInfo::exists(Backdrop(movie))) << movie;
    const QImage canvas = dialog->Canvas();
    EXPECT_TRUE(Near(canvas.pixel(700, 300), Qt::darkCyan)) << std::hex << canvas.pixel(700, 300);

    // Back and forth: the fetched file is used, nothing more is asked.
    Key(*dialog, Qt::Key_Up);
    Settle(*dialog);
    Key(*dialog, Qt::Key_Down);
    Settle(*dialog);
    EXPECT_EQ(dialog->DownloadsStarted(), 2); // Toy Story only
    EXPECT_TRUE(QFileInfo::exists(Backdrop(ToyStory)));

    // Without the setting nothing is fetched; the fallback backdrop shows.
    UpdateSettings([](AppSettings& s) { s.ImportBackdrops = 0; });
    auto quiet = Open(RowOf(Alien3));
    EXPECT_EQ(quiet->DownloadsStarted(), 0);
    EXPECT_TRUE(Near(quiet->Canvas().pixel(700, 300), Qt::darkBlue)) << std::hex << quiet->Canvas().pixel(700, 300);
}

// With collections shown, a collection's item fetches the collection's
// backdrop ("c" file of the collection id); inside the opened collection a
// member fetches its own.
TEST_F(TvModeWindowTest, CollectionItemFetchesTheCollectionsBackdrop)
{
    TmdbFixtureSite site(*env);
    site.smallPictures = {"/back.jpg", "/collback.jpg"};
    UpdateSettings([](AppSettings& s) {
        s.ImportBackdrops = 1;
        s.ShowCollections = 1;
    });
    MovieStore& store = Store();
    store.collectionIds[0] = 8091; // the Alien collection under its TheMovieDb id
    for (const int movie : {Alien, Aliens, Alien3})
        store.collectionId[movie] = 8091;
    store.tmdbId[Alien] = QStringLiteral("348");

    auto dialog = Open(RowOf(Alien));
    ASSERT_TRUE(dialog->Browser().IsCollectionItem());
    EXPECT_EQ(dialog->DownloadsStarted(), 1);
    EXPECT_TRUE(QFileInfo::exists(GetBackdropsFolder() + QStringLiteral("/c008091.jpg")));
    EXPECT_FALSE(QFileInfo::exists(Backdrop(Alien)));
    EXPECT_EQ(site.RequestsTo("/3/collection/8091").size(), 1u);

    Key(*dialog, Qt::Key_Return); // the collection opens on its first member
    Settle(*dialog);
    EXPECT_EQ(dialog->Browser().CurrentMovie(), Alien);
    EXPECT_EQ(dialog->DownloadsStarted(), 2);
    EXPECT_TRUE(QFileInfo::exists(Backdrop(Alien)));
}

// S in the window reaches the series file when the series is left and when
// the window closes.
TEST_F(TvModeWindowTest, SeenStateIsSavedIntoTheSeriesFile)
{
    const auto grilled = [] {
        TVSeries series;
        EXPECT_TRUE(series.Load(NumberOf(BreakingBad)));
        return series.GetSeason(1)->GetEpisode(1)->seen;
    };
    auto dialog = Open(RowOf(BreakingBad));
    Key(*dialog, Qt::Key_Return);
    Key(*dialog, Qt::Key_Return);
    ASSERT_EQ(dialog->Browser().RowText(dialog->Browser().Position()), QStringLiteral("2. Grilled"));
    Key(*dialog, Qt::Key_S);
    EXPECT_FALSE(grilled()); // not yet written
    Key(*dialog, Qt::Key_Escape);
    Key(*dialog, Qt::Key_Escape);
    EXPECT_TRUE(grilled());

    Key(*dialog, Qt::Key_Return); // the specials, the first season not watched now
    Key(*dialog, Qt::Key_Up);
    Key(*dialog, Qt::Key_Return);
    Key(*dialog, Qt::Key_End);
    ASSERT_EQ(dialog->Browser().RowText(dialog->Browser().Position()), QStringLiteral("2. Grilled"));
    Key(*dialog, Qt::Key_S);
    Key(*dialog, Qt::Key_F10);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(grilled());
}

// An episode never analysed is read with MediaInfo once: its own flags show
// afterwards, the first episode of the first season fills the series'
// record too, and repaints start nothing more.
TEST_F(TvModeWindowTest, EpisodesAreAnalysedOnceWithMediaInfo)
{
    if (CMediaInfo::ProgramPath().isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    auto dialog = Open(RowOf(Dark));
    Key(*dialog, Qt::Key_Return); // season 1
    Key(*dialog, Qt::Key_Return); // "Secrets", hd-1080p.mkv
    Settle(*dialog);
    EXPECT_EQ(dialog->AnalysesStarted(), 1);
    const TVEpisode* secrets = dialog->Browser().CurrentEpisode();
    ASSERT_NE(secrets, nullptr);
    EXPECT_TRUE(secrets->resolution.startsWith(QStringLiteral("1920")));
    EXPECT_EQ(Store().resolution[Dark], secrets->resolution);
    EXPECT_EQ(DatabaseModified.load(), 1);
    EXPECT_TRUE(TvModeScreen::MediaFactsFor(dialog->Browser()).episode);
    for (int i = 0; i < 5; ++i)
        dialog->repaint();
    Key(*dialog, Qt::Key_Home);
    Key(*dialog, Qt::Key_Down);
    Settle(*dialog);
    EXPECT_EQ(dialog->AnalysesStarted(), 1);

    Key(*dialog, Qt::Key_Down); // "Lies", uhd-2160p.mp4: the series record stays
    Settle(*dialog);
    EXPECT_EQ(dialog->AnalysesStarted(), 2);
    EXPECT_TRUE(dialog->Browser().CurrentEpisode()->resolution.startsWith(QStringLiteral("3840")));
    EXPECT_TRUE(Store().resolution[Dark].startsWith(QStringLiteral("1920")));
    Key(*dialog, Qt::Key_Escape);
    Key(*dialog, Qt::Key_Escape);
    TVSeries saved;
    ASSERT_TRUE(saved.Load(NumberOf(Dark)));
    EXPECT_TRUE(saved.GetSeason(0)->GetEpisode(1)->resolution.startsWith(QStringLiteral("3840")));
}

// A file the analysis cannot read is tried once per session, not at every
// repaint; closing while an analysis runs ends it at once.
TEST_F(TvModeWindowTest, FailedAnalysisIsNotRepeatedAndCloseEndsTheWorker)
{
    const QString runs = env->tree().path(QStringLiteral("runs.txt"));
    const QString program = env->tree().path(QStringLiteral("fake-mediainfo"));
    const auto writeProgram = [&](const QString& body) {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("#!/bin/sh\necho run >> '" + runs + "'\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const auto runCount = [&] {
        QFile file(runs);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    writeProgram(QStringLiteral("exit 1"));
    UpdateSettings([&](AppSettings& s) { s.MediaInfoPath = program; });

    auto dialog = Open(RowOf(Dark));
    Key(*dialog, Qt::Key_Return);
    Key(*dialog, Qt::Key_Return);
    Settle(*dialog);
    for (int i = 0; i < 5; ++i) {
        dialog->repaint();
        Key(*dialog, Qt::Key_Down);
        Key(*dialog, Qt::Key_Up);
        Settle(*dialog);
    }
    EXPECT_EQ(runCount(), 2); // each episode once
    EXPECT_TRUE(dialog->Browser().CurrentEpisode()->resolution.isEmpty());
    dialog->close();

    // A slow analysis under way when the window closes.
    writeProgram(QStringLiteral("exec sleep 30"));
    auto slow = Open(RowOf(Dark));
    Key(*slow, Qt::Key_Return);
    Key(*slow, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runCount() == 3; }, 10000));
    ASSERT_TRUE(slow->Busy());
    QElapsedTimer closing;
    closing.start();
    Key(*slow, Qt::Key_F10);
    slow.reset();
    EXPECT_LT(closing.elapsed(), 5000);
    QCoreApplication::processEvents(); // a late result would land here
}

// A backdrop download under way when the window closes ends with it.
TEST_F(TvModeWindowTest, CloseDuringADownloadEndsIt)
{
    TmdbFixtureSite site(*env);
    CannedReply stalled = CannedReply::Text(std::string(4000, ' '), "application/json");
    stalled.stallAfter = 10;
    env->server().reply("/3/movie/348", stalled);
    UpdateSettings([](AppSettings& s) { s.ImportBackdrops = 1; });
    Store().tmdbId[Aliens] = QStringLiteral("348");
    auto dialog = std::make_unique<CKodiDialog>();
    dialog->SetStartPosition(RowOf(Aliens));
    dialog->Open(QSize(1280, 720));
    // The window's own events (its delay timer) must run meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return env->server().received("/3/movie/348"); }, 10000));
    QElapsedTimer closing;
    closing.start();
    dialog->close();
    dialog.reset();
    EXPECT_LT(closing.elapsed(), 5000);
    QCoreApplication::processEvents();
}
