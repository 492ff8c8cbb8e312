/*
 * Copies, deletes, renames and replaces files and folders, and turns each failure it meets into a
 * line of a FileJobReport. Deletes first prove that the path lies inside a given folder, then work
 * through the open handles of a folder walk; copies pass the hook that is shared by the whole
 * program under a mutex. Renames and numbered names do not replace an entry that has the name
 * already. StagedReplacement builds on these: Begin makes a staging folder, the caller fills the
 * paths that Staged gives, Commit swaps them in by journaled renames or puts everything back, and
 * the destructor clears what is left.
 */
#include "app/SafeFileJobs.h"

#include "app/FileJobJournal.h"
#include "platform/FileEntries.h"
#include "platform/FolderWalk.h"
#include "platform/JobSteps.h"
#include "platform/RenameNoReplace.h"
#include "platform/SafeFileCopy.h"
#include "platform/StepJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Deeper trees than this are not walked: no collection's folders come near.
constexpr int kMaxDepth = 64;
// Safety copies of one name kept side by side at most.
constexpr int kMaxSafetyCopies = 1000;

// Declared ahead because LinkOrCopy calls it, while its body stands in a later part of the unnamed
// namespace.
bool copyFile(const QString& from, const QString& to, FileJobReport& report, bool replace, bool* taken);

// name for n = 1, else name + "_n" (before the last suffix when asked:
// "before_restore.dat" becomes "before_restore_2.dat").
QString numberedName(const QString& name, int n, bool beforeSuffix)
{
    // The first try uses the name unchanged, so numbers appear only once the plain name is taken.
    if (n == 1)
        return name;
    // The last dot counts: "a.tar.gz" with n = 3 becomes "a.tar_3.gz". A dot at position 0 is no
    // suffix, so ".cover" with n = 2 becomes ".cover_2".
    const int dot = beforeSuffix ? int(name.lastIndexOf(QLatin1Char('.'))) : -1;
    const QString number = QStringLiteral("_%1").arg(n);
    return dot > 0 ? name.left(dot) + number + name.mid(dot) : name + number;
}

// Guards the hook that copyHook() returns; every read or write of it must hold this lock.
QMutex hookMutex;
FileJobCopyHook& copyHook()
{
    static FileJobCopyHook hook;
    return hook;
}

// Gives the errno that the hook wants the copy to fail with, or 0 when there is no hook or it lets
// the copy run.
int runCopyHook(const QString& from, const QString& to)
{
    FileJobCopyHook hook;
    {
        QMutexLocker lock(&hookMutex);
        // The hook is copied under the lock and called after it is released, because a hook that
        // called SetFileJobCopyHook would otherwise lock this non-recursive mutex twice.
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
    // Cleaning folds ".." as text, before any link is resolved; mayRemoveInside therefore turns
    // such paths away before they get here.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (clean == QLatin1String("/"))
        return clean;
    const QFileInfo info(clean);
    // canonicalFilePath is empty for a missing folder, and the cleaned parent is then used
    // unresolved.
    const QString parent = QFileInfo(info.path()).canonicalFilePath();
    const QString base = parent.isEmpty() ? info.path() : parent;
    // The root already ends in a slash, so "/" and "a" must give "/a" and not "//a".
    return base == QLatin1String("/") ? base + info.fileName() : base + QLatin1Char('/') + info.fileName();
}

// Resolves the last part as well, unlike resolvedParents: a containing folder is judged by where
// it really lies, an entry by the folder that holds its name.
QString resolvedFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// Device and inode together tell whether two paths lead to one folder, however they are spelled.
// An inode number is unique only within its own device, so neither is enough alone.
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
    // For "/a/b/c" with "c" missing, exists becomes false and the list holds "/a/b", "/a" and "/",
    // nearest first. RelateFolders relies on this order.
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
        // A parent that cannot be examined is skipped and the climb goes on, so the list can have
        // gaps.
        if (status.Exists())
            chain.push_back({status.device, status.inode});
        if (canonical == QLatin1String("/") || canonical.isEmpty())
            break;
        canonical = QFileInfo(canonical).path();
    }
    return chain;
}

