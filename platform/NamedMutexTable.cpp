#include "platform/NamedMutexTable.h"

#include <QHash>
#include <memory>

std::recursive_mutex& NamedMutex(const QString& name)
{
    static std::mutex tableMutex;
    // Deliberately leaked: mutexes stay valid for threads still running at exit.
    static auto* table = new QHash<QString, std::shared_ptr<std::recursive_mutex>>();
    std::lock_guard<std::mutex> lock(tableMutex);
    auto& entry = (*table)[name];
    if (!entry)
        entry = std::make_shared<std::recursive_mutex>();
    return *entry;
}
