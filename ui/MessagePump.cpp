#include "ui/MessagePump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <thread>

namespace {

bool CanRunEventLoop()
{
    return QCoreApplication::instance() != nullptr;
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
    QTimer::singleShot(static_cast<int>(milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void RunWorkerWhilePumping(const std::function<void()>& work)
{
    if (!CanRunEventLoop()) {
        work();
        return;
    }
    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}

void PumpUntil(const std::function<bool()>& done, unsigned int pollMilliseconds)
{
    while (!done()) {
        if (!CanRunEventLoop()) {
            QThread::msleep(pollMilliseconds);
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(pollMilliseconds), &loop, &QEventLoop::quit);
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}
