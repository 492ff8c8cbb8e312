#include "app/FileHelpers.h"

#include "app/AppMessageBox.h"
#include "platform/FileEntries.h"
#include "platform/FolderWalk.h"
#include "platform/JobSteps.h"
#include "platform/SafeFileCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>

namespace {

qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString canonicalHome()
{
    const QString home = QDir::homePath();
    const QString canonical = QFileInfo(home).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(home) : canonical;
}

// The path with every link of its parent folders resolved; the last part is
// kept as it is, so that a link named by the path is judged by its own place.
QString resolvedPath(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(clean);
    const QString parent = QFileInfo(info.path()).canonicalFilePath();
    if (parent.isEmpty())
        return clean;
    return parent == QLatin1String("/") ? parent + info.fileName() : parent + QLatin1Char('/') + info.fileName();
}

// "/", the home folder and empty paths are never deleted or trashed whole.
bool isGuardedRoot(const QString& path)
{
    if (path.trimmed().isEmpty())
        return true;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (clean == QLatin1String("/"))
        return true;
    const QString home = canonicalHome();
    return clean == QDir::cleanPath(QDir::homePath()) || clean == home || resolvedPath(path) == home;
}

QMutex rootsMutex;
QStringList& ownedRoots()
{
    static QStringList roots;
    return roots;
}
// The program's folders of this moment, by kind.
QMap<QString, QString>& programRoots()
{
    static QMap<QString, QString> roots;
    return roots;
}

QString canonicalRoot(const QString& root)
{
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(root).absoluteFilePath()) : canonical;
}

} // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

