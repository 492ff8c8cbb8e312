#include "scrapers/imdb/ImdbTitleData.h"

#include "scrapers/imdb/ImdbPageData.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

// The member key of the title's first part that has it as an object: the
// parts of the pages of March 2022 on, else the title of each cached answer
// ("urqlState": {"<number>": {"data": {"title": {...}}}}) of the pages of
// early 2022.
QJsonObject TitleMember(const QJsonObject& pageProps, QStringView key)
{
    for (const QStringView part : {QStringView(u"aboveTheFoldData"), QStringView(u"mainColumnData")}) {
        const QJsonValue value = pageProps.value(part).toObject().value(key);
        if (value.isObject())
            return value.toObject();
    }
    const QJsonObject answers = pageProps.value(u"urqlState").toObject();
    for (const QJsonValue& answer : answers) {
        const QJsonValue value =
            answer.toObject().value(u"data").toObject().value(u"title").toObject().value(key);
        if (value.isObject())
            return value.toObject();
    }
    return {};
}

} // namespace

ImdbTitleDataValues ReadImdbTitleData(const QJsonObject& data)
{
    ImdbTitleDataValues values;
    const QJsonObject pageProps = data.value(u"props").toObject().value(u"pageProps").toObject();
    values.plot = ImdbJsonText(TitleMember(pageProps, u"plot").value(u"plotText").toObject().value(u"plainText"));
    const QJsonArray countries = TitleMember(pageProps, u"countriesOfOrigin").value(u"countries").toArray();
    values.countryCode = countries.first().toObject().value(u"id").toString();
    // A week of seconds at most: past any real running time.
    const double seconds = std::clamp(TitleMember(pageProps, u"runtime").value(u"seconds").toDouble(), 0.0, 604800.0);
    values.runningTime = static_cast<int>(std::lround(seconds / 60));
    return values;
}

QString WholeImdbPlot(const QString& description, const QString& dataPlot)
{
    const bool marked = description.endsWith(QStringLiteral("..."));
    const QString kept = (marked ? description.chopped(3) : description).trimmed();
    if (!kept.isEmpty() && dataPlot.size() > kept.size() && dataPlot.startsWith(kept))
        return dataPlot;
    return description;
}
