// Copies argv[1] to argv[2] with the program's safe copy, passing a job step
// after each chunk and one when the copy is whole but not yet in place, so
// that SafeFileCopyTest can end it at each (KIVO_KILL_AT_STEP).
#include "platform/JobSteps.h"
#include "platform/SafeFileCopy.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    WatchJobStepsFromEnvironment();
    FileCopyOptions options;
    options.chunkCopied = [](qint64) { PassJobStep("file copy: chunk copied"); };
    options.beforePlacing = [] {
        PassJobStep("file copy: whole");
        return true;
    };
    const FileCopyResult result =
        CopyRegularFile(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), options);
    std::printf("%s\n", result.Ok() ? "copied" : qPrintable(result.Reason()));
    return result.Ok() ? 0 : 1;
}
