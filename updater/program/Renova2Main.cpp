// renova2: the updater program. The catalogue starts it with one argument
// (platform/UpdaterArguments.h); it does that one job and ends. It has no
// window: it shows only its few messages. The test build (renova2-scripted)
// takes its site, the site's certificate authority and the scripts' key
// from the environment and can be ended at any step of its file jobs
// (platform/JobSteps.h); the program itself has neither.
#include "platform/PrivateTempFolder.h"
#include "platform/ProgramStart.h"
#include "platform/SuperuserCheck.h"
#include "platform/UpdaterRunResult.h"
#include "updater/UpdaterFolders.h"
#include "updater/UpdaterRun.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>


#ifdef KIVO_TEST_BUILD_HOOKS
#include "platform/JobSteps.h"

namespace {

// KIVO_TEST_UPDATE_SITE, KIVO_TEST_UPDATE_CA_FILE, KIVO_TEST_UPDATE_PUBLIC_KEY
// (base64): the loopback site of the tests, its test authority and the
// tests' key.
void TakeTestSite(UpdaterSetup& setup)
{
    if (qEnvironmentVariableIsSet("KIVO_TEST_UPDATE_SITE"))
        setup.site.base = qEnvironmentVariable("KIVO_TEST_UPDATE_SITE");
    if (qEnvironmentVariableIsSet("KIVO_TEST_UPDATE_CA_FILE"))
        setup.site.caFile = qEnvironmentVariable("KIVO_TEST_UPDATE_CA_FILE");
    if (qEnvironmentVariableIsSet("KIVO_TEST_UPDATE_PUBLIC_KEY"))
        setup.publicKey = QByteArray::fromBase64(qgetenv("KIVO_TEST_UPDATE_PUBLIC_KEY"));
}

} // namespace
#endif

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("renova2"));
#ifdef KIVO_TEST_BUILD_HOOKS
    WatchJobStepsFromEnvironment();
#endif
    const QString caption = QStringLiteral("renova2");
    // The argument is the whole command line after the program name.
    const QString argument = QApplication::arguments().mid(1).join(QLatin1Char(' '));

    const UpdaterCommand command = ParseUpdaterArgument(argument);
    // Never elevated: a system-wide installation is the package manager's.
    // The catalogue's next start tells the user why nothing happened.
    if (RunsAsSuperuser()) {
        const QString why = QStringLiteral("the updater does not run as the superuser: a system-wide installation "
                                           "of KIVO is updated with the package manager");
        qWarning("renova2: %s", qUtf8Printable(why));
        if (const QString cache = TakePrivateFolder(UpdaterCacheFolder()); !cache.isEmpty())
            WriteUpdaterRunResult(cache, {UpdaterJobWord(command.mode), UpdaterResultWord(UpdaterResult::Refused), why});
        return 1;
    }
    UpdaterSetup setup = SystemUpdaterSetup();
    if (setup.cacheFolder.isEmpty()) {
        qWarning("renova2: no private cache folder can be made");
        return 1;
    }
#ifdef KIVO_TEST_BUILD_HOOKS
    TakeTestSite(setup);
#endif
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
    const UpdaterOutcome outcome = RunUpdater(command, setup);
    if (!outcome.message.isEmpty())
        qWarning("renova2: %s", qUtf8Printable(outcome.message));
    return outcome.result == UpdaterResult::Done || outcome.result == UpdaterResult::NothingToDo ? 0 : 1;
}
