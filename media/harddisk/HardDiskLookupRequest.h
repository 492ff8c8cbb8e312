#pragma once
// What the web lookup of a hard-disk scan's new titles is handed by the
// scan dialog. Widget-free, so that the lookup can live below the windows.
#include <QVector>
#include <atomic>

class ScanLog;

// What the web lookup of the new titles receives. It runs on the scan's
// worker; it changes records only through RunOnUiThread and stops when
// abortRequested becomes set.
struct HardDiskLookupRequest
{
    QVector<int> movies;                       // the new records, in creation order
    int mode = 0;                              // 0 movies, 1 or 2 TV series
    bool singleMatchFirst = true;              // check 1009
    bool useFirstEntry = false;                // check 1010
    bool createNfo = true;                     // check 1280
    bool useMediaInfo = false;                 // check 1442
    const std::atomic<bool>* abortRequested = nullptr;
    ScanLog* log = nullptr;                    // the dialog's log
};
