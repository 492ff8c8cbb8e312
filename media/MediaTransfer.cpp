/*
 * Moves or copies movies' media into one target folder, together with what belongs to them: a
 * disc's whole folder, a playlist's parts, side files of the same base name. MediaTransferItemsOf
 * lists a movie's items, media file first. Transfer::Run plans all movies before touching a file,
 * then takes each item through RunItem and PlaceItem to Move or CopyInto. Folder copies grow under
 * a private name in the target folder and get their real name by a rename. An interrupted run's
 * leavings are found again by that name's prefix, and a source goes only after its copy is in
 * place.
 */
#include "media/MediaTransfer.h"

#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "media/MediaPaths.h"
#include "media/PlayList.h"
#include "platform/FileEntries.h"
#include "platform/FolderWalk.h"
#include "platform/JobSteps.h"
#include "platform/RenameNoReplace.h"
#include "platform/SafeFileCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// DiscFolderWalk gives both bounds to the walks here. A folder copy that meets one of them fails
// with a text of its own instead of being cut short.
constexpr int kMaxFolderEntries = 100000; // files and folders inside one disc folder
constexpr int kMaxFolderDepth = 16;

// Tried in this order with the media file's base name; only those that exist as regular files
// become items.
const char* const kSideExtensions[] = {"nfo", "srt", "jpg"};

bool IsRegularFile(const QString& path)
{
    return IsRegularFileEntry(path);
}

bool IsRealFolder(const QString& path)
{
    return IsRealFolderEntry(path);
}

// Works on the text alone: "/m/Film" gives "/m", while "/Film", "/" and a text without a slash all
// give "/".
QString ParentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Without a slash lastIndexOf gives -1, so the text is taken from 0 and comes back whole.
QString NameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder a disc's location stands for: the folder holding "VIDEO_TS" or
// "BDMV" (or the one holding the disc's file itself). Empty for other files.
QString DiscFolderOf(const QString& local)
{
    const QString name = NameOf(local);
    if (name.compare(QLatin1String("VIDEO_TS.IFO"), Qt::CaseInsensitive) != 0
        && name.compare(QLatin1String("index.bdmv"), Qt::CaseInsensitive) != 0)
        return {};
    // "/m/Film/VIDEO_TS/VIDEO_TS.IFO" goes up twice to "/m/Film"; "/m/Film/index.bdmv" lies
    // directly in its folder and goes up once, also to "/m/Film".
    QString folder = ParentOf(local);
    const QString folderName = NameOf(folder);
    if (folderName.compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0
        || folderName.compare(QLatin1String("BDMV"), Qt::CaseInsensitive) == 0)
        folder = ParentOf(folder);
    // A disc directly under the root would make the whole file system the disc folder. The empty
    // answer makes callers handle the location as a plain file.
    return folder == QLatin1String("/") ? QString() : folder;
}

// Joins with exactly one slash: "/t//" and "a" give "/t/a", "/" and "a" give "/a". An empty name
// gives the folder with a slash at its end, which PlaceItem uses as a prefix.
QString TargetPath(const QString& folder, const QString& name)
{
    QString base = folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base == QLatin1String("/") ? base + name : base + QLatin1Char('/') + name;
}

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Stopped is kept apart from Failed because it ends the whole run and adds no error line, while a
// failure concerns one item.
enum class Outcome { Done, Failed, Stopped };

// The default is success; the error text is filled only along with Failed.
struct StepResult
{
    Outcome outcome = Outcome::Done;
    QString error;
};

StepResult Failed(const QString& error)
{
    return {Outcome::Failed, error};
}

// A null flag means that nobody can stop the work.
bool Stopped(const std::atomic<bool>* stop)
{
    return stop && stop->load();
}

// The stop flag, and what is told after each chunk of a file is copied.
struct CopyControl
{
    const std::atomic<bool>* stop = nullptr;
    std::function<void()> chunkDone;
};

// The options of a copy into the target folder: its temporary under the
// run's private prefix, and a job step and the control's word after each chunk.
FileCopyOptions TransferCopyOptions(const CopyControl& control, const QString& prefix, bool replace)
{
    FileCopyOptions options;
    options.atTarget = replace ? FileCopyOptions::AtTarget::Replace : FileCopyOptions::AtTarget::Keep;
    options.temporaryPrefix = prefix;
    options.stop = control.stop;
    // The callback is captured by value, so the options keep no reference to the control. The stop
    // flag stays a plain pointer and must outlive the copy.
    options.chunkCopied = [chunkDone = control.chunkDone](qint64) {
        PassJobStep("media transfer: bytes copied");
        if (chunkDone)
            chunkDone();
    };
    return options;
}

StepResult StepOf(const FileCopyResult& copied)
{
    if (copied.status == FileCopyStatus::Stopped)
        return {Outcome::Stopped, {}};
    return copied.Ok() ? StepResult{} : Failed(copied.Reason());
}

