#include "ui/WebLinks.h"

#include <QDesktopServices>

namespace {
WebOpener& Opener()
{
    static WebOpener opener;
    return opener;
}
} // namespace

QUrl WebUrlOf(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool OpenWebAddress(const QString& address)
{
    const QUrl url = WebUrlOf(address);
    if (url.isEmpty())
        return false;
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}

WebOpener SetWebOpener(WebOpener opener)
{
    WebOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
