#pragma once
// The backups of the Backups page, without windows: which entries of the
// backup folder are backups, which folders may serve as the backup folder,
// and making, restoring and deleting a backup through the safety kit
// (app/SafeFileJobs.h). Each job reports every failure; none leaves the live
// data in part replaced.
//
// A full backup is a folder holding "kivo.dat" and "Covers" (with
// "Databases" when it was made for all databases); a data-only backup is a
// regular file of the backup folder whose name ends in ".dat" (without
// regard to case), other than "kivo.dat".
#include "app/SafeFileJobs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct BackupEntry
{
    QString name; // in capitals; a file's without its extension
    QString path;
    bool folder = false; // a full backup
    qint64 size = 0;     // bytes of every file below it
};

// The backups in the folder in ascending name order. The folder itself is
// never one: a "kivo.dat" lying in it is not listed. Links and special files
// are skipped.
std::vector<BackupEntry> ListBackups(const QString& backupFolder);

// Why the folder cannot hold backups (empty when it can): not given, the
// base location itself, inside it or holding it, or a folder that holds a
// database file "kivo.dat" itself.
QString BackupFolderRefusal(const QString& backupFolder, const QString& baseLocation);

// "KIVO_BACKUP_%04d%02d%02d_%02d%02d" and the suffix, by local time.
QString FullBackupName(const QDateTime& now, const QString& suffix);

// The steps a job reports as it goes: the bar's position and a text number
// of the progress lines (0 for none).
using BackupStep = std::function<void(int percent, int textNumber)>;

struct FullBackupRequest
{
    QString backupFolder;
    QString sourceFolder; // the base location for all databases, else the database's folder
    bool allDatabases = false;
    QString name; // FullBackupName
};

// Makes the backup in a staging folder of the backup folder and gives it
// its name only when every file arrived; a name already taken gets "_2",
// "_3" ..., so that two backups of one minute stay two. The source must hold
// "kivo.dat". Returns the backup's path, or empty (nothing is left behind).
QString CreateFullBackup(const FullBackupRequest& request, FileJobReport& report, const BackupStep& step = {});

// Where a restore of the entry goes and whether it covers all databases.
struct RestorePlan
{
    BackupEntry entry;
    bool allDatabases = false;
    QString target; // the base location, or the current database's folder
};
RestorePlan PlanRestore(const BackupEntry& entry, const QString& baseLocation, const QString& databaseFolder);

// The folder in the target that keeps what a restore replaced, and the
// file beside "kivo.dat" that a data-only restore keeps.
inline constexpr char16_t RestoreSafetyFolder[] = u"before_restore";
inline constexpr char16_t RestoreSafetyFile[] = u"before_restore.dat";

// Restores the backup. Its database file must be one the program reads. A
// full backup is copied into a staging folder first and swapped in only
// when all of it arrived; the replaced database file and picture folders
// are kept in "before_restore" of the target. A data-only backup replaces
// only "kivo.dat", after keeping the old one as "before_restore.dat".
// Older safety copies are kept: a new one takes the next free numbered name,
// and safetyCopy, when given, receives where it is. A restore that is done
// returns true; its report may still hold a warning about the safety copy.
// A restore of all databases replaces "Databases" as a whole and so owes
// the stored database list a change: it calls adoptDatabaseList, when
// given, once the swap is committed and before its journal goes, and a
// start after a kill before that call ended makes the change itself
// (SetDatabaseListSettler, app/FileJobJournal.h).
bool RestoreBackup(const RestorePlan& plan, FileJobReport& report, const BackupStep& step = {},
                   QString* safetyCopy = nullptr, const std::function<void()>& adoptDatabaseList = {});

// Deletes the backup: only an entry that lies directly in the backup folder.
bool DeleteBackup(const BackupEntry& entry, const QString& backupFolder, FileJobReport& report);