qint64 GetFileLength(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

bool IsDirectory(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool IsFolder(const QString& path)
{
    return IsDirectory(path);
}

bool CopyOneFile(const QString& source, const QString& target, bool failIfExists, const std::atomic<bool>* stop)
{
    FileCopyOptions options;
    options.atTarget = failIfExists ? FileCopyOptions::AtTarget::Keep : FileCopyOptions::AtTarget::Replace;
    options.stop = stop;
    options.beforePlacing = [] {
        PassJobStep("copy written beside its target");
        return true;
    };
    if (!CopyRegularFile(source, target, options).Ok())
        return false;
    PassJobStep("file copied");
    return true;
}

namespace {

// Copies the open folder's tree into target; true when every file arrived.
bool copyTreeInto(WalkFolder& folder, const QString& target, bool failIfExists)
{
    bool complete = QDir().mkpath(target);
    std::vector<WalkEntry> entries;
    if (!folder.List(entries))
        return complete && !folder.WalkEnded();
    for (const WalkEntry& entry : entries) {
        const QString to = target + QLatin1Char('/') + entry.name;
        if (entry.kind == WalkEntryKind::Folder) {
            WalkFolder child;
            if (folder.Enter(entry, child) == WalkOpen::Opened)
                complete = copyTreeInto(child, to, failIfExists) && complete;
            else
                complete = false;
        } else if (entry.kind != WalkEntryKind::File) {
            complete = false; // links and special files are never copied
        } else if (failIfExists && FileExists(to)) {
            continue;
        } else {
            complete = CopyOneFile(folder.PathOf(entry), to, false) && complete;
        }
    }
    return complete;
}

// Deletes everything in the open folder; links are removed as links.
bool deleteContents(WalkFolder& folder)
{
    std::vector<WalkEntry> entries;
    if (!folder.List(entries))
        return false;
    bool complete = true;
    for (const WalkEntry& entry : entries) {
        if (entry.kind == WalkEntryKind::Folder) {
            WalkFolder child;
            const WalkOpen opened = folder.Enter(entry, child);
            if (opened == WalkOpen::Opened) {
                complete = deleteContents(child) && complete;
                child = WalkFolder();
                complete = folder.RemoveFolderEntry(entry) == 0 && complete;
                continue;
            }
            if (opened != WalkOpen::NotAFolder) {
                complete = opened == WalkOpen::Missing && complete;
                continue;
            }
            // Swapped for a link or a file since it was looked at: removed
            // as such, never entered.
        }
        complete = folder.RemoveEntry(entry) == 0 && complete;
    }
    return complete;
}

} // namespace

bool CopyFolderTree(const QString& source, const QString& target, bool failIfExists)
{
    FolderWalk walk;
    WalkFolder root;
    // A source that is no folder (or none) holds nothing to copy.
    if (walk.OpenRoot(source, FolderWalk::RootLink::Followed, root) != WalkOpen::Opened)
        return QDir().mkpath(target);
    return copyTreeInto(root, target, failIfExists);
}

bool MoveFolderTree(const QString& source, const QString& target)
{
    if (!CopyFolderTree(source, target, false))
        return false;
    return SafeDeleteFolder(source);
}

bool DeleteFolderTree(const QString& folder, bool removeItself)
{
    if (isGuardedRoot(folder))
        return false;
    const QFileInfo self(folder);
    if (self.isSymLink())
        return removeItself && QFile::remove(folder);
    FolderWalk walk;
    WalkFolder root;
    const WalkOpen opened = walk.OpenRoot(folder, FolderWalk::RootLink::Refused, root);
    bool complete = opened != WalkOpen::Opened || deleteContents(root);
    root = WalkFolder();
    if (removeItself)
        complete = QDir().rmdir(folder) && complete;
    return complete;
}

void SetOwnedFolderRoots(const QStringList& roots)
{
    QMutexLocker lock(&rootsMutex);
    ownedRoots() = roots;
}

void AddOwnedFolderRoot(const QString& root)
{
    QMutexLocker lock(&rootsMutex);
    if (!ownedRoots().contains(root))
        ownedRoots().append(root);
}

void SetProgramFolderRoot(const QString& kind, const QString& folder)
{
    QMutexLocker lock(&rootsMutex);
    if (folder.isEmpty())
        programRoots().remove(kind);
    else
        programRoots().insert(kind, folder);
}

QStringList OwnedFolderRoots()
{
    QMutexLocker lock(&rootsMutex);
    QStringList roots = ownedRoots();
    for (const QString& root : std::as_const(programRoots()))
        if (!roots.contains(root))
            roots.append(root);
    return roots;
}

bool IsSafeToDeleteFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isAbsolute() || isGuardedRoot(folder))
        return false;
    const QString resolved = resolvedPath(folder);
    const QString home = canonicalHome();
    for (const QString& root : OwnedFolderRoots()) {
        if (root.trimmed().isEmpty())
            continue;
        // "/" or the home folder as a root would hand over everything in it.
        const QString base = canonicalRoot(root);
        if (base == QLatin1String("/") || base == home)
            continue;
        if (resolved.startsWith(base + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool SafeDeleteFolder(const QString& folder)
{
    if (!IsSafeToDeleteFolder(folder)) {
        ShowAppMessageBox(QStringLiteral("SOMETHING WENT TERRIBLY WRONG HERE: PATH = '") + folder
                              + QLatin1Char('\''),
                          MessageStyleInformation);
        return false;
    }
    return DeleteFolderTree(folder, true);
}

bool RecycleFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFile::moveToTrash(path);
}

bool RecycleFolderTree(const QString& folder)
{
    if (isGuardedRoot(folder))
        return false;
    return QFile::moveToTrash(folder);
}

int DeleteMatchingFiles(const QString& pathWithPattern)
{
    const qsizetype cut = lastSeparator(pathWithPattern);
    const QString folder = cut < 0 ? QStringLiteral(".") : pathWithPattern.left(cut == 0 ? 1 : cut);
    const QString pattern = pathWithPattern.mid(cut + 1);
    if (pattern.isEmpty())
        return 0;
    const QFileInfoList matches = QDir(folder).entryInfoList(
        {pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int tried = 0;
    for (const QFileInfo& entry : matches) {
        if (!entry.isSymLink() && entry.isDir())
            continue;
        QFile::remove(entry.filePath());
        ++tried;
    }
    return tried;
}

int RenameReplacing(const QString& source, const QString& target)
{
    const int error = RenameEntryReplacing(source, target);
    if (error != EXDEV)
        return error;
    int notRemoved = 0;
    const FileCopyResult moved = MoveRegularFile(source, target, {}, &notRemoved);
    if (!moved.Ok())
        return moved.status == FileCopyStatus::Failed ? moved.error : error;
    return notRemoved == 0 ? 0 : EIO;
}

double GetFolderSize(const QString& folder, bool inMegabytes)
{
    double total = 0;
    FolderWalk walk;
    WalkFolder root;
    if (walk.OpenRoot(folder, FolderWalk::RootLink::Followed, root) == WalkOpen::Opened) {
        WalkVisitor visitor;
        visitor.entry = [&total](WalkFolder&, const WalkEntry& entry) {
            if (entry.kind == WalkEntryKind::File)
                total += double(entry.size);
            return WalkStep::Continue;
        };
        WalkTree(root, visitor);
    }
    return inMegabytes ? total / double(1 << 20) : total;
}

void MakeSafeFileName(QString& text, const QString& replacement, bool keepBlanks)
{
    static const QString kNotAllowed = QStringLiteral(":/\\?*\"%><|");
    QString out;
    out.reserve(text.size());
    for (const QChar c : std::as_const(text)) {
        if (kNotAllowed.contains(c))
            out += replacement;
        else if (!keepBlanks && c == QLatin1Char(' '))
            out += QLatin1Char('_');
        else
            out += c;
    }
    text = out;
}

QString SafeFileName(const QString& text, const QString& replacement, bool keepBlanks)
{
    QString copy = text;
    MakeSafeFileName(copy, replacement, keepBlanks);
    return copy;
}

void CopyFilterString(QStringList& list, const QString& text)
{
    list.clear();
    AppendFilterString(list, text);
}

void AppendFilterString(QStringList& list, const QString& text)
{
    if (!text.isEmpty())
        list.append(text);
}

QString ToDialogFilter(const QStringList& list)
{
    QStringList filters;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        QString display = list[i].trimmed();
        if (display.endsWith(QLatin1Char(')'))) {
            const qsizetype open = display.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                display = display.left(open).trimmed();
        }
        const QStringList patterns = list[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters.append(display + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString GetContainingFolder(const QString& path)
{
    return IsDirectory(path) ? path : GetFolderPart(path);
}

QString GetFolderPart(const QString& path)
{
    const qsizetype cut = lastSeparator(path);
    return cut < 0 ? QString() : path.left(cut);
}

QString GetFolderOfPath(const QString& path)
{
    return GetFolderPart(path);
}

QString GetParentFolder(const QString& path)
{
    QString trimmed = path;
    while (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\')))
        trimmed.chop(1);
    return GetFolderPart(trimmed);
}

void RemoveLastPathPart(QString& path)
{
    const qsizetype cut = lastSeparator(path);
    if (cut <= 0)
        return;
    if (cut == 2 && path.at(1) == QLatin1Char(':'))
        return;
    path.truncate(cut);
}
