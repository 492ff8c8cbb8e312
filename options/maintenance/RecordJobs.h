#pragma once
// The maintenance jobs on the records of the current database: dropping the
// reserved entries (records without a title), finding and removing the
// records whose media file has gone, emptying the collection, and putting
// the records in the order of a sort (the fresh movie numbers are
// Reindexing.h's). User-interface thread only,
// on the store (MovieStore.h); the questions and windows are the caller's
// (DatabaseMaintenance.h).
//
// A picture or series folder is named by a movie number, and two records
// may share one (that is what the fresh numbering mends): a record that is
// dropped takes its files with it only when no record with a title keeps
// the same number.
#include "app/SafeFileJobs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

using ProgressHook = std::function<void(int percent)>;

// The reserved entries (records with an empty title), in record order.
QList<int> FindReservedRecords();

// Removes every record with an empty title and gives the rest the running
// numbers 1, 2, 3 ...; every view follows. No file is touched: the pictures
// and series folders of the numbers no titled record holds go to the trash
// once the collection without them is saved (MovieNumbersOf before,
// TrashFilesOfUnheldNumbers after). Returns the number removed.
int RemoveReservedRecords(const ProgressHook& progress = {});

// The records, in record order, whose location is a video file (no drive
// label, no TV series) that is gone (IsLocationGone): a title on a drive or
// share that is not mounted now is not among them.
QList<int> FindRecordsWithRemovedMedia();

// Removes the records, from the last to the first: deleted with renumber,
// else emptied into reserved entries. No file is touched: the media are
// gone, and the pictures and series folders go to the trash once the
// collection that no longer names them is saved (MovieNumbersOf before,
// TrashFilesOfUnheldNumbers after, NumberedFilesTrash.h). Returns the
// number removed.
int RemoveRecords(QList<int> movies, bool renumber);

// Empties the whole collection: records, lists and views; the last movie
// number given becomes 0; marks the collection changed.
void ClearCollection();

// The outcome of the renaming jobs: the files that could not be renamed
// (each keeps its old name) or deleted.
using RecordJobReport = FileJobReport;

// Drops the reserved entries for the renumbering jobs: removed from every
// column, their pictures and series folders sent to the trash unless a
// record with a title shares their number. Running numbers are left for the
// caller.
void DropReservedEntries(RecordJobReport& report);

// The records in the order of the sort (column and direction as the main
// window sorts), each keeping its movie number, so no picture is renamed;
// the reserved entries are dropped first and the running numbers are
// 1, 2, 3 ... afterwards.
RecordJobReport RenumberBySort(int sortColumn, int sortDirection);
