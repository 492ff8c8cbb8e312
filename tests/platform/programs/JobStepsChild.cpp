// Passes three job steps with the environment's watch, printing a mark
// after each (JobStepsTest).
#include "platform/JobSteps.h"

#include <cstdio>
#include <initializer_list>

int main()
{
    WatchJobStepsFromEnvironment();
    for (const char* step : {"first", "second", "third"}) {
        PassJobStep(step);
        std::printf("after %s\n", step);
        std::fflush(stdout);
    }
    return 0;
}
