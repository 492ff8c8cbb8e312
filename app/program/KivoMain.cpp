// The catalogue program: makes the application object, hands it what lives
// above the shell (the main window, the toolkit's windows, the dialog font)
// and runs start-up, the main window and the exit.
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/FileJobJournal.h"
#include "app/KivoApp.h"
#include "app/LanguageTable.h"
#include "app/StartupTimeline.h"
#include "collection/DatabaseList.h"
#include "collection/DatabaseReadAhead.h"
#include "collection/RecoveryCopies.h"
#include "collection/TitleTexts.h"
#include "collection/tvseries/TVSeries.h"
#include "mainwindow/dialog/MainDialog.h"
#include "options/RestoredDatabaseList.h"
#include "search/SearchEngine.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/FancyMessageBox.h"
#include "ui/KivoApplication.h"
#include "ui/MessagePump.h"
#include "ui/ModalWindows.h"
#include "ui/MonitorList.h"
#include "ui/ProgressWindow.h" // completes the type CImportingProgressDialog.h points to
#include "vocabulary/CountryTables.h"
#include "vocabulary/VocabularyTexts.h"
#ifdef KIVO_TEST_BUILD_HOOKS
#include "mainwindow/testscript/TestBuildHooks.h"
#endif

#include "platform/CLocaleNumbers.h"
#include "platform/InstallJournal.h"
#include "platform/MemoryAllocator.h"
#include "platform/TerminationSignals.h"
#include "platform/UpdaterRunResult.h"
#include "platform/WebLibraryHold.h"

#include <QApplication>
#include <QFont>
#include <QPointer>

#include <algorithm>

namespace {

// The shared progress window, opened as start-up wants it: a busy bar under
// the red clock.
class StartupProgress final : public StartupProgressWindow
{
public:
    StartupProgress()
    {
        m_dialog.SetBusy(true);
        m_dialog.SetImage(QStringLiteral("IDP_RED_CLOCK"), 85);
        m_dialog.Open(nullptr);
    }
    ~StartupProgress() override { m_dialog.DestroyWindow(); }

    void AddLine(const QString& line) override { m_dialog.AddLine(line); }

private:
    CImportingProgressDialog m_dialog;
};

} // namespace

int main(int argc, char** argv)
{
    MarkStartupStep("main");
    GrowHeapsInLargeSteps();
    // The web requests of the start wait for its threads (WebLibraryHold.h).
    HoldWebLibraryLoad();
    KivoApplication application(argc, argv);
    // An install that a killed updater left half done is settled before
    // anything of the program folder is used: the folder is again the old
    // version or the new one.
    SettleUnfinishedInstall(UpdaterCacheFolder());
    MarkStartupStep("application");
    ResetNumericLocale();
    InstallFancyMessageBoxHandler();
    LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
    SetCountryIndexLookup([](const QString& name) { return FindCountryByName(name, -1); });
    SetMissingEpisodeCheck(&TVSeries::HasMissingEpisodeFile);
    // A restore of all databases that a killed run committed leaves the
    // database list to the start that settles it.
    SetDatabaseListSettler(&SettleRestoredDatabaseList);
#ifdef KIVO_TEST_BUILD_HOOKS
    InstallTestBuildHooks();
#endif

    QPointer<MainDialog> mainWindow;
    KivoAppHooks hooks;
    hooks.runMainWindow = [&mainWindow](const QString& startupMessage, int displayMs) {
        // The title rule reads its prefixes from the store: they are the
        // settings' list before the window loads the database.
        SetTitlePrefixes(Settings().Prefixes);
        // The database is read and checked beside the window's making; its
        // start-up load takes that work.
        StartDatabaseReadAhead(CurrentDatabaseFile());
        MarkStartupStep("start-up steps");
        MainDialog dialog;
        MarkStartupStep("window built");
        mainWindow = &dialog;
        if (!startupMessage.isEmpty())
            dialog.SetStartupMessage(startupMessage, displayMs);
        dialog.exec();
        mainWindow = nullptr;
        // The start-up's last-known-good copy, if still being written, ends
        // whole before the program does.
        WaitForLastKnownGoodCopy();
    };
    hooks.closeWindows = &CloseModalWindows;
    hooks.selectCurrentDatabase = &SelectCurrentDatabase;
    hooks.enumerateMonitors = &EnumerateMonitors;
    hooks.freeMonitors = &FreeMonitorList;
    hooks.pumpMessagesFor = [](int milliseconds) { PumpMessagesFor(unsigned(std::max(milliseconds, 0))); };
    hooks.activateMainWindow = [&mainWindow] {
        if (!mainWindow)
            return;
        if (mainWindow->isMinimized())
            mainWindow->showNormal();
        mainWindow->raise();
        mainWindow->activateWindow();
    };
    hooks.setDialogFont = [](const QString& family, int points) {
        QFont font(family);
        if (points > 0)
            font.setPointSize(points);
        QApplication::setFont(font);
    };
    hooks.openBusyProgress = [] { return std::make_unique<StartupProgress>(); };

    CKivoApp kivo(std::move(hooks));
    // Logging out or shutting down ends the program as closing its window does.
    InstallTerminationHandler([&kivo] { kivo.RequestEnd(); });
    kivo.InitInstance();
    return kivo.ExitInstance();
}
