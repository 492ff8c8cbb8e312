// Stands in for the updater: appends its arguments, one line per start, to
// the file named by KIVO_STUB_RECORD.
#include "platform/FileVersion.h"

#include <cstdio>
#include <cstdlib>

KIVO_FILE_VERSION_MARK("2.5.0.0")

int main(int argc, char** argv)
{
    const char* record = std::getenv("KIVO_STUB_RECORD");
    if (!record)
        return 1;
    std::FILE* file = std::fopen(record, "a");
    if (!file)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, i > 1 ? " %s" : "%s", argv[i]);
    std::fprintf(file, "\n");
    std::fclose(file);
    return 0;
}
