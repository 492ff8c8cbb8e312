#pragma once
// Numbered texts that this program adds to the user-interface text table,
// in a range of their own (30000 and up, above every number that the
// translation files share), with their English text built in. A
// translation file may carry them under the same numbers.
#include "app/BuiltInEnglishTexts.h"

#include <span>

namespace ProgramText {
enum : int {
    First = 30000,
    DatabaseUnreadable = 30000,    // "kivo.dat" could not be read and no good copy was found
    DatabaseCopyKept = 30001,      // where the unreadable file was kept
    ReplaceUnreadableDatabase = 30002, // asked before the collection shown replaces it
    DatabaseNotWritten = 30003,    // the main window's save failed
    NoTmdbApiKey = 30004,          // TheMovieDb asked without a key: where the key is set
    // The option pages' questions and notices (Loan Tracking, Title Sorting,
    // Collections).
    ClearLoanHistoryQuestion = 30040, // asked before every movie's loan history is removed
    RemoveCollectionQuestion = 30041, // asked before a collection is removed
    TitlesRewritten = 30042,          // how many titles the prefix rewrite changed
    // The Database and Backups pages: what failed, and the questions and
    // notices the program adds.
    DatabaseFolderNotMade = 30060,    // a new database's folder could not be made
    DatabaseFolderNotRemoved = 30061, // a removed database's folder is partly left
    DatabasesNotMoved = 30062,        // a move of the base location failed; where the data stays
    DatabasesMovedWithLeftovers = 30063, // moved, but files are left at the old location
    BackupNotMade = 30064,            // a backup failed and left nothing
    BackupNotRestored = 30065,        // a restore failed and changed nothing
    BackupNotDeleted = 30066,         // a backup is partly left
    DeleteBackupQuestion = 30067,     // asked before a backup is deleted
    RestoreSafetyCopyKept = 30068,    // where a restore kept what it replaced
    Last = 30068,
};
}

std::span<const BuiltInText> ProgramOwnTexts();
