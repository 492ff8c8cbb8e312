// The poster viewer: the fit steps, the slideshow's next row, clicks and
// mouse movements as tables; then the poster window over the fixture
// collection (keys, clicks, arrows, placeholder, caption, slideshow with its
// timers and mouse guard), the layer that closes at once without posters,
// and the main window's poster commands and collection view.
#include "mainwindow/posters/CBackdropDialog.h"
#include "mainwindow/posters/CPosterDialog.h"
#include "mainwindow/model/PosterViewerRules.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/dialog/MainDialog.h"
#include "platform/picture/JpegCodec.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each case runs FitPosterSize by itself, with no window. The height decides the result: in every
// row but the empty one, the fitted height equals the screen's height, even when the width then
// exceeds the screen.
TEST(PosterViewerRules, FitStepsTable)
{
    struct Case
    {
        QSize picture;
        QSize screen;
        QSize fitted;
    };
    // The steps can be followed in the 2000 x 1000 case on 800 x 600: to the height gives 1200 x
    // 600, to the width 800 x 400, back up to the height 1200 x 600. Cutting to integers shows in
    // the two uneven cases: 333 * 700 / 500 = 466.2 becomes 466, and 1001 * 700 / 1000 = 700.7
    // becomes 700.
    const Case cases[] = {
        // Smaller than the screen: enlarged to its height.
        {{300, 450}, {800, 600}, {400, 600}},
        // A portrait poster larger than the screen: reduced to its height.
        {{1000, 1500}, {800, 600}, {400, 600}},
        // Exactly the screen.
        {{800, 600}, {800, 600}, {800, 600}},
        // Wide and large: to the height, then to the width, then back up to
        // the height (the sides are cut off the screen).
        {{2000, 1000}, {800, 600}, {1200, 600}},
        // Wide and small: only the last step.
        {{400, 100}, {800, 600}, {2400, 600}},
        // Sizes are cut to integers from the proportion before each step.
        {{333, 500}, {1000, 700}, {466, 700}},
        {{1001, 1000}, {1000, 700}, {700, 700}},
        // The 1 x 1 stand-in of a missing poster becomes a square.
        {{1, 1}, {800, 600}, {600, 600}},
        // No pixels: nothing to fit.
        {{0, 0}, {800, 600}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPosterSize(c.picture, c.screen), c.fitted) << c.picture.width() << "x" << c.picture.height();
}

// Three rules are checked as plain functions, without a window or timers: which row a slideshow
// goes to, what a click at a point means, and when a mouse movement is clear enough to end a
// slideshow.
TEST(PosterViewerRules, SlideshowNextRowClicksAndMovements)
{
    struct Step
    {
        // The rows that have a poster; the callback passed to NextSlideshowRow answers from this
        // set.
        QSet<int> posters;
        int count;
        int row;
        int next;
    };
    // The search starts after the current row and comes back to that row last. With posters on 1
    // and 2 of three rows, row 2 wraps to 0, finds none there and ends on 1. With the single
    // poster on 4 of five rows, it passes 0 to 3 and returns to 4.
    const Step steps[] = {
        {{0, 3}, 5, 0, 3},    // rows without a poster are skipped
        {{0, 3}, 5, 3, 0},    // past the last row it wraps to 0
        {{2}, 5, 2, 2},       // the only poster is shown again
        {{}, 5, 1, 1},        // no poster at all: back at the start
        {{0}, 1, 0, 0},       // one row
        {{4}, 5, 4, 4},
        {{1, 2}, 3, 2, 1},
    };
    for (const Step& s : steps)
        EXPECT_EQ(NextSlideshowRow(s.row, s.count, [&](int row) { return s.posters.contains(row); }), s.next)
            << "from row " << s.row;

    struct Click
    {
        int x, y;
        PosterClick action;
    };
    // The points lie on both sides of each edge for a window 800 wide. The close box takes x 741
    // to 789 and y 11 to 59, so 740, 790, y 10 and y 60 already count as the picture and step on.
    // Stepping back ends at x = 49; 50 steps on.
    const Click clicks[] = {
        {741, 11, PosterClick::Close},   {789, 59, PosterClick::Close},  {765, 30, PosterClick::Close},
        {740, 30, PosterClick::Next},    {790, 30, PosterClick::Next},   {765, 10, PosterClick::Next},
        {765, 60, PosterClick::Next},    {49, 300, PosterClick::Previous}, {0, 0, PosterClick::Previous},
        {50, 300, PosterClick::Next},    {400, 300, PosterClick::Next},
    };
    for (const Click& c : clicks)
        EXPECT_EQ(ClassifyPosterClick(c.x, c.y, 800), c.action) << c.x << "," << c.y;

    // Both axes must differ from the stored point by more than 3 pixels, in either direction: (96,
    // 110) is 4 to the left and 10 down and ends the slideshow, while (103, 120) fails on x.
    const QPoint stored(100, 100);
    EXPECT_TRUE(MovementEndsSlideshow(stored, {104, 104}));
    EXPECT_TRUE(MovementEndsSlideshow(stored, {96, 110}));
    EXPECT_FALSE(MovementEndsSlideshow(stored, {103, 120})) << "3 pixels is not more than 3";
    EXPECT_FALSE(MovementEndsSlideshow(stored, {150, 100})) << "along one axis only";
    EXPECT_FALSE(MovementEndsSlideshow(stored, {100, 150}));
}

// The fixture collection with posters for The End (1), Alien's collection
// (c000011) and Casablanca (000011); the shown list holds the rows below.
class PosterViewer : public MainWindowTest
{
protected:
    // After this the rows are 0 The End, 1 Theory, 2 Alien, 3 Heat and 4 Casablanca, with posters
    // for 0, 2 and 4. The tests below rely on these numbers. The three picture sizes differ on
    // purpose: smaller than the 800 x 600 test screen, larger in portrait, and wide.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startUp();
        BuildFixtureCollection();
        Settings().ShowCollections = 1;
        Settings().PosterSubtitles = 1;
        Settings().PosterSlideShowInterval = 5;
        writePoster(QStringLiteral("000001.jpg"), QSize(300, 450), Qt::darkRed);
        writePoster(QStringLiteral("c000011.jpg"), QSize(1000, 1500), Qt::darkGreen);
        writePoster(QStringLiteral("000011.jpg"), QSize(2000, 1000), Qt::darkBlue);
        showRows({Fixture::TheEnd, Fixture::Theory, Fixture::Alien, Fixture::Heat, Fixture::Casablanca});
    }
    void TearDown() override
    {
        // The hook is static and the tests install lambdas that refer to their own local
        // variables, so it must be emptied before another test can open a poster window.
        CBackdropDialog::SetPosterWindowHook({});
        MainWindowTest::TearDown();
    }

    // Writes a picture of one flat colour, so that a test can tell poster, layer and caption apart
    // by reading single pixels. The function has to return void because ASSERT_TRUE leaves it with
    // a plain return.
    void writePoster(const QString& name, const QSize& size, Qt::GlobalColor colour)
    {
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        QString error;
        const QByteArray jpeg = EncodeJpeg(image, 90, error);
        QFile file(GetPostersFolder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }

    // Replaces the shown list in the shared view state directly, without a main window. Both flags
    // are cleared so that the rows come from AllMovieRows and not from a collection or a search
    // result. A test may call it again before opening its poster window.
    static void showRows(const QVector<int>& movies)
    {
        Views().AllMovieRows.clear();
        for (const int movie : movies)
            Views().AllMovieRows.append(movie);
        Views().ShowCollectionRows = false;
        Views().ShowResultRows = false;
    }

    // A poster window at the row, shown without a modal loop.
    std::unique_ptr<CPosterDialog> open(int row, bool slideshow = false)
    {
        // Screen, row and slideshow mode are set before show(), so the window is in its final
        // state when the caller gets it. The caller owns it and can go on testing at once, since
        // show() does not block as exec() would.
        auto poster = std::make_unique<CPosterDialog>();
        poster->SetScreenRect(QRect(0, 0, 800, 600));
        poster->SetRow(row);
        poster->SetSlideShow(slideshow ? 1 : 0);
        poster->show();
        return poster;
    }

    // Takes the key as an int because the key tables store it that way.
    static void press(QWidget& window, int key) { QTest::keyClick(&window, Qt::Key(key)); }

    // Sends the movement straight to the window, without moving the real pointer. QCursor::pos()
    // therefore stays a fixed reference for the offsets in a test, and the effect can be checked
    // on the next line because sendEvent() returns after the event was handled.
    static void moveTo(QWidget& window, const QPoint& global)
    {
        QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
    }

    // The window over a black layer of 210/255 on a grey screen.
    static QImage composite(CPosterDialog& poster)
    {
        // Where the poster window paints nothing, the darkened grey remains: 200 * (255 - 210) /
        // 255 is about 35. The pixel checks use this, with limits such as "below 60" for a place
        // that shows the layer.
        QImage shot(poster.size(), QImage::Format_RGB32);
        shot.fill(QColor(200, 200, 200));
        QPainter painter(&shot);
        painter.fillRect(shot.rect(), QColor(0, 0, 0, CBackdropDialog::Opacity));
        painter.drawPixmap(0, 0, poster.grab());
        return shot;
    }
};

TEST_F(PosterViewer, FilesAndCaptionsFollowTheCollectionView)
{
    const QString posters = GetPostersFolder();
    EXPECT_EQ(PosterFileOfMovie(Fixture::TheEnd), posters + QStringLiteral("/000001.jpg"));
    EXPECT_EQ(PosterCaptionOfMovie(Fixture::TheEnd), QStringLiteral("The End (1998)"));
    // Outside a collection view a member stands for its collection.
    EXPECT_EQ(PosterFileOfMovie(Fixture::Alien), posters + QStringLiteral("/c000011.jpg"));
    EXPECT_EQ(PosterCaptionOfMovie(Fixture::Alien), QStringLiteral("Alien Collection"));
    EXPECT_EQ(PosterFileOfMovie(Fixture::Casablanca), posters + QStringLiteral("/000011.jpg"));
    // With an empty year the caption is the bare title, without an empty pair of brackets.
    Store().year[Fixture::Metropolis] = QString();
    EXPECT_EQ(PosterCaptionOfMovie(Fixture::Metropolis), QStringLiteral("Metropolis"));

    // Inside a collection view the same movie stands for itself. The path names "000004.jpg"
    // although the list of files below does not contain it, so PosterFileOfMovie gives the
    // expected name and does not promise that the file exists.
    Views().ShowCollectionRows = true;
    EXPECT_EQ(PosterFileOfMovie(Fixture::Alien), posters + QStringLiteral("/000004.jpg"));
    EXPECT_EQ(PosterCaptionOfMovie(Fixture::Alien), QStringLiteral("Alien (1979)"));

    EXPECT_EQ(ListPosterNames(posters),
              (QSet<QString>{QStringLiteral("000001.jpg"), QStringLiteral("c000011.jpg"),
                             QStringLiteral("000011.jpg")}));
}

TEST_F(PosterViewer, KeysStepThroughTheRowsAndShowThePlaceholder)
{
    auto poster = open(0);
    EXPECT_EQ(poster->geometry(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(poster->IsAtFirst());
    EXPECT_FALSE(poster->HasNoPoster());
    EXPECT_EQ(poster->GetMovie(), Fixture::TheEnd);
    struct KeyStep
    {
        int key;
        int row;
    };
    // The steps build on each other: each row is reached from the one before, so a step can't be
    // moved or removed alone. Right at row 4 and PageUp at row 0 check that the ends hold instead
    // of wrapping, unlike the slideshow.
    const KeyStep steps[] = {
        {Qt::Key_Left, 0},     {Qt::Key_Right, 1}, {Qt::Key_Down, 2},   {Qt::Key_PageDown, 3},
        {Qt::Key_End, 4},      {Qt::Key_Right, 4}, {Qt::Key_Up, 3},     {Qt::Key_PageUp, 2},
        {Qt::Key_Left, 1},     {Qt::Key_Home, 0},  {Qt::Key_PageUp, 0},
    };
    for (const KeyStep& step : steps) {
        // Read before the key press, so that the difference belongs to this step alone.
        const int loads = poster->LoadCount();
        press(*poster, step.key);
        EXPECT_EQ(poster->GetRow(), step.row) << "key " << step.key;
        // Every step loads the row's poster, also one that stays.
        EXPECT_EQ(poster->LoadCount(), loads + 1);
        EXPECT_EQ(poster->IsAtFirst(), step.row == 0);
        EXPECT_EQ(poster->IsAtLast(), step.row == 4);
    }
    // Theory has no poster: the placeholder; the next row's poster loads.
    press(*poster, Qt::Key_Right);
    EXPECT_TRUE(poster->HasNoPoster());
    EXPECT_EQ(poster->GetMovie(), Fixture::Theory);
    const QImage placeholder = composite(*poster);
    EXPECT_TRUE(placeholder.save(ScreenshotFolder() + QStringLiteral("/poster-viewer-placeholder.png"), "PNG"));
    press(*poster, Qt::Key_Right);
    // Row 2 is Alien, a member without a file of its own; the poster of its collection counts as
    // its poster.
    EXPECT_FALSE(poster->HasNoPoster());

    EXPECT_TRUE(poster->isVisible());
    press(*poster, Qt::Key_Escape);
    EXPECT_FALSE(poster->isVisible());
    // Escape ends the window with Accepted, the same result as a click on the close box.
    EXPECT_EQ(poster->result(), QDialog::Accepted);
}

TEST_F(PosterViewer, ArrowsCloseBoxAndCaptionArePaintedWhereTheyBelong)
{
    auto poster = open(0);
    const QSize client = poster->size();
    QImage shot = composite(*poster);
    // A poster of 300 x 450 is enlarged to the screen's height, centred.
    EXPECT_EQ(poster->PictureSize(), QSize(400, 600));
    // The poster is 400 wide on a screen of 800, so it covers x from 200 to 599; x = 150 lies
    // outside it and shows the darkened grey of about 35.
    EXPECT_LT(shot.pixelColor(150, 300).red(), 60) << "left of the poster the layer shows through";
    EXPECT_GT(shot.pixelColor(400, 200).red(), 100) << "the red poster in the middle";
    // Looks for a bright pixel, as the arrows and the close box contain. The flat posters and the
    // layer stay far below 200 in grey: dark red gives about 44. The lambda refers to the variable
    // "shot", so after a new composite() it searches the new picture.
    auto whiteIn = [&](const QRect& box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qGray(shot.pixel(x, y)) > 200)
                    return true;
        return false;
    };
    // At row 0: the right arrow and the close box, no left arrow.
    EXPECT_TRUE(whiteIn(CPosterDialog::RightArrowBox(client)));
    EXPECT_FALSE(whiteIn(CPosterDialog::LeftArrowBox(client)));
    EXPECT_TRUE(whiteIn(CPosterDialog::CloseBox(client)));
    // The caption's text in its colour near the bottom.
    bool captionBlue = false;
    // Searches y 510 to 579 and x 250 to 549 and stops at the first hit. Asking for little red as
    // well as much blue keeps white pixels from being taken for the caption.
    for (int y = client.height() - 90; y < client.height() - 20 && !captionBlue; ++y)
        for (int x = 250; x < 550 && !captionBlue; ++x)
            captionBlue = QColor(shot.pixel(x, y)).blue() > 200 && QColor(shot.pixel(x, y)).red() < 150;
    EXPECT_TRUE(captionBlue);
    EXPECT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/poster-viewer.png"), "PNG"));

    // Row 4 is Casablanca, the last one, so the arrows must now be the other way round: left
    // shown, right hidden.
    poster->ShowLastPoster();
    shot = composite(*poster);
    // The wide poster of 2000 x 1000 fills the height and is cut at the sides.
    EXPECT_EQ(poster->PictureSize(), QSize(1200, 600));
    EXPECT_FALSE(whiteIn(CPosterDialog::RightArrowBox(client)));
    EXPECT_TRUE(whiteIn(CPosterDialog::LeftArrowBox(client)));

    // Without "PosterSubtitles" there is no caption.
    Settings().PosterSubtitles = 0;
    // Going back to row 0 loads the poster again with the changed setting. Its dark red holds no
    // blue, so a blue pixel in the band could come from the caption alone.
    poster->ShowFirstPoster();
    shot = composite(*poster);
    // ASSERT stops at the first wrong pixel; EXPECT could report up to 70 * 300 = 21000 of them.
    for (int y = client.height() - 90; y < client.height() - 20; ++y)
        for (int x = 250; x < 550; ++x)
            ASSERT_FALSE(QColor(shot.pixel(x, y)).blue() > 200 && QColor(shot.pixel(x, y)).red() < 150);
}

TEST_F(PosterViewer, ClicksStepBackOnOrClose)
{
    // Starts in the middle, at row 2, so that a step in either direction changes the row.
    auto poster = open(2);
    QTest::mouseClick(poster.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_EQ(poster->GetRow(), 3);
    QTest::mouseClick(poster.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 300));
    EXPECT_EQ(poster->GetRow(), 2);
    QTest::mouseClick(poster.get(), Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_EQ(poster->GetRow(), 2) << "only the left button";
    // At row 0 a step back has nowhere to go; the click must neither wrap to the last row nor
    // close the window.
    poster->ShowFirstPoster();
    QTest::mouseClick(poster.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 300));
    EXPECT_EQ(poster->GetRow(), 0) << "left of x = 50 at row 0 reloads row 0";
    EXPECT_TRUE(poster->isVisible());
    QTest::mouseClick(poster.get(), Qt::LeftButton, Qt::NoModifier, QPoint(765, 30));
    EXPECT_FALSE(poster->isVisible());
    EXPECT_EQ(poster->result(), QDialog::Accepted);
}

TEST_F(PosterViewer, WithOneRowBothArrowsAreHiddenAndStepsReload)
{
    showRows({Fixture::Casablanca});
    auto poster = open(0);
    EXPECT_TRUE(poster->IsAtFirst());
    EXPECT_TRUE(poster->IsAtLast());
    const int loads = poster->LoadCount();
    // Four keys give four loads, although row 0 is the only target: a step at the end of the list
    // still loads the poster again.
    for (const int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home})
        press(*poster, key);
    EXPECT_EQ(poster->GetRow(), 0);
    EXPECT_EQ(poster->LoadCount(), loads + 4);
}

TEST_F(PosterViewer, SlideshowSkipsRowsWithoutPosterOnItsTimer)
{
    // The setting counts seconds and the timer milliseconds, so 7 becomes 7000. It differs from
    // the 5 of SetUp to show that the value is really read, and must be set before the window is
    // opened.
    Settings().PosterSlideShowInterval = 7;
    auto poster = open(0, true);
    EXPECT_EQ(poster->SlideTimer().interval(), 7000);
    EXPECT_TRUE(poster->SlideTimer().isActive());
    EXPECT_EQ(poster->GuardTimer().interval(), CPosterDialog::MouseGuardMs);
    EXPECT_TRUE(poster->GuardTimer().isActive());
    // Rows: The End (poster), Theory (none), Alien (its collection's),
    // Heat (none), Casablanca (own).
    const int expected[] = {2, 4, 0, 2};
    for (const int row : expected) {
        // The tick is called directly, so the test need not wait seven seconds for each row.
        // Starting at 0, it skips 1 to reach 2, skips 3 to reach 4, then wraps to 0.
        poster->SlideshowTick();
        EXPECT_EQ(poster->GetRow(), row);
        EXPECT_FALSE(poster->HasNoPoster());
        EXPECT_TRUE(poster->SlideTimer().isActive()) << "started again after every tick";
    }
    // Neither arrows nor close box in a slideshow.
    const QImage shot = composite(*poster);
    // The last tick left Alien's portrait poster on the screen, which covers x 200 to 599. Both
    // boxes lie at the edges beside it, where the dark layer must show.
    for (const QRect& box : {CPosterDialog::CloseBox(poster->size()), CPosterDialog::LeftArrowBox(poster->size())})
        EXPECT_LT(qGray(shot.pixel(box.center())), 100);

    // A real short interval steps on by itself.
    poster->close();
    poster = std::make_unique<CPosterDialog>();
    poster->SetScreenRect(QRect(0, 0, 800, 600));
    poster->SetSlideShow(1);
    // Takes milliseconds, unlike the setting, and is called before show() so that the slideshow
    // starts with the short interval.
    poster->SetIntervalMs(20);
    poster->show();
    // The slideshow goes round 0, 2 and 4, so a check that misses row 4 in its 20 ms gets another
    // chance on the next round.
    EXPECT_TRUE(QTest::qWaitFor([&] { return poster->GetRow() == 4; }, 5000));
}

TEST_F(PosterViewer, SlideshowWithOnePosterShowsItAgain)
{
    // The one poster is in the middle row, so each tick has to pass row 2, wrap, pass row 0 and
    // come back to row 1.
    showRows({Fixture::Theory, Fixture::TheEnd, Fixture::Heat});
    auto poster = open(1, true);
    for (int tick = 0; tick < 3; ++tick) {
        const int loads = poster->LoadCount();
        poster->SlideshowTick();
        EXPECT_EQ(poster->GetRow(), 1);
        // One load per tick: the rows that were skipped are not loaded on the way.
        EXPECT_EQ(poster->LoadCount(), loads + 1);
    }
}

TEST_F(PosterViewer, SlideshowClosesOnKeysClicksAndClearMovementsAfterTheGuard)
{
    {
        auto poster = open(0, true);
        // Right would step on in the normal viewer; in a slideshow it has to close the window
        // instead.
        press(*poster, Qt::Key_Right);
        EXPECT_FALSE(poster->isVisible()) << "any key closes a slideshow";
    }
    {
        auto poster = open(0, true);
        QTest::mouseClick(poster.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        EXPECT_FALSE(poster->isVisible()) << "any click closes a slideshow";
    }
    auto poster = open(0, true);
    ASSERT_TRUE(poster->IsMouseGuarded());
    const QPoint start = QCursor::pos();
    // 40 pixels on both axes would end the slideshow if the guard were not on.
    moveTo(*poster, start + QPoint(40, 40));
    EXPECT_TRUE(poster->isVisible()) << "the guard keeps movements from closing it";
    // Ends the guard by hand instead of waiting for its timer, and must stop that timer too.
    poster->EndMouseGuard();
    EXPECT_FALSE(poster->IsMouseGuarded());
    EXPECT_FALSE(poster->GuardTimer().isActive());
    // Read again after the guard has ended; the offsets below count from this point. The test
    // needs the real pointer to keep still meanwhile.
    const QPoint stored = QCursor::pos();
    moveTo(*poster, stored + QPoint(30, 2));
    // Each movement is measured from the stored point, not from the previous one. From (30, 2) to
    // (-1, -30) the pointer moves 31 and 32 pixels, which would close the window if the stored
    // point followed the movements.
    moveTo(*poster, stored + QPoint(-1, -30));
    moveTo(*poster, stored + QPoint(3, 3));
    EXPECT_TRUE(poster->isVisible()) << "more than 3 pixels along one axis only";
    moveTo(*poster, stored + QPoint(4, -4));
    EXPECT_FALSE(poster->isVisible());

    // The guard ends by itself after its time.
    auto timed = open(0, true);
    // The limit of five seconds has to stay above CPosterDialog::MouseGuardMs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timed->IsMouseGuarded(); }, 5000));
}

TEST_F(PosterViewer, LayerClosesAtOnceWithoutPostersAndKeepsItsStartRow)
{
    int posterWindows = 0;
    // The hook gets the poster window while exec() is running. It queues its steps with a zero
    // timer, so that they run in the window's own modal loop; the Escape at the end is needed, or
    // exec() would not return.
    CBackdropDialog::SetPosterWindowHook([&](CPosterDialog& poster) {
        ++posterWindows;
        EXPECT_EQ(poster.GetRow(), 1);
        EXPECT_TRUE(poster.IsSlideShow());
        QTimer::singleShot(0, &poster, [&poster] {
            EXPECT_EQ(poster.geometry(), QRect(0, 0, 640, 480));
            poster.ShowNextPoster();
            poster.ShowNextPoster();
            QTest::keyClick(&poster, Qt::Key_Escape);
        });
    });
    {
        CBackdropDialog layer;
        layer.SetScreenRect(QRect(0, 0, 640, 480));
        layer.SetSlideShow(1);
        layer.SetStartRow(1);
        EXPECT_EQ(layer.exec(), QDialog::Accepted);
        // The poster window went on two rows from 1, but that is its own row; the layer still
        // reports where it began.
        EXPECT_EQ(layer.GetStartRow(), 1) << "stepping does not change the start row";
        EXPECT_EQ(posterWindows, 1);
        EXPECT_EQ(layer.windowOpacity(), 210 / 255.0);
        EXPECT_EQ(layer.PosterWindow(), nullptr);
    }

    // Without any ".jpg" file in the Posters folder no poster window opens.
    for (const QString& name : QDir(GetPostersFolder()).entryList(QDir::Files))
        QFile::remove(GetPostersFolder() + u'/' + name);
    // A file of another type keeps the folder from being empty, so the layer has to look at the
    // extension and not merely count files.
    QFile(GetPostersFolder() + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    CBackdropDialog layer;
    layer.SetStartRow(1);
    EXPECT_EQ(layer.exec(), QDialog::Accepted);
    EXPECT_FALSE(layer.isVisible());
    // The hook is still installed, so an unchanged count proves that no second poster window was
    // made.
    EXPECT_EQ(posterWindows, 1);
}

class PosterCommands : public FixtureWindowTest
{
protected:
    void TearDown() override
    {
        CBackdropDialog::SetPosterWindowHook({});
        FixtureWindowTest::TearDown();
    }
};

// EnterKey is sent through the command dispatch in three situations: on a movie row, on a
// collection row and inside the opened collection. Each one starts from the selection and view the
// previous one left.
TEST_F(PosterCommands, DoubleClickShowsThePosterAndOpensCollections)
{
    setSetting(QStringLiteral("DoubleClickMode"), 3);
    setSetting(QStringLiteral("ShowCollections"), 1);
    run([&](MainDialog& dialog) {
        QDir().mkpath(GetPostersFolder());
        // An empty file is enough here: the poster window opens although there is no picture to
        // decode.
        QFile(GetPostersFolder() + QStringLiteral("/000011.jpg")).open(QIODevice::WriteOnly);
        const int casablanca = GetRowOfMovie(Fixture::Casablanca);
        ASSERT_GE(casablanca, 0);
        dialog.SelectRow(casablanca);
        // -1 is no row, so it shows whether the hook ran; it is set back before the collection row
        // is tried.
        int startRow = -1;
        CBackdropDialog::SetPosterWindowHook([&](CPosterDialog& poster) {
            startRow = poster.GetRow();
            EXPECT_FALSE(poster.IsSlideShow());
            QTimer::singleShot(0, &poster, [&poster] {
                // Home moves the viewer to row 0 before it closes. The selection checks afterwards
                // can then tell the start row from the row shown last.
                QTest::keyClick(&poster, Qt::Key_Home);
                QTest::keyClick(&poster, Qt::Key_Escape);
            });
        });
        // Returns after the viewer was closed, so startRow is already filled in on the next line.
        dialog.Dispatch().Dispatch(Cmd::EnterKey);
        EXPECT_EQ(startRow, casablanca);
        // The start row is selected again, whichever poster was shown last.
        EXPECT_EQ(dialog.CurrentMovie(), Fixture::Casablanca);
        EXPECT_EQ(dialog.List()->CurrentMovie(), Fixture::Casablanca);

        // A collection row opens its collection whatever the mode says.
        startRow = -1;
        dialog.SelectRow(GetRowOfMovie(Fixture::Alien));
        ASSERT_FALSE(Views().ShowCollectionRows);
        dialog.Dispatch().Dispatch(Cmd::EnterKey);
        EXPECT_EQ(startRow, -1);
        EXPECT_TRUE(Views().ShowCollectionRows);
        // The id matches the number in the collection's poster name, "c000011.jpg".
        EXPECT_EQ(Views().OpenCollectionId, 11);
        QStringList titles = ShownTitles(dialog);
        // Sorted because the test is about which movies are shown, not about their order.
        titles.sort();
        EXPECT_EQ(titles, (QStringList{QStringLiteral("Alien"), QStringLiteral("Alien 3"), QStringLiteral("Aliens")}));
        EXPECT_EQ(dialog.CurrentMovie(), GetMovieOfRow(0));
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Back)->isEnabled());
        // Inside the collection view a double-click shows the member's poster.
        dialog.Dispatch().Dispatch(Cmd::EnterKey);
        // Opening the collection selected its first row, so the viewer starts at 0.
        EXPECT_EQ(startRow, 0);
        dialog.Dispatch().Dispatch(Cmd::Back);
        EXPECT_FALSE(Views().ShowCollectionRows);
    });
}

TEST_F(PosterCommands, SlideshowCommandNeedsTheActiveWindowAndRows)
{
    run([&](MainDialog& dialog) {
        QDir().mkpath(GetPostersFolder());
        QFile(GetPostersFolder() + QStringLiteral("/000001.jpg")).open(QIODevice::WriteOnly);
        int runs = 0;
        CBackdropDialog::SetPosterWindowHook([&](CPosterDialog& poster) {
            ++runs;
            EXPECT_TRUE(poster.IsSlideShow());
            // Any key closes a slideshow; without one, StartPosterSlideShow would not come back.
            QTimer::singleShot(0, &poster, [&poster] { QTest::keyClick(&poster, Qt::Key_Space); });
        });
        dialog.activateWindow();
        // Activation is up to the window system and takes time. GTEST_SKIP returns from this
        // lambda, so the steps below are not run without the focus.
        if (!QTest::qWaitForWindowActive(&dialog, 2000))
            GTEST_SKIP() << "the platform gives no window the focus";
        dialog.StartPosterSlideShow();
        EXPECT_EQ(runs, 1);
        // The window is still active and the poster file still there, so the empty list is the one
        // difference from the first call.
        Views().AllMovieRows.clear();
        dialog.StartPosterSlideShow();
        EXPECT_EQ(runs, 1) << "no rows, no slideshow";
    });
}

} // namespace
