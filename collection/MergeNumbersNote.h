#pragma once
// The numbers a merge gives out, noted so that a merge that ends before its
// records are saved leaves nothing under them. A merge copies the pictures
// and series folders of the merged movies under new movie numbers, and the
// pictures of the merged collections under new collection ids, as it reads
// them; killed before the collection holding those records is saved, it
// leaves files under numbers that no saved record holds and that the next
// new record or collection (of any kind: added, imported, pasted, scanned)
// would be given. So the merge first notes its first movie number, and each
// collection id before it copies that collection's pictures, in
// "merge-numbers.txt" beside "kivo.dat" (synced). The next load of that
// database sends the numbered files from that movie number on that no
// record with a title holds (the Covers, Posters and Backdrops "%06d.jpg"
// and the TVSeries folder "%06d") and the Covers and Backdrops "c%06d.jpg"
// of the noted collection ids that no collection holds to the trash, and
// then drops the note. Actor photos are copied under the keys the merged
// actors were given; those of the form new actors are given ("x%06d", the
// first free one) are noted too, all before the first is copied, and the
// next load sends the noted "<key>.jpg" in Actors that no actor holds to the
// trash, so a new actor given such a key shows no stranger's photo. Every
// other name stays.

#include <QStringList>
#include <QtGlobal>

// Notes that the current database's merge gives out movie numbers from
// first on; a note of a smaller number already there is kept. False when
// the note could not be written.
bool NoteMergeNumbersFrom(qint32 first);

// Notes a collection id the merge gives out, before its pictures are copied.
bool NoteMergedCollectionId(quint32 id);

// Notes the generated actor keys among keys, whose photos the merge is
// about to copy. False when the note could not be written: those photos
// are then not copied.
bool NoteMergedActorKeys(const QStringList& keys);

// With a note beside the current database: sends the files of the noted
// numbers that no record or collection holds to the trash and drops the
// note once all went. The records are read, not changed: while loading, the
// store is the loader's.
void TrashUnsavedMergeCopies();
