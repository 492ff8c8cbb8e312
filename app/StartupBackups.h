#pragma once
// The backups that start-up makes: the pre-upgrade copies of the databases
// and of "kivo.cfg" after a newer version was installed, and the automatic
// backup of the current database after its interval has passed.
//
// A backup is reported (its name returned, "LastSaved" advanced) only when
// its copy was made; a copy that fails is skipped without a message.
#include <QDateTime>
#include <QString>

// Where the backups come from and go to.
struct StartupBackupPlaces
{
    QString backupFolder;          // the setting "Backups"
    QString configFolder;          // holds "kivo.cfg"
    QString dataFolder;            // holds the folder "Databases"
    QString currentDatabaseFolder; // holds the current "kivo.dat"
    QString currentDatabaseName;
    int databaseCount = 1;
};

// Name parts: characters not allowed in file names become "#" and blanks
// "_"; the pre-upgrade part is upper case, the automatic one starts with "_".
// Both are empty with fewer than two databases.
QString PreUpgradeNamePart(const QString& databaseName);
QString CurrentPreUpgradeNamePart(const StartupBackupPlaces& places);
QString AutomaticNamePart(const StartupBackupPlaces& places);

// "UPDATE_BACKUP_V540_<part>.dat", "BACKUP_UPDATE_V540_<part>.dat",
// "CONFIG_BACKUP_UPDATE_V540.cfg", "AUTO_BACKUP_20240131<part>.dat".
QString PreUpgradeBackupName(int programVersion, const QString& namePart);
QString OtherDatabaseBackupName(int programVersion, const QString& namePart);
QString ConfigBackupName(int programVersion);
QString AutomaticBackupName(const QDate& today, const QString& namePart);

// Copies the current "kivo.dat", with allDatabases the "kivo.dat" of every
// folder under "Databases", and "kivo.cfg" (into "configs") into the backup
// folder, replacing older copies of the same name. Returns the file name of
// the current database's copy when that copy was made, else empty.
QString MakePreUpgradeBackups(const StartupBackupPlaces& places, int programVersion, bool allDatabases);

// The interval in days of the setting "AutoBackup" (1, 2, 3 give 1, 7, 31);
// 0 for every other value (no automatic backup).
int AutomaticBackupInterval(int autoBackup);

struct AutomaticBackupResult
{
    bool made = false;
    QString fileName; // the copy's name when made
    int days = 0;     // whole days since the last automatic backup
    QString lastSaved; // the new "LastSaved" text when made, else the old one
};

// The automatic backup of the current database: made when at least the
// interval of autoBackup has passed since lastSaved (an OLE date written with
// "%f"; an empty or unreadable text, or one outside the years 100 to 9999,
// counts as 0). The copy replaces one of the same name.
AutomaticBackupResult MakeAutomaticBackup(const StartupBackupPlaces& places, int autoBackup,
                                          const QString& lastSaved, const QDateTime& now);

// "LastSaved" of a first run: now as an OLE date written with "%f".
QString LastSavedText(const QDateTime& now);
