#include "mainwindow/testscript/TestBuildHooks.h"

#include "app/AppSettingsWebSources.h"
#include "mainwindow/dialog/MainDialog.h"
#include "mainwindow/testscript/MainWindowTestScript.h"
#include "platform/JobSteps.h"
#include "platform/StandardFolders.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/update/UpdateCheck.h"
#include "scraperviews/CNewVersionDialog.h"
#include "scraperviews/NewVersionOffer.h"
#include "ui/FancyMessageBox.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace {

void AppendLine(const QString& file, const QString& text)
{
    QFile log(file);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(text.toUtf8() + '\n');
}

// The user of the tests that run the catalogue with the updater. A test
// script answers the message boxes itself.
void AnswerFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("KIVO_TEST_ANSWER"))
        return;
    const bool yes = qEnvironmentVariable("KIVO_TEST_ANSWER") == QLatin1String("yes");
    const QString log = qEnvironmentVariable("KIVO_TEST_MESSAGE_LOG");
    SetNewVersionDialogRunner([yes, log](CNewVersionDialog& dialog) {
        if (!log.isEmpty())
            AppendLine(log, QStringLiteral("new version: ") + dialog.WhatsNewLabel()->text() + QLatin1Char(' ')
                                + QString::number(dialog.WhatsNewList()->count()) + QStringLiteral(" lines"));
        return yes ? int(CNewVersionDialog::InstallId) : int(CNewVersionDialog::NotNowId);
    });
    if (qEnvironmentVariableIsSet("KIVO_TEST_SCRIPT"))
        return;
    SetFancyMessageBoxHook([yes, log](const FancyMessageRequest& request) {
        if (!log.isEmpty())
            AppendLine(log, request.text);
        if ((request.flags & FancyButtonMask) == FancyButtonsOk)
            return int(FancyResultOk);
        return yes ? int(FancyResultYes) : int(FancyResultNo);
    });
}

// Ends the program once its update check is over (what it told is in the
// message log by then).
void EndAfterUpdateCheck(MainDialog& window)
{
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
        if (!window.IsUpdateCheckDone())
            return;
        poll->stop();
        window.OnExit();
    });
    poll->start(100);
}

} // namespace

void InstallTestBuildHooks()
{
    AllowPlainHttpWebSources(true);
    if (qEnvironmentVariableIsSet("KIVO_TEST_TRUSTED_CA_FILE"))
        SetWebTrustedCaFile(qEnvironmentVariable("KIVO_TEST_TRUSTED_CA_FILE"));
    if (qEnvironmentVariableIsSet("KIVO_TEST_UPDATE_PUBLIC_KEY"))
        SetUpdateCheckPublicKey(QByteArray::fromBase64(qgetenv("KIVO_TEST_UPDATE_PUBLIC_KEY")));
    AnswerFromEnvironment();
    // KIVO_KILL_AT_STEP / KIVO_JOB_STEP_LOG: the file jobs' kill tests.
    WatchJobStepsFromEnvironment();
    if (qEnvironmentVariableIsSet("KIVO_TEST_PROGRAM_FOLDER"))
        StandardFolders::SetProgramFolderOverride(qEnvironmentVariable("KIVO_TEST_PROGRAM_FOLDER"));
    MainDialog::SetInitialisedHook([](MainDialog& window) {
        // One runner a window; it lives as the window's child.
        if (!window.findChild<MainWindowTestScript*>())
            MainWindowTestScript::FromEnvironment(window);
        if (qEnvironmentVariableIsSet("KIVO_TEST_END_AFTER_UPDATE_CHECK"))
            EndAfterUpdateCheck(window);
    });
}
