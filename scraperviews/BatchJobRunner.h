#pragma once
// Runs one batch job behind its log window. The job's work runs on a
// worker; the user-interface thread handles events meanwhile (the work
// reads each title's inputs and applies its changes there through
// RunOnUiThread). Abort in the window requests the stop, which the job hands
// to its web requests, so the work ends soon; the worker is always joined
// before the runner goes on, so no job touches the collection or the window
// after it. Only one job runs at a time: the caller waits in RunBatchJob
// until the user has closed the window.
#include "batch/BatchJobState.h"

#include <QString>
#include <functional>

class BatchLog;
class CIMDBLogging;
class QWidget;

struct BatchJob {
    QString title;               // the window's caption
    int total = 0;               // the number of targets
    bool showDownloaded = false; // status with the amount downloaded and the time taken
    bool logFile = false;        // lines also into the log file (with EnableLogging)
    // On the worker. Sets state.SetFinished() when it has worked through
    // its whole list.
    std::function<void(BatchJobState& state, BatchLog& log)> work;
    // On the user-interface thread: the lines after an abort that came
    // before the job had finished, then the closing lines (told whether
    // the job was aborted so).
    std::function<void(BatchLog& log)> abortLines;
    std::function<void(BatchLog& log, bool aborted)> closingLines;
};

// Returns once the window was closed, or once the page's own window has
// closed (the job is then stopped first); the collection is then marked
// modified. An exception of the work is rethrown after the window has gone.
// While the state's job runs, a further call returns at once and runs
// nothing (the page stays usable while it waits).
void RunBatchJob(QWidget* page, CIMDBLogging& window, BatchJobState& state, const BatchJob& job);
