#pragma once
// Completing the series records that a scan in the TV-series modes made:
// each is marked as a TV series, looked up on the web, and shown in the
// TV-series dialog, whose size, season text and running time it takes.
//
// Runs on the calling thread (the scan's worker); the collection is changed
// and the dialog run through the user-interface call.
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

class ScanLog;

// What the TV-series dialog reports after its run.
struct SeriesDialogAnswer
{
    int fileSizeMB = 0;
    QString ownedSeasons;
    int status = 0;
    int episodeCount = 0;
    int totalRuntime = 0;
};

// Runs the TV-series dialog modally on the user-interface thread for the
// record (movie number, movie index), with its folder and IMDb id, in
// automatic mode 1 (an IMDb id is known) or 2.
using SeriesDialogRunner = std::function<SeriesDialogAnswer(int movieNumber, int movie, const QString& folder,
                                                            const QString& imdbId, int autoRun)>;

// The season text of the record: owned seasons "@" status "@" episodes.
QString SeriesSeasonText(const SeriesDialogAnswer& answer);

struct SeriesFolderJob
{
    ScanLog* log = nullptr;
    const std::atomic<bool>* abortRequested = nullptr;
    // The web lookup of one record (may be empty: no lookup).
    std::function<void(int movie)> lookup;
    SeriesDialogRunner runDialog;
    // The way onto the user-interface thread; RunOnUiThread when empty.
    std::function<void(const std::function<void()>&)> uiCall;
};

// Processes the records in order. After an abort no further record is
// looked up and no further dialog opens (not even the one of the record
// whose lookup was aborted); "Aborted." is logged once. Returns the number
// of records taken up.
int ProcessTVSeriesFolders(const QVector<int>& newMovies, const SeriesFolderJob& job);
