/*
 * Finds, makes, restores and deletes the backups of a database folder. ListBackups gives the
 * entries; PlanRestore turns one into a target that RestoreBackup fills, and DeleteBackup takes
 * the same entries. Making a backup and restoring a folder both copy into a staging folder first,
 * gather failures in the caller's report and go on to the final rename or swap only while that
 * report is Ok, so a report that is not Ok at the start stops them as well. A data-only restore
 * copies straight over the live file after keeping the old one.
 */
#include "options/BackupJobs.h"

#include "app/FileJobJournal.h"
#include "collection/DatabaseLoader.h"
#include "platform/FileEntries.h"
#include "platform/JobSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Bounds the search for a free name in CreateFullBackup, so that it ends with a failure and not in
// an endless loop.
constexpr int kMaxNameTries = 1000;

bool isRealFolder(const QString& path)
{
    return IsRealFolderEntry(path);
}

bool isRegularFile(const QString& path)
{
    return IsRegularFileEntry(path);
}

QString canonicalOrClean(const QString& path)
{
    // The canonical path resolves links and is empty for a path that does not exist. Such a path
    // is compared in its cleaned absolute form, so a folder yet to be made can still be checked.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool sameFolder(const QString& a, const QString& b)
{
    return canonicalOrClean(a) == canonicalOrClean(b);
}

void report(const BackupStep& step, int percent, int textNumber)
{
    // The callers may leave the step out, and calling an empty std::function throws.
    if (step)
        step(percent, textNumber);
}

// An empty answer means the file may be restored; every other status gives the reason that goes
// into the report.
QString databaseFileRefusal(DatabaseLoadStatus status)
{
    switch (status) {
    case DatabaseLoadStatus::Loaded: return QString();
    case DatabaseLoadStatus::TooNew: return QStringLiteral("written by a newer version of the program");
    case DatabaseLoadStatus::Damaged: return QStringLiteral("not a whole database file");
    case DatabaseLoadStatus::Unreadable: break;
    }
    return QStringLiteral("cannot be read as a database file");
}

// The picture and series folders of a database, in the order they are copied.
const QStringList& artworkFolders()
{
    static const QStringList folders = {QStringLiteral("Actors"), QStringLiteral("Covers"), QStringLiteral("Posters"),
                                        QStringLiteral("Backdrops"), QStringLiteral("TVSeries")};
    return folders;
}

} // namespace

std::vector<BackupEntry> ListBackups(const QString& backupFolder)
{
    std::vector<BackupEntry> entries;
    // A link to a folder is refused here like a missing folder, and both give an empty list.
    if (backupFolder.isEmpty() || !isRealFolder(backupFolder))
        return entries;
    const QStringList names =
        QDir(backupFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = backupFolder + QLatin1Char('/') + name;
        if (name.startsWith(QLatin1String(".kivo-")))
            continue; // a backup being made
        if (isRealFolder(path)) {
            // Both parts are required: a folder with a database but without "Covers" is not
            // listed, which is why CreateFullBackup makes that folder even when the source has
            // none.
            if (isRegularFile(path + QStringLiteral("/kivo.dat")) && isRealFolder(path + QStringLiteral("/Covers")))
                entries.push_back({name.toUpper(), path, true, TreeSize(path)});
        } else if (isRegularFile(path) && name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)
                   && name.toUpper() != QLatin1String("KIVO.DAT")) {
            // Only database files count: the backup folder may be one that
            // holds the user's other files too, and Delete removes for good.
            entries.push_back({QFileInfo(name).completeBaseName().toUpper(), path, false, QFileInfo(path).size()});
        }
    }
    return entries;
}

