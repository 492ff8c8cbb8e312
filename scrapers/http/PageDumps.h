#pragma once
// Saving fetched pages for inspection, or replacing them by saved copies.
// The two switches are process-wide, off at start and never saved.
#include "scrapers/http/FetchUrlText.h"

#include <QString>

void SetWritePagesToDisk(bool on);
bool WritePagesToDisk();
void SetReadPagesFromDisk(bool on);
bool ReadPagesFromDisk();

// Called right after each successful fetch, before parsing. With "read
// pages" on, page becomes the text file fileName of the folder site in the
// program folder (when it exists). Otherwise, with "write pages" on, page is
// written as UTF-16 with a byte-order mark to the folder site of the folder
// "KIVO" of the documents folder, with every key and token of the web
// sources masked. site and fileName must be plain names; others are ignored.
void DumpOrReplayPage(const QString& site, const QString& fileName, QString& page);

// FetchUrlText of the address and, when it worked, DumpOrReplayPage of its
// text: how a scraper fetches each page it parses.
FetchedText FetchScraperPage(const QString& url, const QString& site, const QString& fileName,
                             const std::atomic<bool>* stop = nullptr);
