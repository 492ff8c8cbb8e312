#pragma once
// Merging a scraper's cast into the program's actor list (names and keys)
// on the user-interface thread. Keys: "x%06d" typed by hand, digits from
// IMDb (older keys "nm" + digits, compared equal), "tmdb-" + digits from
// TheMovieDb, any of them with a leading "c" when the user chose the photo. A key names its photo file (key +
// ".jpg" in the Actors folder) only when it is a safe file name.
//
// Photos are not fetched here: the merge hands back the downloads it wants
// (member, address, file), for the worker.
#include <QString>
#include <QVector>

class CastNameIndex;
struct AppSettings;
struct ScraperFields;

struct CastPhotoDownload {
    int member = 0;
    QString url;
    QString path;
};

struct CastMergeResult {
    QString cast;       // actor indices (+9999999 for a voice role) joined by ","
    QString characters; // joined by "|"
    QVector<CastPhotoDownload> downloads;
};

// With an index the names are found through it (and it is kept current),
// else by a search of the whole list; both give the same results.
CastMergeResult MergeCast(const ScraperFields& fields, const AppSettings& settings, const QString& actorsFolder,
                          CastNameIndex* index = nullptr);
