#include "media/MediaLocationGone.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct DirClose {
    void operator()(DIR* dir) const { closedir(dir); }
};

// Folders that drives and shares are mounted in: when the nearest folder of
// a path that exists is one of these, the path was on something that is not
// mounted now.
bool IsMountBase(const QString& folder)
{
    static const QRegularExpression bases(
        QStringLiteral("^(/media(/[^/]+)?|/mnt|/run(/media(/[^/]+)?|/user(/[0-9]+(/gvfs)?)?)?)$"));
    return bases.match(folder).hasMatch();
}

bool IsEmptyFolder(const QString& folder)
{
    std::unique_ptr<DIR, DirClose> dir(::opendir(QFile::encodeName(folder).constData()));
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get()))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            return false;
    return true;
}

} // namespace

bool IsLocationGone(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
        return false;
    if (errno != ENOENT && errno != ENOTDIR)
        return false;
    if (!path.startsWith(u'/'))
        return true;
    // The nearest folder of the path that is there tells an unmounted drive
    // from media that were deleted: the movie's own folder, or any folder of
    // a disk that is mounted, stays behind when only the media went.
    QString folder = QDir::cleanPath(path);
    for (int depth = 0; depth < 256; ++depth) {
        folder = folder.left(std::max<qsizetype>(folder.lastIndexOf(u'/'), 1));
        if (::lstat(QFile::encodeName(folder).constData(), &status) == 0)
            break;
        if (folder == QStringLiteral("/"))
            break;
    }
    if (!S_ISDIR(status.st_mode))
        return true; // a path through a file
    return folder != QStringLiteral("/") && !IsMountBase(folder) && !IsEmptyFolder(folder);
}

