#pragma once
// File and folder helpers that every subsystem uses: existence and size
// probes, copying, moving and deleting folder trees, the trash, renaming over
// an existing file, measuring a folder, safe file names, file-dialog filter
// lists and cutting paths into their parts.
//
// Paths are built with "/". The path-part helpers also accept "\" so that
// locations stored by a Windows-made database can be cut the same way.
// Every walk goes through the one folder walk (platform/FolderWalk.h): a
// link inside a tree is copied as nothing, deleted as a link and never
// entered, and a special file is never opened.
#include <QString>
#include <QStringList>
#include <atomic>

// True when a file, folder or link of that name exists.
bool FileExists(const QString& path);

// The file's size in bytes; 0 when it does not exist or is not a file.
qint64 GetFileLength(const QString& path);

// True when the path is an existing folder (a link to a folder counts).
bool IsDirectory(const QString& path);
bool IsFolder(const QString& path);

// Copies one regular file (a link or a special file is refused, as is a
// link at the target). With failIfExists an existing target is kept and the
// result is false; otherwise the target is replaced in one step (the copy is
// written beside it first). Permissions and modification time are kept.
// A stop flag that is set ends the copy at the next megabyte: the target is
// then left as it was and the result is false.
bool CopyOneFile(const QString& source, const QString& target, bool failIfExists,
                 const std::atomic<bool>* stop = nullptr);

// Copies the whole tree of source into target, creating target's folders.
// With failIfExists an existing target file is kept; otherwise it is replaced
// atomically. Failures do not stop the walk. True when every file of the
// source is now at the target (kept files count as present); false when a
// copy failed or the source holds a link or a special file (neither is ever
// copied).
bool CopyFolderTree(const QString& source, const QString& target, bool failIfExists);

// Copies the tree (overwriting) and deletes the source with SafeDeleteFolder
// only when every copy succeeded. False when the source was kept.
bool MoveFolderTree(const QString& source, const QString& target);

// Deletes every file and sub-folder of the tree; removes the folder itself
// when removeItself is set. Links are removed as links. Refuses (false)
// empty paths, "/" and the home folder. True when everything asked for went.
bool DeleteFolderTree(const QString& folder, bool removeItself);

// The roots inside which SafeDeleteFolder may delete. The program's own
// folders (the data folder, the current database's folder, the private
// temporary folder) are registered by their getters (Folders.h) whenever
// they are worked out, by kind: a kind's new folder replaces its old one.
// Other roots are set or added by hand (tests, tools).
void SetOwnedFolderRoots(const QStringList& roots);
void AddOwnedFolderRoot(const QString& root);
void SetProgramFolderRoot(const QString& kind, const QString& folder);
// The roots set or added and the program's folders.
QStringList OwnedFolderRoots();

// True when SafeDeleteFolder would delete the path: an absolute path, not
// "/", not the home folder, lying strictly inside one of the owned roots at
// any depth (compared after resolving links in the parents). A root that is
// "/" or the home folder itself counts for nothing.
bool IsSafeToDeleteFolder(const QString& folder);

// DeleteFolderTree with removeItself, unless the path is refused; a refusal
// shows "SOMETHING WENT TERRIBLY WRONG HERE: PATH = '<path>'" (style 64) and
// deletes nothing. True when the tree was deleted.
bool SafeDeleteFolder(const QString& folder);

// Sends one file or folder to the trash. True on success.
bool RecycleFile(const QString& path);

// Sends the whole folder to the trash as one entry. Refuses empty paths, "/"
// and the home folder.
bool RecycleFolderTree(const QString& folder);

// Deletes every file (not folder) matching the name pattern of the path's
// last part ("/folder/000012*.jpg"), without regard to case. Returns the
// number of deletions tried.
int DeleteMatchingFiles(const QString& pathWithPattern);

// Renames source to target, replacing an existing target file in one step.
// Across file systems the file is copied beside the target, renamed over it
// and the source removed. 0 on success, else the system error code.
int RenameReplacing(const QString& source, const QString& target);

// Total size of all files of the tree (links not counted), in bytes or, with
// inMegabytes, in units of 2^20 bytes.
double GetFolderSize(const QString& folder, bool inMegabytes);

// Replaces each of  : / \ ? * " % > < |  by the replacement text and, unless
// keepBlanks is set, every blank by "_".
void MakeSafeFileName(QString& text, const QString& replacement, bool keepBlanks);
QString SafeFileName(const QString& text, const QString& replacement, bool keepBlanks);

// File-dialog filter lists: strings in pairs of display text and pattern
// ("JPEG files", "*.jpg;*.jpeg", ...). CopyFilterString starts a list,
// AppendFilterString adds one string; an empty string ends the list and is
// not stored.
void CopyFilterString(QStringList& list, const QString& text);
void AppendFilterString(QStringList& list, const QString& text);
// The list in the form of a Qt file dialog: "JPEG files (*.jpg *.jpeg);;...".
// A display text that already ends with "(...)" has that part replaced.
QString ToDialogFilter(const QStringList& list);

// The path itself when it is a folder, else the text before its last
// separator.
QString GetContainingFolder(const QString& path);
// The text before the last separator; empty when there is none.
QString GetFolderPart(const QString& path);
QString GetFolderOfPath(const QString& path);
// Trailing separators removed, then the text before the last separator.
QString GetParentFolder(const QString& path);
// Cuts the path at its last separator, except when the path has none or the
// separator is its root ("/name", "C:\name"), which keeps its only level.
void RemoveLastPathPart(QString& path);
