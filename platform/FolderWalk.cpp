/*
 * Walks a folder tree through open folder handles, so each step starts from the folder really
 * opened, even if its path changes meanwhile. FolderWalk holds the options, the entry count and
 * the reason for ending; each open WalkFolder points back to it, so the walk must outlive its
 * folders. WalkTree goes depth first: List reads and sorts a folder's entries, the visitor decides
 * on each, and Enter opens the child. A WalkListing can read a folder beforehand for List to take
 * over.
 */
#include "platform/FolderWalk.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The open itself refuses links and anything that is not a folder, so a folder replaced by a link
// after it was listed is not entered.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

qint64 Nanoseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

void Describe(WalkEntry& entry, const struct stat& status)
{
    entry.size = S_ISREG(status.st_mode) ? qint64(status.st_size) : 0;
    entry.modifiedNs = Nanoseconds(status.st_mtim);
    entry.permissions = status.st_mode & 07777;
}

// What the entry of the open folder is, a link not followed but its target
// looked at. False with errno set when it cannot be looked at.
bool LookAt(int folder, WalkEntry& entry)
{
    struct stat status {};
    if (::fstatat(folder, entry.nativeName.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    entry.link = S_ISLNK(status.st_mode);
    if (S_ISDIR(status.st_mode))
        entry.kind = WalkEntryKind::Folder;
    else if (S_ISREG(status.st_mode))
        entry.kind = WalkEntryKind::File;
    else
        entry.kind = WalkEntryKind::Other;
    Describe(entry, status);
    if (entry.link) {
        // The target is only looked at, never opened.
        struct stat target {};
        // Flags of 0 follow the link. A link to a regular file takes the target's size, time and
        // permissions; a link to a folder, or a broken one, stays Other and so is not entered.
        if (::fstatat(folder, entry.nativeName.constData(), &target, 0) == 0 && S_ISREG(target.st_mode)) {
            entry.kind = WalkEntryKind::LinkToFile;
            Describe(entry, target);
        }
    }
    return true;
}

// The names in the open folder, without "." and "..". False with errno set
// when it cannot be listed; `count` is asked before each name is kept and
// ends the listing when it says no.
template <typename Count>
bool ReadNames(int folder, std::vector<QByteArray>& names, Count count, bool& counted)
{
    counted = true;
    // closedir also closes the handle under it, so the listing uses a duplicate and the caller's
    // handle stays open. The two share one read position, so an opened handle serves for one
    // listing.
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
    // readdir returns null both at the end and on an error. Only errno tells them apart, so it is
    // cleared before each read.
    errno = 0;
    while (const struct dirent* item = ::readdir(dir)) {
        const char* name = item->d_name;
        if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))) {
            if (!count()) {
                counted = false;
                break;
            }
            names.emplace_back(name);
        }
        errno = 0;
    }
    // Being ended by count is not an error: the result is true with counted false, and the names
    // are incomplete.
    const int error = counted ? errno : 0;
    ::closedir(dir);
    errno = error;
    return error == 0;
}

} // namespace

WalkFolder::~WalkFolder()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

WalkFolder::WalkFolder(WalkFolder&& other) noexcept
    : m_walk(other.m_walk), m_handle(other.m_handle), m_depth(other.m_depth), m_error(other.m_error),
      m_path(std::move(other.m_path))
{
    // A handle has one owner; without this both objects would close it.
    other.m_handle = -1;
}

WalkFolder& WalkFolder::operator=(WalkFolder&& other) noexcept
{
    if (this != &other) {
        if (m_handle >= 0)
            ::close(m_handle);
        m_walk = other.m_walk;
        m_handle = other.m_handle;
        m_depth = other.m_depth;
        m_error = other.m_error;
        m_path = std::move(other.m_path);
        other.m_handle = -1;
    }
    return *this;
}

// The path may already end in "/": "/" and "usr" give "/usr", not "//usr".
QString WalkFolder::PathOf(const QString& name) const
{
    return m_path.endsWith(QLatin1Char('/')) ? m_path + name : m_path + QLatin1Char('/') + name;
}

