#include "platform/FirstVisitOfFolder.h"

#include <mutex>
#include <set>
#include <tuple>

#include <sys/stat.h>

namespace {

// Forgotten all at once beyond this many: a second sweep costs little.
constexpr size_t kMaxKnownFolders = 4096;

} // namespace

bool FirstVisitOfFolder(const QByteArray& folder, FolderVisit purpose)
{
    static std::mutex mutex;
    static std::set<std::tuple<int, QByteArray, dev_t, ino_t>> visited;
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return false;
    std::lock_guard lock(mutex);
    if (visited.size() >= kMaxKnownFolders)
        visited.clear();
    return visited.insert({int(purpose), folder, info.st_dev, info.st_ino}).second;
}
