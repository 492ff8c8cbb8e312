#pragma once
// The one way every recursive walk of a folder tree goes (the media scans,
// the file jobs, measuring, copying and deleting trees): through open folder
// handles.
//
// - A folder is opened relative to its parent's handle and never through a
//   symbolic link, so a folder swapped for a link between the look at its
//   entry and its opening is never entered.
// - Entries are looked at without following links (a link's target is only
//   looked at, to tell a link to a regular file), and nothing but folders is
//   ever opened, so a special file is never read.
// - The walk is bounded in depth and in the number of entries it looks at,
//   and ends when its stop flag is set.
// - Each folder's entries come sorted by name, so a walk goes the same way on
//   every file system.
//
// Callers keep their own filters (extensions, hidden names, what to enter).
#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

enum class WalkEntryKind {
    Folder,     // a folder itself (a link to a folder is Other)
    File,       // a regular file
    LinkToFile, // a symbolic link whose target is a regular file
    Other,      // a link to a folder, a broken link, a pipe, socket or device
};

struct WalkEntry {
    QString name;
    QByteArray nativeName; // the name's bytes as the file system holds them
    WalkEntryKind kind = WalkEntryKind::Other;
    bool link = false;      // the entry is a symbolic link (LinkToFile or Other)
    qint64 size = 0;        // File and LinkToFile: the regular file's size in bytes
    qint64 modifiedNs = 0;  // modification time in nanoseconds since 1970 (a link's target's for LinkToFile)
    unsigned permissions = 0; // mode bits 07777 (the target's for LinkToFile)

    // A regular file or a link to one: what counts as a file of the user's.
    bool IsFileOrLinkToFile() const { return kind == WalkEntryKind::File || kind == WalkEntryKind::LinkToFile; }
};

struct FolderWalkOptions {
    int maxDepth = 64;             // folders are entered at most this many levels below the root
    qint64 maxEntries = 2000000;   // entries looked at in the whole walk
    const std::atomic<bool>* stop = nullptr;
    // Runs work(begin, end) over parts that cover 0 .. count - 1 (on other
    // threads too, as it likes) and returns when all have ended: List looks
    // at a folder's entries this way. Unset: one part on the calling thread.
    std::function<void(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work)> runParts;
    // Tests only: called with a folder entry's path after the entry was
    // looked at and before it is opened (a test swaps the folder there).
    std::function<void(const QString& path)> beforeOpeningFolder;
};

// What opening a folder gave.
enum class WalkOpen {
    Opened,
    Missing,    // nothing has that name
    NotAFolder, // a link, a file or anything but a folder
    TooDeep,    // deeper than the walk's bound
    Ended,      // the walk has ended (stop flag, entry bound)
    Failed,     // the system refused; WalkFolder::Error of the parent (or the root) says why
};

// Why a walk ended early.
enum class WalkEnd { Running, Stopped, TooManyEntries };

class FolderWalk;
class WalkFolder;

// A folder's listing made ahead of the walk, on any thread: the folder entry
// opened relative to its parent (never through a link), its names read,
// sorted and looked at as List does. List takes it when the walk enters that
// very folder (the same file system object), counting its names and seeing
// the stop flag as it would for its own listing; otherwise List reads the
// folder itself.
class WalkListing
{
public:
    // Reads the folder entry of the open parent, keeping at most maxNames
    // names (a larger folder is left to List). Touches nothing of the walk,
    // so several entries of one parent may be read at once while the walk
    // waits.
    void Read(const WalkFolder& parent, const WalkEntry& entry, qsizetype maxNames);
    // What List gives when it takes the listing (gone entries left out).
    const std::vector<WalkEntry>& Entries() const { return m_entries; }
    bool IsRead() const { return m_read; }
    // List took it for its folder.
    bool Taken() const { return m_taken; }

private:
    friend class WalkFolder;
    bool m_read = false;
    bool m_taken = false;
    qsizetype m_namesRead = 0; // names the walk counts when it takes the listing
    int m_error = 0;           // reading or looking at an entry failed so
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
    std::vector<WalkEntry> m_entries;
};

