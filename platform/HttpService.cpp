#include "platform/HttpService.h"

#include "platform/CurlLibrary.h"

#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

struct Transfer {
    const HttpRequest* request = nullptr;
    HttpReply* reply = nullptr;
    qint64 received = 0;
    bool sinkFailed = false;
    // The answer whose headers came last is a redirect that will be
    // followed: its body is not wanted.
    bool redirect = false;
};

// The status of the answer whose header lines these are; 0 when unreadable.
long StatusOfHeaders(const QByteArray& headers)
{
    const QList<QByteArray> words = headers.left(headers.indexOf('\n')).split(' ');
    return words.size() > 1 ? words[1].trimmed().toLong() : 0;
}

bool IsRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::atomic<qint64> sessionBytes{0};

size_t ReceiveBody(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    // Ends this hop at once; the next one asks for the new address.
    if (transfer->redirect)
        return 0;
    const qint64 bytes = qint64(size * count);
    const HttpRequest& request = *transfer->request;
    if (request.maxBytes > 0 && transfer->received + bytes > request.maxBytes) {
        transfer->reply->tooLarge = true;
        return 0;
    }
    transfer->received += bytes;
    sessionBytes += bytes;
    if (request.bodySink) {
        if (!request.bodySink(data, bytes)) {
            transfer->sinkFailed = true;
            return 0;
        }
    } else {
        transfer->reply->body.append(data, bytes);
    }
    return size_t(bytes);
}

size_t ReceiveHeader(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    const QByteArray line(data, qsizetype(size * count));
    // Each answer (after a redirect, or a "100 Continue") starts anew.
    if (line.startsWith("HTTP/"))
        transfer->reply->rawHeaders.clear();
    transfer->reply->rawHeaders.append(line);
    // The empty line that ends the headers decides about the body.
    if (line == "\r\n" || line == "\n") {
        const HttpReply& reply = *transfer->reply;
        transfer->redirect = transfer->request->followRedirects && IsRedirectStatus(StatusOfHeaders(reply.rawHeaders))
                             && !reply.header("Location").isEmpty();
    }
    return size * count;
}

