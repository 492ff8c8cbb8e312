#pragma once
// The folders of the updater program on this system.
#include "updater/UpdaterRun.h"

// The folders, site and key of a real run: the program folder is the
// updater's own, the assets folder is the catalogue's ("assets" beside the
// program when it is portable, else "KIVO/assets" in the user's data
// folder), the cache is "kivo-updater" in the user's cache folder (mode
// 0700), and the catalogue's lock is where SingleInstance keeps it. An
// empty cache folder means no private folder could be made.
UpdaterSetup SystemUpdaterSetup();

// The update site this build fetches from.
QString BuiltInUpdateSite();
