#include "platform/RenameNoReplace.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

int RenameAt2NoReplace(const QByteArray& source, const QByteArray& target)
{
#ifdef SYS_renameat2
    if (syscall(SYS_renameat2, AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
#else
    (void)source;
    (void)target;
    return ENOSYS;
#endif
}

// For file systems without the one-step rename: a hard link claims the
// target (it fails when the target exists), then the old name goes.
int LinkThenUnlink(const QByteArray& source, const QByteArray& target)
{
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    if (::unlink(source.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return error;
    }
    return 0;
}

bool Exists(const QByteArray& path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0;
}

} // namespace

int RenameNoReplace(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (from.isEmpty() || to.isEmpty())
        return ENOENT;
    int error = RenameAt2NoReplace(from, to);
    if (error != EINVAL && error != ENOSYS)
        return error;
    struct stat info;
    if (::lstat(from.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode)) {
        error = LinkThenUnlink(from, to);
        if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS)
            return error;
    }
    // Neither way is offered here (folders, file systems without links):
    // a check just before the rename.
    if (Exists(to))
        return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}
