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
    // The Database page's maintenance jobs.
    ClearDatabaseQuestion = 30060,        // asked before every movie of the database is removed
    DatabaseCopyNotWritten = 30061,       // the safety copy failed, so nothing was removed
    RemoveUnusedPicturesQuestion = 30062, // asked before the unused pictures are deleted
    FilesNotChanged = 30063,              // followed by the files a job could not rename or delete
    Last = 30063,
};
}

std::span<const BuiltInText> ProgramOwnTexts();
