/*
 * Routes a message to a replaceable handler kept under a mutex, or to stderr when none is set.
 */
#include "app/AppMessageBox.h"

#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

namespace {
QMutex handlerMutex;
AppMessageBoxHandler& currentHandler()
{
    static AppMessageBoxHandler handler;
    return handler;
}
}

int ShowAppMessageBox(const QString& text, unsigned style)
{
    // The handler is copied so that it runs after the lock is released; one that calls
    // SetAppMessageBoxHandler would otherwise block on the same mutex.
    AppMessageBoxHandler handler;
    {
        QMutexLocker lock(&handlerMutex);
        handler = currentHandler();
    }
    if (handler)
        return handler(text, style);
    QString shown = text;
    shown.replace(QLatin1Char('|'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", shown.toUtf8().constData());
    return 1; // IDOK
}

AppMessageBoxHandler SetAppMessageBoxHandler(AppMessageBoxHandler handler)
{
    QMutexLocker lock(&handlerMutex);
    AppMessageBoxHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}
