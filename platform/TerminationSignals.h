#pragma once
// Turns SIGTERM and SIGINT into a call on the user-interface thread, so that
// logging out or shutting down ends the program the way closing its window
// does (its exit code still runs and writes the configuration).
#include <functional>

// Installs the handlers once; `onTerminate` runs on the thread that owns the
// application object, from its event loop, at most once per signal.
void InstallTerminationHandler(std::function<void()> onTerminate);
