// The bookshelf's cover cache and loader, and the shelf in the main window:
// cases drawn from the rows, covers arriving from the loader, clicks that
// the list follows, a screenshot of every built-in style, and labels shown
// from kept pictures as they are drawn.
#include "mainwindow/bookshelf/CBookShelf.h"

#include "app/AppSettings.h"
#include "collection/BookshelfBackground.h"
#include "collection/MovieFiles.h"
#include "collection/MovieViews.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/dialog/MainDialog.h"
#include "mainwindow/editing/MovieEditorDriver.h"
#include "platform/picture/JpegCodec.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/mainwindow/support/TextRecordingPage.h"
#include "tests/support/ScreenshotFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray CoverJpeg(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 3, Qt::white);
    painter.end();
    QString error;
    return EncodeJpeg(image, 85, error);
}

Picture Filled(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return Picture(image);
}

} // namespace

TEST(BookshelfCoverCache, KeepsWithinItsByteLimitDroppingTheOldestFirst)
{
    const Picture one = Filled(100, 100); // 40,000 bytes of pixels
    BookshelfCoverCache cache(100'000);
    cache.Insert({QStringLiteral("a"), 1}, one);
    cache.Insert({QStringLiteral("b"), 1}, one);
    EXPECT_EQ(cache.Count(), 2);
    cache.Insert({QStringLiteral("c"), 1}, one);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.Find({QStringLiteral("a"), 1}), nullptr);
    EXPECT_NE(cache.Find({QStringLiteral("c"), 1}), nullptr);
    EXPECT_LE(cache.Bytes(), cache.Limit());
    // Another modification time is another cover.
    EXPECT_EQ(cache.Find({QStringLiteral("c"), 2}), nullptr);
    // A cover that did not decode is remembered as empty.
    cache.Insert({QStringLiteral("bad"), 1}, Picture());
    ASSERT_NE(cache.Find({QStringLiteral("bad"), 1}), nullptr);
    EXPECT_FALSE(cache.Find({QStringLiteral("bad"), 1})->IsValid());
    // One cover larger than the whole budget still stays while it is the newest.
    cache.Insert({QStringLiteral("huge"), 1}, Filled(400, 400));
    EXPECT_EQ(cache.Count(), 1);
    cache.SetLimit(1);
    EXPECT_EQ(cache.Count(), 1);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Bytes(), 0);
    EXPECT_GT(kBookshelfCoverCacheBytes, qint64(16) * 1024 * 1024);
}

TEST(BookshelfCoverLoader, DecodesAtTheDrawnHeightAndDropsCancelledJobs)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("tall.jpg"), CoverJpeg(400, 600, Qt::blue));
    tree.writeFile(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF not a picture", 20));
    const Picture tall = BookshelfCoverLoader::DecodeCover(tree.path(QStringLiteral("tall.jpg")), 161);
    EXPECT_EQ(tall.GetHeight(), 161);
    EXPECT_EQ(tall.GetWidth(), 107);
    EXPECT_FALSE(BookshelfCoverLoader::DecodeCover(tree.path(QStringLiteral("broken.jpg")), 161).IsValid());
    EXPECT_FALSE(BookshelfCoverLoader::DecodeCover(tree.path(QStringLiteral("missing.jpg")), 161).IsValid());

    BookshelfCoverLoader loader;
    QSignalSpy decoded(&loader, &BookshelfCoverLoader::Decoded);
    loader.Request({{{tree.path(QStringLiteral("tall.jpg")), 1}, 80},
                    {{tree.path(QStringLiteral("broken.jpg")), 1}, 80}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return decoded.count() == 2; }, 5000)) << decoded.count();
    EXPECT_EQ(decoded[0][1].toInt(), 80);
    EXPECT_EQ(decoded[0][2].value<Picture>().GetHeight(), 80);
    EXPECT_FALSE(decoded[1][2].value<Picture>().IsValid());

    // A new request replaces the jobs still waiting; Cancel drops them all.
    std::vector<BookshelfCoverJob> many(200, {{tree.path(QStringLiteral("tall.jpg")), 1}, 600});
    loader.Request(many);
    loader.Cancel();
    EXPECT_EQ(loader.Waiting(), 0);
    decoded.clear();
    // One worker decodes in order: a job asked after the cancel comes back
    // after anything of the dropped ones would have.
    loader.Request({{{tree.path(QStringLiteral("broken.jpg")), 2}, 33}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !decoded.isEmpty(); }, 5000));
    ASSERT_EQ(decoded.count(), 1);
    EXPECT_EQ(decoded[0][1].toInt(), 33);
}

