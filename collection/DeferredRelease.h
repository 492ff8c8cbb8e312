#pragma once
// Memory that a long sort gives up (the collation keys and key texts of
// every movie) can be freed once its result is on the screen rather than on
// the way to it: while a deferral is open, what is handed over is kept, and
// it is freed when the last deferral closes. Any thread may hand memory
// over; deferrals are opened and closed on the user-interface thread.
#include <functional>

void OpenReleaseDeferral();
// Runs every release kept when this closes the last open deferral.
void CloseReleaseDeferral();

// Keeps release for the close of the open deferral and gives true; gives
// false, and leaves release to the caller, when none is open.
bool DeferRelease(std::function<void()>& release);
