#pragma once
// Reading and writing files in folders that others may have prepared (the
// media folders with their covers and NFO files): a write never goes through
// a symbolic link or onto anything but a regular file, and a read never
// blocks on a special file nor takes more than a bounded number of bytes.
#include <QByteArray>
#include <QString>

// Writes the bytes to a new file in the folder of the path (with the old
// file's permissions, else mode 0644) and renames it onto the path, so a reader sees the old file or the new one
// whole. Refused when the name is a symbolic link, a folder or any other
// non-regular file: nothing is written then and the entry stays as it was.
// On failure the temporary file is removed and error (when given) says why.
// Synced: the new file is on the disk before the rename (for files whose
// loss loses data); Unsynced leaves that to the system (for files that are
// made again from the data, such as a generated web site, where a sync per
// file costs more than the whole work).
enum class WriteDurability { Synced, Unsynced };
bool ReplaceRegularFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                        WriteDurability durability = WriteDurability::Synced);

// The new file is written as ".kivo-write-<pid>-XXXXXX" beside the path; a
// writer killed before its rename leaves it. RemoveStaleReplacements removes
// those of the folder whose process no longer runs (regular files only,
// never through a link) and returns how many went: a job that writes into
// folders of the user's calls it once per folder before it writes there.
int RemoveStaleReplacements(const QString& folder);

// Reads a regular file (a link to one is followed) of at most maxBytes bytes.
// The file is opened without blocking, so a FIFO or a device never holds the
// caller; anything that is not a regular file after opening is refused, and
// at most maxBytes + 1 bytes are read to tell a file that is too large.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error = nullptr);
