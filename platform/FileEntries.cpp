/*
 * Wraps single POSIX calls on paths, turning QString names into the file system's bytes and
 * results into an EntryStatus or an error number. Queries go through StatusOf, which chooses
 * between lstat and stat, and FromStat; most changes go through Outcome. Nothing is kept between
 * calls, so an answer may be out of date by the time the caller acts on it.
 */
#include "platform/FileEntries.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Wrap the system call directly in this one: the byte arrays made for its arguments live until the
// whole expression ends, so errno is read before freeing them could change it.
int Outcome(int result)
{
    return result == 0 ? 0 : errno;
}

// On failure only error is filled in. The kind stays Missing whatever the reason, so a caller that
// must tell "not there" from "not allowed" has to compare error with ENOENT.
EntryStatus FromStat(int result, const struct stat& info)
{
    EntryStatus status;
    if (result != 0) {
        status.error = errno;
        return status;
    }
    status.kind = S_ISREG(info.st_mode)   ? EntryKind::RegularFile
                  : S_ISDIR(info.st_mode) ? EntryKind::Folder
                  : S_ISLNK(info.st_mode) ? EntryKind::Link
                                          : EntryKind::Other;
    status.size = qint64(info.st_size);
    status.modifiedSeconds = qint64(info.st_mtim.tv_sec);
    status.modifiedNanoseconds = qint64(info.st_mtim.tv_nsec);
    status.device = quint64(info.st_dev);
    status.inode = quint64(info.st_ino);
    status.permissions = unsigned(info.st_mode & 07777);
    return status;
}

EntryStatus StatusOf(const QString& path, bool followLinks)
{
    struct stat info {};
    const QByteArray name = Native(path);
    if (name.isEmpty()) {
        EntryStatus missing;
        missing.error = ENOENT;
        return missing;
    }
    const int result = followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    return FromStat(result, info);
}

} // namespace

EntryStatus StatusOfEntry(const QString& path)
{
    return StatusOf(path, false);
}

EntryStatus StatusFollowingLinks(const QString& path)
{
    return StatusOf(path, true);
}

// Also false when the name cannot be looked at, for example for lack of permission on a folder
// above it.
bool EntryExists(const QString& path)
{
    return StatusOfEntry(path).Exists();
}

bool IsRegularFileEntry(const QString& path)
{
    return StatusOfEntry(path).kind == EntryKind::RegularFile;
}

bool IsRealFolderEntry(const QString& path)
{
    return StatusOfEntry(path).kind == EntryKind::Folder;
}

bool IsEmptyFolder(const QString& path)
{
    DIR* dir = ::opendir(Native(path).constData());
    if (!dir)
        return false;
    bool empty = true;
    while (const struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

bool ListEntryNames(const QString& folder, qsizetype maxNames, QList<QByteArray>& names)
{
    names.clear();
    DIR* dir = ::opendir(Native(folder).constData());
    if (!dir)
        return true;
    bool whole = true;
    while (const struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Tested before the name is added, so a folder with exactly maxNames names is still whole:
        // with a limit of 2, the third name ends the loop.
        if (names.size() >= maxNames) {
            whole = false;
            break;
        }
        names.append(QByteArray(entry->d_name));
    }
    ::closedir(dir);
    return whole;
}

int RemoveFileEntry(const QString& path)
{
    return Outcome(::unlink(Native(path).constData()));
}

int RemoveEmptyFolder(const QString& path)
{
    return Outcome(::rmdir(Native(path).constData()));
}

int MakeFolder(const QString& path, unsigned permissions)
{
    return Outcome(::mkdir(Native(path).constData(), mode_t(permissions)));
}

int SetEntryPermissions(const QString& path, unsigned permissions)
{
    return Outcome(::chmod(Native(path).constData(), mode_t(permissions)));
}

int RenameEntryReplacing(const QString& from, const QString& to)
{
    // Across file systems this fails with EXDEV; there is no fallback to copying.
    return Outcome(std::rename(Native(from).constData(), Native(to).constData()));
}

int ExchangeEntries(const QString& first, const QString& second)
{
    // Both names must exist and lie on the same file system, which must support the exchange;
    // otherwise neither changes.
    return Outcome(::renameat2(AT_FDCWD, Native(first).constData(), AT_FDCWD, Native(second).constData(),
                               RENAME_EXCHANGE));
}

int AddHardLink(const QString& existing, const QString& newName)
{
    return Outcome(::link(Native(existing).constData(), Native(newName).constData()));
}

int CreateNewFile(const QString& path)
{
    // O_EXCL makes the check and the creation one step, so of two programs making the same name
    // only one succeeds.
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    return Outcome(::close(fd));
}

QString MakeUniqueFolder(const QString& pathPrefix, int* error)
{
    // mkdtemp writes the chosen characters over the six X in place, so the pattern must be a
    // writable copy.
    QByteArray pattern = Native(pathPrefix + QStringLiteral("XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        if (error)
            *error = errno;
        return QString();
    }
    if (error)
        *error = 0;
    return QFile::decodeName(pattern);
}
