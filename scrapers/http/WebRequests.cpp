#include "scrapers/http/WebRequests.h"

#include "app/AppSettings.h"

#include <atomic>

namespace {
constexpr int kConnectTimeoutSeconds = 30;
constexpr int kStallTimeoutSeconds = 60;
std::atomic<int> stallTimeoutSeconds{kStallTimeoutSeconds};
}

HttpRequest WebRequest(const QString& url)
{
    const AppSettings settings = SettingsSnapshot();
    HttpRequest request;
    request.url = url;
    request.proxy = ProxyFromOptions(settings.UseProxy, settings.ProxyServer);
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    request.stallTimeoutSeconds = stallTimeoutSeconds.load();
    return request;
}

void SetWebStallTimeoutSeconds(int seconds)
{
    stallTimeoutSeconds = seconds > 0 ? seconds : kStallTimeoutSeconds;
}
