#pragma once
// Opening a web page or a file with the desktop's default action, limited to
// http(s) addresses and existing local files.
#include <QString>
#include <QUrl>

// The address that OpenWithShell would open: an http or https address as it
// is, an existing local file or folder as a file address; an empty address
// for anything else (other schemes, missing files, empty text).
QUrl ShellOpenUrl(const QString& target);

// Opens the target with the desktop's default action. False when the target
// is refused or the desktop could not open it.
bool OpenWithShell(const QString& target);
