#pragma once
// How the updater's last run ended, left for the catalogue: the updater
// writes "last-run.result" into its private cache folder before it starts
// the catalogue again, and the catalogue's next start takes it (reads and
// removes it) to tell the user what became of the job.
#include <QString>

struct UpdaterRunResult {
    QString job;     // the argument's word: "update", "hotfix", "restore", "assets", "update-myself", "restart"
    QString result;  // "done", "nothing-to-do", "refused", "failed", "not-writable", "busy", "catalogue-running"
    QString message; // what went wrong, one line; empty when nothing did
};

// The updater's private cache folder ($XDG_CACHE_HOME/kivo-updater): its
// scripts, its lock, its install journal and its last run's result.
QString UpdaterCacheFolder();

// Writes the result file whole (a temporary file replaced when complete).
bool WriteUpdaterRunResult(const QString& cacheFolder, const UpdaterRunResult& result);

// Reads and removes the result file; false when there is none (or it is no
// regular file of a sensible size, which is then left alone).
bool TakeUpdaterRunResult(const QString& cacheFolder, UpdaterRunResult& result);