bool WalkFolder::WalkEnded() const
{
    return !m_walk || m_walk->Ended();
}

// All or nothing: on false, entries is empty. m_error is set for system errors but not when the
// stop flag or the entry limit ended the walk, which WalkEnded tells.
bool WalkFolder::List(std::vector<WalkEntry>& entries)
{
    entries.clear();
    if (m_handle < 0 || !m_walk || m_walk->Ended())
        return false;
    std::vector<QByteArray> names;
    bool counted = true;
    if (!ReadNames(m_handle, names, [this] { return m_walk->Count(); }, counted)) {
        m_error = errno;
        return false;
    }
    if (!counted)
        return false;
    const int looked = LookAtNames(m_handle, names, entries, m_walk->m_options);
    if (looked != 0 || m_walk->Ended()) {
        if (looked > 0)
            m_error = looked;
        entries.clear();
        return false;
    }
    return true;
}

bool WalkFolder::List(std::vector<WalkEntry>& entries, WalkListing* ahead)
{
    if (!ahead || !ahead->m_read || ahead->m_taken || m_handle < 0 || !m_walk || m_walk->Ended())
        return List(entries);
    // The name may have come to mean another folder since it was read ahead, so the identity of
    // the folder now open decides.
    struct stat status {};
    if (::fstat(m_handle, &status) != 0 || status.st_dev != ahead->m_device || status.st_ino != ahead->m_inode)
        return List(entries); // not the folder read ahead
    entries.clear();
    ahead->m_taken = true;
    // Reading ahead counts nothing. Its names are counted here, so that maxEntries also holds for
    // folders read ahead.
    for (qsizetype n = 0; n < ahead->m_namesRead; ++n)
        if (!m_walk->Count())
            return false;
    if (ahead->m_error != 0 || m_walk->Ended()) {
        m_error = ahead->m_error;
        ahead->m_entries.clear();
        return false;
    }
    entries = std::move(ahead->m_entries);
    return true;
}

// Returns 0, an error number, or -1 when the stop flag left names unlooked. The names are moved
// into the entries, but the vector keeps its length, which WalkListing::Read uses afterwards.
int WalkFolder::LookAtNames(int handle, std::vector<QByteArray>& names, std::vector<WalkEntry>& entries,
                            const FolderWalkOptions& options)
{
    std::sort(names.begin(), names.end());
    // Each name is looked at on its own (in parts, which may run at once),
    // then the results are taken in name order as one look after another
    // would have met them.
    constexpr int kNotLooked = -1;
    // Both vectors get their full size first and each index has its own slot, so parts running at
    // once do not write to the same element or cause a reallocation.
    std::vector<int> errors(names.size(), kNotLooked);
    entries.resize(names.size());
    const std::atomic<bool>* stop = options.stop;
    const auto look = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            if (stop && stop->load(std::memory_order_relaxed))
                return;
            WalkEntry& entry = entries[size_t(i)];
            entry.nativeName = std::move(names[size_t(i)]);
            if (!LookAt(handle, entry)) {
                errors[size_t(i)] = errno;
                continue;
            }
            errors[size_t(i)] = 0;
            entry.name = QFile::decodeName(entry.nativeName);
        }
    };
    // runParts must cover every index and return only when all parts are done, since the results
    // are read right after it.
    if (options.runParts)
        options.runParts(qsizetype(names.size()), look);
    else
        look(0, qsizetype(names.size()));
    // Closes the gaps of vanished names: if b of a, b, c is gone, c moves to index 1 and two
    // entries remain.
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (errors[i] == kNotLooked)
            return -1;
        if (errors[i] != 0) {
            if (errors[i] == ENOENT)
                continue; // gone since the listing
            return errors[i];
        }
        if (kept != i)
            entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.resize(kept);
    return 0;
}

