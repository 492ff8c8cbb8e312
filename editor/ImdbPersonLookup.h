#pragma once
// The person editor's IMDb look-up: a person found by an IMDb id or by a
// people search on the name, and that person's photo fetched into the
// person's photo file. The web requests run on a worker while the calling
// (user-interface) thread keeps handling its events; the result picker and
// every widget stay on the calling thread.
#include "scrapers/http/FileDownloads.h"

#include <QString>

class CIMDbScraper;

struct ImdbPersonMatch {
    bool found = false;
    bool cancelled = false; // several results and the picker picked none
    QString name;
    QString digits;   // the IMDb person id without "nm"
    QString photoUrl; // empty: the person has no photo
};

// With an IMDb person id in idText ("nm" and digits, or digits), that
// person's page; otherwise (empty, or a local or TheMovieDb key) a people
// search for the name, several results handed to the scraper's picker:
// anything but a pick finds nobody and counts as cancelled. The stop flag
// (handed to the scraper) ends the look-up, which then counts as cancelled.
ImdbPersonMatch FindImdbPerson(CIMDbScraper& scraper, const QString& idText, const QString& name,
                               const std::atomic<bool>* stop = nullptr);

// Downloads the photo, resized for 290 x 400, into the photo file of key in
// the actors folder (empty: the program's). Only http(s) addresses, at most
// maxBytes, and only a file that decodes as a picture replaces the old one;
// a key that may not name a file downloads nothing; a set stop flag ends the
// transfer and leaves the old file. Returns the path written, empty when
// nothing was.
QString DownloadImdbPersonPhoto(const QString& photoUrl, const QString& key, const QString& actorsFolder = QString(),
                                qint64 maxBytes = MaxDownloadedPhotoBytes, const std::atomic<bool>* stop = nullptr);