// Run "7" gets ".kivo-transfer-7-". The closing dash matters to RemoveTransferLeftovers: without
// it the prefix of run 7 would also fit the names of run 71.
QString PrivatePrefix(const QString& runId)
{
    return runId.isEmpty() ? QStringLiteral(".kivo-transfer-") : QStringLiteral(".kivo-transfer-%1-").arg(runId);
}

// A folder of our own in the folder.
QString PrivateFolder(const QString& folder, const QString& runId, int* error)
{
    // It is made inside the target folder so that Place can later give it the final name by a
    // rename within one file system.
    return MakeUniqueFolder(TargetPath(folder, PrivatePrefix(runId)), error);
}

// Moves a regular file by a rename, or across file systems by a whole copy
// under the run's private prefix that takes the target's name, and only then
// is the source removed (a source that stays is told in notRemoved, or,
// without it, fails the move).
StepResult MoveFile(const QString& source, const QString& target, FileCopyOptions options, QStringList* notRemoved)
{
    options.placed = [] { PassJobStep("media transfer: file placed"); };
    int removeError = 0;
    const FileCopyResult moved = MoveRegularFile(source, target, options, &removeError);
    // After a plain rename there is no source left to remove, and after a failure or a stop the
    // source must stay, so both end here.
    if (!moved.Ok() || moved.renamed)
        return StepOf(moved);
    if (removeError == 0) {
        PassJobStep("media transfer: source removed");
        return {};
    }
    // The file is complete at the target by now. With a list the move therefore counts as done and
    // the source left behind is only noted; without one the caller gets a failure although the
    // target exists.
    const QString why = FormatText(ProgramText::CopiedNotRemoved, QStringLiteral("%s"), SystemText(removeError));
    if (!notRemoved)
        return Failed(why);
    *notRemoved << source + QStringLiteral(": ") + why;
    return {};
}

// Walks that clean up pass no stop flag, so a run that was stopped can still remove its private
// folder.
FolderWalkOptions DiscFolderWalk(const std::atomic<bool>* stop = nullptr)
{
    FolderWalkOptions options;
    options.maxDepth = kMaxFolderDepth;
    options.maxEntries = kMaxFolderEntries;
    options.stop = stop;
    return options;
}

// Removes the regular files and real folders inside the open folder,
// nothing followed.
void RemoveOwnContents(WalkFolder& folder)
{
    std::vector<WalkEntry> entries;
    folder.List(entries);
    for (const WalkEntry& entry : entries) {
        if (entry.kind == WalkEntryKind::Folder) {
            WalkFolder child;
            if (folder.Enter(entry, child) == WalkOpen::Opened) {
                RemoveOwnContents(child);
                // The child is let go before its folder entry is removed. Entries that are neither
                // files nor folders are passed over by this function.
                child = WalkFolder();
                folder.RemoveFolderEntry(entry);
            }
        } else if (entry.kind == WalkEntryKind::File) {
            folder.RemoveEntry(entry);
        }
    }
}

// Removes the regular files and real folders of a tree, nothing followed.
void RemoveOwnTree(const QString& path)
{
    // The kind of the entry decides: a path that is neither a folder nor a regular file is left
    // alone.
    const EntryKind kind = StatusOfEntry(path).kind;
    if (kind == EntryKind::Folder) {
        FolderWalk walk(DiscFolderWalk());
        WalkFolder root;
        if (walk.OpenRoot(path, FolderWalk::RootLink::Refused, root) == WalkOpen::Opened)
            RemoveOwnContents(root);
        root = WalkFolder();
        RemoveEmptyFolder(path);
    } else if (kind == EntryKind::RegularFile) {
        RemoveFileEntry(path);
    }
}

// An entry of a folder that was copied, as it was when read.
struct CopiedEntry
{
    // The path in the source tree, not that of the copy, since RemoveCopied works on the source.
    QString path;
    bool folder = false;
    // Filled for files only; a folder keeps the default and is judged by its kind alone.
    CopiedFileState state;
};

// Whether the entry is still the regular file of that size and time.
bool IsSameFileState(const EntryStatus& now, qint64 size, qint64 seconds, qint64 nanoseconds)
{
    // The nanoseconds tell apart a file that was rewritten with the same size within the same
    // second.
    return now.kind == EntryKind::RegularFile && now.size == size && now.modifiedSeconds == seconds
           && now.modifiedNanoseconds == nanoseconds;
}

// Removes what a folder copy copied, innermost first: a file only while it
// is still the regular file of the size and time that was copied, a folder
// only once empty. Whatever came or changed meanwhile stays.
void RemoveCopied(const std::vector<CopiedEntry>& copied)
{
    // Folders were recorded before their contents, so going backwards empties them first: A, A/x,
    // A/B, A/B/y are taken as A/B/y, A/B, A/x, A.
    for (auto entry = copied.rbegin(); entry != copied.rend(); ++entry) {
        const EntryStatus now = StatusOfEntry(entry->path);
        if (entry->folder) {
            // The kind is asked again because another entry may have taken the folder's name since
            // the copy.
            if (now.kind == EntryKind::Folder)
                RemoveEmptyFolder(entry->path);
        } else if (IsSameFileState(now, entry->state.size, entry->state.modifiedSeconds,
                                   entry->state.modifiedNanoseconds)) {
            RemoveFileEntry(entry->path);
        }
    }
}

