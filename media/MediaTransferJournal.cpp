/*
 * Notes the plan of a media run as JSON before its first file is touched, and works out from that
 * note, after a kill, what had arrived. KeepMediaTransferJournal hangs WriteJournal on the job's
 * `planned` call; FinishMediaTransferJournal reads the note back, compares the noted size and time
 * of each checked file with the disk, and lets FinishMovie complete the movies whose media
 * arrived. Nothing here updates a record: the caller applies the returned moves, saves, and only
 * then calls RemoveMediaTransferJournal.
 */
#include "media/MediaTransferJournal.h"

#include "platform/FileEntries.h"
#include "platform/JobSteps.h"
#include "platform/RegularFileAccess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace {

// A journal is the program's own small file; anything larger is not one.
constexpr qint64 kMaxJournalBytes = 64 * 1024 * 1024;

// A file is recognised by its size and modification time, not by its content; `present` stays
// false for anything that is no regular file.
struct FileState
{
    bool present = false;
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
};

FileState RegularFileState(const QString& path)
{
    const EntryStatus info = StatusOfEntry(path);
    FileState state;
    if (info.kind != EntryKind::RegularFile)
        return state;
    state.present = true;
    state.size = info.size;
    state.seconds = info.modifiedSeconds;
    state.nanoseconds = info.modifiedNanoseconds;
    return state;
}

bool IsRealFolder(const QString& path)
{
    return IsRealFolderEntry(path);
}

bool Exists(const QString& path)
{
    return EntryExists(path);
}

// Adds a slash only where none is, so the root "/" gives "/name" and not "//name".
QString TargetPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// An item as the journal keeps it: where it comes from and goes, and the
// file that tells whether it arrived (the item itself, or a disc folder's
// media file inside it) as it was before the run.
struct JournalItem
{
    QString source;
    QString target;
    QString inside; // the checked file's path inside a folder item; empty for a file
    bool folder = false;
    bool taken = false; // something held the target's name when the run began
    FileState state;

    QString SourceFile() const { return inside.isEmpty() ? source : source + QLatin1Char('/') + inside; }
    QString TargetFile() const { return inside.isEmpty() ? target : target + QLatin1Char('/') + inside; }
    // Does not look at state.present, so callers test it first: the zeros of an item without a
    // noted state could otherwise match an empty file of time 0.
    bool Same(const FileState& now) const
    {
        return now.present && now.size == state.size && now.seconds == state.seconds
               && now.nanoseconds == state.nanoseconds;
    }
    // A name that was taken counts only once the source is gone: it held
    // another file (a Skip), or it was replaced by this one.
    bool Arrived() const
    {
        if (!state.present || !Same(RegularFileState(TargetFile())))
            return false;
        // A folder whose name was taken never counts as arrived, so the finishing step never
        // clears its source.
        return !taken || (!folder && !Exists(SourceFile()));
    }
    bool StillAtSource() const { return state.present && Same(RegularFileState(SourceFile())); }
};

struct JournalMovie
{
    int movie = -1;
    QString from;
    QString to;
    // In the order of the plan, media first; ReadJournal keeps no movie with an empty list, so
    // first() may be called on it.
    QVector<JournalItem> items;
};

struct Journal
{
    bool move = false;
    QString runId;
    QString targetFolder;
    QVector<JournalMovie> movies;
};

QJsonObject StateObject(const FileState& state)
{
    return {{QStringLiteral("size"), state.size},
            {QStringLiteral("seconds"), state.seconds},
            {QStringLiteral("nanoseconds"), state.nanoseconds}};
}

FileState StateOf(const QJsonObject& object)
{
    FileState state;
    state.present = object.contains(QStringLiteral("size"));
    state.size = object.value(QStringLiteral("size")).toInteger();
    state.seconds = object.value(QStringLiteral("seconds")).toInteger();
    state.nanoseconds = object.value(QStringLiteral("nanoseconds")).toInteger();
    return state;
}

