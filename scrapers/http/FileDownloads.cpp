#include "scrapers/http/FileDownloads.h"

#include "app/AppSettings.h"
#include "platform/PrivateTempFolder.h"
#include "platform/SafeDownload.h"
#include "platform/picture/CoverPicture.h"
#include "platform/picture/Picture.h"
#include "scrapers/http/DownloadedTotal.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/http/WebSources.h"

#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

namespace {

bool IsWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A unique, empty file of the private temporary folder whose name ends in
// the extension; empty when none could be made.
QString UniqueTemporaryFile(const QString& stem, const QString& extension)
{
    QTemporaryFile file(PrivateTempFolder() + QLatin1Char('/') + stem + QStringLiteral("-XXXXXX.") + extension);
    if (!file.open())
        return {};
    file.setAutoRemove(false);
    return file.fileName();
}

int Download(const QString& url, const QString& fileName, qint64 maxBytes, const std::atomic<bool>* stop,
             WebRequestKind kind, const DownloadCheck& accept = {})
{
    if (!IsWebUrl(QUrl(url)))
        return 0;
    HttpRequest request = WebRequest(url, kind);
    request.stop = stop;
    request.headers = FileDownloadHeaderLines();
    request.maxBytes = maxBytes;
    const DownloadResult result = DownloadToFile(request, fileName, accept);
    AddToDownloadedTotal(result.bytes);
    return result.ok ? 1 : 0;
}

} // namespace

int DownloadUrlToFile(const QString& url, const QString& fileName, const std::atomic<bool>* stop)
{
    return Download(url, fileName, MaxDownloadedFileBytes, stop, WebRequestKind::File);
}

int DownloadPictureToFile(const QString& url, const QString& fileName, const std::atomic<bool>* stop, qint64 maxBytes)
{
    return Download(url, fileName, maxBytes, stop, WebRequestKind::Picture,
                    [](const QString& downloaded) { return Picture().Load(downloaded); });
}

int HttpGetToFile(const QString& host, const QString& path, const QString& fileName, bool secure)
{
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@')))
        return 0;
    const QString slash = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return DownloadUrlToFile((secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host + slash + path,
                             fileName);
}

int DownloadImage(Picture& picture, const QString& url, const std::atomic<bool>* stop)
{
    const QString file = UniqueTemporaryFile(QStringLiteral("image"), QStringLiteral("jpg"));
    if (file.isEmpty())
        return 0;
    const int result = Download(url, file, MaxDownloadedFileBytes, stop, WebRequestKind::Picture);
    if (result == 1)
        picture.Load(file);
    QFile::remove(file);
    return result;
}

int DownloadCoverImage(CoverPicture& cover, const QString& url, const std::atomic<bool>* stop)
{
    const auto attempt = [&cover, stop](const QString& address) {
        const QString file = UniqueTemporaryFile(QStringLiteral("cover"), QStringLiteral("jpg"));
        if (file.isEmpty())
            return std::make_pair(false, false);
        const bool downloaded = Download(address, file, MaxDownloadedFileBytes, stop, WebRequestKind::Picture) == 1;
        const bool loaded = downloaded && cover.LoadFile(file);
        QFile::remove(file);
        return std::make_pair(downloaded, loaded);
    };
    const auto [downloaded, loaded] = attempt(url);
    if (!downloaded)
        return 0;
    if (loaded)
        return 1;
    const QString pictureHost = SettingsSnapshot().ImdbPictureDomain;
    const qsizetype jpg = url.indexOf(QLatin1String(".jpg"));
    if (pictureHost.isEmpty() || !url.contains(pictureHost) || jpg < 0)
        return 0;
    QString retry = url;
    retry.insert(jpg, QLatin1String("FMjpg_UY1170_"));
    return attempt(retry).second ? 1 : 0;
}
