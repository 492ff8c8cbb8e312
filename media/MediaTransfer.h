#pragma once
// Copying or moving movies' media into another folder, with the side files
// of the same name (".nfo", ".srt", ".jpg"). A disc (a location naming
// "VIDEO_TS.IFO" or "index.bdmv") travels as its whole folder, unless that
// folder is more than the one movie's: the root of a drive, the home folder
// or one of its standard folders, or a folder holding another record's media.
//
// Only regular files and real folders travel: a symbolic link or a special
// file (FIFO, socket, device) among the media, the side files or inside a
// disc folder is never followed, opened or read, and is left where it is.
//
// Nothing already at the target is replaced unless the conflict question
// said so for that name. A file moves by one rename where source and target
// share a file system, else it is copied whole to a private name in the
// target folder, renamed into place, and only then removed at its old
// place: however a move ends (error, Abort, a full disk), every file is
// whole at its old place or at its new one, and the result names each movie
// whose media now lies at the target.
//
// Runs on any thread and touches no record: the caller reads the locations
// before and applies the new ones after, on the user-interface thread.
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>

enum class MediaTransferMode { Copy, Move };

// The answer to "something of this name is already at the target".
enum class TransferConflictAnswer { Replace, Skip, Abort };

// One thing that travels: a file or a disc's folder.
struct MediaTransferItem
{
    QString source;   // local path
    QString name;     // its name in the target folder
    bool folder = false;
    bool media = false; // the movie's media (else a side file)
    bool part = false;  // a file the media playlist lists
};

// What travels for a location, media first, then (for an ".m3u" playlist)
// the files it lists, then the side files that exist as regular files, in
// the order nfo, srt, jpg. Empty when the media is missing, has no local
// form, or is neither a regular file nor (for a disc) a real folder.
//
// A playlist that travels is written anew at the target: an entry whose
// file travelled with it names that file's new place (by its name, beside
// the playlist), any other entry keeps naming the file where it stays.
//
// Only a listed file in the playlist's folder or below it is a part, reached
// through real folders and with no hidden name on the way; `refused` (when
// given) gets each other listed regular file, which stays where it is.
QVector<MediaTransferItem> MediaTransferItemsOf(const QString& location, QStringList* refused = nullptr);

// The location of the media once its item lies in the target folder.
QString MovedLocation(const QString& location, const QString& targetFolder);

struct MediaTransferMovie
{
    int movie = -1;
    QString location;
};

// What will travel for one movie, as planned before any file is touched.
struct MediaTransferPlan
{
    MediaTransferMovie movie;
    QVector<MediaTransferItem> items; // media first
};

struct MediaTransferJob
{
    MediaTransferMode mode = MediaTransferMode::Copy;
    QString targetFolder;
    QVector<MediaTransferMovie> movies;
    // The run's own id in the private names it makes at the target
    // (".kivo-transfer-<id>-..."), so that what a killed run left there can
    // be told from anything else; empty for none.
    QString runId;
    // Told the plan once the target folder is known to be there and before
    // any file is touched (the journal of the run is written here); false
    // ends the run before it begins.
    std::function<bool(const QString& targetFolder, const QVector<MediaTransferPlan>& plan)> planned;
    // Asked for each item whose name exists at the target (on the worker:
    // the caller hands the question to the user-interface thread), told
    // whether it is a folder and whether it is the movie's media (Skip for
    // the media keeps all of the movie's files where they are, for any other
    // file only that one). Without it, such an item is skipped.
    std::function<TransferConflictAnswer(const QString& targetPath, bool folder, bool media)> askConflict;
    // The item about to travel (its source path) and the share done so far;
    // told again after each chunk of a file that is copied.
    std::function<void(const QString& source, int percent)> progress;
    const std::atomic<bool>* stop = nullptr;
    // The media locations of every record of the collection: a disc's
    // folder holding another record's media stays where it is.
    QStringList collectionMedia;
};

struct MediaTransferResult
{
    int itemsFound = 0;
    int itemsDone = 0;
    // For a move: each movie whose media now lies at the target, and its new location.
    QVector<MediaTransferMovie> moved;
    // One line for each item that did not travel for a reason other than a
    // Skip ("path: reason").
    QStringList errors;
    bool aborted = false;
};

MediaTransferResult TransferMediaFiles(const MediaTransferJob& job);

// The pieces a later start uses to finish what a killed run began
// (MediaTransferJournal.h).

// Moves one regular file to a free name (never replacing anything), by a
// rename, or across file systems by a whole copy under a private name of the
// run that is renamed into place, and only then is the source removed. A
// source that is a link or a special file is never opened. False (with the
// reason) when it is not at the target.
bool MoveFileWhole(const QString& source, const QString& target, const QString& runId, QString* error);

// Removes what the run of that id left under its private names in the
// folder: its files, and its folders with the files and folders inside them;
// no link is followed and nothing else is touched. The number removed.
int RemoveTransferLeftovers(const QString& folder, const QString& runId);

// After a folder was copied whole to target: removes each regular file of
// source whose counterpart in target is a regular file of the same size and
// modification time, then each folder of source that is empty then. What
// differs, links and special files stay.
void RemoveSourceCopiedTo(const QString& source, const QString& target);
