#pragma once

// The moments the program reaches the steps of its start, on the monotonic
// clock, for the start-up benchmark's profile. A mark costs a clock read;
// the first 64 marks of a run are kept, later ones are dropped.
#include <QByteArray>

// step: a text that lives as long as the program (a literal).
void MarkStartupStep(const char* step);

// One line per mark, in the order they were made: the step, a tab, and the
// monotonic clock's nanoseconds (std::chrono::steady_clock).
QByteArray StartupTimelineText();
