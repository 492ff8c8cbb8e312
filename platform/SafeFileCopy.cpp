#include "platform/SafeFileCopy.h"

#include "platform/FirstVisitOfFolder.h"
#include "platform/RawFile.h"
#include "platform/RenameNoReplace.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr size_t kChunk = size_t(1) << 20;
// A synced copy has the system start writing every this many bytes copied,
// so that its sync at the end has little left to wait for (a copy of 164 MB
// and its sync: about 100 ms in place of 135-155).
constexpr qint64 kWritebackStep = qint64(8) << 20;
// Names looked at in one folder for leftovers, at most.
constexpr int kMaxLeftoverScan = 200000;
constexpr int kTemporaryTries = 8;
const char kDefaultPrefix[] = ".kivo-copy-";

FileCopyResult Result(FileCopyStatus status, int error)
{
    FileCopyResult result;
    result.status = status;
    result.error = error;
    return result;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// What has the target's name: nothing (0), a regular file (0), or the
// refusal for anything else.
FileCopyStatus TargetState(const QByteArray& target, bool keep, bool& exists)
{
    struct stat info {};
    exists = ::lstat(target.constData(), &info) == 0;
    if (!exists)
        return FileCopyStatus::Copied;
    if (keep)
        return FileCopyStatus::TargetTaken;
    return S_ISREG(info.st_mode) ? FileCopyStatus::Copied : FileCopyStatus::TargetRefused;
}

// A leftover is removed only while no one holds its lock: a live copy keeps
// its temporary locked from the moment it made it.
bool RemoveIfUnheld(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat held {};
    struct stat named {};
    bool removed = false;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
        && named.st_ino == held.st_ino)
        removed = ::unlinkat(folder, name, 0) == 0;
    ::close(fd);
    return removed;
}

int RemoveLeftoversIn(const QByteArray& folder)
{
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return 0;
    const int listing = ::dup(handle);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        ::close(handle);
        return 0;
    }
    std::vector<QByteArray> names;
    const size_t prefixLength = sizeof kDefaultPrefix - 1;
    int seen = 0;
    while (const struct dirent* entry = ::readdir(dir)) {
        if (++seen > kMaxLeftoverScan)
            break;
        if (std::strncmp(entry->d_name, kDefaultPrefix, prefixLength) == 0
            && std::strlen(entry->d_name) == prefixLength + 6)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const QByteArray& name : names)
        removed += RemoveIfUnheld(handle, name.constData()) ? 1 : 0;
    ::close(handle);
    return removed;
}

// The first copy of a run into a folder clears what killed copies left there.
void CleanFolderOnce(const QByteArray& folder)
{
    if (FirstVisitOfFolder(folder, FolderVisit::CopyLeftovers))
        RemoveLeftoversIn(folder);
}