// Leaves the walk's count and the parent's error untouched. When it gives up, m_read stays false
// and List reads the folder itself.
void WalkListing::Read(const WalkFolder& parent, const WalkEntry& entry, qsizetype maxNames)
{
    *this = WalkListing();
    if (parent.m_handle < 0 || !parent.m_walk || entry.kind != WalkEntryKind::Folder)
        return;
    const FolderWalkOptions& options = parent.m_walk->Options();
    const int handle = ::openat(parent.m_handle, entry.nativeName.constData(), kFolderFlags);
    if (handle < 0)
        return; // List meets the same when the walk enters it
    struct stat status {};
    if (::fstat(handle, &status) != 0) {
        ::close(handle);
        return;
    }
    std::vector<QByteArray> names;
    bool counted = true;
    // Exactly maxNames names are accepted; one more makes counted false, and the reading is
    // dropped.
    const bool listed = ReadNames(handle, names, [&] { return qsizetype(names.size()) < maxNames; }, counted);
    const int readError = listed ? 0 : errno;
    if (counted) {
        FolderWalkOptions inPlace; // the caller's part is this folder's whole look
        inPlace.stop = options.stop;
        const int looked = readError != 0 ? readError : WalkFolder::LookAtNames(handle, names, m_entries, inPlace);
        if (looked >= 0) { // else the stop flag cut the look short
            m_read = true;
            m_device = status.st_dev;
            m_inode = status.st_ino;
            m_namesRead = qsizetype(names.size());
            // An error is kept as a result too: List then reports it instead of reading the folder
            // again.
            m_error = looked;
        }
        if (looked != 0)
            m_entries.clear();
    }
    ::close(handle);
}

bool WalkFolder::Look(const QString& name, WalkEntry& entry)
{
    entry = WalkEntry();
    if (m_handle < 0)
        return false;
    entry.nativeName = QFile::encodeName(name);
    entry.name = name;
    if (entry.nativeName.isEmpty() || entry.nativeName.contains('/') || !LookAt(m_handle, entry)) {
        // A name with "/" could lead out of this folder, so it is refused before any look at the
        // disk.
        m_error = entry.nativeName.contains('/') ? EINVAL : errno;
        return false;
    }
    return true;
}

WalkOpen WalkFolder::Enter(const WalkEntry& entry, WalkFolder& child)
{
    // Reset first, so that after any outcome but Opened the child holds no handle.
    child = WalkFolder();
    if (m_handle < 0 || !m_walk)
        return WalkOpen::Failed;
    if (m_walk->Ended())
        return WalkOpen::Ended;
    if (entry.kind != WalkEntryKind::Folder)
        return WalkOpen::NotAFolder;
    // The root has depth 0: with maxDepth 1 its own folders are entered, but theirs are not, as 1
    // + 1 > 1.
    if (m_depth + 1 > m_walk->m_options.maxDepth)
        return WalkOpen::TooDeep;
    const QString path = PathOf(entry);
    if (m_walk->m_options.beforeOpeningFolder)
        m_walk->m_options.beforeOpeningFolder(path);
    const int handle = ::openat(m_handle, entry.nativeName.constData(), kFolderFlags);
    if (handle < 0) {
        m_error = errno;
        if (m_error == ENOENT)
            return WalkOpen::Missing;
        // A link (ELOOP) or no folder any more (ENOTDIR): never entered.
        return m_error == ELOOP || m_error == ENOTDIR ? WalkOpen::NotAFolder : WalkOpen::Failed;
    }
    child.m_walk = m_walk;
    child.m_handle = handle;
    child.m_depth = m_depth + 1;
    child.m_path = path;
    return WalkOpen::Opened;
}

int WalkFolder::RemoveEntry(const WalkEntry& entry)
{
    if (m_handle < 0)
        return EBADF;
    // Without AT_REMOVEDIR a folder is refused, and a link is removed itself, not its target.
    return ::unlinkat(m_handle, entry.nativeName.constData(), 0) == 0 ? 0 : errno;
}

