#pragma once
// The process-wide tables of the TheMovieDb source: its countries, the map
// from its genre ids (movie and series genres) to the catalogue's genre
// codes, and the picture address prefixes of its configuration. One guarded
// initialisation fills them; a table that is still empty (its request
// failed) is asked for again by the next initialisation. Readers get a
// snapshot that never changes.
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

struct TmdbTables {
    QStringList countryCodes, countryNames;
    QStringList genreIds, genreCodes; // parallel: id (decimal text) and its code text
    QString secureBase;
    QString largePosterPrefix; // covers and collection covers
    QString fullSizePrefix;    // backdrops
    QString smallPosterPrefix; // result thumbnails
    QString profilePrefix;     // actor photos
    bool configured = false;   // the configuration answer was read
    bool movieGenresRead = false, seriesGenresRead = false; // the two genre lists were read

    // The code text of the first genre whose id equals the text; empty when none.
    QString GenreCodeById(const QString& id) const;
};

// Fills the tables that are still empty; the requests go to the TheMovieDb
// API of the settings with its key. Several threads may call it at once.
void InitialiseTmdbTables(const std::atomic<bool>* stop = nullptr);

std::shared_ptr<const TmdbTables> TmdbTablesSnapshot();

// Empties the tables (tests).
void ResetTmdbTables();

// The genre code of a TheMovieDb genre name: "Science Fiction" the code of
// "Sci-Fi", "Reality" of "Reality-TV", "Talk" of "Talk-Show"; a pair such as
// "Action & Adventure" or "Sci-Fi & Fantasy" the codes of its parts that are
// built-in genres; otherwise the code of the built-in genre with exactly that
// English name, unless the user has renamed it (overridden); empty when none.
QString TmdbGenreCodeOfName(const QString& name, const QStringList& overriddenGenres);

// The four prefixes of a configuration answer's "images" object.
void ReadTmdbPictureSizes(const QString& configuration, TmdbTables& tables);
