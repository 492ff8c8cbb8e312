#pragma once
// Removing the covers, posters and backdrops that nothing uses: in each of
// the current database's Covers, Posters and Backdrops folders, every file
// of a name the program gives pictures ("%06d.jpg", "c%06d.jpg", any case)
// whose movie number no record with a title holds (or a number above the
// last one given), or whose collection is gone. Any other file there is the
// user's and stays. Only regular files and links strictly inside the folders
// go, and they go to the trash; every file that could not go is in the
// report. User-interface thread only (it reads the store).
#include "app/SafeFileJobs.h"

#include <QString>

struct UnusedPicturesResult
{
    int deleted = 0; // files that went to the trash
    FileJobReport report;
};

UnusedPicturesResult RemoveUnusedPictures();
// The same for one folder (tests and the benchmark name it).
void RemoveUnusedPicturesIn(const QString& folder, UnusedPicturesResult& result);
