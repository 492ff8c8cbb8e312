#pragma once
// What a drop on the bookshelf hands to the hard-disk dialog. The dropped
// names come from anywhere (another program, another user's folder), so
// only what the dialog can take as new media is passed on: local video files
// (a link to a regular video file too) and real folders, each named by at
// most 1024 characters, in drop order, without repeats, and at most
// MostDroppedItems of them. Links to folders, special files (pipes, sockets,
// devices), missing names and files of other kinds are left out without
// being opened.
#include <QList>
#include <QStringList>
#include <QUrl>

inline constexpr int MostDroppedItems = 1000;
inline constexpr int LongestDroppedPath = 1024;

QStringList DroppedMediaPaths(const QList<QUrl>& urls);