// Every walk goes through the folder walk's open handles: a folder's
// entries are looked at, opened and removed relative to its handle, so a
// folder swapped for a link while the walk runs is never entered.

FolderWalkOptions walkOptions()
{
    // Deleting, copying and measuring share this depth limit.
    FolderWalkOptions options;
    options.maxDepth = kMaxDepth;
    return options;
}

// Why a folder's entries could not be listed.
QString listFailure(const WalkFolder& folder)
{
    // A walk that ended early is explained in words, since here it is the number of entries and
    // not a system error that stopped it.
    if (folder.WalkEnded())
        return QStringLiteral("too many entries");
    return errorText(folder.Error());
}

// Declared ahead because deleteContents and deleteEntryAt call each other, one level deeper each
// time.
bool deleteEntryAt(WalkFolder& parent, const WalkEntry& entry, FileJobReport& report);

// Deletes everything in the open folder.
bool deleteContents(WalkFolder& folder, FileJobReport& report)
{
    // The whole list is read before the first removal, so the folder is not changed while it is
    // being listed.
    std::vector<WalkEntry> entries;
    if (!folder.List(entries)) {
        report.Fail(QStringLiteral("Could not delete"), folder.Path(), listFailure(folder));
        return false;
    }
    // The call stands left of "&&" in the loop below, so one failed entry does not keep the others
    // from being deleted; the result only remembers that something is left.
    bool complete = true;
    for (const WalkEntry& entry : entries)
        complete = deleteEntryAt(folder, entry, report) && complete;
    return complete;
}

// True means that the entry is gone, whoever removed it; that is why ENOENT counts as success
// throughout.
bool deleteEntryAt(WalkFolder& parent, const WalkEntry& entry, FileJobReport& report)
{
    const QString shown = parent.PathOf(entry);
    if (entry.kind == WalkEntryKind::Folder) {
        WalkFolder folder;
        switch (parent.Enter(entry, folder)) {
        case WalkOpen::Opened: {
            const bool emptied = deleteContents(folder, report);
            // Lets go of the open folder before its own entry is removed from the parent.
            folder = WalkFolder();
            // The failure inside was already reported, and a folder that still holds entries
            // cannot be removed, so a second line would add nothing.
            if (!emptied)
                return false;
            const int error = parent.RemoveFolderEntry(entry);
            if (error != 0 && error != ENOENT) {
                report.FailErrno(QStringLiteral("Could not delete"), shown, error);
                return false;
            }
            return true;
        }
        case WalkOpen::Missing:
            return true;
        case WalkOpen::NotAFolder:
            // Swapped for a link or a file since it was looked at: removed
            // as such below, never entered.
            break;
        case WalkOpen::TooDeep:
            report.Fail(QStringLiteral("Could not delete"), shown, QStringLiteral("folders nested too deep"));
            return false;
        case WalkOpen::Ended:
        case WalkOpen::Failed:
            report.FailErrno(QStringLiteral("Could not delete"), shown, parent.Error());
            return false;
        }
    }
    // Reached by everything that is not a folder, and by a folder entry that turned out to be
    // something else when it was entered.
    const int error = parent.RemoveEntry(entry);
    if (error != 0 && error != ENOENT) {
        report.FailErrno(QStringLiteral("Could not delete"), shown, error);
        return false;
    }
    return true;
}

bool deleteEntry(const QString& path, FileJobReport& report)
{
    // The folder holding path is opened with its own links followed (the
    // caller has judged them); the last part is the entry itself.
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString name = info.fileName();
    // The root has no last part and no parent to remove it from, so it is refused here.
    if (name.isEmpty()) {
        report.Fail(QStringLiteral("Could not delete"), path, QStringLiteral("no entry of a folder"));
        return false;
    }
    FolderWalk walk(walkOptions());
    WalkFolder parent;
    switch (walk.OpenRoot(info.path(), FolderWalk::RootLink::Followed, parent)) {
    case WalkOpen::Opened:
        break;
    case WalkOpen::Missing:
        // Without the parent folder there can be no entry in it, so the delete counts as done.
        return true;
    default:
        report.FailErrno(QStringLiteral("Could not delete"), path, walk.RootError());
        return false;
    }
    WalkEntry entry;
    // Looks the name up relative to the open parent, so the removal below works in the same folder
    // that was opened.
    if (!parent.Look(name, entry)) {
        if (parent.Error() == ENOENT)
            return true;
        report.FailErrno(QStringLiteral("Could not delete"), path, parent.Error());
        return false;
    }
    return deleteEntryAt(parent, entry, report);
}