int WalkFolder::RemoveFolderEntry(const WalkEntry& entry)
{
    if (m_handle < 0)
        return EBADF;
    // Fails while the folder still has entries, so its contents must be removed first.
    return ::unlinkat(m_handle, entry.nativeName.constData(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

FolderWalk::FolderWalk(FolderWalkOptions options)
    : m_options(std::move(options))
{
}

WalkOpen FolderWalk::OpenRoot(const QString& path, RootLink rootLink, WalkFolder& root)
{
    root = WalkFolder();
    m_rootError = 0;
    if (Ended())
        return WalkOpen::Ended;
    if (path.isEmpty()) {
        m_rootError = ENOENT;
        return WalkOpen::Missing;
    }
    // Only the root may be reached through a link; Enter keeps O_NOFOLLOW for the folders below.
    const int flags = rootLink == RootLink::Refused ? kFolderFlags : kFolderFlags & ~O_NOFOLLOW;
    const int handle = ::open(QFile::encodeName(path).constData(), flags);
    if (handle < 0) {
        m_rootError = errno;
        if (m_rootError == ENOENT)
            return WalkOpen::Missing;
        return m_rootError == ELOOP || m_rootError == ENOTDIR ? WalkOpen::NotAFolder : WalkOpen::Failed;
    }
    root.m_walk = this;
    root.m_handle = handle;
    root.m_depth = 0;
    root.m_path = path;
    return WalkOpen::Opened;
}

bool FolderWalk::Ended()
{
    // The first reason stays: once the walk has ended, a stop request no longer changes m_end.
    if (m_end == WalkEnd::Running && m_options.stop && m_options.stop->load(std::memory_order_relaxed))
        m_end = WalkEnd::Stopped;
    return m_end != WalkEnd::Running;
}

bool FolderWalk::Count()
{
    if (Ended())
        return false;
    // The entry that exceeds the limit ends the whole walk, not just its folder.
    if (++m_entriesSeen > m_options.maxEntries) {
        m_end = WalkEnd::TooManyEntries;
        return false;
    }
    return true;
}

namespace {

// Visits one open folder; false when the walk is to end.
bool VisitFolder(WalkFolder& folder, const WalkVisitor& visitor, bool& complete)
{
    std::vector<WalkEntry> entries;
    if (!folder.List(entries)) {
        complete = false;
        // An unreadable folder makes the walk incomplete, but its siblings are still visited
        // unless the walk itself has ended.
        return !folder.WalkEnded();
    }
    for (const WalkEntry& entry : entries) {
        if (folder.WalkEnded()) {
            complete = false;
            return false;
        }
        const WalkStep step = visitor.entry ? visitor.entry(folder, entry) : WalkStep::Continue;
        if (step == WalkStep::Stop) {
            complete = false;
            return false;
        }
        // Drops the remaining entries but returns true: the parent still calls left for this
        // folder and goes on, and complete is unchanged.
        if (step == WalkStep::LeaveFolder)
            return true;
        if (step == WalkStep::Skip || entry.kind != WalkEntryKind::Folder)
            continue;
        // Stays open until its subtree is done, so the number of folders open at once grows with
        // depth.
        WalkFolder child;
        const WalkOpen opened = folder.Enter(entry, child);
        if (opened == WalkOpen::Ended) {
            complete = false;
            return false;
        }
        if (opened != WalkOpen::Opened) {
            if (visitor.notEntered)
                visitor.notEntered(folder, entry, opened);
            // A folder that has vanished or become something else leaves no gap; one too deep or
            // failing to open does.
            if (opened == WalkOpen::TooDeep || opened == WalkOpen::Failed)
                complete = false;
            continue;
        }
        if (!VisitFolder(child, visitor, complete))
            return false;
        // Also called when the child could not be listed or was left early, so it does not prove
        // that everything inside was visited.
        if (visitor.left)
            visitor.left(folder, entry);
    }
    return true;
}

} // namespace

bool WalkTree(WalkFolder& root, const WalkVisitor& visitor)
{
    bool complete = true;
    // The result only unwinds the recursion; wherever it turns false, complete has been cleared
    // too.
    VisitFolder(root, visitor, complete);
    return complete;
}
