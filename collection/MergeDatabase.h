#pragma once
// Merging another database file into the open collection: a copy of the
// current "kivo.dat" is kept as "before_merge.dat", then the file is loaded
// in merge mode. Runs on a worker thread while the user-interface thread
// waits and paints nothing from the store; the rating question of very old
// files goes through the callback (see DatabaseLoader.h).
//
// Merge rules: tags and collections are matched by name (an unmatched one is
// added with a new id, a collection with its pictures); actors by name and a
// compatible key, directors, writers and composers by name; movies whose
// IMDb id the store holds are skipped unless duplicates are allowed; every
// merged movie gets a new id and its pictures, actor photos and series data.
#include "collection/DatabaseLoader.h"

DatabaseLoadResult MergeDatabase(const QString& path, bool allowDuplicates,
                                 const std::function<RatingAnswer()>& askRatingQuestion = {});

// The report for the user: text 4041 with the four counts after a merge, the
// status's message (DatabaseLoadMessage) for a refused file, and "Unable to
// read database " and the path for a file that could not be read.
QString MergeReportText(const DatabaseLoadResult& result);
