// The maker's home page read at start-up, and the update check that runs
// once after the start-up load: a worker decides what this run does and
// fetches what it needs (the updater's self-update, the signed script's
// what's-new lines), then the user-interface thread asks and acts in the
// decided order. The updater is started directly with its one argument,
// never elevated, only after an outdated updater has replaced itself (the
// worker waits for that); when it cannot be started the user is told and
// the catalogue goes on. How the updater's last run ended (a result file it
// leaves) is told once, at the next start.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SettingsStore.h"
#include "mainwindow/dialog/MainDialogWorkers.h"
#include "media/CMediaInfo.h"
#include "options/OptionsPageFactory.h"
#include "platform/UiThread.h"
#include "platform/UpdaterArguments.h"
#include "platform/UpdaterRunResult.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/update/HomePageAnnouncements.h"
#include "scrapers/update/UpdateCheck.h"
#include "scrapers/update/UpdateCheckPlan.h"
#include "scraperviews/CNewVersionDialog.h"
#include "scraperviews/NewVersionOffer.h"
#include "ui/FancyMessageBox.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kLastShownBroadcast = QStringLiteral("LastShownBroadcast");

// The longest a value of the page keeps the splash up.
constexpr int kLongestSplashMs = 10000;

// What became of an update, a hotfix or the TV mode's pictures, when it did
// not simply work (a done update shows itself).
void TellUpdaterRun(const UpdaterRunResult& run)
{
    if (run.result == QLatin1String("done"))
        return;
    const QString why = run.message.isEmpty() ? run.result : run.message;
    if (run.job == QLatin1String("assets")) {
        ShowFancyMessageBox(QStringLiteral("The TV mode's pictures could not be fetched (%1).").arg(why),
                            FancyIconExclamation);
    } else if (run.job == QLatin1String("update") || run.job == QLatin1String("hotfix")) {
        if (run.result == QLatin1String("nothing-to-do"))
            ShowFancyMessageBox(QStringLiteral("The update held nothing to install for this version of KIVO, so "
                                               "nothing was changed."),
                                FancyIconInformation);
        else
            ShowFancyMessageBox(QStringLiteral("The update could not be installed (%1). KIVO was left as it was.")
                                    .arg(why),
                                FancyIconExclamation);
    }
}

// The restore of the previous version, as the updater's result says (null:
// the updater left none, so it never ran).
void TellRestore(const UpdaterRunResult* run)
{
    if (run && run->result == QLatin1String("done")) {
        ShowFancyMessageBoxById(4077, FancyIconInformation);
    } else if (run && run->result == QLatin1String("nothing-to-do")) {
        ShowFancyMessageBox(QStringLiteral("No previous version of KIVO was found, so nothing was restored."),
                            FancyIconExclamation);
    } else {
        const QString why = !run ? QStringLiteral("the updater did not run")
                                 : (run->message.isEmpty() ? run->result : run->message);
        ShowFancyMessageBox(QStringLiteral("The previous version of KIVO could not be restored (%1). KIVO was left "
                                           "as it was.")
                                .arg(why),
                            FancyIconExclamation);
    }
}

} // namespace

void MainDialog::ReadHomePage()
{
    const AppSettings settings = SettingsSnapshot();
    if (settings.MakerSite.isEmpty() || m_endingForUpdater)
        return;
    m_homePage = std::make_unique<HomePageRead>();
    HomePageRead* read = m_homePage.get();
    const QString address = MakerSiteAddress(settings, QStringLiteral("/"));
    PublishSettings(); // the worker reads the settings as they are now
    read->thread = std::thread([read, address] {
        FetchTextOptions options;
        options.maxChars = kHomePageMaxChars;
        options.stop = &read->stop;
        read->page = FetchUrlText(address, options);
        read->done = true;
    });
}

bool MainDialog::IsHomePageRead() const
{
    return !m_homePage || m_homePage->done.load();
}

void MainDialog::TakeHomePage()
{
    if (!m_homePage || !m_homePage->done.load())
        return;
    std::unique_ptr<HomePageRead> read = std::move(m_homePage);
    read->thread.join();
    if (!read->page.ok)
        return;
    const HomePageAnnouncements values =
        ParseHomePage(read->page.text, GetText(4348), CurrentAnnouncements().featureToggle);
    SetCurrentAnnouncements(values);
    SetAnnouncedUpdaterVersion(values.updaterVersion);
    m_splashMinimumMs = std::clamp(values.splashMinDuration, 0, kLongestSplashMs);
}

void MainDialog::StopHomePageRead()
{
    m_homePage.reset();
}

bool MainDialog::StartUpdaterOrTell(const QString& argument)
{
    if (StartUpdater(argument))
        return true;
    ShowFancyMessageBox(QStringLiteral("The updater %1 could not be started. KIVO goes on running; "
                                       "please try again later or update KIVO by hand.")
                            .arg(UpdaterProgramPath()),
                        FancyIconError);
    return false;
}

bool MainDialog::IsAnotherWindowInFront() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != this;
}

