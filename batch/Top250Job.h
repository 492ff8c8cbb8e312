#pragma once
// The batch job that downloads IMDb's Top 250 list once and stores each
// target movie's position in it; a movie that is not (or no longer) in the
// list keeps its stored rank, a TV series or a movie without IMDb id is
// skipped. Runs on the job's worker; each title's inputs are read and its
// rank stored on the user-interface thread. A stop request ends the job
// after the current title (the download ends at once).
#include <QString>
#include <QVector>

class BatchJobState;
class BatchLog;

// True when the list was downloaded (the closing line tells).
bool RunTop250Job(const QVector<int>& targets, BatchJobState& state, BatchLog& log);

void WriteTop250ClosingLines(BatchLog& log, bool listLoaded);
