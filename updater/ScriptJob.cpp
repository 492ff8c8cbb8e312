#include "updater/ScriptJob.h"

#include "platform/FileVersion.h"
#include "platform/RegularFileAccess.h"
#include "platform/ScriptSignature.h"
#include "updater/InstallTransaction.h"
#include "updater/ScriptPaths.h"
#include "updater/UpdateScript.h"

#include <QFile>

#include <cmath>

namespace {

constexpr qint64 kMaxSignatureBytes = 4096;

struct Action {
    ScriptLine line;
    QString source;      // local source path (rename, copy, delete)
    QString destination; // local destination path
    QString root;        // the folder the destination lies in
    QString staged;      // the downloaded file, once fetched
    bool skipped = false;
};

UpdaterOutcome Outcome(UpdaterResult result, const QString& message)
{
    UpdaterOutcome outcome;
    outcome.result = result;
    outcome.message = message;
    return outcome;
}

// installed: the installed catalogue's version (times 100).
bool ActsIn(const UpdaterCommand& command, const ScriptLine& line, int installed)
{
    switch (command.mode) {
    case UpdaterMode::Update:
        return (line.command == ScriptCommand::Rename || line.command == ScriptCommand::Copy
                || line.command == ScriptCommand::Delete || line.command == ScriptCommand::Replace)
               && command.installedBuild < line.build;
    case UpdaterMode::Hotfix:
        // A hotfix mends the one version its build names.
        return line.command == ScriptCommand::Hotfix && line.build == installed;
    case UpdaterMode::UpdateMyself:
        return line.command == ScriptCommand::Updater;
    case UpdaterMode::Assets:
        return line.command == ScriptCommand::Get;
    default:
        return false;
    }
}

// The installed catalogue's version times 100, from its program file's
// version mark; the argument's number when the file has none.
int InstalledVersion(const UpdaterCommand& command, const UpdaterSetup& setup)
{
    const double number = GetFileVersionNumber(setup.installFolder + QLatin1Char('/') + kCatalogueProgramName);
    return number > 0 ? int(std::lround(number * 100)) : command.installedBuild;
}

// Fetches the script and its signature into the cache; an old copy is
// removed first, so a failed download leaves none to be used later.
bool FetchScript(const UpdaterCommand& command, const UpdaterSetup& setup, QByteArray& script, QByteArray& signature,
                 QString& why)
{
    const bool assets = command.mode == UpdaterMode::Assets;
    const QString serverPath = assets ? QStringLiteral("assets/assets.script") : QStringLiteral("autoupdate/autoupdate.script");
    const QString local = setup.cacheFolder + (assets ? QStringLiteral("/assets.script") : QStringLiteral("/autoupdate.script"));
    const QString localSignature = local + QStringLiteral(".sig");
    QFile::remove(local);
    QFile::remove(localSignature);
    const DownloadResult fetched = FetchToFile(setup.site, serverPath, local, kMaxScriptBytes);
    if (!fetched.ok) {
        why = QStringLiteral("the update script could not be fetched: ") + fetched.error;
        return false;
    }
    const DownloadResult signatureFetched = FetchToFile(setup.site, serverPath + QStringLiteral(".sig"), localSignature,
                                               kMaxSignatureBytes);
    if (!signatureFetched.ok) {
        QFile::remove(local);
        why = QStringLiteral("the update script's signature could not be fetched: ") + signatureFetched.error;
        return false;
    }
    if (!ReadRegularFile(local, kMaxScriptBytes, script) || !ReadRegularFile(localSignature, kMaxSignatureBytes, signature)) {
        why = QStringLiteral("the fetched update script cannot be read");
        return false;
    }
    return true;
}

// Every line's paths, whichever job it belongs to: one line that leads
// outside the folders refuses the script.
bool ConfineLines(const UpdateScript& script, const ScriptFolders& folders, QList<Action>& actions, QString& why)
{
    for (const ScriptLine& line : script.lines) {
        Action action;
        action.line = line;
        QString reason;
        const bool usesSource = !IsDownloadCommand(line.command);
        const bool usesDestination = line.command != ScriptCommand::Delete;
        if (usesSource) {
            action.source = ConfinedScriptPath(line.source, folders, reason);
            if (action.source.isEmpty()) {
                why = QStringLiteral("line %1: %2").arg(line.lineNumber).arg(reason);
                return false;
            }
        } else if (!IsPlainServerPath(line.source)) {
            why = QStringLiteral("line %1: the file to fetch is not a plain path of the site").arg(line.lineNumber);
            return false;
        }
        if (usesDestination) {
            action.destination = ConfinedScriptPath(line.destination, folders, reason);
            if (action.destination.isEmpty()) {
                why = QStringLiteral("line %1: %2").arg(line.lineNumber).arg(reason);
                return false;
            }
            action.root = action.destination.startsWith(folders.app + QLatin1Char('/')) ? folders.app : folders.assets;
        }
        actions.append(action);
    }
    return true;
}

QString FailureText(const UpdateSite& site, const QString& source, const DownloadResult& result)
{
    if (result.status > 0 && result.status != 200)
        return QStringLiteral("%1/autoupdate/%2\nHTTP error: %3").arg(site.base, source).arg(result.status);
    return QStringLiteral("%1/autoupdate/%2\n%3").arg(site.base, source, result.error);
}

bool Stopped(const UpdaterSetup& setup)
{
    return setup.site.stop && setup.site.stop->load();
}

// Fetches every file of the acting lines beside its target. Refused when a
// file's bytes do not match its line; Failed when the user gave up or the
// run was stopped.
UpdaterResult StageDownloads(const UpdaterCommand& command, const UpdaterSetup& setup, QList<Action>& actions,
                             InstallTransaction& transaction, QString& why)
{
    const QString base = command.mode == UpdaterMode::Assets ? QString() : QStringLiteral("autoupdate/");
    for (Action& action : actions) {
        if (!IsDownloadCommand(action.line.command))
            continue;
        if (!transaction.MakeFolders(action.destination, action.root)) {
            why = QStringLiteral("the folder of %1 cannot be made").arg(action.destination);
            return UpdaterResult::Failed;
        }
        action.staged = transaction.StagingFile(action.destination);
        if (action.staged.isEmpty()) {
            why = QStringLiteral("no file can be made beside %1").arg(action.destination);
            return UpdaterResult::Failed;
        }
        for (;;) {
            bool mismatch = false;
            const ScriptLine& line = action.line;
            const DownloadResult result = FetchToFile(
                setup.site, base + line.source, action.staged, line.size, [&](const QString& file) {
                    mismatch = !FileMatches(file, line.sha256, line.size);
                    return !mismatch;
                });
            if (result.ok)
                break;
            if (mismatch) {
                why = QStringLiteral("%1 does not match the SHA-256 and size of line %2")
                          .arg(line.source)
                          .arg(line.lineNumber);
                return UpdaterResult::Refused;
            }
            // A body longer than its line says is a forged file, not a fault.
            if (result.failure == HttpFailure::TooLarge) {
                why = QStringLiteral("%1 is larger than line %2 says").arg(line.source).arg(line.lineNumber);
                return UpdaterResult::Refused;
            }
            why = FailureText(setup.site, line.source, result);
            if (Stopped(setup))
                return UpdaterResult::Failed;
            const FailureAnswer answer = setup.askAfterFailure ? setup.askAfterFailure(why) : FailureAnswer::Abort;
            if (answer == FailureAnswer::Retry)
                continue;
            if (answer == FailureAnswer::Abort)
                return UpdaterResult::Failed;
            action.skipped = true;
            break;
        }
    }
    return UpdaterResult::Done;
}

} // namespace

