#pragma once
// Database files that this run must not save over: a file written by a newer
// version of the program, which the loader refused, keeps its contents until
// the program ends. Guarded by a mutex; any thread.
#include <QString>

// From now on SaveDatabase refuses to write this file.
void KeepDatabaseFileUnchanged(const QString& path);
bool IsDatabaseFileKept(const QString& path);
// Forgets every kept file (tests).
void ForgetKeptDatabaseFiles();
