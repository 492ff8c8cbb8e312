#pragma once
// Saving the open collection as a database file, whole or as a selection.
// The text is built completely in memory and written through a temporary
// file that replaces the old one only when it is complete.
//
// Runs on the calling thread and reads the store directly: the caller holds
// the store still for the duration (see MovieStore.h).
#include <QString>

enum class DatabaseSaveStatus {
    Saved,
    // A column holds another number of elements than `title`, or a list
    // beside a names list (MovieStore::SideListsAgree) is shorter than it.
    ColumnsDisagree,
    // A selection save into the open database's own folder.
    SelectionIntoOpenDatabase,
    // The file is one that this run must not save over (a newer version's
    // database, see DatabaseKeptFiles.h).
    NewerDatabaseKept,
    // The file could not be written; the old file is unchanged.
    WriteFailed,
};

// Writes the store to path. With keepModified the DatabaseModified flag is
// left as it is; otherwise a successful whole save clears it. A selection
// save writes the movies of the results view (ResultRows, in row order) as a
// new database in the folder of path, with the new ids 0, 1, 2 ..., copies
// their pictures, actor photos and series data there, and writes every
// person, tag and collection of the open database; it never clears
// DatabaseModified, since the open database itself was not saved.
DatabaseSaveStatus WriteDatabase(const QString& path, bool keepModified, bool selection);

// The user's message for a refused save; empty for the other statuses (the
// caller reports a failed write with "Unable to write database " and the
// path).
QString DatabaseSaveMessage(DatabaseSaveStatus status);

// WriteDatabase that shows the message of a refused save in the program's
// message box (error style). 1 when the file was written, 0 otherwise.
int SaveDatabase(const QString& path, bool keepModified, bool selection);

// True when every column holds as many elements as `title` and no side list
// is shorter than its names list; otherwise shows the corruption message and
// returns false.
bool CheckColumnSizes();
