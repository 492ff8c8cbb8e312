#include "platform/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>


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

bool IsPortableInstallation()
{
    return QFileInfo(ProgramFolder() + QStringLiteral("/portable")).isFile();
}

} // namespace StandardFolders
