#pragma once
// Requests for IMDb pages: the site address and culture of one scraper, the
// id checks that come before any path is built, and the fetch of a page that
// is then dumped or replayed and judged loaded. Every fetch goes through
// FetchUrlText.
#include "scrapers/http/FetchUrlText.h"

#include <QString>

#include <atomic>

// Where and how one scraper asks: the site ("https://host[:port]"), the
// scraper language and country (the culture of its requests) and the stop
// flag of the worker that asks.
struct ImdbRequester {
    QString site;
    int language = 0;
    int country = 37;
    const std::atomic<bool>* stop = nullptr;

    // Fetches site + path with the IMDb header lines: in the scraper's
    // culture, or in English (language 0 of the same country) for a request
    // that must read English text. A fetched page goes to DumpOrReplayPage
    // under dumpName ("IMDB" pages); one that reads "Page not found" counts
    // as not fetched.
    FetchedText fetch(const QString& path, const QString& dumpName, bool english = false,
                      bool showErrors = false) const;
    // The same without the "Page not found" rule.
    FetchedText fetchAny(const QString& path, const QString& dumpName, bool english = false,
                         bool showErrors = false) const;

    // The title page of a title id given with or without "tt". An id that
    // is not digits is refused without a request. digits receives the id's
    // digits when the page was fetched.
    FetchedText fetchTitlePage(const QString& id, QString* digits = nullptr) const;

    // The full credits of a title id given with or without "tt" (for the
    // cast-photo job, in the scraper's culture); an id that is not digits is
    // refused without a request.
    FetchedText fetchFullCredits(const QString& id) const;

    // A person's page for a key given with or without "nm" (errors shown);
    // a key that is not digits is refused without a request.
    FetchedText fetchPersonPage(const QString& personKey) const;

    // A find page (people or titles) for the query, cut and encoded.
    FetchedText fetchSearchPage(const QString& query, bool peopleSearch) const;
};

// The digits of a title id given with or without a leading "tt" (exact
// case); empty when the rest is not digits.
QString ImdbTitleDigits(const QString& id);

// Downloads a cast member's photo, resized for 290 x 400, to the file named
// by the person's digits and ".jpg" in folder, replacing an earlier photo
// only when the download is whole, decodes as a picture and is not larger
// than MaxDownloadedPhotoBytes. The person key may carry "nm"; a key
// that is not digits names no file and downloads nothing. 1 when written.
int DownloadImdbCastPhoto(const QString& photoUrl, const QString& personKey, const QString& folder);
