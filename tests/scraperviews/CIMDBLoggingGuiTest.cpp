// The batch log window: elapsed and status texts, the button's states, the
// log file, a worker writing while the user-interface thread waits, and a
// screenshot in the build folder.
#include "scraperviews/CIMDBLogging.h"
#include "tests/support/ScreenshotFolder.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "scrapers/http/DownloadedTotal.h"
#include "tests/support/TempTree.h"
#include "ui/CFancyProgressBar.h"
#include "ui/MessagePump.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Points the data folder into a private tree for one test.
class LogFolder
{
public:
    // The override comes before the cache reset, so the next folder lookup is worked out from the
    // private tree and not answered from an earlier result.
    LogFolder()
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        SetDatabasePathOverride(m_tree.path());
        ResetFolderCache();
    }
    // The body runs before m_tree is destroyed, so the override is gone and the cache reset while
    // the folder still exists. Logging is switched off too, because a test may have turned it on.
    ~LogFolder()
    {
        Settings().EnableLogging = 0;
        SetDatabasePathOverride(QString());
        ResetFolderCache();
    }
    const TempTree& tree() const { return m_tree; }

private:
    TempTree m_tree;
};

QStringList ListLines(const CIMDBLogging& window)
{
    QStringList lines;
    for (int i = 0; i < window.List()->count(); ++i)
        lines << window.List()->item(i)->text();
    return lines;
}

} // namespace

TEST(CIMDBLogging, ElapsedAndStatusTexts)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    struct Case { quint32 ms; const char* elapsed; };
    // Milliseconds are cut to whole seconds, never rounded up: 59999 gives 59 sec, and 61500 gives
    // 61 seconds, shown as 1 min 1 sec. From one hour on the seconds are dropped: 7500000 is 7500
    // seconds, or 2 h 5 min.
    const Case elapsed[] = {
        {0, "0 sec"},           {999, "0 sec"},           {59999, "59 sec"},
        {60000, "1 min 0 sec"}, {61500, "1 min 1 sec"},   {3599999, "59 min 59 sec"},
        {3600000, "1 h 0 min"}, {7500000, "2 h 5 min"},
    };
    for (const Case& c : elapsed)
        EXPECT_EQ(CIMDBLogging::ElapsedText(c.ms), QLatin1String(c.elapsed)) << c.ms;

    struct Status { int position; int total; bool show; quint32 ms; double bytes; const char* text; };
    // The sizes show where the unit changes: 3 * 1048576 bytes read 3.00 MB, while exactly 1048576
    // still read 1024 KB. The time part is built as in the cases above, so 3660000 ms become 1 h 1
    // min.
    const Status statuses[] = {
        {0, 0, false, 0, 0, "0 / 0"},
        {3, 10, false, 5000, 1048576, "3 / 10"},
        {3, 10, true, 5000, 3 * 1048576.0, "3 / 10  (Downloaded 3.00 MB in 5 sec)"},
        // No whole time unit yet, or a round minute/hour: the plain counts.
        {3, 10, true, 999, 1048576, "3 / 10"},
        {3, 10, true, 120000, 1048576, "3 / 10"},
        {3, 10, true, 3660000, 1048576, "3 / 10  (Downloaded 1024 KB in 1 h 1 min)"},
    };
    for (const Status& s : statuses) {
        // A std::string is compared with the literal by content, and a mismatch is printed as
        // readable text.
        EXPECT_EQ(CIMDBLogging::StatusText(s.position, s.total, s.show, s.ms, s.bytes).toStdString(), s.text)
            << s.text;
    }
}

