#pragma once
// The journal of a copy or move of media files, kept in the database folder
// from the moment the run has made its plan (before any file is touched)
// until the records that point at the moved files are saved. A run that was
// killed leaves it behind; the next start, or the next run, finishes from it
// what the run began, so that every movie's files are whole at one place and
// its record can be pointed there:
// - what the run left under its private names at the target goes;
// - a movie whose media did not reach the target keeps all its files where
//   they were;
// - a movie whose media reached the target gets the rest of its files there
//   too (a file stays only when another file holds its name at the target),
//   and a copy whose source was still at the old place loses that source.
// A file has reached the target when a regular file of its size and
// modification time, as the journal noted them, is there.
#include "media/MediaTransfer.h"

#include <QString>
#include <QVector>

// The journal's path in a database folder.
QString MediaTransferJournalPath(const QString& databaseFolder);

// Gives the job a run id of its own and writes its journal at `path` when
// its plan is made; the run does not begin when the journal cannot be
// written.
void KeepMediaTransferJournal(MediaTransferJob& job, const QString& path);

// Removes the journal once the records of its run are saved.
bool RemoveMediaTransferJournal(const QString& path);

// One movie whose media now lies at the target.
struct MediaTransferMove
{
    int movie = -1;
    QString from; // the location the record held
    QString to;   // its new location
};

// The moves of a finished run: each moved movie with the location it was
// read with.
QVector<MediaTransferMove> MovesOfRun(const MediaTransferJob& job, const MediaTransferResult& result);

// Finishes the run of the journal at `path` (see above) and returns the
// movies whose media lies at the target now. Nothing when there is no
// journal or it cannot be read; the journal itself stays for the caller to
// remove once the records are saved.
QVector<MediaTransferMove> FinishMediaTransferJournal(const QString& path);
