#pragma once
// Turning the answers of one TheMovieDb title into the scraper's fields. A
// pure function of its arguments, so the parse worker runs it on its own
// copies.
#include "scrapers/core/ScraperFields.h"
#include "scrapers/tmdb/TmdbTables.h"

#include <QString>

#include <atomic>

struct TmdbAnswers {
    bool series = false;
    QString localized, details, credits, aggregateCredits, ratings;

    // True when no answer of the title came.
    bool empty() const
    {
        return localized.isEmpty() && details.isEmpty() && credits.isEmpty() && aggregateCredits.isEmpty()
               && ratings.isEmpty();
    }
};

struct TmdbParseOptions {
    int titleType = 1;
    int alternativeTitleType = 0;
    int country = 37;
    int actors = 5, writers = 5, directors = 5;
    QString videoSite; // trailer watch pages; "?v=<key>" follows "/watch"
};

TmdbParseOptions TmdbParseOptionsFromSettings();

// Fills fields (the fields this source never fills are cleared; imdb id,
// awards and extra text stay as given). Returns 1 at its end, 0 when stop
// was set on the way.
int ParseTmdbTitle(const TmdbAnswers& answers, const TmdbTables& tables, const TmdbParseOptions& options,
                   ScraperFields& fields, const std::atomic<bool>& stop);

// Cover, large cover and backdrop addresses (collection addresses cleared).
void ReadTmdbImageUrls(const TmdbAnswers& answers, const TmdbTables& tables, ScraperFields& fields);

// The collection fields from "belongs_to_collection".
void ReadTmdbCollection(const TmdbAnswers& answers, const TmdbTables& tables, ScraperFields& fields);
