#include "collection/StoreClock.h"

#include "collection/ProcessOverride.h"

namespace {
ProcessOverride<QDateTime>& Pinned()
{
    static ProcessOverride<QDateTime> now;
    return now;
}
} // namespace

QDateTime StoreNow()
{
    if (const auto pinned = Pinned().Get())
        return *pinned;
    return QDateTime::currentDateTime();
}

void SetStoreNowOverride(std::optional<QDateTime> now)
{
    Pinned().Set(std::move(now));
}
