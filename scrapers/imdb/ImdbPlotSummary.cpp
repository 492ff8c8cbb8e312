#include "scrapers/imdb/ImdbPlotSummary.h"

#include "collection/HtmlCoding.h"
#include "scrapers/imdb/ImdbPageData.h"
#include "scrapers/imdb/PageCuts.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

bool IsSummaries(const QJsonValue& category)
{
    return category.toObject().value(u"id").toString() == u"summaries";
}

// The page's sections ("categories": summaries, synopsis) of 2023 on.
QString FromPageData(const QString& page)
{
    const QJsonValue categories = FindJsonMember(ImdbPageData(page), u"categories", [](const QJsonValue& value) {
        const QJsonArray list = value.toArray();
        return std::any_of(list.begin(), list.end(), IsSummaries);
    });
    const QJsonArray list = categories.toArray();
    const auto summaries = std::find_if(list.begin(), list.end(), IsSummaries);
    if (summaries == list.end())
        return {};
    QString text = (*summaries).toObject().value(u"section").toObject().value(u"items").toArray().at(1).toObject()
                       .value(u"htmlContent").toString();
    DecodeHtmlEntities(text);
    return text;
}

// The summaries list of 2023 on: the text of each item's inner div, up to
// the author's line.
QString FromSummariesSection(QStringView text)
{
    constexpr QStringView kText = u"class=\"ipc-html-content-inner-div";
    const qsizetype sectionAt = text.indexOf(u"data-testid=\"sub-section-summaries\"");
    const qsizetype listEnd = FindFrom(text, u"</ul>", sectionAt);
    const qsizetype first = FindFrom(text, kText, sectionAt);
    const qsizetype second = FindFrom(text, kText, first < 0 ? -1 : first + 1);
    if (second < 0 || (listEnd >= 0 && second > listEnd))
        return {};
    const qsizetype start = FindFrom(text, u">", second);
    return DecodedUpTo(text, start < 0 ? -1 : start + 1, u"</div>", u"<span");
}

// The list of 2017 to 2022: the <p> of its second item.
QString FromZebraList(QStringView text)
{
    const qsizetype listAt = text.indexOf(u"<ul class=\"ipl-zebra-list\"");
    const qsizetype listEnd = FindFrom(text, u"</ul", listAt);
    const qsizetype firstItem = FindFrom(text, u"<li", listAt);
    const qsizetype secondItem = FindFrom(text, u"<li", firstItem < 0 ? -1 : firstItem + 1);
    if (secondItem < 0 || listEnd < 0 || secondItem >= listEnd)
        return {};
    return DecodedBetween(text, u"<p>", u"</p>", secondItem);
}

} // namespace

QString ReadImdbPlotSummary(const QString& page)
{
    QString summary = FromPageData(page);
    if (summary.isEmpty())
        summary = FromSummariesSection(page);
    if (summary.isEmpty())
        summary = FromZebraList(page);
    return summary;
}
