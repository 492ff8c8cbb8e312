#include "media/MediaTransfer.h"

#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "media/MediaPaths.h"
#include "media/PlayList.h"
#include "platform/FolderWalk.h"
#include "platform/JobSteps.h"
#include "platform/RenameNoReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMaxFolderEntries = 100000; // files and folders inside one disc folder
constexpr int kMaxFolderDepth = 16;
constexpr size_t kChunkBytes = 1 << 20;

const char* const kSideExtensions[] = {"nfo", "srt", "jpg"};

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

bool LStat(const QString& path, struct stat& info)
{
    return ::lstat(Native(path).constData(), &info) == 0;
}

bool IsRegularFile(const QString& path)
{
    struct stat info;
    return LStat(path, info) && S_ISREG(info.st_mode);
}

bool IsRealFolder(const QString& path)
{
    struct stat info;
    return LStat(path, info) && S_ISDIR(info.st_mode);
}

QString ParentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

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
    QString folder = ParentOf(local);
    const QString folderName = NameOf(folder);
    if (folderName.compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0
        || folderName.compare(QLatin1String("BDMV"), Qt::CaseInsensitive) == 0)
        folder = ParentOf(folder);
    return folder == QLatin1String("/") ? QString() : folder;
}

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

struct FileCloser
{
    int fd = -1;
    ~FileCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

enum class Outcome { Done, Failed, Stopped };

struct StepResult
{
    Outcome outcome = Outcome::Done;
    QString error;
};

StepResult Failed(const QString& error)
{
    return {Outcome::Failed, error};
}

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

// Copies the bytes of an open regular file into an open new file.
StepResult CopyBytes(int from, int to, const CopyControl& control)
{
    std::vector<char> buffer(kChunkBytes);
    for (bool first = true;; first = false) {
        if (!first && control.chunkDone)
            control.chunkDone();
        if (Stopped(control.stop))
            return {Outcome::Stopped, {}};
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Failed(SystemText(errno));
        }
        if (got == 0)
            return {};
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer.data() + written, size_t(got - written));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return Failed(SystemText(errno));
            }
            written += put;
        }
        PassJobStep("media transfer: bytes copied");
    }
}

// Opens a regular file for reading without following a link or blocking on
// a special file; -1 (errno set) for anything else.
int OpenRegularForReading(const QString& path, struct stat& info)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The file's bytes, mode and times into a new file at `to` (which must not
// exist); `sourceState` (when given) gets the source's state before the copy.
StepResult CopyFileTo(const QString& from, const QString& to, const CopyControl& control,
                      struct stat* sourceState = nullptr)
{
    struct stat info;
    FileCloser source{OpenRegularForReading(from, info)};
    if (source.fd < 0)
        return Failed(SystemText(errno));
    FileCloser target{::open(Native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (target.fd < 0)
        return Failed(SystemText(errno));
    if (sourceState)
        *sourceState = info;
    StepResult copied = CopyBytes(source.fd, target.fd, control);
    if (copied.outcome == Outcome::Done) {
        ::fchmod(target.fd, info.st_mode & 07777);
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        ::futimens(target.fd, times);
        if (::fsync(target.fd) != 0)
            copied = Failed(SystemText(errno));
    }
    if (::close(target.fd) != 0 && copied.outcome == Outcome::Done)
        copied = Failed(SystemText(errno));
    target.fd = -1;
    if (copied.outcome != Outcome::Done)
        ::unlink(Native(to).constData());
    return copied;
}

QString PrivatePrefix(const QString& runId)
{
    return runId.isEmpty() ? QStringLiteral(".kivo-transfer-") : QStringLiteral(".kivo-transfer-%1-").arg(runId);
}

// A name of our own in the folder, not yet taken.
QString PrivateName(const QString& folder, bool makeFolder, const QString& runId)
{
    QByteArray pattern = Native(TargetPath(folder, PrivatePrefix(runId) + QStringLiteral("XXXXXX")));
    if (makeFolder) {
        if (!::mkdtemp(pattern.data()))
            return {};
    } else {
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return {};
        ::close(fd);
        ::unlink(pattern.constData());
    }
    return QFile::decodeName(pattern);
}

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
    struct stat info;
    if (!LStat(path, info))
        return;
    if (S_ISDIR(info.st_mode)) {
        FolderWalk walk(DiscFolderWalk());
        WalkFolder root;
        if (walk.OpenRoot(path, FolderWalk::RootLink::Refused, root) == WalkOpen::Opened)
            RemoveOwnContents(root);
        root = WalkFolder();
        ::rmdir(Native(path).constData());
    } else if (S_ISREG(info.st_mode)) {
        ::unlink(Native(path).constData());
    }
}

// An entry of a folder that was copied, as it was when read.
struct CopiedEntry
{
    QString path;
    bool folder = false;
    off_t size = 0;
    struct timespec modified = {};
};

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Removes what a folder copy copied, innermost first: a file only while it
// is still the regular file of the size and time that was copied, a folder
// only once empty. Whatever came or changed meanwhile stays.
void RemoveCopied(const std::vector<CopiedEntry>& copied)
{
    for (auto entry = copied.rbegin(); entry != copied.rend(); ++entry) {
        struct stat now;
        if (!LStat(entry->path, now))
            continue;
        if (entry->folder) {
            if (S_ISDIR(now.st_mode))
                ::rmdir(Native(entry->path).constData());
        } else if (S_ISREG(now.st_mode) && now.st_size == entry->size && SameTime(now.st_mtim, entry->modified)) {
            ::unlink(Native(entry->path).constData());
        }
    }
}

struct TreeCopy
{
    explicit TreeCopy(const CopyControl& copyControl)
        : control(copyControl), walk(DiscFolderWalk(copyControl.stop))
    {
    }

