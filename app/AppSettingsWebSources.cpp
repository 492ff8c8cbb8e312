#include "app/AppSettingsWebSources.h"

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
