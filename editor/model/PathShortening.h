#pragma once
#include <QString>

// The path cut to at most n characters for a one-line display: a path that
// fits is returned as it is; one whose file name (after the last "/" or "\")
// is longer than n - 3 becomes "..." and its last n - 3 characters; any
// other keeps its first n - (file name length) - 4 characters, then "...",
// the separator and the file name.
QString ShortenPath(const QString& path, int n);
