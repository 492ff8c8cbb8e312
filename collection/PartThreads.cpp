#include "collection/PartThreads.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <pthread.h>
#include <system_error>

namespace {
// A forked child has only the thread that forked: the set's threads, and
// the waits they were parked in, stayed behind in the parent. Its lock and
// conditions are never touched there again; the child's rounds run on the
// calling thread alone (a process forked from threads starts none of its
// own before an exec).
std::atomic<bool> g_inForkedChild{false};

void MarkForkedChild()
{
    g_inForkedChild.store(true, std::memory_order_relaxed);
}
} // namespace

PartThreads& PartThreads::Instance()
{
    // Watched before the threads start, so that no fork can come between.
    static const bool watched = pthread_atfork(nullptr, nullptr, MarkForkedChild) == 0;
    Q_UNUSED(watched);
    static PartThreads threads(std::clamp(QThread::idealThreadCount(), 1, 64) - 1);
    return threads;
}

PartThreads::PartThreads(int threads)
{
    m_threads.reserve(size_t(std::max(threads, 0)));
    for (int t = 0; t < threads; ++t) {
        try {
            m_threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break; // the system has no more threads to give: those made serve
        }
        pthread_setname_np(m_threads.back().native_handle(), "kivo-parts");
    }
}

PartThreads::~PartThreads()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool PartThreads::InForkedChild()
{
    return g_inForkedChild.load(std::memory_order_relaxed);
}

bool PartThreads::TryRun(int parts, const std::function<void(int part)>& runPart)
{
    if (InForkedChild()) {
        for (int part = 0; part < parts; ++part)
            runPart(part);
        return true;
    }
    std::unique_lock lock(m_mutex);
    if (m_busy || m_ending)
        return false;
    m_busy = true;
    m_runPart = &runPart;
    m_parts = std::max(parts, 0);
    m_nextPart = 0;
    m_open = true;
    const int helpers = std::min(m_parts - 1, ThreadCount());
    lock.unlock();
    for (int h = 0; h < helpers; ++h)
        m_wake.notify_one();
    lock.lock();
    TakeParts(lock);
    m_open = false;
    m_done.wait(lock, [this] { return m_running == 0 && m_inRound == 0; });
    m_runPart = nullptr;
    m_busy = false;
    return true;
}

void PartThreads::TakeParts(std::unique_lock<std::mutex>& lock)
{
    while (m_nextPart < m_parts) {
        const int part = m_nextPart++;
        ++m_running;
        const std::function<void(int)>& runPart = *m_runPart;
        lock.unlock();
        runPart(part);
        lock.lock();
        --m_running;
    }
}

void PartThreads::Serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || (m_open && m_nextPart < m_parts); });
        if (m_ending)
            return;
        ++m_inRound;
        TakeParts(lock);
        --m_inRound;
        if (m_running == 0 && m_inRound == 0)
            m_done.notify_all();
    }
}
