// Chunks taken by threads as they get free: every item is worked on exactly
// once, in the chunk the caller's arithmetic gives, whatever the threads'
// speeds; a chunk that throws ends the run with its exception after the
// others have ended.
#include "collection/ParallelParts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(RunParallelChunks, EveryItemOnceInItsOwnChunk)
{
    struct Case
    {
        int threads, chunks;
        qsizetype count;
    };
    for (const Case c : {Case{4, 16, 1000}, Case{4, 3, 10}, Case{1, 5, 7}, Case{8, 8, 0}, Case{3, 40, 17},
                         Case{0, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.chunks << " chunks, " << c.count);
        std::vector<std::atomic<int>> seen(size_t(c.count));
        std::vector<std::atomic<int>> chunkOf(size_t(c.count));
        RunParallelChunks(c.threads, c.chunks, c.count, [&](int chunk, qsizetype begin, qsizetype end) {
            // Uneven work: the first chunks are slow, so later ones go to
            // the other threads.
            if (chunk < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (qsizetype i = begin; i < end; ++i) {
                ++seen[size_t(i)];
                chunkOf[size_t(i)] = chunk;
            }
        });
        const int chunks = std::max(c.chunks, 1);
        for (qsizetype i = 0; i < c.count; ++i) {
            ASSERT_EQ(seen[size_t(i)], 1) << "item " << i;
            const int chunk = chunkOf[size_t(i)];
            EXPECT_GE(i, c.count * chunk / chunks);
            EXPECT_LT(i, c.count * (chunk + 1) / chunks);
        }
    }
}

TEST(RunParallelChunks, AThrowingChunkEndsTheRunOnceTheOthersHaveEnded)
{
    std::atomic<int> done{0};
    EXPECT_THROW(RunParallelChunks(4, 12, 1200,
                                   [&](int chunk, qsizetype, qsizetype) {
                                       if (chunk == 5)
                                           throw std::runtime_error("chunk 5");
                                       ++done;
                                   }),
                 std::runtime_error);
    EXPECT_EQ(done, 11);
}
