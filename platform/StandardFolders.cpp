#include "platform/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace StandardFolders {
namespace {

QMutex overrideMutex;
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

QString withoutTrailingSlash(QString path)
{
    path = QDir::cleanPath(path);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString executableFolder()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe).absolutePath();
    return QDir::currentPath();
}

// A folder is a safe private temporary folder when it is a real folder (not a
// link), owned by this user and closed to everyone else.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

} // namespace

QString ProgramFolder()
{
    {
        QMutexLocker lock(&overrideMutex);
        if (!programFolderOverride().isEmpty())
            return programFolderOverride();
    }
    return withoutTrailingSlash(executableFolder());
}

void SetProgramFolderOverride(const QString& folder)
{
    QMutexLocker lock(&overrideMutex);
    programFolderOverride() = folder.isEmpty() ? QString() : withoutTrailingSlash(folder);
}

QString ResourcesFolder()
{
    const QString beside = ProgramFolder() + QStringLiteral("/share/kivo");
    if (QFileInfo(beside).isDir())
        return beside;
#ifdef KIVO_SOURCE_DIR
    const QString source = QStringLiteral(KIVO_SOURCE_DIR "/share/kivo");
    if (QFileInfo(source).isDir())
        return withoutTrailingSlash(source);
#endif
    return beside;
}

QString AppDataFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return withoutTrailingSlash(xdg);
    return withoutTrailingSlash(UserProfileFolder() + QStringLiteral("/.local/share"));
}

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        return withoutTrailingSlash(documents);
    return withoutTrailingSlash(UserProfileFolder() + QStringLiteral("/Documents"));
}

QString UserProfileFolder()
{
    return withoutTrailingSlash(QDir::homePath());
}

QString PrivateTempFolder()
{
    const QString base = withoutTrailingSlash(QDir::tempPath());
    const QString folder = base + QStringLiteral("/kivo-%1").arg(::getuid());
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (isPrivateFolder(encoded))
        return folder;
    // The fixed name is taken by something that is not ours: make a fresh one.
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/kivo-%1-XXXXXX").arg(::getuid()));
    if (::mkdtemp(pattern.data()) == nullptr)
        return QString();
    return QFile::decodeName(pattern);
}

bool IsPortableInstallation()
{
    return QFileInfo(ProgramFolder() + QStringLiteral("/portable")).isFile();
}

} // namespace StandardFolders
