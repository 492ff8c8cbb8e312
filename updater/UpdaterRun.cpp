#include "updater/UpdaterRun.h"

#include "platform/FileEntries.h"
#include "platform/InstallJournal.h"
#include "platform/JobSteps.h"
#include "platform/SingleInstance.h"
#include "platform/UpdaterArguments.h"
#include "platform/UpdaterRunResult.h"
#include "updater/ScriptJob.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kLockPollMs = 100;

UpdaterOutcome Outcome(UpdaterResult result, const QString& message = QString())
{
    UpdaterOutcome outcome;
    outcome.result = result;
    outcome.message = message;
    return outcome;
}

// Whether this user may change files in the folder: a file is made and
// removed again (permissions alone say nothing for a read-only mount).
bool CanWriteIn(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.renova2-probe-XXXXXX"));
    return probe.open();
}

bool ChangesFolder(UpdaterMode mode)
{
    return mode != UpdaterMode::Restart && mode != UpdaterMode::MediaInfo;
}

bool WaitsForCatalogue(UpdaterMode mode)
{
    // The self-update and the assets run while the catalogue goes on (they
    // replace none of its files); MediaInfo is not fetched on Linux.
    return mode != UpdaterMode::UpdateMyself && mode != UpdaterMode::MediaInfo && mode != UpdaterMode::Assets;
}

bool Stopped(const UpdaterSetup& setup)
{
    return setup.site.stop && setup.site.stop->load();
}

// The one-updater lock, waited for while another updater (a self-update the
// catalogue started just before) still runs.
bool TakeUpdaterLock(QLockFile& lock, const UpdaterSetup& setup)
{
    const QDeadlineTimer deadline(setup.updaterWaitMs);
    for (;;) {
        if (lock.tryLock(deadline.hasExpired() ? 0 : kLockPollMs))
            return true;
        if (deadline.hasExpired() || Stopped(setup))
            return false;
    }
}

// Holds the catalogue's instance lock once the catalogue has ended, so that
// it cannot start again while files change. Running when it still runs at
// the deadline or the run was stopped; Unusable when its lock cannot be
// used at all, so nobody can tell whether it runs.
SingleInstance::LockState WaitForCatalogue(SingleInstance& catalogue, const UpdaterSetup& setup)
{
    using LockState = SingleInstance::LockState;
    const LockState first = catalogue.HoldLock(0);
    if (first != LockState::Running)
        return first;
    if (setup.waitingForCatalogue)
        setup.waitingForCatalogue();
    const QDeadlineTimer deadline(setup.catalogueWaitMs);
    while (!deadline.hasExpired()) {
        if (Stopped(setup))
            return LockState::Running;
        const LockState state = catalogue.HoldLock(kLockPollMs);
        if (state != LockState::Running)
            return state;
    }
    return LockState::Running;
}

// Exchanges the program file and its ".prev" copy in one step, so that a
// second restore swaps them back.
UpdaterOutcome RestorePreviousVersion(const UpdaterSetup& setup)
{
    const QString program = setup.installFolder + QLatin1Char('/') + kCatalogueProgramName;
    const QString previous = program + QStringLiteral(".prev");
    if (!IsRegularFileEntry(previous))
        return Outcome(UpdaterResult::NothingToDo, QStringLiteral("there is no previous version to restore"));
    const EntryStatus status = StatusOfEntry(program);
    if (!status.Exists()) {
        if (RenameEntryReplacing(previous, program) != 0)
            return Outcome(UpdaterResult::Failed, QStringLiteral("the previous version cannot be put back"));
        return Outcome(UpdaterResult::Done);
    }
    if (status.kind != EntryKind::RegularFile)
        return Outcome(UpdaterResult::Refused, QStringLiteral("the program file is not a regular file"));
    if (ExchangeEntries(previous, program) != 0)
        return Outcome(UpdaterResult::Failed, QStringLiteral("the previous version cannot be put back"));
    PassJobStep("restore: exchange the program and its previous version");
    return Outcome(UpdaterResult::Done);
}

UpdaterOutcome DoJob(const UpdaterCommand& command, const UpdaterSetup& setup)
{
    switch (command.mode) {
    case UpdaterMode::Restart:
        return Outcome(UpdaterResult::NothingToDo);
    case UpdaterMode::MediaInfo:
        return Outcome(UpdaterResult::NothingToDo,
                       QStringLiteral("MediaInfo comes from the system's \"mediainfo\" package, not from the updater"));
    case UpdaterMode::Restore:
        return RestorePreviousVersion(setup);
    default:
        return RunScriptJob(command, setup);
    }
}

