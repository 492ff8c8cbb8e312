#pragma once
// The process's set of threads for work split into parts: started once and
// parked between rounds, so a round costs a wake-up and not a thread's start
// and end for every part (a start at 100,000 titles makes dozens of rounds).
//
// One round at a time: a caller that finds a round running (another
// thread's, or its own when a part splits its work again) is told so and
// makes threads of its own, as before the set existed.
#include <QtGlobal>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class PartThreads
{
public:
    // The process's set: one thread fewer than the cores (the caller works
    // too), started on first use.
    static PartThreads& Instance();

    explicit PartThreads(int threads);
    ~PartThreads();
    PartThreads(const PartThreads&) = delete;
    PartThreads& operator=(const PartThreads&) = delete;

    // Runs runPart(part) for every part 0 .. parts - 1 on the calling thread
    // and the set's threads, each part once, and returns when all have
    // ended; parts beyond the threads there are wait for a free one, so no
    // part may wait for another. False (nothing run) when a round is
    // running. In a process forked after the process's set was started (its
    // threads are not there) every part runs on the calling thread, one
    // after another. runPart must not throw.
    bool TryRun(int parts, const std::function<void(int part)>& runPart);

    int ThreadCount() const { return int(m_threads.size()); }
    // This process was forked after the process's set was started: it has
    // only the thread that forked and starts none of its own (work of
    // other threads runs on the calling one).
    static bool InForkedChild();

private:
    void Serve();
    // Takes parts of the open round until none is left; the caller holds
    // the lock, which is released while a part runs.
    void TakeParts(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake; // a round opened, or the set ends
    std::condition_variable m_done; // the last part of a round ended
    std::vector<std::thread> m_threads;
    const std::function<void(int)>* m_runPart = nullptr;
    bool m_busy = false;   // a caller's round runs
    bool m_open = false;   // the round takes helpers
    int m_parts = 0;
    int m_nextPart = 0;
    int m_running = 0;     // parts taken and not ended
    int m_inRound = 0;     // the set's threads inside the round
    bool m_ending = false;
};
