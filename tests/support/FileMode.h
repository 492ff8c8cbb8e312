#pragma once
// The permission bits of a file or folder (links followed), -1 when it is
// not there: for the tests of what is kept private.
#include <QFile>
#include <QString>

#include <sys/stat.h>

inline int FileMode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}