UpdaterOutcome RunJob(const UpdaterCommand& command, const UpdaterSetup& setup)
{
    UpdaterOutcome outcome;
    {
        SingleInstance catalogue(setup.instanceFolder, kCatalogueProgramName);
        if (WaitsForCatalogue(command.mode)) {
            switch (WaitForCatalogue(catalogue, setup)) {
            case SingleInstance::LockState::Held:
                break;
            case SingleInstance::LockState::Running:
                return Outcome(UpdaterResult::CatalogueRunning, QStringLiteral("KIVO is still running"));
            case SingleInstance::LockState::Unusable:
                return Outcome(UpdaterResult::CatalogueRunning,
                               QStringLiteral("KIVO's instance lock cannot be used, so whether KIVO still runs "
                                              "cannot be told"));
            }
        }
        const QString folder = command.mode == UpdaterMode::Assets ? setup.assetsFolder : setup.installFolder;
        if (ChangesFolder(command.mode) && !CanWriteIn(folder)) {
            outcome = Outcome(UpdaterResult::NotWritable,
                              QStringLiteral("KIVO cannot update itself in %1, which this user cannot change: "
                                             "update KIVO with your package manager.")
                                  .arg(folder));
            if (setup.tell)
                setup.tell(outcome.message);
        } else {
            outcome = DoJob(command, setup);
        }
    } // the catalogue may start again
    return outcome;
}

} // namespace

UpdaterCommand ParseUpdaterArgument(const QString& argument)
{
    const QString text = argument.toLower();
    UpdaterCommand command;
    const QString updateWithNumber = kUpdaterArgumentUpdate + QLatin1Char('#');
    if (text == kUpdaterArgumentUpdateMyself) {
        command.mode = UpdaterMode::UpdateMyself;
    } else if (text == kUpdaterArgumentUpdate) {
        command.mode = UpdaterMode::Update;
    } else if (const qsizetype at = text.indexOf(updateWithNumber); at >= 0) {
        command.mode = UpdaterMode::Update;
        qint64 number = 0;
        for (qsizetype i = at + updateWithNumber.size(); i < text.size() && text[i].isDigit() && text[i].unicode() < 128;
             ++i)
            number = std::min<qint64>(number * 10 + (text[i].unicode() - '0'), std::numeric_limits<int>::max());
        command.installedBuild = int(number);
    } else if (text == kUpdaterArgumentMediaInfo) {
        command.mode = UpdaterMode::MediaInfo;
    } else if (text == kUpdaterArgumentRestore) {
        command.mode = UpdaterMode::Restore;
    } else if (text == kUpdaterArgumentHotfix) {
        command.mode = UpdaterMode::Hotfix;
    } else if (text == kUpdaterArgumentAssets) {
        command.mode = UpdaterMode::Assets;
    }
    return command;
}

bool StartsCatalogueAfter(UpdaterMode mode)
{
    return mode != UpdaterMode::UpdateMyself && mode != UpdaterMode::MediaInfo && mode != UpdaterMode::Assets;
}

QString UpdaterJobWord(UpdaterMode mode)
{
    switch (mode) {
    case UpdaterMode::UpdateMyself:
        return QStringLiteral("update-myself");
    case UpdaterMode::Update:
        return QStringLiteral("update");
    case UpdaterMode::MediaInfo:
        return QStringLiteral("mediainfo");
    case UpdaterMode::Restore:
        return QStringLiteral("restore");
    case UpdaterMode::Hotfix:
        return QStringLiteral("hotfix");
    case UpdaterMode::Assets:
        return QStringLiteral("assets");
    case UpdaterMode::Restart:
        break;
    }
    return QStringLiteral("restart");
}

QString UpdaterResultWord(UpdaterResult result)
{
    switch (result) {
    case UpdaterResult::Done:
        return QStringLiteral("done");
    case UpdaterResult::NothingToDo:
        return QStringLiteral("nothing-to-do");
    case UpdaterResult::Refused:
        return QStringLiteral("refused");
    case UpdaterResult::Failed:
        break;
    case UpdaterResult::NotWritable:
        return QStringLiteral("not-writable");
    case UpdaterResult::Busy:
        return QStringLiteral("busy");
    case UpdaterResult::CatalogueRunning:
        return QStringLiteral("catalogue-running");
    }
    return QStringLiteral("failed");
}

UpdaterOutcome RunUpdater(const UpdaterCommand& command, const UpdaterSetup& setup)
{
    QLockFile updaterLock(setup.cacheFolder + QStringLiteral("/renova2.lock"));
    updaterLock.setStaleLockTime(0);
    if (!TakeUpdaterLock(updaterLock, setup))
        return Outcome(UpdaterResult::Busy, QStringLiteral("another updater is running"));
    // An install that a killed run left half done is settled first, so every
    // job starts from a whole version.
    SettleInstallJournal(InstallJournalFile(setup.cacheFolder));

    UpdaterOutcome outcome = RunJob(command, setup);
    // A restart has nothing to tell, and a self-update is followed by the job
    // it was started for: neither hides the result of the run before.
    if (command.mode != UpdaterMode::Restart && command.mode != UpdaterMode::UpdateMyself)
        WriteUpdaterRunResult(setup.cacheFolder,
                              {UpdaterJobWord(command.mode), UpdaterResultWord(outcome.result), outcome.message});
    // A catalogue that still runs is not started a second time.
    if (StartsCatalogueAfter(command.mode) && outcome.result != UpdaterResult::CatalogueRunning && setup.startProgram)
        outcome.catalogueStarted =
            setup.startProgram(setup.installFolder + QLatin1Char('/') + kCatalogueProgramName, QStringList());
    return outcome;
}
