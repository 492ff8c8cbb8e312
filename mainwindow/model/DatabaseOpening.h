#pragma once
// Opening the current database's file into the store, with the fall-back to
// the last-known-good copy. Runs on the loading worker: it shows nothing and
// returns what the user-interface thread must tell the user.
#include "collection/DatabaseLoader.h"

#include <QString>
#include <functional>

struct DatabaseOpenRequest
{
    QString folder;              // the current database folder
    bool skipMainFile = false;   // read "lastknowngood.dat" at once
    QString readInstead;         // a backup the user chose, read in place of "kivo.dat"
    int lastRanVersion = 0;      // for the old folder-name migration
    QString databasesFolder;     // the data folder's "Databases"
    // The question of very old files (see DatabaseLoader.h); none answers
    // "personal ratings".
    std::function<RatingAnswer()> askRatingQuestion;
};

struct DatabaseOpenOutcome
{
    DatabaseLoadStatus mainStatus = DatabaseLoadStatus::Unreadable; // of "kivo.dat" (or the backup)
    bool mainSkipped = false;
    bool fromLastKnownGood = false;
    bool loaded = false;
    // "kivo.dat" exists but neither it nor the good copy could be read: a
    // dated copy of it was kept, and a save must ask before replacing it.
    bool mainFileUnusable = false;
    QString keptCopy; // that dated copy
    // The user's message (empty for none).
    QString message;
};

// Loads D/kivo.dat (or the chosen backup) keeping a good copy after a
// whole read; when that fails, D/lastknowngood.dat, which then marks the
// collection modified so that the next save writes it back as "kivo.dat".
// A file of a newer version is not replaced by the older good copy.
DatabaseOpenOutcome OpenDatabaseFiles(const DatabaseOpenRequest& request);

// Upgrades from before 3.57: sub-folders of "Databases" whose names hold a
// blank get "_" in its place. A folder that already bears the new name is
// left alone (both are kept). Returns the number of folders renamed.
int RenameBlankDatabaseFolders(const QString& databasesFolder);
