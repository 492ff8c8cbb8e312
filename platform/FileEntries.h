#pragma once
// Looking at and changing the entries of folders by their names: what an
// entry is (a link at the name is looked at itself, never followed), and the
// single steps that make, rename and remove entries. Each step returns 0 or
// the system's error code, so that a caller can name the reason.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

enum class EntryKind { Missing, RegularFile, Folder, Link, Other };

struct EntryStatus
{
    EntryKind kind = EntryKind::Missing;
    int error = 0; // why it could not be looked at (ENOENT when missing)
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    quint64 device = 0;
    quint64 inode = 0;
    unsigned permissions = 0; // the mode's permission bits (07777)
    bool Exists() const { return kind != EntryKind::Missing; }
    // The same file system entry (device and inode) as the other.
    bool SameEntryAs(const EntryStatus& other) const
    {
        return Exists() && other.Exists() && device == other.device && inode == other.inode;
    }
};

// The entry at path itself: a link is a Link, whatever it points to.
EntryStatus StatusOfEntry(const QString& path);
// What path leads to when its links are followed.
EntryStatus StatusFollowingLinks(const QString& path);

bool EntryExists(const QString& path);         // anything, a broken link too
bool IsRegularFileEntry(const QString& path);  // a regular file, not a link to one
bool IsRealFolderEntry(const QString& path);   // a folder, not a link to one

// A folder (a link to one followed) that holds no entry; false when it
// cannot be read.
bool IsEmptyFolder(const QString& path);

// The names in a folder (a link to one followed), "." and ".." left out, as
// the file system holds them, without looking at the entries: at most
// maxNames. Empty when the folder cannot be read; false when it can but
// holds more than maxNames (names then has the first maxNames).
bool ListEntryNames(const QString& folder, qsizetype maxNames, QList<QByteArray>& names);

// Removes a file, or a link as a link (unlink).
int RemoveFileEntry(const QString& path);
// Removes a folder that is empty (rmdir).
int RemoveEmptyFolder(const QString& path);
// Makes one folder with the permissions (as the umask allows).
int MakeFolder(const QString& path, unsigned permissions);
// Sets the permission bits of what path leads to.
int SetEntryPermissions(const QString& path, unsigned permissions);
// Renames, replacing a file or link at the target (the name itself, never
// what a link there points to).
int RenameEntryReplacing(const QString& from, const QString& to);
// Swaps the two names in one step.
int ExchangeEntries(const QString& first, const QString& second);
// Gives the file at existing a second name; never replaces anything.
int AddHardLink(const QString& existing, const QString& newName);
// Makes a new empty regular file (mode 0600) where nothing is: EEXIST when
// anything, a link too, has the name.
int CreateNewFile(const QString& path);
// Makes a new folder of mode 0700 at pathPrefix followed by six random
// characters; its path, or empty with error (when given) set.
QString MakeUniqueFolder(const QString& pathPrefix, int* error = nullptr);
