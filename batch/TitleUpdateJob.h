#pragma once
// The batch job that looks every target title up again on a web source and
// takes what it finds (ApplyScrapedTitle). Runs on the job's worker; each
// title's inputs are read, and its changes and the periodic saves made, on
// the user-interface thread. Locked titles are passed over without a line.
// A stop request ends the job after the current title (its pictures are
// left out when the request came in time).
#include <QString>
#include <QVector>

#include <functional>

class BatchJobState;
class BatchLog;
class CBaseScraper;

struct TitleJobOptions {
    bool imdb = false;            // the source: IMDb, else TheMovieDb
    bool onlyNewMovies = false;   // titles with an IMDb id are skipped
    int multipleResultsMode = 0;  // several results: 0 skip, 1 ask (the scraper's picker), 2 the first
    bool saveDuringBatch = false;
    int saveEvery = 25;
    // Writes the database (user-interface thread); empty: "kivo.dat" of the
    // current database folder.
    std::function<void()> save;
};

// Returns the number of titles that were updated completely.
int RunTitleUpdateJob(const QVector<int>& targets, const TitleJobOptions& options, CBaseScraper& scraper,
                      BatchJobState& state, BatchLog& log);

// The log window's title, and the closing lines.
QString TitleUpdateJobTitle(bool imdb);
void WriteTitleUpdateClosingLines(BatchLog& log, bool aborted, int completed, int total);
