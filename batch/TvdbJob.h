#pragma once
// The batch job that refreshes every TV series of the collection from
// TheTVDB: found by its IMDb id, then its details, episodes and pictures are
// read into its series file, which is saved only when every step succeeded.
// Runs on the job's worker with a series object of its own (the one the
// editor holds stays untouched); each title's inputs are read on the
// user-interface thread. A stop request ends the job after the current
// series (a running request ends at once and nothing is saved for it).
#include <QString>
#include <QVector>

class BatchJobState;
class BatchLog;

// Every TV series of the collection, in index order. User-interface thread.
QVector<int> TvSeriesOfCollection();

// The preferred language of the setting's language id: its abbreviation in
// the service's language list, "eng" when the id is not listed.
QString TvdbJobLanguage(int languageId);

void RunTvdbJob(const QVector<int>& series, const QString& language, BatchJobState& state, BatchLog& log);

// The log window's title and the lines after an abort.
QString TvdbJobTitle();
void WriteTvdbAbortLines(BatchLog& log);
