#pragma once
// One IMDb title put together from its pages: the title page and the
// sub-pages fetched for it, read in the title parse's order into the fields
// a scraper hands to its callers. Fetching the pages is FetchImdbTitlePages;
// combining them is pure.
#include "scrapers/core/ScraperFields.h"
#include "scrapers/imdb/ImdbTitlePage.h"

#include <QString>
#include <QStringList>

#include <atomic>

class ImdbChartPage;
struct ImdbRequester;

// The page texts of one title; an empty text is a page that was not fetched.
struct ImdbTitlePages {
    QString title, plotSummary, taglines, chart, fullCredits, parentalGuide, companyCredits, englishTitle, awards;
};

// The fields of one title, as every scraper hands them over. parsed is set
// when the title page had a JSON-LD block that parsed (the parse's success).
struct ImdbTitle : ScraperFields {
    bool parsed = false;
};

// The title of id (digits) from its pages.
ImdbTitle CombineImdbTitle(const ImdbTitlePages& pages, const QString& id, const ImdbTitleOptions& options,
                           const QString& siteUrl);

// Fetches the sub-pages of a title whose title page is already loaded, in
// the parse's order: plot summary (story-line type 1), taglines, the chart,
// full credits (English), parental guide (not for the United States),
// company credits, full credits again in the scraper language when the
// English request failed and directors are missing, the title page in
// English (other languages) and the awards (English). Stops fetching once
// stop is set. With chart the chart page is the one kept there.
ImdbTitlePages FetchImdbTitlePages(const ImdbRequester& requester, const QString& id, const QString& titlePage,
                                   const ImdbTitleOptions& options, ImdbChartPage* chart = nullptr);

// IMDb's numbers of a title whose title page is loaded: rating, votes and
// Metascore from that page, the rank from the chart and the awards code from
// the awards page (English, errors shown). Returns a value of its own, so a
// worker that runs it shares nothing with its caller until it hands it over.
struct ImdbRatings {
    double rating = 0;
    double voteCount = 0;
    int metascore = 0;
    int top250Rank = -1; // -1 when no chart was read
    QString awardsText;  // empty when the awards page was not fetched
};
ImdbRatings FetchImdbRatings(const ImdbRequester& requester, const QString& id, const QString& titlePage,
                             ImdbChartPage* chart = nullptr);

// The options of a title parse as the settings hold them.
ImdbTitleOptions ImdbTitleOptionsFromSettings();
