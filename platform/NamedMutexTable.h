#pragma once
// Process-wide mutexes found by name. A name always gives the same mutex for
// the whole run; the mutexes are recursive, so a thread that holds one may
// take it again.
#include <QString>
#include <mutex>

// The mutex of that name, made on first use; never destroyed before exit.
std::recursive_mutex& NamedMutex(const QString& name);

// Holds the named mutex for the lifetime of the object.
class NamedMutexLocker
{
public:
    explicit NamedMutexLocker(const QString& name) : m_lock(NamedMutex(name)) {}

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};
