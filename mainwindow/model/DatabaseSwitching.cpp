/*
 * Lists the store's databases and makes one of them current. The new number and list are set
 * before the folder cache is reset, so that the getters called afterwards answer for the new
 * database.
 */
#include "mainwindow/model/DatabaseSwitching.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/SettingsStore.h"
#include "collection/MovieStore.h"

#include <QDir>

QStringList StoreDatabaseNames()
{
    QStringList names;
    const TextArray& stored = Store().databaseNames;
    for (int i = 0; i < stored.size(); ++i)
        names << stored[i];
    return names;
}

bool MakeDatabaseCurrent(int number)
{
    const QStringList names = StoreDatabaseNames();
    // An empty list refuses number 0 as well.
    if (number < 0 || number >= names.size())
        return false;
    Settings().CurrentDatabase = number;
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("CurrentDatabase"), number);
    SetDatabaseList(names, number);
    ResetFolderCache();
    const QString data = GetDataFolder();
    // mkpath also makes missing parents and accepts folders that already exist.
    for (const char* sub : {"Databases", "Covers", "Backdrops", "TVSeries", "Actors"})
        QDir().mkpath(data + u'/' + QLatin1String(sub));
    if (number > 0) {
        // The getters create the database's folder and these two.
        GetDatabaseFolder();
        GetCoversFolder();
        GetTVSeriesFolder();
    }
    return true;
}
