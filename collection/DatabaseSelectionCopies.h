#pragma once
// The files that go with the movies of a selection save: pictures, actor
// photos and series data, copied from the open database's folder into the
// new database's folder under the movies' new ids.
#include <QString>

// Creates the target folder and its sub-folders "Covers", "Posters",
// "Backdrops", "Actors" and "TVSeries".
void CreateDatabaseFolders(const QString& targetFolder);

// Copies the files of movie index `movie` (its id in the open database is
// its movieId) into targetFolder under newId. Missing sources are skipped;
// failures are ignored. An actor key that is not a plain file name is
// skipped.
void CopySelectedMovieFiles(const QString& sourceFolder, const QString& targetFolder, int movie,
                            quint32 newId);

// True when a key may name a file: letters, digits, "-" and "_" only.
bool IsPlainFileKey(const QString& key);
