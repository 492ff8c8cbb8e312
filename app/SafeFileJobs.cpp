#include "app/SafeFileJobs.h"

#include "platform/FileEntries.h"
#include "platform/RenameNoReplace.h"
#include "platform/SafeFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper trees than this are not walked: no collection's folders come near.
constexpr int kMaxDepth = 64;
// Safety copies of one name kept side by side at most.
constexpr int kMaxSafetyCopies = 1000;

bool copyFile(const QString& from, const QString& to, FileJobReport& report, bool replace, bool* taken);

// name for n = 1, else name + "_n" (before the last suffix when asked:
// "before_restore.dat" becomes "before_restore_2.dat").
QString numberedName(const QString& name, int n, bool beforeSuffix)
{
    if (n == 1)
        return name;
    const int dot = beforeSuffix ? int(name.lastIndexOf(QLatin1Char('.'))) : -1;
    const QString number = QStringLiteral("_%1").arg(n);
    return dot > 0 ? name.left(dot) + number + name.mid(dot) : name + number;
}

QMutex hookMutex;
FileJobCopyHook& copyHook()
{
    static FileJobCopyHook hook;
    return hook;
}

int runCopyHook(const QString& from, const QString& to)
{
    FileJobCopyHook hook;
    {
        QMutexLocker lock(&hookMutex);
        hook = copyHook();
    }
    return hook ? hook(from, to) : 0;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool entryExists(const QString& path)
{
    return EntryExists(path);
}

// The path with the links of its existing parents resolved; the last part
// kept as it is. Missing parents are kept in their cleaned form.
QString resolvedParents(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (clean == QLatin1String("/"))
        return clean;
    const QFileInfo info(clean);
    const QString parent = QFileInfo(info.path()).canonicalFilePath();
    const QString base = parent.isEmpty() ? info.path() : parent;
    return base == QLatin1String("/") ? base + info.fileName() : base + QLatin1Char('/') + info.fileName();
}

QString resolvedFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

// The identities of the folder, fully resolved, and of each of its parents
// up to "/". A missing folder is left out (exists cleared) and the list
// starts at its nearest existing parent.
std::vector<FolderIdentity> folderAncestry(const QString& folder, bool& exists)
{
    std::vector<FolderIdentity> chain;
    exists = true;
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString canonical = QFileInfo(path).canonicalFilePath();
    // Every step drops one part of the path, so these loops end.
    while (canonical.isEmpty() && path != QLatin1String("/") && !path.isEmpty()) {
        exists = false;
        path = QFileInfo(path).path();
        canonical = QFileInfo(path).canonicalFilePath();
    }
    if (canonical.isEmpty())
        return chain;
    for (;;) {
        const EntryStatus status = StatusFollowingLinks(canonical);
        if (status.Exists())
            chain.push_back({status.device, status.inode});
        if (canonical == QLatin1String("/") || canonical.isEmpty())
            break;
        canonical = QFileInfo(canonical).path();
    }
    return chain;
}

// Every walk goes through open folder handles: a folder is opened with
// O_NOFOLLOW and its entries are looked at, opened and removed relative to
// that handle, so a folder swapped for a link while the walk runs is never
// entered.

// Opens the entry `name` of the open folder as a folder; -1 with errno set
// (ELOOP or ENOTDIR when it is a link or no folder).
int openFolderAt(int parent, const QByteArray& name)
{
    return ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in the open folder, without "." and "..". False with errno set
// when it cannot be listed.
bool folderNames(int folder, std::vector<QByteArray>& names)
{
    const int handle = ::dup(folder);
    if (handle < 0)
        return false;
    DIR* dir = ::fdopendir(handle);
    if (dir == nullptr) {
        const int error = errno;
        ::close(handle);
        errno = error;
        return false;
    }
    errno = 0;
    while (const struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    errno = error;
    return error == 0;
}

QString childPath(const QString& folder, const QByteArray& name)
{
    return folder + QLatin1Char('/') + QFile::decodeName(name);
}

// Whether the entry exists; the entry itself, a link not followed.
bool entryStatusAt(int parent, const QByteArray& name, struct stat& status)
{
    return ::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool deleteEntryAt(int parent, const QByteArray& name, const QString& shown, FileJobReport& report, int depth);

// Deletes everything in the open folder.
bool deleteContents(int folder, const QString& shown, FileJobReport& report, int depth)
{
    if (depth > kMaxDepth) {
        report.Fail(QStringLiteral("Could not delete"), shown, QStringLiteral("folders nested too deep"));
        return false;
    }
    std::vector<QByteArray> names;
    if (!folderNames(folder, names)) {
        report.FailErrno(QStringLiteral("Could not delete"), shown, errno);
        return false;
    }
    bool complete = true;
    for (const QByteArray& name : names)
        complete = deleteEntryAt(folder, name, childPath(shown, name), report, depth + 1) && complete;
    return complete;
}

bool deleteEntryAt(int parent, const QByteArray& name, const QString& shown, FileJobReport& report, int depth)
{
    struct stat status {};
    if (!entryStatusAt(parent, name, status)) {
        if (errno == ENOENT)
            return true;
        report.FailErrno(QStringLiteral("Could not delete"), shown, errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        const int folder = openFolderAt(parent, name);
        if (folder >= 0) {
            const bool emptied = deleteContents(folder, shown, report, depth);
            ::close(folder);
            if (!emptied)
                return false;
            if (::unlinkat(parent, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
                report.FailErrno(QStringLiteral("Could not delete"), shown, errno);
                return false;
            }
            return true;
        }
        if (errno == ENOENT)
            return true;
        // Swapped for a link or a file since it was looked at: removed as
        // such below, never entered.
        if (errno != ELOOP && errno != ENOTDIR) {
            report.FailErrno(QStringLiteral("Could not delete"), shown, errno);
            return false;
        }
    }
    if (::unlinkat(parent, name.constData(), 0) != 0 && errno != ENOENT) {
        report.FailErrno(QStringLiteral("Could not delete"), shown, errno);
        return false;
    }
    return true;
}

// The folder holding path, opened (its own links followed: the caller has
// judged them), and the last part of path.
int openParentOf(const QString& path, QByteArray& name)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(clean);
    name = QFile::encodeName(info.fileName());
    return ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool deleteEntry(const QString& path, FileJobReport& report)
{
    QByteArray name;
    const int parent = openParentOf(path, name);
    if (parent < 0) {
        if (errno == ENOENT)
            return true;
        report.FailErrno(QStringLiteral("Could not delete"), path, errno);
        return false;
    }
    if (name.isEmpty())
        report.Fail(QStringLiteral("Could not delete"), path, QStringLiteral("no entry of a folder"));
    const bool done = !name.isEmpty() && deleteEntryAt(parent, name, path, report, 0);
    ::close(parent);
    return done;
}

// Reports a copy that did not arrive; a name taken at a kept target is
// told through taken instead, when asked.
bool reportCopy(const FileCopyResult& copied, const QString& from, const QString& to, FileJobReport& report,
                bool* taken)
{
    const QString step = QStringLiteral("Could not copy");
    switch (copied.status) {
    case FileCopyStatus::Copied:
        return true;
    case FileCopyStatus::SourceIsLink:
    case FileCopyStatus::SourceNotRegular:
        report.Fail(step, from, copied.Reason());
        break;
    case FileCopyStatus::TargetTaken:
        if (taken)
            *taken = true;
        else
            report.Fail(step, from, QStringLiteral("%1 already exists").arg(to));
        break;
    case FileCopyStatus::TargetRefused:
        report.Fail(step, to, copied.Reason());
        break;
    case FileCopyStatus::Stopped:
    case FileCopyStatus::Failed:
        report.FailErrno(step, from, copied.error);
        break;
    }
    return false;
}

// Copies the open source folder into the folder `to` (made as needed).
bool copyTree(int source, const QString& from, const QString& to, FileJobReport& report, int depth)
{
    if (depth > kMaxDepth) {
        report.Fail(QStringLiteral("Could not copy"), from, QStringLiteral("folders nested too deep"));
        return false;
    }
    const EntryStatus target = StatusOfEntry(to);
    if (target.Exists() && target.kind != EntryKind::Folder) {
        report.Fail(QStringLiteral("Could not create the folder"), to, QStringLiteral("something else has its name"));
        return false;
    }
    if (!QDir().mkpath(to)) {
        report.Fail(QStringLiteral("Could not create the folder"), to, QStringLiteral("the folder cannot be made"));
        return false;
    }
    std::vector<QByteArray> names;
    if (!folderNames(source, names)) {
        report.FailErrno(QStringLiteral("Could not copy"), from, errno);
        return false;
    }
    std::sort(names.begin(), names.end());
    bool complete = true;
    for (const QByteArray& name : names) {
        const QString sourcePath = childPath(from, name);
        const QString copy = childPath(to, name);
        struct stat status {};
        if (!entryStatusAt(source, name, status)) {
            report.FailErrno(QStringLiteral("Could not copy"), sourcePath, errno);
            complete = false;
        } else if (S_ISLNK(status.st_mode)) {
            report.Fail(QStringLiteral("Not copied"), sourcePath, QStringLiteral("a symbolic link"));
            complete = false;
        } else if (S_ISDIR(status.st_mode)) {
            const int folder = openFolderAt(source, name);
            if (folder < 0) {
                if (errno == ELOOP || errno == ENOTDIR)
                    report.Fail(QStringLiteral("Not copied"), sourcePath, QStringLiteral("no longer a folder"));
                else
                    report.FailErrno(QStringLiteral("Could not copy"), sourcePath, errno);
                complete = false;
                continue;
            }
            complete = copyTree(folder, sourcePath, copy, report, depth + 1) && complete;
            ::close(folder);
        } else {
            if (const int injected = runCopyHook(sourcePath, copy)) {
                report.FailErrno(QStringLiteral("Could not copy"), sourcePath, injected);
                complete = false;
                continue;
            }
            RegularFileSource file = RegularFileSource::OpenAt(source, name);
            if (!file.IsOpen() && file.Refusal() == FileCopyStatus::SourceIsLink) {
                report.Fail(QStringLiteral("Not copied"), sourcePath, QStringLiteral("a symbolic link"));
                complete = false;
                continue;
            }
            complete = reportCopy(CopyRegularFile(file, copy), sourcePath, copy, report, nullptr) && complete;
        }
    }
    return complete;
}

qint64 treeSize(int folder, int depth)
{
    if (depth > kMaxDepth)
        return 0;
    std::vector<QByteArray> names;
    if (!folderNames(folder, names))
        return 0;
    qint64 total = 0;
    for (const QByteArray& name : names) {
        struct stat status {};
        if (!entryStatusAt(folder, name, status))
            continue;
        if (S_ISDIR(status.st_mode)) {
            const int child = openFolderAt(folder, name);
            if (child >= 0) {
                total += treeSize(child, depth + 1);
                ::close(child);
            }
        } else if (S_ISREG(status.st_mode)) {
            total += qint64(status.st_size);
        }
    }
    return total;
}

// Opens a folder given by path; the last part must be a folder itself, not
// a link to one.
int openFolder(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A new private folder inside parent: parent/<prefix>XXXXXX.
QString makePrivateFolder(const QString& parent, const QString& prefix, FileJobReport& report)
{
    int error = 0;
    const QString made = MakeUniqueFolder(parent + QLatin1Char('/') + prefix, &error);
    if (made.isEmpty())
        report.FailErrno(QStringLiteral("Could not create the folder"), parent + QLatin1Char('/') + prefix, error);
    return made;
}

enum class NameAttempt { Done, Taken, Failed };

// Offers the entry's numbered names beside it ("name", "name_2.ext" ...) to
// attempt in turn until it takes one (given back in takenName). A missing
// entry needs nothing and is no failure.
bool takeNumberedName(const QString& path, const QString& name, const QString& step, FileJobReport& report,
                      QString* takenName, const std::function<NameAttempt(const QString& candidate)>& attempt)
{
    if (!entryExists(path))
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    if (ConfinedChild(folder, name).isEmpty()) {
        report.Fail(QStringLiteral("Refused"), name, QStringLiteral("not a plain name"));
        return false;
    }
    for (int n = 1; n <= kMaxSafetyCopies; ++n) {
        const QString candidate = folder + QLatin1Char('/') + numberedName(name, n, true);
        switch (attempt(candidate)) {
        case NameAttempt::Done:
            if (takenName)
                *takenName = candidate;
            return true;
        case NameAttempt::Failed:
            return false;
        case NameAttempt::Taken:
            break;
        }
    }
    report.Fail(step, path, QStringLiteral("every name for it is taken"));
    return false;
}

} // namespace

void FileJobReport::Fail(const QString& step, const QString& path, const QString& reason)
{
    m_lines.append(step + QStringLiteral(": ") + path + QStringLiteral(" (") + reason + QLatin1Char(')'));
}

void FileJobReport::FailErrno(const QString& step, const QString& path, int error)
{
    Fail(step, path, errorText(error));
}

QString FileJobReport::Text(int maxLines) const
{
    if (m_lines.size() <= maxLines)
        return m_lines.join(QLatin1Char('\n'));
    QStringList shown = m_lines.mid(0, maxLines);
    shown.append(QStringLiteral("... and %1 more").arg(m_lines.size() - maxLines));
    return shown.join(QLatin1Char('\n'));
}

bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('|'))
            return false;
    }
    return QFile::encodeName(name).size() <= 255;
}

QString ConfinedChild(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !IsPlainName(name))
        return QString();
    return folder + QLatin1Char('/') + name;
}

bool IsStrictlyInside(const QString& path, const QString& folder)
{
    if (path.trimmed().isEmpty() || folder.trimmed().isEmpty())
        return false;
    const QString inner = resolvedParents(path);
    const QString outer = resolvedFolder(folder);
    if (outer == QLatin1String("/"))
        return inner != outer;
    return inner.startsWith(outer + QLatin1Char('/'));
}

FolderRelation RelateFolders(const QString& first, const QString& second)
{
    bool firstExists = false;
    bool secondExists = false;
    const std::vector<FolderIdentity> firstChain = folderAncestry(first, firstExists);
    const std::vector<FolderIdentity> secondChain = folderAncestry(second, secondExists);
    if (firstChain.empty() || secondChain.empty())
        return FolderRelation::Apart;
    if (firstExists && secondExists && firstChain.front() == secondChain.front())
        return FolderRelation::Same;
    // Whether the folder lies among the strict parents of the other chain.
    const auto among = [](const FolderIdentity& folder, const std::vector<FolderIdentity>& chain, bool chainExists) {
        return std::find(chain.begin() + (chainExists ? 1 : 0), chain.end(), folder) != chain.end();
    };
    if (secondExists && among(secondChain.front(), firstChain, firstExists))
        return FolderRelation::FirstInsideSecond;
    if (firstExists && among(firstChain.front(), secondChain, secondExists))
        return FolderRelation::SecondInsideFirst;
    return FolderRelation::Apart;
}

namespace {

// Whether a delete or trash of path may go ahead: strictly inside folder
// and without "." or ".." parts; a refusal is reported.
bool mayRemoveInside(const QString& path, const QString& folder, FileJobReport& report)
{
    // The path is judged as text, but the kernel resolves "x/.." through a
    // link x: a path with such parts could be judged inside yet lead out.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QLatin1String(".")) || parts.contains(QLatin1String(".."))) {
        report.Fail(QStringLiteral("Refused to delete"), path, QStringLiteral("it holds \".\" or \"..\" parts"));
        return false;
    }
    if (!IsStrictlyInside(path, folder)) {
        report.Fail(QStringLiteral("Refused to delete"), path, QStringLiteral("it does not lie inside ") + folder);
        return false;
    }
    return true;
}

} // namespace

bool DeleteInside(const QString& path, const QString& folder, FileJobReport& report)
{
    return mayRemoveInside(path, folder, report) && deleteEntry(path, report);
}

bool TrashInside(const QString& path, const QString& folder, FileJobReport& report)
{
    if (!mayRemoveInside(path, folder, report))
        return false;
    if (!entryExists(path))
        return true;
    if (!QFile::moveToTrash(path)) {
        report.Fail(QStringLiteral("Could not move to the trash"), path, QStringLiteral("the trash refused it"));
        return false;
    }
    return true;
}

bool LinkOrCopy(const QString& from, const QString& to, FileJobReport& report)
{
    const int error = AddHardLink(from, to);
    if (error == 0)
        return true;
    if (error == EEXIST) {
        report.Fail(QStringLiteral("Could not link"), from, QStringLiteral("%1 already exists").arg(to));
        return false;
    }
    if (error != EPERM && error != EOPNOTSUPP && error != EXDEV && error != EMLINK && error != ENOSYS) {
        report.FailErrno(QStringLiteral("Could not link"), from, error);
        return false;
    }
    bool taken = false;
    const bool copied = copyFile(from, to, report, false, &taken);
    if (taken)
        report.Fail(QStringLiteral("Could not copy"), from, QStringLiteral("%1 already exists").arg(to));
    return copied;
}

bool RemoveFirstName(const QString& path, const QString& kept, const QString& folder, FileJobReport& report)
{
    const EntryStatus first = StatusOfEntry(path);
    const EntryStatus second = StatusOfEntry(kept);
    if (!first.Exists())
        return true;
    if (!second.Exists() || first.size != second.size) {
        report.Fail(QStringLiteral("Kept"), path, QStringLiteral("its second name %1 is not the same file").arg(kept));
        return false;
    }
    return DeleteInside(path, folder, report);
}

QString FreeSafetyCopyPath(const QString& folder, const QString& copyName)
{
    if (ConfinedChild(folder, copyName).isEmpty())
        return QString();
    for (int n = 1; n <= kMaxSafetyCopies; ++n) {
        const QString path = folder + QLatin1Char('/') + numberedName(copyName, n, true);
        if (!entryExists(path))
            return path;
    }
    return QString();
}

bool MoveAside(const QString& path, const QString& asideName, FileJobReport& report, QString* movedTo)
{
    // A name taken between the look and the rename is tried again numbered.
    return takeNumberedName(path, asideName, QStringLiteral("Could not move aside"), report, movedTo,
                            [&path, &report](const QString& aside) {
                                const int error = RenameNoReplace(path, aside);
                                if (error == 0)
                                    return NameAttempt::Done;
                                if (error == EEXIST)
                                    return NameAttempt::Taken;
                                report.FailErrno(QStringLiteral("Could not move aside"), path, error);
                                return NameAttempt::Failed;
                            });
}

bool RenameWithoutReplacing(const QString& from, const QString& to, FileJobReport& report)
{
    const int error = RenameNoReplace(from, to);
    if (error == 0)
        return true;
    if (error == EEXIST)
        report.Fail(QStringLiteral("Could not rename"), from, QStringLiteral("%1 already exists").arg(to));
    else
        report.FailErrno(QStringLiteral("Could not rename"), from, error);
    return false;
}

bool CopyFileChecked(const QString& from, const QString& to, FileJobReport& report)
{
    return copyFile(from, to, report, true, nullptr);
}

namespace {

bool copyFile(const QString& from, const QString& to, FileJobReport& report, bool replace, bool* taken)
{
    if (const int injected = runCopyHook(from, to)) {
        report.FailErrno(QStringLiteral("Could not copy"), from, injected);
        return false;
    }
    FileCopyOptions options;
    options.atTarget = replace ? FileCopyOptions::AtTarget::Replace : FileCopyOptions::AtTarget::Keep;
    return reportCopy(CopyRegularFile(from, to, options), from, to, report, taken);
}

} // namespace

bool CopyTreeChecked(const QString& from, const QString& to, FileJobReport& report, bool missingIsEmpty)
{
    const EntryStatus status = StatusOfEntry(from);
    if (!status.Exists()) {
        if (status.error == ENOENT && missingIsEmpty)
            return true;
        report.FailErrno(QStringLiteral("Could not copy"), from, status.error);
        return false;
    }
    if (status.kind != EntryKind::Folder) {
        report.Fail(QStringLiteral("Could not copy"), from, QStringLiteral("not a folder"));
        return false;
    }
    const int source = openFolder(from);
    if (source < 0) {
        report.FailErrno(QStringLiteral("Could not copy"), from, errno);
        return false;
    }
    const bool complete = copyTree(source, from, to, report, 0);
    ::close(source);
    return complete;
}

qint64 TreeSize(const QString& folder)
{
    const int handle = openFolder(folder);
    if (handle < 0)
        return 0;
    const qint64 total = treeSize(handle, 0);
    ::close(handle);
    return total;
}

StagedReplacement::StagedReplacement(const QString& targetFolder, const QString& safetyName)
    : m_target(QDir::cleanPath(targetFolder))
    , m_safetyName(safetyName)
{
}

StagedReplacement::~StagedReplacement()
{
    FileJobReport ignored;
    if (!m_staging.isEmpty())
        DeleteInside(m_staging, m_target, ignored);
    // After a rolled-back Commit the aside folder is empty again.
    if (!m_committed && !m_aside.isEmpty())
        RemoveEmptyFolder(m_aside);
}

bool StagedReplacement::Begin(FileJobReport& report)
{
    if (!m_staging.isEmpty())
        return true;
    if (!IsPlainName(m_safetyName)) {
        report.Fail(QStringLiteral("Refused"), m_safetyName, QStringLiteral("not a plain name"));
        return false;
    }
    QDir().mkpath(m_target);
    m_staging = makePrivateFolder(m_target, QStringLiteral(".kivo-staging-"), report);
    return !m_staging.isEmpty();
}

QString StagedReplacement::Staged(const QString& name) const
{
    return m_staging.isEmpty() ? QString() : ConfinedChild(m_staging, name);
}

bool StagedReplacement::Commit(const QStringList& names, FileJobReport& report)
{
    if (m_staging.isEmpty() || m_committed) {
        report.Fail(QStringLiteral("Could not replace"), m_target, QStringLiteral("nothing was staged"));
        return false;
    }
    for (const QString& name : names) {
        if (!IsPlainName(name)) {
            report.Fail(QStringLiteral("Refused"), name, QStringLiteral("not a plain name"));
            return false;
        }
    }
    m_aside = makePrivateFolder(m_target, QStringLiteral(".kivo-aside-"), report);
    if (m_aside.isEmpty())
        return false;

    struct Move {
        QString from;
        QString to;
    };
    std::vector<Move> done;
    bool failed = false;
    for (const QString& name : names) {
        const QString live = m_target + QLatin1Char('/') + name;
        const QString staged = m_staging + QLatin1Char('/') + name;
        if (entryExists(live)) {
            if (!RenameWithoutReplacing(live, m_aside + QLatin1Char('/') + name, report)) {
                failed = true;
                break;
            }
            done.push_back({live, m_aside + QLatin1Char('/') + name});
        }
        if (entryExists(staged)) {
            if (!RenameWithoutReplacing(staged, live, report)) {
                failed = true;
                break;
            }
            done.push_back({staged, live});
        }
    }
    if (failed) {
        bool keepFolders = false;
        // Back as it was, in reverse order.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (RenameNoReplace(it->to, it->from) != 0) {
                report.Fail(QStringLiteral("Could not put back"), it->from,
                            QStringLiteral("it is now at ") + it->to);
                keepFolders = true;
            }
        }
        if (keepFolders) {
            // Both folders hold what could not go back: neither is removed.
            m_staging.clear();
            m_aside.clear();
        }
        return false;
    }
    m_committed = true;
    // Everything staged is in place: the staging folder is empty and goes
    // now, so that nothing hidden is left behind the job.
    if (RemoveEmptyFolder(m_staging) == 0)
        m_staging.clear();
    // An older safety copy may be the only copy of older data: the new one
    // takes the first free name of "name", "name_2", "name_3" ...
    int error = EEXIST;
    for (int n = 1; n <= kMaxSafetyCopies && error == EEXIST; ++n) {
        const QString safety = m_target + QLatin1Char('/') + numberedName(m_safetyName, n, false);
        error = RenameNoReplace(m_aside, safety);
        if (error == 0)
            m_aside = safety;
    }
    // The replacement is done; the user is told where the old data is.
    if (error != 0)
        report.Fail(QStringLiteral("The safety copy keeps its temporary name"), m_aside,
                    error == EEXIST ? QStringLiteral("every name for it is taken") : errorText(error));
    return true;
}

QString StagedReplacement::SafetyFolder() const
{
    return m_committed ? m_aside : QString();
}

bool KeepSafetyCopy(const QString& file, const QString& copyName, FileJobReport& report, QString* keptAt)
{
    // An older copy is kept: the new one takes the first free numbered name.
    return takeNumberedName(file, copyName, QStringLiteral("Could not copy"), report, keptAt,
                            [&file, &report](const QString& copy) {
                                bool taken = false;
                                if (copyFile(file, copy, report, false, &taken))
                                    return NameAttempt::Done;
                                return taken ? NameAttempt::Taken : NameAttempt::Failed;
                            });
}

void SetFileJobCopyHook(FileJobCopyHook hook)
{
    QMutexLocker lock(&hookMutex);
    copyHook() = std::move(hook);
}
