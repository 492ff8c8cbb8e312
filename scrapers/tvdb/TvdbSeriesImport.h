#pragma once
// The import of one series from TheTVDB into a series model: the series id
// (typed, else searched by IMDb id, else searched by the series' title), the details in the preferred language
// with English filling the gaps, the episodes (a second English pass filling
// the texts the first left empty), then the pictures. Runs on a worker; it
// shows nothing and touches no widget: the caller shows the progress lines
// and the failure text it returns, on the user-interface thread.
#include <QString>

#include <functional>

class TVDbClient;
class TVSeries;

struct TvdbSeriesImportInput
{
    QString tvdbId;      // used as given when not empty
    QString imdbId;      // searched for when tvdbId is empty
    QString seriesTitle; // becomes the series' title; searched for when both ids are empty
    QString year;        // the title's year: picks among several series of the title
    QString language;    // the preferred language's code (empty: English)
    int movieNumber = 0; // the title the pictures belong to
};

struct TvdbSeriesImportOutcome
{
    bool complete = false; // every step succeeded
    // The text number to show as an error (6133 series not found, 6134
    // details not retrievable), 0 for none (also when the user picked none
    // of several series).
    int failureText = 0;
    bool detailsRead = false; // statusIndex is valid
    int statusIndex = 0;
};

// Runs the steps in order; the first failing step ends the import, keeping
// what the series received so far. progress gets the text number of each
// step's line (4327 .. 4330) and is called on the worker.
TvdbSeriesImportOutcome ImportSeriesFromTvdb(TVDbClient& client, TVSeries& series, const TvdbSeriesImportInput& input,
                                            const std::function<void(int textNumber)>& progress);