// Copies one folder tree into a folder that exists already. All levels of the recursion share one
// walk, so the entry bound holds for the tree as a whole, and one count and one list. After a
// failure or a stop the partial copy stays where it is; CopyInto removes it.
struct TreeCopy
{
    explicit TreeCopy(const CopyControl& copyControl)
        : control(copyControl), walk(DiscFolderWalk(copyControl.stop))
    {
    }

    // Held by reference, so the control must outlive this object.
    const CopyControl& control;
    FolderWalk walk;
    QString temporaryPrefix;
    int leftOut = 0; // links and special files not copied
    std::vector<CopiedEntry> copied; // in the order copied, folders before their contents

    StepResult Copy(const QString& from, const QString& to)
    {
        // The source folder must be a real folder; a link in its place is refused and reported
        // with the walk's own error.
        WalkFolder root;
        if (walk.OpenRoot(from, FolderWalk::RootLink::Refused, root) != WalkOpen::Opened)
            return Failed(from + QStringLiteral(": ") + SystemText(walk.RootError()));
        return Copy(root, to);
    }

    StepResult Copy(WalkFolder& from, const QString& to)
    {
        std::vector<WalkEntry> entries;
        if (!from.List(entries)) {
            // A listing fails for three reasons that need different answers: a stop is no error,
            // the entry bound has its own text, and the rest is told with the system's text for
            // that folder.
            if (walk.End() == WalkEnd::Stopped)
                return {Outcome::Stopped, {}};
            if (walk.End() == WalkEnd::TooManyEntries)
                return Failed(FormatText(ProgramText::DiscFolderTooLarge, QStringLiteral("%d"), kMaxFolderEntries));
            return Failed(from.Path() + QStringLiteral(": ") + SystemText(from.Error()));
        }
        for (const WalkEntry& entry : entries) {
            // Asked before each entry, so that a stop also takes effect between entries that copy
            // no bytes, such as empty folders.
            if (walk.Ended())
                return {Outcome::Stopped, {}};
            const QString source = from.PathOf(entry);
            const QString target = to + QLatin1Char('/') + entry.name;
            if (entry.kind == WalkEntryKind::Folder) {
                WalkFolder folder;
                const WalkOpen opened = from.Enter(entry, folder);
                if (opened == WalkOpen::TooDeep)
                    return Failed(GetText(ProgramText::DiscFolderTooDeep));
                if (opened == WalkOpen::Ended)
                    return {Outcome::Stopped, {}};
                if (opened == WalkOpen::NotAFolder) {
                    ++leftOut; // swapped for a link meanwhile: never entered
                    continue;
                }
                if (opened != WalkOpen::Opened)
                    return Failed(source + QStringLiteral(": ") + SystemText(from.Error()));
                // The folder is open to its owner only while it is filled, whatever the source's
                // permissions are.
                if (const int error = MakeFolder(target, 0700))
                    return Failed(target + QStringLiteral(": ") + SystemText(error));
                // Recorded before its contents are copied; RemoveCopied depends on this order to
                // reach the contents first.
                copied.push_back({source, true, {}});
                StepResult inner = Copy(folder, target);
                if (inner.outcome != Outcome::Done)
                    return inner;
                // The real permissions come last: a folder that is read-only in the source, say
                // 0555, could not take its own files if it had them from the start.
                SetEntryPermissions(target, entry.permissions);
            } else if (entry.kind == WalkEntryKind::File) {
                // Opened by the walk's handle: the file the listing saw.
                RegularFileSource opened = RegularFileSource::OpenAt(from.Handle(), entry.nativeName);
                // Nothing is replaced here, because the private folder starts empty and a name
                // already present in it can only come from this copy or from outside.
                const FileCopyResult read =
                    CopyRegularFile(opened, target, TransferCopyOptions(control, temporaryPrefix, false));
                StepResult file = StepOf(read);
                if (file.outcome != Outcome::Done) {
                    if (file.outcome == Outcome::Failed)
                        file.error = source + QStringLiteral(": ") + file.error;
                    return file;
                }
                // The state comes from the copy's own reading of the source, so a later change of
                // the file shows up when RemoveCopied compares.
                copied.push_back({source, false, read.source});
            } else {
                // Left out without failing the copy; CopyInto tells the number in one line at the
                // end.
                ++leftOut;
            }
        }
        return {};
    }
};

// The home folder and its standard folders, as named and as resolved.
QStringList HomeFolders()
{
    QStringList folders{QDir::homePath()};
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
          QStandardPaths::MusicLocation, QStandardPaths::MoviesLocation, QStandardPaths::PicturesLocation,
          QStandardPaths::DownloadLocation, QStandardPaths::PublicShareLocation})
        folders << QStandardPaths::standardLocations(location);
    // The loop below appends to folders, which would invalidate its iterators if it ran over that
    // same list, so it runs over a copy.
    const QStringList named = folders;
    // Resolved paths are added beside the named ones, so a documents folder that is a link to
    // "/data/docs" is recognised under either path.
    for (const QString& folder : named)
        folders << QFileInfo(folder).canonicalFilePath();
    for (QString& folder : folders)
        folder = QDir::cleanPath(folder);
    folders.removeAll(QStringLiteral("."));
    folders.removeDuplicates();
    return folders;
}

