#include "app/AppSettingsWebSources.h"

#include <atomic>

namespace {

std::atomic<bool> plainHttpAllowed{false};

} // namespace

void AllowPlainHttpWebSources(bool allowed)
{
    plainHttpAllowed = allowed;
}

bool IsWebSourceAddress(const QString& text)
{
    if (text.startsWith(QStringLiteral("https://")))
        return text.size() > 8;
    return plainHttpAllowed && text.startsWith(QStringLiteral("http://")) && text.size() > 7;
}

QString JoinWebAddress(const QString& base, const QString& path)
{
    QString address = base;
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (path.isEmpty())
        return address;
    return path.startsWith(QLatin1Char('/')) ? address + path : address + QLatin1Char('/') + path;
}

QString MakerSiteAddress(const AppSettings& settings, const QString& path)
{
    return JoinWebAddress(settings.MakerSite, path);
}

QString FontDownloadAddress(const AppSettings& settings, const QString& fileName)
{
    return MakerSiteAddress(settings, QStringLiteral("/assets/fonts/") + fileName);
}

QString OnlineHelpAddress(const AppSettings& settings)
{
    return MakerSiteAddress(settings, QStringLiteral("/online-help.html"));
}
