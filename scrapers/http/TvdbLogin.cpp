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

bool LoginToTvdb(const std::atomic<bool>* stop)
{
    const AppSettings settings = SettingsSnapshot();
    if (settings.TvdbApiKey.isEmpty() || settings.TvdbApi.isEmpty())
        return false;
    HttpRequest request = WebRequest(JoinWebAddress(settings.TvdbApi, QStringLiteral("/login")));
    request.method = "POST";
    request.headers = TvdbLoginHeaderLines();
    QJsonObject credentials{{QStringLiteral("apikey"), settings.TvdbApiKey}};
    if (!settings.TvdbPin.trimmed().isEmpty())
        credentials.insert(QStringLiteral("pin"), settings.TvdbPin.trimmed());
    request.body = QJsonDocument(credentials).toJson(QJsonDocument::Compact);
    request.maxBytes = 64 * 1024;
    request.stop = stop;
    const HttpReply reply = HttpPerform(request);
    if (!reply.ok())
        return false;
    const QString newToken = QJsonDocument::fromJson(reply.body)
                                 .object()
                                 .value(QStringLiteral("data"))
                                 .toObject()
                                 .value(QStringLiteral("token"))
                                 .toString();
    if (newToken.isEmpty())
        return false;
    SetTvdbToken(newToken);
    return true;
}
