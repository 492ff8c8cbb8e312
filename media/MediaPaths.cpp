#include "media/MediaPaths.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/PlayList.h"
#include "platform/DriveInfo.h"
#include "vocabulary/OtherTables.h"

#include <cmath>

namespace {

// Nested playlists are followed this deep; a playlist that lists itself
// therefore ends.
constexpr int kMaxPlaylistDepth = 8;

qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// Position of the "." that starts the file name's extension; -1 when none.
qsizetype ExtensionDot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > LastSeparator(path) ? dot : -1;
}

double MediaSizeInBytes(const QString& path, int depth)
{
    const QString local = LocalMediaPath(StripProgramDrive(path));
    if (local.isEmpty())
        return 0;
    if (IsDirectory(local))
        return GetFolderSize(local, false);
    const QString extension = GetFileExtension(local, true);
    if (extension == QLatin1String("m3u")) {
        if (depth >= kMaxPlaylistDepth)
            return 0;
        PlayList playlist;
        playlist.Load(local);
        double sum = 0;
        for (int i = 0; i < playlist.GetSize(); ++i) {
            const QString& entry = playlist.GetAt(i);
            if (IsVideoFile(entry))
                sum += MediaSizeInBytes(ResolvePlaylistEntry(local, entry), depth + 1);
        }
        return sum;
    }
    if (extension == QLatin1String("ifo"))
        return GetFolderSize(GetFolderPart(local), false);
    if (extension == QLatin1String("bdmv") || extension == QLatin1String("mpls") || extension == QLatin1String("m2ts")) {
        QString folder = GetFolderPart(local);
        RemoveLastPathPart(folder);
        return GetFolderSize(folder, false);
    }
    return double(GetFileLength(local));
}

QString MountPointOfPath(const QString& path)
{
    const QString local = LocalMediaPath(path);
    return MountPointOf(local, Drives()->MountPoints());
}

} // namespace

QString GetFileExtension(const QString& path, bool lower)
{
    const qsizetype dot = ExtensionDot(path);
    if (dot < 0)
        return QString();
    const QString extension = path.mid(dot + 1);
    return lower ? extension.toLower() : extension;
}

QString GetFileNameOfPath(const QString& path, bool withoutExtension)
{
    QString name = path.mid(LastSeparator(path) + 1);
    if (withoutExtension) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString ReplaceExtension(const QString& path, const QString& extension)
{
    const qsizetype dot = ExtensionDot(path);
    if (dot < 0)
        return path + QLatin1Char('.') + extension;
    return path.left(dot + 1) + extension;
}

bool IsPlaylistFile(const QString& path)
{
    return GetFileExtension(path, true) == QLatin1String("m3u");
}

bool MovieHasVideoFile(int movie)
{
    if (IsTVSeries(movie))
        return false;
    const QString& location = Store().location[movie];
    return !location.isEmpty() && IsVideoFile(location);
}

bool HasDriveLetter(const QString& path)
{
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() && path[0].unicode() < 128;
}

bool IsAbsoluteMediaPath(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) || HasDriveLetter(path);
}

QString LocalMediaPath(const QString& path)
{
    if (HasDriveLetter(path) || path.startsWith(QLatin1String("\\\\")))
        return QString();
    QString local = path;
    if (local.startsWith(QLatin1Char('\\')))
        local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

QString ResolvePlaylistEntry(const QString& playlistPath, const QString& entry)
{
    if (entry.isEmpty() || IsAbsoluteMediaPath(entry))
        return entry;
    const QString folder = GetFolderPart(playlistPath);
    return folder.isEmpty() ? entry : JoinMediaPath(folder, entry);
}

QString JoinMediaPath(const QString& folder, const QString& name)
{
    if (!folder.contains(QLatin1Char('/')) && folder.contains(QLatin1Char('\\')))
        return folder + QLatin1Char('\\') + name;
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder + QLatin1Char('/') + relative;
}

double GetMediaSize(const QString& path, bool inMegabytes)
{
    const double bytes = MediaSizeInBytes(path, 0);
    return inMegabytes ? std::round(bytes / 1048576.0) : bytes;
}

QString GetVolumeLabel(const QString& path)
{
    const QString mountPoint = MountPointOfPath(path);
    const QString label = mountPoint.isEmpty() ? QString() : Drives()->Label(mountPoint);
    return label.isEmpty() ? QStringLiteral("NO LABEL") : label;
}

bool IsRemovableDrive(const QString& path)
{
    const QString mountPoint = MountPointOfPath(path);
    return !mountPoint.isEmpty() && Drives()->IsRemovable(mountPoint);
}
