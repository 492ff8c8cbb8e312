// The batch job runner: the work runs on a worker while the window keeps
// handling events, changes go through the user-interface thread, Abort
// reaches a stalled web request and the worker is joined before the runner
// goes on, then OK closes the window.
#include "scraperviews/BatchJobRunner.h"

#include "app/LanguageTable.h"
#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "platform/UiThread.h"
#include "scraperviews/CIMDBLogging.h"
#include "scrapers/http/FetchUrlText.h"
#include "tests/support/LoopbackServer.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList ListLines(const CIMDBLogging& window)
{
    QStringList lines;
    for (int i = 0; i < window.List()->count(); ++i)
        lines << window.List()->item(i)->text();
    return lines;
}

// Presses the window's button as a user would: Abort once the condition
// holds (when asked to abort), OK once the job is over.
class UserAtTheWindow
{
public:
    UserAtTheWindow(CIMDBLogging& window, std::function<bool()> abortWhen = {})
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [&window, abortWhen, this] {
            QPushButton* button = window.Button();
            if (!button->isEnabled())
                return;
            if (button->text() == QStringLiteral("OK")) {
                m_timer.stop();
                button->click();
            } else if (abortWhen && !m_aborted && abortWhen()) {
                m_aborted = true;
                abortedAt.start();
                button->click();
            }
        });
        m_timer.start(5);
    }
    QElapsedTimer abortedAt;

private:
    QTimer m_timer;
    bool m_aborted = false;
};

} // namespace

TEST(BatchJobRunner, WorkRunsOnAWorkerAndChangesOnTheUserInterfaceThread)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    DatabaseModified = 0;
    CIMDBLogging window;
    BatchJobState state;
    UserAtTheWindow user(window);
    bool workOnUiThread = true;
    bool changesOnUiThread = false;
    BatchJob job;
    job.title = QStringLiteral("Update Images");
    job.total = 3;
    int nestedRuns = 0;
    job.work = [&](BatchJobState& s, BatchLog& log) {
        workOnUiThread = IsUiThread();
        // A second job asked for while this one runs does not start.
        RunOnUiThread([&] {
            CIMDBLogging second;
            BatchJob nested;
            nested.work = [&](BatchJobState&, BatchLog&) { ++nestedRuns; };
            RunBatchJob(nullptr, second, state, nested);
        });
        for (int i = 1; i <= 3 && !s.IsStopRequested(); ++i) {
            log.AddLine(QStringLiteral("Title %1").arg(i));
            RunOnUiThread([&] { changesOnUiThread = IsUiThread(); });
            log.SetPosition(i);
        }
        s.SetFinished();
    };
    job.abortLines = [](BatchLog& log) { log.AddLine(QStringLiteral("aborted")); };
    job.closingLines = [](BatchLog& log, bool) { log.AddLine(QStringLiteral("3 / 3 done")); };
    RunBatchJob(nullptr, window, state, job);

    EXPECT_FALSE(workOnUiThread);
    EXPECT_EQ(nestedRuns, 0);
    EXPECT_FALSE(state.IsRunning());
    EXPECT_TRUE(changesOnUiThread);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Update Images"));
    EXPECT_EQ(ListLines(window), (QStringList{"Title 1", "Title 2", "Title 3", "3 / 3 done"}));
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(DatabaseModified.load(), 1);
}

