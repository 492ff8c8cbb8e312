#pragma once
// The one kit for every job that deletes or replaces the user's files (the
// databases' folders, backups, restores, moving the base location, removing
// unused pictures and photos):
//
// - paths are confined: a name from outside becomes a path only when it is a
//   plain name, and a delete happens only strictly inside a given folder;
// - a rename never replaces what is at its target;
// - replacing a set of entries goes through a staging folder that is filled
//   and checked first, then swapped in, the old entries kept as a safety copy;
// - every failure is written into a report that names the step, the path and
//   the system's reason, and a job counts as done only when its report is
//   empty.
//
// Nothing here follows a symbolic link or reads a special file; every walk is
// bounded in depth and goes through open folder handles, so a folder swapped
// for a link while it runs is never entered.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FileJobJournal;

// The failures of one job, in the order they happened.
class FileJobReport
{
public:
    // One failure: what was being done, the path, and why (a system error
    // text, or the kit's own reason).
    void Fail(const QString& step, const QString& path, const QString& reason);
    void FailErrno(const QString& step, const QString& path, int error);

    bool Ok() const { return m_lines.isEmpty(); }
    const QStringList& Failures() const { return m_lines; }
    // The failures one per line, at most `maxLines` of them and a line with
    // the number left out.
    QString Text(int maxLines = 12) const;

private:
    QStringList m_lines;
};

// A name that may become one level of a path: not empty, not "." or "..",
// without "/", "\", "|" or control characters, at most 255 bytes in UTF-8.
bool IsPlainName(const QString& name);

// folder + "/" + name when the name is plain, else empty.
QString ConfinedChild(const QString& folder, const QString& name);

// True when path lies strictly inside folder (never the folder itself),
// judged after resolving the links of both paths' existing parents; the last
// part of path is not resolved, so a link inside folder counts as inside.
bool IsStrictlyInside(const QString& path, const QString& folder);

// How two folders lie to each other, judged by the folders' identity (device
// and inode) after resolving every link, for the folder and each of its
// parents: one folder under two spellings (another case on a FAT disk, a
// bind mount, a link to it) is the same folder. A folder that does not exist
// yet is never the same as another, but lies inside its existing parents.
enum class FolderRelation { Apart, Same, FirstInsideSecond, SecondInsideFirst };
FolderRelation RelateFolders(const QString& first, const QString& second);

// Deletes the file, link or folder tree at path when it lies strictly inside
// folder (links are removed as links, never entered); a path with "." or
// ".." parts is refused. A path that does not exist is not a failure. True
// when nothing of it is left.
bool DeleteInside(const QString& path, const QString& folder, FileJobReport& report);

// Renames without ever replacing: fails when anything exists at the target.
bool RenameWithoutReplacing(const QString& from, const QString& to, FileJobReport& report);

// Copies one regular file; the target is written beside itself and renamed
// into place only when complete (an existing target is replaced only then).
// A source that is a link or not a regular file is a failure, as is a link,
// folder or special file at the target (never written through or replaced).
bool CopyFileChecked(const QString& from, const QString& to, FileJobReport& report);

// Copies the tree of from into to (created as needed), replacing files of
// the same name. Links and special files are not copied and are failures,
// as is every file that could not be copied; the walk goes on after a
// failure. A missing source is no failure when missingIsEmpty is set.
// True when every file arrived.
bool CopyTreeChecked(const QString& from, const QString& to, FileJobReport& report, bool missingIsEmpty = true);

// The total size in bytes of the regular files of a tree (links not counted).
qint64 TreeSize(const QString& folder);

// Replacing some entries of a folder as one step. Begin makes a private
// staging folder inside the target folder; the caller fills it with the new
// entries (by their plain names) and checks them; Commit then moves each
// named old entry aside and each staged entry into its place. When a rename
// of Commit fails, everything already moved goes back and the target is as
// before. After a Commit the old entries stay, as the safety copy, in the
// folder `safetyName` of the target, or "safetyName_2", "_3" ... when older
// safety copies hold those names (an older copy is never deleted). The
// staging folder is removed when the object dies.
//
// The job keeps a journal (app/FileJobJournal.h) from Begin on: a process
// killed while files are copied into the staging folder, or between the
// renames of Commit, leaves the target as it was before the Commit (or,
// killed after the last rename, as after it) once the next start settled
// it, and none of the job's hidden folders behind.
class StagedReplacement
{
public:
    StagedReplacement(const QString& targetFolder, const QString& safetyName);
    ~StagedReplacement();
    StagedReplacement(const StagedReplacement&) = delete;
    StagedReplacement& operator=(const StagedReplacement&) = delete;

