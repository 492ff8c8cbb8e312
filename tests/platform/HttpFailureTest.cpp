// Why a request failed, as the reply names it: the status answers, a refused
// connection, a stalled transfer, a body over the limit, a stop and an
// untrusted certificate each keep their own reason, and each reason has a
// text that says what happened.
#include "platform/HttpService.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

HttpRequest Get(const QString& url)
{
    HttpRequest request;
    request.url = url;
    request.connectTimeoutSeconds = 5;
    return request;
}

} // namespace

TEST(HttpFailure, EachFailedRequestKeepsItsReason)
{
    LoopbackServer server;
    server.reply("/ok", CannedReply::Text("fine", "text/plain"));
    server.reply("/missing", CannedReply::Text("not here", "text/html", 404));
    server.reply("/gone", CannedReply::Text("gone", "text/html", 410));
    server.reply("/busy", CannedReply::Text("busy", "text/html", 503));
    server.reply("/big", CannedReply::Text(std::string(5000, 'x'), "application/octet-stream"));
    CannedReply stalled = CannedReply::Text(std::string(1000, 'x'));
    stalled.stallAfter = 0;
    stalled.stallLimitMs = 5000;
    server.reply("/stall", stalled);
    int closedPort = 0;
    {
        LoopbackServer closed;
        closedPort = closed.port();
    }
    const std::atomic<bool> stopNow{true};

    struct Case
    {
        const char* name;
        HttpRequest request;
        HttpFailure failure;
        const char* text;
    };
    HttpRequest big = Get(server.url("/big"));
    big.maxBytes = 100;
    HttpRequest stall = Get(server.url("/stall"));
    stall.stallTimeoutSeconds = 1;
    HttpRequest stopped = Get(server.url("/ok"));
    stopped.stop = &stopNow;
    const Case cases[] = {
        {"ok", Get(server.url("/ok")), HttpFailure::None, ""},
        {"404", Get(server.url("/missing")), HttpFailure::NotFound, "the page was not found (status 404)"},
        {"410", Get(server.url("/gone")), HttpFailure::NotFound, "the page was not found (status 410)"},
        {"503", Get(server.url("/busy")), HttpFailure::ServerStatus, "the server refused the request (status 503)"},
        {"refused", Get(QStringLiteral("http://127.0.0.1:%1/ok").arg(closedPort)), HttpFailure::Refused,
         "the connection was refused"},
        {"too large", big, HttpFailure::TooLarge, "the answer was larger than allowed"},
        {"stalled", stall, HttpFailure::TimedOut, "the server did not answer in time"},
        {"stopped", stopped, HttpFailure::Stopped, "the transfer was stopped"},
        {"no address", Get(QStringLiteral("ftp://127.0.0.1/ok")), HttpFailure::Other, "the transfer failed"},
    };
    for (const Case& c : cases) {
        const HttpReply reply = HttpPerform(c.request);
        EXPECT_EQ(reply.failure, c.failure) << c.name << ": " << reply.error.toStdString();
        EXPECT_EQ(HttpFailureText(reply.failure, reply.status).toStdString(), c.text) << c.name;
    }
}

TEST(HttpFailure, AnUntrustedCertificateIsNamed)
{
    LoopbackServer https(LoopbackServer::Tls);
    if (!https.isValid())
        GTEST_SKIP() << "the openssl tool cannot make a certificate here";
    https.reply("/ok", CannedReply::Text("secure", "text/plain"));
    const HttpReply reply = HttpPerform(Get(https.url("/ok")));
    EXPECT_EQ(reply.failure, HttpFailure::Certificate) << reply.error.toStdString();
    EXPECT_EQ(HttpFailureText(reply.failure), QStringLiteral("the server's certificate could not be verified"));
}
