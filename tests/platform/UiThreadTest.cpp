#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

TEST(UiThread, RunsAtOnceOnTheUiThread)
{
    EXPECT_TRUE(IsUiThread());
    int calls = 0;
    RunOnUiThread([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(RunOnUiThreadWithResult([] { return 7; }), 7);
}

TEST(UiThread, AWorkerWaitsForTheUiThread)
{
    QThread* uiThread = QThread::currentThread();
    QThread* ranOn = nullptr;
    bool workerWasUi = true;
    QString answer;
    int afterCall = 0;

    QThread* worker = QThread::create([&] {
        workerWasUi = IsUiThread();
        RunOnUiThread([&] { ranOn = QThread::currentThread(); });
        afterCall = ranOn ? 1 : -1; // the call returned only after the job ran
        answer = RunOnUiThreadWithResult([] { return QStringLiteral("from the ui"); });
    });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    ASSERT_TRUE(worker->wait(1000));
    delete worker;

    EXPECT_FALSE(workerWasUi);
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_EQ(afterCall, 1);
    EXPECT_EQ(answer, QStringLiteral("from the ui"));
}

TEST(UiThread, AJobDroppedUnrunEndsTheWaitWithAnError)
{
    bool ran = false;
    bool threw = false;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        try {
            RunOnUiThread([&ran] { ran = true; });
        } catch (const std::runtime_error&) {
            threw = true;
        }
        ended = true;
    });
    // Whenever the job is posted it is dropped unrun, until the worker's
    // wait has ended (bounded, so a wait that never ends fails the test).
    QDeadlineTimer deadline(10000);
    while (!ended && !deadline.hasExpired()) {
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        std::this_thread::yield();
    }
    if (!ended) {
        worker.detach();
        FAIL() << "the worker's wait did not end";
    }
    worker.join();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(threw);
}
