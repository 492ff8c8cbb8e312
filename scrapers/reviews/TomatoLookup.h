#pragma once
// The review site's scores of one title: finding the title's page by its
// search page, and reading the critics and audience scores and their
// certified flags from that page. One thread at a time uses a lookup.
#include "scrapers/reviews/PackedScores.h"

#include <QString>

#include <atomic>

class TomatoLookup
{
public:
    // Searches the site for the title (movies first, then series) and keeps
    // the link of the first row whose name contains the title (without case)
    // and whose year is the year text, as a full address on the site. 1 when
    // found; a row linking to another site counts as not found.
    int Search(const QString& title, const QString& year);

    // Fetches the page at the address and reads its scores. 1 only when at
    // least one score 0 to 100 was read; the scores read are kept. An
    // address on another site is not fetched (0).
    int FetchScores(const QString& address);

    int PackScores() const { return ::PackScores(m_scores); }
    // After a fetch, without the site's base address.
    QString GetPageUrl() const { return m_pageUrl; }
    const ReviewScores& Scores() const { return m_scores; }

    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

    // The scores of a title page (no network): each score 0 to 100 or none.
    // The score buttons' slots are named "criticsScoreIcon" and
    // "audienceScoreIcon" or, as today's pages write them,
    // "critics-score-icon" and "audience-score-icon". A page without score
    // buttons is read from its score board as pages carried it before them
    // (<score-board tomatometerscore="61" audiencescore="85" ...>).
    static ReviewScores ParseScores(const QString& page);
    // The link of the first matching row of a search page; empty when none.
    // Rows give their year as "release-year" / "start-year" or, as today's
    // pages write it, "releaseyear" / "startyear"; the series section is
    // type "tvSeries" or "tv". A row's name is compared with its entities
    // decoded.
    static QString FindTitleLink(const QString& page, const QString& title, const QString& year);
    // A link (a path, or an address) as a full address on the review site of
    // the options (RottenTomatoesSite); empty when it leads anywhere else.
    static QString AddressOnSite(const QString& link);

private:
    ReviewScores m_scores;
    QString m_pageUrl;
    const std::atomic<bool>* m_stop = nullptr;
};