// One open folder of a walk. Move-only; closes its handle when it dies.
class WalkFolder
{
public:
    WalkFolder() = default;
    ~WalkFolder();
    WalkFolder(WalkFolder&& other) noexcept;
    WalkFolder& operator=(WalkFolder&& other) noexcept;
    WalkFolder(const WalkFolder&) = delete;
    WalkFolder& operator=(const WalkFolder&) = delete;

    bool IsOpen() const { return m_handle >= 0; }
    // The path the walk reached it by: the root as given, then "/" and names.
    const QString& Path() const { return m_path; }
    // 0 for the root.
    int Depth() const { return m_depth; }
    // The open folder, for calls relative to it.
    int Handle() const { return m_handle; }
    // The system's error code of the last failure here.
    int Error() const { return m_error; }
    // Whether the walk it belongs to has ended (looks at the stop flag).
    bool WalkEnded() const;

    QString PathOf(const WalkEntry& entry) const { return PathOf(entry.name); }
    QString PathOf(const QString& name) const;

    // The entries sorted by name, without "." and ".."; each counts toward
    // the walk's entry bound. False when the folder could not be read
    // (Error says why) or the walk ended (FolderWalk::End says why); the
    // entries are then empty.
    bool List(std::vector<WalkEntry>& entries);
    // The same, taking the listing made ahead when it is this folder's.
    bool List(std::vector<WalkEntry>& entries, WalkListing* ahead);
    // Looks at the one entry of that name, without counting it. False when
    // there is none or it cannot be looked at.
    bool Look(const QString& name, WalkEntry& entry);
    // Opens the folder entry as a folder one level deeper.
    WalkOpen Enter(const WalkEntry& entry, WalkFolder& child);
    // Removes the entry (a link as a link) or the empty folder entry; 0 or
    // the system's error code. A missing entry gives ENOENT.
    int RemoveEntry(const WalkEntry& entry);
    int RemoveFolderEntry(const WalkEntry& entry);

private:
    friend class FolderWalk;
    friend class WalkListing;
    // Sorts the names and looks at each (in parts, as the walk's options
    // run them), gone entries left out; 0 or the error of the first entry
    // that could not be looked at, -1 when the stop flag was seen.
    static int LookAtNames(int handle, std::vector<QByteArray>& names, std::vector<WalkEntry>& entries,
                           const FolderWalkOptions& options);
    FolderWalk* m_walk = nullptr;
    int m_handle = -1;
    int m_depth = 0;
    int m_error = 0;
    QString m_path;
};

class FolderWalk
{
public:
    explicit FolderWalk(FolderWalkOptions options = {});

    // Whether the root itself may be a link to a folder: the caller's choice
    // (a folder the user named), never a walk's below it. Links in the path
    // above the root are followed either way.
    enum class RootLink { Refused, Followed };
    WalkOpen OpenRoot(const QString& path, RootLink rootLink, WalkFolder& root);
    // The system's error code when OpenRoot failed.
    int RootError() const { return m_rootError; }

    // True once the walk has ended; looks at the stop flag.
    bool Ended();
    WalkEnd End() const { return m_end; }
    qint64 EntriesSeen() const { return m_entriesSeen; }
    const FolderWalkOptions& Options() const { return m_options; }

private:
    friend class WalkFolder;
    bool Count();

    FolderWalkOptions m_options;
    qint64 m_entriesSeen = 0;
    WalkEnd m_end = WalkEnd::Running;
    int m_rootError = 0;
};

// What a tree walk's visitor answers for an entry.
enum class WalkStep {
    Continue,    // go on (a folder entry is entered)
    Skip,        // do not enter this folder entry; go on with the next entry
    LeaveFolder, // no more entries of this folder
    Stop,        // end the whole walk
};

struct WalkVisitor {
    // Every entry, in name order, a folder's contents right after its entry
    // (depth first).
    std::function<WalkStep(WalkFolder& folder, const WalkEntry& entry)> entry;
    // After the contents of a folder entry that was entered.
    std::function<void(WalkFolder& folder, const WalkEntry& entry)> left;
    // A folder entry that could not be entered, and why.
    std::function<void(WalkFolder& folder, const WalkEntry& entry, WalkOpen why)> notEntered;
};

// Visits the tree below the open root. False when a folder could not be
// listed or the walk ended before every entry was seen.
bool WalkTree(WalkFolder& root, const WalkVisitor& visitor);