bool IsWebAddress(const QString& url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

using CurlHandle = std::unique_ptr<CURL, decltype(CurlFunctions::easy_cleanup)>;
using CurlList = std::unique_ptr<curl_slist, decltype(CurlFunctions::slist_free_all)>;
using CurlMulti = std::unique_ptr<CURLM, decltype(CurlFunctions::multi_cleanup)>;

bool StopRequested(const HttpRequest& request)
{
    return request.stop && request.stop->load();
}

using Clock = std::chrono::steady_clock;

// Runs the transfer, looking at the stop flag and the deadline at least
// every 100 ms, also while no byte moves.
CURLcode Run(const CurlFunctions& curl, CURL* easy, const HttpRequest& request, Clock::time_point deadline,
             HttpReply& reply)
{
    CurlMulti multi(curl.multi_init(), curl.multi_cleanup);
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl.multi_add_handle(multi.get(), easy);
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        if (StopRequested(request)) {
            reply.stopped = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (Clock::now() >= deadline) {
            reply.timedOut = true;
            result = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        int running = 0;
        if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (!done && running == 0) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!done)
            curl.multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    curl.multi_remove_handle(multi.get(), easy);
    return result;
}

// One request of a redirect chain.
struct Hop {
    QString url;
    QByteArray method;
    QByteArray body;
    QList<QByteArray> headers;
};

bool IsSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool SameOrigin(const QUrl& a, const QUrl& b)
{
    const int defaultPort = IsSecure(a) ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort) == b.port(IsSecure(b) ? 443 : 80);
}

// The header lines that carry credentials: they go only to the address the
// caller named, never along a redirect to another origin.
bool IsCredentialLine(const QByteArray& line)
{
    const QByteArray lower = line.toLower();
    return lower.startsWith("authorization:") || lower.startsWith("cookie:");
}

// The next hop after a redirect answer to `from`; empty url when the
// redirect is refused (not http(s), or down from https to http).
Hop NextHop(const Hop& from, long status, const QByteArray& location, bool wasSecure)
{
    const QUrl base(from.url);
    const QUrl target = base.resolved(QUrl(QString::fromUtf8(location)));
    const QString scheme = target.scheme().toLower();
    Hop next;
    if (!target.isValid() || target.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || (wasSecure && !IsSecure(target)))
        return next;
    next.url = target.toString(QUrl::FullyEncoded);
    next.method = from.method;
    next.body = from.body;
    // As browsers do: a POST that is moved (301, 302) or answered elsewhere
    // (303) becomes a GET without a body; 307 and 308 repeat it.
    if (status == 303 || ((status == 301 || status == 302) && from.method == "POST")) {
        if (from.method != "HEAD")
            next.method = "GET";
        next.body.clear();
    }
    for (const QByteArray& line : from.headers) {
        if (SameOrigin(base, target) || !IsCredentialLine(line))
            next.headers.append(line);
    }
    return next;
}

// One hop: a request without following redirects; the reply's status,
// headers and (when no redirect follows) body are those of its answer.
CURLcode PerformHop(const CurlFunctions& curl, const HttpRequest& request, const Hop& hop,
                    Clock::time_point deadline, HttpReply& reply, Transfer& transfer)
{
    CurlHandle easy(curl.easy_init(), curl.easy_cleanup);
    if (!easy)
        return CURLE_FAILED_INIT;
    CURL* h = easy.get();
    transfer.redirect = false;

    const QByteArray address = hop.url.toUtf8();
    const QByteArray agent = request.userAgent.toUtf8();
    const QByteArray proxy = request.proxy.toUtf8();
    const QByteArray caFile = request.caFile.toLocal8Bit();

    CurlList headers(nullptr, curl.slist_free_all);
    for (const QByteArray& line : hop.headers)
        headers.reset(curl.slist_append(headers.release(), line.constData()));

    curl.easy_setopt(h, CURLOPT_URL, address.constData());
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, hop by hop, so that each one is checked.
    curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl.easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(request.connectTimeoutSeconds));
    curl.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(request.stallTimeoutSeconds));
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, &ReceiveBody);
    curl.easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(h, CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    curl.easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    if (headers)
        curl.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (!agent.isEmpty())
        curl.easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    if (!proxy.isEmpty()) {
        // A named proxy carries every request: no bypass list.
        curl.easy_setopt(h, CURLOPT_PROXY, proxy.constData());
        curl.easy_setopt(h, CURLOPT_NOPROXY, "");
    }
    if (hop.method == "POST") {
        curl.easy_setopt(h, CURLOPT_POST, 1L);
        curl.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(hop.body.size()));
        curl.easy_setopt(h, CURLOPT_POSTFIELDS, hop.body.constData());
    } else if (hop.method != "GET") {
        curl.easy_setopt(h, CURLOPT_CUSTOMREQUEST, hop.method.constData());
    }

    const CURLcode code = Run(curl, h, request, deadline, reply);
    reply.status = 0;
    curl.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.url = hop.url;
    return code;
}

} // namespace

QByteArray HttpReply::header(const QByteArray& name) const
{
    const QByteArray wanted = name.toLower() + ':';
    for (const QByteArray& line : rawHeaders.split('\n')) {
        if (line.toLower().startsWith(wanted))
            return line.mid(wanted.size()).trimmed();
    }
    return {};
}

QString ProxyFromOptions(int useProxy, const QString& proxyServer)
{
    return useProxy != 0 ? proxyServer.trimmed() : QString();
}

