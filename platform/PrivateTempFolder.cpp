#include "platform/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isOurPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 07777) == 0700;
}

QMutex folderMutex;
QString& madeFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString TakePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // mkdir obeys the umask; a folder we just made may need its mode set,
    // one that already existed must already be right.
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 07777) != 0700 && (info.st_mode & 0077) == 0)
        ::chmod(name.constData(), 0700);
    return isOurPrivateFolder(name) ? path : QString();
}

QString MakePrivateTempFolder(const QString& base)
{
    const QString root = base.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : base;
    const QString preferred = root + QStringLiteral("/kivo-") + QString::number(::getuid());
    const QString taken = TakePrivateFolder(preferred);
    if (!taken.isEmpty())
        return taken;
    QByteArray pattern = QFile::encodeName(preferred + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return QString();
    return QFile::decodeName(pattern);
}

QString PrivateTempFolder()
{
    QMutexLocker lock(&folderMutex);
    if (madeFolder().isEmpty() || !QDir(madeFolder()).exists())
        madeFolder() = MakePrivateTempFolder();
    return madeFolder();
}
