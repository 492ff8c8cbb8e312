#pragma once
// How the hard-disk scan spreads its work over the process's part threads:
// - the sub folders of a folder are read ahead, a few at once, each on a
//   thread of its own (listing, looking at the entries, telling the files
//   apart), when the walk meets at least two of them; the next several
//   are read while the walk analyses the files of those (HardDiskScanner);
// - a large folder that was not read ahead has its entries looked at and
//   told apart in parts.
// Each round returns when all its parts have ended.
#include "collection/ProcessOverride.h"

#include <QtGlobal>
#include <functional>

// Entries of a folder below which its work stays whole on the calling thread
// (256 unless pinned; tests pin 1 to split even the smallest folder).
ProcessOverride<qsizetype>& ScanPartMinimumOverride();
// Whether sub folders are read ahead (yes unless pinned; tests pin no to
// walk one folder after another on the calling thread).
ProcessOverride<bool>& ScanReadAheadOverride();

qsizetype ScanPartMinimum();
bool ScanReadsAhead();

// Runs work(begin, end) over parts covering 0 .. count - 1: several when
// count reaches the minimum, else one on the calling thread.
void RunScanParts(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work);
