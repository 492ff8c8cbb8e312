#include "platform/WebLibraryHold.h"

#include "platform/CurlLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Runs the wait on a thread of its own; done is set when it returned.
std::thread WaitBeside(std::atomic<bool>& done)
{
    return std::thread([&done] {
        WaitWhileWebLibraryLoadHeld();
        done = true;
    });
}
} // namespace

TEST(WebLibraryHold, AWaitReturnsOnceReleasedAndAtOnceWhenNothingHoldsIt)
{
    // Nothing holds it: another program's web requests never wait.
    std::atomic<bool> done{false};
    WaitBeside(done).join();
    EXPECT_TRUE(done);

    HoldWebLibraryLoad(60s);
    done = false;
    std::thread waiter = WaitBeside(done);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(done) << "the load went on while the start held it";
    // The thread that holds it would wait for itself.
    WaitWhileWebLibraryLoadHeld();
    ReleaseWebLibraryLoad();
    waiter.join();
    EXPECT_TRUE(done);
    // A second release, and a wait after it, change nothing.
    ReleaseWebLibraryLoad();
    done = false;
    WaitBeside(done).join();
    EXPECT_TRUE(done);
}

TEST(WebLibraryHold, AHoldNeverReleasedEndsAfterItsLongest)
{
    HoldWebLibraryLoad(200ms);
    std::atomic<bool> done{false};
    const auto started = std::chrono::steady_clock::now();
    WaitBeside(done).join();
    EXPECT_TRUE(done);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
    ReleaseWebLibraryLoad();
}

TEST(WebLibraryHold, TheHolderLoadsTheLibraryWhileAnotherThreadWaits)
{
    HoldWebLibraryLoad(10s);
    std::atomic<const CurlFunctions*> waited{nullptr};
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        waited = LoadedCurl();
        done = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(done);
    // The holding thread is not held up by the waiting one (until the hold
    // ends by itself): the library is loaded once, by whichever gets to it.
    const auto asked = std::chrono::steady_clock::now();
    const CurlFunctions* loaded = LoadedCurl();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 5s);
    EXPECT_FALSE(done);
    ASSERT_NE(loaded, nullptr);
    ReleaseWebLibraryLoad();
    waiter.join();
    EXPECT_EQ(waited.load(), loaded);
}