QString BackupFolderRefusal(const QString& backupFolder, const QString& baseLocation)
{
    if (backupFolder.trimmed().isEmpty())
        return QStringLiteral("No backup folder is chosen.");
    // Without a base location there is nothing to compare with, but the check for a database in
    // the folder itself still runs.
    if (!baseLocation.isEmpty()) {
        // The exact match comes first and compares resolved paths, so another spelling of the base
        // location, or a link to it, gets the right message. The nesting tests after it ask in two
        // ways, and either one is enough to refuse.
        if (sameFolder(backupFolder, baseLocation))
            return QStringLiteral("The backup folder cannot be the databases' base location.");
        const FolderRelation relation = RelateFolders(backupFolder, baseLocation);
        if (relation == FolderRelation::Same)
            return QStringLiteral("The backup folder cannot be the databases' base location.");
        if (relation == FolderRelation::FirstInsideSecond || IsStrictlyInside(backupFolder, baseLocation))
            return QStringLiteral("The backup folder cannot lie inside the databases' base location.");
        if (relation == FolderRelation::SecondInsideFirst || IsStrictlyInside(baseLocation, backupFolder))
            return QStringLiteral("The backup folder cannot hold the databases' base location.");
    }
    if (QFileInfo::exists(backupFolder + QStringLiteral("/kivo.dat")))
        return QStringLiteral("The folder holds a database (kivo.dat) and cannot serve as the backup folder.");
    return QString();
}

QString FullBackupName(const QDateTime& now, const QString& suffix)
{
    // 5 March 2024 at 9:07 gives "KIVO_BACKUP_20240305_0907" and then the suffix. Seconds are left
    // out, so two backups of one minute ask for the same name and CreateFullBackup has to tell
    // them apart. An invalid date or time puts -1 into its fields.
    const QDate date = now.date();
    const QTime time = now.time();
    return QString::asprintf("KIVO_BACKUP_%04d%02d%02d_%02d%02d", date.isValid() ? date.year() : -1,
                             date.isValid() ? date.month() : -1, date.isValid() ? date.day() : -1,
                             time.isValid() ? time.hour() : -1, time.isValid() ? time.minute() : -1)
           + suffix;
}

QString CreateFullBackup(const FullBackupRequest& request, FileJobReport& fileReport, const BackupStep& step)
{
    const QString source = request.sourceFolder;
    // The name is joined to the backup folder's path below, so it must not be able to lead to
    // another folder.
    if (!IsPlainName(request.name)) {
        fileReport.Fail(QStringLiteral("Refused"), request.name, QStringLiteral("not a plain name"));
        return QString();
    }
    // Checked before any folder is made, so a wrong source leaves no trace in the backup folder.
    if (!isRegularFile(source + QStringLiteral("/kivo.dat"))) {
        fileReport.Fail(QStringLiteral("Could not copy"), source + QStringLiteral("/kivo.dat"),
                        QStringLiteral("the database file is missing"));
        return QString();
    }
    if (!QDir().mkpath(request.backupFolder)) {
        fileReport.Fail(QStringLiteral("Could not create the folder"), request.backupFolder,
                        QStringLiteral("the folder cannot be made"));
        return QString();
    }
    // The staging folder lies in the backup folder, so that the finished
    // backup takes its name in one rename.
    StagedReplacement staging(request.backupFolder, QStringLiteral("unused"));
    if (!staging.Begin(fileReport))
        return QString();
    const QString into = staging.StagingFolder();
    const bool all = request.allDatabases;

    report(step, 10, 5627);
    // The results of the copies are not looked at one by one. Each failure goes into the report,
    // the remaining copies still run so that the user sees all of them, and the single Ok test
    // further down decides.
    CopyFileChecked(source + QStringLiteral("/kivo.dat"), into + QStringLiteral("/kivo.dat"), fileReport);
    report(step, all ? 20 : 50, 5628);
    // One entry for each of artworkFolders(), in its order; a folder added there needs a
    // percentage here. "TVSeries", the last, gets 50 with all databases and 90 without.
    const int percents[] = {all ? 20 : 50, all ? 30 : 70, all ? 40 : 80, all ? 40 : 80, all ? 50 : 90};
    for (int i = 0; i < artworkFolders().size(); ++i) {
        const QString& folder = artworkFolders()[i];
        if (folder == QLatin1String("TVSeries"))
            report(step, percents[i], 5629);
        else
            report(step, percents[i], 0);
        CopyTreeChecked(source + QLatin1Char('/') + folder, into + QLatin1Char('/') + folder, fileReport);
    }
    // A backup is known by its "Covers", which a new database may not have yet.
    if (!QDir().mkpath(into + QStringLiteral("/Covers")))
        fileReport.Fail(QStringLiteral("Could not create the folder"), into + QStringLiteral("/Covers"),
                        QStringLiteral("the folder cannot be made"));
    if (all) {
        report(step, 60, 5630);
        CopyTreeChecked(source + QStringLiteral("/Databases"), into + QStringLiteral("/Databases"), fileReport);
    }
    // Up to here everything lies in the staging folder, so giving up leaves no entry under a
    // backup's name.
    if (!fileReport.Ok())
        return QString();

    // The first try is the bare name, the second "_2", and the last "_1000".
    for (int n = 1; n <= kMaxNameTries; ++n) {
        const QString name = n == 1 ? request.name : request.name + QStringLiteral("_%1").arg(n);
        const QString target = request.backupFolder + QLatin1Char('/') + name;
        // The link test catches a link whose target is gone: exists() follows the link and calls
        // the name free.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // A report of its own, because losing the name to someone else is no failure of the job as
        // long as another number is left.
        FileJobReport renameReport;
        if (RenameWithoutReplacing(into, target, renameReport)) {
            PassJobStep("backup named");
            report(step, 100, 3258);
            return target;
        }
        // Tells the two reasons for a failed rename apart. If the target exists now, it was taken
        // after the test above and the next number is tried; if not, another number would not
        // help, and the reasons are passed on.
        if (!QFileInfo::exists(target)) {
            for (const QString& line : renameReport.Failures())
                fileReport.Fail(QStringLiteral("Could not finish the backup"), target, line);
            return QString();
        }
    }
    fileReport.Fail(QStringLiteral("Could not finish the backup"), request.name, QStringLiteral("every name is taken"));
    return QString();
}