TEST(CIMDBLogging, WindowTextsAndButtonStates)
{
    LogFolder folder;
    CIMDBLogging window;
    window.Create(nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("IMDb Update Progress"));
    window.SetStatus(QStringLiteral("Update Images"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Update Images"));
    EXPECT_EQ(window.Button()->text(), QStringLiteral("Abort"));

    window.SetTotal(0);
    EXPECT_EQ(window.StatusLabel()->text(), QStringLiteral("0 / 0"));
    window.SetTotal(4);
    // With the downloaded part off, the status does not depend on how long the test has been
    // running, so "2 / 4" can be compared exactly.
    window.SetShowDownloaded(false);
    window.SetPosition(2);
    EXPECT_EQ(window.StatusLabel()->text(), QStringLiteral("2 / 4"));
    EXPECT_EQ(window.Bar()->GetPos(), 2);

    // Abort while the job runs: "Canceling...", disabled, not yet closed.
    window.Button()->click();
    EXPECT_TRUE(window.IsAborted());
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(window.Button()->text(), QStringLiteral("Canceling..."));
    EXPECT_FALSE(window.Button()->isEnabled());
    // click() does nothing on a disabled Qt button, so an impatient second press cannot close the
    // window under a running job.
    window.Button()->click();
    EXPECT_FALSE(window.IsClosed());

    // The job ends: "OK", enabled; one press closes.
    window.Finish();
    EXPECT_EQ(window.Button()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(window.Button()->isEnabled());
    window.Button()->click();
    EXPECT_TRUE(window.IsClosed());
}

TEST(CIMDBLogging, FinishWithoutAbortThenCloseByWindowFrame)
{
    LogFolder folder;
    CIMDBLogging window;
    window.Create(nullptr);
    // The frame follows the same two stages as the button: the first close is taken as an abort
    // and the window stays for the job, and after Finish the same call really closes it.
    window.close();
    EXPECT_TRUE(window.IsAborted()) << "closing the frame during the job aborts it";
    EXPECT_FALSE(window.IsClosed());
    window.Finish();
    window.close();
    EXPECT_TRUE(window.IsClosed());
}

TEST(CIMDBLogging, LogFileHoldsEveryLineInUtf8)
{
    LogFolder folder;
    const QString path = CIMDBLogging::LogFilePath();
    EXPECT_EQ(path, folder.tree().path(QStringLiteral("kivo-batch-update.log")));

    // Logging off: an existing file stays as it was and gets nothing.
    folder.tree().writeFile(QStringLiteral("kivo-batch-update.log"), "earlier run\n");
    {
        CIMDBLogging window;
        window.Create(nullptr);
        // The call is made with logging off on purpose: StartLogFile has to look at the setting
        // itself and must not empty the existing file.
        window.StartLogFile();
        window.AddLine(QStringLiteral("not logged"));
    }
    EXPECT_EQ(folder.tree().readFile(QStringLiteral("kivo-batch-update.log")), QByteArray("earlier run\n"));

    // Logging on: the file starts empty; a replaced line is in it twice and
    // shown once in the list.
    Settings().EnableLogging = 1;
    CIMDBLogging window;
    window.Create(nullptr);
    // Starting the log drops the "earlier run" line, which is why the comparison at the end begins
    // with the first new line.
    window.StartLogFile();
    window.AddLine(QStringLiteral("Processing Amélie"));
    window.AddLine(QStringLiteral("Searching 千と千尋の神隠し..."));
    window.ReplaceLastLine(QStringLiteral("Searching 千と千尋の神隠し... found"));
    // The file is read below while the window still exists, so everything has to be written out by
    // the time this returns. Lines added afterwards go to the list alone.
    window.StopLogFile();
    window.AddLine(QStringLiteral("after stop"));
    EXPECT_EQ(ListLines(window), (QStringList{QStringLiteral("Processing Amélie"),
                                              QStringLiteral("Searching 千と千尋の神隠し... found"),
                                              QStringLiteral("after stop")}));
    EXPECT_EQ(QString::fromUtf8(folder.tree().readFile(QStringLiteral("kivo-batch-update.log"))),
              QStringLiteral("Processing Amélie\nSearching 千と千尋の神隠し...\nSearching 千と千尋の神隠し... found\n"));
}

TEST(CIMDBLogging, WorkerWritesWhileTheUserInterfaceWaits)
{
    LogFolder folder;
    CIMDBLogging window;
    // The status is set before Create here, so it has to be accepted while the window is not yet
    // set up.
    window.SetStatus(QStringLiteral("Top 250"));
    window.Create(nullptr);
    AddToDownloadedTotal(0);
    // The worker calls the window's methods from another thread while this thread goes on handling
    // events. The lambda captures the window by reference, and the checks below rely on the worker
    // being done when the call returns.
    RunWorkerWhilePumping([&] {
        window.SetTotal(50);
        for (int i = 1; i <= 50; ++i) {
            window.AddLine(QStringLiteral("Title %1").arg(i));
            window.SetPosition(i);
        }
        window.AddLineById(5531);
        window.Finish();
    });
    // Fifty titles and the one line added by id make 51. Items count from 0, so item 49 is the
    // last title.
    EXPECT_EQ(window.List()->count(), 51);
    EXPECT_EQ(window.List()->item(49)->text(), QStringLiteral("Title 50"));
    EXPECT_EQ(window.StatusLabel()->text(), QStringLiteral("50 / 50"));
    EXPECT_EQ(window.Bar()->GetPos(), 50);
    EXPECT_EQ(window.Button()->text(), QStringLiteral("OK"));
    ASSERT_TRUE(window.grab().save(ScreenshotFolder() + QStringLiteral("/batch-log-window.png")));
}
