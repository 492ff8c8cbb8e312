#pragma once
// The current local date and time as the collection sees it ("today" of new
// records, "Today" and elapsed times in texts). Tests set a fixed time.
#include <QDateTime>
#include <optional>

QDateTime StoreNow();
// The date of StoreNow. The local date changes only on a whole second, so
// each thread looks it up once a second: records made by the thousand do
// not ask the time zone each.
QDate StoreToday();
// Fixes the time until called again with nullopt.
void SetStoreNowOverride(std::optional<QDateTime> now);