class BookshelfInMainWindow : public MainWindowTest
{
protected:
    // Runs the window over the movies with the bookshelf shown, titles on
    // the labels, and hands body the shelf.
    void RunOnShelf(const QVector<FixtureMovie>& movies, const std::function<void(MainDialog&, CBookShelf&)>& body)
    {
        WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), movies);
        setSetting(QStringLiteral("Bookshelf"), 0);
        setSetting(QStringLiteral("BookshelfShowTitles"), 1);
        startUp();
        runUntilShown([&](MainDialog& dialog) {
            auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
            ASSERT_NE(shelf, nullptr);
            body(dialog, *shelf);
        });
    }
};

// A title with "&" shows one "&" on its case and on its label: the shelf
// draws text as it is, never as a menu caption.
TEST_F(BookshelfInMainWindow, AmpersandsAreDrawnOnceOnCaseAndLabel)
{
    RunOnShelf({{QStringLiteral("Tom & Jerry"), QStringLiteral("1992"), QString(), QString()}},
               [&](MainDialog&, CBookShelf& shelf) {
                   ASSERT_EQ(shelf.GetItemCount(), 1);
                   TextRecordingPage page;
                   shelf.render(&page);
                   const QStringList& drawn = page.Texts();
                   EXPECT_GE(drawn.filter(QStringLiteral("Tom & Jerry")).size(), 2) << drawn.join(u'|').toStdString();
                   EXPECT_TRUE(drawn.filter(QStringLiteral("&&")).isEmpty()) << drawn.join(u'|').toStdString();
                   shelf.grab().save(ScreenshotFolder() + QStringLiteral("/bookshelf-ampersand.png"), "PNG");
               });
}

TEST_F(BookshelfInMainWindow, DrawsTheRowsWithTheirCoversAndTheListFollowsClicks)
{
    RunOnShelf(SmallCollection(), [&](MainDialog& dialog, CBookShelf& shown) {
        CBookShelf* shelf = &shown;
        ASSERT_TRUE(shelf->isVisible());
        ASSERT_GT(GetRowCount(), 2);
        EXPECT_EQ(shelf->GetItemCount(), GetRowCount());

        // Covers of the first two rows; the others draw as cases without one.
        for (int row = 0; row < 2; ++row) {
            const QString path = GetThumbnailPath(GetMovieOfRow(row), true);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write(CoverJpeg(300, 420, row == 0 ? QColor(200, 30, 30) : QColor(30, 160, 60)));
        }
        shelf->RefreshCovers();
        shelf->repaint();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shelf->CoverCache().Count() == 2; }, 5000));
        for (int i = 0; i < 2; ++i) {
            QApplication::processEvents();
            shelf->repaint();
        }

        // A click on the second case selects it in the shelf and in the list.
        const BookshelfGeometry& g = shelf->Geometry();
        const QPoint second(g.CaseLeft(1) + 40, g.CaseTop(0) + 60);
        ASSERT_EQ(shelf->HitTest(second.x(), second.y()), 1);
        QSignalSpy changes(shelf, &CBookShelf::SelectionChanged);
        QTest::mouseClick(shelf, Qt::LeftButton, {}, second);
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes[0][0].toInt(), 1);
        EXPECT_EQ(dialog.List()->FocusedRow(), 1);
        QTest::mouseClick(shelf, Qt::LeftButton, Qt::ShiftModifier, QPoint(g.CaseLeft(2) + 40, g.CaseTop(0) + 60));
        EXPECT_EQ(dialog.List()->SelectedRows(), (QVector<int>{1, 2}));
        // Rows selected through the list show on the shelf.
        dialog.List()->SelectRow(3);
        EXPECT_EQ(shelf->GetFocusItem(), 3);
        EXPECT_TRUE(shelf->IsItemSelected(3));
        EXPECT_EQ(shelf->GetSelectedCount(), 1);
        // A double click edits the movie; the editor ends at once.
        dialog.Editor().runEditor = [](CAddDialog&) { return 2; };
        QSignalSpy doubles(shelf, &CBookShelf::ItemDoubleClicked);
        QTest::mouseDClick(shelf, Qt::LeftButton, {}, second);
        EXPECT_EQ(doubles.count(), 1);
        QTest::mouseDClick(shelf, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(doubles.count(), 1);

        // Every built-in style, and a zoom that changes the columns.
        for (int style = 0; style < 4; ++style) {
            Settings().BookShelfStyle = style;
            LoadBookshelfBackground();
            shelf->SetZoom(style == 3 ? 0.75 : 1.0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shelf->CoverCache().Count() == 2; }, 5000));
            shelf->repaint();
            const QImage shot = shelf->grab().toImage();
            EXPECT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/bookshelf-style-%1.png").arg(style), "PNG"));
        }
        EXPECT_DOUBLE_EQ(shelf->GetZoom(), 0.7); // cut to one decimal

        // A shelf one case wide and one row high scrolls a row a wheel notch.
        const QSize normal = shelf->size();
        shelf->resize(150, 200);
        ASSERT_EQ(shelf->GetItemsPerRow(), 1);
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(QPointF(20, 20), shelf->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(shelf, &event);
            return event.isAccepted();
        };
        EXPECT_TRUE(wheel(-120, {}));
        EXPECT_EQ(shelf->GetFirstPosition(), 1);
        EXPECT_TRUE(wheel(-120, Qt::ControlModifier)); // taken by the main window's zoom
        EXPECT_EQ(shelf->GetFirstPosition(), 1);
        EXPECT_TRUE(wheel(120, {}));
        EXPECT_EQ(shelf->GetFirstPosition(), 0);
        shelf->resize(normal);

        // The overlay text goes after its time.
        shelf->SetSearchText(QStringLiteral("150%"), 30);
        EXPECT_EQ(shelf->SearchText(), QStringLiteral("150%"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shelf->SearchText().isEmpty(); }, 5000));

        // A new set of rows starts again at the top with nothing selected.
        shelf->ScrollTo(shelf->GetItemCount());
        dialog.List()->model()->layoutChanged();
        shelf->Reset();
        EXPECT_EQ(shelf->GetFirstPosition(), 0);
        EXPECT_EQ(shelf->GetSelectedCount(), 0);
        EXPECT_EQ(shelf->GetFocusItem(), -1);
        EXPECT_EQ(shelf->CoverCache().Count(), 0);
    });
}

