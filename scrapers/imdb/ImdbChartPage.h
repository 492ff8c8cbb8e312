#pragma once
// The Top 250 chart page of one scraper: fetched the first time it is asked
// for and reused title after title (a batch update keeps one scraper). It is
// shared with the scraper's workers, so several threads may ask at once.
#include <QString>

#include <mutex>

struct ImdbRequester;

class ImdbChartPage
{
public:
    // The chart page, fetched with requester (dumped under dumpName) while
    // no fetch has succeeded yet; empty when the fetch failed.
    QString get(const ImdbRequester& requester, const QString& dumpName);

private:
    std::mutex m_mutex;
    QString m_page;
};