HttpReply HttpPerform(const HttpRequest& request)
{
    HttpReply reply;
    if (!IsWebAddress(request.url)) {
        reply.error = QStringLiteral("not an http or https address");
        reply.failure = HttpFailure::Other;
        return reply;
    }
    const CurlFunctions* curl = LoadedCurl();
    if (!curl) {
        reply.curlCode = int(CURLE_FAILED_INIT);
        reply.error = QStringLiteral("the system's libcurl could not be loaded");
        reply.failure = HttpFailure::Other;
        return reply;
    }
    const Clock::time_point deadline = request.totalTimeoutSeconds > 0
                                           ? Clock::now() + std::chrono::seconds(request.totalTimeoutSeconds)
                                           : Clock::time_point::max();
    Transfer transfer;
    transfer.request = &request;
    transfer.reply = &reply;

    Hop hop{request.url, request.method, request.body, request.headers};
    bool secure = IsSecure(QUrl(request.url));
    CURLcode code = CURLE_OK;
    for (int redirects = 0;; ++redirects) {
        code = PerformHop(*curl, request, hop, deadline, reply, transfer);
        if (!transfer.redirect || reply.stopped || reply.timedOut)
            break;
        if (redirects >= request.maxRedirects) {
            code = CURLE_TOO_MANY_REDIRECTS;
            break;
        }
        const Hop next = NextHop(hop, reply.status, reply.header("Location"), secure);
        if (next.url.isEmpty()) {
            reply.curlCode = int(CURLE_UNSUPPORTED_PROTOCOL);
            reply.error = QStringLiteral("the server redirected to an address that is not allowed");
            reply.failure = HttpFailure::Other;
            return reply;
        }
        hop = next;
        secure = secure || IsSecure(QUrl(hop.url));
    }
    reply.curlCode = int(code);

    if (reply.stopped)
        reply.error = QStringLiteral("stopped");
    else if (reply.timedOut)
        reply.error = QStringLiteral("the answer took longer than allowed");
    else if (reply.tooLarge)
        reply.error = QStringLiteral("the answer is larger than allowed");
    else if (transfer.sinkFailed)
        reply.error = QStringLiteral("the answer could not be stored");
    else if (code != CURLE_OK)
        reply.error = QString::fromUtf8(curl->easy_strerror(code));
    else
        reply.transferred = true;
    if (reply.transferred && reply.status != 200)
        reply.error = QStringLiteral("the server answered with status ") + QString::number(reply.status);
    if (reply.stopped)
        reply.failure = HttpFailure::Stopped;
    else if (reply.timedOut)
        reply.failure = HttpFailure::TimedOut;
    else if (reply.tooLarge)
        reply.failure = HttpFailure::TooLarge;
    else if (transfer.sinkFailed)
        reply.failure = HttpFailure::Other;
    else
        reply.failure = HttpFailureOf(reply.curlCode, reply.status);
    return reply;
}

HttpFailure HttpFailureOf(int curlCode, long status)
{
    switch (CURLcode(curlCode)) {
    case CURLE_OK:
        if (status == 200)
            return HttpFailure::None;
        return status == 404 || status == 410 ? HttpFailure::NotFound : HttpFailure::ServerStatus;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpFailure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return HttpFailure::Refused;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return HttpFailure::Certificate;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFailure::TooLarge;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpFailure::Stopped;
    default:
        return HttpFailure::Other;
    }
}

QString HttpFailureText(HttpFailure failure, long status)
{
    const QString code = status > 0 ? QStringLiteral(" (status %1)").arg(status) : QString();
    switch (failure) {
    case HttpFailure::None: return QString();
    case HttpFailure::NotFound: return QStringLiteral("the page was not found") + code;
    case HttpFailure::ServerStatus: return QStringLiteral("the server refused the request") + code;
    case HttpFailure::HostNotFound: return QStringLiteral("the server's name could not be found");
    case HttpFailure::Refused: return QStringLiteral("the connection was refused");
    case HttpFailure::TimedOut: return QStringLiteral("the server did not answer in time");
    case HttpFailure::Certificate: return QStringLiteral("the server's certificate could not be verified");
    case HttpFailure::TooLarge: return QStringLiteral("the answer was larger than allowed");
    case HttpFailure::Stopped: return QStringLiteral("the transfer was stopped");
    case HttpFailure::Other: break;
    }
    return QStringLiteral("the transfer failed");
}

qint64 SessionDownloadBytes()
{
    return sessionBytes.load();
}
