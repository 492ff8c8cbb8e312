#include "platform/FontFileCheck.h"
#include "platform/HttpService.h"
#include "platform/SafeDownload.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <thread>

namespace {

CannedReply Redirect(const std::string& to, int status = 302)
{
    CannedReply reply = CannedReply::Text("moved", "text/plain", status);
    reply.headers = {{"Location", to}};
    return reply;
}

HttpRequest Get(const QString& url)
{
    HttpRequest request;
    request.url = url;
    return request;
}

// Performs the request while another thread sets its stop flag after the
// milliseconds; elapsed receives how long the request took.
HttpReply PerformStoppedAfter(HttpRequest request, int milliseconds, qint64& elapsed)
{
    std::atomic<bool> stop{false};
    request.stop = &stop;
    std::thread stopper([&stop, milliseconds] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        stop = true;
    });
    QElapsedTimer clock;
    clock.start();
    HttpReply reply = HttpPerform(request);
    elapsed = clock.elapsed();
    stopper.join();
    return reply;
}

class SafeDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.writeFile(QStringLiteral("fonts/font.ttf"), "old file");
        m_server.reply("/ok", CannedReply::Text("new content", "text/plain"));
        m_server.reply("/missing", CannedReply::Text("not found", "text/plain", 404));
        m_server.reply("/redirect", Redirect("/ok"));
        m_server.reply("/redirect-ftp", Redirect("ftp://127.0.0.1/ok"));
        m_server.reply("/redirect-file", Redirect("file:///etc/hostname"));
        CannedReply cut = CannedReply::Text(std::string(100000, 'x'), "application/octet-stream");
        cut.cutAfter = 10;
        m_server.reply("/cut", cut);
        m_server.reply("/big", CannedReply::Text(std::string(5000, 'x'), "application/octet-stream"));
        // A chain of redirects: /hop/N leads to /hop/N-1, /hop/0 to /ok.
        for (int n = 0; n <= 8; ++n)
            m_server.reply("/hop/" + std::to_string(n), Redirect(n == 0 ? "/ok" : "/hop/" + std::to_string(n - 1)));
    }
    QString target() const { return m_tree.path(QStringLiteral("fonts/font.ttf")); }
    QByteArray targetBytes() const { return m_tree.readFile(QStringLiteral("fonts/font.ttf")); }
    // Nothing but the target is left in its folder.
    QStringList folderEntries() const
    {
        return QDir(m_tree.path(QStringLiteral("fonts"))).entryList(QDir::Files | QDir::Hidden);
    }

    TempTree m_tree;
    LoopbackServer m_server;
};

} // namespace

TEST_F(SafeDownload, StatusTwoHundredReplacesTheTarget)
{
    for (const char* path : {"/ok", "/redirect", "/hop/4"}) {
        m_tree.writeFile(QStringLiteral("fonts/font.ttf"), "old file");
        const DownloadResult result = DownloadToFile(Get(m_server.url(path)), target());
        EXPECT_TRUE(result.ok) << path << " " << result.error.toStdString();
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.bytes, 11);
        EXPECT_EQ(targetBytes(), "new content") << path;
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("font.ttf")});
    }
    // A target that did not exist yet is made.
    const QString fresh = m_tree.path(QStringLiteral("fonts/fresh.ttf"));
    EXPECT_TRUE(DownloadToFile(Get(m_server.url("/ok")), fresh).ok);
    EXPECT_EQ(m_tree.readFile(QStringLiteral("fonts/fresh.ttf")), "new content");
}

