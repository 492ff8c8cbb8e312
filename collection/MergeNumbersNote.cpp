#include "collection/MergeNumbersNote.h"

#include "app/Folders.h"
#include "app/SafeFileJobs.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/NumberedFilesTrash.h"
#include "collection/PersonRenumbering.h"
#include "collection/RecordOperations.h"
#include "platform/FileEntries.h"
#include "platform/RegularFileAccess.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace {
// No more names than this are taken from one folder; past it the note stays
// for the next load.
constexpr qsizetype kMaxListedNames = 4000000;
// A note is a first number, the collection ids and the generated actor keys
// of one merge or a few.
constexpr qint64 kMaxNoteBytes = 1 << 20;

// The note: the first movie number on its first line, then a line of each
// collection id and of each generated actor key.
struct MergeNote
{
    qint32 firstMovie = -1;
    QList<quint32> collections;
    QStringList actorKeys;
};

QString NotePath()
{
    return GetDatabaseFolder() + QStringLiteral("/merge-numbers.txt");
}

// The note beside the database; false without a readable one.
bool ReadNote(MergeNote& note)
{
    QByteArray bytes;
    if (!IsRegularFileEntry(NotePath()) || !ReadRegularFile(NotePath(), kMaxNoteBytes, bytes))
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    bool ok = false;
    note.firstMovie = lines.value(0).trimmed().toInt(&ok);
    if (!ok || note.firstMovie < 0)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (const quint32 id = line.toUInt(&ok); ok)
            note.collections.append(id);
        else if (const QString key = QString::fromLatin1(line); IsGeneratedActorKey(key))
            note.actorKeys.append(key);
    }
    return true;
}

bool WriteNote(const MergeNote& note)
{
    QByteArray bytes = QByteArray::number(note.firstMovie) + '\n';
    for (const quint32 id : note.collections)
        bytes += QByteArray::number(id) + '\n';
    for (const QString& key : note.actorKeys)
        bytes += key.toLatin1() + '\n';
    // A note too long to be read back would lose every number in it.
    return bytes.size() <= kMaxNoteBytes && ReplaceRegularFile(NotePath(), bytes);
}

// The numbers from first on that the folder's entries named suffix-wise
// give; false when the folder held more names than are listed.
bool CollectNumbers(const QString& folder, QByteArrayView suffix, qint32 first, QSet<qint32>& numbers)
{
    QList<QByteArray> names;
    const bool whole = ListEntryNames(folder, kMaxListedNames, names);
    for (const QByteArray& name : names)
        if (const qint32 number = MovieNumberOfName(name, suffix); number >= first)
            numbers.insert(number);
    return whole;
}

// Sends the pictures of the noted collection ids that no collection holds
// to the trash.
void TrashCollectionPictures(const QList<quint32>& ids, FileJobReport& report)
{
    const auto& held = Store().collectionIds;
    for (const quint32 id : ids) {
        if (held.contains(id))
            continue;
        const QString name = QLatin1Char('/') + CollectionPictureName(qint32(id));
        for (const QString& folder : {GetCoversFolder(), GetBackdropsFolder()})
            TrashInside(folder + name, folder, report);
    }
}

// Sends the photos of the noted actor keys that no actor holds to the trash.
void TrashActorPhotos(const QStringList& keys, FileJobReport& report)
{
    const auto& held = Store().actorKeys;
    const QString folder = GetActorsFolder();
    for (const QString& key : keys)
        if (!held.contains(key))
            TrashInside(ActorPhotoPath(key, folder), folder, report);
}
} // namespace

bool NoteMergeNumbersFrom(qint32 first)
{
    MergeNote note;
    if (ReadNote(note) && note.firstMovie <= first)
        return true;
    note.firstMovie = first;
    return WriteNote(note);
}

bool NoteMergedCollectionId(quint32 id)
{
    MergeNote note;
    if (!ReadNote(note))
        note.firstMovie = LastMovieId + 1;
    if (note.collections.contains(id))
        return true;
    note.collections.append(id);
    return WriteNote(note);
}

bool NoteMergedActorKeys(const QStringList& keys)
{
    MergeNote note;
    if (!ReadNote(note))
        note.firstMovie = LastMovieId + 1;
    const qsizetype before = note.actorKeys.size();
    for (const QString& key : keys)
        if (IsGeneratedActorKey(key) && !note.actorKeys.contains(key))
            note.actorKeys.append(key);
    return note.actorKeys.size() == before || WriteNote(note);
}

void TrashUnsavedMergeCopies()
{
    MergeNote note;
    if (!ReadNote(note)) {
        // A note that cannot be read names no number: it goes.
        if (IsRegularFileEntry(NotePath()))
            RemoveFileEntry(NotePath());
        return;
    }
    QSet<qint32> numbers;
    bool whole = true;
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        whole = CollectNumbers(folder, ".jpg", note.firstMovie, numbers) && whole;
    whole = CollectNumbers(GetTVSeriesFolder(), "", note.firstMovie, numbers) && whole;
    QList<qint32> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    FileJobReport report;
    TrashFilesOfUnheldNumbers(sorted, report);
    TrashCollectionPictures(note.collections, report);
    TrashActorPhotos(note.actorKeys, report);
    if (whole && report.Ok())
        RemoveFileEntry(NotePath());
}
