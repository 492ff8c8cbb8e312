// renova2: the updater program. The catalogue starts it with one argument
// (platform/UpdaterArguments.h); it does that one job and ends. It has no
// window: it shows only its few messages.
#include "platform/ProgramStart.h"
#include "updater/UpdaterFolders.h"
#include "updater/UpdaterRun.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("renova2"));
    const QString caption = QStringLiteral("renova2");
    // The argument is the whole command line after the program name.
    const QString argument = QApplication::arguments().mid(1).join(QLatin1Char(' '));

    // Never elevated: a system-wide installation is the package manager's.
    if (::geteuid() == 0) {
        qWarning("renova2: does not run as the superuser; a system-wide installation of KIVO is updated with the "
                 "package manager");
        return 1;
    }
    UpdaterSetup setup = SystemUpdaterSetup();
    if (setup.cacheFolder.isEmpty()) {
        qWarning("renova2: no private cache folder can be made");
        return 1;
    }
    setup.startProgram = [](const QString& program, const QStringList& arguments) {
        return StartProgram(program, arguments);
    };
    setup.tell = [&caption](const QString& text) { QMessageBox::information(nullptr, caption, text); };
    setup.askAfterFailure = [&caption](const QString& text) {
        QMessageBox box(QMessageBox::Information, caption, text,
                        QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        switch (box.exec()) {
        case QMessageBox::Retry:
            return FailureAnswer::Retry;
        case QMessageBox::Ignore:
            return FailureAnswer::Ignore;
        default:
            return FailureAnswer::Abort;
        }
    };
    const UpdaterOutcome outcome = RunUpdater(ParseUpdaterArgument(argument), setup);
    if (!outcome.message.isEmpty())
        qWarning("renova2: %s", qUtf8Printable(outcome.message));
    return outcome.result == UpdaterResult::Done || outcome.result == UpdaterResult::NothingToDo ? 0 : 1;
}
