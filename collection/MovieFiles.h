#pragma once
// A movie's picture and companion files in the current database folder:
// cover, poster and backdrop "%06d.jpg" of the movie id in Covers, Posters
// and Backdrops, a collection's cover "c%06d.jpg" of its id, and the series
// folder "%06d" in TVSeries. Paths are returned by value.
#include <QByteArrayView>
#include <QString>

// "%06d.jpg" of a movie id, "c%06d.jpg" of a collection id.
QString MoviePictureName(qint32 movieId);
QString CollectionPictureName(qint32 collectionId);
// The movie number that a name "%06d" + suffix gives (suffix ".jpg" for a
// picture, empty for a series folder); -1 for any other name.
qint32 MovieNumberOfName(QByteArrayView name, QByteArrayView suffix);

// The cover file to show for the movie: the collection's cover when
// collections are shown, the list is not inside a collection, the movie has
// one and the list shows all movies or filtered results (unless
// ignoreCollection); otherwise the movie's own cover.
QString GetThumbnailPath(int movie, bool ignoreCollection);

// Deletes the movie's cover, poster and backdrop; missing files are ignored.
void DeleteMovieImages(int movie);
// With the setting DeleteMediaFiles on, sends the movie's media and its
// companions (".nfo", ".jpg", ".srt") to the trash, but only a location that
// passes IsRecyclableMediaLocation.
void RecycleMovieMedia(int movie);
// RecycleMovieMedia, and the series folder deleted in any case.
void DeleteMovieFiles(int movie);
// Deletes the movie's series folder inside the database's TVSeries folder.
void DeleteSeriesFolder(int movie);

// True when a stored media location may go to the trash: an existing
// absolute path that is not the root, the home folder, nor one of the
// program's own folders or a folder that holds them; a folder must hold a
// video file.
bool IsRecyclableMediaLocation(const QString& location);

// Deletes the pictures of a folder (0 Covers, 1 Posters, 2 Backdrops) that
// no movie with a title and no collection uses; returns the number of files
// whose deletion was tried.
int RemoveUnusedImages(int kind);
int RemoveUnusedPosters();
int RemoveUnusedBackdrops();
