/*
 * Answers questions about mounted volumes from QStorageInfo and, for removability, from sysfs. The
 * source is one shared object behind a mutex: Drives makes it when there is none, and SetDrives
 * swaps it. Callers hold a shared pointer, so a swap does not destroy the source they are still
 * using. MountPointOf only matches text against the list it is given.
 */
#include "platform/DriveInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <mutex>

namespace {

std::mutex gDrivesMutex;
std::shared_ptr<const DriveInfo> gDrives;

// "1" in a sysfs attribute file.
bool SysfsFlag(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1) == "1";
}

} // namespace

QStringList DriveInfo::MountPoints() const
{
    QStringList points;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        points.append(volume.rootPath());
    return points;
}

QString DriveInfo::Label(const QString& mountPoint) const
{
    const QStorageInfo volume(mountPoint);
    return volume.isValid() ? volume.name() : QString();
}

bool DriveInfo::IsRemovable(const QString& mountPoint) const
{
    const QStorageInfo volume(mountPoint);
    const QString device = QString::fromLocal8Bit(volume.device());
    // Volumes without a device node, such as tmpfs, count as not removable.
    if (!volume.isValid() || !device.startsWith(QLatin1String("/dev/")))
        return false;
    // /sys/class/block/<name> links to the device; a partition's folder
    // lies inside its disk's folder, which holds the "removable" flag.
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    const QString node = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (node.isEmpty())
        return false;
    // Many USB disks report 0 in "removable", so a USB part in the resolved device path is enough.
    if (node.contains(QLatin1String("/usb")))
        return true;
    return SysfsFlag(node + QStringLiteral("/removable"))
        || SysfsFlag(QFileInfo(node).path() + QStringLiteral("/removable"));
}

std::shared_ptr<const DriveInfo> Drives()
{
    std::lock_guard lock(gDrivesMutex);
    if (!gDrives)
        gDrives = std::make_shared<DriveInfo>();
    return gDrives;
}

void SetDrives(std::shared_ptr<const DriveInfo> drives)
{
    std::lock_guard lock(gDrivesMutex);
    gDrives = std::move(drives);
}

QString MountPointOf(const QString& path, const QStringList& mountPoints)
{
    if (!path.startsWith(QLatin1Char('/')))
        return QString();
    QString best = QStringLiteral("/");
    for (const QString& point : mountPoints) {
        if (point.size() <= best.size() || !path.startsWith(point))
            continue;
        // The match must end at a whole path component: with "/media/a" mounted, "/media/a/x" lies
        // on it but "/media/ab" does not.
        if (path.size() == point.size() || path[point.size()] == QLatin1Char('/'))
            best = point;
    }
    return best;
}
