#pragma once
// The share of the processor the calling thread gets beside the others.

// Makes the calling thread (only it) yield to the program's other threads:
// its niceness rises by steps, to at most 19. Nothing changes where the
// system refuses.
void LowerCurrentThreadPriority(int steps);