TEST_F(SafeDownload, AnyFailureLeavesTheOldFile)
{
    HttpRequest small = Get(m_server.url("/big"));
    small.maxBytes = 1000;
    const DownloadCheck refusing = [](const QString& file) { return QFileInfo(file).size() > 1000; };

    struct Case { const char* name; HttpRequest request; DownloadCheck check; long status; };
    const Case cases[] = {
        {"404", Get(m_server.url("/missing")), {}, 404},
        {"cut connection", Get(m_server.url("/cut")), {}, 200},
        {"redirect to ftp", Get(m_server.url("/redirect-ftp")), {}, 302},
        {"redirect to a file", Get(m_server.url("/redirect-file")), {}, 302},
        {"more than five redirects", Get(m_server.url("/hop/5")), {}, 302},
        {"too large", small, {}, 200},
        {"refused by the check", Get(m_server.url("/ok")), refusing, 200},
        {"not a web address", Get(QStringLiteral("file:///etc/hostname")), {}, 0},
        {"nobody listening", Get(QStringLiteral("http://127.0.0.1:1/ok")), {}, 0},
    };
    for (const Case& c : cases) {
        const DownloadResult result = DownloadToFile(c.request, target(), c.check);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(targetBytes(), "old file") << c.name;
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("font.ttf")}) << c.name;
    }
    EXPECT_FALSE(DownloadToFile(Get(m_server.url("/ok")), m_tree.path(QStringLiteral("no/folder.ttf"))).ok);
}

TEST(HttpService, SendsTheRequestAsGivenAndReturnsTheAnswer)
{
    LoopbackServer server;
    CannedReply answer = CannedReply::Text("{\"token\":\"abc\"}", "application/json", 201);
    answer.headers = {{"X-RateLimit-Remaining", "99"}};
    server.reply("/login", answer);

    HttpRequest request = Get(server.url("/login?x=1"));
    const qint64 sessionBytes = SessionDownloadBytes();
    request.method = "POST";
    request.body = "{\"apikey\":\"k\"}";
    request.userAgent = QStringLiteral("Agent/1");
    request.headers = {"Accept: application/json", "Content-Type: application/json"};
    const HttpReply reply = HttpPerform(request);
    EXPECT_TRUE(reply.transferred);
    EXPECT_FALSE(reply.ok()) << "201 is not 200";
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(reply.body, "{\"token\":\"abc\"}");
    EXPECT_EQ(reply.header("x-ratelimit-remaining"), "99");
    EXPECT_TRUE(reply.rawHeaders.startsWith("HTTP/1.1 201"));
    // The session's traffic counts the body received.
    EXPECT_EQ(SessionDownloadBytes() - sessionBytes, reply.body.size());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/login?x=1");
    EXPECT_EQ(requests[0].body, "{\"apikey\":\"k\"}");
    EXPECT_EQ(requests[0].header("User-Agent"), "Agent/1");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
}

TEST(HttpService, AProxyCarriesTheRequest)
{
    LoopbackServer proxy;
    proxy.fallback([](const RecordedRequest&) { return CannedReply::Text("through the proxy"); });
    HttpRequest request = Get(QStringLiteral("http://site.localhost:9/page?q=1"));
    request.proxy = proxy.hostAndPort();
    const HttpReply reply = HttpPerform(request);
    EXPECT_TRUE(reply.ok()) << reply.error.toStdString();
    EXPECT_EQ(reply.body, "through the proxy");
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].target, "http://site.localhost:9/page?q=1");
    EXPECT_EQ(ProxyFromOptions(1, QStringLiteral(" proxy:3128 ")), QStringLiteral("proxy:3128"));
    EXPECT_EQ(ProxyFromOptions(0, QStringLiteral("proxy:3128")), QString());
}

