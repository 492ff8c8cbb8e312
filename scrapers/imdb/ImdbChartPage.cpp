#include "scrapers/imdb/ImdbChartPage.h"

#include "scrapers/imdb/ImdbRequests.h"

QString ImdbChartPage::get(const ImdbRequester& requester, const QString& dumpName)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_page.isEmpty())
            return m_page;
    }
    // Fetched outside the lock: a stalled fetch holds up no other asker.
    const FetchedText fetched = requester.fetch(QStringLiteral("/chart/top"), dumpName);
    if (!fetched.ok)
        return QString();
    const std::lock_guard lock(m_mutex);
    if (m_page.isEmpty())
        m_page = fetched.text;
    return m_page;
}
