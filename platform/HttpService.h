#pragma once
// The one way the program talks HTTP: a request value goes in, a reply value
// comes out. Each call uses its own libcurl handle on the calling thread and
// releases it before returning, so any thread may call it.
//
// Rules every request follows: http and https only; TLS certificates and
// host names always verified; HTTP/1.1; redirects only to http(s), at most
// maxRedirects of them, and once a hop was on https every later hop is too;
// a redirect to another scheme, host or port drops the "Authorization" and
// "Cookie" lines; the connection must open within connectTimeoutSeconds,
// the transfer is given up when it moves less than one byte a second for
// stallTimeoutSeconds and when the whole of it (every hop) has taken
// totalTimeoutSeconds; a set stop flag ends the transfer within a tenth of
// a second. Error texts name the failure, never the address (an address may
// carry a key).
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

struct HttpRequest {
    QString url;
    QByteArray method = "GET";
    // Extra request lines "Name: value"; a "User-Agent" line here replaces
    // userAgent.
    QList<QByteArray> headers;
    QByteArray body; // sent with POST
    QString userAgent;
    // "host:port" of a proxy; empty uses the environment's proxy settings.
    QString proxy;
    int connectTimeoutSeconds = 30;
    int stallTimeoutSeconds = 60;
    // The longest the whole transfer may take, redirects included; a server
    // that sends a byte now and then never stalls but meets this.
    int totalTimeoutSeconds = 600;
    // 0 for no limit; a longer body fails the request.
    qint64 maxBytes = 0;
    bool followRedirects = true;
    int maxRedirects = 5;
    // When set, the only certificates trusted (a test's own authority);
    // verification itself is never turned off.
    QString caFile;
    // Tested while the transfer runs; set, the request ends as stopped.
    const std::atomic<bool>* stop = nullptr;
    // When set, the body goes here piece by piece instead of into the reply;
    // false ends the transfer as failed.
    std::function<bool(const char* data, qint64 size)> bodySink;
};

// Why a request gave no usable answer.
enum class HttpFailure {
    None,          // a whole answer with status 200
    NotFound,      // the server answered 404 or 410
    ServerStatus,  // the server answered with another status than 200
    HostNotFound,  // the host name (or the proxy's) did not resolve
    Refused,       // the connection was refused or could not be made
    TimedOut,      // no connection in time, or the transfer stalled
    Certificate,   // the server's certificate or TLS handshake failed
    TooLarge,      // the answer was larger than allowed
    Stopped,       // the user or the program stopped the transfer
    Other,         // anything else: a broken transfer, a refused redirect
};

struct HttpReply {
    // The transfer ran to its end (whatever the status); false on a refused
    // or broken connection, a time-out, a stop, a body over the limit or a
    // refused redirect.
    bool transferred = false;
    bool stopped = false;
    bool timedOut = false; // the whole-transfer limit ended it
    bool tooLarge = false;
    int curlCode = 0;
    long status = 0;       // status of the last answer; 0 when none came
    QByteArray rawHeaders; // header lines of the last answer, as sent
    QByteArray body;
    QString url;           // the address of the last answer (after redirects)
    QString error;         // empty when transferred with status 200
    HttpFailure failure = HttpFailure::None;

    bool ok() const { return transferred && status == 200; }
    // The value of the first header of that name in the last answer (names
    // without case); empty when there is none.
    QByteArray header(const QByteArray& name) const;
};

HttpReply HttpPerform(const HttpRequest& request);

// The body bytes that every transfer of this run has received so far.
qint64 SessionDownloadBytes();

// The reason as the user reads it, in a sentence's middle: "the page was not
// found (status 404)", "the connection was refused", ... (status is the
// answer's status, for the status reasons).
QString HttpFailureText(HttpFailure failure, long status = 0);

// The reason of a transfer's libcurl result and the answer's status.
HttpFailure HttpFailureOf(int curlCode, long status);

// The proxy a request of the program uses: "host:port" when the proxy
// option is on and names one, else empty (the environment's).
QString ProxyFromOptions(int useProxy, const QString& proxyServer);
