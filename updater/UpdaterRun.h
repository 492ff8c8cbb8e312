#pragma once
// One run of the updater program: the job its single argument names, done
// without elevation, one updater at a time (a second waits for the first),
// after an install that a killed run left unfinished has been settled, after
// the catalogue has ended (the updater waits for the catalogue's instance
// lock and holds it while it changes files; the assets job, which changes no
// program file, runs beside it), and the catalogue started again afterwards
// where the job asks for it. How the run ended is left in the cache folder
// for the catalogue's next start (platform/UpdaterRunResult.h).
#include "updater/UpdateDownloads.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

enum class UpdaterMode { UpdateMyself, Update, MediaInfo, Restore, Hotfix, Assets, Restart };

struct UpdaterCommand {
    UpdaterMode mode = UpdaterMode::Restart;
    // The catalogue's installed version (times 100) the argument carries;
    // script lines of a higher build act.
    int installedBuild = 0;
};

// The job of the argument, compared without case; anything unknown, an
// empty argument included, is a restart.
UpdaterCommand ParseUpdaterArgument(const QString& argument);

// False for the self-update, the MediaInfo and the assets job, which leave
// the catalogue alone (the assets job runs while it runs).
bool StartsCatalogueAfter(UpdaterMode mode);

enum class FailureAnswer { Abort, Retry, Ignore };

struct UpdaterSetup {
    QString installFolder;  // the program folder: renova2 and kivo
    QString assetsFolder;
    QString cacheFolder;    // the user's private folder for the scripts and the updater's lock
    QString instanceFolder; // the catalogue's instance folder (SingleInstance); empty: its usual one
    UpdateSite site;
    QByteArray publicKey;   // raw Ed25519 key the scripts must be signed with
    int catalogueWaitMs = 120000;
    int updaterWaitMs = 120000; // for another updater to end
    // Starts the catalogue (detached).
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
    // A message with OK.
    std::function<void(const QString& text)> tell;
    // A failed download: Retry repeats it, Ignore leaves the line out, Abort
    // ends the update with nothing changed. Without one: Abort.
    std::function<FailureAnswer(const QString& text)> askAfterFailure;
    // Called once when the catalogue still runs and the updater waits for it.
    std::function<void()> waitingForCatalogue;
};

enum class UpdaterResult {
    Done,             // the job's changes are in place
    NothingToDo,      // no line of the script acts, or the job changes no file
    Refused,          // the script failed a check (signature, version, path, hash): nothing changed
    Failed,           // a download or a file step failed, or the run was stopped: nothing changed
    NotWritable,      // the folder belongs to a package manager: nothing changed
    Busy,             // another updater ran to the end of the wait: nothing done
    CatalogueRunning, // the catalogue did not end in time: nothing done
};

struct UpdaterOutcome {
    UpdaterResult result = UpdaterResult::NothingToDo;
    QString message;          // what went wrong, for the log
    bool catalogueStarted = false;
};

inline const QString kCatalogueProgramName = QStringLiteral("kivo");
inline const QString kUpdaterProgramName = QStringLiteral("renova2");

UpdaterOutcome RunUpdater(const UpdaterCommand& command, const UpdaterSetup& setup);

// The words of the run's result file (platform/UpdaterRunResult.h).
QString UpdaterJobWord(UpdaterMode mode);
QString UpdaterResultWord(UpdaterResult result);
