#pragma once
// The batch job that reads the technical details of each target movie's
// media file again with the MediaInfo program: video format, audio and
// subtitle languages, resolution, aspect ratio, running time, HDR kind and
// frame rate (the 3D and other feature flags and the colour stay), and the
// file size. A failed analysis stores only the measured size and keeps
// every other field. Runs on the job's worker, which also waits for the
// program; each title's inputs are read and its change applied on the
// user-interface thread. A stop request ends the job after the current title
// (a running analysis is killed and changes nothing).
#include <QVector>

class BatchJobState;
class BatchLog;

void RunMediaInfoJob(const QVector<int>& targets, BatchJobState& state, BatchLog& log);

// The closing line and the position at the end.
void WriteMediaInfoClosingLines(BatchLog& log, int total);