// Serves one run: the result, the filled target names and the progress build up in the members and
// are not reset. Run drives the work, RunItem guards names within the run, PlaceItem settles
// conflicts with what is already at the target, and Move and CopyInto do the file work.
class Transfer
{
public:
    explicit Transfer(const MediaTransferJob& job) : m_job(job)
    {
        m_control.stop = job.stop;
        // The callback repeats the current item and its starting percentage, so the number does
        // not rise within one large file. It holds this object's address, so the object must not
        // be copied or moved while in use.
        if (job.progress)
            m_control.chunkDone = [this] { m_job.progress(m_current, m_percent); };
        // Brought to the same cleaned local form as the movie's own path in DiscFolderRefusal,
        // where the two are compared as text.
        for (const QString& location : job.collectionMedia)
            m_collectionMedia << QDir::cleanPath(LocalMediaPath(location));
    }

    MediaTransferResult Run()
    {
        struct Planned
        {
            const MediaTransferMovie* movie;
            QVector<MediaTransferItem> items;
        };
        // The whole plan is made before the first file is touched: the percentage needs the total,
        // and the job's planned callback is shown all items at once. Movies without items drop
        // out.
        std::vector<Planned> plan;
        QStringList refused;
        for (const MediaTransferMovie& movie : m_job.movies) {
            Planned planned{&movie, MediaTransferItemsOf(movie.location, &refused)};
            m_result.itemsFound += int(planned.items.size());
            if (!planned.items.isEmpty())
                plan.push_back(std::move(planned));
        }
        // No refused part is lost by returning here: a part can only be refused after its playlist
        // has become an item, and then the count is not zero.
        if (m_result.itemsFound == 0)
            return m_result;
        for (const QString& part : refused)
            m_result.errors << part + QStringLiteral(": ") + GetText(ProgramText::PartOutsidePlaylistFolder);
        if (!IsRealFolder(m_job.targetFolder)) {
            m_result.errors << m_job.targetFolder + QStringLiteral(": ") + SystemText(ENOTDIR);
            return m_result;
        }
        // The caller gets the plan before anything changes on disk, and its answer false ends the
        // run with nothing moved or copied.
        if (m_job.planned) {
            QVector<MediaTransferPlan> told;
            for (const Planned& planned : plan)
                told.append({*planned.movie, planned.items});
            if (!m_job.planned(m_job.targetFolder, told)) {
                m_result.errors << m_job.targetFolder + QStringLiteral(": ") + GetText(ProgramText::TransferNotRecorded);
                return m_result;
            }
        }
        // Counts the items begun. With four items they start at 0, 25, 50 and 75 percent; items
        // passed over because their media file stayed are not counted, so the number may lag until
        // the closing 100.
        int handled = 0;
        for (const Planned& planned : plan) {
            QStringList travelled; // sources now at the target, for the playlist
            bool mediaTravelled = false;
            bool partMoved = false;
            for (const MediaTransferItem& item : planned.items) {
                m_current = item.source;
                m_percent = handled * 100 / m_result.itemsFound;
                if (m_job.progress)
                    m_job.progress(m_current, m_percent);
                // Leaves the loop instead of returning, so that a playlist whose parts have
                // already travelled is still rewritten below.
                if (Stopped(m_job.stop)) {
                    m_result.aborted = true;
                    break;
                }
                ++handled;
                // Only whole folders need this check, since moving one takes along whatever else
                // it holds. The value is a text's number, 0 for none.
                const int refusal = item.folder ? DiscFolderRefusal(item.source, planned.movie->location) : 0;
                const ItemOutcome outcome = refusal == 0 ? RunItem(item) : Fail(item, GetText(refusal));
                if (outcome == ItemOutcome::Aborted) {
                    m_result.aborted = true;
                    break;
                }
                if (outcome == ItemOutcome::Done)
                    ++m_result.itemsDone;
                // An item that was at the target already counts here too, because the playlist can
                // name it there, but it does not raise itemsDone.
                if (outcome == ItemOutcome::Done || outcome == ItemOutcome::AlreadyThere)
                    travelled << item.source;
                // Only a move makes a part's old path invalid. After a copy, a playlist that was
                // already at the target still names files that exist.
                if (item.part && outcome == ItemOutcome::Done && m_job.mode == MediaTransferMode::Move)
                    partMoved = true;
                // The media item comes first in the list, so leaving the loop here keeps the
                // playlist's parts and the side files from travelling without it.
                if (item.media) {
                    mediaTravelled = outcome == ItemOutcome::Done;
                    if (outcome != ItemOutcome::Done && outcome != ItemOutcome::AlreadyThere) {
                        // The side files stay with a media file that stays.
                        break;
                    }
                    // Records need a new location only when their file really left its place;
                    // copied files and files already at the target are not listed.
                    if (m_job.mode == MediaTransferMode::Move && outcome == ItemOutcome::Done)
                        m_result.moved.append(
                            {planned.movie->movie, MovedLocation(planned.movie->location, m_job.targetFolder)});
                }
            }
            // Also after Abort: a playlist that travelled, or one already at
            // the target whose parts moved, names its parts where they are.
            if ((mediaTravelled || partMoved) && IsPlaylistFile(planned.items.first().source))
                RewritePlaylist(planned.items.first(), travelled);
            if (m_result.aborted)
                return m_result;
        }
        // An empty name with 100 marks the regular end; a run that was aborted returns before this
        // call.
        if (m_job.progress)
            m_job.progress(QString(), 100);
        return m_result;
    }

private:
    // AlreadyThere and Skipped add no error line and do not count as done. Failed adds a line and
    // lets the run go on, while Aborted ends it.
    enum class ItemOutcome { Done, AlreadyThere, Skipped, Failed, Aborted };

