#include "platform/RegularFileAccess.h"

#include "platform/FirstVisitOfFolder.h"
#include "platform/JobSteps.h"
#include "platform/RawFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString SystemError(const QString& what, const QString& path, int code)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, RawFile::SystemErrorText(code));
}

// The folder part of a path ("." for a bare name).
QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Whether the name may be replaced: it is absent or a regular file (never
// a link, whatever it points to). The mode for the new file: the old file's
// permissions, else 0644.
bool MayReplace(const QByteArray& name, int& code, mode_t& mode)
{
    struct stat info {};
    mode = 0644;
    if (::lstat(name.constData(), &info) != 0) {
        code = errno;
        return errno == ENOENT;
    }
    code = S_ISDIR(info.st_mode) ? EISDIR : S_ISLNK(info.st_mode) ? ELOOP : EINVAL;
    mode = info.st_mode & 0777;
    return S_ISREG(info.st_mode);
}

const QByteArray kWritePrefix = ".kivo-write-";
// Entries of one folder looked at for stale temporary files at most.
constexpr int kMaxSweptEntries = 100000;

// The process that wrote the temporary file of this name, or 0 when the
// name is none of ours: ".kivo-write-<pid>-" and six characters.
pid_t WriterOf(const char* name)
{
    if (std::strncmp(name, kWritePrefix.constData(), size_t(kWritePrefix.size())) != 0)
        return 0;
    const char* digits = name + kWritePrefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || end == digits || *digits < '1' || *digits > '9' || pid <= 0 || *end != '-'
        || std::strlen(end + 1) != 6)
        return 0;
    return pid_t(pid);
}

bool ProcessGone(pid_t pid)
{
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

int RemoveStaleReplacements(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return 0;
    }
    int removed = 0;
    int seen = 0;
    while (const struct dirent* entry = ::readdir(dir)) {
        if (++seen > kMaxSweptEntries)
            break;
        const pid_t writer = WriterOf(entry->d_name);
        struct stat info {};
        if (writer == 0 || !ProcessGone(writer) || ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(info.st_mode))
            continue;
        if (::unlinkat(fd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool ReplaceRegularFile(const QString& path, const QByteArray& bytes, QString* error, WriteDurability durability)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.endsWith('/')) {
        SetError(error, QStringLiteral("no file name"));
        return false;
    }
    int code = 0;
    mode_t mode = 0644;
    if (!MayReplace(name, code, mode)) {
        SetError(error, SystemError(QStringLiteral("will not replace"), path, code));
        return false;
    }
    // Named after this process, so that a later job can tell the file of a
    // writer that was killed (RemoveStaleReplacements); the first write of a
    // run into a folder removes what such writers left there.
    if (FirstVisitOfFolder(FolderOf(name), FolderVisit::WriteLeftovers))
        RemoveStaleReplacements(QFile::decodeName(FolderOf(name)));
    QByteArray temporary = FolderOf(name) + '/' + kWritePrefix + QByteArray::number(qint64(::getpid())) + "-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, SystemError(QStringLiteral("cannot create a file beside"), path, errno));
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0 && WriteAllBytes(fd, bytes.constData(), bytes.size())
              && (durability == WriteDurability::Unsynced || ::fsync(fd) == 0);
    code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok)
        PassJobStep("replacement written beside its target");
    // Checked again just before the rename, which replaces the name itself
    // and never the file a link of that name points to.
    mode_t unused = 0;
    if (ok && !MayReplace(name, code, unused)) {
        ok = false;
    } else if (ok && std::rename(temporary.constData(), name.constData()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        SetError(error, SystemError(QStringLiteral("cannot write"), path, code));
    }
    return ok;
}

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error)
{
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Looked at before opening, so that opening has no effect on a device;
    // the open handle is checked again.
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        SetError(error, QStringLiteral("not a regular file: %1").arg(path));
        return false;
    }
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        SetError(error, SystemError(QStringLiteral("cannot open"), path, errno));
        return false;
    }
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok)
        SetError(error, QStringLiteral("not a regular file: %1").arg(path));
    const qint64 limit = maxBytes < 0 ? 0 : maxBytes;
    if (ok)
        bytes.reserve(qsizetype(std::min<qint64>(std::max<qint64>(info.st_size, 0), limit) + 1));
    char buffer[65536];
    while (ok) {
        const qint64 wanted = std::min<qint64>(qint64(sizeof buffer), limit + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            SetError(error, SystemError(QStringLiteral("cannot read"), path, errno));
        } else if (got == 0) {
            break;
        } else {
            bytes.append(buffer, qsizetype(got));
            if (bytes.size() > limit) {
                ok = false;
                SetError(error, QStringLiteral("file too large: %1").arg(path));
            }
        }
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}
