#pragma once
// The batch job that fetches the review site's scores of each target movie:
// by its stored page link, else by searching the site for its title and
// year. The stored Metascore part of the scores stays. Runs on the job's
// worker; each movie's inputs are read and its change applied on the
// user-interface thread. A stop request ends the job after the current
// movie (a running fetch ends at once and changes nothing).
#include <QString>
#include <QVector>

class BatchJobState;
class BatchLog;
class TomatoLookup;

void RunReviewScoreJob(const QVector<int>& targets, BatchJobState& state, BatchLog& log);

// Searches the review site for the title and year and reads the scores of
// the page found. True when scores were read; link is then the page's
// address without the site's base address.
bool SearchReviewScores(TomatoLookup& lookup, const QString& title, const QString& year, QString& link);
// Stores the lookup's packed scores and their link; the Metascore part of
// the scores stays. On the user-interface thread.
void StoreReviewScores(int movie, const TomatoLookup& lookup, const QString& link);

// The log window's title and the job's closing lines.
QString ReviewScoreJobTitle();
void WriteReviewScoreClosingLines(BatchLog& log, bool aborted);
