/*
 * Cuts an index range into contiguous pieces and runs a callback on them over several threads.
 * Both runners end in RunParallelParts, which offers its parts to the shared PartThreads set and
 * starts threads of its own when TryRun refuses. RunParallelChunks asks it for one part per thread
 * and lets those parts draw chunk numbers from a shared counter. An exception is kept in the slot
 * of its part or chunk, and the lowest one is thrown again after all the work has ended.
 */
#include "collection/ParallelParts.h"

#include "collection/PartThreads.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

ProcessOverride<qsizetype>& ParallelPartMinimumOverride()
{
    static ProcessOverride<qsizetype> minimum;
    return minimum;
}

qsizetype ParallelPartMinimum()
{
    return std::max<qsizetype>(1, ParallelPartMinimumOverride().Get().value_or(1000));
}

int ParallelPartCount(qsizetype count)
{
    const qsizetype minimum = ParallelPartMinimum();
    const qsizetype cores = std::clamp(QThread::idealThreadCount(), 1, 64);
    // The division rounds down, so no part falls below the minimum: with 1000, a list of 1999
    // items stays whole and one of 2500 makes two parts of 1250.
    return int(std::clamp<qsizetype>(count / minimum, 1, cores));
}

void RunParallelParts(int parts, qsizetype count,
                      const std::function<void(int part, qsizetype begin, qsizetype end)>& work)
{
    parts = std::max(parts, 1);
    std::vector<std::exception_ptr> failures(static_cast<size_t>(parts));
    const std::function<void(int)> runPart = [&](int part) {
        // Neighbouring parts share a boundary, so no item is skipped or done twice: 10 items in 3
        // parts give 0-3, 3-6 and 6-10.
        const qsizetype begin = count * part / parts;
        const qsizetype end = count * (part + 1) / parts;
        try {
            work(part, begin, end);
        } catch (...) {
            // TryRun needs a callback that does not throw, and an exception leaving a std::thread
            // would end the process. Parts write different elements, so no lock is needed.
            failures[size_t(part)] = std::current_exception();
        }
    };
    if (parts == 1) {
        runPart(0);
    } else if (!PartThreads::Instance().TryRun(parts, runPart)) {
        // The set's threads are in another round: threads of this round's own.
        std::vector<std::thread> threads;
        threads.reserve(size_t(parts - 1));
        for (int part = 1; part < parts; ++part)
            threads.emplace_back(runPart, part);
        runPart(0);
        for (std::thread& thread : threads)
            thread.join();
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

void RunParallelChunks(int threads, int chunks, qsizetype count,
                       const std::function<void(int chunk, qsizetype begin, qsizetype end)>& work)
{
    chunks = std::max(chunks, 1);
    threads = std::clamp(threads, 1, chunks);
    std::vector<std::exception_ptr> failures(static_cast<size_t>(chunks));
    std::atomic<int> next{0};
    RunParallelParts(threads, threads, [&](int, qsizetype, qsizetype) {
        for (int chunk = next.fetch_add(1); chunk < chunks; chunk = next.fetch_add(1)) {
            try {
                work(chunk, count * chunk / chunks, count * (chunk + 1) / chunks);
            } catch (...) {
                failures[size_t(chunk)] = std::current_exception();
            }
        }
    });
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
