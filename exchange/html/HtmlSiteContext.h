#pragma once
// State shared by the steps of one web-site run (internal to the generator).
#include "exchange/html/HtmlSiteOptions.h"
#include "exchange/html/HtmlTemplateText.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

struct HtmlSiteContext
{
    HtmlSiteOptions options;
    int version = 2;
    QString ext;               // ".html" or ".htm"
    QString pictureFolder;     // "img" or "gif"
    QString creditLine;        // escaped
    QString shortName;         // first four characters of the product title
    QString versionText;       // "5.40"
    QString thumbnailTemplate, numberedListTemplate, listTemplate;
    RowArray exportList;       // title order once the index lists are built
    QVector<QChar> movieLetters; // per slot: 'A'..'Z', '0', '@'
    QHash<int, QString> coverNames; // movie → file name in the site's covers folder
    QSet<QString> actorPhotos; // keys with a photo in the site
    bool collectionsOn = false;
    bool yearsOn = false;
    bool genresOn = false;
    QVector<int> presentGenres;
    QVector<int> years;        // largest first
    int pagesWritten = 0;
    int moviePagesWritten = 0;
    int picturesWritten = 0;
    bool writeFailed = false;
    QSet<QString> siteFiles;   // site-relative paths this run wrote (and, in a patch run, the earlier ones)
    QSet<QString> personKeys;  // keys of the collection's persons (whose photos the site may hold)

    // Remembers a file written below the site folder, so that a later full
    // run clears it and nothing else.
    void NoteWritten(const QString& path);

    QString Site(const QString& relative) const { return options.outputFolder + u'/' + relative; }
    QString Patch(const QString& relative) const { return options.outputFolder + QStringLiteral("/patch/") + relative; }
    // The entry of one movie for a list (empty for a movie without a title).
    QString BuildThumbnailList(int movie, int row, bool showNumber, bool relative, bool forceCover,
                               const QString& entryTemplate) const;
};

// A numbered text of the current language, or the English given when the
// table has none.
QString SiteText(int number, const char16_t* english, bool strip = false);

// Reads a template page (line ends made CR LF); false when it cannot be
// read. Only a regular file of at most 16 MB is read.
bool ReadTemplateFile(const QString& path, QString& text);

// The year a movie is listed under on the years page; 0 for none.
int SiteYearOf(int movie);

// The one-character code of a genre index 0 to 38.
QChar GenreCodeOf(int genre);

// Writes the page encoded as UTF-8, replacing a regular file only; false on
// failure or when the target is a link.
bool WriteSitePage(HtmlSiteContext& context, const QString& path, const QString& page);

// Whether a person key is fit to name a photo file and a web address.
bool IsSafePersonKey(const QString& key);

// The movie pages ("movies/N.ext") of the loop set; false when the template
// cannot be read.
bool WriteMoviePages(HtmlSiteContext& context, const RowArray& loopSet, const RowArray& pageOrder,
                     QVector<bool>& usedGenres, const std::atomic<bool>* stop);

// The index page's values that depend on no movie.
void FillIndexValues(const HtmlSiteContext& context, QString& index);
// The index page's lists, in their order; sorting runs before the lists
// that follow the title order.
void BuildIndexLists(HtmlSiteContext& context, QString& index, const RowArray& sourceView,
                     const std::function<void()>& sorting);

// The collection pages, the years page (from its template) and the genre pages.
void WriteCollectionPages(HtmlSiteContext& context);
void WriteYearsPage(HtmlSiteContext& context, const QString& yearsTemplate);
void WriteGenrePages(HtmlSiteContext& context);

// Converts covers and actor photos of the loop set on all cores.
void ConvertSitePictures(HtmlSiteContext& context, const RowArray& loopSet);
