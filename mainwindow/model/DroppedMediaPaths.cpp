#include "mainwindow/model/DroppedMediaPaths.h"

#include "vocabulary/OtherTables.h"

#include <QFileInfo>
#include <QSet>

QStringList DroppedMediaPaths(const QList<QUrl>& urls)
{
    QStringList paths;
    QSet<QString> seen;
    for (const QUrl& url : urls) {
        if (paths.size() >= MostDroppedItems)
            break;
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (path.isEmpty() || path.size() > LongestDroppedPath || seen.contains(path))
            continue;
        // isFile and isDir look through a link; isSymLink at the name itself.
        // None of them opens the entry.
        const QFileInfo info(path);
        const bool folder = info.isDir() && !info.isSymLink();
        if (!folder && !(info.isFile() && IsVideoFile(path)))
            continue;
        seen.insert(path);
        paths.append(path);
    }
    return paths;
}
