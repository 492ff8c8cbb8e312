#include "options/WebKeyChecks.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/http/WebSources.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Answers of a few kilobytes; a longer one is no answer to the check.
constexpr qint64 MaxAnswerBytes = 256 * 1024;

WebKeyCheck Outcome(const HttpReply& reply, const std::function<bool(const QJsonObject&)>& hasData)
{
    if (reply.transferred && (reply.status == 401 || reply.status == 403))
        return WebKeyCheck::Refused;
    if (!reply.ok())
        return WebKeyCheck::NoAnswer;
    const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
    return answer.isObject() && hasData(answer.object()) ? WebKeyCheck::Accepted : WebKeyCheck::NoAnswer;
}

} // namespace

WebKeyCheck CheckTmdbKey(const QString& key, const std::atomic<bool>* stop)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return WebKeyCheck::Empty;
    const AppSettings settings = SettingsSnapshot();
    HttpRequest request = WebRequest(JoinWebAddress(settings.TmdbApi, QStringLiteral("/3/configuration"))
                                     + QStringLiteral("?api_key=")
                                     + QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    request.headers = SourceHeaderLines(WebSource::TheMovieDb, QString(), QString(), QString());
    request.maxBytes = MaxAnswerBytes;
    request.stop = stop;
    return Outcome(HttpPerform(request),
                   [](const QJsonObject& answer) { return answer.value(QStringLiteral("images")).isObject(); });
}

WebKeyCheck CheckTvdbKey(const QString& key, const QString& pin, const std::atomic<bool>* stop)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return WebKeyCheck::Empty;
    HttpRequest request = TvdbLoginRequest(SettingsSnapshot().TvdbApi, trimmed, pin);
    request.maxBytes = MaxAnswerBytes;
    request.stop = stop;
    // The token is looked at, never kept: the check changes nothing.
    return Outcome(HttpPerform(request), [](const QJsonObject& answer) {
        return !answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString().isEmpty();
    });
}
