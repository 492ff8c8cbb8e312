#include "media/harddisk/ScanParts.h"

#include "collection/ParallelParts.h"

#include <algorithm>

namespace {
constexpr qsizetype kScanPartMinimum = 256;
constexpr qsizetype kEntriesPerPart = 64; // a part worth a thread's wake-up
constexpr qsizetype kMaxParts = 64;       // threads that get free take the parts left
} // namespace

ProcessOverride<qsizetype>& ScanPartMinimumOverride()
{
    static ProcessOverride<qsizetype> minimum;
    return minimum;
}

ProcessOverride<bool>& ScanReadAheadOverride()
{
    static ProcessOverride<bool> readAhead;
    return readAhead;
}

qsizetype ScanPartMinimum()
{
    return std::max<qsizetype>(1, ScanPartMinimumOverride().Get().value_or(kScanPartMinimum));
}

bool ScanReadsAhead()
{
    return ScanReadAheadOverride().Get().value_or(true);
}

void RunScanParts(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work)
{
    if (count < 2 || count < ScanPartMinimum()) {
        work(0, count);
        return;
    }
    const int parts = int(std::min(count, std::clamp<qsizetype>(count / kEntriesPerPart, 2, kMaxParts)));
    RunParallelParts(parts, count, [&](int, qsizetype begin, qsizetype end) { work(begin, end); });
}
