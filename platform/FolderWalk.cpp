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

QString WalkFolder::PathOf(const QString& name) const
{
    return m_path.endsWith(QLatin1Char('/')) ? m_path + name : m_path + QLatin1Char('/') + name;
}

bool WalkFolder::WalkEnded() const
{
    return !m_walk || m_walk->Ended();
}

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
    std::sort(names.begin(), names.end());
    entries.reserve(names.size());
    for (QByteArray& name : names) {
        if (m_walk->Ended()) {
            entries.clear();
            return false;
        }
        WalkEntry entry;
        entry.nativeName = std::move(name);
        if (!LookAt(m_handle, entry)) {
            if (errno == ENOENT)
                continue; // gone since the listing
            m_error = errno;
            entries.clear();
            return false;
        }
        entry.name = QFile::decodeName(entry.nativeName);
        entries.push_back(std::move(entry));
    }
    return true;
}

bool WalkFolder::Look(const QString& name, WalkEntry& entry)
{
    entry = WalkEntry();
    if (m_handle < 0)
        return false;
    entry.nativeName = QFile::encodeName(name);
    entry.name = name;
    if (entry.nativeName.isEmpty() || entry.nativeName.contains('/') || !LookAt(m_handle, entry)) {
        m_error = entry.nativeName.contains('/') ? EINVAL : errno;
        return false;
    }
    return true;
}

WalkOpen WalkFolder::Enter(const WalkEntry& entry, WalkFolder& child)
{
    child = WalkFolder();
    if (m_handle < 0 || !m_walk)
        return WalkOpen::Failed;
    if (m_walk->Ended())
        return WalkOpen::Ended;
    if (entry.kind != WalkEntryKind::Folder)
        return WalkOpen::NotAFolder;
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
    return ::unlinkat(m_handle, entry.nativeName.constData(), 0) == 0 ? 0 : errno;
}

int WalkFolder::RemoveFolderEntry(const WalkEntry& entry)
{
    if (m_handle < 0)
        return EBADF;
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
    if (m_end == WalkEnd::Running && m_options.stop && m_options.stop->load(std::memory_order_relaxed))
        m_end = WalkEnd::Stopped;
    return m_end != WalkEnd::Running;
}

bool FolderWalk::Count()
{
    if (Ended())
        return false;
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
        if (step == WalkStep::LeaveFolder)
            return true;
        if (step == WalkStep::Skip || entry.kind != WalkEntryKind::Folder)
            continue;
        WalkFolder child;
        const WalkOpen opened = folder.Enter(entry, child);
        if (opened == WalkOpen::Ended) {
            complete = false;
            return false;
        }
        if (opened != WalkOpen::Opened) {
            if (visitor.notEntered)
                visitor.notEntered(folder, entry, opened);
            if (opened == WalkOpen::TooDeep || opened == WalkOpen::Failed)
                complete = false;
            continue;
        }
        if (!VisitFolder(child, visitor, complete))
            return false;
        if (visitor.left)
            visitor.left(folder, entry);
    }
    return true;
}

} // namespace

bool WalkTree(WalkFolder& root, const WalkVisitor& visitor)
{
    bool complete = true;
    VisitFolder(root, visitor, complete);
    return complete;
}
