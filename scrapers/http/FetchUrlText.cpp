#include "scrapers/http/FetchUrlText.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "platform/HttpService.h"
#include "scrapers/http/BodyDecoding.h"
#include "scrapers/http/DownloadedTotal.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/http/WebSources.h"

#include <QUrl>

#include <mutex>

namespace {

constexpr qint64 kMaxTextBytes = 64 * 1024 * 1024;

std::mutex reporterMutex;
std::function<void(const QString&)> reporter;

void ReportConnectionError(const HttpReply& reply)
{
    std::function<void(const QString&)> report;
    {
        std::lock_guard lock(reporterMutex);
        report = reporter;
    }
    const QString message = QStringLiteral("Connection error %1: %2").arg(reply.curlCode).arg(reply.error);
    if (report)
        report(message);
    else
        ShowAppMessageBox(message, MessageStyleError);
}

HttpReply Perform(const QString& url, const QList<QByteArray>& headers, const FetchTextOptions& options)
{
    HttpRequest request = WebRequest(url);
    request.userAgent = QString::fromLatin1(BrowserUserAgent);
    request.headers = headers;
    request.maxBytes = kMaxTextBytes;
    request.stop = options.stop;
    return HttpPerform(request);
}

// The address a "308" answer names in its "Refresh" header after "url=",
// resolved against the address of that answer; empty when there is none or
// it would leave http(s) or step down from https to http.
QString RefreshTarget(const QString& requested, const HttpReply& reply)
{
    if (reply.status != 308)
        return {};
    const QByteArray refresh = reply.header("Refresh");
    const qsizetype at = refresh.indexOf("url=");
    if (at < 0)
        return {};
    const QUrl base(reply.url.isEmpty() ? requested : reply.url);
    const QUrl target = base.resolved(QUrl(QString::fromUtf8(refresh.mid(at + 4).trimmed())));
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    if (base.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))
        return {};
    return target.toString(QUrl::FullyEncoded);
}

} // namespace

FetchedText FetchUrlText(const QString& url, const FetchTextOptions& options)
{
    FetchedText fetched;
    const WebSource source = WebSourceOfAddress(url);
    QString culture = options.imdbCulture;
    if (source == WebSource::Imdb && culture.isEmpty()) {
        const AppSettings settings = SettingsSnapshot();
        culture = ImdbCultureCode(settings.ScraperLanguage, settings.ScraperCountry);
    }
    // Without a token that a login gave, nothing goes to TheTVDB.
    if (source == WebSource::TheTvdb && TvdbToken().isEmpty() && !LoginToTvdb(options.stop)) {
        fetched.error = QStringLiteral("The TheTVDB login failed.");
        return fetched;
    }
    const auto headers = [&] { return SourceHeaderLines(source, TvdbToken(), options.tvdbLanguage, culture); };

    HttpReply reply = Perform(url, headers(), options);
    if (source == WebSource::TheTvdb && reply.transferred && reply.status == 401 && LoginToTvdb(options.stop))
        reply = Perform(url, headers(), options);
    const QString refreshed = RefreshTarget(url, reply);
    if (reply.transferred && !refreshed.isEmpty())
        reply = Perform(refreshed, {}, options);

    fetched.status = reply.status;
    fetched.headers = QString::fromLatin1(reply.rawHeaders);
    if (!reply.ok()) {
        fetched.error = reply.error;
        if (options.showErrors && !reply.transferred && !reply.stopped)
            ReportConnectionError(reply);
        return fetched;
    }
    const bool utf8Source = source != WebSource::Other;
    if (IsBrokenUtf8Text(reply.body, reply.header("Content-Type"), utf8Source)) {
        fetched.error = QStringLiteral("The answer is not valid UTF-8.");
        return fetched;
    }
    fetched.text = DecodeWebBody(reply.body, reply.header("Content-Type"), utf8Source);
    if (options.maxChars >= 0 && fetched.text.size() > options.maxChars)
        fetched.text.truncate(options.maxChars);
    AddToDownloadedTotal(fetched.text.size());
    fetched.ok = true;
    return fetched;
}

int FetchUrlText(const QString& url, QString& text, int maxChars, bool showErrors, QString* headers,
                 const QString& tvdbLanguage)
{
    FetchTextOptions options;
    options.maxChars = maxChars;
    options.showErrors = showErrors;
    options.tvdbLanguage = tvdbLanguage;
    FetchedText fetched = FetchUrlText(url, options);
    text = std::move(fetched.text);
    if (headers)
        *headers = fetched.headers;
    return fetched.ok ? 1 : 0;
}

void SetConnectionErrorReporter(std::function<void(const QString&)> newReporter)
{
    std::lock_guard lock(reporterMutex);
    reporter = std::move(newReporter);
}
