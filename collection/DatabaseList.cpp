/*
 * Brings the saved list of database names into line with the sub-folders on disk and publishes the
 * result. ChooseDatabaseList works from its arguments and the disk alone; SelectCurrentDatabase
 * feeds it the settings and hands its choice to the store and the folder getters.
 */
#include "collection/DatabaseList.h"

#include "app/Folders.h"
#include "app/SettingsStore.h"
#include "collection/MovieStore.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool IsDatabaseFolder(const QString& databasesFolder, const QString& name)
{
    const QString folderName = DatabaseFolderName(name);
    // An empty folder name would leave the path of databasesFolder itself, which could pass as a
    // database.
    return !folderName.isEmpty() && QFileInfo(databasesFolder + QLatin1Char('/') + folderName).isDir();
}

// True when an entry after the first already lives in that folder. Names are
// compared by their folder form, so "My films" and "My_films" are one entry.
bool IsListed(const QStringList& names, const QString& folderName)
{
    for (qsizetype i = 1; i < names.size(); ++i)
        if (DatabaseFolderName(names[i]) == folderName)
            return true;
    return false;
}
} // namespace

DatabaseListChoice ChooseDatabaseList(const QString& databasesSetting, int currentSetting,
                                      const QString& databasesFolder)
{
    DatabaseListChoice choice;
    // Splitting an empty text would give one empty name, and the "*" default below would not
    // apply.
    if (!databasesSetting.isEmpty())
        choice.names = databasesSetting.split(QLatin1Char('|'));
    choice.current = currentSetting;
    if (choice.names.isEmpty())
        choice.names.append(QStringLiteral("*"));

    for (qsizetype i = 1; i < choice.names.size();) {
        if (IsDatabaseFolder(databasesFolder, choice.names[i])) {
            ++i;
            continue;
        }
        choice.names.removeAt(i);
        // With "*|A|B|C" and current 3, losing A makes current 2, still C. Losing the current
        // entry itself selects the one before it.
        if (i <= choice.current)
            --choice.current;
    }
    // Checked before folders are appended, so an out-of-range number cannot land on a newly found
    // one.
    if (choice.current < 0 || choice.current >= choice.names.size())
        choice.current = 0;

    const QStringList folders = QDir(databasesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        QString name = folder;
        name.replace(QLatin1Char('_'), QLatin1Char(' '));
        // A folder whose blank form does not map back to it is skipped, as its entry would lead
        // elsewhere.
        if (DatabaseFolderName(name) != folder || IsListed(choice.names, folder))
            continue;
        choice.names.append(name);
    }
    return choice;
}

void SelectCurrentDatabase()
{
    const QString setting = GetSettingString(QStringLiteral("Settings"), QStringLiteral("Databases"),
                                             QStringLiteral("*"));
    const int current = GetSettingInt(QStringLiteral("Settings"), QStringLiteral("CurrentDatabase"), 0);
    const DatabaseListChoice choice =
        ChooseDatabaseList(setting, current, GetDataFolder() + QStringLiteral("/Databases"));

    TextArray& names = Store().databaseNames;
    names.clear();
    for (const QString& name : choice.names)
        names.append(name);
    SetDatabaseList(choice.names, choice.current);
    ResetFolderCache();
}
