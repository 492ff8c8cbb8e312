// The search-result picker offscreen: moving through 3 and 12 results by
// keys, wheel and scroll bar, placeholders, thumbnails from the loopback
// server, wording; a screenshot in the build folder.
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "scraperviews/CIMDBResultsDialog.h"
#include "scraperviews/DialogResultPicker.h"
#include "scrapers/core/CBaseScraper.h"
#include "tests/support/LoopbackServer.h"
#include "ui/CFancyButton.h"
#include "ui/CFancyScrollBar.h"
#include "ui/CMovieItemButton.h"
#include "ui/MessagePump.h"
#include "ui/NamedPictures.h"
#include "tests/support/ScreenshotFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Encodes a plain picture in memory for the server to send. The std::string is built with its
// length, so zero bytes in the JPEG data survive.
std::string Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(180, 60, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

// Adds numbered results: for i = 0 the title is "Alien 1" and the year 1970, for i = 11 they are
// "Alien 12" and 1981. The url function gets the index from 0.
void Fill(CIMDBResultsDialog& dialog, int count, const std::function<QString(int)>& url)
{
    for (int i = 0; i < count; ++i)
        dialog.AddResult(QStringLiteral("Alien %1").arg(i + 1), url(i), QStringLiteral("19%1").arg(70 + i),
                         QStringLiteral("A crew meets something in space."), QString(), QStringLiteral("Horror"));
}

// sendEvent delivers the key before it returns, so the caller can check the new state on its next
// line. It goes straight to the widget, which needs neither focus nor a visible window.
void Key(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// The delta is the vertical angle; 120 is one notch of a common wheel, and negative values turn it
// down. The pixel delta is left empty.
void Wheel(QWidget& widget, int delta)
{
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

} // namespace

TEST(CIMDBResultsDialog, KeysWheelAndScrollBarMoveViewAndSelection)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    enum Action { Down, Up, PgDn, PgUp, End, Home, WheelDown, WheelUp, LineDown, LineUp, PageDownBar, Thumb };
    // One action and the state expected after it. The steps of a case run on the same dialog, so a
    // row depends on the rows before it. Only Thumb uses arg, as the position dragged to.
    struct Step { Action action; int arg; int top; int selected; };
    struct Case { int count; std::vector<Step> steps; };
    // Five tiles are in view, so with 12 results the top index ends at 12 - 5 = 7. Page keys move
    // view and selection by five, each held at its own limit: from top 5 and selection 5, PgDn
    // gives 7 and 10. Wheel and scroll bar move the view and leave the selection, even out of
    // sight. With 3 results the view stays at 0 and PgDn stops at the last result, 2.
    const Case cases[] = {
        {12,
         {{Down, 0, 0, 1}, {Down, 0, 0, 2}, {Down, 0, 0, 3}, {Down, 0, 0, 4},
          {Down, 0, 1, 5}, // the last visible tile: the view moves by one
          {Up, 0, 1, 4}, {Up, 0, 1, 3}, {Up, 0, 1, 2}, {Up, 0, 1, 1}, {Up, 0, 0, 0}, {Up, 0, 0, 0},
          {PgDn, 0, 5, 5}, {PgDn, 0, 7, 10}, {PgDn, 0, 7, 11}, {PgUp, 0, 2, 6}, {PgUp, 0, 0, 1},
          {End, 0, 7, 11}, {Home, 0, 0, 0},
          {WheelDown, 0, 1, 0}, {WheelDown, 0, 2, 0}, {WheelUp, 0, 1, 0},
          {LineDown, 0, 2, 0}, {LineUp, 0, 1, 0}, {PageDownBar, 0, 6, 0}, {PageDownBar, 0, 7, 0},
          {WheelDown, 0, 7, 0}, {Thumb, 3, 3, 0}, {Thumb, 40, 7, 0}, {LineDown, 0, 7, 0}}},
        {3, {{PgDn, 0, 0, 2}, {WheelDown, 0, 0, 2}, {Down, 0, 0, 2}, {End, 0, 0, 2}, {Home, 0, 0, 0},
             {LineDown, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        CIMDBResultsDialog dialog;
        dialog.SetQueryAndFile(QStringLiteral("alien"), QString());
        Fill(dialog, c.count, [](int) { return QString(); });
        dialog.Prepare();
        // Tiles beyond the last result have to be disabled: with 3 results, tile 3 and those after
        // it.
        for (int k = 0; k < CIMDBResultsDialog::TileCount; ++k)
            EXPECT_EQ(dialog.Tile(k)->isEnabled(), k < c.count) << c.count << " tile " << k;
        int n = 0;
        for (const Step& s : c.steps) {
            switch (s.action) {
            case Down: Key(dialog, Qt::Key_Down); break;
            case Up: Key(dialog, Qt::Key_Up); break;
            case PgDn: Key(dialog, Qt::Key_PageDown); break;
            case PgUp: Key(dialog, Qt::Key_PageUp); break;
            case End: Key(dialog, Qt::Key_End); break;
            case Home: Key(dialog, Qt::Key_Home); break;
            case WheelDown: Wheel(dialog, -120); break;
            case WheelUp: Wheel(dialog, 120); break;
            // The first argument of scrolled is the scroll code and the second a position, which
            // is passed as 0 here because only the thumb needs it.
            case LineDown: emit dialog.ScrollBar()->scrolled(1, 0); break;
            case LineUp: emit dialog.ScrollBar()->scrolled(0, 0); break;
            case PageDownBar: emit dialog.ScrollBar()->scrolled(3, 0); break;
            case Thumb: emit dialog.ScrollBar()->scrolled(CFancyScrollBar::ThumbTrack, s.arg); break;
            }
            EXPECT_EQ(dialog.GetTopIndex(), s.top) << c.count << " step " << n;
            EXPECT_EQ(dialog.GetSelectedIndex(), s.selected) << c.count << " step " << n;
            // The scroll bar has to follow the view after every step, including those made by keys
            // and wheel.
            EXPECT_EQ(dialog.ScrollBar()->GetPos(), dialog.GetTopIndex());
            ++n;
        }
    }
}

TEST(CIMDBResultsDialog, ThumbnailsPlaceholdersWordingAndScreenshot)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    LoopbackServer server;
    // The width of 92 is how the checks below tell an arrived thumbnail from a placeholder.
    const std::string poster = Jpeg(92, 138);
    server.reply("/t/p/w92/1.jpg", CannedReply::Text(poster, "image/jpeg"));
    server.reply("/t/p/w92/2.jpg", CannedReply::Text(poster, "image/jpeg"));
    CannedReply slow = CannedReply::Text(poster, "image/jpeg");
    // The reply stops after ten bytes, so this picture stays on its way for as long as the dialog
    // lives.
    slow.stallAfter = 10;
    server.reply("/t/p/w92/stall.jpg", slow);
    server.reply("/t/p/w92/missing.jpg", CannedReply::Text("", "text/plain", 404));
    // The requests have to go straight to the loopback server and not through a proxy from the
    // settings.
    UpdateSettings([](AppSettings& s) { s.UseProxy = 0; });

    Picture noPoster, noPhoto;
    ASSERT_TRUE(LoadNamedPicture(QStringLiteral("IDP_NO_POSTER"), noPoster, NamedPng));
    ASSERT_TRUE(LoadNamedPicture(QStringLiteral("IDP_NO_PHOTO"), noPhoto, NamedPng));

    auto dialog = std::make_unique<CIMDBResultsDialog>();
    // These three calls choose the wording checked below: "TMDb" in the heading, "Folder:" before
    // the path, and "Skip" on the cancel button.
    dialog->SetTheMovieDbWording(true);
    dialog->SetFolderMode(true);
    dialog->SetSkipCaption();
    dialog->SetQueryAndFile(QStringLiteral("alien"), QStringLiteral("/films/Alien"));
    // Good addresses stand first and last, with an empty one, a 404 and a stalled one between
    // them. Tile 4 can fill only if none of those holds up the others.
    const QString urls[] = {server.url("/t/p/w92/1.jpg"), QString(), server.url("/t/p/w92/missing.jpg"),
                            server.url("/t/p/w92/stall.jpg"), server.url("/t/p/w92/2.jpg")};
    Fill(*dialog, 12, [&](int i) { return i < 5 ? urls[i] : QString(); });
    dialog->Prepare();
    EXPECT_EQ(dialog->HeadingText(), QStringLiteral("TMDb search 'alien' : found 12 possible matches..."));
    EXPECT_EQ(dialog->FileLineText(), QStringLiteral("Folder:  /films/Alien"));
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("Skip"));

    // Until they arrive every tile shows its placeholder: the fill does not wait.
    for (int k = 0; k < CIMDBResultsDialog::TileCount; ++k)
        EXPECT_EQ(dialog->TilePicture(k)->GetSize(), noPoster.GetSize()) << k;
    QElapsedTimer timer;
    timer.start();
    // Arrived pictures reach their tiles through the event loop, so it has to run here. The wait
    // covers tiles 0 and 4, since the stalled one never completes, and gives up after five seconds
    // so that a failure shows in the checks below instead of hanging the test.
    PumpUntil([&] {
        return (dialog->TilePicture(0)->GetWidth() == 92 && dialog->TilePicture(4)->GetWidth() == 92)
               || timer.elapsed() > 5000;
    }, 10);
    EXPECT_EQ(dialog->TilePicture(0)->GetWidth(), 92);
    EXPECT_EQ(dialog->TilePicture(4)->GetWidth(), 92);
    EXPECT_EQ(dialog->TilePicture(1)->GetSize(), noPoster.GetSize()); // no address
    EXPECT_EQ(dialog->TilePicture(3)->GetSize(), noPoster.GetSize()); // still on its way

    dialog->show();
    // Lets the pending show and layout events run before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = dialog->grab().toImage();
    EXPECT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/CIMDBResultsDialog.png")));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(43, 43, 43));

    // Gone while a thumbnail stalls: the fetch is stopped, nothing waits long.
    timer.restart();
    dialog.reset();
    EXPECT_LT(timer.elapsed(), 2000);

    // People: the no-photo picture.
    CIMDBResultsDialog people;
    // No wording or source is chosen for this dialog, so the heading falls back to "IMDb", the
    // button reads "Cancel", and the empty path leaves the file line empty.
    people.SetPersonResults(true);
    people.SetQueryAndFile(QStringLiteral("weaver"), QString());
    Fill(people, 2, [](int) { return QString(); });
    people.Prepare();
    EXPECT_EQ(people.TilePicture(0)->GetSize(), noPhoto.GetSize());
    EXPECT_EQ(people.HeadingText(), QStringLiteral("IMDb search 'weaver' : found 2 possible matches..."));
    EXPECT_TRUE(people.FileLineText().isEmpty());
    EXPECT_EQ(people.CancelButton()->text(), QStringLiteral("Cancel"));

    // Series found on TheTVDB say so.
    CIMDBResultsDialog series;
    series.SetSourceName(QStringLiteral("TheTVDB"));
    series.SetQueryAndFile(QStringLiteral("breaking"), QString());
    Fill(series, 3, [](int) { return QString(); });
    // The heading is complete without Prepare: the query, the source name and the number of added
    // results are enough.
    EXPECT_EQ(series.HeadingText(), QStringLiteral("TheTVDB search 'breaking' : found 3 possible matches..."));
}

namespace {

// A scraper that already holds twelve results, so ChooseResult can be called without a search. The
// lists in m_results belong together by index, which is why the columns without a value get an
// empty string for each result and all stay equally long.
class ListScraper : public CBaseScraper
{
public:
    ListScraper()
    {
        for (int i = 0; i < 12; ++i) {
            m_results.titles << QStringLiteral("Alien %1").arg(i + 1);
            m_results.ids << QStringLiteral("movie/%1").arg(i + 1);
            for (QStringList* column : {&m_results.years, &m_results.imageUrls, &m_results.descriptions,
                                        &m_results.genres, &m_results.extras, &m_results.seriesMarkers})
                *column << QString();
        }
    }
};

} // namespace

TEST(CIMDBResultsDialog, AWorkersChoiceRunsThePickerOnTheUserInterfaceThread)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    ListScraper scraper;
    scraper.SetResultPicker(std::make_shared<DialogResultPicker>());
    // The user presses End, then Enter, in the window that opens.
    QTimer answer;
    answer.setInterval(20);
    // The dialog runs modally, so this timer fires inside its event loop. Ticks before it opens or
    // after it closes find no such modal window and do nothing.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<CIMDBResultsDialog*>(QApplication::activeModalWidget())) {
            Key(*dialog, Qt::Key_End);
            Key(*dialog, Qt::Key_Return);
        }
    });
    answer.start();
    // Both values are written by the worker and read here. The result is stored before the flag,
    // so once finished reads true the result is there.
    std::atomic<int> result{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        result = scraper.ChooseResult(QStringLiteral("alien"), 0, 0, 0, QString());
        finished = true;
    });
    // This thread must handle events and not just join: the picker opens here while the worker
    // waits for its answer, so a join at this point would leave both waiting for each other.
    PumpUntil([&] { return finished.load(); }, 10);
    worker.join();
    EXPECT_EQ(result.load(), 1);
    // End moves to the last of the twelve results and Enter takes it, so the scraper's current id
    // has to be that of index 11, "movie/12".
    EXPECT_EQ(scraper.GetCurrentResultId(), QStringLiteral("movie/12"));
}
