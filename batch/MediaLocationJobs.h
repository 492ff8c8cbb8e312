#pragma once
// The jobs that repair stored media-file locations after files were moved:
// replacing one part of the locations (also a drive letter), and removing
// the old drive-label prefixes. Text work on the user-interface thread;
// each returns the number of locations it changed, the episode paths of TV
// series (kept in their series files) included.
#include <QString>
#include <QVector>

class BatchLog;

// The path with the first occurrence of oldPart (ignoring case) replaced by
// newPart; the rest keeps its case. Unchanged when oldPart does not occur.
QString ReplacePathPart(const QString& path, const QString& oldPart, const QString& newPart);

// Movies: only video-file locations that hold oldPart change, unchecked.
// TV series: the new location must exist (file or folder), else it is
// reported and stays; every episode path that holds oldPart changes.
int UpdateMediaLocations(const QVector<int>& targets, const QString& oldPart, const QString& newPart,
                         BatchLog& log);

// "D:\x.avi" style swap: the previous letter's "X:\" becomes the new one's.
QString DriveRoot(QChar letter);

// Locations and episode paths lose their "[LABEL]" prefixes.
int RemoveMediaDriveLabels(const QVector<int>& targets, BatchLog& log);
