#include "scrapers/http/WebSources.h"

#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"

const char* const BrowserUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/139.0.0.0 Safari/537.36";

namespace {
const char* const kImdbUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/106.0.0.0 Safari/537.36";
}

WebSource WebSourceOfAddress(const QString& url)
{
    if (url.contains(QLatin1String("thetvdb")))
        return WebSource::TheTvdb;
    if (url.contains(QLatin1String("themoviedb")))
        return WebSource::TheMovieDb;
    if (url.contains(QLatin1String("imdb")))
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
