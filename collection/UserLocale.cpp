#include "collection/UserLocale.h"

#include "collection/ProcessOverride.h"

namespace {
ProcessOverride<QLocale>& Pinned()
{
    static ProcessOverride<QLocale> locale;
    return locale;
}
} // namespace

QLocale UserLocale()
{
    if (const auto pinned = Pinned().Get())
        return *pinned;
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

void SetUserLocaleOverride(std::optional<QLocale> locale)
{
    Pinned().Set(std::move(locale));
}
