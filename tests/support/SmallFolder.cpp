#include "tests/support/SmallFolder.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kUnavailable = 77;

bool MountSmall(const QByteArray& folder, qint64 bytes)
{
    if (::geteuid() != 0)
        return false;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount("kivo-small", folder.constData(), "tmpfs", 0, options.constData()) == 0;
}

} // namespace

ReadOnlyRun RunWithSmallFolder(const QString& folder, qint64 bytes, const std::function<bool()>& check)
{
    const QByteArray path = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child < 0)
        return ReadOnlyRun::Unavailable;
    if (child == 0) {
        if (!MountSmall(path, bytes))
            ::_exit(kUnavailable);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ReadOnlyRun::Failed;
    if (WEXITSTATUS(status) == kUnavailable)
        return ReadOnlyRun::Unavailable;
    return WEXITSTATUS(status) == 0 ? ReadOnlyRun::Passed : ReadOnlyRun::Failed;
}
