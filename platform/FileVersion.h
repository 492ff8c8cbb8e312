#pragma once
// Program files carry their version as a mark that the build puts into
// them: the text "KIVO-FILE-VERSION:" followed by "major.minor.build.revision"
// (for example "2.5.0.0"). KIVO_FILE_VERSION_MARK defines it in one source
// file of a program.
#include <QString>

#define KIVO_FILE_VERSION_MARK(version)                                                                           \
    extern "C" {                                                                                                  \
    __attribute__((used)) const char kivoFileVersionMark[] = "KIVO-FILE-VERSION:" version;                       \
    }

// major + minor / 100 of the first mark in the file (2.5.x.y gives 2.05); 0
// when the file has no mark or cannot be read.
double GetFileVersionNumber(const QString& path);
