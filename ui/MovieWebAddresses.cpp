#include "ui/MovieWebAddresses.h"

#include "app/AppSettings.h"
#include "collection/ActorKeyTexts.h"
#include "ui/WebLinks.h"

namespace {

// The site with the path appended to its own path (a site setting may name
// a folder); empty when the site is no web address.
QUrl OnSite(const QString& site, const QString& path)
{
    QUrl url = WebUrlOf(site);
    if (url.isEmpty())
        return {};
    QString base = url.path(QUrl::FullyDecoded);
    while (base.endsWith(QChar('/')))
        base.chop(1);
    url.setPath(base + path, QUrl::DecodedMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QString ImdbDigits(QString id)
{
    id = id.trimmed();
    if (id.startsWith(QLatin1String("tt"), Qt::CaseInsensitive))
        id.remove(0, 2);
    return id;
}

// True for 1 to 10 ASCII digits: a web id of a person.
bool IsPersonNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 10)
        return false;
    for (QChar c : text)
        if (c < QChar('0') || c > QChar('9'))
            return false;
    return true;
}

} // namespace

QUrl TitlePageUrl(const AppSettings& settings, const QString& tmdbId, const QString& imdbId, bool series)
{
    const QString tmdb = tmdbId.trimmed();
    if (!tmdb.isEmpty() && tmdb != QLatin1String("0"))
        return OnSite(settings.TmdbSite, (series ? QStringLiteral("/tv/") : QStringLiteral("/movie/")) + tmdb);
    const QString digits = ImdbDigits(imdbId);
    if (digits.isEmpty())
        return {};
    return OnSite(settings.ImdbSite, QStringLiteral("/title/tt") + digits);
}

QUrl ReviewPageUrl(const AppSettings& settings, const QString& link)
{
    if (!link.startsWith(QChar('/')) || link.startsWith(QLatin1String("//")))
        return {};
    return OnSite(settings.RottenTomatoesSite, link);
}

QUrl CriticReviewsUrl(const AppSettings& settings, const QString& imdbId)
{
    const QString digits = ImdbDigits(imdbId);
    if (digits.isEmpty())
        return {};
    return OnSite(settings.ImdbSite, QStringLiteral("/title/tt") + digits + QStringLiteral("/criticreviews"));
}

QUrl WebSearchUrl(const AppSettings& settings, const QString& title)
{
    QUrl url = OnSite(settings.WebSearchSite, QStringLiteral("/search"));
    if (url.isEmpty() || title.trimmed().isEmpty())
        return {};
    QString query = QString::fromLatin1(title.toUtf8().toPercentEncoding(" "));
    query.replace(QChar(' '), QChar('+'));
    url.setQuery(QStringLiteral("q=") + query, QUrl::StrictMode);
    return url;
}

QUrl PersonPageUrl(const AppSettings& settings, const QString& key)
{
    const QString rest = ActorKeyWithoutCustomMark(key);
    if (IsTmdbActorKey(key)) {
        const QString id = rest.mid(5);
        return IsPersonNumber(id) ? OnSite(settings.TmdbSite, QStringLiteral("/person/") + id) : QUrl();
    }
    const QString digits = rest.startsWith(QLatin1String("nm")) ? rest.mid(2) : rest;
    return IsPersonNumber(digits) ? OnSite(settings.ImdbSite, QStringLiteral("/name/nm") + digits) : QUrl();
}