UpdaterOutcome RunScriptJob(const UpdaterCommand& command, const UpdaterSetup& setup)
{
    QString why;
    QByteArray bytes;
    QByteArray signature;
    if (!FetchScript(command, setup, bytes, signature, why))
        return Outcome(UpdaterResult::Failed, why);
    if (!VerifyScriptSignature(bytes, signature, setup.publicKey))
        return Outcome(UpdaterResult::Refused, QStringLiteral("the update script's signature is not valid"));
    const UpdateScript script = ParseUpdateScript(bytes);
    if (!script.ok())
        return Outcome(UpdaterResult::Refused, script.error);
    // The signed text names the job it was made for and the version it
    // brings: a script of another job, or one older than what is installed
    // (a replay), is refused.
    const QString job = command.mode == UpdaterMode::Assets ? QStringLiteral("assets") : QStringLiteral("update");
    if (script.job != job)
        return Outcome(UpdaterResult::Refused,
                       QStringLiteral("the script is signed for the job \"%1\", not \"%2\"").arg(script.job, job));
    const int installed = InstalledVersion(command, setup);
    if (script.version < 0 || script.version < installed)
        return Outcome(UpdaterResult::Refused, QStringLiteral("the update script's version %1 is below the installed %2")
                                                   .arg(script.version)
                                                   .arg(installed));
    QList<Action> actions;
    const ScriptFolders folders = CanonicalScriptFolders(setup.installFolder, setup.assetsFolder);
    if (!ConfineLines(script, folders, actions, why))
        return Outcome(UpdaterResult::Refused, why);
    actions.removeIf([&](const Action& action) { return !ActsIn(command, action.line, installed); });
    if (actions.isEmpty())
        return Outcome(UpdaterResult::NothingToDo, QString());
    // The assets job runs beside the catalogue: it changes no program file.
    if (command.mode == UpdaterMode::Assets) {
        for (const Action& action : std::as_const(actions)) {
            if (action.root != folders.assets)
                return Outcome(UpdaterResult::Refused,
                               QStringLiteral("line %1 of the assets script leads outside the assets folder")
                                   .arg(action.line.lineNumber));
        }
    }

    InstallTransaction transaction(InstallJournalFile(setup.cacheFolder));
    const UpdaterResult staged = StageDownloads(command, setup, actions, transaction, why);
    if (staged != UpdaterResult::Done)
        return Outcome(staged, why); // the transaction takes everything back
    // A step that fails ends the run; the transaction then puts every file
    // back.
    for (const Action& action : std::as_const(actions)) {
        if (action.skipped)
            continue;
        const ScriptLine& line = action.line;
        switch (line.command) {
        case ScriptCommand::Rename:
            if (!transaction.Rename(action.source, action.destination))
                return Outcome(UpdaterResult::Failed, QStringLiteral("line %1: %2 cannot be renamed to %3")
                                                          .arg(line.lineNumber)
                                                          .arg(action.source, action.destination));
            break;
        case ScriptCommand::Copy:
            if (!transaction.Copy(action.source, action.destination))
                return Outcome(UpdaterResult::Failed, QStringLiteral("line %1: %2 cannot be copied to %3")
                                                          .arg(line.lineNumber)
                                                          .arg(action.source, action.destination));
            break;
        case ScriptCommand::Delete:
            if (!transaction.Delete(action.source))
                return Outcome(UpdaterResult::Failed,
                               QStringLiteral("line %1: %2 cannot be deleted").arg(line.lineNumber).arg(action.source));
            break;
        default:
            if (!transaction.Replace(action.staged, action.destination, why))
                return Outcome(UpdaterResult::Failed, why);
            break;
        }
    }
    if (!transaction.Commit())
        return Outcome(UpdaterResult::Failed, QStringLiteral("the install journal cannot be written"));
    return Outcome(UpdaterResult::Done, QString());
}
