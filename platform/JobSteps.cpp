#include "platform/JobSteps.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<JobStepWatcher> g_watcher{nullptr};

std::atomic<long> g_stepsPassed{0};
long g_killAtStep = 0;
const char* g_stepLog = nullptr;

void AppendStepName(const char* step)
{
    const int log = ::open(g_stepLog, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (log < 0)
        return;
    const size_t length = std::strlen(step);
    // One write a line, so lines of two threads never mix.
    char line[256];
    const size_t kept = length < sizeof line - 1 ? length : sizeof line - 1;
    std::memcpy(line, step, kept);
    line[kept] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(log, line, kept + 1);
    ::close(log);
}

void WatchFromEnvironment(const char* step)
{
    if (g_stepLog)
        AppendStepName(step);
    const long passed = g_stepsPassed.fetch_add(1) + 1;
    if (g_killAtStep > 0 && passed == g_killAtStep)
        ::raise(SIGKILL);
}

} // namespace

void SetJobStepWatcher(JobStepWatcher watcher)
{
    g_watcher.store(watcher, std::memory_order_release);
}

void PassJobStep(const char* step)
{
    if (const JobStepWatcher watcher = g_watcher.load(std::memory_order_acquire))
        watcher(step);
}

bool WatchJobStepsFromEnvironment()
{
    const char* killAt = std::getenv("KIVO_KILL_AT_STEP");
    g_killAtStep = killAt ? std::strtol(killAt, nullptr, 10) : 0;
    g_stepLog = std::getenv("KIVO_JOB_STEP_LOG");
    if (g_stepLog && !*g_stepLog)
        g_stepLog = nullptr;
    if (g_killAtStep <= 0 && !g_stepLog)
        return false;
    SetJobStepWatcher(&WatchFromEnvironment);
    return true;
}
