#pragma once
// What one load of a database file keeps while it reads: the file's version
// and separators, the folders that pictures are copied between, and in merge
// mode the maps from the file's people, tags and collections to the store's.
// A local object of LoadDatabaseFile; nothing of it outlives the load.
#include "collection/DatabaseLoader.h"
#include "collection/RepeatedTexts.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct DatabaseLoadState
{
    int version = 0;
    bool merge = false;
    bool allowDuplicates = false;
    // Object form: values carry the tag escapes and backslash-u escapes.
    // Sectioned form: lines are taken as they stand.
    bool escapedValues = true;
    QChar titleSeparator = QChar(30);
    QChar yearSeparator = QChar(30);

    // The current database's folders and those next to the file read.
    QString coversFolder, postersFolder, backdropsFolder, tvSeriesFolder, actorsFolder;
    QString fileCoversFolder, filePostersFolder, fileBackdropsFolder, fileTVSeriesFolder, fileActorsFolder;

    // Merge mode: the sizes of the people lists before the load, the first
    // merged slot, and file index -> store index for each people list.
    int actorsBefore = 0;
    int directorsBefore = 0;
    int writersBefore = 0;
    int composersBefore = 0;
    int mergeSlotStart = 0;
    std::vector<int> actorMap, directorMap, writerMap, composerMap;
    // Merge mode: each generated key of the file that an appended actor
    // could not keep, with the store keys that its photo is copied under
    // (the new keys, and the key itself where an actor of the file holds it
    // in the store). The photos of other keys keep their names.
    QHash<QString, QStringList> actorPhotoKeys;
    // Merge mode: file id -> store id of tags and collections.
    QHash<quint32, quint32> tagIdMap;
    QHash<quint32, quint32> collectionIdMap;
    // The store ids of the file's collections in file order: files before
    // version 68 name a movie's collection by its position in that list.
    std::vector<quint32> collectionsByPosition;
    // Merge mode: the id each merged slot had in its own file, by slot -
    // mergeSlotStart.
    std::vector<quint32> mergedOldIds;
    // Merge mode: IMDb id -> first slot that holds it, for the duplicate test.
    QHash<QString, int> imdbSlots;

    // The loader owns the text and reads no movie object again once it is
    // decoded: the walk gives their memory back as it goes, so the whole
    // text and the whole store are never held at once.
    bool releaseDecodedMovies = false;

    // Outside merge mode, while the people arrays are read beside the
    // movies: the number of actors the file lists (-1 when the store's
    // actor list holds them already).
    qint64 fileActorCount = -1;

    quint32 runningCounter = 0;
    MergeCounts counts;
    // The records' short repeated texts, shared; each part of a load that
    // decodes on a thread of its own works on its own copy of the state.
    RepeatedTexts repeatedTexts;

    // What the records decoded so far found, for the program's globals: a
    // value repaired on the way (the collection is to be saved again) and
    // the highest movie id read outside merge mode.
    bool recordsRepaired = false;
    qint32 highestMovieId = 0;
};