TEST(HttpService, StallsEndByTimeOutOrStopFlag)
{
    LoopbackServer server;
    CannedReply stalled = CannedReply::Text(std::string(1000, 'x'));
    stalled.stallAfter = 0;
    server.reply("/stall", stalled);
    stalled.stallAfter = 100;
    server.reply("/stall-later", stalled);

    HttpRequest request = Get(server.url("/stall"));
    request.stallTimeoutSeconds = 1;
    QElapsedTimer clock;
    clock.start();
    HttpReply reply = HttpPerform(request);
    EXPECT_FALSE(reply.transferred);
    EXPECT_FALSE(reply.stopped);
    EXPECT_LT(clock.elapsed(), 10000);

    request.url = server.url("/stall-later");
    request.stallTimeoutSeconds = 60;
    qint64 elapsed = 0;
    reply = PerformStoppedAfter(request, 300, elapsed);
    EXPECT_TRUE(reply.stopped);
    EXPECT_FALSE(reply.transferred);
    EXPECT_LT(elapsed, 300 + 1000) << "the stop flag ends the transfer within a second";
}

TEST(HttpService, ADrippingServerMeetsTheWholeTransferLimitOrTheStopFlag)
{
    // One byte every half second never stalls the transfer.
    LoopbackServer server;
    CannedReply drip = CannedReply::Text(std::string(400, 'x'));
    drip.pieceSize = 1;
    drip.pauseMs = 500;
    server.reply("/drip", drip);

    HttpRequest request = Get(server.url("/drip"));
    request.stallTimeoutSeconds = 1;
    request.totalTimeoutSeconds = 2;
    QElapsedTimer clock;
    clock.start();
    HttpReply reply = HttpPerform(request);
    EXPECT_FALSE(reply.transferred);
    EXPECT_TRUE(reply.timedOut);
    EXPECT_FALSE(reply.stopped);
    EXPECT_FALSE(reply.error.isEmpty());
    EXPECT_LT(clock.elapsed(), 2000 + 1000);

    request.totalTimeoutSeconds = 600;
    qint64 elapsed = 0;
    reply = PerformStoppedAfter(request, 1200, elapsed);
    EXPECT_TRUE(reply.stopped);
    EXPECT_FALSE(reply.timedOut);
    EXPECT_LT(elapsed, 1200 + 1000);

    // The limit spans every hop of a redirect chain.
    server.reply("/slow-hop", [] {
        CannedReply slow = Redirect("/drip");
        slow.pieceSize = 1;
        slow.pauseMs = 500;
        return slow;
    }());
    request = Get(server.url("/slow-hop"));
    request.totalTimeoutSeconds = 2;
    clock.restart();
    reply = HttpPerform(request);
    EXPECT_TRUE(reply.timedOut);
    EXPECT_LT(clock.elapsed(), 2000 + 1000);
}

TEST(HttpService, CredentialsFollowARedirectOnlyWithinTheirOrigin)
{
    LoopbackServer site;
    LoopbackServer elsewhere;
    elsewhere.reply("/landing", CannedReply::Text("elsewhere"));
    site.reply("/landing", CannedReply::Text("same site"));
    site.reply("/away", Redirect(elsewhere.url("/landing").toStdString()));
    site.reply("/stay", Redirect("/landing"));
    site.reply("/other-name", Redirect(site.url("/landing", "named.localhost").toStdString()));

    for (const char* path : {"/away", "/stay", "/other-name"}) {
        HttpRequest request = Get(site.url(path));
        request.headers = {"Authorization: Bearer secret-token", "Cookie: session=1", "Accept: application/json"};
        const HttpReply reply = HttpPerform(request);
        EXPECT_TRUE(reply.ok()) << path << " " << reply.error.toStdString();
    }
    const auto requests = site.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer secret-token") << "the same origin keeps them";
    EXPECT_EQ(requests[4].target, "/landing");
    EXPECT_EQ(requests[4].header("Authorization"), "") << "another host name is another origin";
    EXPECT_EQ(requests[4].header("Cookie"), "");
    ASSERT_EQ(elsewhere.requests().size(), 1u);
    EXPECT_EQ(elsewhere.requests()[0].header("Authorization"), "");
    EXPECT_EQ(elsewhere.requests()[0].header("Cookie"), "");
    EXPECT_EQ(elsewhere.requests()[0].header("Accept"), "application/json");

    // A moved POST is repeated as a GET without its body, except by 307/308.
    site.reply("/post-303", Redirect("/landing", 303));
    site.reply("/post-307", Redirect("/landing", 307));
    site.clearRequests();
    for (const char* path : {"/post-303", "/post-307"}) {
        HttpRequest request = Get(site.url(path));
        request.method = "POST";
        request.body = "a=1";
        EXPECT_TRUE(HttpPerform(request).ok()) << path;
    }
    ASSERT_EQ(site.requests().size(), 4u);
    EXPECT_EQ(site.requests()[1].method, "GET");
    EXPECT_EQ(site.requests()[1].body, "");
    EXPECT_EQ(site.requests()[3].method, "POST");
    EXPECT_EQ(site.requests()[3].body, "a=1");
}