bool WriteJournal(const QString& path, MediaTransferMode mode, const QString& runId, const QString& targetFolder,
                  const QVector<MediaTransferPlan>& plan)
{
    QJsonArray movies;
    for (const MediaTransferPlan& planned : plan) {
        QJsonArray items;
        for (const MediaTransferItem& item : planned.items) {
            // `taken` has to be noted now, while the target is untouched: later, a file of that
            // name could just as well be the one this run brought.
            QJsonObject entry{{QStringLiteral("source"), item.source},
                              {QStringLiteral("target"), TargetPath(targetFolder, item.name)},
                              {QStringLiteral("folder"), item.folder},
                              {QStringLiteral("taken"), Exists(TargetPath(targetFolder, item.name))}};
            QString checked = item.source;
            if (item.folder) {
                // The disc's media file inside its folder tells whether the folder arrived.
                const QString location = QDir::cleanPath(planned.movie.location);
                // For location "/m/Film/VIDEO_TS/VIDEO_TS.IFO" and source "/m/Film" (7
                // characters), mid(8) leaves "VIDEO_TS/VIDEO_TS.IFO"; the slash in the test keeps
                // "/m/Film2" from passing as inside "/m/Film".
                const QString inside = location.startsWith(item.source + QLatin1Char('/'))
                                           ? location.mid(item.source.size() + 1)
                                           : QString();
                entry.insert(QStringLiteral("inside"), inside);
                checked = inside.isEmpty() ? QString() : item.source + QLatin1Char('/') + inside;
            }
            // Without a regular file to check no state is written, and such an item later counts
            // neither as arrived nor as still at its source, so its files are left alone.
            const FileState state = RegularFileState(checked);
            if (state.present)
                entry.insert(QStringLiteral("state"), StateObject(state));
            items.append(entry);
        }
        movies.append(QJsonObject{{QStringLiteral("movie"), planned.movie.movie},
                                  {QStringLiteral("from"), planned.movie.location},
                                  {QStringLiteral("to"), MovedLocation(planned.movie.location, targetFolder)},
                                  {QStringLiteral("items"), items}});
    }
    const QJsonObject journal{{QStringLiteral("move"), mode == MediaTransferMode::Move},
                              {QStringLiteral("run"), runId},
                              {QStringLiteral("target"), targetFolder},
                              {QStringLiteral("movies"), movies}};
    // QSaveFile writes beside the path and renames on commit, so a kill leaves no half-written
    // journal under this name. A failed write makes commit fail too, so the result of write need
    // not be looked at.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(journal).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return false;
    PassJobStep("media transfer: journal written");
    return true;
}

bool ReadJournal(const QString& path, Journal& journal)
{
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxJournalBytes, bytes))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    if (root.isEmpty())
        return false;
    journal.move = root.value(QStringLiteral("move")).toBool();
    journal.runId = root.value(QStringLiteral("run")).toString();
    journal.targetFolder = root.value(QStringLiteral("target")).toString();
    for (const QJsonValue& value : root.value(QStringLiteral("movies")).toArray()) {
        const QJsonObject object = value.toObject();
        JournalMovie movie;
        movie.movie = object.value(QStringLiteral("movie")).toInt(-1);
        movie.from = object.value(QStringLiteral("from")).toString();
        movie.to = object.value(QStringLiteral("to")).toString();
        for (const QJsonValue& itemValue : object.value(QStringLiteral("items")).toArray()) {
            const QJsonObject entry = itemValue.toObject();
            JournalItem item;
            item.source = entry.value(QStringLiteral("source")).toString();
            item.target = entry.value(QStringLiteral("target")).toString();
            item.folder = entry.value(QStringLiteral("folder")).toBool();
            item.taken = entry.value(QStringLiteral("taken")).toBool();
            item.inside = entry.value(QStringLiteral("inside")).toString();
            item.state = StateOf(entry.value(QStringLiteral("state")).toObject());
            // A relative path would depend on the current folder of the process, so such an item
            // is dropped.
            if (!item.source.startsWith(QLatin1Char('/')) || !item.target.startsWith(QLatin1Char('/')))
                continue;
            movie.items.append(item);
        }
        if (movie.movie >= 0 && !movie.items.isEmpty())
            journal.movies.append(movie);
    }
    return true;
}

