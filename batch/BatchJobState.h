#pragma once
// The flags that connect a batch page to its job's worker. The page sets
// the stop request when the user aborts; the job hands stopFlag() to every
// web request and external program it runs, so that a running transfer
// ends too, and tests it between titles. The job sets finished when it has
// worked through its whole list.
#include <atomic>

class BatchJobState
{
public:
    void Reset()
    {
        m_stopRequested = false;
        m_finished = false;
    }

    void RequestStop() { m_stopRequested = true; }
    bool IsStopRequested() const { return m_stopRequested.load(); }
    const std::atomic<bool>* stopFlag() const { return &m_stopRequested; }

    void SetFinished() { m_finished = true; }
    bool IsFinished() const { return m_finished.load(); }

    // True while a page's job runs (its window is open); the page starts no
    // second job meanwhile.
    bool IsRunning() const { return m_running.load(); }
    void SetRunning(bool running) { m_running = running; }

private:
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_finished{false};
};
