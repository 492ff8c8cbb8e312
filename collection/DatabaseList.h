#pragma once
// The list of known databases and the choice of the current one. Entry 0
// stands for the first database, which lives in the data folder itself;
// every further entry names a sub-folder of the data folder's "Databases".
// The list is kept in the setting "Databases" (section "Settings": the names
// joined by "|", default "*") and the current number in "CurrentDatabase".
// User-interface thread.
#include <QString>
#include <QStringList>

struct DatabaseListChoice
{
    QStringList names;
    int current = 0;
};

// The list and current number that the setting texts give, checked against
// the sub-folders of databasesFolder: an entry after the first whose folder
// is missing (or whose name is not a plain folder name) is dropped, the
// current number following it down; an out-of-range number becomes 0; every
// sub-folder that no entry names is appended with each "_" read as a blank.
DatabaseListChoice ChooseDatabaseList(const QString& databasesSetting, int currentSetting,
                                      const QString& databasesFolder);

// Reads the two settings, fills the store's databaseNames, hands the list
// and current number to the folder getters and forgets the cached database
// folders, so that the next use finds the chosen database's folder.
void SelectCurrentDatabase();
