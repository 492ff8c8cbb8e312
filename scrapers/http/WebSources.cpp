#include "scrapers/http/WebSources.h"

#include "app/AppSettings.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"

#include <QUrl>

const char* const BrowserUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/139.0.0.0 Safari/537.36";

namespace {
const char* const kImdbUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/106.0.0.0 Safari/537.36";
}

bool IsOnService(const QString& url, const QString& serviceAddress)
{
    const QUrl address(url);
    const QUrl service(serviceAddress.trimmed());
    const auto defaultPort = [](const QUrl& u) {
        return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    };
    return address.isValid() && service.isValid() && !service.host().isEmpty()
           && address.scheme().compare(service.scheme(), Qt::CaseInsensitive) == 0
           && address.host().compare(service.host(), Qt::CaseInsensitive) == 0
           && address.port(defaultPort(address)) == service.port(defaultPort(service));
}

WebSource WebSourceOfAddress(const QString& url)
{
    const AppSettings settings = SettingsSnapshot();
    if (IsOnService(url, settings.TvdbApi))
        return WebSource::TheTvdb;
    if (IsOnService(url, settings.TmdbApi))
        return WebSource::TheMovieDb;
    if (IsOnService(url, settings.ImdbSite))
        return WebSource::Imdb;
    return WebSource::Other;
}

QString ImdbCultureCode(int language, int country)
{
    if (language < 0 || language >= LanguageCount)
        language = 0;
    if (country < 0 || country >= CountryCount)
        country = 0;
    if (language == 3 && country == 4)
        return QStringLiteral("fr-CA");
    if (language == 2 && country == 1)
        return QStringLiteral("de-AT");
    if (language == 0 && country == 40)
        return QStringLiteral("en-GB");
    return CultureCodes[size_t(language)].toString();
}

QList<QByteArray> SourceHeaderLines(WebSource source, const QString& tvdbToken, const QString& tvdbLanguage,
                                    const QString& imdbCulture)
{
    switch (source) {
    case WebSource::TheTvdb:
        return {"Accept: application/json", "Authorization: Bearer " + tvdbToken.toUtf8(),
                "Accept-Language: " + tvdbLanguage.toUtf8()};
    case WebSource::TheMovieDb:
        return {"Accept: application/json"};
    case WebSource::Imdb:
        return {"Accept: text/html", QByteArray("User-Agent: ") + kImdbUserAgent,
                "Accept-Language: " + imdbCulture.toUtf8() + ",en-US;q=0.8"};
    case WebSource::Other:
        break;
    }
    return {};
}

QList<QByteArray> FileDownloadHeaderLines()
{
    return {"Accept: application/octet-stream, audio/x-aiff, audio/basic, audio/midi, audio/mpeg, audio/wav, "
            "image/jpeg, image/gif, image/jpg, image/png, image/mng, image/bmp, text/plain, text/html, text/htm",
            QByteArray("User-Agent: ") + BrowserUserAgent};
}

QList<QByteArray> TvdbLoginHeaderLines()
{
    return {"Accept: application/json", QByteArray("User-Agent: ") + BrowserUserAgent,
            "Content-Type: application/json"};
}
