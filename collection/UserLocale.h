#pragma once
// The locale whose rules the collection uses for comparing texts and writing
// dates: the system locale, or en_US when the system locale is C or POSIX.
// Tests pin it. Safe to call from any thread.
#include <QLocale>
#include <optional>

QLocale UserLocale();
// Replaces the system locale until called again with nullopt.
void SetUserLocaleOverride(std::optional<QLocale> locale);
