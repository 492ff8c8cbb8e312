#pragma once
// The one private temporary folder of the user (mode 0700), where every
// temporary file of the program goes; never fixed names in a shared folder.
#include <QString>

// The folder at path when it can be used: an existing real folder (not a
// link) owned by the user with mode 0700, or one created so. Empty when the
// path exists and is not such a folder.
QString TakePrivateFolder(const QString& path);

// Makes the folder "kivo-<uid>" in the system's temporary folder (the base
// may be given for tests). When that name is taken by something that is not
// ours, a fresh folder with a random name is made instead. Empty only when
// no folder could be made at all.
QString MakePrivateTempFolder(const QString& base = QString());

// The folder made at start (made on first use when start-up has not).
QString PrivateTempFolder();
