#include "platform/UiThread.h"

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
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&job] { job(); }, Qt::BlockingQueuedConnection);
}
