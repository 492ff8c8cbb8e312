/*
 * Moves the legacy names out of the settings into the store's empty slots, index by index; a slot
 * that has a name keeps it and the legacy one is dropped.
 */
#include "collection/LegacyCustomNames.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"

#include <array>

namespace {

bool FillEmptySlots(std::array<QString, 10>& names, const QStringList& legacy)
{
    bool changed = false;
    for (int i = 0; i < int(names.size()) && i < legacy.size(); ++i) {
        if (names[static_cast<std::size_t>(i)].isEmpty() && !legacy[i].isEmpty()) {
            names[static_cast<std::size_t>(i)] = legacy[i];
            changed = true;
        }
    }
    return changed;
}

} // namespace

bool TakeLegacyCustomNames()
{
    QStringList services;
    QStringList versions;
    // The swap with empty lists takes and clears in one step.
    UpdateSettings([&](AppSettings& settings) {
        services.swap(settings.LegacyCustomServiceNames);
        versions.swap(settings.LegacyCustomVersionNames);
    });
    MovieStore& store = Store();
    // Joined directly with ||, a taken service would skip the versions.
    const bool servicesTaken = FillEmptySlots(store.customServices, services);
    const bool versionsTaken = FillEmptySlots(store.customVersions, versions);
    return servicesTaken || versionsTaken;
}