    const CopyControl& control;
    FolderWalk walk;
    int leftOut = 0; // links and special files not copied
    std::vector<CopiedEntry> copied; // in the order copied, folders before their contents

    StepResult Copy(const QString& from, const QString& to)
    {
        WalkFolder root;
        if (walk.OpenRoot(from, FolderWalk::RootLink::Refused, root) != WalkOpen::Opened)
            return Failed(from + QStringLiteral(": ") + SystemText(walk.RootError()));
        return Copy(root, to);
    }

    StepResult Copy(WalkFolder& from, const QString& to)
    {
        std::vector<WalkEntry> entries;
        if (!from.List(entries)) {
            if (walk.End() == WalkEnd::Stopped)
                return {Outcome::Stopped, {}};
            if (walk.End() == WalkEnd::TooManyEntries)
                return Failed(FormatText(ProgramText::DiscFolderTooLarge, QStringLiteral("%d"), kMaxFolderEntries));
            return Failed(from.Path() + QStringLiteral(": ") + SystemText(from.Error()));
        }
        for (const WalkEntry& entry : entries) {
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
                if (::mkdir(Native(target).constData(), 0700) != 0)
                    return Failed(target + QStringLiteral(": ") + SystemText(errno));
                copied.push_back({source, true, 0, {}});
                StepResult inner = Copy(folder, target);
                if (inner.outcome != Outcome::Done)
                    return inner;
                ::chmod(Native(target).constData(), entry.permissions);
            } else if (entry.kind == WalkEntryKind::File) {
                struct stat read;
                StepResult file = CopyFileTo(source, target, control, &read);
                if (file.outcome != Outcome::Done) {
                    if (file.outcome == Outcome::Failed)
                        file.error = source + QStringLiteral(": ") + file.error;
                    return file;
                }
                copied.push_back({source, false, read.st_size, read.st_mtim});
            } else {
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
    const QStringList named = folders;
    for (const QString& folder : named)
        folders << QFileInfo(folder).canonicalFilePath();
    for (QString& folder : folders)
        folder = QDir::cleanPath(folder);
    folders.removeAll(QStringLiteral("."));
    folders.removeDuplicates();
    return folders;
}

class Transfer
{
public:
    explicit Transfer(const MediaTransferJob& job) : m_job(job)
    {
        m_control.stop = job.stop;
        if (job.progress)
            m_control.chunkDone = [this] { m_job.progress(m_current, m_percent); };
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
        std::vector<Planned> plan;
        QStringList refused;
        for (const MediaTransferMovie& movie : m_job.movies) {
            Planned planned{&movie, MediaTransferItemsOf(movie.location, &refused)};
            m_result.itemsFound += int(planned.items.size());
            if (!planned.items.isEmpty())
                plan.push_back(std::move(planned));
        }
        if (m_result.itemsFound == 0)
            return m_result;
        for (const QString& part : refused)
            m_result.errors << part + QStringLiteral(": ") + GetText(ProgramText::PartOutsidePlaylistFolder);
        if (!IsRealFolder(m_job.targetFolder)) {
            m_result.errors << m_job.targetFolder + QStringLiteral(": ") + SystemText(ENOTDIR);
            return m_result;
        }
        if (m_job.planned) {
            QVector<MediaTransferPlan> told;
            for (const Planned& planned : plan)
                told.append({*planned.movie, planned.items});
            if (!m_job.planned(m_job.targetFolder, told)) {
                m_result.errors << m_job.targetFolder + QStringLiteral(": ") + GetText(ProgramText::TransferNotRecorded);
                return m_result;
            }
        }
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
                if (Stopped(m_job.stop)) {
                    m_result.aborted = true;
                    break;
                }
                ++handled;
                const int refusal = item.folder ? DiscFolderRefusal(item.source, planned.movie->location) : 0;
                const ItemOutcome outcome = refusal == 0 ? RunItem(item) : Fail(item, GetText(refusal));
                if (outcome == ItemOutcome::Aborted) {
                    m_result.aborted = true;
                    break;
                }
                if (outcome == ItemOutcome::Done)
                    ++m_result.itemsDone;
                if (outcome == ItemOutcome::Done || outcome == ItemOutcome::AlreadyThere)
                    travelled << item.source;
                if (item.part && outcome == ItemOutcome::Done && m_job.mode == MediaTransferMode::Move)
                    partMoved = true;
                if (item.media) {
                    mediaTravelled = outcome == ItemOutcome::Done;
                    if (outcome != ItemOutcome::Done && outcome != ItemOutcome::AlreadyThere) {
                        // The side files stay with a media file that stays.
                        break;
                    }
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
        if (m_job.progress)
            m_job.progress(QString(), 100);
        return m_result;
    }

private:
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
        struct stat own, parent;
        if (!LStat(folder, own) || !LStat(ParentOf(folder), parent) || own.st_dev != parent.st_dev
            || own.st_ino == parent.st_ino)
            return ProgramText::DiscFolderIsDrive;
        if (m_homeFolders.isEmpty())
            m_homeFolders = HomeFolders();
        if (m_homeFolders.contains(folder) || m_homeFolders.contains(QFileInfo(folder).canonicalFilePath()))
            return ProgramText::DiscFolderIsHome;
        const QString ownMedia = QDir::cleanPath(LocalMediaPath(location));
        const QString inside = folder + QLatin1Char('/');
        for (const QString& media : m_collectionMedia) {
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
        const auto placed = m_placed.constFind(placedKey);
        if (placed != m_placed.constEnd()) {
            if (*placed == item.source)
                return ItemOutcome::AlreadyThere;
            return Fail(item, GetText(ProgramText::MediaNameTakenInRun));
        }
        const ItemOutcome outcome = PlaceItem(item, target);
        if (outcome == ItemOutcome::Done || outcome == ItemOutcome::AlreadyThere)
            m_placed.insert(placedKey, item.source);
        return outcome;
    }

    ItemOutcome PlaceItem(const MediaTransferItem& item, const QString& target)
    {
        struct stat sourceInfo;
        if (!LStat(item.source, sourceInfo))
            return Fail(item, SystemText(errno));
        if (item.folder) {
            const QString inside = item.source + QLatin1Char('/');
            if (TargetPath(m_job.targetFolder, QString()).startsWith(inside) || m_job.targetFolder == item.source)
                return Fail(item, GetText(ProgramText::TargetInsideDiscFolder));
        }
        bool replace = false;
        struct stat targetInfo;
        if (LStat(target, targetInfo)) {
            if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
                return ItemOutcome::AlreadyThere;
            const TransferConflictAnswer answer = m_job.askConflict ? m_job.askConflict(target, item.folder, item.media)
                                                                    : TransferConflictAnswer::Skip;
            if (answer == TransferConflictAnswer::Abort)
                return ItemOutcome::Aborted;
            if (answer == TransferConflictAnswer::Skip)
                return ItemOutcome::Skipped;
            // A folder is never replaced, nor anything by a folder, nor a folder by a file.
            if (item.folder || S_ISDIR(targetInfo.st_mode))
                return Fail(item, GetText(ProgramText::FolderNamedAtTarget));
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
                rewritten.Add(entry);
                continue;
            }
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
        const int error = replace ? (::rename(Native(made).constData(), Native(target).constData()) == 0 ? 0 : errno)
                                  : RenameNoReplace(made, target);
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
        const QString made = PrivateName(m_job.targetFolder, item.folder, m_job.runId);
        if (made.isEmpty())
            return Failed(SystemText(errno));
        StepResult copied;
        int leftOut = 0;
        if (item.folder) {
            TreeCopy tree(m_control);
            copied = tree.Copy(item.source, made);
            leftOut = tree.leftOut;
            if (copiedEntries)
                *copiedEntries = std::move(tree.copied);
            struct stat info;
            if (copied.outcome == Outcome::Done && LStat(item.source, info))
                ::chmod(Native(made).constData(), info.st_mode & 07777);
        } else {
            copied = CopyFileTo(item.source, made, m_control);
        }
        if (copied.outcome == Outcome::Done)
            copied = Place(made, target, replace);
        if (copied.outcome != Outcome::Done) {
            RemoveOwnTree(made);
            return copied;
        }
        if (leftOut > 0)
            m_result.errors << item.source
                                   + QStringLiteral(": ") + FormatText(ProgramText::LinksNotCopied, QStringLiteral("%d"), leftOut);
        return {};
    }

    StepResult Move(const MediaTransferItem& item, const QString& target, bool replace)
    {
        const int renamed = replace && !item.folder
                                ? (::rename(Native(item.source).constData(), Native(target).constData()) == 0 ? 0 : errno)
                                : RenameNoReplace(item.source, target);
        if (renamed == 0) {
            PassJobStep("media transfer: file placed");
            return {};
        }
        if (renamed != EXDEV)
            return Failed(SystemText(renamed));
        // Another file system: a whole copy first, the old one goes only after.
        std::vector<CopiedEntry> copiedEntries;
        StepResult copied = CopyInto(item, target, replace, &copiedEntries);
        if (copied.outcome != Outcome::Done)
            return copied;
        if (item.folder) {
            // Links and special files were not copied, nor what came or
            // changed during the copy: they stay, with the folders holding them.
            copiedEntries.insert(copiedEntries.begin(), CopiedEntry{item.source, true, 0, {}});
            RemoveCopied(copiedEntries);
            PassJobStep("media transfer: source removed");
            if (QFileInfo::exists(item.source))
                m_result.errors << item.source + QStringLiteral(": ") + GetText(ProgramText::CopiedNotAllRemoved);
        } else if (::unlink(Native(item.source).constData()) != 0) {
            const QString why = SystemText(errno);
            m_result.errors << item.source + QStringLiteral(": ")
                                   + FormatText(ProgramText::CopiedNotRemoved, QStringLiteral("%s"), why);
        } else {
            PassJobStep("media transfer: source removed");
        }
        return {};
    }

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
    const QString inside = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    if (!part.startsWith(inside))
        return false;
    const QStringList names = part.mid(inside.size()).split(QLatin1Char('/'));
    QString path = folder;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty() || names[i].startsWith(QLatin1Char('.')))
            return false;
        path = TargetPath(path, names[i]);
        if (i + 1 < names.size() && !IsRealFolder(path))
            return false;
    }
    return true;
}

} // namespace

QVector<MediaTransferItem> MediaTransferItemsOf(const QString& location, QStringList* refused)
{
    const QString local = QDir::cleanPath(LocalMediaPath(location));
    if (local.isEmpty() || !local.startsWith(QLatin1Char('/')))
        return {};
    const QString disc = DiscFolderOf(local);
    if (!disc.isEmpty()) {
        if (!IsRealFolder(disc))
            return {};
        return {MediaTransferItem{disc, NameOf(disc), true, true}};
    }
    if (!IsRegularFile(local))
        return {};
    QVector<MediaTransferItem> items{MediaTransferItem{local, NameOf(local), false, true}};
    if (IsPlaylistFile(local)) {
        PlayList playlist;
        if (playlist.Load(local)) {
            QStringList seen{local};
            for (const QString& entry : playlist.Entries()) {
                const QString part = QDir::cleanPath(LocalMediaPath(ResolvePlaylistEntry(local, entry.trimmed())));
                if (entry.trimmed().isEmpty() || entry.startsWith(QLatin1Char('#')) || seen.contains(part)
                    || !IsRegularFile(part))
                    continue;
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
        if (side != local && IsRegularFile(side))
            items.append(MediaTransferItem{side, NameOf(side), false, false});
    }
    return items;
}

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
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!IsRegularFile(source))
        return fail(SystemText(EINVAL));
    const int renamed = RenameNoReplace(source, target);
    if (renamed == 0) {
        PassJobStep("media transfer: file placed");
        return true;
    }
    if (renamed != EXDEV)
        return fail(SystemText(renamed));
    const QString made = PrivateName(ParentOf(target), false, runId);
    if (made.isEmpty())
        return fail(SystemText(errno));
    StepResult step = CopyFileTo(source, made, CopyControl{});
    if (step.outcome == Outcome::Done) {
        const int placed = RenameNoReplace(made, target);
        step = placed == 0 ? StepResult{} : Failed(SystemText(placed));
    }
    if (step.outcome != Outcome::Done) {
        RemoveOwnTree(made);
        return fail(step.error);
    }
    PassJobStep("media transfer: file placed");
    if (::unlink(Native(source).constData()) != 0)
        return fail(FormatText(ProgramText::CopiedNotRemoved, QStringLiteral("%s"), SystemText(errno)));
    PassJobStep("media transfer: source removed");
    return true;
}

int RemoveTransferLeftovers(const QString& folder, const QString& runId)
{
    if (runId.isEmpty())
        return 0;
    FolderWalk walk(DiscFolderWalk());
    WalkFolder root;
    std::vector<WalkEntry> entries;
    if (walk.OpenRoot(folder, FolderWalk::RootLink::Refused, root) != WalkOpen::Opened || !root.List(entries))
        return 0;
    const QString prefix = PrivatePrefix(runId);
    int removed = 0;
    for (const WalkEntry& entry : entries) {
        if (!entry.name.startsWith(prefix))
            continue;
        RemoveOwnTree(root.PathOf(entry));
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
        if (!copy.Look(own.name, copied) || copied.link || own.link)
            continue;
        if (own.kind == WalkEntryKind::Folder && copied.kind == WalkEntryKind::Folder) {
            WalkFolder ownFolder;
            WalkFolder copiedFolder;
            if (from.Enter(own, ownFolder) != WalkOpen::Opened || copy.Enter(copied, copiedFolder) != WalkOpen::Opened)
                continue;
            RemoveCopiedContents(ownFolder, copiedFolder);
            ownFolder = WalkFolder();
            from.RemoveFolderEntry(own);
        } else if (own.kind == WalkEntryKind::File && copied.kind == WalkEntryKind::File && own.size == copied.size
                   && own.modifiedNs == copied.modifiedNs) {
            from.RemoveEntry(own);
        }
    }
}

} // namespace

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
    from = WalkFolder();
    ::rmdir(Native(source).constData());
}
