#pragma once
// Renaming a file or folder without ever replacing what is at the target:
// the check and the rename are one step of the file system where it can do
// that, so a file that appears at the target meanwhile is never lost.
#include <QString>

// 0 when source now has the target's name; EEXIST when something exists at
// the target (nothing changed); otherwise the system's error code.
int RenameNoReplace(const QString& source, const QString& target);
