#include "mainwindow/testscript/TestBuildHooks.h"

#include "app/AppSettingsWebSources.h"
#include "mainwindow/MainDialog.h"
#include "mainwindow/testscript/MainWindowTestScript.h"

void InstallTestBuildHooks()
{
    AllowPlainHttpWebSources(true);
    MainDialog::SetInitialisedHook([](MainDialog& window) {
        // One runner a window; it lives as the window's child.
        if (!window.findChild<MainWindowTestScript*>())
            MainWindowTestScript::FromEnvironment(window);
    });
}
