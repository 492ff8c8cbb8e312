#pragma once
// A folder that cannot be written, whoever runs the test. Folder permissions
// do not stop the superuser (CI runs as root), so there the folder becomes a
// read-only bind mount of itself in a private mount namespace; for anyone
// else its permissions are taken away. Either happens only in a child
// process, which runs the check and ends: the test's own process and the
// folder are left as they were.
#include <QString>

#include <functional>

enum class ReadOnlyRun { Passed, Failed, Unavailable };

// Runs `check` in a child process that sees `folder` read-only. Unavailable
// when the folder could not be made read-only there (no mount namespaces).
ReadOnlyRun RunWithReadOnlyFolder(const QString& folder, const std::function<bool()>& check);
