// The shared progress window: rows, the Abort button, the error state,
// and a worker reporting to it while the user-interface thread waits.
#include "ui/CFancyButton.h"
#include "ui/CFancyImage.h"
#include "ui/CFancyProgressBar.h"
#include "ui/CHeaderControl.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/MessagePump.h"
#include "ui/ProgressWindow.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ProgressWindow, RowsShowTheLastFiveLinesOldestFirst)
{
    struct Case
    {
        int lines;
        QStringList rows;
    };
    const Case cases[] = {
        {0, {"", "", "", "", ""}},
        {3, {"line 0", "line 1", "line 2", "", ""}},
        {5, {"line 0", "line 1", "line 2", "line 3", "line 4"}},
        {6, {"line 1", "line 2", "line 3", "line 4", "line 5"}},
        {9, {"line 4", "line 5", "line 6", "line 7", "line 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CImportingProgressDialog progress;
        progress.Open(nullptr);
        for (int i = 0; i < c.lines; ++i)
            progress.AddLine(QStringLiteral("line %1").arg(i));
        EXPECT_EQ(progress.RowTexts(), c.rows);
        // The rows are only a view of the list: with nine lines five are visible, but all nine are
        // kept.
        EXPECT_EQ(progress.Lines().size(), c.lines);
    }
}

TEST(ProgressWindow, LinesAreShownAsGiven)
{
    CImportingProgressDialog progress;
    // The text given to Open becomes the first line. An ampersand could be taken for a shortcut
    // mark and the tags below for rich text, so both must come back unchanged.
    progress.Open(nullptr, QStringLiteral("Tom & Jerry"));
    progress.AddLine(QStringLiteral("<b>not bold</b>"));
    EXPECT_EQ(progress.RowTexts().mid(0, 2), (QStringList{"Tom & Jerry", "<b>not bold</b>"}));
    progress.AppendToLastLine(QStringLiteral(" & more"));
    // Replaces the whole last line, including what was just appended, so the list still has two
    // entries.
    progress.ReplaceLastLine(QStringLiteral("12 of 40"));
    EXPECT_EQ(progress.Lines(), (QStringList{"Tom & Jerry", "12 of 40"}));

    // On an empty list both add the text as the first line.
    CImportingProgressDialog empty;
    empty.Open(nullptr);
    empty.ReplaceLastLine(QStringLiteral("a"));
    // Closing and opening again empties the list, so the append below also starts without a line
    // to extend.
    empty.DestroyWindow();
    empty.Open(nullptr);
    empty.AppendToLastLine(QStringLiteral("b"));
    EXPECT_EQ(empty.Lines(), QStringList{"b"});
}

TEST(ProgressWindow, WithoutAbortTheWindowIsShorterUntilTheErrorState)
{
    CImportingProgressDialog progress;
    // Set while no window exists yet; the bar must still come up in this mode once Open creates
    // it.
    progress.SetBusy(false);
    progress.Open(nullptr, QStringLiteral("Loading"));
    ProgressWindow* window = progress.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->AbortButton()->isVisible());
    // Without the button the window gives up exactly the button's height.
    EXPECT_EQ(window->height(), window->FullHeight() - window->AbortButton()->height());
    progress.SetProgress(100);
    EXPECT_EQ(window->Bar()->GetPos(), 100);
    EXPECT_FALSE(window->Bar()->IsBusy());

    progress.AddLine(QString());
    progress.AddLine(QStringLiteral("The file is damaged."));
    // Switches the open window over in place: the bar gives way, a picture is set, and the button
    // appears with the given caption. Entering this state does not count as an abort.
    progress.ShowErrorState(QStringLiteral("Cancel"));
    EXPECT_EQ(window->height(), window->FullHeight());
    EXPECT_TRUE(window->AbortButton()->isVisible());
    EXPECT_FALSE(window->Bar()->isVisible());
    EXPECT_EQ(window->AbortButton()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(window->Picture()->GetImage().IsValid());
    EXPECT_FALSE(progress.IsAborted());
    // The notice waits, handling events, until its button is pressed.
    QTimer::singleShot(0, [&] { QTest::mouseClick(window->AbortButton(), Qt::LeftButton); });
    // This call blocks the thread, so the click had to be queued beforehand; it runs from the
    // events handled inside the wait.
    progress.WaitUntilAborted();
    EXPECT_TRUE(progress.IsAborted());
    // The press only sets the flag. The window stays until DestroyWindow is called.
    EXPECT_TRUE(progress.IsOpen());
}

// The notice is modeless: closing the modal windows (as ending the program
// does) closes the window it stands over, not the notice, and the wait for
// its button then ends instead of holding the program.
TEST(ProgressWindow, TheNoticesWaitEndsWhenTheWindowBelowCloses)
{
    QDialog owner;
    owner.show();
    CImportingProgressDialog progress;
    progress.Open(&owner, QStringLiteral("Searching"));
    progress.ShowErrorState(QStringLiteral("OK"));
    QTimer::singleShot(0, &owner, [&] { owner.reject(); });
    // Only so that a failing run ends: the button pressed after 10 s.
    bool pressed = false;
    // The owner is the timer's context, so the timer dies with it and cannot later touch this
    // test's local variables.
    QTimer::singleShot(10000, &owner, [&] {
        pressed = true;
        QTest::mouseClick(progress.Window()->AbortButton(), Qt::LeftButton);
    });
    progress.WaitUntilAborted();
    EXPECT_FALSE(pressed);
    // A wait that ends because the owner closed leaves the abort flag unset, so callers can tell
    // it from a press.
    EXPECT_FALSE(progress.IsAborted());
}

TEST(ProgressWindow, AbortSetsTheFlagAndTheCaptionOnce)
{
    CImportingProgressDialog progress;
    // Makes the button visible from the start, where it otherwise appears only in the error state.
    progress.KeepAbortButton();
    progress.SetImage(QStringLiteral("IDP_RED_CLOCK"), 85);
    progress.Open(nullptr, QStringLiteral("Searching"));
    ProgressWindow* window = progress.Window();
    EXPECT_TRUE(window->AbortButton()->isVisible());
    EXPECT_EQ(window->AbortButton()->text(), QStringLiteral("Abort"));
    QTest::mouseClick(window->AbortButton(), Qt::LeftButton);
    // A second press must leave both the flag and the caption as the first one set them.
    QTest::mouseClick(window->AbortButton(), Qt::LeftButton);
    EXPECT_TRUE(progress.GetAbortFlag());
    EXPECT_EQ(window->AbortButton()->text(), QStringLiteral("Aborting..."));

    // Opening again clears the lines and the flag; the settings stay.
    progress.DestroyWindow();
    EXPECT_FALSE(progress.IsOpen());
    progress.Open(nullptr);
    EXPECT_FALSE(progress.IsAborted());
    EXPECT_TRUE(progress.Lines().isEmpty());
    // The window is fetched again because the earlier pointer belonged to the destroyed one.
    // KeepAbortButton was not repeated, so its effect outlives the window.
    EXPECT_TRUE(progress.Window()->AbortButton()->isVisible());
}

TEST(ProgressWindow, AWorkerReportsAndStopsOnAbort)
{
    CImportingProgressDialog progress;
    progress.KeepAbortButton();
    progress.SetBusy(false);
    progress.Open(nullptr, QStringLiteral("Updating"));
    // The user presses Abort while the job runs: once its first report shows.
    QTimer press;
    press.setInterval(1);
    QObject::connect(&press, &QTimer::timeout, [&] {
        // The opening text "Updating" does not match, so the press waits for a real report. The
        // timer is stopped before the click, so it presses once.
        if (progress.RowTexts().first().endsWith(QLatin1String(" done"))) {
            press.stop();
            QTest::mouseClick(progress.Window()->AbortButton(), Qt::LeftButton);
        }
    });
    press.start();
    // Written by the worker and read only after RunWorkerWhilePumping has returned, when the
    // worker has ended.
    int done = 0;
    RunWorkerWhilePumping([&] {
        // The upper limit ends the loop even if the abort never arrives; the check on done then
        // fails.
        for (int i = 0; i < 100000 && !progress.GetAbortFlag(); ++i) {
            progress.ReplaceLastLine(QStringLiteral("%1 done").arg(i));
            // Runs through 0 to 100 and starts over: i = 100 gives 100, i = 101 gives 0.
            progress.SetProgress(i % 101);
            done = i + 1;
        }
    });
    EXPECT_TRUE(progress.IsAborted());
    EXPECT_LT(done, 100000);
    EXPECT_EQ(progress.Lines().size(), 1);
    // The last report must not be lost: if the worker stops after i = 41, done is 42 and the row
    // reads "41 done".
    EXPECT_EQ(progress.RowTexts().first(), QStringLiteral("%1 done").arg(done - 1));
}

TEST(ProgressWindow, ReleasedFontLeavesTheRowsTheDefaultFont)
{
    CImportingProgressDialog progress;
    progress.Open(nullptr, QStringLiteral("x"));
    const QFont rowFont = progress.Window()->Row(0)->font();
    EXPECT_EQ(rowFont.pointSize(), 14);
    progress.DestroyWindow();
    // Released only after the window is destroyed, when no row uses the font any more.
    progress.ReleaseFont();
    progress.Open(nullptr, QStringLiteral("x"));
    // The default size depends on the platform, so the check is only that it is not 14.
    EXPECT_NE(progress.Window()->Row(0)->font().pointSize(), 14);
}
