#pragma once
// The one way the program copies a file. Only a regular file is copied: the
// source is opened without following a link and without blocking (a FIFO or
// a device behind the name is never read), and checked on its open handle.
// The bytes go to a hidden temporary beside the target, which takes the
// target's name only when it is whole (and, unless asked otherwise, on the
// disk): a reader, a full disk or a kill sees the old target or the new one
// whole, never a part. Nothing is ever written through a link at the target.
//
// A temporary left by a killed copy is removed by the first copy into that
// folder of a later run (or, under a prefix of the caller's own, by the
// caller's clean-up); a temporary that a live copy is still writing is held
// by it and never removed.
#include <QString>

#include <atomic>
#include <functional>

// The state of a file as it was copied.
struct CopiedFileState
{
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
};

struct FileCopyOptions
{
    // Whether an existing target is replaced (when it is a regular file:
    // a link, folder or special file there is always refused) or kept, the
    // copy then failing as TargetTaken.
    enum class AtTarget { Replace, Keep };
    AtTarget atTarget = AtTarget::Replace;
    // Synced: the copy is on the disk before it takes the target's name (for
    // files whose loss loses data). Unsynced leaves that to the system (for
    // files made again from the data, such as a generated web site).
    bool synced = true;
    // The temporary's name in the target's folder: this prefix and six
    // random characters. A caller with a prefix of its own removes what a
    // killed run left under it; the default prefix is cleaned by the copy.
    QString temporaryPrefix;
    // Or the temporary's whole path, chosen (and noted) by the caller; it
    // must not exist.
    QString temporaryPath;
    // Set, it ends the copy at its next chunk (a megabyte): the target stays
    // as it was and the result is Stopped.
    const std::atomic<bool>* stop = nullptr;
    // Told the bytes copied so far after each chunk.
    std::function<void(qint64 copied)> chunkCopied;
    // Asked once the copy is whole, before it takes the target's name;
    // false drops it (Stopped), the target staying as it was.
    std::function<bool()> beforePlacing;
    // Told just after the copy took the target's name.
    std::function<void()> placed;
};

enum class FileCopyStatus {
    Copied,
    SourceIsLink,     // the source's name is a symbolic link
    SourceNotRegular, // a folder, FIFO, socket or device
    TargetRefused,    // a link, folder or special file has the target's name
    TargetTaken,      // AtTarget::Keep and something has the target's name
    Stopped,          // the stop flag, or beforePlacing said no
    Failed,           // the system refused a step (error says which)
};

struct FileCopyResult
{
    FileCopyStatus status = FileCopyStatus::Failed;
    int error = 0; // the system's error code, for Failed (a code near the reason otherwise)
    CopiedFileState source; // the source as copied, for Copied
    bool renamed = false;   // MoveRegularFile: moved by one rename, nothing copied
    bool Ok() const { return status == FileCopyStatus::Copied; }
    // Why it failed, in a few words ("a symbolic link", the system's text).
    QString Reason() const;
};

// A regular file held open for reading, for a copy to start from a file
// found by a walk of open folders, or opened before others may replace its
// name. Not copyable; closed when it dies.
class RegularFileSource
{
public:
    RegularFileSource() = default;
    ~RegularFileSource();
    RegularFileSource(RegularFileSource&& other) noexcept;
    RegularFileSource& operator=(RegularFileSource&& other) noexcept;
    RegularFileSource(const RegularFileSource&) = delete;
    RegularFileSource& operator=(const RegularFileSource&) = delete;

    // Opens the file at path; a link or a file that is not regular is not opened.
    static RegularFileSource Open(const QString& path);
    // Opens the entry `name` of the open folder the same way (AT_FDCWD: a path).
    static RegularFileSource OpenAt(int folder, const QByteArray& name);

    bool IsOpen() const { return m_fd >= 0; }
    // Why it is not open: SourceIsLink, SourceNotRegular or Failed.
    FileCopyStatus Refusal() const { return m_refusal; }
    int Error() const { return m_error; }

private:
    friend FileCopyResult CopyRegularFile(RegularFileSource& source, const QString& target,
                                          const FileCopyOptions& options);
    void Take(int fd);

    int m_fd = -1;
    FileCopyStatus m_refusal = FileCopyStatus::Failed;
    int m_error = 0;
};

// Copies the file at source to target.
FileCopyResult CopyRegularFile(const QString& source, const QString& target, const FileCopyOptions& options = {});
// Copies the opened file (from its start) to target.
FileCopyResult CopyRegularFile(RegularFileSource& source, const QString& target, const FileCopyOptions& options = {});

// Moves a regular file: one rename where source and target share a file
// system, else a whole copy (as CopyRegularFile makes it) after which the
// source is removed. The target is replaced or kept as options say.
// sourceRemoveError (when given) gets the system's code when the copy is in
// place but the source could not be removed (the result is Copied then).
FileCopyResult MoveRegularFile(const QString& source, const QString& target, const FileCopyOptions& options = {},
                               int* sourceRemoveError = nullptr);

// Removes the temporaries of killed copies (the default prefix) from the
// folder, leaving those that a live copy holds. The number removed.
int RemoveCopyLeftovers(const QString& folder);
