#include "updater/ScriptPaths.h"

#include "platform/FileEntries.h"

#include <QFileInfo>

namespace {

QString Canonical(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

bool Inside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.size() > folder.size() + 1 && path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

ScriptFolders CanonicalScriptFolders(const QString& app, const QString& assets)
{
    return {Canonical(app), Canonical(assets)};
}

QString ConfinedScriptPath(const QString& scriptPath, const ScriptFolders& folders, QString& why)
{
    QString path = scriptPath;
    path.replace(QStringLiteral("%AppFolder%"), folders.app);
    path.replace(QStringLiteral("%AssetsFolder%"), folders.assets);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.contains(QChar(0))) {
        why = QStringLiteral("the path holds a null character");
        return QString();
    }
    if (!path.startsWith(QLatin1Char('/'))) {
        why = QStringLiteral("the path is not absolute");
        return QString();
    }
    const QStringList parts = path.mid(1).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            why = QStringLiteral("the path has an empty, \".\" or \"..\" part");
            return QString();
        }
    }
    QString root;
    if (Inside(path, folders.app))
        root = folders.app;
    else if (Inside(path, folders.assets))
        root = folders.assets;
    if (root.isEmpty()) {
        why = QStringLiteral("the path lies outside the program and assets folders");
        return QString();
    }
    // No link below the folder, and nothing but folders on the way.
    const QStringList below = path.mid(root.size() + 1).split(QLatin1Char('/'));
    QString walked = root;
    for (qsizetype i = 0; i < below.size(); ++i) {
        walked += QLatin1Char('/') + below[i];
        const EntryStatus status = StatusOfEntry(walked);
        if (!status.Exists())
            break; // the rest does not exist yet
        if (status.kind == EntryKind::Link) {
            why = QStringLiteral("the path passes through a link");
            return QString();
        }
        const bool last = i == below.size() - 1;
        if (!last && status.kind != EntryKind::Folder) {
            why = QStringLiteral("the path passes through something that is not a folder");
            return QString();
        }
        if (last && status.kind != EntryKind::RegularFile) {
            why = QStringLiteral("the path names something that is not a file");
            return QString();
        }
    }
    return path;
}

bool IsPlainServerPath(const QString& path)
{
    if (path.isEmpty() || path.size() > 1024 || path.startsWith(QLatin1Char('/')))
        return false;
    for (const QChar c : path) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("._-+/ ").contains(c);
        if (!plain)
            return false;
    }
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}
