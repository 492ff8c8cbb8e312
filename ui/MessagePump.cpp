#include "ui/MessagePump.h"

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

// Handles events, sleeping while none arrive, until `done` holds. Nested
// QEventLoop::exec returns at once after the program was asked to end, so
// the waits use processEvents: a wait that ends early would let a worker
// that still needs this thread hang.
template <typename Done>
void HandleEventsUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
    const QDeadlineTimer deadline(static_cast<qint64>(milliseconds), Qt::PreciseTimer);
    bool timeUp = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] { timeUp = true; });
    timer.start(static_cast<int>(milliseconds));
    HandleEventsUntil([&] { return timeUp; });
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
    std::atomic<bool> finished{false};
    QObject waker;
    std::thread worker([&] {
        work();
        finished = true;
        // Wakes the wait below.
        QMetaObject::invokeMethod(&waker, [] {}, Qt::QueuedConnection);
    });
    HandleEventsUntil([&] { return finished.load(); });
    worker.join();
}

void PumpUntil(const std::function<bool()>& done, unsigned int pollMilliseconds)
{
    if (!CanRunEventLoop()) {
        while (!done())
            QThread::msleep(pollMilliseconds);
        return;
    }
    // A repeating timer asks `done` again even when no other event comes.
    QTimer poll;
    poll.setInterval(static_cast<int>(qMax(1u, pollMilliseconds)));
    poll.start();
    HandleEventsUntil(done);
}
