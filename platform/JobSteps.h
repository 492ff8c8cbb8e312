#pragma once
// The named steps of the jobs that move, rename, replace or delete files.
// A job passes each step just after the disk reached it; the test build
// watches them to end the process at any step and show that a new start
// finds the records and the files agreeing. Without a watcher a step costs
// one atomic load.

using JobStepWatcher = void (*)(const char* step);

// Sets (or, with nullptr, clears) the one watcher of the process.
void SetJobStepWatcher(JobStepWatcher watcher);

// Tells the watcher, if any, that the named step was reached.
void PassJobStep(const char* step);

// The watcher of the test programs: with KIVO_KILL_AT_STEP=<n> in the
// environment the process ends itself with SIGKILL when it reaches its
// n-th step (counted from 1); with KIVO_JOB_STEP_LOG=<file> every step's
// name is appended to that file as it is reached, so a test first counts
// a job's steps and then kills it at each. Returns whether one of the two
// is set (and so the watcher installed).
bool WatchJobStepsFromEnvironment();
