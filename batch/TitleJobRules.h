#pragma once
// Small rules of the title update job.
#include <QString>
#include <QStringList>

// The result whose year equals the movie's year, when exactly one does; -1
// otherwise (also for an empty movie year). A result year of 6 or more
// characters is compared by its 4 characters from the third one (" (2001)"
// gives "2001").
int UniqueYearMatch(const QStringList& resultYears, const QString& movieYear);

// Whether the database is saved after this many processed movies; a
// save-every value below 1 counts as 1.
bool SaveDueAfter(int processed, bool saveDuringBatch, int saveEvery);

// A log text without its "(%d/%d)" part.
QString WithoutCountPlaceholder(QString text);
