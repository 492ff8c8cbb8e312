#pragma once
// What the program asks of the drives that hold media: the mounted volumes
// (a path's "drive" is the volume it lies on, found by its mount point), a
// volume's label and whether it is removable. One process-wide source
// answers; tests install their own.
#include <QString>
#include <QStringList>
#include <memory>

class DriveInfo
{
public:
    virtual ~DriveInfo() = default;
    // The mount points of the mounted volumes ("/" included), without a
    // trailing "/" except for the root itself.
    virtual QStringList MountPoints() const;
    // The label of the volume mounted at the mount point; empty when it has
    // none or cannot be read.
    virtual QString Label(const QString& mountPoint) const;
    // True when the volume's device reports removable media or is attached
    // by USB.
    virtual bool IsRemovable(const QString& mountPoint) const;
};

// The source in use (the system's unless a test installed one).
std::shared_ptr<const DriveInfo> Drives();
// Installs a source; an empty pointer restores the system's.
void SetDrives(std::shared_ptr<const DriveInfo> drives);

// The longest mount point of the list that the absolute "/" path lies on
// ("/" for every absolute path when nothing longer fits); empty for a path
// that does not start with "/".
QString MountPointOf(const QString& path, const QStringList& mountPoints);