RestorePlan PlanRestore(const BackupEntry& entry, const QString& baseLocation, const QString& databaseFolder)
{
    RestorePlan plan;
    plan.entry = entry;
    // Only a folder that holds "Databases" covers all databases. It goes to the base location; a
    // data-only file or a single database's folder goes to the current database's folder.
    plan.allDatabases = entry.folder && isRealFolder(entry.path + QStringLiteral("/Databases"));
    plan.target = plan.allDatabases ? baseLocation : databaseFolder;
    return plan;
}

bool RestoreBackup(const RestorePlan& plan, FileJobReport& fileReport, const BackupStep& step, QString* safetyCopy,
                   const std::function<void()>& adoptDatabaseList)
{
    const QString target = plan.target;
    const QString database = plan.entry.folder ? plan.entry.path + QStringLiteral("/kivo.dat") : plan.entry.path;
    // With an empty target the live path would become "/kivo.dat", in the root of the file system.
    if (target.isEmpty()) {
        fileReport.Fail(QStringLiteral("Could not restore"), database, QStringLiteral("no database folder"));
        return false;
    }
    if (!isRegularFile(database)) {
        fileReport.Fail(QStringLiteral("Could not restore"), database, QStringLiteral("the database file is missing"));
        return false;
    }
    // The backup is examined before anything is written, so a damaged or too new file cannot take
    // the place of a working database.
    if (const QString why = databaseFileRefusal(ProbeDatabaseFile(database)); !why.isEmpty()) {
        fileReport.Fail(QStringLiteral("Could not restore"), database, why);
        return false;
    }

    if (!plan.entry.folder) {
        report(step, 10, 5631);
        const QString live = target + QStringLiteral("/kivo.dat");
        // A kill while either copy is written leaves its partial copy for
        // the next start to remove.
        FileJobJournal journal;
        if (!journal.NotePartsOf(target + QLatin1Char('/') + QFileInfo(QString::fromUtf16(RestoreSafetyFile)).completeBaseName())
            || !journal.NotePartsOf(live)) {
            fileReport.Fail(QStringLiteral("Could not restore"), live, QStringLiteral("the job's journal cannot be written"));
            return false;
        }
        // The second copy runs only when the first succeeded: the live file is not overwritten
        // until the old one is kept.
        const bool restored = KeepSafetyCopy(live, QString::fromUtf16(RestoreSafetyFile), fileReport, safetyCopy)
                              && CopyFileChecked(database, live, fileReport);
        // Removed after a failure too. The journal serves a process that was killed, and this one
        // has come to its end.
        journal.Remove();
        if (!restored)
            return false;
        report(step, 100, 0);
        return true;
    }

    StagedReplacement swap(target, QString::fromUtf16(RestoreSafetyFolder));
    report(step, 5, 0);
    if (!swap.Begin(fileReport))
        return false;
    const bool all = plan.allDatabases;
    const QString from = plan.entry.path;
    report(step, 10, 5631);
    CopyFileChecked(database, swap.Staged(QStringLiteral("kivo.dat")), fileReport);
    report(step, all ? 20 : 50, 5632);
    const QStringList pictureOrder = {QStringLiteral("Actors"), QStringLiteral("Backdrops"), QStringLiteral("Posters"),
                                      QStringLiteral("Covers")};
    // Follows pictureOrder, which is not the order of artworkFolders(). Both name the same picture
    // folders, so the list for Commit can still be built from artworkFolders().
    const int percents[] = {all ? 20 : 50, all ? 30 : 70, all ? 30 : 70, all ? 40 : 80};
    for (int i = 0; i < pictureOrder.size(); ++i) {
        report(step, percents[i], 0);
        CopyTreeChecked(from + QLatin1Char('/') + pictureOrder[i], swap.Staged(pictureOrder[i]), fileReport);
    }
    report(step, all ? 50 : 90, 5633);
    CopyTreeChecked(from + QStringLiteral("/TVSeries"), swap.Staged(QStringLiteral("TVSeries")), fileReport);
    // What Commit is to swap. Each name here must have been staged above, and "Databases" joins
    // only when the backup covers all databases.
    QStringList names = {QStringLiteral("kivo.dat")};
    names += artworkFolders();
    if (all) {
        report(step, 60, 5634);
        CopyTreeChecked(from + QStringLiteral("/Databases"), swap.Staged(QStringLiteral("Databases")), fileReport);
        names.append(QStringLiteral("Databases"));
        // Noted before the swap, so that the journal already knows of the owed change if the
        // process ends right after it. If the note fails, the report stops the restore below.
        if (!swap.NoteDatabaseList(QDir::cleanPath(target + QStringLiteral("/Databases"))))
            fileReport.Fail(QStringLiteral("Could not restore"), target,
                            QStringLiteral("the job's journal cannot be written"));
    }
    // Nothing live is touched unless every file of the backup arrived.
    if (!fileReport.Ok())
        return false;
    if (!swap.Commit(names, fileReport))
        return false;
    // Set only once the swap is done; after an earlier return the caller's string is unchanged.
    if (safetyCopy)
        *safetyCopy = swap.SafetyFolder();
    if (all) {
        PassJobStep("databases restored");
        // The journal still holds the change: a kill in here leaves it to
        // the next start.
        if (adoptDatabaseList)
            adoptDatabaseList();
        PassJobStep("database list adopted");
    }
    report(step, 100, 0);
    return true;
}

bool DeleteBackup(const BackupEntry& entry, const QString& backupFolder, FileJobReport& fileReport)
{
    const QFileInfo info(entry.path);
    // The parent folder is compared, not the entry, so a link in the backup folder is judged by
    // where it lies and not by what it points to.
    if (!sameFolder(info.absolutePath(), backupFolder) || !IsPlainName(info.fileName())) {
        fileReport.Fail(QStringLiteral("Refused to delete"), entry.path,
                        QStringLiteral("it does not lie in the backup folder"));
        return false;
    }
    return DeleteInside(entry.path, backupFolder, fileReport);
}
