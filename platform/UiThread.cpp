#include "platform/UiThread.h"

#include "platform/WorkerExceptions.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

bool IsUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void RunOnUiThread(const std::function<void()>& job)
{
    if (IsUiThread()) {
        job();
        return;
    }
    // What the job throws ends the worker's action as well, not the event
    // that ran the job.
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&job, &error] { error = RunCatching(job); }, Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}
