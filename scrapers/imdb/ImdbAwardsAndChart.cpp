#include "scrapers/imdb/ImdbAwardsAndChart.h"

#include "collection/HtmlCoding.h"
#include "scrapers/imdb/PageCuts.h"

#include <algorithm>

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

namespace {

constexpr QStringView kListerList = u"<tbody class=\"lister-list\"";

// Stores id at index rank - 1, the list growing as needed. An id that is not
// digits is no title id, a rank outside 1 to 100000 no rank: the item is
// unreadable and left out.
void PlaceAtRank(QStringList& list, int rank, const QString& id)
{
    if (rank < 1 || rank > 100000 || !IsDigitsText(id))
        return;
    while (list.size() < rank)
        list.append(QString());
    list[rank - 1] = id;
}

// The chart's table of 2014 to 2023 (<tbody class="lister-list">): each
// <td class="titleColumn"> starts with the rank ("18.") and links the title.
QStringList ListerListIds(QStringView text)
{
    QStringList list;
    const qsizetype tableAt = text.indexOf(kListerList);
    qsizetype tableEnd = FindFrom(text, u"</tbody", tableAt);
    if (tableEnd < 0)
        tableEnd = text.size();
    constexpr QStringView kCell = u"<td class=\"titleColumn\">";
    for (qsizetype cell = FindFrom(text, kCell, tableAt); cell >= 0 && cell < tableEnd;
         cell = FindFrom(text, kCell, cell + 1)) {
        qsizetype cellEnd = FindFrom(text, u"</td>", cell);
        if (cellEnd < 0 || cellEnd > tableEnd)
            cellEnd = tableEnd;
        const QStringView element = text.mid(cell, cellEnd - cell);
        const int rank = LeadingNumber(TextBetween(element, u">", u"<").trimmed());
        const QString id = TextBetween(element, u"href=\"/title/tt", u"/");
        PlaceAtRank(list, rank, id);
    }
    return list;
}

} // namespace

int ReadImdbTop250Rank(const QString& chart, const QString& titleId)
{
    const QStringView text(chart);
    const qsizetype dataAt = text.indexOf(u"<script id=\"__NEXT_DATA__");
    if (dataAt < 0 && text.contains(kListerList))
        return titleId.isEmpty() ? 0 : std::max(FindInTop250List(ListerListIds(text), titleId), 0);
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
    const QStringView text(chart);
    if (text.contains(kListerList))
        return ListerListIds(text);
    QStringList list;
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
        PlaceAtRank(list, rank, id);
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
