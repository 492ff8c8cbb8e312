#include "scrapers/imdb/ImdbAwardsAndChart.h"

#include "collection/HtmlCoding.h"
#include "scrapers/imdb/PageCuts.h"

int CountImdbAwards(const QString& page, const QString& event, const QString& word)
{
    const QStringView text(page);
    const qsizetype jsonAt = text.indexOf(u"type=\"application/json");
    const qsizetype eventAt = FindFrom(text, event, jsonAt);
    if (jsonAt < 0 || eventAt < 0 || word.isEmpty())
        return 0;
    qsizetype eventEnd = FindFrom(text, u"{\"id\":\"ev", eventAt + event.size());
    if (eventEnd < 0)
        eventEnd = text.size();
    int count = 0;
    qsizetype entry = FindFrom(text, u"{\"awardMetaData", eventAt);
    while (entry >= 0 && entry < eventEnd) {
        const qsizetype next = FindFrom(text, u"{\"awardMetaData", entry + 1);
        const qsizetype entryEnd = (next >= 0 && next < eventEnd) ? next : eventEnd;
        const qsizetype wordAt = FindFrom(text, word, entry);
        if (wordAt >= 0 && wordAt < entryEnd)
            ++count;
        entry = next;
    }
    return count;
}

QString ImdbAwardsCode(const QString& page)
{
    const QString oscars = QStringLiteral("Academy Awards, USA");
    return QString::asprintf("O%02d%02dG%02dB%02d", CountImdbAwards(page, oscars, QStringLiteral("Winner")),
                             CountImdbAwards(page, oscars, QStringLiteral("Nominee")),
                             CountImdbAwards(page, QStringLiteral("Golden Globes, USA"), QStringLiteral("Winner")),
                             CountImdbAwards(page, QStringLiteral("BAFTA Awards"), QStringLiteral("Winner")));
}

bool IsImdbAwardsPage(const QString& page)
{
    return page.contains(u"type=\"application/json");
}

int ReadImdbTop250Rank(const QString& chart, const QString& titleId)
{
    const QStringView text(chart);
    const qsizetype dataAt = text.indexOf(u"<script id=\"__NEXT_DATA__");
    if (dataAt < 0)
        return -1;
    if (titleId.isEmpty())
        return 0;
    const qsizetype idAt = FindFrom(text, QString(QStringLiteral("{\"id\":\"tt") + titleId), dataAt);
    if (idAt < 0)
        return 0;
    const qsizetype rankAt = FindFrom(text, u"{\"currentRank\":", qMax<qsizetype>(0, idAt - 30));
    if (rankAt < 0)
        return 0;
    return LeadingNumber(DecodedBetween(text, u":", u",", rankAt));
}

QStringList ReadImdbTop250List(const QString& chart)
{
    QStringList list;
    const QStringView text(chart);
    const qsizetype listAt = text.indexOf(u"<ul class=\"ipc-metadata-list");
    constexpr QStringView kItem = u"<li class=\"ipc-metadata-list-summary-item";
    for (qsizetype item = FindFrom(text, kItem, listAt); item >= 0; item = FindFrom(text, kItem, item + 1)) {
        const qsizetype next = FindFrom(text, kItem, item + 1);
        const QStringView element = text.mid(item, (next < 0 ? text.size() : next) - item);
        const qsizetype headingAt = element.indexOf(u"<h3 class=\"ipc-title__text\">");
        const qsizetype linkAt = element.indexOf(u"href=\"/title/tt");
        if (headingAt < 0 || linkAt < 0)
            continue;
        const int rank = LeadingNumber(DecodedBetween(element, u">", u"</h3>", headingAt));
        const QString id = TextBetween(element, u"href=\"/title/tt", u"/", linkAt);
        // An id that is not digits is no title id: the item is unreadable.
        if (rank < 1 || rank > 100000 || !IsDigitsText(id))
            continue;
        while (list.size() < rank)
            list.append(QString());
        list[rank - 1] = id;
    }
    return list;
}

int FindInTop250List(const QStringList& list, const QString& titleId)
{
    if (titleId.isEmpty())
        return -1;
    const qsizetype at = list.indexOf(titleId);
    return at < 0 ? -1 : static_cast<int>(at) + 1;
}
