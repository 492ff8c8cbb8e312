#pragma once
// One piece of work on a thread of its own while the caller goes on: the
// hard-disk scan reads the next sub folders this way while it analyses the
// files of those it read before. Wait ends the work and passes on what it
// threw; the destructor ends it too (dropping what it threw), so the work
// never outlives what it reads. In a process forked from threads, which
// starts none of its own, the work runs at once on the calling thread.
#include <exception>
#include <functional>
#include <thread>

class BackgroundRound
{
public:
    BackgroundRound() = default;
    ~BackgroundRound();
    BackgroundRound(const BackgroundRound&) = delete;
    BackgroundRound& operator=(const BackgroundRound&) = delete;

    // Started and not yet waited for (the work may have ended).
    bool Started() const { return m_thread.joinable(); }
    // Runs the work on a new thread (in a forked child: here, before
    // returning); the round must not be started.
    void Start(std::function<void()> work);
    // Waits for the work to end and rethrows what it threw; nothing when
    // the round was not started.
    void Wait();

private:
    std::thread m_thread;
    std::exception_ptr m_failure;
};
