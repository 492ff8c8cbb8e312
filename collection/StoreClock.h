#pragma once
// The current local date and time as the collection sees it ("today" of new
// records, "Today" and elapsed times in texts). Tests set a fixed time.
#include <QDateTime>
#include <optional>

QDateTime StoreNow();
// Fixes the time until called again with nullopt.
void SetStoreNowOverride(std::optional<QDateTime> now);
