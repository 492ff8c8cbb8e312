#include "options/RestoredDatabaseList.h"

#include "app/SettingsStore.h"
#include "options/DatabaseFolderJobs.h"

#include <QStringList>

void SettleRestoredDatabaseList(const QString& databasesFolder)
{
    const QString section = QStringLiteral("Settings");
    const QString text = GetSettingString(section, QStringLiteral("Databases"), QString());
    const QStringList stored = text.isEmpty() ? QStringList{QStringLiteral("*")} : text.split(QLatin1Char('|'));
    SetSettingString(section, QStringLiteral("Databases"),
                     DatabaseListForFolders(stored, databasesFolder).join(QLatin1Char('|')));
    SetSettingInt(section, QStringLiteral("CurrentDatabase"), 0);
    SaveSettingsFile();
}
