#pragma once
// The numbers a merge gives out, noted so that a merge that ends before its
// records are saved leaves nothing under them. A merge copies the pictures
// and series folders of the merged movies under new numbers as it reads
// them; killed before the collection holding those records is saved, it
// leaves files under numbers that no saved record holds and that the next
// new record (of any kind: added, imported, pasted, scanned) would be
// given. So the merge first notes its first number in "merge-numbers.txt"
// beside "kivo.dat" (synced), and the next load of that database sends the
// numbered files from that number on that no record with a title holds to
// the trash (the Covers, Posters and Backdrops "%06d.jpg" and the TVSeries
// folder "%06d"; every other name stays) and then drops the note.

#include <QtGlobal>

// Notes that the current database's merge gives out numbers from first on;
// a note of a smaller number already there is kept. False when the note
// could not be written.
bool NoteMergeNumbersFrom(qint32 first);

// With a note beside the current database: sends the noted numbers' files
// that no record with a title holds to the trash and drops the note once
// all went. The records are read, not changed: while loading, the store is
// the loader's.
void TrashUnsavedMergeCopies();