    ItemOutcome Fail(const MediaTransferItem& item, const QString& why)
    {
        m_result.errors << item.source + QStringLiteral(": ") + why;
        return ItemOutcome::Failed;
    }

    // Why a disc's folder must stay: it is more than the one movie's folder
    // (a drive, the home folder or a standard one, a folder holding other
    // records' media), as the number of its text. 0 when it may travel.
    int DiscFolderRefusal(const QString& folder, const QString& location)
    {
        const EntryStatus own = StatusOfEntry(folder);
        const EntryStatus parent = StatusOfEntry(ParentOf(folder));
        // A device number that differs from the parent's means a mount point: a folder on device
        // 40 inside one on device 1 is a drive. An equal inode on the same device means the folder
        // is its own parent, as the root is. A folder that cannot be examined is refused as well.
        if (!own.Exists() || !parent.Exists() || own.device != parent.device || own.inode == parent.inode)
            return ProgramText::DiscFolderIsDrive;
        // Looked up once per run and only when a disc gets this far, then kept for the next ones.
        if (m_homeFolders.isEmpty())
            m_homeFolders = HomeFolders();
        if (m_homeFolders.contains(folder) || m_homeFolders.contains(QFileInfo(folder).canonicalFilePath()))
            return ProgramText::DiscFolderIsHome;
        const QString ownMedia = QDir::cleanPath(LocalMediaPath(location));
        // The slash at the end keeps neighbours apart: "/m/Film" must not seem to hold "/m/Film
        // 2/a.avi".
        const QString inside = folder + QLatin1Char('/');
        for (const QString& media : m_collectionMedia) {
            // Records with exactly this movie's path are not counted as others, so a second record
            // of the same disc does not block it.
            if (media != ownMedia && media.startsWith(inside))
                return ProgramText::DiscFolderHoldsOthers;
        }
        return 0;
    }

    ItemOutcome RunItem(const MediaTransferItem& item)
    {
        const QString target = TargetPath(m_job.targetFolder, item.name);
        // What this run put at the target is never replaced by another of
        // its files (after a move it is the only copy). Names are compared
        // without case, as a target on a memory stick would.
        const QString placedKey = target.toCaseFolded();
        // With "Film.avi" placed from one folder, a "film.avi" from another is refused here
        // without asking, even when the user would choose to replace.
        const auto placed = m_placed.constFind(placedKey);
        if (placed != m_placed.constEnd()) {
            // The same source can be listed twice, for instance by two records of one file. It
            // must be caught before PlaceItem, because after a move the source is gone and would
            // be told as missing.
            if (*placed == item.source)
                return ItemOutcome::AlreadyThere;
            return Fail(item, GetText(ProgramText::MediaNameTakenInRun));
        }
        const ItemOutcome outcome = PlaceItem(item, target);
        // A name is reserved only when the item is at the target; after a skip or a failure
        // another item may still try it.
        if (outcome == ItemOutcome::Done || outcome == ItemOutcome::AlreadyThere)
            m_placed.insert(placedKey, item.source);
        return outcome;
    }

