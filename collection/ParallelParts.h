#pragma once
// Work on a long list split into contiguous parts, one thread each: the
// loader and the saver decode and encode the movie records this way. The
// parts cover 0 .. count - 1 in order, so results kept per part and joined
// part by part come out in list order.
#include "collection/ProcessOverride.h"

#include <QtGlobal>
#include <functional>

// Items per part below which a list is not split further; a list shorter
// than two parts stays whole (one part, on the calling thread). Tests pin a
// smaller figure to make small lists take the split way.
ProcessOverride<qsizetype>& ParallelPartMinimumOverride();
// That minimum, as it is now.
qsizetype ParallelPartMinimum();

// How many parts a list of count items is cut into: at most one per core,
// each of at least the minimum (1000 items unless pinned otherwise).
int ParallelPartCount(qsizetype count);

// Runs work(part, begin, end) for each of the parts of the list on the
// calling thread and the process's part threads (threads of the call's own
// while those serve another call), and returns when all have ended. Parts
// may share a thread, so no part may wait for another. An exception thrown by a part is thrown again here
// (the first part's that threw) once all have ended.
void RunParallelParts(int parts, qsizetype count,
                      const std::function<void(int part, qsizetype begin, qsizetype end)>& work);

// As RunParallelParts, with the list cut into chunks (at least as many as
// threads) that threads threads take one after another as they get free:
// a thread that the system runs less, or whose chunks are lighter, leaves
// the rest to the others. Chunk c covers count * c / chunks up to
// count * (c + 1) / chunks.
void RunParallelChunks(int threads, int chunks, qsizetype count,
                       const std::function<void(int chunk, qsizetype begin, qsizetype end)>& work);
