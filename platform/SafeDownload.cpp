#include "platform/SafeDownload.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    QTemporaryFile* file = nullptr;
    qint64 written = 0;
    qint64 limit = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* context)
{
    auto* sink = static_cast<Sink*>(context);
    const qint64 bytes = qint64(size * count);
    if (sink->limit > 0 && sink->written + bytes > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->file->write(data, bytes) != bytes) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += bytes;
    return size_t(bytes);
}

bool isWebAddress(const QString& url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

} // namespace

DownloadResult DownloadToFile(const QString& url, const QString& target, const DownloadOptions& options)
{
    DownloadResult result;
    if (!isWebAddress(url)) {
        result.error = QStringLiteral("not an http or https address");
        return result;
    }
    const QFileInfo targetInfo(target);
    if (target.isEmpty() || targetInfo.isDir() || !QFileInfo(targetInfo.absolutePath()).isDir()) {
        result.error = QStringLiteral("the target folder does not exist");
        return result;
    }

    QTemporaryFile temporary(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                             + QStringLiteral(".XXXXXX.part"));
    if (!temporary.open()) {
        result.error = QStringLiteral("cannot create a temporary file beside the target");
        return result;
    }

    initialiseCurlOnce();
    CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = QStringLiteral("cannot start a transfer");
        return result;
    }
    Sink sink;
    sink.file = &temporary;
    sink.limit = options.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    const QByteArray agent = options.userAgent.toUtf8();
    const QByteArray proxy = options.proxy.toUtf8();

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(options.connectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(options.stallTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (!agent.isEmpty())
        curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    if (!proxy.isEmpty())
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);

    if (sink.tooLarge) {
        result.error = QStringLiteral("the answer is larger than allowed");
        return result;
    }
    if (sink.writeFailed) {
        result.error = QStringLiteral("cannot write the temporary file");
        return result;
    }
    if (code != CURLE_OK) {
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
        return result;
    }
    if (result.status != 200) {
        result.error = QStringLiteral("the server answered with status ") + QString::number(result.status);
        return result;
    }
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0) {
        result.error = QStringLiteral("cannot write the temporary file");
        return result;
    }
    if (options.accept && !options.accept(temporary.fileName())) {
        result.error = QStringLiteral("the downloaded file was refused");
        return result;
    }
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(targetInfo.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        result.error = QStringLiteral("cannot replace the target");
        return result;
    }
    temporary.setAutoRemove(false);
    result.ok = true;
    return result;
}
