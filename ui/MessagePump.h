#pragma once
// Waiting on the user-interface thread without freezing it: the thread's
// events (painting, timers, the Abort buttons of the progress and log
// windows) keep being handled while it waits. The waits run a nested event
// loop that sleeps until something arrives, so they take no processor time
// of their own. Handlers that run meanwhile may start waits of their own.
#include <functional>

// Returns after the milliseconds have passed, having handled the thread's
// events meanwhile; at once for 0. On a thread without an event loop it is
// a plain sleep.
void PumpMessagesFor(unsigned int milliseconds);

// Runs the work on a worker thread and handles events until it has ended
// (the worker is joined before this returns). An exception that the work
// throws is rethrown here, on the calling thread.
void RunWorkerWhilePumping(const std::function<void()>& work);

// Handles events until `done` returns true; it is asked again whenever an
// event was handled and at least every pollMilliseconds.
void PumpUntil(const std::function<bool()>& done, unsigned int pollMilliseconds = 50);
