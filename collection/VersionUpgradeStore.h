#pragma once
// The upgrades of older database files that work on the store as a whole,
// after all movies of the file were read. In merge mode each works only on
// the merged slots and on the people that the merge appended, so that the
// collection that was there before is left as it was.
#include <QString>

struct DatabaseLoadState;

// The cover file name that files before version 30 used: the Covers folder,
// the title made safe for a file name, " S%02d" of the season for a series
// whose season number is not 0, the movie id when it is not 0, ".jpg".
QString OldCoverPath(int movie);
QString OldCoverPath(int movie, const QString& coversFolder, quint32 movieId);

// Before the rows are filled: the writer list of version 50 files and the
// cast check of files before version 28.
void UpgradeStoreBeforeRows(DatabaseLoadState& state);

// After the rows are filled: picture names (before 30), the composer list
// (before 54), actor names ending in "*" (before 24) and title prefixes
// (before 48). True when actor names were repaired, so that the caller keeps
// a copy of the unrepaired file.
bool UpgradeStoreAfterRows(DatabaseLoadState& state);
