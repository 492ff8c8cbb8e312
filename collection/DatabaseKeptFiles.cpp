/*
 * Keeps one process-wide set of file keys behind a mutex; paths become keys before they are stored
 * or looked up, so different spellings of an existing file meet.
 */
#include "collection/DatabaseKeptFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {
QMutex keptMutex;
QSet<QString>& KeptFiles()
{
    static QSet<QString> files;
    return files;
}

// One spelling per file: the path with links resolved when it exists.
QString FileKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
} // namespace

void KeepDatabaseFileUnchanged(const QString& path)
{
    QMutexLocker lock(&keptMutex);
    KeptFiles().insert(FileKey(path));
}

bool IsDatabaseFileKept(const QString& path)
{
    // The key is made before the lock is taken, so this file-system lookup holds up no other
    // thread.
    const QString key = FileKey(path);
    QMutexLocker lock(&keptMutex);
    return KeptFiles().contains(key);
}

void ForgetKeptDatabaseFiles()
{
    QMutexLocker lock(&keptMutex);
    KeptFiles().clear();
}
