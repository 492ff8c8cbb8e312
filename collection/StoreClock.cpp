/*
 * Gives the local time and date from a pinned value when one is set, otherwise from the system
 * clock.
 */
#include "collection/StoreClock.h"

#include "collection/ProcessOverride.h"

#include <ctime>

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

QDate StoreToday()
{
    // The pin is tested before the cache, so a cached date cannot hide it.
    if (const auto pinned = Pinned().Get())
        return pinned->date();
    // Starting at -1 makes a thread's first call fill date.
    thread_local std::time_t second = -1;
    thread_local QDate date;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        date = QDateTime::fromSecsSinceEpoch(qint64(now)).date();
        second = now;
    }
    return date;
}

void SetStoreNowOverride(std::optional<QDateTime> now)
{
    Pinned().Set(std::move(now));
}
