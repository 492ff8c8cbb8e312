#include "scrapers/imdb/ImdbPageData.h"

#include "collection/HtmlCoding.h"
#include "scrapers/imdb/PageCuts.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr QStringView kJsonLdTag = u"<script type=\"application/ld+json\">";

// The object of the script whose opening tag starts at tagAt: the text after
// the tag's '>' up to the next "</script>" (or the end of the page).
QJsonObject ScriptObject(QStringView page, qsizetype tagAt, bool* isObject = nullptr)
{
    const qsizetype open = FindFrom(page, u">", tagAt);
    if (isObject)
        *isObject = false;
    if (open < 0)
        return {};
    qsizetype close = FindFrom(page, u"</script>", open);
    if (close < 0)
        close = page.size();
    // Raw line breaks and tabs are never part of a JSON value; a block that
    // holds one inside a text still parses without it.
    const QString text = WithoutLineBreaks(page.mid(open + 1, close - open - 1).toString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    if (isObject)
        *isObject = true;
    return document.object();
}

bool FindIn(const QJsonValue& tree, QStringView key, const std::function<bool(const QJsonValue&)>& accept,
            int depthLeft, QJsonValue& found)
{
    if (depthLeft < 0)
        return false;
    if (tree.isObject()) {
        const QJsonObject object = tree.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            if (member.key() == key && (!accept || accept(member.value()))) {
                found = member.value();
                return true;
            }
            if (FindIn(member.value(), key, accept, depthLeft - 1, found))
                return true;
        }
    } else if (tree.isArray()) {
        const QJsonArray array = tree.toArray();
        for (const QJsonValue& item : array) {
            if (FindIn(item, key, accept, depthLeft - 1, found))
                return true;
        }
    }
    return false;
}

} // namespace

QJsonObject ImdbJsonLd(QStringView page, bool* found)
{
    const qsizetype tagAt = page.indexOf(kJsonLdTag);
    bool isObject = false;
    const QJsonObject object = tagAt < 0 ? QJsonObject() : ScriptObject(page, tagAt, &isObject);
    if (found)
        *found = isObject;
    return object;
}

QJsonObject ImdbPageData(QStringView page, bool* unreadable)
{
    qsizetype tagAt = page.indexOf(u"<script id=\"__NEXT_DATA__\"");
    if (tagAt < 0) {
        const qsizetype typeAt = page.indexOf(u"type=\"application/json\"");
        tagAt = typeAt < 0 ? -1 : page.left(typeAt).lastIndexOf(u"<script");
    }
    bool isObject = false;
    const QJsonObject data = tagAt < 0 ? QJsonObject() : ScriptObject(page, tagAt, &isObject);
    if (unreadable)
        *unreadable = tagAt >= 0 && !isObject;
    return data;
}

QJsonValue FindJsonMember(const QJsonValue& tree, QStringView key, const std::function<bool(const QJsonValue&)>& accept,
                          int maxDepth)
{
    QJsonValue found(QJsonValue::Undefined);
    FindIn(tree, key, accept, maxDepth, found);
    return found;
}

QString ImdbJsonText(const QJsonValue& value)
{
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', 15);
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    DecodeHtmlEntities(text);
    return text;
}
