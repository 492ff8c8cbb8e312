#pragma once
// What the user reads when a search or load of a web source failed: the
// failure's reason named, in the wording of the source (IMDb or
// TheMovieDb). A connection that could not be made gets the text that asks
// to check the connection; an answer that came but was of no use (a page not
// found, a refused request, an untrusted certificate, a body too large) or a
// stopped transfer says so instead.
#include "platform/HttpService.h"

#include <QString>

class CBaseScraper;

QString ScraperFailureMessage(HttpFailure failure, long status, bool theMovieDb);

// The same for the scraper's last failure.
QString ScraperFailureMessage(const CBaseScraper& scraper, bool theMovieDb);
