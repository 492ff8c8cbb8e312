// The process's part threads: every part of a round runs once, round after
// round on the same threads; a second caller, or a part that splits its work
// again, is told the set is busy and RunParallelParts then makes threads of
// its own, so nothing waits for itself.
#include "collection/ParallelParts.h"
#include "collection/PartThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(PartThreads, EveryPartOnceRoundAfterRoundOnTheSameThreads)
{
    PartThreads threads(3);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    for (int round = 0; round < 2000; ++round) {
        const int parts = round % 9; // fewer, as many and more parts than threads
        std::vector<std::atomic<int>> ran(static_cast<size_t>(parts));
        const std::function<void(int)> runPart = [&](int part) {
            ++ran[size_t(part)];
            std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        };
        ASSERT_TRUE(threads.TryRun(parts, runPart));
        for (int part = 0; part < parts; ++part)
            ASSERT_EQ(ran[size_t(part)], 1) << "round " << round << ", part " << part;
    }
    EXPECT_LE(seen.size(), size_t(threads.ThreadCount() + 1));
}

TEST(PartThreads, ABusySetSaysSoAndRunsNothing)
{
    PartThreads threads(2);
    std::atomic<int> inner{0};
    const std::function<void(int)> innerPart = [&](int) { ++inner; };
    std::atomic<int> refused{0};
    const std::function<void(int)> outerPart = [&](int) {
        if (!threads.TryRun(4, innerPart))
            ++refused;
    };
    ASSERT_TRUE(threads.TryRun(3, outerPart));
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(inner, 0);
}

TEST(RunParallelParts, CallersOnSeveralThreadsAndPartsThatSplitAgainAllEnd)
{
    constexpr int kCallers = 4;
    constexpr int kRounds = 300;
    std::vector<std::thread> callers;
    std::vector<long long> sums(kCallers, 0);
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int round = 0; round < kRounds; ++round) {
                std::atomic<long long> sum{0};
                RunParallelParts(6, 600, [&](int, qsizetype begin, qsizetype end) {
                    // Each part splits its items again.
                    RunParallelParts(3, end - begin, [&](int, qsizetype b, qsizetype e) {
                        for (qsizetype i = b; i < e; ++i)
                            sum += begin + i;
                    });
                });
                sums[size_t(c)] += sum;
            }
        });
    }
    for (std::thread& caller : callers)
        caller.join();
    for (int c = 0; c < kCallers; ++c)
        EXPECT_EQ(sums[size_t(c)], kRounds * (599LL * 600 / 2)) << "caller " << c;
}

// A child forked while the set's threads are parked has none of them: its
// rounds must still run every part and end, without starting threads of its
// own. (A signal to the parked threads' condition would wait in the child
// for threads that are not there.)
TEST(RunParallelParts, RoundsInAForkedChildEnd)
{
    for (int trial = 0; trial < 20; ++trial) {
        for (int round = 0; round < 50; ++round) {
            std::atomic<int> ran{0};
            RunParallelParts(8, 8, [&](int, qsizetype, qsizetype) { ++ran; });
            ASSERT_EQ(ran, 8);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            long long sum = 0;
            const std::thread::id forked = std::this_thread::get_id();
            std::atomic<bool> elsewhere{false};
            for (int round = 0; round < 50; ++round) {
                std::atomic<long long> part{0};
                RunParallelParts(8, 800, [&](int, qsizetype begin, qsizetype end) {
                    // Each part splits its items again.
                    RunParallelParts(3, end - begin, [&](int, qsizetype b, qsizetype e) {
                        if (std::this_thread::get_id() != forked)
                            elsewhere = true;
                        for (qsizetype i = b; i < e; ++i)
                            part += begin + i;
                    });
                });
                sum += part;
            }
            if (sum != 50 * (799LL * 800 / 2))
                _exit(1);
            // Every part ran on the thread that forked.
            _exit(elsewhere ? 2 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "trial " << trial << ": the child was ended by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0) << "trial " << trial;
    }
}
