#pragma once
// The files that a merge brings from the merged database's folder (next to
// its file) into the open database's folders.
#include <QtGlobal>

struct DatabaseLoadState;

// The movie's cover, poster and backdrop "%06d.jpg" of its old id as those of
// its new id (overwriting; files before version 30 name their covers
// otherwise and are copied by their upgrade), and its series folder "%06d"
// with the data file in it renamed to the new id.
void CopyMergedMovieFiles(const DatabaseLoadState& state, quint32 oldId, quint32 newId);

// A merged collection's cover and backdrop "c%06d.jpg" of its id in the file
// as those of its id in the store, never over an existing file; the id is
// noted first (MergeNumbersNote.h).
void CopyMergedCollectionPictures(const DatabaseLoadState& state, quint32 fileId, quint32 storeId);

// The actor photos of the merged database, after its actors were read: only
// regular "<key>.jpg" files whose key is a plain file name, each under the
// key its actor was given in the store; links are not followed and existing
// photos are kept. Those under generated keys are noted first
// (MergeNumbersNote.h).
void CopyMergedActorPhotos(const DatabaseLoadState& state);
