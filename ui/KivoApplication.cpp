#include "ui/KivoApplication.h"

#include "platform/UiThread.h"
#include "platform/WorkerExceptions.h"
#include "ui/EmptyPasteGuard.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileDialogGuard.h"

#include <atomic>

namespace {
std::atomic<bool> reportShown{false};
}

KivoApplication::KivoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool KivoApplication::notify(QObject* receiver, QEvent* event)
{
    if (IsPasteOfEmptyClipboard(receiver, event) || FileDialogGuardDrops(receiver, event))
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportAbandonedAction(std::current_exception());
        return false;
    }
}

void ReportAbandonedAction(const std::exception_ptr& error)
{
    const QString what = ExceptionText(error);
    qWarning("action abandoned: %s", qPrintable(what));
    // A box that is up already says it; a handler failing again and again
    // must not stack boxes.
    if (reportShown.exchange(true))
        return;
    const QString text =
        QStringLiteral("An internal error stopped the last action, and it was abandoned. Nothing was saved "
                       "by it.|(%1)")
            .arg(what);
    try {
        RunOnUiThread([&text] { ShowFancyMessageBox(text, FancyIconError); });
    } catch (...) {
        qWarning("the message about the abandoned action could not be shown");
    }
    reportShown = false;
}
