#include "tests/updater/support/FolderSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

FolderSnapshot SnapshotOf(const QString& folder, const QStringList& skipped)
{
    FolderSnapshot entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (std::any_of(skipped.begin(), skipped.end(), [&](const QString& s) { return relative.startsWith(s); }))
            continue;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            entries[relative] = "link " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            entries[relative] = "folder";
        } else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            entries[relative] = QByteArray::number(int(info.permissions())) + ' ' + file.readAll();
        }
    }
    return entries;
}
