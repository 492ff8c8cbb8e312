#pragma once
// The custom streaming-service and edition names that configuration files
// before version 5.03 kept ("Custom Settings", "Service 1..10" and
// "Version 1..10"; read into LegacyCustomServiceNames and
// LegacyCustomVersionNames on such an upgrade). Since then the database file
// keeps them.

// Gives every custom service and edition slot of the open collection that
// has no name the legacy name of that slot, then empties the legacy lists,
// so only the first collection opened after the upgrade takes them. True
// when a name was taken (the collection then needs saving).
bool TakeLegacyCustomNames();
