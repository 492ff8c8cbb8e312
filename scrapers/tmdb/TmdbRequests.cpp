#include "scrapers/tmdb/TmdbRequests.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/http/PageDumps.h"

#include <QUrl>

bool HasTmdbApiKey()
{
    return !SettingsSnapshot().TmdbApiKey.isEmpty();
}

QString NoTmdbKeyText()
{
    return GetText(ProgramText::NoTmdbApiKey);
}

QString TmdbEncode(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString TmdbAddress(const QString& pathAndQuery)
{
    const AppSettings settings = SettingsSnapshot();
    if (settings.TmdbApiKey.isEmpty())
        return {};
    const QChar joiner = pathAndQuery.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return JoinWebAddress(settings.TmdbApi, pathAndQuery) + joiner + QStringLiteral("api_key=")
           + TmdbEncode(settings.TmdbApiKey);
}

bool FetchTmdbAnswer(const QString& pathAndQuery, const QString& dumpName, QString& text,
                     const std::atomic<bool>* stop, FetchedText* outcome)
{
    text.clear();
    const QString address = TmdbAddress(pathAndQuery);
    if (address.isEmpty()) {
        if (outcome)
            outcome->failure = HttpFailure::Other;
        return false;
    }
    FetchTextOptions options;
    options.showErrors = true;
    options.stop = stop;
    FetchedText fetched = FetchUrlText(address, options);
    if (outcome) {
        outcome->status = fetched.status;
        outcome->failure = fetched.failure;
    }
    if (!fetched.ok)
        return false;
    text = std::move(fetched.text);
    if (!dumpName.isEmpty())
        DumpOrReplayPage(QStringLiteral("TMDb"), dumpName, text);
    return true;
}

bool IsJsonAnswerText(const QString& text)
{
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        return c == u'{' || c == u'[';
    }
    return false;
}
