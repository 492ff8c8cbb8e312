#pragma once
// Taking one scraped title into a record: the fields (by the field-update
// settings), the cover, poster and backdrop, the collection and its
// pictures, the cast merged into the actor list with its photos, and the
// tags. Called on a worker after the scraper parsed the title: pictures and
// photos are downloaded, and the picture files (each replaced whole)
// written there; every change of the collection is made on the
// user-interface thread.
#include <atomic>

class BatchLog;
class CastNameIndex;
class CBaseScraper;

struct ScrapedTitleApplyOptions {
    bool fromImdb = false;       // the scraper is the IMDb source (tags, awards, rank)
    bool theMovieDb = false;     // collections come only from TheMovieDb
    // Set: every field, the cover, the cast and the IMDb rating are taken
    // whatever the field-update settings say (a title a scan just created).
    bool everyField = false;
    // Set: a cover taken for the title also goes beside its media (with
    // SaveThumbnailToMediaFolder on).
    bool coverBesideMedia = false;
    // Set: the pictures of this title are left out (fields and cast are
    // still taken).
    const std::atomic<bool>* stop = nullptr;
    // Finds the cast in the actor list (kept current); none: the merge
    // searches the whole list.
    CastNameIndex* actorNames = nullptr;
};

void ApplyScrapedTitle(int movie, CBaseScraper& scraper, const ScrapedTitleApplyOptions& options, BatchLog& log);
