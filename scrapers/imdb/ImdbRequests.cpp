#include "scrapers/imdb/ImdbRequests.h"

#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/imdb/ImdbCredits.h"
#include "scrapers/http/WebSources.h"
#include "scrapers/imdb/ImdbSearchPage.h"
#include "scrapers/imdb/PageCuts.h"

namespace {

// A request refused before it was sent.
FetchedText Refused(const QString& error)
{
    FetchedText refused;
    refused.error = error;
    return refused;
}

} // namespace

FetchedText ImdbRequester::fetchAny(const QString& path, const QString& dumpName, bool english, bool showErrors) const
{
    FetchTextOptions options;
    options.showErrors = showErrors;
    options.stop = stop;
    options.imdbCulture = ImdbCultureCode(english ? 0 : language, country);
    FetchedText fetched = FetchUrlText(site + path, options);
    if (fetched.ok)
        DumpOrReplayPage(QStringLiteral("IMDB"), dumpName, fetched.text);
    return fetched;
}

FetchedText ImdbRequester::fetch(const QString& path, const QString& dumpName, bool english, bool showErrors) const
{
    FetchedText fetched = fetchAny(path, dumpName, english, showErrors);
    if (fetched.ok && fetched.text.contains(u"Page not found")) {
        fetched.ok = false;
        fetched.error = QStringLiteral("Page not found");
    }
    return fetched;
}

FetchedText ImdbRequester::fetchTitlePage(const QString& id, QString* digits) const
{
    const QString titleDigits = ImdbTitleDigits(id);
    if (titleDigits.isEmpty())
        return Refused(QStringLiteral("No title id"));
    FetchedText fetched = fetch(QStringLiteral("/title/tt") + titleDigits, QStringLiteral("movie.htm"));
    if (fetched.ok && digits)
        *digits = titleDigits;
    return fetched;
}

FetchedText ImdbRequester::fetchFullCredits(const QString& id) const
{
    const QString digits = ImdbTitleDigits(id);
    if (digits.isEmpty())
        return Refused(QStringLiteral("No title id"));
    return fetch(QStringLiteral("/title/tt") + digits + QStringLiteral("/fullcredits"),
                 QStringLiteral("fullcredits.htm"));
}

FetchedText ImdbRequester::fetchPersonPage(const QString& personKey) const
{
    const QString digits = ImdbPersonDigits(personKey);
    if (digits.isEmpty())
        return Refused(QStringLiteral("No person id"));
    return fetch(QStringLiteral("/name/nm") + digits, QStringLiteral("actor.htm"), false, true);
}

FetchedText ImdbRequester::fetchSearchPage(const QString& query, bool peopleSearch) const
{
    // A result may well be called "Page not found".
    return fetchAny(ImdbSearchPath(query, peopleSearch), QStringLiteral("query.htm"));
}

QString ImdbTitleDigits(const QString& id)
{
    const QString rest = id.startsWith(u"tt") ? id.mid(2) : id;
    return IsDigitsText(rest) ? rest : QString();
}

int DownloadImdbCastPhoto(const QString& photoUrl, const QString& personKey, const QString& folder)
{
    const QString digits = ImdbPersonDigits(personKey);
    if (photoUrl.isEmpty() || digits.isEmpty() || folder.isEmpty())
        return 0;
    QString url = photoUrl;
    ResizeImdbImageUrl(url, 290, 400);
    return DownloadPictureToFile(url, folder + u'/' + digits + QStringLiteral(".jpg"), nullptr, MaxDownloadedPhotoBytes);
}
