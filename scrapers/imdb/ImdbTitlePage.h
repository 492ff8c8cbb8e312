#pragma once
// The IMDb title page and its small sub-pages (plot summary, taglines,
// parental guide, company credits), each read from its text into values.
// No reader fetches anything; the scraper fetches the pages and combines the
// values into the fields of a title.
#include "scrapers/imdb/ImdbPlotSummary.h"

#include <QString>
#include <QStringList>

// The web-source options that shape a title parse.
struct ImdbTitleOptions {
    int language = 0;               // 0 English
    int country = 37;               // United States
    int titleType = 1;              // 0 original, 1 English, else local first
    int alternativeTitleType = 0;   // 0 original, 1 English, 2 local, else none
    int storyLineType = 0;          // 1 reads the plot summary page
    bool importTags = true;
    int directorsToImport = 5;
    int writersToImport = 5;
    int actorsToImport = 5;
    bool actorsWithPictureFirst = true;
    QStringList overriddenGenres;   // a non-empty entry i keeps genre i out
};

// The three title candidates of one title.
struct ImdbTitleCandidates {
    QString original, english, local;
};

// What the title page itself gives.
struct ImdbTitlePageValues {
    bool hasJsonLd = false;         // the JSON-LD block parsed: the parse counts as successful
    ImdbTitleCandidates titles;
    QString plot, coverUrl, genreCodes, certificationCandidate;
    QStringList directors;
    bool needDirectors = false;     // fewer directors than asked for
    bool series = false;
    int runningTime = 0;
    double rating = 0;
    double votes = 0;
    QStringList tags;
    QString country;                // "#" + known code, else the code as found
    QString countryCode;            // the code as found ("SUHH" read as "UA")
    QString year, languages, trailerUrl;
    QString homepage;               // the external link labelled as the official site
    int colorCode = 0;
    int metascore = 0;
};

// The whole title page (line breaks and tabs are removed first): the
// JSON-LD block and the page's JSON data read with the JSON parser (see
// ImdbPageData), the rest from the HTML. The page's JSON data gives the
// whole plot when the block's description is cut short, the country where
// the page has no country link and the running time where the block has no
// duration (see ImdbTitleData). siteUrl ("https://host") prefixes the
// trailer path; a trailer link that is already an address is kept.
ImdbTitlePageValues ReadImdbTitlePage(const QString& page, const ImdbTitleOptions& options,
                                      const QString& siteUrl);

// The running time in minutes of a duration such as "PT1H45M" or "PT2H".
// The title page's running time is the JSON-LD block's own duration, not
// its trailer's.
int ImdbDurationMinutes(const QString& duration);

// Rating (1-10 scale), votes and Metascore as the ratings look-up reads them
// from a title page (line breaks left in place).
struct ImdbRatingValues {
    double rating = 0;
    double votes = 0;
    int metascore = 0;
};
ImdbRatingValues ReadImdbRatings(const QString& page);

// The poster address ("image") of the JSON-LD block; empty when the block
// has none.
QString ReadImdbCoverUrl(const QString& page);

// The first tagline; empty when none.
QString ReadImdbTagline(const QString& page);
// The rating of the country (its English name) in the parental guide;
// empty when the country is not listed.
QString ReadImdbCertification(const QString& page, const QString& countryName);
// The first production company; empty without a production section.
QString ReadImdbStudio(const QString& page);

// The candidates after the English title page of a title shown in another
// language: for a title of the United States or the United Kingdom the
// English page's name is the English title and its alternate name the
// original, otherwise the other way round. Unchanged without a JSON-LD block.
void ApplyImdbEnglishPage(const QString& englishPage, const QString& countryCode,
                          ImdbTitleCandidates& titles);

// The chosen titles of a title.
struct ImdbChosenTitles {
    QString title, englishTitle, alternativeTitle, alternativeTitleType;
};
ImdbChosenTitles ChooseImdbTitles(const ImdbTitleCandidates& titles, const ImdbTitleOptions& options);
