#pragma once
// The batch job that writes the missing NFO files: one beside each target
// movie's media file that exists and has no NFO file yet (its name compared
// without regard to case). Runs on the job's worker; each title's location
// and NFO text are read on the user-interface thread. A stop request ends
// the job after the current title.
#include <QString>
#include <QVector>

class BatchJobState;
class BatchLog;

// The number of NFO files written.
int RunNfoJob(const QVector<int>& targets, BatchJobState& state, BatchLog& log);

QString NfoJobTitle();
void WriteNfoClosingLines(BatchLog& log, int created);
