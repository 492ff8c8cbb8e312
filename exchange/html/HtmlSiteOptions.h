#pragma once
// What one run of the web-site generator makes: the template set, the site
// folder, the sections of the site, the pictures and the run kind (the whole
// site, or a patch of the movies from one index on). Filled from the
// settings by the dialog; tests fill it directly. Widget-free.
#include "collection/CheckedArray.h"

#include <QString>

struct HtmlSiteOptions
{
    QString templateFolder;   // the chosen template set
    QString outputFolder;     // the site ("…/HTML"); what is published
    QString backupFolder;     // the database copy goes here, outside the site
    QString databaseFile;     // the "kivo.dat" to copy when createBackup is set
    QString coversFolder;     // the database's covers
    QString actorsFolder;     // the database's actor photos

    bool patchMode = false;
    int patchFrom = 0;        // first movie index of a patch
    bool resultsOnly = false; // only resultRows are exported (never patched)
    RowArray resultRows;

    bool useThumbnails = true;
    bool addYearToTitle = true;
    bool includeLatestAdditions = true;
    int numberOfLatestAdditions = 10;
    bool includeAllMovies = true;
    int sortOrder = 1;        // 0 ascending, 1 descending numbers in All Movies
    bool includeFavorites = true;
    bool includeGenres = true;
    bool include3D = true;
    bool includeYears = true;
    bool includeCollections = true;
    bool showCastPhotos = true;
    bool includePlayer = true;
    bool includeTomatometer = true;
    bool useCustomJpegQuality = false;
    int jpegQuality = 90;
    bool resizeCovers = true;
    int coverHeight = 350;
    bool createBackup = true;
    // Personal data: published only when the user asks for it.
    bool publishLoans = false;
    bool publishLocations = false;

    // Web addresses of the link markers.
    QString imdbSite = QStringLiteral("https://www.imdb.com");
    QString tmdbSite = QStringLiteral("https://www.themoviedb.org");
    QString tomatoesSite = QStringLiteral("https://www.rottentomatoes.com");
};

// The options of the settings (Settings()) for the template set and site
// folder given; the current database's folders, the results view when
// resultsOnly.
HtmlSiteOptions HtmlSiteOptionsFromSettings(const QString& templateFolder, const QString& outputFolder,
                                            bool resultsOnly);

// The folder beside the site folder that receives the database copy:
// "<site>-backup" ("…/HTML-backup").
QString HtmlBackupFolderFor(const QString& outputFolder);
