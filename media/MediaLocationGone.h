#pragma once
// Whether a media location is gone, or only out of reach: a movie on a
// drive or share that is not mounted now is not gone, and nothing may treat
// it as removed.
#include <QString>

// Whether a location is gone: nothing is at the path, and the disk it was on
// is there. A path that cannot be looked at (no permission, an I/O error) is
// not gone, nor is one on a drive or share that is not mounted: its nearest
// existing folder is then a folder drives are mounted in (/media,
// /media/<user>, /run/media/<user>, /mnt, the gvfs folder and the run-time
// folders above them), an empty folder (a mount point with nothing mounted
// on it) or the root.
bool IsLocationGone(const QString& path);

