// The HTTP contract of FetchUrlText against the loopback server.
#include "scrapers/http/DownloadedTotal.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/http/WebSources.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <thread>

namespace {

CannedReply Json(std::string body, int status = 200)
{
    return CannedReply::Text(std::move(body), "application/json", status);
}

std::string Lines(const QList<QByteArray>& lines)
{
    std::string all;
    for (const QByteArray& line : lines)
        all += line.toStdString() + "\n";
    return all;
}

} // namespace

TEST(WebSources, HeaderBlocksPerSourceInTheirOrder)
{
    const AppSettings saved = SettingsSnapshot();
    UpdateSettings([](AppSettings& s) {
        s.TvdbApi = QStringLiteral("https://api.thetvdb.com");
        s.TmdbApi = QStringLiteral("https://api.themoviedb.org/");
        s.ImdbSite = QStringLiteral("https://www.imdb.com");
    });
    struct Case { const char* url; WebSource source; const char* lines; };
    const Case cases[] = {
        {"https://api.thetvdb.com/series/1", WebSource::TheTvdb,
         "Accept: application/json\nAuthorization: Bearer tok\nAccept-Language: de\n"},
        {"https://api.themoviedb.org/3/movie/1", WebSource::TheMovieDb, "Accept: application/json\n"},
        {"https://api.themoviedb.org/3/find/imdb", WebSource::TheMovieDb, "Accept: application/json\n"},
        {"https://www.imdb.com/title/tt0111161/", WebSource::Imdb,
         "Accept: text/html\nUser-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
         "Gecko) Chrome/106.0.0.0 Safari/537.36\nAccept-Language: de-AT,en-US;q=0.8\n"},
        {"https://www.IMDB.com/", WebSource::Imdb,
         "Accept: text/html\nUser-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
         "Gecko) Chrome/106.0.0.0 Safari/537.36\nAccept-Language: de-AT,en-US;q=0.8\n"},
        {"https://reviews.example/", WebSource::Other, ""},
        // Only the configured service's own scheme, host and port count.
        {"https://thetvdb.reviews.example/series/1", WebSource::Other, ""},
        {"https://reviews.example/m/x?from=api.thetvdb.com", WebSource::Other, ""},
        {"https://api.thetvdb.com.reviews.example/", WebSource::Other, ""},
        {"http://api.thetvdb.com/series/1", WebSource::Other, ""},
        {"https://api.thetvdb.com:8443/series/1", WebSource::Other, ""},
        {"https://www.imdb.com.example/title/tt1/", WebSource::Other, ""},
    };
    for (const Case& c : cases) {
        const QString url = QString::fromLatin1(c.url);
        EXPECT_EQ(WebSourceOfAddress(url), c.source) << c.url;
        EXPECT_EQ(Lines(SourceHeaderLines(WebSourceOfAddress(url), QStringLiteral("tok"), QStringLiteral("de"),
                                          QStringLiteral("de-AT"))),
                  c.lines)
            << c.url;
    }
    UpdateSettings([&saved](AppSettings& s) { s = saved; });
}

TEST(WebSources, ImdbCultures)
{
    struct Case { int language; int country; const char* culture; };
    const Case cases[] = {
        {2, 1, "de-AT"},  {2, 52, "de-DE"}, {99, 1, "en-US"}, {-1, 37, "en-US"}, {3, 4, "fr-CA"},
        {3, 37, "fr-FR"}, {0, 40, "en-GB"}, {0, 37, "en-US"}, {2, 99, "de-DE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImdbCultureCode(c.language, c.country), QString::fromLatin1(c.culture))
            << c.language << "/" << c.country;
}

class FetchUrlTextTest : public ::testing::Test
{
protected:
    WebTestEnvironment env;
    LoopbackServer& server = env.server();
};

TEST_F(FetchUrlTextTest, EachSourceGetsItsHeadersAndCulture)
{
    server.reply("/title/tt0111161/", CannedReply::Text("<html>title</html>"));
    server.reply("/3/movie/1", Json("{}"));
    server.reply("/plain", CannedReply::Text("plain"));
    UpdateSettings([](AppSettings& s) {
        s.ScraperLanguage = 2;
        s.ScraperCountry = 1;
    });
    EXPECT_TRUE(FetchUrlText(env.url("imdb.localhost", "/title/tt0111161/")).ok);
    FetchTextOptions english;
    english.imdbCulture = QStringLiteral("en-US");
    EXPECT_TRUE(FetchUrlText(env.url("imdb.localhost", "/title/tt0111161/"), english).ok);
    EXPECT_TRUE(FetchUrlText(env.url("themoviedb.localhost", "/3/movie/1")).ok);
    EXPECT_TRUE(FetchUrlText(env.url("other.localhost", "/plain")).ok);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].header("Accept-Language"), "de-AT,en-US;q=0.8");
    EXPECT_EQ(requests[0].header("Accept"), "text/html");
    EXPECT_EQ(requests[0].headerCount("User-Agent"), 1u);
    EXPECT_NE(requests[0].header("User-Agent").find("Chrome/106.0.0.0"), std::string::npos);
    EXPECT_EQ(requests[1].header("Accept-Language"), "en-US,en-US;q=0.8");
    EXPECT_EQ(requests[2].header("Accept"), "application/json");
    EXPECT_NE(requests[2].header("User-Agent").find("Chrome/139.0.0.0"), std::string::npos);
    EXPECT_EQ(requests[3].header("Accept-Language"), "");
    EXPECT_EQ(requests[3].header("User-Agent"), BrowserUserAgent);
}

