#pragma once
// Everything under a folder, to compare a tree byte for byte before and
// after: each entry's path relative to the folder with its content (files:
// permissions and bytes; folders: "folder"; links: "link" and target).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

using FolderSnapshot = std::map<QString, QByteArray>;

// Entries whose relative path starts with one of the skipped texts are left out.
FolderSnapshot SnapshotOf(const QString& folder, const QStringList& skipped = {});
