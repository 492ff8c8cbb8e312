/*
 * Names and makes the backup copies of the database and configuration files, and decides from the
 * days elapsed whether the automatic copy is due. Both backup functions take their folders from
 * one StartupBackupPlaces, build the target name from its database name and count, and copy
 * through the same helper. Nothing is kept between calls: the automatic path receives the previous
 * "LastSaved" text and hands back the one to use next, which the caller has to store.
 */
#include "app/StartupBackups.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"

#include "platform/CLocaleNumbers.h"
#include "platform/OleDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kDatabaseFile = QStringLiteral("kivo.dat");
const QString kConfigFile = QStringLiteral("kivo.cfg");
// 1 January 100 and 31 December 9999.
constexpr double kFirstOleDate = -657434.0;
constexpr double kLastOleDate = 2958465.0;

// "LastSaved" as an OLE date; 0 for an empty or unreadable text and for a
// value outside the dates the program can hold.
double ReadLastSaved(const QString& text)
{
    bool ok = false;
    const double value = ParseCDouble(text, &ok);
    // This also rejects a number that is no date, such as 1e300. The 0 given instead is 30
    // December 1899 as an OLE date, so at any present-day date the backup counts as overdue.
    if (!ok || !std::isfinite(value) || value < kFirstOleDate || value > kLastOleDate)
        return 0.0;
    return value;
}

// Tests the source first, so a missing file, or a folder in its place, gives false without a copy
// being tried.
bool CopyReplacing(const QString& source, const QString& target)
{
    return QFileInfo(source).isFile() && CopyOneFile(source, target, false);
}

} // namespace

// Ignores the number of databases, so the loop over the "Databases" folders can use it for each
// folder name; the current database goes through CurrentPreUpgradeNamePart.
QString PreUpgradeNamePart(const QString& databaseName)
{
    return SafeFileName(databaseName, QStringLiteral("#"), false).toUpper();
}

QString CurrentPreUpgradeNamePart(const StartupBackupPlaces& places)
{
    return places.databaseCount < 2 ? QString() : PreUpgradeNamePart(places.currentDatabaseName);
}

QString AutomaticNamePart(const StartupBackupPlaces& places)
{
    if (places.databaseCount < 2)
        return {};
    return SafeFileName(QStringLiteral("_") + places.currentDatabaseName, QStringLiteral("#"), false);
}

QString PreUpgradeBackupName(int programVersion, const QString& namePart)
{
    // The underscore stays when the part is empty: version 540 then gives
    // "UPDATE_BACKUP_V540_.dat". Shorter versions are padded, 7 to "007".
    return FormatC("UPDATE_BACKUP_V%03d%s_%s.dat", programVersion, "", namePart.toUtf8().constData());
}

// The swapped prefix words keep these names distinct from the current database's copy even when
// both have the same part.
QString OtherDatabaseBackupName(int programVersion, const QString& namePart)
{
    return FormatC("BACKUP_UPDATE_V%03d%s_%s.dat", programVersion, "", namePart.toUtf8().constData());
}

QString ConfigBackupName(int programVersion)
{
    return FormatC("CONFIG_BACKUP_UPDATE_V%03d.cfg", programVersion);
}

QString AutomaticBackupName(const QDate& today, const QString& namePart)
{
    // The part brings its own underscore, so 31 January 2024 gives "AUTO_BACKUP_20240131.dat" with
    // an empty part and "AUTO_BACKUP_20240131_Films.dat" with "_Films".
    return FormatC("AUTO_BACKUP_%04d%02d%02d%s.dat", today.year(), today.month(), today.day(),
                   namePart.toUtf8().constData());
}

QString MakePreUpgradeBackups(const StartupBackupPlaces& places, int programVersion, bool allDatabases)
{
    const QString name = PreUpgradeBackupName(programVersion, CurrentPreUpgradeNamePart(places));
    // This result alone decides the return value; the copies made further down do not change it.
    const bool currentCopied = CopyReplacing(places.currentDatabaseFolder + QLatin1Char('/') + kDatabaseFile,
                                             places.backupFolder + QLatin1Char('/') + name);

    if (allDatabases) {
        const QDir databases(places.dataFolder + QStringLiteral("/Databases"));
        const QStringList folders =
            databases.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString& folder : folders) {
            const QString target = places.backupFolder + QLatin1Char('/')
                + OtherDatabaseBackupName(programVersion, PreUpgradeNamePart(folder));
            CopyReplacing(databases.filePath(folder) + QLatin1Char('/') + kDatabaseFile, target);
        }
    }

    const QString configs = places.backupFolder + QStringLiteral("/configs");
    // The copy holds the same secrets as the configuration: its owner's alone.
    CreatePrivateFolderTree(configs);
    const QString configCopy = configs + QLatin1Char('/') + ConfigBackupName(programVersion);
    if (CopyReplacing(places.configFolder + QLatin1Char('/') + kConfigFile, configCopy))
        QFile::setPermissions(configCopy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    return currentCopied ? name : QString();
}

int AutomaticBackupInterval(int autoBackup)
{
    switch (autoBackup) {
    case 1:
        return 1;
    case 2:
        return 7;
    case 3:
        return 31;
    default:
        return 0;
    }
}

AutomaticBackupResult MakeAutomaticBackup(const StartupBackupPlaces& places, int autoBackup,
                                          const QString& lastSaved, const QDateTime& now)
{
    AutomaticBackupResult result;
    result.lastSaved = lastSaved;
    const int interval = AutomaticBackupInterval(autoBackup);
    if (interval == 0)
        return result;
    const double nowDate = ToOleDate(now);
    result.days = WholeDaysBetween(ReadLastSaved(lastSaved), nowDate);
    // The days are already in the result here, so the caller gets them even when no backup is due.
    // With an interval of 7, 6 days stop here and 7 go on.
    if (result.days < interval)
        return result;

    const QString name = AutomaticBackupName(now.date(), AutomaticNamePart(places));
    // On a failed copy lastSaved still holds the old text, so the backup stays due for the next
    // attempt.
    if (!CopyReplacing(places.currentDatabaseFolder + QLatin1Char('/') + kDatabaseFile,
                       places.backupFolder + QLatin1Char('/') + name))
        return result;
    result.made = true;
    result.fileName = name;
    result.lastSaved = FormatC("%f", nowDate);
    return result;
}

QString LastSavedText(const QDateTime& now)
{
    return FormatC("%f", ToOleDate(now));
}
