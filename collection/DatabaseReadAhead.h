#pragma once
// The database file read and judged ahead of its load: at start-up the
// current "kivo.dat" is mapped, outlined and checked for damage on a thread
// of its own while the main window is built, and the start-up load takes
// that work instead of doing it again.
//
// What was read ahead is only taken for the same file, still unchanged:
// the same file system entry (a file put in its place since is read anew),
// of the same size and modification time, with no page gone missing.
#include "collection/DatabaseFileText.h"
#include "collection/DatabaseObjectForm.h"
#include "collection/ObjectFormOutline.h"
#include "collection/ProcessOverride.h"

#include <QString>
#include <functional>
#include <memory>

// A database file's text and what is judged of it before the store is
// touched.
struct JudgedDatabaseText
{
    DatabaseFileText file;
    bool objectForm = false;
    int version = 0;
    // Object form: the outline (its braces already used and let go) and the
    // movie objects.
    ObjectFormOutline outline;
    MovieObjectSpans movies;
    // The file is whole (its closing line, its required keys and a closed
    // movie array are there).
    bool whole = false;
};

// Reads path (mapped where it can be) into judged and judges it; false when
// it cannot be read. A version above this program's is not judged further
// (whole stays false).
bool ReadAndJudgeDatabaseText(const QString& path, bool mapping, JudgedDatabaseText& judged);

// Starts the reading and judging of path on a thread of its own; what an
// earlier start left is dropped first.
void StartDatabaseReadAhead(const QString& path);

// What the read-ahead made of path, waited for, when it is the same file
// and unchanged; null otherwise. The read-ahead is over either way.
std::unique_ptr<JudgedDatabaseText> TakeDatabaseReadAhead(const QString& path);

// Ends the read-ahead, waiting for it, and lets go of what it made.
void DropDatabaseReadAhead();

// Runs, when set, on the read-ahead's thread once it has read and judged
// the file (tests change the file after it).
ProcessOverride<std::function<void()>>& DatabaseReadAheadDoneHook();
