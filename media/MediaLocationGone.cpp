#include "media/MediaLocationGone.h"

#include "platform/FileEntries.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace {

// Folders that drives and shares are mounted in: when the nearest folder of
// a path that exists is one of these, the path was on something that is not
// mounted now.
bool IsMountBase(const QString& folder)
{
    static const QRegularExpression bases(
        QStringLiteral("^(/media(/[^/]+)?|/mnt|/run(/media(/[^/]+)?|/user(/[0-9]+(/gvfs)?)?)?)$"));
    return bases.match(folder).hasMatch();
}

} // namespace

bool IsLocationGone(const QString& path)
{
    if (path.isEmpty())
        return false;
    EntryStatus status = StatusOfEntry(path);
    if (status.Exists())
        return false;
    if (status.error != ENOENT && status.error != ENOTDIR)
        return false;
    if (!path.startsWith(u'/'))
        return true;
    // The nearest folder of the path that is there tells an unmounted drive
    // from media that were deleted: the movie's own folder, or any folder of
    // a disk that is mounted, stays behind when only the media went.
    QString folder = QDir::cleanPath(path);
    for (int depth = 0; depth < 256; ++depth) {
        folder = folder.left(std::max<qsizetype>(folder.lastIndexOf(u'/'), 1));
        status = StatusOfEntry(folder);
        if (status.Exists())
            break;
        if (folder == QStringLiteral("/"))
            break;
    }
    if (status.kind != EntryKind::Folder)
        return true; // a path through a file
    return folder != QStringLiteral("/") && !IsMountBase(folder) && !IsEmptyFolder(folder);
}