void MainDialog::RunUpdateCheck()
{
    if (m_destroyed || !isVisible() || m_updateCheck)
        return;
    // The page the window asked for as it started; and nothing is asked
    // over another window of the program (the check comes back later).
    if (!IsHomePageRead()) {
        StartTimer(UpdateCheckTimer, 100);
        return;
    }
    if (IsAnotherWindowInFront()) {
        ++m_updateCheckWindowWaits;
        StartTimer(UpdateCheckTimer, 100);
        return;
    }
    TakeHomePage();
    const AppSettings settings = SettingsSnapshot();
    UpdateCheckInput input;
    input.announced = CurrentAnnouncements();
    input.checkForUpdates = settings.CheckForUpdates != 0;
    input.currentVersion = ProgramVersion;
    input.lastRanVersion = settings.LastRanVersion;
    input.restoredPreviousVersion = settings.RestoredPreviousVersion != 0;
    input.lastShownBroadcast = GetSettingInt(kSettings, kLastShownBroadcast, -1);
    input.deployedHotfix = DeployedHotfix();
    input.mediaInfoPath = settings.MediaInfoPath;

    // The worker decides; nothing of the window is touched there, and the
    // window goes on handling its events without a nested loop.
    m_updateCheck = std::make_unique<UpdateCheckWorker>();
    const std::atomic<bool>* stop = &m_updateCheck->stop;
    PublishSettings(); // the worker reads the settings as they are now
    m_updateCheck->thread = std::thread([this, input, stop] {
        const UpdateCheckPlan plan = PlanUpdateCheck(input);
        // Waited for here, so the updater is up to date (and no longer
        // running) when the user chooses to install.
        if (!plan.skipped)
            UpdateUpdaterAndWait(AnnouncedUpdaterVersion(), UpdaterProgramPath(), stop);
        if (!stop->load())
            PostCall(this, [this, plan] { FinishUpdateCheck(plan); });
    });
}

void MainDialog::FinishUpdateCheck(const UpdateCheckPlan& plan)
{
    if (m_updateCheck) {
        m_updateCheck.reset(); // its thread has handed over and ends
    }
    if (m_destroyed || !isVisible())
        return;
    if (IsAnotherWindowInFront()) {
        ++m_updateCheckWindowWaits;
        QTimer::singleShot(500, this, [this, plan] { FinishUpdateCheck(plan); });
        return;
    }
    // The updater's last run is told first, also when nothing else is checked.
    UpdaterRunResult lastRun;
    const bool ran = TakeUpdaterRunResult(UpdaterCacheFolder(), lastRun);
    const bool restoreRan = ran && lastRun.job == QLatin1String("restore");
    if (ran && !restoreRan)
        TellUpdaterRun(lastRun);
    UpdateCheckPlan acted = plan;
    if (restoreRan || plan.restoredNotice) {
        TellRestore(restoreRan ? &lastRun : nullptr);
        Settings().RestoredPreviousVersion = 0;
        // No first-run page in the run that tells of a restore.
        acted.restoredNotice = false;
        acted.firstRunOptions = false;
    }
    const bool goesOn = acted.skipped || ActOnUpdateCheck(acted);
    m_updateCheckDone = true;
    if (goesOn)
        StartTimer(MediaScanTimer, 500);
}

bool MainDialog::ActOnUpdateCheck(const UpdateCheckPlan& plan)
{
    // The restore was told before (FinishUpdateCheck).
    const int current = ProgramVersion;
    if (plan.offerNewVersion) {
        if (OfferNewVersion(this, plan.announcedVersion) == CNewVersionDialog::InstallId) {
            if (StartUpdaterOrTell(UpdaterUpdateArgument(current))) {
                OnExit();
                return false;
            }
        }
    } else if (plan.offerHotfix) {
        if (OfferHotfix(current, CurrentAnnouncements().hotfixMessage)) {
            if (StartUpdaterOrTell(kUpdaterArgumentHotfix)) {
                // Offered again only when a later hotfix is announced.
                NoteDeployedHotfix(current, plan.hotfix);
                OnExit();
                return false;
            }
        }
    }
    if (plan.mediaInfoCheck && CMediaInfo::ProgramPath().isEmpty()) {
        // The Linux build reads media with the system's mediainfo: nothing
        // is downloaded for it.
        ShowFancyMessageBox(QStringLiteral("KIVO reads the details of media files with the \"mediainfo\" program, "
                                           "which is not installed.|Please install the \"mediainfo\" package with "
                                           "your system's package manager."),
                            FancyIconInformation);
    }
    if (plan.firstRunOptions) {
        QTimer::singleShot(500, this, [this] { OnOptions(WhatsNewPage); });
        return true;
    }
    if (plan.showBroadcast) {
        ShowFancyMessageBox(plan.broadcast.message, FancyIconInformation);
        SetSettingInt(kSettings, kLastShownBroadcast, plan.broadcast.id);
        SaveSettingsFile();
    }
    return true;
}
