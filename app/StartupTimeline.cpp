/*
 * Records time stamps in a fixed array without a lock and turns them into text on request. Each
 * call claims its own slot through an atomic counter, so threads never share an entry.
 */
#include "app/StartupTimeline.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>

namespace {
struct StepMark
{
    const char* step = nullptr;
    long long nanoseconds = 0;
    std::atomic<bool> written{false};
};

constexpr int kMaxMarks = 64;
std::array<StepMark, kMaxMarks> marks;
std::atomic<int> used{0};
} // namespace

void MarkStartupStep(const char* step)
{
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    const int slot = used.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kMaxMarks) {
        // Pulls the counter back to 64, so that further dropped marks cannot make it grow until it
        // overflows.
        used.store(kMaxMarks, std::memory_order_relaxed);
        return;
    }
    marks[size_t(slot)].step = step;
    marks[size_t(slot)].nanoseconds = now;
    // Must come last: the release store pairs with the acquire load in StartupTimelineText, which
    // skips a slot that is claimed but not yet filled.
    marks[size_t(slot)].written.store(true, std::memory_order_release);
}

QByteArray StartupTimelineText()
{
    QByteArray text;
    const int count = std::min(used.load(std::memory_order_relaxed), kMaxMarks);
    for (int i = 0; i < count; ++i) {
        const StepMark& mark = marks[size_t(i)];
        if (!mark.written.load(std::memory_order_acquire))
            continue;
        text += QByteArray(mark.step) + '\t' + QByteArray::number(mark.nanoseconds) + '\n';
    }
    return text;
}
