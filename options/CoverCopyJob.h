#pragma once
// Copying every movie's cover beside its media (the Thumbnails / Posters
// page's Copy): the cover file goes, as it is, to a picture file next to
// the movie's video file or into its disc folder. Media folders belong to
// strangers: a target that is a link or not a regular file is never
// written, a cover that is not a regular file (or is very large) is never
// read, and the media file itself is never a target.
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

enum class CoverCopyMode : int
{
    UpdateAll = 0,   // an existing picture beside the media is replaced
    OnlyMissing = 1, // only where none lies there yet
};

// The picture file for a location: for a DVD or Blu-ray entry file (".ifo",
// ".bdmv"), "cover.jpg" in its folder, or in the folder above when that
// folder is named "VIDEO_TS" or "BDMV" (exact case); for anything else the
// location with the extension of its file name replaced by "jpg" (appended
// when it has none). Either separator is taken.
QString CoverCopyTarget(const QString& location);

// One movie the job looks at: its stored location and its cover file.
struct CoverCopyItem
{
    QString location;
    QString cover;
};

// Every slot of the collection that is no TV series, in slot order
// (user-interface thread: it reads the store).
QVector<CoverCopyItem> CollectCoverCopyItems();

// The items whose media exists, whose cover exists and whose target lies
// there already: what "Update all." would replace.
int CountExistingCoverTargets(const QVector<CoverCopyItem>& items, const std::atomic<bool>* stop = nullptr);

struct CoverCopyOutcome
{
    int copied = 0;
    int failed = 0;  // a cover that could not be read or a target that could not be written
    bool stopped = false;
};

// The largest cover file the job copies.
constexpr qint64 kMaxCopiedCoverBytes = 64 * 1024 * 1024;

// Copies each item's cover to its target: skipped when the media or the
// cover does not exist, and in OnlyMissing mode when the target exists (a
// dangling link counts as existing). progress(done, total) is called after
// each item; a set stop flag ends the run before the next item. Any thread.
CoverCopyOutcome CopyCoversBesideMedia(const QVector<CoverCopyItem>& items, CoverCopyMode mode,
                                       const std::atomic<bool>* stop = nullptr,
                                       const std::function<void(int done, int total)>& progress = {});