    ItemOutcome PlaceItem(const MediaTransferItem& item, const QString& target)
    {
        const EntryStatus sourceInfo = StatusOfEntry(item.source);
        if (!sourceInfo.Exists())
            return Fail(item, SystemText(sourceInfo.error));
        if (item.folder) {
            // Copying a folder into itself would have no sound end. For the target "/m/Film/out"
            // the text "/m/Film/out/" starts with "/m/Film/", so the item fails before anything is
            // made.
            const QString inside = item.source + QLatin1Char('/');
            if (TargetPath(m_job.targetFolder, QString()).startsWith(inside) || m_job.targetFolder == item.source)
                return Fail(item, GetText(ProgramText::TargetInsideDiscFolder));
        }
        bool replace = false;
        const EntryStatus targetInfo = StatusOfEntry(target);
        if (targetInfo.Exists()) {
            // The movie lies in the target folder already. Without this test the user would be
            // asked whether to replace a file with itself.
            if (targetInfo.SameEntryAs(sourceInfo))
                return ItemOutcome::AlreadyThere;
            // When nobody can be asked, what exists at the target is kept and the item is skipped.
            const TransferConflictAnswer answer = m_job.askConflict ? m_job.askConflict(target, item.folder, item.media)
                                                                    : TransferConflictAnswer::Skip;
            if (answer == TransferConflictAnswer::Abort)
                return ItemOutcome::Aborted;
            if (answer == TransferConflictAnswer::Skip)
                return ItemOutcome::Skipped;
            // A folder is never replaced, nor anything by a folder, nor a folder by a file.
            if (item.folder || targetInfo.kind == EntryKind::Folder)
                return Fail(item, GetText(ProgramText::FolderNamedAtTarget));
            // Reached only for a file whose target is not a folder, so Move and CopyInto never get
            // replace together with a folder item.
            replace = true;
        }
        const StepResult step = m_job.mode == MediaTransferMode::Move ? Move(item, target, replace)
                                                                       : CopyInto(item, target, replace);
        if (step.outcome == Outcome::Stopped)
            return ItemOutcome::Aborted;
        if (step.outcome == Outcome::Failed)
            return Fail(item, step.error);
        return ItemOutcome::Done;
    }

    // The playlist now at the target names the parts that travelled with it
    // by their names and the others where they stay.
    void RewritePlaylist(const MediaTransferItem& item, const QStringList& travelled)
    {
        const QString target = TargetPath(m_job.targetFolder, item.name);
        PlayList old;
        if (!old.Load(target)) {
            m_result.errors << target + QStringLiteral(": ") + GetText(ProgramText::PlaylistNotRewritten);
            return;
        }
        PlayList rewritten;
        for (const QString& entry : old.Entries()) {
            const QString trimmed = entry.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
                // Blank lines and lines starting with "#" are carried over as they were, without
                // trimming.
                rewritten.Add(entry);
                continue;
            }
            // Relative entries are resolved against the playlist's old place, not the target. For
            // a playlist in "/m", the entry "cd1/a.avi" becomes "a.avi" if that part travelled,
            // since items land side by side in the target folder, and otherwise "/m/cd1/a.avi".
            const QString part = QDir::cleanPath(LocalMediaPath(ResolvePlaylistEntry(item.source, trimmed)));
            if (travelled.contains(part))
                rewritten.Add(NameOf(part));
            else
                rewritten.Add(IsAbsoluteMediaPath(trimmed) ? trimmed : part);
        }
        if (!rewritten.Save(target))
            m_result.errors << target + QStringLiteral(": ") + GetText(ProgramText::PlaylistNotRewritten);
    }

    // Puts what was made under a private name at the target's name.
    static StepResult Place(const QString& made, const QString& target, bool replace)
    {
        // Without replace, an entry that appeared at the target since PlaceItem looked makes the
        // rename fail instead of being overwritten.
        const int error = replace ? RenameEntryReplacing(made, target) : RenameNoReplace(made, target);
        if (error == 0) {
            PassJobStep("media transfer: file placed");
            return {};
        }
        return Failed(SystemText(error));
    }

    // `copiedEntries` (when given) gets what a folder's copy copied.
    StepResult CopyInto(const MediaTransferItem& item, const QString& target, bool replace,
                        std::vector<CopiedEntry>* copiedEntries = nullptr)
    {
        if (!item.folder) {
            // For a file the copy handles its own temporary under the run's prefix, so no private
            // folder is needed.
            FileCopyOptions options = TransferCopyOptions(m_control, PrivatePrefix(m_job.runId), replace);
            options.placed = [] { PassJobStep("media transfer: file placed"); };
            return StepOf(CopyRegularFile(item.source, target, options));
        }
        int error = 0;
        // The folder is filled under a private name, so the target's name never shows a
        // half-copied disc.
        const QString made = PrivateFolder(m_job.targetFolder, m_job.runId, &error);
        if (made.isEmpty())
            return Failed(SystemText(error));
        TreeCopy tree(m_control);
        tree.temporaryPrefix = PrivatePrefix(m_job.runId);
        StepResult copied = tree.Copy(item.source, made);
        // Handed over whatever the outcome was; Move uses the list only after success.
        if (copiedEntries)
            *copiedEntries = std::move(tree.copied);
        // TreeCopy sets the permissions of the folders inside but not of the top one. That is done
        // here, once the contents are in and before the final name is given.
        const EntryStatus info = StatusOfEntry(item.source);
        if (copied.outcome == Outcome::Done && info.Exists())
            SetEntryPermissions(made, info.permissions);
        if (copied.outcome == Outcome::Done)
            copied = Place(made, target, replace);
        // Catches a failed or stopped copy as well as a failed rename, so the private folder is
        // removed in each case.
        if (copied.outcome != Outcome::Done) {
            RemoveOwnTree(made);
            return copied;
        }
        // Links left out do not undo the copy: the item counts as done and the line only tells how
        // many are missing.
        if (tree.leftOut > 0)
            m_result.errors << item.source
                                   + QStringLiteral(": ") + FormatText(ProgramText::LinksNotCopied, QStringLiteral("%d"), tree.leftOut);
        return {};
    }

    StepResult Move(const MediaTransferItem& item, const QString& target, bool replace)
    {
        // The error list serves as the notRemoved list, so a source that cannot be removed is
        // reported while the move still counts as done.
        if (!item.folder)
            return MoveFile(item.source, target, TransferCopyOptions(m_control, PrivatePrefix(m_job.runId), replace),
                            &m_result.errors);
        // A folder is first moved by a single rename, which takes along everything in it, links
        // included. Replacing is not needed, as PlaceItem refuses folders whose name is taken.
        const int renamed = RenameNoReplace(item.source, target);
        if (renamed == 0) {
            PassJobStep("media transfer: file placed");
            return {};
        }
        // EXDEV says that source and target lie on different file systems; any other error would
        // not be cured by copying and is final.
        if (renamed != EXDEV)
            return Failed(SystemText(renamed));
        // Another file system: a whole copy first, the old one goes only after.
        std::vector<CopiedEntry> copiedEntries;
        StepResult copied = CopyInto(item, target, replace, &copiedEntries);
        if (copied.outcome != Outcome::Done)
            return copied;
        // Links and special files were not copied, nor what came or
        // changed during the copy: they stay, with the folders holding them.
        copiedEntries.insert(copiedEntries.begin(), CopiedEntry{item.source, true, {}});
        RemoveCopied(copiedEntries);
        PassJobStep("media transfer: source removed");
        // If the folder still exists, something in it was not removed. The copy is complete as far
        // as it went, so this is a note and not a failure.
        if (QFileInfo::exists(item.source))
            m_result.errors << item.source + QStringLiteral(": ") + GetText(ProgramText::CopiedNotAllRemoved);
        return {};
    }

    // A reference: the job must live as long as the run, as it does in TransferMediaFiles.
    const MediaTransferJob& m_job;
    CopyControl m_control;
    QString m_current;
    int m_percent = 0;
    MediaTransferResult m_result;
    QStringList m_collectionMedia; // local paths
    QStringList m_homeFolders;     // found at the first disc
    QHash<QString, QString> m_placed; // target names this run filled (case-folded), and from where
};

} // namespace