    bool Begin(FileJobReport& report);
    QString StagingFolder() const { return m_staging; }
    // The staged path of a plain name; empty before Begin or for a name that
    // is not plain.
    QString Staged(const QString& name) const;

    // Swaps the named entries: each name's old entry (when there is one) goes
    // aside, the staged one (when there is one) comes in. True when done;
    // then the report holds a line only when the safety copy could not take
    // its name and stays in its hidden folder (SafetyFolder names it).
    bool Commit(const QStringList& names, FileJobReport& report);
    // Notes, after Begin and before Commit, that the swap replaces the
    // folder of the further databases: a start that finishes it after a
    // kill brings the stored database list into agreement with that folder
    // (app/FileJobJournal.h).
    bool NoteDatabaseList(const QString& databasesFolder);
    // Where the old entries are after a Commit.
    QString SafetyFolder() const;

private:
    QString m_target;
    QString m_safetyName;
    QString m_staging;
    QString m_aside;
    bool m_committed = false;
    bool m_keepJournal = false;
    std::unique_ptr<FileJobJournal> m_journal;
};

// Renames the entry at path to safetyPath, or when older safety copies hold
// that name to the first free of "name_2", "name_3" ... (before no suffix).
// 0 when done (newPath, when given, receives the name taken), else the
// system's error, EEXIST when every name is taken.
int RenameToSafetyName(const QString& path, const QString& safetyPath, QString* newPath = nullptr);

// Copies the file to `copyName` in its own folder as a safety copy before it
// is replaced; when older copies hold that name, the copy takes the first
// free of "name_2.ext", "name_3.ext" ... (an older copy is never replaced).
// keptAt, when given, receives the copy's path. A missing file needs no copy
// and is no failure.
bool KeepSafetyCopy(const QString& file, const QString& copyName, FileJobReport& report, QString* keptAt = nullptr);

// The path in folder for a new safety copy: folder/copyName, or when older
// copies hold that name the first free of "name_2.ext", "name_3.ext" ...
// (links and folders count as taken). Empty when the name is not plain or
// every numbered name is taken.
QString FreeSafetyCopyPath(const QString& folder, const QString& copyName);

// Renames the entry at path, within its folder, to asideName or the first
// free numbered form of it as FreeSafetyCopyPath gives, so that the name it
// held is free and nothing is lost or replaced. movedTo, when given,
// receives the new path. A missing entry needs no move and is no failure.
bool MoveAside(const QString& path, const QString& asideName, FileJobReport& report, QString* movedTo = nullptr);

// Gives the file or link at from a second name (a hard link; a copy where
// the file system has none), never replacing anything at to; from stays.
bool LinkOrCopy(const QString& from, const QString& to, FileJobReport& report);

// Removes the name `path` that LinkOrCopy gave a file a second one of:
// only when `kept` still exists with the same size, strictly inside folder.
// A missing path is no failure.
bool RemoveFirstName(const QString& path, const QString& kept, const QString& folder, FileJobReport& report);

// Sends the file, link (as a link) or folder tree at path to the trash
// (QFile::moveToTrash) when it lies strictly inside folder; a path with "."
// or ".." parts is refused. A missing path is no failure. True when the path
// went to the trash; on a failure the entry stays where it is.
bool TrashInside(const QString& path, const QString& folder, FileJobReport& report);

// Tests only: called before each file that CopyFileChecked copies, with the
// source and the target. Returning a system error code (ENOSPC, EIO ...)
// makes that copy fail with it, as if the write had failed; 0 goes on. The
// hook may also change the files (delete the source, as a file that vanishes
// while a job runs). An empty function removes the hook.
using FileJobCopyHook = std::function<int(const QString& from, const QString& to)>;
void SetFileJobCopyHook(FileJobCopyHook hook);