TEST_F(FetchUrlTextTest, TheTvdbLogsInForItsBearerToken)
{
    server.fallback([](const RecordedRequest& request) {
        if (request.target == "/login") {
            const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
            if (body.value(QStringLiteral("apikey")).toString() == QString::fromLatin1(WebTestEnvironment::TvdbKey))
                return Json(R"({"status":"success","data":{"token":"fresh-token"}})");
            return Json("{\"Error\":\"Not Authorized\"}", 401);
        }
        if (request.header("Authorization") == "Bearer fresh-token")
            return Json("{\"data\":{\"seriesName\":\"Series\"}}");
        return Json("{\"Error\":\"Not authorized\"}", 401);
    });
    FetchTextOptions german;
    german.tvdbLanguage = QStringLiteral("de");
    const QString series = env.url("thetvdb.localhost", "/series/1");

    // No token yet: log in first.
    FetchedText fetched = FetchUrlText(series, german);
    EXPECT_TRUE(fetched.ok) << fetched.error.toStdString();
    EXPECT_EQ(TvdbToken(), QStringLiteral("fresh-token"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[1].header("Accept-Language"), "de");

    // A token the server no longer takes: one more login, one retry.
    SetTvdbToken(QStringLiteral("stale"));
    server.clearRequests();
    EXPECT_TRUE(FetchUrlText(series, german).ok);
    EXPECT_EQ(server.requests().size(), 3u);

    // A refused login never becomes the token.
    SetTvdbToken(QString());
    UpdateSettings([](AppSettings& s) { s.TvdbApiKey = QStringLiteral("wrong"); });
    server.clearRequests();
    fetched = FetchUrlText(series, german);
    EXPECT_FALSE(fetched.ok);
    EXPECT_EQ(TvdbToken(), QString());
    requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << "a refused login sends no data request";
    EXPECT_EQ(requests[0].target, "/login");
    EXPECT_FALSE(LoginToTvdb());
    EXPECT_EQ(TvdbToken(), QString());
}

TEST_F(FetchUrlTextTest, TheProxyOfTheOptionsCarriesTheRequest)
{
    LoopbackServer proxy;
    proxy.fallback([](const RecordedRequest&) { return CannedReply::Text("from the proxy"); });
    UpdateSettings([&proxy](AppSettings& s) {
        s.UseProxy = 1;
        s.ProxyServer = proxy.hostAndPort();
    });
    const FetchedText fetched = FetchUrlText(QStringLiteral("http://somewhere.localhost:9/page"));
    EXPECT_EQ(fetched.text, QStringLiteral("from the proxy"));
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].target, "http://somewhere.localhost:9/page");
    // Files take the same way.
    EXPECT_EQ(DownloadUrlToFile(QStringLiteral("http://somewhere.localhost:9/file.jpg"),
                                env.tree().path(QStringLiteral("file.jpg"))),
              1);
    ASSERT_EQ(proxy.requests().size(), 2u);
    EXPECT_EQ(proxy.requests()[1].target, "http://somewhere.localhost:9/file.jpg");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FetchUrlTextTest, A308RefreshIsFollowedOnce)
{
    auto refresh = [](const std::string& to) {
        CannedReply reply = CannedReply::Text("moved", "text/html", 308);
        reply.headers = {{"Refresh", "0; url=" + to}};
        return reply;
    };
    server.reply("/title/tt0000001/", refresh("/title/tt0000002/"));
    server.reply("/title/tt0000002/", CannedReply::Text("second page"));
    server.reply("/title/tt0000003/", refresh(env.url("imdb.localhost", "/title/tt0000004/").toStdString()));
    server.reply("/title/tt0000004/", refresh("/title/tt0000002/"));

    FetchedText fetched = FetchUrlText(env.url("imdb.localhost", "/title/tt0000001/"));
    EXPECT_TRUE(fetched.ok);
    EXPECT_EQ(fetched.text, QStringLiteral("second page"));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/title/tt0000002/");
    EXPECT_EQ(requests[1].header("Accept-Language"), "") << "the re-request carries no source headers";

    // An absolute target is taken as it is; its own 308 is not followed.
    server.clearRequests();
    fetched = FetchUrlText(env.url("imdb.localhost", "/title/tt0000003/"));
    EXPECT_FALSE(fetched.ok);
    EXPECT_EQ(fetched.status, 308);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(FetchUrlTextTest, LengthAndDecoding)
{
    server.reply("/long", CannedReply::Text(std::string(10000, 'a')));
    server.reply("/short", CannedReply::Text("short"));
    // é, € and 😀 each straddle a border of 8096 bytes; the declaration
    // comes only at the end.
    std::string split(8095, 'a');
    split += "\xC3\xA9";
    split.resize(8096 * 2 - 1, 'b');
    split += "\xE2\x82\xAC";
    split.resize(8096 * 3 - 2, 'c');
    split += "\xF0\x9F\x98\x80";
    split += "<meta charset=\"utf-8\">";
    CannedReply pieces = CannedReply::Text(split);
    pieces.pieceSize = 8096;
    pieces.pauseMs = 5;
    server.reply("/split", pieces);
    server.reply("/ansi", CannedReply::Text("caf\xE9 \x80", "text/html"));
    server.reply("/ansi-header", CannedReply::Text("caf\xC3\xA9", "text/html; charset=UTF-8"));
    server.reply("/json", CannedReply::Text("{\"t\":\"caf\xC3\xA9\"}", "application/json"));
    server.reply("/json-as-text", CannedReply::Text(" [\"caf\xC3\xA9\"]", "text/plain"));
    // The byte-order mark is dropped once; a second U+FEFF is text.
    server.reply("/two-marks", CannedReply::Text("\xEF\xBB\xBF\xEF\xBB\xBFx", "text/html; charset=utf-8"));

    FetchTextOptions limited;
    limited.maxChars = 2048;
    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/long"), limited).text.size(), 2048);
    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/short"), limited).text, QStringLiteral("short"));

    const QString text = FetchUrlText(env.url("other.localhost", "/split")).text;
    EXPECT_EQ(text.mid(8095, 1), QStringLiteral("é"));
    EXPECT_EQ(text.count(QStringLiteral("é")), 1);
    EXPECT_EQ(text.count(QStringLiteral("€")), 1);
    EXPECT_EQ(text.count(QStringLiteral("😀")), 1);
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));

    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/ansi")).text, QStringLiteral("café €"));
    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/ansi-header")).text, QStringLiteral("café"));
    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/json")).text, QStringLiteral("{\"t\":\"café\"}"));
    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/json-as-text")).text, QStringLiteral(" [\"café\"]"));
    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/two-marks")).text, QStringLiteral("\uFEFFx"));
}