namespace {

// A playlist's part must lie in the playlist's folder or below it, reached
// through real folders, with no hidden name on the way.
bool IsOwnPart(const QString& folder, const QString& part)
{
    // The root already ends with a slash; adding another would make "//", which no cleaned path
    // starts with.
    const QString inside = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    if (!part.startsWith(inside))
        return false;
    const QStringList names = part.mid(inside.size()).split(QLatin1Char('/'));
    QString path = folder;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Names starting with a dot are refused at every level, the file's own name included.
        if (names[i].isEmpty() || names[i].startsWith(QLatin1Char('.')))
            return false;
        path = TargetPath(path, names[i]);
        // For "/m/cd/a.avi" in "/m" this checks "/m/cd", so a link on the way cannot lead
        // elsewhere. The last name is left out because the caller has already found it to be a
        // regular file.
        if (i + 1 < names.size() && !IsRealFolder(path))
            return false;
    }
    return true;
}

} // namespace

// Lists the media item first, then a playlist's parts in their order, then the side files. Run
// depends on this: it takes the first item for the playlist and lets the others travel only after
// it. An empty list means that nothing can be transferred; refused may be null.
QVector<MediaTransferItem> MediaTransferItemsOf(const QString& location, QStringList* refused)
{
    const QString local = QDir::cleanPath(LocalMediaPath(location));
    // Only absolute local paths are taken, since later steps work on the text between slashes.
    if (local.isEmpty() || !local.startsWith(QLatin1Char('/')))
        return {};
    const QString disc = DiscFolderOf(local);
    if (!disc.isEmpty()) {
        if (!IsRealFolder(disc))
            return {};
        // The disc folder is the only item: files beside it are not looked for, and what lies
        // inside travels with it.
        return {MediaTransferItem{disc, NameOf(disc), true, true}};
    }
    if (!IsRegularFile(local))
        return {};
    QVector<MediaTransferItem> items{MediaTransferItem{local, NameOf(local), false, true}};
    if (IsPlaylistFile(local)) {
        PlayList playlist;
        if (playlist.Load(local)) {
            // Starting with the playlist's own path keeps a list that names itself from adding
            // itself as a part.
            QStringList seen{local};
            for (const QString& entry : playlist.Entries()) {
                const QString part = QDir::cleanPath(LocalMediaPath(ResolvePlaylistEntry(local, entry.trimmed())));
                if (entry.trimmed().isEmpty() || entry.startsWith(QLatin1Char('#')) || seen.contains(part)
                    || !IsRegularFile(part))
                    continue;
                // Noted before the check of its place, so a part outside the folder that is named
                // twice is reported once.
                seen << part;
                if (!IsOwnPart(ParentOf(local), part)) {
                    if (refused)
                        *refused << part;
                    continue;
                }
                items.append(MediaTransferItem{part, NameOf(part), false, false, true});
            }
        }
    }
    for (const char* extension : kSideExtensions) {
        const QString side = ReplaceExtension(local, QString::fromLatin1(extension));
        // A media file that has one of these extensions itself would otherwise be listed a second
        // time as its own side file.
        if (side != local && IsRegularFile(side))
            items.append(MediaTransferItem{side, NameOf(side), false, false});
    }
    return items;
}

