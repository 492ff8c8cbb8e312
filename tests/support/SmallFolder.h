#pragma once
// A folder that holds only a few bytes, for tests of a full disk. As the
// superuser a small memory file system is mounted over the folder in a
// private mount namespace of a child process, which runs the check and
// ends; the test's own process and the folder are left as they were.
#include <QString>

#include <functional>

#include "tests/support/ReadOnlyFolder.h"

// Runs `check` in a child process that sees `folder` as an empty file
// system of `bytes` bytes (rounded up to whole pages). Unavailable when it
// cannot be mounted (not the superuser, no mount namespaces).
ReadOnlyRun RunWithSmallFolder(const QString& folder, qint64 bytes, const std::function<bool()>& check);
