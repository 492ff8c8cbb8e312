#pragma once
// Deleting the covers, posters and backdrops that nothing uses: in each of
// the current database's Covers, Posters and Backdrops folders, every ".jpg"
// file (any case) named by a movie number that no record with a title holds
// (or a number above the last one given), and every "c" file of a
// collection that is gone. Only regular files and links strictly inside the
// folders go; every file that could not be deleted is in the report.
// User-interface thread only (it reads the store).
#include "app/SafeFileJobs.h"

#include <QString>

struct UnusedPicturesResult
{
    int deleted = 0; // files that went
    FileJobReport report;
};

UnusedPicturesResult RemoveUnusedPictures();
// The same for one folder (tests and the benchmark name it).
void RemoveUnusedPicturesIn(const QString& folder, UnusedPicturesResult& result);