// The labels under the cases are drawn once and shown as pictures after:
// the labels painted from the kept pictures are the labels drawn straight
// (a recorded paint played back on a picture of its own), long titles cut
// with an ellipsis and numbers in their narrow box included. A recording
// places text that stands between pixels a pixel apart, so at 0.5 only the
// paints from the kept pictures are compared with each other.
TEST_F(BookshelfInMainWindow, LabelsFromKeptPicturesLookAsDrawnStraight)
{
    QVector<FixtureMovie> movies = SmallCollection();
    movies.append({QStringLiteral("A Title Far Too Long For The Label Under Its Case"), QStringLiteral("1990"),
                   QString(), QString()});
    movies.append({QStringLiteral("Tom & Jerry"), QStringLiteral("1992"), QString(), QString()});
    RunOnShelf(movies, [&](MainDialog&, CBookShelf& shelf) {
        const auto straight = [&] {
            QPicture recorded;
            QPainter recorder(&recorded);
            shelf.render(&recorder);
            recorder.end();
            QImage played(shelf.size(), QImage::Format_RGB32);
            played.fill(Qt::magenta);
            QPainter player(&played);
            recorded.play(&player);
            return played;
        };
        const auto kept = [&] {
            QImage image(shelf.size(), QImage::Format_RGB32);
            image.fill(Qt::magenta);
            QPainter painter(&image);
            shelf.render(&painter);
            return image;
        };
        for (const bool numbers : {false, true}) {
            Settings().BookshelfShowTitles = numbers ? 0 : 1;
            Settings().BookshelfShowNumbers = numbers ? 1 : 0;
            Settings().NumberDisplayMode = 1;
            for (const double zoom : {0.5, 1.0, 1.5}) {
                SCOPED_TRACE(zoom);
                shelf.SetZoom(zoom);
                const QImage first = kept();  // draws the label pictures
                const QImage second = kept(); // shows them
                EXPECT_EQ(first, second);
                second.save(ScreenshotFolder()
                            + QStringLiteral("/bookshelf-labels-%1-zoom-%2.png")
                                  .arg(numbers ? QLatin1String("numbers") : QLatin1String("titles"))
                                  .arg(int(zoom * 10)));
                if (zoom < 1)
                    continue;
                const QImage expected = straight();
                ASSERT_EQ(second.size(), expected.size());
                // The band of the labels under the first row of cases.
                const int labelTop = shelf.Geometry().CaseTop(0) + int(161 * zoom);
                int differing = 0;
                for (int y = labelTop; y < std::min(expected.height(), labelTop + int(20 * zoom) + 6); ++y)
                    for (int x = 0; x < expected.width(); ++x)
                        differing += second.pixel(x, y) != expected.pixel(x, y);
                EXPECT_EQ(differing, 0);
            }
        }
    });
}
