#pragma once
// Record operations on the movie store: new, insert, clear and delete
// records, running numbers, the watched state and the per-collection watched
// cache, new ids and keys, the common predicates and the helpers that take a
// looked-up value only when it carries information. User-interface thread
// only (see MovieStore.h); an index outside the columns throws
// std::invalid_argument.
#include <QSet>
#include <QString>

// Writes the default of every column at the index; an index equal to the slot
// count appends a slot. A new slot gets the last running number + 1 (1 for
// the first slot); an existing slot keeps its running number.
void SetDefaultRecord(int movie);
int AppendDefaultRecord();
// Appends count slots at once, each as AppendDefaultRecord would make it
// (a running number one above the last, a new movie id unless a load is
// under way); returns the first. For a load of many records.
int AppendDefaultRecords(int count);
// The slots a column is given room for after a load of count slots: a
// sixteenth more, at least 256, so that the records added afterwards (a Hard
// Disk scan, an import) fill that room instead of moving all columns.
int SlotRoomAfterLoad(int count);
// Gives every column room for SlotRoomAfterLoad(SlotCount()) slots; a column
// that has that room already is left as it is.
void ReserveSlotRoom();
// The first slot with an empty title; the slot count when there is none.
int FindFreeMovieSlot();
int AddMovieRecord();
// Inserts a default record before the index (0 .. slot count) and renumbers
// the later slots.
void InsertRecord(int movie);

// What ClearRecord and DeleteRecord do with the movie's media files.
enum class MediaFiles
{
    FollowSetting, // recycled when the setting DeleteMediaFiles is on
    Keep,          // never touched (the delete half of a cut)
    KeepAll,       // nor the pictures and series folder: another record shares the movie number
    MediaOnly      // the media by the setting; the pictures and series folder stay for the caller,
                   // who sends them to the trash once the collection is saved (NumberedFilesTrash.h)
};

// Writes the defaults of an inserted record into an existing slot: every
// column but the running number (the caller's), a new movie id.
void WriteInsertedDefaults(int movie);
// Empties every column of the slot but its movie id and running number.
void ClearRecordColumns(int movie);
// Deletes the movie's pictures, series folder and (by the policy) its media
// files; the record stays as it is.
void DeleteRecordFiles(int movie, MediaFiles media);
// Deletes the movie's pictures, series folder and (by the policy) its media,
// empties its columns; the slot stays as a free slot.
void ClearRecord(int movie, MediaFiles media = MediaFiles::FollowSetting);
// Deletes the movie's files and removes its slot from every column.
void DeleteRecord(int movie, MediaFiles media = MediaFiles::FollowSetting);
// Removes the element at the index from each of the 60 columns, nothing else.
void RemoveRecordColumns(int movie);
// Empties the columns, the all-movies and result rows, the person, tag and
// collection lists and the custom lists; LastMovieId becomes 0.
void ClearAllRecords();
// Sets MovieCount to the number of slots with a title.
void CountMovies();

void MarkMoviePlayed(int movie);
void SetWatchedState(int movie, bool watched);
void SetCollectionWatched(qint32 collectionId, bool watched);
int ComputeCollectionWatched(int movie);
bool IsCollectionWatched(int movie);
// The largest id <= 999999 not in collectionIds.
qint32 NewCollectionId();
// The first "x%06d" key that no actor has.
QString NewActorKey();
// The first "x%06d" key from number next on that used does not hold; next
// is left past it, so a caller that only adds keys to used goes on from there.
QString NextFreeActorKey(const QSet<QString>& used, int& next);
// True for a key of the form NewActorKey gives: "x" and six digits.
bool IsGeneratedActorKey(QStringView key);

bool IsWatched(int movie);
int GetPlayCount(int movie);
bool IsFavorite(int movie);
void SetFavorite(int movie, bool favorite);
bool IsLocked(int movie); // -1 gives false
bool Is3D(int movie);
bool IsTVSeries(int movie);
bool IsCompleteSeries(int movie);
bool IsInCollection(int movie); // -1 gives false
bool IsLoaned(int movie);
bool HasDriveLabelLocation(int movie);
bool StartsWithBracket(const QString& text);

// Store the value only when it carries information; true when stored.
bool TakePositiveInt(int& target, int value);
bool TakePositiveInt(quint32& target, int value);
bool TakePositiveDouble(double& target, double value);
bool TakeNonEmptyText(QString& target, const QString& value);
