#include "scrapers/http/WebRequests.h"

#include "app/AppSettings.h"

#include <atomic>
#include <mutex>

namespace {
constexpr int kConnectTimeoutSeconds = 30;
constexpr int kStallTimeoutSeconds = 60;
std::atomic<int> stallTimeoutSeconds{kStallTimeoutSeconds};
std::atomic<int> transferLimitSeconds{0};
std::mutex caFileMutex;
QString trustedCaFile;

int TransferLimitSeconds(WebRequestKind kind)
{
    if (const int forced = transferLimitSeconds.load(); forced > 0)
        return forced;
    switch (kind) {
    case WebRequestKind::Page:
        return 120;
    case WebRequestKind::Picture:
        return 180;
    case WebRequestKind::File:
        break;
    }
    return 900;
}
} // namespace

HttpRequest WebRequest(const QString& url, WebRequestKind kind)
{
    const AppSettings settings = SettingsSnapshot();
    HttpRequest request;
    request.url = url;
    request.proxy = ProxyFromOptions(settings.UseProxy, settings.ProxyServer);
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    request.stallTimeoutSeconds = stallTimeoutSeconds.load();
    request.totalTimeoutSeconds = TransferLimitSeconds(kind);
    std::lock_guard lock(caFileMutex);
    request.caFile = trustedCaFile;
    return request;
}

void SetWebStallTimeoutSeconds(int seconds)
{
    stallTimeoutSeconds = seconds > 0 ? seconds : kStallTimeoutSeconds;
}

void SetWebTransferLimitSeconds(int seconds)
{
    transferLimitSeconds = seconds > 0 ? seconds : 0;
}

void SetWebTrustedCaFile(const QString& caFile)
{
    std::lock_guard lock(caFileMutex);
    trustedCaFile = caFile;
}