// Reports a copy that did not arrive; a name taken at a kept target is
// told through taken instead, when asked.
bool reportCopy(const FileCopyResult& copied, const QString& from, const QString& to, FileJobReport& report,
                bool* taken)
{
    // Refusals carry the result's own words, the last two cases its errno. A refused target is
    // reported under the target's path, the other failures under the source's.
    const QString step = QStringLiteral("Could not copy");
    switch (copied.status) {
    case FileCopyStatus::Copied:
        return true;
    case FileCopyStatus::SourceIsLink:
    case FileCopyStatus::SourceNotRegular:
        report.Fail(step, from, copied.Reason());
        break;
    case FileCopyStatus::TargetTaken:
        // With taken given, no line is added: the caller either tries another name or must report
        // the clash itself.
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
bool copyTree(WalkFolder& source, const QString& to, FileJobReport& report)
{
    const QString& from = source.Path();
    // An existing folder is copied into and keeps its other entries; anything else with that name
    // ends this branch before a file is written.
    const EntryStatus target = StatusOfEntry(to);
    if (target.Exists() && target.kind != EntryKind::Folder) {
        report.Fail(QStringLiteral("Could not create the folder"), to, QStringLiteral("something else has its name"));
        return false;
    }
    if (!QDir().mkpath(to)) {
        report.Fail(QStringLiteral("Could not create the folder"), to, QStringLiteral("the folder cannot be made"));
        return false;
    }
    std::vector<WalkEntry> entries;
    if (!source.List(entries)) {
        report.Fail(QStringLiteral("Could not copy"), from, listFailure(source));
        return false;
    }
    // As in deleting, a failed entry does not stop its siblings. The copy then holds what could be
    // copied, and false tells the caller that it is incomplete.
    bool complete = true;
    for (const WalkEntry& entry : entries) {
        const QString sourcePath = source.PathOf(entry);
        const QString copy = to + QLatin1Char('/') + entry.name;
        // Asked before the kind, so that a link is never entered as a folder or copied as a file.
        // Leaving one out makes the copy incomplete.
        if (entry.link) {
            report.Fail(QStringLiteral("Not copied"), sourcePath, QStringLiteral("a symbolic link"));
            complete = false;
        } else if (entry.kind == WalkEntryKind::Folder) {
            WalkFolder folder;
            switch (source.Enter(entry, folder)) {
            case WalkOpen::Opened:
                complete = copyTree(folder, copy, report) && complete;
                break;
            case WalkOpen::NotAFolder:
                report.Fail(QStringLiteral("Not copied"), sourcePath, QStringLiteral("no longer a folder"));
                complete = false;
                break;
            case WalkOpen::TooDeep:
                report.Fail(QStringLiteral("Could not copy"), sourcePath, QStringLiteral("folders nested too deep"));
                complete = false;
                break;
            // A folder that vanished since the listing lands here too: for a delete that is
            // success, for a copy it is lost content.
            default:
                report.FailErrno(QStringLiteral("Could not copy"), sourcePath, source.Error());
                complete = false;
                break;
            }
        } else {
            // The hook is asked here because these files go straight to CopyRegularFile and not
            // through copyFile.
            if (const int injected = runCopyHook(sourcePath, copy)) {
                report.FailErrno(QStringLiteral("Could not copy"), sourcePath, injected);
                complete = false;
                continue;
            }
            // Opened relative to the folder's handle, so the file comes from the folder that was
            // listed even if its path leads elsewhere by now.
            RegularFileSource file = RegularFileSource::OpenAt(source.Handle(), entry.nativeName);
            // Catches an entry that became a link after the listing and gives it the same message
            // as above. Other refusals are left to CopyRegularFile and reportCopy.
            if (!file.IsOpen() && file.Refusal() == FileCopyStatus::SourceIsLink) {
                report.Fail(QStringLiteral("Not copied"), sourcePath, QStringLiteral("a symbolic link"));
                complete = false;
                continue;
            }
            // No taken flag is passed, so a target name that is already in use becomes a report
            // line and not a silent skip.
            complete = reportCopy(CopyRegularFile(file, copy), sourcePath, copy, report, nullptr) && complete;
        }
    }
    return complete;
}

// A new private folder inside parent: parent/<prefix>XXXXXX. Its name is
// chosen first and handed to noteFirst, which must agree (by noting it in a
// journal) before the folder is made.
QString makePrivateFolder(const QString& parent, const QString& prefix, FileJobReport& report,
                          const std::function<bool(const QString& path)>& noteFirst)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Starts as EEXIST so that the loop runs at least once; a clash draws a new name, any other
    // error ends the tries.
    int error = EEXIST;
    for (int attempt = 0; attempt < kMaxSafetyCopies && error == EEXIST; ++attempt) {
        QString name = prefix;
        // sizeof counts the closing zero byte of the 62 letters and digits, so 63 - 1 gives
        // indexes from 0 to 61.
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const QString path = parent + QLatin1Char('/') + name;
        // Noting first means that a stop right after the folder is made leaves no folder the
        // journal does not know. The price is that the journal may name a folder that was never
        // made.
        if (!noteFirst(path)) {
            report.Fail(QStringLiteral("Could not create the folder"), path, QStringLiteral("the job's journal cannot be written"));
            return QString();
        }
        // Mode 0700 lets only the owner enter the folder while data passes through it.
        error = MakeFolder(path, 0700);
        if (error == 0)
            return path;
    }
    report.FailErrno(QStringLiteral("Could not create the folder"), parent + QLatin1Char('/') + prefix, error);
    return QString();
}

// Taken asks for the next number. Failed ends the search, and the attempt must have reported why,
// because takeNumberedName adds no line for it.
enum class NameAttempt { Done, Taken, Failed };

// Offers the entry's numbered names beside it ("name", "name_2.ext" ...) to
// attempt in turn until it takes one (given back in takenName). A missing
// entry needs nothing and is no failure.
bool takeNumberedName(const QString& path, const QString& name, const QString& step, FileJobReport& report,
                      QString* takenName, const std::function<NameAttempt(const QString& candidate)>& attempt)
{
    // takenName stays untouched in this case, so a true result does not prove that a name was
    // used.
    if (!entryExists(path))
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    // Only the check matters here; the path it returns is not used. Without it a name with a slash
    // could lead to another folder.
    if (ConfinedChild(folder, name).isEmpty()) {
        report.Fail(QStringLiteral("Refused"), name, QStringLiteral("not a plain name"));
        return false;
    }
    for (int n = 1; n <= kMaxSafetyCopies; ++n) {
        // For "old.dat" the offers are "old.dat", "old_2.dat" and so on up to "old_1000.dat".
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
    // Step "Could not copy", path "/a/b" and reason "not a folder" give "Could not copy: /a/b (not
    // a folder)".
    m_lines.append(step + QStringLiteral(": ") + path + QStringLiteral(" (") + reason + QLatin1Char(')'));
}

void FileJobReport::FailErrno(const QString& step, const QString& path, int error)
{
    Fail(step, path, errorText(error));
}

QString FileJobReport::Text(int maxLines) const
{
    // The closing line comes on top of maxLines: 12 lines with a limit of 10 give ten lines and
    // "... and 2 more".
    if (m_lines.size() <= maxLines)
        return m_lines.join(QLatin1Char('\n'));
    QStringList shown = m_lines.mid(0, maxLines);
    shown.append(QStringLiteral("... and %1 more").arg(m_lines.size() - maxLines));
    return shown.join(QLatin1Char('\n'));
}

bool IsPlainName(const QString& name)
{
    // "." and ".." are valid parts of a path but name the folder itself or its parent, so joining
    // one to a folder would not give a child of it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('|'))
            return false;
    }
    // The limit counts encoded bytes, not characters: in UTF-8, 128 letters of two bytes each make
    // 256 and are refused.
    return QFile::encodeName(name).size() <= 255;
}

QString ConfinedChild(const QString& folder, const QString& name)
{
    // The empty result is the refusal, and callers must test for it before they use the path.
    if (folder.isEmpty() || !IsPlainName(name))
        return QString();
    return folder + QLatin1Char('/') + name;
}

bool IsStrictlyInside(const QString& path, const QString& folder)
{
    if (path.trimmed().isEmpty() || folder.trimmed().isEmpty())
        return false;
    // The entry's last part is not resolved: a link that lies in the folder counts as inside
    // wherever it points, which fits deleteEntry, as that removes the link itself.
    const QString inner = resolvedParents(path);
    const QString outer = resolvedFolder(folder);
    // The root needs its own case, because adding a slash to it would give "//", which no cleaned
    // path starts with.
    if (outer == QLatin1String("/"))
        return inner != outer;
    // The added slash keeps "/data/films2" from counting as inside "/data/films", and it also
    // makes the folder itself not inside.
    return inner.startsWith(outer + QLatin1Char('/'));
}

FolderRelation RelateFolders(const QString& first, const QString& second)
{
    bool firstExists = false;
    bool secondExists = false;
    const std::vector<FolderIdentity> firstChain = folderAncestry(first, firstExists);
    const std::vector<FolderIdentity> secondChain = folderAncestry(second, secondExists);
    // An empty list means that not even the root could be resolved, so nothing can be compared.
    if (firstChain.empty() || secondChain.empty())
        return FolderRelation::Apart;
    // Both must exist: the front of a missing folder's list is one of its parents, and two missing
    // folders in one place would look the same.
    if (firstExists && secondExists && firstChain.front() == secondChain.front())
        return FolderRelation::Same;
    // Whether the folder lies among the strict parents of the other chain.
    const auto among = [](const FolderIdentity& folder, const std::vector<FolderIdentity>& chain, bool chainExists) {
        // An existing folder heads its own list and is skipped; for a missing one the front is
        // already a true parent. With "/a/new" missing and "/a" as the second folder, the search
        // starts at "/a" and finds it.
        return std::find(chain.begin() + (chainExists ? 1 : 0), chain.end(), folder) != chain.end();
    };
    // A missing folder cannot be the outer one, because its front entry stands for a parent. Two
    // missing folders therefore come out as Apart.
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
    // Only whole parts count, so a file called "a..b" passes.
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
    // The check stands first, so a refused path is never opened.
    return mayRemoveInside(path, folder, report) && deleteEntry(path, report);
}

bool TrashInside(const QString& path, const QString& folder, FileJobReport& report)
{
    if (!mayRemoveInside(path, folder, report))
        return false;
    // A missing entry counts as done, as in DeleteInside, but only after the path has passed the
    // check.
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
    // A hard link is tried first because it needs no second copy of the data.
    const int error = AddHardLink(from, to);
    if (error == 0)
        return true;
    if (error == EEXIST) {
        report.Fail(QStringLiteral("Could not link"), from, QStringLiteral("%1 already exists").arg(to));
        return false;
    }
    // These errors mean that a link cannot be made here, for example across two file systems
    // (EXDEV) or at the limit of names for one file (EMLINK), while a copy still may work. Any
    // other error ends the job.
    if (error != EPERM && error != EOPNOTSUPP && error != EXDEV && error != EMLINK && error != ENOSYS) {
        report.FailErrno(QStringLiteral("Could not link"), from, error);
        return false;
    }
    bool taken = false;
    const bool copied = copyFile(from, to, report, false, &taken);
    // copyFile stays silent about a taken name once it is given the flag, so the line is added
    // here.
    if (taken)
        report.Fail(QStringLiteral("Could not copy"), from, QStringLiteral("%1 already exists").arg(to));
    return copied;
}

bool RemoveFirstName(const QString& path, const QString& kept, const QString& folder, FileJobReport& report)
{
    const EntryStatus first = StatusOfEntry(path);
    const EntryStatus second = StatusOfEntry(kept);
    // A first name that is already gone leaves nothing to do, even if the second is missing too.
    if (!first.Exists())
        return true;
    // The first name goes only while the kept one exists with the same size; otherwise the data
    // could lose its last name.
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
    // This only looks and reserves nothing: the name is free at this moment, and whoever uses it
    // must still be ready to find it taken. An empty result means a refused name or 1000 taken
    // ones.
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
                                // The rename itself finds out whether the name is free, so no gap
                                // lies between a check and the move.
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
    // The errno text would not say which name is in the way, so this case names the target.
    if (error == EEXIST)
        report.Fail(QStringLiteral("Could not rename"), from, QStringLiteral("%1 already exists").arg(to));
    else
        report.FailErrno(QStringLiteral("Could not rename"), from, error);
    return false;
}

bool CopyFileChecked(const QString& from, const QString& to, FileJobReport& report)
{
    // This is the copy that may replace an existing target, so it needs no taken flag.
    return copyFile(from, to, report, true, nullptr);
}

namespace {

bool copyFile(const QString& from, const QString& to, FileJobReport& report, bool replace, bool* taken)
{
    // Asked before the target is touched, so a failure from the hook leaves it as it was.
    if (const int injected = runCopyHook(from, to)) {
        report.FailErrno(QStringLiteral("Could not copy"), from, injected);
        return false;
    }
    FileCopyOptions options;
    // Keep gives TargetTaken for a name in use, which the numbered copies need in order to move on
    // to the next name.
    options.atTarget = replace ? FileCopyOptions::AtTarget::Replace : FileCopyOptions::AtTarget::Keep;
    options.beforePlacing = [] {
        PassJobStep("copy written beside its target");
        return true;
    };
    if (!reportCopy(CopyRegularFile(from, to, options), from, to, report, taken))
        return false;
    PassJobStep("file copied");
    return true;
}

} // namespace

bool CopyTreeChecked(const QString& from, const QString& to, FileJobReport& report, bool missingIsEmpty)
{
    const EntryStatus status = StatusOfEntry(from);
    if (!status.Exists()) {
        // Only ENOENT proves that the folder is missing; an error such as a denied permission
        // still fails. Nothing is made at the target in this case.
        if (status.error == ENOENT && missingIsEmpty)
            return true;
        report.FailErrno(QStringLiteral("Could not copy"), from, status.error);
        return false;
    }
    if (status.kind != EntryKind::Folder) {
        report.Fail(QStringLiteral("Could not copy"), from, QStringLiteral("not a folder"));
        return false;
    }
    FolderWalk walk(walkOptions());
    WalkFolder source;
    // Refusing a link at the root also covers a folder that was swapped for one after the look
    // above.
    if (walk.OpenRoot(from, FolderWalk::RootLink::Refused, source) != WalkOpen::Opened) {
        report.FailErrno(QStringLiteral("Could not copy"), from, walk.RootError());
        return false;
    }
    return copyTree(source, to, report);
}

qint64 TreeSize(const QString& folder)
{
    FolderWalk walk(walkOptions());
    WalkFolder root;
    // A folder that cannot be opened gives 0 just like an empty one, so 0 does not prove that
    // there is nothing in it.
    if (walk.OpenRoot(folder, FolderWalk::RootLink::Refused, root) != WalkOpen::Opened)
        return 0;
    qint64 total = 0;
    WalkVisitor visitor;
    visitor.entry = [&total](WalkFolder&, const WalkEntry& entry) {
        if (entry.kind == WalkEntryKind::File)
            total += entry.size;
        return WalkStep::Continue;
    };
    WalkTree(root, visitor);
    return total;
}

// Nothing is made on disk until Begin. Cleaning drops a trailing slash, so the paths built from
// m_target get exactly one.
StagedReplacement::StagedReplacement(const QString& targetFolder, const QString& safetyName)
    : m_target(QDir::cleanPath(targetFolder))
    , m_safetyName(safetyName)
{
}

StagedReplacement::~StagedReplacement()
{
    // A destructor has no caller to tell, so failures to clean up are dropped.
    FileJobReport ignored;
    // The folders go before the journal does, so a stop in between still leaves them noted.
    if (!m_staging.isEmpty())
        DeleteInside(m_staging, m_target, ignored);
    // After a rolled-back Commit the aside folder is empty again.
    if (!m_committed && !m_aside.isEmpty())
        RemoveEmptyFolder(m_aside);
    // What could not be put back stays noted, for the next start to try.
    if (m_journal && !m_keepJournal)
        m_journal->Remove();
}

bool StagedReplacement::Begin(FileJobReport& report)
{
    // A second call keeps the folder that was made, with everything staged in it.
    if (!m_staging.isEmpty())
        return true;
    if (!IsPlainName(m_safetyName)) {
        report.Fail(QStringLiteral("Refused"), m_safetyName, QStringLiteral("not a plain name"));
        return false;
    }
    // The result is not looked at: if the target cannot be made, making the staging folder in it
    // fails and is reported.
    QDir().mkpath(m_target);
    m_journal = std::make_unique<FileJobJournal>();
    // The folder lies inside the target so that Commit can move entries by rename instead of
    // copying them.
    m_staging = makePrivateFolder(m_target, QStringLiteral(".kivo-staging-"), report,
                                  [this](const QString& path) { return m_journal->NoteStaging(path); });
    if (m_staging.isEmpty())
        return false;
    PassJobStep("staging folder made");
    return true;
}

QString StagedReplacement::Staged(const QString& name) const
{
    // Empty before Begin, for a name that is not plain, and after a Commit that removed the
    // staging folder.
    return m_staging.isEmpty() ? QString() : ConfinedChild(m_staging, name);
}

bool StagedReplacement::Commit(const QStringList& names, FileJobReport& report)
{
    // A replacement commits once; another one needs a new object.
    if (m_staging.isEmpty() || m_committed) {
        report.Fail(QStringLiteral("Could not replace"), m_target, QStringLiteral("nothing was staged"));
        return false;
    }
    // All names are checked before the first move, so a bad one changes nothing.
    for (const QString& name : names) {
        if (!IsPlainName(name)) {
            report.Fail(QStringLiteral("Refused"), name, QStringLiteral("not a plain name"));
            return false;
        }
    }
    const QString safety = m_target + QLatin1Char('/') + m_safetyName;
    // The journal gets the final safety name together with the temporary one, before anything is
    // moved.
    m_aside = makePrivateFolder(m_target, QStringLiteral(".kivo-aside-"), report,
                                [this, &safety](const QString& path) { return m_journal->NoteAside(path, safety); });
    if (m_aside.isEmpty())
        return false;

    struct Move {
        QString from;
        QString to;
    };
    // Holds only the renames that succeeded, in their order, which is what the way back needs.
    std::vector<Move> done;
    bool failed = false;
    // Each rename is noted before it is made.
    const auto rename = [this, &report, &done](const QString& from, const QString& to) {
        // Without the note a stop after the rename would leave a move that the journal does not
        // know, so a failed note prevents the rename.
        if (!m_journal->NoteRename(from, to)) {
            report.Fail(QStringLiteral("Could not rename"), from, QStringLiteral("the job's journal cannot be written"));
            return false;
        }
        if (!RenameWithoutReplacing(from, to, report))
            return false;
        done.push_back({from, to});
        PassJobStep("entry swapped");
        return true;
    };
    for (const QString& name : names) {
        const QString live = m_target + QLatin1Char('/') + name;
        const QString staged = m_staging + QLatin1Char('/') + name;
        // The old entry must leave first, because the second rename refuses a name in use. For
        // "kivo.dat" the live file goes to the aside folder, then the staged one takes its place.
        // With no staged entry the name simply leaves the target; with no live one it is only
        // added.
        if (entryExists(live) && !rename(live, m_aside + QLatin1Char('/') + name)) {
            failed = true;
            break;
        }
        if (entryExists(staged) && !rename(staged, live)) {
            failed = true;
            break;
        }
    }
    // The renames reach the disk before the commit point does.
    if (!failed) {
        for (const QString& folder : {m_target, m_aside, m_staging})
            SyncFolder(folder);
    }
    // This note is the commit point. If it cannot be written, the swaps are undone although all of
    // them worked.
    if (!failed && !m_journal->NoteCommit()) {
        report.Fail(QStringLiteral("Could not replace"), m_target, QStringLiteral("the job's journal cannot be written"));
        failed = true;
    }
    if (failed) {
        bool keepFolders = false;
        // Back as it was, in reverse order.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            // The new entry has to leave the live name before the old one can return to it, hence
            // the reverse order. One failure does not stop the others from going back.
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
            // Clearing the two paths above keeps the destructor from deleting data, and this keeps
            // the journal that says where it belongs.
            m_keepJournal = true;
        }
        return false;
    }
    // From here on the destructor leaves the aside folder alone, since it now holds the old data.
    m_committed = true;
    PassJobStep("replacement committed");
    // Everything staged is in place: the staging folder is empty and goes
    // now, so that nothing hidden is left behind the job.
    if (RemoveEmptyFolder(m_staging) == 0)
        m_staging.clear();
    // An older safety copy may be the only copy of older data: the new one
    // takes the first free name of "name", "name_2", "name_3" ...
    QString named;
    const int error = RenameToSafetyName(m_aside, safety, &named);
    // SafetyFolder then gives the final name; after a failed rename it gives the temporary one,
    // where the data still is.
    if (error == 0)
        m_aside = named;
    // The replacement is done; the user is told where the old data is.
    if (error != 0)
        report.Fail(QStringLiteral("The safety copy keeps its temporary name"), m_aside,
                    error == EEXIST ? QStringLiteral("every name for it is taken") : errorText(error));
    // A failed renaming of the safety copy does not undo the replacement, so the result is true
    // even with a line in the report.
    return true;
}