// Works out the path without looking at the disk. With the target "/t",
// "/m/Film/VIDEO_TS/VIDEO_TS.IFO" becomes "/t/Film/VIDEO_TS/VIDEO_TS.IFO", because the disc folder
// travels whole, and "/m/a.avi" becomes "/t/a.avi".
QString MovedLocation(const QString& location, const QString& targetFolder)
{
    const QString local = QDir::cleanPath(LocalMediaPath(location));
    const QString disc = DiscFolderOf(local);
    if (!disc.isEmpty())
        return TargetPath(targetFolder, NameOf(disc) + local.mid(disc.size()));
    return TargetPath(targetFolder, NameOf(local));
}

MediaTransferResult TransferMediaFiles(const MediaTransferJob& job)
{
    return Transfer(job).Run();
}

bool MoveFileWhole(const QString& source, const QString& target, const QString& runId, QString* error)
{
    // Folders, missing files and other entries are turned away before anything is made at the
    // target.
    if (!IsRegularFile(source)) {
        if (error)
            *error = SystemText(EINVAL);
        return false;
    }
    // Nothing is replaced, and there is neither a stop flag nor a progress call. Without a
    // notRemoved list a source that stays makes this fail, though the copy is then already at the
    // target.
    const StepResult moved = MoveFile(source, target, TransferCopyOptions(CopyControl{}, PrivatePrefix(runId), false), nullptr);
    if (moved.outcome != Outcome::Done && error)
        *error = moved.error;
    return moved.outcome == Outcome::Done;
}

int RemoveTransferLeftovers(const QString& folder, const QString& runId)
{
    // Without a run id the prefix would be ".kivo-transfer-", which begins the private names of
    // all runs, so another run's unfinished files would be removed too.
    if (runId.isEmpty())
        return 0;
    FolderWalk walk(DiscFolderWalk());
    WalkFolder root;
    std::vector<WalkEntry> entries;
    // A folder that cannot be opened or listed, or that is a link, counts as having no leftovers.
    if (walk.OpenRoot(folder, FolderWalk::RootLink::Refused, root) != WalkOpen::Opened || !root.List(entries))
        return 0;
    const QString prefix = PrivatePrefix(runId);
    int removed = 0;
    for (const WalkEntry& entry : entries) {
        if (!entry.name.startsWith(prefix))
            continue;
        RemoveOwnTree(root.PathOf(entry));
        // Counts the entries tried; RemoveOwnTree does not tell whether anything stayed behind.
        ++removed;
    }
    return removed;
}

namespace {

// Removes what of the open source folder its copy holds the same of.
void RemoveCopiedContents(WalkFolder& from, WalkFolder& copy)
{
    std::vector<WalkEntry> entries;
    from.List(entries);
    for (const WalkEntry& own : entries) {
        WalkEntry copied;
        // What has no counterpart of the same name in the copy stays, and so does a link on either
        // side.
        if (!copy.Look(own.name, copied) || copied.link || own.link)
            continue;
        if (own.kind == WalkEntryKind::Folder && copied.kind == WalkEntryKind::Folder) {
            WalkFolder ownFolder;
            WalkFolder copiedFolder;
            if (from.Enter(own, ownFolder) != WalkOpen::Opened || copy.Enter(copied, copiedFolder) != WalkOpen::Opened)
                continue;
            RemoveCopiedContents(ownFolder, copiedFolder);
            // Both trees are compared level by level, and the source's folder is tried only after
            // its contents.
            ownFolder = WalkFolder();
            from.RemoveFolderEntry(own);
        } else if (own.kind == WalkEntryKind::File && copied.kind == WalkEntryKind::File && own.size == copied.size
                   && own.modifiedNs == copied.modifiedNs) {
            // Size and modification time stand for equal content here, the bytes are not read. A
            // file that was changed after the copy, or whose copy has another time, therefore
            // stays.
            from.RemoveEntry(own);
        }
    }
}

} // namespace

// Finishes a folder move whose copy is already at the target: what both trees hold alike is
// removed from the source. If either folder cannot be opened, nothing is removed.
void RemoveSourceCopiedTo(const QString& source, const QString& target)
{
    // One walk over both trees: its entry bound counts the source's entries.
    FolderWalk walk(DiscFolderWalk());
    WalkFolder from;
    WalkFolder copy;
    if (walk.OpenRoot(source, FolderWalk::RootLink::Refused, from) != WalkOpen::Opened
        || walk.OpenRoot(target, FolderWalk::RootLink::Refused, copy) != WalkOpen::Opened)
        return;
    RemoveCopiedContents(from, copy);
    // The source is let go before the now possibly empty folder itself is removed.
    from = WalkFolder();
    RemoveEmptyFolder(source);
}
