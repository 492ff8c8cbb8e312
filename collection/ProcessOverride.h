#pragma once
// A process-wide value that tests (or start-up) may pin in place of the one
// the system gives; safe to read and set from any thread.
#include <mutex>
#include <optional>

template <typename T>
class ProcessOverride
{
public:
    std::optional<T> Get() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    void Set(std::optional<T> value)
    {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_mutex;
    std::optional<T> m_value;
};
