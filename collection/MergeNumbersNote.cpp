#include "collection/MergeNumbersNote.h"

#include "app/Folders.h"
#include "app/SafeFileJobs.h"
#include "collection/MovieFiles.h"
#include "collection/NumberedFilesTrash.h"
#include "platform/FileEntries.h"
#include "platform/RegularFileAccess.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace {
// No more names than this are taken from one folder; past it the note stays
// for the next load.
constexpr qsizetype kMaxListedNames = 4000000;

QString NotePath()
{
    return GetDatabaseFolder() + QStringLiteral("/merge-numbers.txt");
}

// The noted first number; -1 without a readable note.
qint32 NotedFirstNumber()
{
    QByteArray bytes;
    if (!IsRegularFileEntry(NotePath()) || !ReadRegularFile(NotePath(), 32, bytes))
        return -1;
    bool ok = false;
    const qint32 first = bytes.trimmed().toInt(&ok);
    return ok && first >= 0 ? first : -1;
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
} // namespace

bool NoteMergeNumbersFrom(qint32 first)
{
    const qint32 noted = NotedFirstNumber();
    if (noted >= 0 && noted <= first)
        return true;
    return ReplaceRegularFile(NotePath(), QByteArray::number(first) + '\n');
}

void TrashUnsavedMergeCopies()
{
    const qint32 first = NotedFirstNumber();
    if (first < 0) {
        // A note that cannot be read names no number: it goes.
        if (IsRegularFileEntry(NotePath()))
            RemoveFileEntry(NotePath());
        return;
    }
    QSet<qint32> numbers;
    bool whole = true;
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        whole = CollectNumbers(folder, ".jpg", first, numbers) && whole;
    whole = CollectNumbers(GetTVSeriesFolder(), "", first, numbers) && whole;
    QList<qint32> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    FileJobReport report;
    TrashFilesOfUnheldNumbers(sorted, report);
    if (whole && report.Ok())
        RemoveFileEntry(NotePath());
}
