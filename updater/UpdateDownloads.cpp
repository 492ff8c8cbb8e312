#include "updater/UpdateDownloads.h"

#include <QCryptographicHash>
#include <QFile>

bool IsSecureSite(const UpdateSite& site)
{
    return site.base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) && site.base.size() > 8;
}

DownloadResult FetchToFile(const UpdateSite& site, const QString& serverPath, const QString& target, qint64 maxBytes,
                           const DownloadCheck& accept)
{
    if (!IsSecureSite(site)) {
        DownloadResult refused;
        refused.error = QStringLiteral("the update site is not an https address");
        return refused;
    }
    HttpRequest request;
    QString base = site.base;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    request.url = base + (serverPath.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + serverPath;
    request.userAgent = QStringLiteral("renova2");
    request.headers = {QByteArray("Accept: application/octet-stream, text/plain, */*")};
    request.caFile = site.caFile;
    request.stop = site.stop;
    request.connectTimeoutSeconds = site.connectTimeoutSeconds;
    request.stallTimeoutSeconds = site.stallTimeoutSeconds;
    // Every hop stays on https: the service keeps a redirect from leaving it.
    request.maxBytes = std::max<qint64>(maxBytes, 1);
    return DownloadToFile(request, target, accept);
}

QByteArray FileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

bool FileMatches(const QString& path, const QByteArray& sha256, qint64 size)
{
    return QFile(path).size() == size && FileSha256(path) == sha256;
}
