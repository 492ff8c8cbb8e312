#pragma once
// The recovery copies of the current database's "kivo.dat", made beside it:
// "lastknowngood.dat" after a whole load, "before_merge.dat" before a merge,
// "damaged.dat" of a file that had to be repaired or could not be loaded.
// Each copy replaces an older one only when it is complete; a failed copy is
// ignored (the result says so).
#include <QString>

QString CurrentDatabaseFile(); // the current database folder's "kivo.dat"

// Copies the current "kivo.dat" to "lastknowngood.dat".
bool SaveLastKnownGoodCopy();
// Copies the current "kivo.dat" to "before_merge.dat".
bool SaveBeforeMergeCopy();
// Copies the given file (by default the current "kivo.dat") to "damaged.dat"
// in the current database folder.
bool SaveDamagedCopy(const QString& source = QString());
