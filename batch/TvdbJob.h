#pragma once
// The batch job that refreshes every TV series of the collection from
// TheTVDB: found by its IMDb id (by its title when it has none; of several
// series of that name the only one of the title's year, else as the
// multiple-results mode says), then its details, episodes and pictures are
// read into its series file, which is saved only when every step succeeded.
// Runs on the job's worker with a series object of its own (the one the
// editor holds stays untouched); each title's inputs are read on the
// user-interface thread. A stop request ends the job after the current
// series (a running request ends at once and nothing is saved for it).
#include <QString>
#include <QVector>

#include <memory>

class BatchJobState;
class BatchLog;
class ResultPicker;

// What the job does when a title's name finds several series.
struct TvdbJobChoices {
    int multipleResultsMode = 0; // 0 skip the title, 1 ask in the picker, 2 take the first
    std::shared_ptr<ResultPicker> picker;
};

// Every TV series of the collection, in index order. User-interface thread.
QVector<int> TvSeriesOfCollection();

// The preferred language of the setting's language id: its abbreviation in
// the service's language list, "eng" when the id is not listed.
QString TvdbJobLanguage(int languageId);

void RunTvdbJob(const QVector<int>& series, const QString& language, BatchJobState& state, BatchLog& log,
                const TvdbJobChoices& choices = {});

// The log window's title and the lines after an abort.
QString TvdbJobTitle();
void WriteTvdbAbortLines(BatchLog& log);
