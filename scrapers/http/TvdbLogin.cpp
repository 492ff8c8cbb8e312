#include "scrapers/http/TvdbLogin.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/http/WebSources.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace {
std::mutex tokenMutex;
QString token;
}

QString TvdbToken()
{
    std::lock_guard lock(tokenMutex);
    return token;
}

void SetTvdbToken(const QString& value)
{
    std::lock_guard lock(tokenMutex);
    token = value;
}

HttpRequest TvdbLoginRequest(const QString& apiAddress, const QString& key, const QString& pin)
{
    HttpRequest request = WebRequest(JoinWebAddress(apiAddress, QStringLiteral("/login")));
    request.method = "POST";
    request.headers = TvdbLoginHeaderLines();
    QJsonObject credentials{{QStringLiteral("apikey"), key}};
    if (!pin.trimmed().isEmpty())
        credentials.insert(QStringLiteral("pin"), pin.trimmed());
    request.body = QJsonDocument(credentials).toJson(QJsonDocument::Compact);
    return request;
}

QString TvdbTokenOfAnswer(const HttpReply& reply)
{
    if (!reply.ok())
        return QString();
    return QJsonDocument::fromJson(reply.body)
        .object()
        .value(QStringLiteral("data"))
        .toObject()
        .value(QStringLiteral("token"))
        .toString();
}

bool LoginToTvdb(const std::atomic<bool>* stop)
{
    const AppSettings settings = SettingsSnapshot();
    if (settings.TvdbApiKey.isEmpty() || settings.TvdbApi.isEmpty())
        return false;
    HttpRequest request = TvdbLoginRequest(settings.TvdbApi, settings.TvdbApiKey, settings.TvdbPin);
    request.maxBytes = 64 * 1024;
    request.stop = stop;
    const QString newToken = TvdbTokenOfAnswer(HttpPerform(request));
    if (newToken.isEmpty())
        return false;
    SetTvdbToken(newToken);
    return true;
}
