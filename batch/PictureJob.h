#pragma once
// The batch job that fetches covers, posters and backdrops of the target
// titles from a web source ("%06d.jpg" of the movie id in the Covers,
// Posters and Backdrops folders) and changes nothing else. Runs on the
// job's worker: the title loads, the downloads and the picture files
// (each replaced whole) are made there; each title's inputs are read on
// the user-interface thread. A picture file is replaced only by a download
// that arrived whole and decodes. A stop request ends the job after the
// current title (a running transfer ends at once, as failed).
#include <QVector>

class BatchJobState;
class BatchLog;
class CBaseScraper;

// The kinds of combo 1537, in its order.
enum PictureJobKind { PictureKindCovers = 0, PictureKindPosters = 1, PictureKindBackdrops = 2, PictureKindAll = 3 };

struct PictureJobOptions {
    bool imdb = false;       // the source: IMDb (which has no backdrops), else TheMovieDb
    bool onlyMissing = true; // pictures that exist are kept
    int kind = PictureKindAll;
};

// Returns the number of titles that got at least one picture. The window's
// title and closing lines are those of the title update job.
int RunPictureJob(const QVector<int>& targets, const PictureJobOptions& options, CBaseScraper& scraper,
                  BatchJobState& state, BatchLog& log);
