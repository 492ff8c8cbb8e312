#include "ui/MessagePump.h"

#include "app/AppSettings.h"
#include "platform/UiThread.h"
#include "platform/WorkerExceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

namespace {

bool CanRunEventLoop()
{
    return QCoreApplication::instance() != nullptr;
}

// Handles the calling thread's events, sleeping while none arrive, until
// `done` holds. Nested QEventLoop::exec returns at once after the program
// was asked to end, so the waits call processEvents: a wait that ended early
// would let a worker that still needs this thread hang. The loop object,
// made before any timer of the wait, gives a thread without one its event
// dispatcher.
template <typename Done>
void HandleEventsUntil(QEventLoop& loop, Done done)
{
    while (!done())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

void PumpMessagesFor(unsigned int milliseconds)
{
    if (milliseconds == 0)
        return;
    if (!CanRunEventLoop()) {
        QThread::msleep(milliseconds);
        return;
    }
    QEventLoop loop;
    const QDeadlineTimer deadline(static_cast<qint64>(milliseconds), Qt::PreciseTimer);
    bool timeUp = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] { timeUp = true; });
    timer.start(static_cast<int>(milliseconds));
    HandleEventsUntil(loop, [&] { return timeUp; });
    // The timer may fire a fraction of a millisecond early.
    if (const qint64 rest = deadline.remainingTimeNSecs(); rest > 0)
        QThread::usleep(static_cast<unsigned long>(rest / 1000 + 1));
}

void RunWorkerWhilePumping(const std::function<void()>& work)
{
    if (!CanRunEventLoop()) {
        work();
        return;
    }
    // The worker reads the settings as they are now.
    PublishSettings();
    QEventLoop loop;
    std::atomic<bool> finished{false};
    std::exception_ptr error;
    QObject waker;
    std::thread worker([&] {
        error = RunCatching(work);
        finished = true;
        // Wakes the wait below.
        PostCall(&waker, [] {});
    });
    HandleEventsUntil(loop, [&] { return finished.load(); });
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

void PumpUntil(const std::function<bool()>& done, unsigned int pollMilliseconds)
{
    if (!CanRunEventLoop()) {
        while (!done())
            QThread::msleep(pollMilliseconds);
        return;
    }
    QEventLoop loop;
    // A repeating timer asks `done` again even when no other event comes.
    QTimer poll;
    poll.setInterval(static_cast<int>(qMax(1u, pollMilliseconds)));
    poll.start();
    HandleEventsUntil(loop, done);
}