TEST_F(FetchUrlTextTest, FailuresAreFailures)
{
    server.reply("/missing", CannedReply::Text("Page not found", "text/html", 404));
    server.reply("/denied", CannedReply::Text("denied", "text/html", 401));
    CannedReply cut = CannedReply::Text(std::string(50000, 'x'));
    cut.cutAfter = 1000;
    server.reply("/cut", cut);
    CannedReply stalled = CannedReply::Text(std::string(1000, 'x'));
    stalled.stallAfter = 0;
    server.reply("/stall", stalled);
    // JSON whose bytes are not UTF-8 is a broken answer, by its type or its
    // first character, and so is a page of a source that speaks UTF-8; the
    // same bytes in another site's page are only odd text.
    server.reply("/bad-json", CannedReply::Text("{\"t\":\"caf\xC3\x28\"}", "application/json"));
    server.reply("/bad-json-text", CannedReply::Text(" [\"\xFF\xFE\"]", "text/plain"));
    server.reply("/odd-page", CannedReply::Text("<p>\xC3\x28</p>", "text/html; charset=utf-8"));
    QStringList reported;
    SetConnectionErrorReporter([&reported](const QString& message) { reported << message; });
    SetWebStallTimeoutSeconds(1);

    struct Case { const char* name; QString url; long status; };
    const Case cases[] = {
        {"404", env.url("imdb.localhost", "/missing"), 404},
        {"401", env.url("other.localhost", "/denied"), 401},
        {"cut while reading", env.url("other.localhost", "/cut"), 200},
        {"stalled", env.url("other.localhost", "/stall"), 200},
        {"JSON not UTF-8", env.url("themoviedb.localhost", "/bad-json"), 200},
        {"JSON text not UTF-8", env.url("other.localhost", "/bad-json-text"), 200},
        {"IMDb page not UTF-8", env.url("imdb.localhost", "/odd-page"), 200},
        {"refused connection", QStringLiteral("http://themoviedb.localhost:1/3/movie/1?api_key=")
                                   + QString::fromLatin1(WebTestEnvironment::TmdbKey), 0},
    };
    for (const Case& c : cases) {
        QString text = QStringLiteral("old");
        QString headers;
        EXPECT_EQ(FetchUrlText(c.url, text, -1, true, &headers), 0) << c.name;
        EXPECT_TRUE(text.isEmpty()) << c.name;
        const FetchedText fetched = FetchUrlText(c.url);
        EXPECT_EQ(fetched.status, c.status) << c.name;
        EXPECT_FALSE(fetched.error.isEmpty()) << c.name;
        EXPECT_FALSE(fetched.error.contains(QLatin1String("localhost"))) << c.name;
    }
    SetConnectionErrorReporter({});
    EXPECT_EQ(FetchUrlText(env.url("other.localhost", "/odd-page")).text, QStringLiteral("<p>\uFFFD(</p>"));
    // Connection errors reach the reporter without the address or its key.
    ASSERT_EQ(reported.size(), 3);
    for (const QString& message : reported) {
        EXPECT_TRUE(message.startsWith(QLatin1String("Connection error "))) << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1String(WebTestEnvironment::TmdbKey)));
        EXPECT_FALSE(message.contains(QLatin1String("localhost")));
    }
}