// A new temporary, locked while this copy writes it; -1 with errno set.
int MakeTemporary(const QByteArray& target, const FileCopyOptions& options, QByteArray& made)
{
    for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
        int fd;
        if (!options.temporaryPath.isEmpty()) {
            made = QFile::encodeName(options.temporaryPath);
            fd = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        } else {
            const QByteArray prefix =
                options.temporaryPrefix.isEmpty() ? QByteArray(kDefaultPrefix) : QFile::encodeName(options.temporaryPrefix);
            made = FolderOf(target) + '/' + prefix + "XXXXXX";
            fd = ::mkostemp(made.data(), O_CLOEXEC);
        }
        if (fd < 0)
            return -1;
        // Where the file system has no locks the copy goes on unheld.
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        struct stat info {};
        // A cleaner that took it before the lock removed its name: another.
        if (taken && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
        if (!options.temporaryPath.isEmpty()) {
            errno = EEXIST;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// Copies from's bytes to the end into to: by the system itself where it
// can, else through one buffer. 0, or the error (ECANCELED when stopped,
// EFBIG when the source grows past its size at opening).
int CopyBytes(int from, int to, qint64 sizeAtOpening, const FileCopyOptions& options)
{
    bool inKernel = true;
    std::vector<char> buffer;
    qint64 copied = 0;
    qint64 writingFrom = 0;
    for (;;) {
        if (options.stop && options.stop->load())
            return ECANCELED;
        ssize_t got;
        if (inKernel) {
            got = ::copy_file_range(from, nullptr, to, nullptr, kChunk, 0);
            if (got < 0 && copied == 0
                && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            if (buffer.empty())
                buffer.resize(kChunk);
            got = ::read(from, buffer.data(), buffer.size());
            if (got > 0 && !WriteAllBytes(to, buffer.data(), got))
                return errno;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        copied += got;
        if (copied > sizeAtOpening)
            return EFBIG;
        if (options.synced && copied - writingFrom >= kWritebackStep) {
            // Only begun here: the sync at the end still waits for all of
            // it and reports any failure.
            ::sync_file_range(to, writingFrom, copied - writingFrom, SYNC_FILE_RANGE_WRITE);
            writingFrom = copied;
        }
        if (options.chunkCopied)
            options.chunkCopied(copied);
    }
}

// Puts the whole temporary at the target's name.
FileCopyResult Place(const QByteArray& made, const QByteArray& target, const FileCopyOptions& options)
{
    if (options.atTarget == FileCopyOptions::AtTarget::Keep) {
        const int error = RenameNoReplace(QFile::decodeName(made), QFile::decodeName(target));
        if (error == EEXIST)
            return Result(FileCopyStatus::TargetTaken, EEXIST);
        return Result(error == 0 ? FileCopyStatus::Copied : FileCopyStatus::Failed, error);
    }
    // Looked at again just before the rename, which replaces the name itself
    // and never the file a link of that name points to.
    bool exists = false;
    if (TargetState(target, false, exists) != FileCopyStatus::Copied)
        return Result(FileCopyStatus::TargetRefused, ELOOP);
    if (std::rename(made.constData(), target.constData()) != 0)
        return Result(FileCopyStatus::Failed, errno);
    return Result(FileCopyStatus::Copied, 0);
}

} // namespace

QString FileCopyResult::Reason() const
{
    switch (status) {
    case FileCopyStatus::Copied: return QString();
    case FileCopyStatus::SourceIsLink: return QStringLiteral("a symbolic link");
    case FileCopyStatus::SourceNotRegular: return QStringLiteral("not a regular file");
    case FileCopyStatus::TargetRefused: return QStringLiteral("the target is not a regular file");
    case FileCopyStatus::TargetTaken: return QStringLiteral("the target already exists");
    case FileCopyStatus::Stopped: return QStringLiteral("stopped");
    case FileCopyStatus::Failed: break;
    }
    return RawFile::SystemErrorText(error);
}

RegularFileSource::~RegularFileSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

RegularFileSource::RegularFileSource(RegularFileSource&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_refusal(other.m_refusal), m_error(other.m_error)
{
}

RegularFileSource& RegularFileSource::operator=(RegularFileSource&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_refusal = other.m_refusal;
        m_error = other.m_error;
    }
    return *this;
}

void RegularFileSource::Take(int fd)
{
    struct stat info {};
    if (fd < 0) {
        m_error = errno;
        m_refusal = m_error == ELOOP ? FileCopyStatus::SourceIsLink : FileCopyStatus::Failed;
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_error = EINVAL;
        m_refusal = FileCopyStatus::SourceNotRegular;
    } else {
        m_fd = fd;
        m_error = 0;
    }
}

namespace {

// What a name is before it is opened: a link or a special file is refused
// without opening it, so that opening has no effect on a device. Copied
// for a regular file.
FileCopyStatus RefusalBeforeOpening(mode_t mode)
{
    if (S_ISLNK(mode))
        return FileCopyStatus::SourceIsLink;
    return S_ISREG(mode) ? FileCopyStatus::Copied : FileCopyStatus::SourceNotRegular;
}

constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

RegularFileSource RegularFileSource::Open(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) {
        RegularFileSource none;
        none.m_error = ENOENT;
        return none;
    }
    return OpenAt(AT_FDCWD, name);
}

RegularFileSource RegularFileSource::OpenAt(int folder, const QByteArray& name)
{
    RegularFileSource source;
    struct stat info {};
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        source.m_error = errno;
        return source;
    }
    const FileCopyStatus refusal = RefusalBeforeOpening(info.st_mode);
    if (refusal != FileCopyStatus::Copied) {
        source.m_refusal = refusal;
        source.m_error = refusal == FileCopyStatus::SourceIsLink ? ELOOP : EINVAL;
        return source;
    }
    int fd;
    do {
        fd = ::openat(folder, name.constData(), kReadFlags);
    } while (fd < 0 && errno == EINTR);
    source.Take(fd);
    return source;
}

FileCopyResult CopyRegularFile(const QString& source, const QString& target, const FileCopyOptions& options)
{
    RegularFileSource opened = RegularFileSource::Open(source);
    return CopyRegularFile(opened, target, options);
}

FileCopyResult CopyRegularFile(RegularFileSource& source, const QString& target, const FileCopyOptions& options)
{
    if (!source.IsOpen())
        return Result(source.Refusal(), source.Error());
    const QByteArray to = QFile::encodeName(target);
    if (to.isEmpty() || to.endsWith('/'))
        return Result(FileCopyStatus::Failed, ENOENT);
    bool exists = false;
    const FileCopyStatus atTarget = TargetState(to, options.atTarget == FileCopyOptions::AtTarget::Keep, exists);
    if (atTarget != FileCopyStatus::Copied)
        return Result(atTarget, atTarget == FileCopyStatus::TargetTaken ? EEXIST : ELOOP);
    struct stat info {};
    if (::fstat(source.m_fd, &info) != 0 || ::lseek(source.m_fd, 0, SEEK_SET) != 0)
        return Result(FileCopyStatus::Failed, errno);
    if (options.temporaryPrefix.isEmpty() && options.temporaryPath.isEmpty())
        CleanFolderOnce(FolderOf(to));
    QByteArray made;
    const int out = MakeTemporary(to, options, made);
    if (out < 0)
        return Result(FileCopyStatus::Failed, errno);

    int error = CopyBytes(source.m_fd, out, qint64(info.st_size), options);
    if (error == 0 && ::fchmod(out, info.st_mode & 0777) != 0)
        error = errno;
    if (error == 0) {
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        ::futimens(out, times);
    }
    if (error == 0 && options.synced && ::fsync(out) != 0)
        error = errno;
    FileCopyResult result = Result(FileCopyStatus::Failed, error);
    if (error == ECANCELED)
        result.status = FileCopyStatus::Stopped;
    else if (error == 0 && options.beforePlacing && !options.beforePlacing())
        result = Result(FileCopyStatus::Stopped, ECANCELED);
    else if (error == 0)
        result = Place(made, to, options);
    // The lock is held until the copy has its name or is gone.
    if (!result.Ok())
        ::unlink(made.constData());
    if (::close(out) != 0 && result.Ok())
        result = Result(FileCopyStatus::Failed, errno);
    if (!result.Ok())
        return result;
    result.source = {qint64(info.st_size), qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
    if (options.placed)
        options.placed();
    return result;
}

FileCopyResult MoveRegularFile(const QString& source, const QString& target, const FileCopyOptions& options,
                               int* sourceRemoveError)
{
    if (sourceRemoveError)
        *sourceRemoveError = 0;
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    struct stat info {};
    if (from.isEmpty() || to.isEmpty() || ::lstat(from.constData(), &info) != 0)
        return Result(FileCopyStatus::Failed, from.isEmpty() || to.isEmpty() ? ENOENT : errno);
    if (S_ISLNK(info.st_mode))
        return Result(FileCopyStatus::SourceIsLink, ELOOP);
    if (!S_ISREG(info.st_mode))
        return Result(FileCopyStatus::SourceNotRegular, EINVAL);
    const bool keep = options.atTarget == FileCopyOptions::AtTarget::Keep;
    int renamed;
    if (keep) {
        renamed = RenameNoReplace(source, target);
        if (renamed == EEXIST)
            return Result(FileCopyStatus::TargetTaken, EEXIST);
    } else {
        bool exists = false;
        if (TargetState(to, false, exists) != FileCopyStatus::Copied)
            return Result(FileCopyStatus::TargetRefused, ELOOP);
        renamed = std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    }
    if (renamed == 0) {
        FileCopyResult result = Result(FileCopyStatus::Copied, 0);
        result.renamed = true;
        result.source = {qint64(info.st_size), qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
        if (options.placed)
            options.placed();
        return result;
    }
    if (renamed != EXDEV)
        return Result(FileCopyStatus::Failed, renamed);
    // Another file system: a whole copy first, the old one goes only after.
    FileCopyResult copied = CopyRegularFile(source, target, options);
    if (copied.Ok() && ::unlink(from.constData()) != 0 && sourceRemoveError)
        *sourceRemoveError = errno;
    return copied;
}

int RemoveCopyLeftovers(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    return name.isEmpty() ? 0 : RemoveLeftoversIn(name);
}