bool StagedReplacement::NoteDatabaseList(const QString& databasesFolder)
{
    // Works only between Begin, which makes the journal, and a successful Commit; otherwise it
    // returns false and notes nothing.
    return m_journal && !m_committed && m_journal->NoteDatabaseList(databasesFolder);
}

int RenameToSafetyName(const QString& path, const QString& safetyPath, QString* newPath)
{
    int error = EEXIST;
    for (int n = 1; n <= kMaxSafetyCopies && error == EEXIST; ++n) {
        // The number goes at the very end, because this is a whole path and a dot in it could
        // belong to a parent folder: "/data/before_restore" becomes "/data/before_restore_2".
        const QString candidate = numberedName(safetyPath, n, false);
        error = RenameNoReplace(path, candidate);
        if (error == 0 && newPath)
            *newPath = candidate;
    }
    // 0 means renamed, EEXIST that all 1000 names are taken, and any other value is the error that
    // ended the tries.
    return error;
}

QString StagedReplacement::SafetyFolder() const
{
    // Empty until the commit. The folder is there even when no live entry was replaced, and then
    // it holds nothing.
    return m_committed ? m_aside : QString();
}

bool KeepSafetyCopy(const QString& file, const QString& copyName, FileJobReport& report, QString* keptAt)
{
    // An older copy is kept: the new one takes the first free numbered name.
    return takeNumberedName(file, copyName, QStringLiteral("Could not copy"), report, keptAt,
                            [&file, &report](const QString& copy) {
                                // Tells a name in use, which leads to the next number, from a real
                                // copy error, which copyFile has reported and which ends the
                                // search.
                                bool taken = false;
                                if (copyFile(file, copy, report, false, &taken))
                                    return NameAttempt::Done;
                                return taken ? NameAttempt::Taken : NameAttempt::Failed;
                            });
}

void SetFileJobCopyHook(FileJobCopyHook hook)
{
    // An empty hook turns the feature off. A copy that has already fetched the former hook still
    // runs that one.
    QMutexLocker lock(&hookMutex);
    copyHook() = std::move(hook);
}
