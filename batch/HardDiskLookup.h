#pragma once
// The web lookup of the titles a hard-disk scan has just created: each title
// is loaded by its stored id or searched by its title on the web source of
// CurrentScraper, and what is found fills the record (ApplyScrapedTitle with
// every field, then the review scores when ImportTomatoMeter is on). Every
// title handled then gets its NFO file and the technical details of its
// media (MediaInfo), when the scan asks for them. An NFO file is written
// only where none lies beside the media yet, or where this lookup wrote it
// (a postponed title's second pass): an NFO file of the user's is kept,
// whether the lookup found the title or not.
//
// Several results are settled by the record's year (exactly one result of
// that year), else postponed to a second pass (singleMatchFirst, at least
// two titles), else answered with the first result (useFirstEntry), else put
// to the picker. Declining the picker asks whether to cancel the lookup of
// the remaining titles.
//
// Runs on the caller's worker; records are read and changed only on the
// user-interface thread (RunOnUiThread). The hooks are called on the worker.
// An unreachable source shows its message once and ends the lookup after the
// current title; when MediaInfo is asked for, each title the lookup did not
// reach then gets only its MediaInfo analysis, as the scan gives new titles
// when no lookup follows. The abort flag ends the lookup after the current
// title too (whose NFO and MediaInfo steps still run) and ends a running
// transfer at once.
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class BatchLog;
class CBaseScraper;
class ResultPicker;

struct HardDiskLookupOptions {
    int mode = 0;                  // the scan's mode: 0 movies; 1 and 2 TV series (series searches and ids)
    bool singleMatchFirst = false; // titles without a direct match wait for a second pass
    bool useFirstEntry = false;    // several results without a year match: the first
    bool createNfo = false;        // write the missing NFO file of every title handled
    bool useMediaInfo = false;     // read the technical details of every title handled
};

struct HardDiskLookupHooks {
    // Shows the results of an ambiguous search (the program's picker runs its
    // window on the user-interface thread). None: every pick is cancelled.
    std::shared_ptr<ResultPicker> picker;
    // Asks the question (text 4114); true for Yes. None: No.
    std::function<bool(const QString& question)> confirm;
    // Shows a failure message (text 4023) to the user.
    std::function<void(const QString& message)> showMessage;
    // Makes a title's scraper (imdb: the IMDb source, else TheMovieDb). None:
    // the program's scrapers.
    std::function<std::unique_ptr<CBaseScraper>(bool imdb)> makeScraper;
};

struct HardDiskLookupResult {
    int filled = 0;              // titles filled from the web source
    bool connectionFailed = false;
    bool cancelled = false;      // the user cancelled the remaining titles
};

HardDiskLookupResult RunHardDiskLookup(const QVector<int>& newMovies, const HardDiskLookupOptions& options,
                                       const HardDiskLookupHooks& hooks, const std::atomic<bool>& abortRequested,
                                       BatchLog& log);
