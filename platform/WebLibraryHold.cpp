#include "platform/WebLibraryHold.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
struct Hold
{
    std::mutex mutex;
    std::condition_variable released;
    // Written under the mutex; read without it to let a request go by
    // without the lock when nothing holds the load.
    std::atomic<bool> held{false};
    std::thread::id holder;
    std::chrono::steady_clock::time_point until;
};

Hold& TheHold()
{
    static Hold hold;
    return hold;
}
} // namespace

void HoldWebLibraryLoad(std::chrono::milliseconds longest)
{
    Hold& hold = TheHold();
    const std::lock_guard lock(hold.mutex);
    hold.held = true;
    hold.holder = std::this_thread::get_id();
    hold.until = std::chrono::steady_clock::now() + longest;
}

void ReleaseWebLibraryLoad()
{
    Hold& hold = TheHold();
    {
        const std::lock_guard lock(hold.mutex);
        if (!hold.held)
            return;
        hold.held = false;
    }
    hold.released.notify_all();
}

void WaitWhileWebLibraryLoadHeld()
{
    Hold& hold = TheHold();
    if (!hold.held.load(std::memory_order_acquire))
        return;
    std::unique_lock lock(hold.mutex);
    if (!hold.held || hold.holder == std::this_thread::get_id())
        return;
    hold.released.wait_until(lock, hold.until, [&hold] { return !hold.held; });
}
