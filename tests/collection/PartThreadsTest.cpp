// The process's part threads: every part of a round runs once, round after
// round on the same threads; a second caller, or a part that splits its work
// again, is told the set is busy and RunParallelParts then makes threads of
// its own, so nothing waits for itself.
#include "collection/ParallelParts.h"
#include "collection/PartThreads.h"

#include <gtest/gtest.h>

#include <atomic>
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
