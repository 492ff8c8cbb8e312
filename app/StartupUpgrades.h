#pragma once
// The version-keyed upgrades of stored data that start-up applies once after
// a newer version was installed over an older one.
#include <QString>
#include <functional>

// Series numbers grew from five to six digits: every sub-folder N of the
// TV-series folder whose name has exactly five characters becomes 0N, and
// its data file N.dat becomes 0N.dat. Failed renames are skipped. Returns
// the number of folders renamed.
int RenameFiveDigitSeriesFolders(const QString& tvSeriesFolder);

// The body of the data move: creates the target and copies the whole tree
// of the source into it, replacing files of the same name; nothing is
// deleted from the source. True when every file arrived.
bool CopyDataToAppDataThread(const QString& documentsDataFolder, const QString& appDataFolder);

// Runs `work` on a worker thread and returns when it has ended; meanwhile
// this thread's event loop keeps running (windows paint, signals arrive).
// The worker is always joined before the function returns; an exception
// that `work` throws is rethrown here.
void RunOnWorkerAndWait(const std::function<void()>& work);