TEST(HttpServiceTls, CertificatesAreVerifiedAndHttpsNeverFallsBackToHttp)
{
    LoopbackServer plain;
    plain.reply("/ok", CannedReply::Text("plain content", "text/plain"));
    LoopbackServer https(LoopbackServer::Tls);
    if (!https.isValid())
        GTEST_SKIP() << "the openssl tool cannot make a certificate here";
    https.reply("/ok", CannedReply::Text("secure content", "text/plain"));
    https.reply("/to-https", Redirect("/ok"));
    https.reply("/to-http", Redirect(plain.url("/ok").toStdString()));
    plain.reply("/up", Redirect(https.url("/ok").toStdString()));
    // Up to https and back down again.
    https.reply("/back-down", Redirect(plain.url("/ok").toStdString()));
    plain.reply("/up-and-down", Redirect(https.url("/back-down").toStdString()));

    // Without the test's authority the certificate is not trusted.
    TempTree tree;
    tree.writeFile(QStringLiteral("old.ttf"), "old file");
    DownloadResult result = DownloadToFile(Get(https.url("/ok")), tree.path(QStringLiteral("old.ttf")));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(tree.readFile(QStringLiteral("old.ttf")), "old file");

    struct Case { const char* name; QString url; bool ok; QByteArray body; };
    const Case cases[] = {
        {"https", https.url("/ok"), true, "secure content"},
        {"https to https", https.url("/to-https"), true, "secure content"},
        {"https to http", https.url("/to-http"), false, ""},
        {"http to https", plain.url("/up"), true, "secure content"},
        {"http to https to http", plain.url("/up-and-down"), false, ""},
    };
    for (const Case& c : cases) {
        HttpRequest request = Get(c.url);
        request.caFile = https.caFile();
        const HttpReply reply = HttpPerform(request);
        EXPECT_EQ(reply.ok(), c.ok) << c.name << " " << reply.error.toStdString();
        EXPECT_EQ(reply.body, c.body) << c.name;
    }
    const auto plainRequests = plain.requests();
    ASSERT_EQ(plainRequests.size(), 2u) << "the plain server saw only the upgrades, never a downgrade";
    EXPECT_EQ(plainRequests[0].target, "/up");
    EXPECT_EQ(plainRequests[1].target, "/up-and-down");
}

TEST(FontFileCheck, KnowsFontSignatures)
{
    TempTree tree;
    struct Case { const char* name; QByteArray bytes; bool font; };
    const Case cases[] = {
        {"truetype", QByteArray("\x00\x01\x00\x00rest", 8), true},
        {"opentype", QByteArray("OTTOrest"), true},
        {"apple", QByteArray("true...."), true},
        {"collection", QByteArray("ttcf...."), true},
        {"error page", QByteArray("<html>not found</html>"), false},
        {"short", QByteArray("OT"), false},
    };
    for (const Case& c : cases) {
        tree.writeFile(QString::fromUtf8(c.name), c.bytes);
        EXPECT_EQ(HasFontSignature(tree.path(QString::fromUtf8(c.name))), c.font) << c.name;
    }
    EXPECT_FALSE(HasFontSignature(tree.path(QStringLiteral("missing"))));
}
