#pragma once
// The program's folders: the program and system folders, the data folder
// that holds the first database, the current database's folder with its
// picture and series sub-folders, and a few program sub-folders.
// Every getter returns the folder by value, with "/" separators and no
// trailing separator; callers append "/" and a name. The cached folders are
// guarded by one recursive mutex, so any thread may call the getters.
#include <QString>
#include <QStringList>

// Cached, never created.
QString GetProgramFolder();
QString GetAppDataFolder();
QString GetMyDocumentsFolder();
QString GetProgramFilesFolder();
QString GetUserProfileFolder();
// Read-only resources beside the program: "share/kivo".
QString GetResourcesFolder();
// The ".lng" files: the resources folder + "/languages".
QString GetLanguagesFolder();
// Resources folder + "/Backgrounds"; cached, not created.
QString GetBackgroundsFolder();

// Cached and created when missing.
QString GetTempFolder();
QString GetDataFolder();
QString GetDatabaseFolder();
QString GetAssetsFolder();
QString GetFontsFolder();

// The current database's sub-folders, cached and created. Given a file path
// (a "kivo.dat" elsewhere), the folder of that file + the sub-folder's name,
// neither cached nor created.
QString GetCoversFolder(const QString& filePath = QString());
QString GetPostersFolder(const QString& filePath = QString());
QString GetBackdropsFolder(const QString& filePath = QString());
QString GetTVSeriesFolder(const QString& filePath = QString());
// Given a folder: that folder + "/Actors", neither cached nor created.
QString GetActorsFolder(const QString& folder = QString());

// Temporary folder + "/KIVOClipboard"; recomputed, never created. Empty
// when there is no private temporary folder: it never lies at the root.
QString GetClipboardFolder();

// The database list (entry 0 stands for the first database) and the current
// database number, as the collection keeps them. Forgets nothing by itself:
// call ResetFolderCache after a switch.
void SetDatabaseList(const QStringList& names, int current);
// "default" for the first database, else the list's entry.
QString GetDatabaseName();
int GetDatabaseCount();
// The folder name under "Databases" of a database name: the name made safe
// for a file name; empty when the result is not a plain name that stays in
// its folder (such a database falls back to the first database's folder).
QString DatabaseFolderName(const QString& databaseName);

// The data folder that applies when no DatabasePath is set; not created.
QString GetDefaultDataFolder();

// The DatabasePath setting; forgets the cached data folder only.
void SetDatabasePathOverride(const QString& path);
QString GetDatabasePathOverride();

// Forgets the data and database folders and the database's sub-folders.
void ResetFolderCache();
// Forgets every cached folder, the system folders included (tests, and after
// the environment changed).
void ResetAllFolderCaches();

// Not a portable installation (no "portable" file beside the program).
bool IsInstalledUnderProgramFiles();

// Creates every missing level of a folder path; failures are ignored.
void CreateFolderTree(const QString& path);
// CreateFolderTree for a folder that holds secrets (the configuration, the
// data folder): when it had to be made, the folder itself is made readable
// by its owner alone (0700).
void CreatePrivateFolderTree(const QString& path);

// The drive-less form of a path on the program's drive. Only paths written
// with a drive ("E:\...") have one; with a program folder without a drive
// letter every path is returned unchanged.
QString ToPortablePath(const QString& path);
QString StripProgramDrive(const QString& path);
// The same rules against a given program folder.
QString ToPortablePath(const QString& path, const QString& programFolder);
QString StripProgramDrive(const QString& path, const QString& programFolder);
