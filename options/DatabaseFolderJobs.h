#pragma once
// The Database page's work on the list of databases and their folders, and
// on the base location, without windows. Entry 0 of the list is the first
// database, which lives in the base location itself ("*" stands for its
// default name); every further entry has its folder in the base location's
// "Databases", named by DatabaseFolderName (app/Folders.h). Folders are
// created, renamed and deleted through the safety kit (app/SafeFileJobs.h):
// a rename never replaces and a delete stays strictly inside "Databases".
#include "app/SafeFileJobs.h"

#include <QString>
#include <QStringList>

#include <functional>

// Why the list's entry `index` may not take the name (empty when it may):
// an empty name, ".", "..", a "|" (it separates the names in the settings),
// a control character, a name whose folder name is not a plain name or is
// longer than a folder name can be, or one whose folder name equals another
// entry's, compared without regard to case. Entry 0 has no folder: it only
// refuses "|" and control characters.
QString DatabaseNameRefusal(const QString& name, const QStringList& names, int index);

// The name for a new database: `base` ("New Database"), else "base (n)" for
// the first n from 1 that no entry has and whose folder is free (no entry's
// folder name without regard to case, nothing on disk).
QString NewDatabaseName(const QString& base, const QStringList& names, const QString& databasesFolder);

// The folder of a named database in databasesFolder; empty when the name
// gives no plain folder name.
QString DatabaseFolderPath(const QString& databasesFolder, const QString& name);

// Makes the folder of a new database. Fails when something has its name.
bool CreateDatabaseFolder(const QString& databasesFolder, const QString& name, FileJobReport& report);

// Renames the folder of oldName to the folder of newName, making the old
// folder first when it is missing; never replaces anything of the new name.
// A change of case only is a rename too.
bool RenameDatabaseFolder(const QString& databasesFolder, const QString& oldName, const QString& newName,
                          FileJobReport& report);

// Deletes the database's folder with everything in it, strictly inside
// databasesFolder. A missing folder is no failure.
bool DeleteDatabaseFolder(const QString& databasesFolder, const QString& name, FileJobReport& report);

// Swaps entry `row` with its neighbour (up: row - 1, else row + 1); entry 0
// never moves and never gets another entry's place. current follows the
// current database. Returns the entry's new row, or row when it did not move.
int MoveDatabaseEntry(QStringList& names, int& current, int row, bool up);

// Removes entry `row` (never 0) from the list; current moves down by one
// when the removed entry lay before it (and to 0 when it was the current one).
void RemoveDatabaseEntry(QStringList& names, int& current, int row);

// Why the data cannot move from the old base location to the new one
// (empty when it can): no folder given, or one lies inside the other. The
// same folder is the caller's own message.
QString BaseLocationRefusal(const QString& oldLocation, const QString& newLocation);

// What a move writes before it copies: the database file with unsaved
// changes, and "old.dat", the copy that stays at the old location. Each
// returns false when it could not write.
struct BaseLocationWrites
{
    std::function<bool(const QString& path)> saveDatabase; // only when there are unsaved changes
    std::function<bool(const QString& path)> saveOldCopy;
    // The file the unsaved changes belong to: the open database's, which is
    // a further database's inside "Databases" when that one is open. Empty
    // stands for the first database's "kivo.dat".
    QString databaseFile;
    // Makes the new location the stored base location (kivo.cfg written),
    // once everything is in place there and before anything goes at the old
    // one; false keeps the old location's copy whole.
    std::function<bool()> adoptNewLocation;
};

// Moves the databases: writes the open database (into its own file) and
// "old.dat" in the old location, copies "kivo.dat" and the folders Covers, Posters, Backdrops,
// Actors, Databases and TVSeries into a staging folder at the new one, and
// only when every file arrived swaps them in (what the new location held
// under those names is kept in its "before_move"), lets the caller adopt the
// new location, and only then deletes them at the old location ("old.dat"
// stays there; nothing goes when the adoption failed). True when the data is at the new
// location; false with nothing removed at the old one, which the caller then
// keeps as the base location. Failures of the last deletions are reported
// but leave the move done (cleanupFailed set).
bool MoveBaseLocation(const QString& oldLocation, const QString& newLocation, const BaseLocationWrites& writes,
                      FileJobReport& report, bool* cleanupFailed = nullptr);

// The database list after the folder "Databases" was replaced as a whole (a
// restore of all databases): entry 0 stays; a further entry stays when its
// folder is there; every further folder there that no entry names joins the
// list under its folder name, in name order (hidden folders, links and
// files do not).
QStringList DatabaseListForFolders(const QStringList& names, const QString& databasesFolder);

// The folder of the saved selection: "Selection", else "Selection (n)",
// each made safe for a file name, the first that is free as for
// NewDatabaseName: no entry of the list has it or its folder, and its folder
// in databasesFolder does not exist.
QString SelectionDatabaseName(const QStringList& names, const QString& databasesFolder);
