#include "mainwindow/testscript/TestBuildHooks.h"

#include "app/AppSettingsWebSources.h"
#include "mainwindow/MainDialog.h"
#include "mainwindow/testscript/MainWindowTestScript.h"
#include "platform/JobSteps.h"

void InstallTestBuildHooks()
{
    AllowPlainHttpWebSources(true);
    // KIVO_KILL_AT_STEP / KIVO_JOB_STEP_LOG: the file jobs' kill tests.
    WatchJobStepsFromEnvironment();
    MainDialog::SetInitialisedHook([](MainDialog& window) {
        // One runner a window; it lives as the window's child.
        if (!window.findChild<MainWindowTestScript*>())
            MainWindowTestScript::FromEnvironment(window);
    });
}
