#pragma once
// The web library's first load waits while the catalogue's start makes its
// threads. Loading a library holds the dynamic loader's lock for several
// milliseconds (libcurl brings two dozen libraries along), and every thread
// that the process makes meanwhile waits for that lock: loaded beside the
// start, it held back the database's read-ahead, the window's drawing and
// the load's threads by 10 ms and more. The catalogue holds the load from
// main until its database load has made its threads; the web requests made
// meanwhile (the font downloads, the home page) start once it is released.
// Other programs never hold it.
#include <chrono>

// Holds the load until ReleaseWebLibraryLoad, and at most `longest` (a start
// that never gets as far delays the web by no more than that).
void HoldWebLibraryLoad(std::chrono::milliseconds longest = std::chrono::milliseconds(3000));
// The start has made its threads (or ended): the load may go on.
void ReleaseWebLibraryLoad();
// Returns once the load is not held; at once on the thread that holds it,
// which would otherwise wait for itself.
void WaitWhileWebLibraryLoadHeld();
