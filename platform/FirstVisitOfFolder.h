#pragma once
// Whether this run meets a folder for the first time for a purpose (a
// sweep of what killed writers left there is done once a folder a run).
// A folder is known by name and identity: a folder made where another was,
// or given the number of one removed, is another folder. A folder that
// cannot be looked at counts as visited.
#include <QByteArray>

enum class FolderVisit { CopyLeftovers, WriteLeftovers };

bool FirstVisitOfFolder(const QByteArray& folder, FolderVisit purpose);
