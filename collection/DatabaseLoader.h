#pragma once
// Reading a database file into the store: the object form of version 80 and
// every older version, the old sectioned form, and merge mode, which adds a
// file's movies to the open collection.
//
// The loader never shows a window: it returns a status (DatabaseLoadMessage
// gives the user's text for it), and it asks the one question it may have
// (which kind of ratings a very old file holds) through a callback that the
// caller runs on the user-interface thread. It takes no lock: the caller
// keeps every reader of the store away while it runs (see MovieStore.h).
#include "collection/ProcessOverride.h"

#include <QString>
#include <functional>

enum class DatabaseLoadStatus {
    Loaded,
    // The file cannot be opened or read. Nothing was changed; or another
    // program cut the file short or wrote into it while it was read, and
    // the store is left empty.
    Unreadable,
    // Written by a newer version (above 80). Nothing was changed, and this
    // run will not save over the file.
    TooNew,
    // Cut short or broken (its closing line or a required key is missing).
    // Nothing was changed; a normal load of a "kivo.dat" keeps a copy of the
    // file as "damaged.dat" beside it.
    Damaged,
};

// The answer to the rating question of files before version 25.
enum class RatingAnswer {
    ImportedFromImdb, // the ratings were the web source's
    PersonalRatings,  // the ratings were the user's own (also: question closed)
};

struct MergeCounts
{
    int moviesAdded = 0;
    int actorsAdded = 0;
    int directorsAdded = 0;
    int duplicatesSkipped = 0;
};

struct DatabaseLoadRequest
{
    QString path;
    // Read this file instead of path (the recovery choice of the main
    // window); empty for none.
    QString readInstead;
    // After a whole normal load of the current database's "kivo.dat", copy it
    // to "lastknowngood.dat".
    bool keepGoodCopy = false;
    // That copy is put in place by its own thread once complete, so the
    // load does not wait for it (KeepLastKnownGoodCopyWhenDone).
    bool goodCopyLater = false;
    bool merge = false;
    // Merge mode: also add movies whose IMDb id the store already holds.
    bool allowDuplicates = false;
    // Asked for files before version 25. The loader runs it on the
    // user-interface thread (a loading worker waits for the answer meanwhile),
    // so it may show a window. No callback counts as PersonalRatings.
    std::function<RatingAnswer()> askRatingQuestion;
};

struct DatabaseLoadResult
{
    DatabaseLoadStatus status = DatabaseLoadStatus::Unreadable;
    QString pathRead; // the file actually read
    int version = 0;  // the file's version (0 when none was found)
    MergeCounts counts;
};

DatabaseLoadResult LoadDatabaseFile(const DatabaseLoadRequest& request);

// Runs, when set, as LoadDatabaseFile has judged the file whole and before
// it fills the store with it (tests change the file there).
ProcessOverride<std::function<void(const QString& path)>>& DatabaseJudgedHook();

// What LoadDatabaseFile would find in the file, judged without touching the
// store or writing anything: Loaded for a whole database file of a version
// this program reads. For checking a file before it replaces a database.
DatabaseLoadStatus ProbeDatabaseFile(const QString& path);

// The user's text for a status: text 4021 for TooNew, text 4022 for Damaged,
// empty otherwise.
QString DatabaseLoadMessage(DatabaseLoadStatus status);

// LoadDatabaseFile for the user-interface thread: shows the status's message
// in the program's message box (error style) and asks the rating question
// with the given callback. True when the file was loaded.
bool LoadDatabase(const QString& path, bool keepGoodCopy, bool merge, bool allowDuplicates,
                  const std::function<RatingAnswer()>& askRatingQuestion = {});
