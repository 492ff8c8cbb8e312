#include "tests/support/ReadOnlyFolder.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kUnavailable = 77;

bool MakeReadOnly(const QByteArray& folder)
{
    if (::geteuid() != 0)
        return ::chmod(folder.constData(), 0500) == 0;
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

} // namespace

ReadOnlyRun RunWithReadOnlyFolder(const QString& folder, const std::function<bool()>& check)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat before {};
    if (::stat(path.constData(), &before) != 0)
        return ReadOnlyRun::Unavailable;
    const pid_t child = ::fork();
    if (child < 0)
        return ReadOnlyRun::Unavailable;
    if (child == 0) {
        if (!MakeReadOnly(path))
            ::_exit(kUnavailable);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    const bool waited = ::waitpid(child, &status, 0) == child;
    // The permissions are the only thing a child outside a namespace changed.
    ::chmod(path.constData(), before.st_mode & 07777);
    if (!waited || !WIFEXITED(status))
        return ReadOnlyRun::Failed;
    if (WEXITSTATUS(status) == kUnavailable)
        return ReadOnlyRun::Unavailable;
    return WEXITSTATUS(status) == 0 ? ReadOnlyRun::Passed : ReadOnlyRun::Failed;
}