// The rest of a movie whose media arrived goes to the target; copies whose
// source stayed lose the source.
void FinishMovie(const Journal& journal, const JournalMovie& movie)
{
    for (const JournalItem& item : movie.items) {
        if (item.Arrived()) {
            if (item.folder) {
                // The source folder can still be there when the run ended between its copy and its
                // removal; RemoveSourceCopiedTo compares file by file again, so what differs is
                // kept.
                if (IsRealFolder(item.source))
                    RemoveSourceCopiedTo(item.source, item.target);
            } else if (item.StillAtSource()) {
                // Both places hold the noted file. This is reached only for a name that was free
                // at the start, as Arrived() accepts a taken one only with its source gone.
                RemoveFileEntry(item.source);
            }
            continue;
        }
        // Only a file of its own that is still as it was, to a free name.
        if (!item.folder && item.StillAtSource() && !Exists(item.target)) {
            // The move uses the run's own id, so a private copy it leaves behind falls to the
            // clean-up at the end of FinishMediaTransferJournal. A failure is only logged: the
            // media has arrived, and the movie still counts as moved.
            QString error;
            if (!MoveFileWhole(item.source, item.target, journal.runId, &error))
                qWarning("media transfer: %s stays where it is: %s", qPrintable(item.source), qPrintable(error));
        }
    }
}

} // namespace

QString MediaTransferJournalPath(const QString& databaseFolder)
{
    return TargetPath(databaseFolder, QStringLiteral("media-transfer.journal"));
}

void KeepMediaTransferJournal(MediaTransferJob& job, const QString& path)
{
    job.runId = QString::number(QRandomGenerator::global()->generate64(), 16);
    // Path, mode and id are copied, so the call does not depend on this job object staying alive,
    // but job.mode must be final before this point.
    job.planned = [path, mode = job.mode, runId = job.runId](const QString& targetFolder,
                                                            const QVector<MediaTransferPlan>& plan) {
        return WriteJournal(path, mode, runId, targetFolder, plan);
    };
}

bool RemoveMediaTransferJournal(const QString& path)
{
    // A journal that was not there counts as removed; only one that is still there is a failure.
    if (!QFile::remove(path) && Exists(path))
        return false;
    PassJobStep("media transfer: journal removed");
    return true;
}

QVector<MediaTransferMove> MovesOfRun(const MediaTransferJob& job, const MediaTransferResult& result)
{
    QVector<MediaTransferMove> moves;
    for (const MediaTransferMovie& moved : result.moved) {
        // The result holds only the new location, so the old one comes from the job by movie
        // number; a number the job does not list is left out.
        const auto read = std::find_if(job.movies.begin(), job.movies.end(),
                                       [&](const MediaTransferMovie& m) { return m.movie == moved.movie; });
        if (read != job.movies.end())
            moves.append({moved.movie, read->location, moved.location});
    }
    return moves;
}

QVector<MediaTransferMove> FinishMediaTransferJournal(const QString& path)
{
    Journal journal;
    if (!ReadJournal(path, journal))
        return {};
    QVector<MediaTransferMove> moves;
    // A copy changes no record and keeps its sources, so only its private leftovers are cleared.
    if (journal.move) {
        for (const JournalMovie& movie : journal.movies) {
            // The media first: without it at the target nothing of the movie travelled.
            if (!movie.items.first().Arrived())
                continue;
            FinishMovie(journal, movie);
            moves.append({movie.movie, movie.from, movie.to});
        }
    }
    // Comes last, since FinishMovie may itself make private files under this id.
    RemoveTransferLeftovers(journal.targetFolder, journal.runId);
    return moves;
}