TEST_F(FetchUrlTextTest, AStopFlagEndsAStalledTransferWithinASecond)
{
    CannedReply stalled = CannedReply::Text(std::string(1000, 'x'));
    stalled.stallAfter = 10;
    server.reply("/stall", stalled);
    std::atomic<bool> stop{false};
    FetchTextOptions options;
    options.stop = &stop;
    // The stop comes while the server holds the answer back.
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> stoppedAt{-1};
    std::thread stopper([&] {
        server.waitForRequest("/stall", 10000);
        stoppedAt = clock.elapsed();
        stop = true;
    });
    const FetchedText fetched = FetchUrlText(env.url("other.localhost", "/stall"), options);
    const qint64 elapsed = clock.elapsed();
    stopper.join();
    EXPECT_FALSE(fetched.ok);
    ASSERT_GE(stoppedAt.load(), 0);
    EXPECT_LT(elapsed - stoppedAt.load(), 1000);
}

TEST_F(FetchUrlTextTest, ADrippingAnswerMeetsTheTransferLimit)
{
    // A byte every half second: never a stall, never an end.
    CannedReply drip = CannedReply::Text(std::string(400, 'x'), "image/jpeg");
    drip.pieceSize = 1;
    drip.pauseMs = 500;
    server.reply("/drip", drip);
    SetWebStallTimeoutSeconds(1);
    SetWebTransferLimitSeconds(2);
    const QString target = env.tree().path(QStringLiteral("photo.jpg"));

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(FetchUrlText(env.url("other.localhost", "/drip")).ok);
    EXPECT_LT(clock.elapsed(), 2000 + 1000);
    clock.restart();
    EXPECT_EQ(DownloadPictureToFile(env.url("other.localhost", "/drip"), target), 0);
    EXPECT_LT(clock.elapsed(), 2000 + 1000);
    EXPECT_FALSE(QFile::exists(target));

    // The limits of each kind when no test shortens them.
    SetWebTransferLimitSeconds(0);
    EXPECT_EQ(WebRequest(QStringLiteral("https://a.example/"), WebRequestKind::Page).totalTimeoutSeconds, 120);
    EXPECT_EQ(WebRequest(QStringLiteral("https://a.example/"), WebRequestKind::Picture).totalTimeoutSeconds, 180);
    EXPECT_EQ(WebRequest(QStringLiteral("https://a.example/"), WebRequestKind::File).totalTimeoutSeconds, 900);
}
