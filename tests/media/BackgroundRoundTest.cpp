// The scan's reads ahead on a thread of their own: the work runs beside the
// caller, what it throws reaches the caller's wait, the round never outlives
// its scope, and a process forked from threads starts no thread for it.
#include "media/harddisk/BackgroundRound.h"

#include "collection/ParallelParts.h"
#include "collection/PartThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(BackgroundRoundTest, RunsBesideTheCallerAndPassesOnWhatItThrew)
{
    // The caller goes on while the work waits for it: the work cannot end
    // before the caller lets it.
    std::atomic<bool> callerWentOn{false};
    std::atomic<bool> workEnded{false};
    std::thread::id workThread;
    BackgroundRound round;
    EXPECT_FALSE(round.Started());
    round.Start([&] {
        workThread = std::this_thread::get_id();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!callerWentOn.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        workEnded = true;
    });
    EXPECT_TRUE(round.Started());
    callerWentOn = true;
    round.Wait();
    EXPECT_TRUE(workEnded.load());
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_FALSE(round.Started());

    // Started again, the failure of the work comes out of the wait, once.
    round.Start([] { throw std::runtime_error("listing failed"); });
    EXPECT_THROW(round.Wait(), std::runtime_error);
    EXPECT_NO_THROW(round.Wait());
}

TEST(BackgroundRoundTest, EndsWithItsScopeEvenWhenNotWaitedFor)
{
    std::atomic<int> steps{0};
    {
        BackgroundRound round;
        round.Start([&] {
            for (int i = 0; i < 50; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++steps;
            }
        });
        // An early return of the walk: the round is left without a wait.
    }
    EXPECT_EQ(steps.load(), 50);
    {
        BackgroundRound round;
        round.Start([] { throw std::runtime_error("dropped"); }); // the scope's end drops it
    }
}

TEST(BackgroundRoundTest, ForkedChildRunsTheWorkOnTheCallingThread)
{
    // The part threads are running: a child forked now has none of them.
    RunParallelParts(2, 2, [](int, qsizetype, qsizetype) {});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = PartThreads::InForkedChild() ? 0 : 1;
        std::thread::id workThread;
        BackgroundRound round;
        round.Start([&] { workThread = std::this_thread::get_id(); });
        // Done before Start returned, on this thread.
        if (workThread != std::this_thread::get_id())
            code = 2;
        round.Wait();
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(PartThreads::InForkedChild());
}

} // namespace
