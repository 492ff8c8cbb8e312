#include "scrapers/imdb/ImdbFindData.h"

#include "scrapers/imdb/ImdbPageData.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString Text(const QJsonObject& result, QStringView key)
{
    return ImdbJsonText(result.value(key));
}

QString ImageUrl(const QJsonObject& result, QStringView key)
{
    return result.value(key).toObject().value(u"url").toString();
}

// The id's digits, from "tt0133093" or "nm0000206".
QString IdDigits(const QString& id, QStringView prefix)
{
    return id.startsWith(prefix) ? id.mid(prefix.size()) : QString();
}

} // namespace

ImdbSearchRows ReadImdbFindData(const QString& page, bool peopleSearch)
{
    ImdbSearchRows rows;
    const QJsonObject data = ImdbPageData(page);
    const QStringView listKey = peopleSearch ? u"nameResults" : u"titleResults";
    const QJsonValue list = FindJsonMember(data, listKey, [](const QJsonValue& value) {
        return value.toObject().value(u"results").isArray();
    });
    const QJsonArray results = list.toObject().value(u"results").toArray();
    for (const QJsonValue& value : results) {
        if (rows.count() >= MaxImdbResults)
            break;
        const QJsonObject result = value.toObject();
        if (peopleSearch) {
            const QString id = IdDigits(result.value(u"id").toString(), u"nm");
            const QString name = Text(result, u"displayNameText");
            const QString job = Text(result, u"knownForJobCategory");
            QString knownFor = Text(result, u"knownForTitleText");
            const QString year = Text(result, u"knownForTitleYear");
            if (!year.isEmpty())
                knownFor += QStringLiteral(" (") + year + u')';
            const QString metadata = job.isEmpty() ? knownFor : job + QStringLiteral(", ") + knownFor;
            if (id.isEmpty() || name.isEmpty() || IsSkippedImdbRow(QString(name + u' ' + metadata), true))
                continue;
            AppendImdbSearchRow(rows, id, name, metadata, ImageUrl(result, u"avatarImageModel"), true);
        } else {
            const QString id = IdDigits(result.value(u"id").toString(), u"tt");
            const QString title = Text(result, u"titleNameText");
            const QString year = Text(result, u"titleReleaseText");
            const QString kind = Text(result, u"titleTypeText");
            if (id.isEmpty() || title.isEmpty()
                || IsSkippedImdbRow(QString(title + u' ' + year + u' ' + kind), false))
                continue;
            AppendImdbSearchRow(rows, id, title, year, ImageUrl(result, u"titlePosterImageModel"), false);
        }
    }
    return rows;
}