TEST(BatchJobRunner, AbortEndsAStalledRequestAndNothingIsWrittenAfter)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    LoopbackServer server;
    CannedReply stalled = CannedReply::Text(std::string(4000, 'x'));
    stalled.stallAfter = 100;
    server.reply("/stall", stalled);

    CIMDBLogging window;
    BatchJobState state;
    std::atomic<bool> fetching{false};
    UserAtTheWindow user(window, [&] { return fetching.load(); });
    qint64 endedAfterAbortMs = -1;
    BatchJob job;
    job.total = 2;
    job.work = [&](BatchJobState& s, BatchLog& log) {
        for (int i = 1; i <= 2 && !s.IsStopRequested(); ++i) {
            log.AddLine(QStringLiteral("Title %1").arg(i));
            FetchTextOptions options;
            options.stop = s.stopFlag();
            fetching = true;
            const FetchedText page = FetchUrlText(server.url("/stall"), options);
            if (s.IsStopRequested())
                break;
            log.AddLine(page.ok ? QStringLiteral("fetched") : QStringLiteral("failed"));
            log.SetPosition(i);
        }
        if (!s.IsStopRequested())
            s.SetFinished();
        endedAfterAbortMs = user.abortedAt.isValid() ? user.abortedAt.elapsed() : -1;
    };
    job.abortLines = [](BatchLog& log) { log.AddLine(QStringLiteral("Update aborted by user.")); };
    job.closingLines = [](BatchLog& log, bool) { log.AddLine(QStringLiteral("0 / 2 movies successfully updated.")); };
    RunBatchJob(nullptr, window, state, job);

    ASSERT_GE(endedAfterAbortMs, 0);
    EXPECT_LT(endedAfterAbortMs, 2000);
    EXPECT_TRUE(state.IsStopRequested());
    EXPECT_FALSE(state.IsFinished());
    EXPECT_EQ(ListLines(window),
              (QStringList{"Title 1", "Update aborted by user.", "0 / 2 movies successfully updated."}));
}

TEST(BatchJobRunner, EmptyTargetListAndAFailingJob)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    {
        CIMDBLogging window;
        BatchJobState state;
        UserAtTheWindow user(window);
        BatchJob job;
        job.work = [](BatchJobState& s, BatchLog&) { s.SetFinished(); };
        job.closingLines = [](BatchLog& log, bool) { log.AddLine(QStringLiteral("0 / 0 movies successfully updated.")); };
        RunBatchJob(nullptr, window, state, job);
        EXPECT_EQ(ListLines(window), QStringList{"0 / 0 movies successfully updated."});
    }
    // A job that throws: the worker is joined, the window goes without
    // waiting for OK, and the error reaches the caller.
    CIMDBLogging window;
    BatchJobState state;
    BatchJob job;
    job.work = [](BatchJobState&, BatchLog&) { throw std::runtime_error("disk full"); };
    EXPECT_THROW(RunBatchJob(nullptr, window, state, job), std::runtime_error);
    EXPECT_FALSE(window.isVisible());
}

// The log window is modeless, so closing the windows that hold the input
// (as a termination signal does) closes the page's window but not the log:
// the runner then stops waiting for an answer nobody can give, whether the
// job still runs or only its OK is missing.
TEST(BatchJobRunner, ThePagesWindowClosingEndsTheWait)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    for (const bool whileRunning : {true, false}) {
        SCOPED_TRACE(whileRunning ? "while the job runs" : "after the job");
        QDialog sheet;
        QWidget* page = new QWidget(&sheet);
        sheet.show();
        CIMDBLogging window;
        BatchJobState state;
        std::atomic<bool> started{false};
        BatchJob job;
        job.work = [&](BatchJobState& s, BatchLog&) {
            started = true;
            while (whileRunning && !s.IsStopRequested())
                QThread::msleep(5);
            s.SetFinished();
        };
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
            const bool over = window.Button()->text() == QStringLiteral("OK");
            if (started && (whileRunning || over)) {
                closer.stop();
                sheet.reject();
            }
        });
        closer.start(5);
        // Only so that a failing run ends: a user pressing OK after 10 s.
        bool answeredByUser = false;
        QTimer::singleShot(10000, &window, [&] {
            answeredByUser = true;
            state.RequestStop();
            window.Finish();
            window.Button()->click();
        });
        RunBatchJob(page, window, state, job);
        EXPECT_FALSE(answeredByUser);
        EXPECT_FALSE(state.IsRunning());
        EXPECT_FALSE(window.isVisible());
    }
}
