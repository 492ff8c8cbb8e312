/*
 * Treats locations as plain text with either separator and goes to the disk for sizes and drive
 * facts. A size request builds a fresh MediaSizeWalk, which maps the location to its local path,
 * chooses a measuring rule by extension and recurses through playlists. The nested calls share one
 * entry budget and one table of playlist sizes, which is what makes loops end. A location without
 * a local form measures 0. Volume questions take the local form too and match it against the mount
 * points that Drives() reports.
 */
#include "media/MediaPaths.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/PlayList.h"
#include "platform/DriveInfo.h"
#include "vocabulary/OtherTables.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace {

// Playlists are followed this deep (each level is one call on the stack).
constexpr int kMaxPlaylistDepth = 8;

// The -1 for "no separator" lets a caller add 1 and take the whole text as the file name.
qsizetype LastSeparator(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\'))
            return i;
    return -1;
}

// Position of the "." that starts the file name's extension; -1 when none:
// the last "." when no separator follows it.
qsizetype ExtensionDot(const QString& path)
{
    // Scanning from the end meets the file name first, so in "/a.b/film" the "/" stops the search
    // before the folder's dot is reached.
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == QLatin1Char('.'))
            return i;
        if (path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\'))
            return -1;
    }
    return -1;
}

// One computation of a media size. Playlists may list themselves or each
// other: each playlist (by its canonical path) is read once, a playlist met
// again while it is being summed counts nothing, and one met again later
// counts the size it had. At most kMaxPlaylistWalkEntries entries are
// followed in all, and the walk ends when the caller's stop flag is set.
class MediaSizeWalk
{
public:
    explicit MediaSizeWalk(const std::atomic<bool>* stop) : m_stop(stop) {}

    // listedBytes: the length of the path's file as a listing gave it, or -1.
    double Size(const QString& path, int depth, qint64 listedBytes = -1);

private:
    double PlaylistSize(const QString& local, int depth);
    bool Ended() const { return m_entriesLeft <= 0 || (m_stop && m_stop->load()); }
    // Counts one entry of the playlist; false when the walk has ended.
    bool TakeEntry(const QString& playlist);

    // Borrowed from the caller and may be null; it has to outlive the walk.
    const std::atomic<bool>* m_stop;
    // One budget for the whole walk, not one per playlist, so nested lists cannot multiply the
    // work.
    int m_entriesLeft = kMaxPlaylistWalkEntries;
    // Canonical path -> size; a negative size while the playlist is summed.
    QHash<QString, double> m_playlists;
};

double MediaSizeWalk::Size(const QString& path, int depth, qint64 listedBytes)
{
    const QString local = LocalMediaPath(StripProgramDrive(path));
    if (local.isEmpty())
        return 0;
    // The listed length holds for the path exactly as given; once mapping has changed the text,
    // the file is looked up again. A listed file also skips the folder check, but the extension
    // rules below still apply to it.
    const bool listedFile = listedBytes >= 0 && local == path;
    if (!listedFile && IsDirectory(local))
        return GetFolderSize(local, false);
    const QString extension = GetFileExtension(local, true);
    // The first playlist has depth 0, so depths 0 to 7 are read and a ninth playlist in a chain
    // counts 0.
    if (extension == QLatin1String("m3u"))
        return depth >= kMaxPlaylistDepth ? 0 : PlaylistSize(local, depth);
    if (extension == QLatin1String("ifo"))
        return GetFolderSize(GetFolderPart(local), false);
    // Measures one level above the file's own folder: "/m/Film/BDMV/STREAM/1.m2ts" stands for
    // "/m/Film/BDMV".
    if (extension == QLatin1String("bdmv") || extension == QLatin1String("mpls") || extension == QLatin1String("m2ts")) {
        QString folder = GetFolderPart(local);
        RemoveLastPathPart(folder);
        return GetFolderSize(folder, false);
    }
    return listedFile ? double(listedBytes) : double(GetFileLength(local));
}

bool MediaSizeWalk::TakeEntry(const QString& playlist)
{
    if (m_stop && m_stop->load())
        return false;
    // The count drops to -1 after this warning, so the outer playlists that stop next do not
    // repeat it.
    if (m_entriesLeft == 0)
        qWarning("media size: playlists followed no further than %d entries (in %s)", kMaxPlaylistWalkEntries,
                 qPrintable(playlist));
    return m_entriesLeft-- > 0;
}

double MediaSizeWalk::PlaylistSize(const QString& local, int depth)
{
    // The canonical path makes links and different spellings of one playlist share an entry; it is
    // empty when the file does not exist.
    const QString canonical = QFileInfo(local).canonicalFilePath();
    if (canonical.isEmpty() || Ended())
        return 0;
    const auto known = m_playlists.constFind(canonical);
    if (known != m_playlists.cend())
        return std::max(0.0, known.value());
    // Must be stored before the entries are followed: a playlist that lists itself and a 700-byte
    // film then finds -1, adds 0 for itself and sums to 700.
    m_playlists.insert(canonical, -1);
    PlayList playlist;
    playlist.Load(local);
    double sum = 0;
    for (const QString& entry : playlist.Entries()) {
        // Taken before the video test, so entries that are no video files use up the budget as
        // well.
        if (!TakeEntry(local))
            break;
        if (IsVideoFile(entry))
            sum += Size(ResolvePlaylistEntry(local, entry), depth + 1);
    }
    // Inserted by key again, because nested playlists may have grown the hash and made an earlier
    // iterator invalid.
    m_playlists.insert(canonical, sum);
    return sum;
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
        // The folders are already cut off, so a dot in a folder name cannot be hit here.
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
    // The dot is kept from the path, so the extension is passed without one: "Film.avi" with "nfo"
    // gives "Film.nfo".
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
    // isLetter() accepts letters of all scripts; the limit of 128 narrows it to ASCII drive
    // letters.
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
    // Only a path that starts with "\" is converted. In a "/" path a backslash can be part of a
    // file name and has to stay.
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
    // A folder with no separator at all, such as "Films", takes the "/" branch below, where
    // "Sub\a.avi" becomes "Films/Sub/a.avi".
    if (!folder.contains(QLatin1Char('/')) && folder.contains(QLatin1Char('\\')))
        return folder + QLatin1Char('\\') + name;
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder + QLatin1Char('/') + relative;
}

double GetMediaSize(const QString& path, bool inMegabytes, const std::atomic<bool>* stop)
{
    return GetListedMediaSize(path, -1, inMegabytes, stop);
}

double GetListedMediaSize(const QString& path, qint64 listedBytes, bool inMegabytes, const std::atomic<bool>* stop)
{
    const double bytes = MediaSizeWalk(stop).Size(path, 0, listedBytes);
    // Rounds to the nearest whole number, so a file of 500000 bytes (0.48) shows as 0.
    return inMegabytes ? std::round(bytes / 1048576.0) : bytes;
}

QString GetVolumeLabel(const QString& path)
{
    const QString mountPoint = MountPointOfPath(path);
    const QString label = mountPoint.isEmpty() ? QString() : Drives()->Label(mountPoint);
    // A path on no known mount point and a volume with an empty label give the same text.
    return label.isEmpty() ? QStringLiteral("NO LABEL") : label;
}

bool IsRemovableDrive(const QString& path)
{
    const QString mountPoint = MountPointOfPath(path);
    return !mountPoint.isEmpty() && Drives()->IsRemovable(mountPoint);
}
