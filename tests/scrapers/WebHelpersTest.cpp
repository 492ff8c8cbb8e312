// File and picture downloads, the id and address helpers, page dumps, and
// many workers at once.
#include "app/TextFileHelpers.h"
#include "platform/PrivateTempFolder.h"
#include "platform/picture/CoverPicture.h"
#include "platform/picture/Picture.h"
#include "scrapers/http/DownloadedTotal.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/http/WebRequests.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

std::string JpegBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

} // namespace

TEST(WebIds, ResizeImdbImageUrl)
{
    struct Case { const char* url; int w; int h; const char* resized; };
    const Case cases[] = {
        {"https://m.media-amazon.com/images/M/abc._V1_QL75_UX380_CR0,1,380,562_.jpg", 290, 400,
         "https://m.media-amazon.com/images/M/abc._V1_QL75_UX290_CR0,0,290,400_.jpg"},
        {"https://m.media-amazon.com/images/M/abc._V1_UY98_CR3,0,67,98_AL_.jpg", 71, 98,
         "https://m.media-amazon.com/images/M/abc._V1_UY98_CR3,0,71,98_AL_.jpg"},
        {"x._V1_UX100_CR1,2,3,4_CR10,20,200,400_.jpg", 100, 200, "x._V1_UX100_CR1,2,3,4_CR5,10,100,200_.jpg"},
        {"x._V1_UX67_.jpg", 98, 98, "x._V1_UX98_.jpg"},
        {"x._V1_CR1,2,3_UX67_.jpg", 98, 98, "x._V1_CR1,2,3_UX98_.jpg"},
        {"x._V1_UX67_CR5,5,0,0_.jpg", 98, 98, "x._V1_UX98_CR5,5,0,0_.jpg"},
        {"https://m.media-amazon.com/images/M/abc.jpg", 290, 400, "https://m.media-amazon.com/images/M/abc.jpg"},
    };
    for (const Case& c : cases) {
        QString url = QString::fromLatin1(c.url);
        ResizeImdbImageUrl(url, c.w, c.h);
        EXPECT_EQ(url, QString::fromLatin1(c.resized)) << c.url;
    }
}

TEST(WebIds, IdTextsAndWording)
{
    struct Case { const char* text; bool imdb; bool tmdb; };
    const Case cases[] = {
        {"tt0111161", true, false},  {"0111161", true, false},    {"tt01111612", true, false},
        {"tt011116", false, false},  {"TT0111161", false, false}, {"tt01111612a", false, false},
        {"tv/1399", false, true},    {"tv/", false, true},        {"movie/", false, true},
        {"movie/603", false, true},  {"movie/12a", false, false}, {"film/12", false, false},
        {"Movie/12", false, false},  {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsImdbIdText(QString::fromLatin1(c.text)), c.imdb) << c.text;
        EXPECT_EQ(IsTmdbIdText(QString::fromLatin1(c.text)), c.tmdb) << c.text;
    }
    QString text = QStringLiteral("Search IMDb or IMDB");
    ImdbToTmdbWording(text, true);
    EXPECT_EQ(text, QStringLiteral("Search TheMovieDb or TheMovieDb"));
    text = QStringLiteral("IMDb id");
    ImdbToTmdbWording(text, false);
    EXPECT_EQ(text, QStringLiteral("TMDb id"));
}

class FileDownloadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.tree().writeFile(QStringLiteral("files/target.jpg"), "old file");
        server.reply("/https-new.jpg", CannedReply::Text("new file", "image/jpeg"));
        server.reply("/missing.jpg", CannedReply::Text("not found", "text/html", 404));
        CannedReply cut = CannedReply::Text(std::string(50000, 'x'), "image/jpeg");
        cut.cutAfter = 100;
        server.reply("/cut.jpg", cut);
        CannedReply stalled = CannedReply::Text(std::string(50000, 'x'), "image/jpeg");
        stalled.stallAfter = 0;
        server.reply("/stall.jpg", stalled);
    }
    QString target() const { return env.tree().path(QStringLiteral("files/target.jpg")); }
    QStringList folder() const
    {
        return QDir(env.tree().path(QStringLiteral("files"))).entryList(QDir::Files | QDir::Hidden);
    }
    QString host() const { return QStringLiteral("127.0.0.1:") + QString::number(server.port()); }

    WebTestEnvironment env;
    LoopbackServer& server = env.server();
};

TEST_F(FileDownloadsTest, TwoHundredReplacesTheTargetAndFailuresKeepIt)
{
    const double before = DownloadedTotal();
    // "https" inside the path does not make the request secure.
    EXPECT_EQ(HttpGetToFile(host(), QStringLiteral("/https-new.jpg"), target(), false), 1);
    EXPECT_EQ(env.tree().readFile(QStringLiteral("files/target.jpg")), "new file");
    EXPECT_EQ(DownloadedTotal() - before, 8.0);
    EXPECT_EQ(folder(), QStringList{QStringLiteral("target.jpg")});

    SetWebStallTimeoutSeconds(1);
    env.tree().writeFile(QStringLiteral("files/target.jpg"), "old file");
    for (const char* path : {"/missing.jpg", "/cut.jpg", "/stall.jpg"}) {
        EXPECT_EQ(DownloadUrlToFile(server.url(path), target()), 0) << path;
        EXPECT_EQ(env.tree().readFile(QStringLiteral("files/target.jpg")), "old file") << path;
        EXPECT_EQ(folder(), QStringList{QStringLiteral("target.jpg")}) << path;
    }
    EXPECT_EQ(HttpGetToFile(host(), QStringLiteral("/https-new.jpg"), target(), true), 0) << "no TLS here";

    // Addresses: scheme, host and port decide; anything else is refused.
    for (const char* bad : {"ftp://127.0.0.1/x.jpg", "http:///x.jpg", "127.0.0.1/x.jpg", "file:///etc/hostname"})
        EXPECT_EQ(DownloadUrlToFile(QString::fromLatin1(bad), target()), 0) << bad;
    EXPECT_EQ(HttpGetToFile(QStringLiteral("user@127.0.0.1"), QStringLiteral("/https-new.jpg"), target(), false), 0);
    EXPECT_EQ(env.tree().readFile(QStringLiteral("files/target.jpg")), "old file");
}

TEST_F(FileDownloadsTest, PicturesLoadAndImdbPicturesRetryOnce)
{
    const std::string jpeg = JpegBytes(40, 60);
    server.reply("/good.jpg", CannedReply::Text(jpeg, "image/jpeg"));
    server.reply("/bad.jpg", CannedReply::Text("<html>no picture</html>", "image/jpeg"));
    server.reply("/badFMjpg_UY1170_.jpg", CannedReply::Text(jpeg, "image/jpeg"));
    server.reply("/worse.jpg", CannedReply::Text("no picture", "image/jpeg"));

    Picture picture;
    EXPECT_EQ(DownloadImage(picture, server.url("/good.jpg")), 1);
    EXPECT_EQ(picture.GetWidth(), 40);

    CoverPicture cover;
    EXPECT_EQ(DownloadCoverImage(cover, server.url("/good.jpg", "imdbpics.localhost")), 1);
    EXPECT_EQ(cover.GetImageHeight(), 60);

    struct Case { const char* name; QString url; int result; size_t requests; };
    const Case cases[] = {
        {"retry works", server.url("/bad.jpg", "imdbpics.localhost"), 1, 2},
        {"retry fails too", server.url("/worse.jpg", "imdbpics.localhost"), 0, 2},
        {"not the picture host", server.url("/bad.jpg"), 0, 1},
        {"download fails", server.url("/missing.jpg", "imdbpics.localhost"), 0, 1},
    };
    for (const Case& c : cases) {
        server.clearRequests();
        CoverPicture kept;
        kept.SetImage(cover.GetImage());
        EXPECT_EQ(DownloadCoverImage(kept, c.url), c.result) << c.name;
        EXPECT_EQ(server.requests().size(), c.requests) << c.name;
        EXPECT_EQ(kept.GetImageWidth(), 40) << c.name;
    }
    // The temporary files are gone.
    EXPECT_TRUE(QDir(PrivateTempFolder()).entryList({QStringLiteral("cover-*"), QStringLiteral("image-*")},
                                                            QDir::Files)
                    .isEmpty());
}

TEST(PageDumps, WriteMaskedOrReplaySavedPages)
{
    WebTestEnvironment env;
    const QString key = QString::fromLatin1(WebTestEnvironment::TmdbKey);
    QString page = QStringLiteral("<p>café</p> api_key=") + key;
    DumpOrReplayPage(QStringLiteral("TMDb"), QStringLiteral("details.json"), page);
    EXPECT_FALSE(QFileInfo::exists(env.documents() + QStringLiteral("/KIVO"))) << "both switches off";

    SetWritePagesToDisk(true);
    DumpOrReplayPage(QStringLiteral("TMDb"), QStringLiteral("details.json"), page);
    const QString dump = env.documents() + QStringLiteral("/KIVO/TMDb/details.json");
    const QByteArray bytes = env.tree().readFile(QStringLiteral("home/Documents/KIVO/TMDb/details.json"));
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    QString saved;
    ASSERT_TRUE(ReadTextFile(dump, saved));
    EXPECT_TRUE(saved.startsWith(QStringLiteral("<p>café</p> api_key=********")));
    EXPECT_FALSE(saved.contains(key));
    EXPECT_TRUE(page.endsWith(key)) << "the page itself is unchanged";

    // Names that are not plain names write nothing.
    DumpOrReplayPage(QStringLiteral("../TMDb"), QStringLiteral("x.json"), page);
    DumpOrReplayPage(QStringLiteral("TMDb"), QStringLiteral("../x.json"), page);
    EXPECT_FALSE(QFileInfo::exists(env.documents() + QStringLiteral("/KIVO/x.json")));

    // Replay reads the saved copy from the program folder's site folder.
    SetReadPagesFromDisk(true);
    const QString programFolder = QCoreApplication::applicationDirPath();
    QDir().mkpath(programFolder + QStringLiteral("/RottenTomatoes"));
    ASSERT_TRUE(WriteTextFile(programFolder + QStringLiteral("/RottenTomatoes/query.html"), QStringLiteral("saved")));
    QString replayed = QStringLiteral("fetched");
    DumpOrReplayPage(QStringLiteral("RottenTomatoes"), QStringLiteral("query.html"), replayed);
    EXPECT_EQ(replayed, QStringLiteral("saved\r\n"));
    QDir(programFolder + QStringLiteral("/RottenTomatoes")).removeRecursively();
}

TEST(ManyWorkers, DownloadedTotalAddsUpAndNoKeyLeaks)
{
    WebTestEnvironment env;
    LoopbackServer& server = env.server();
    const std::string page(3000, 'p');
    const std::string file(5000, 'f');
    server.fallback([&](const RecordedRequest& request) {
        if (request.target.rfind("/file", 0) == 0)
            return CannedReply::Text(file, "application/octet-stream");
        if (request.target == "/login")
            return CannedReply::Text(R"({"status":"success","data":{"token":"secret-token-123"}})", "application/json");
        return CannedReply::Text(page);
    });
    std::mutex logMutex;
    static QStringList* log = nullptr;
    QStringList messages;
    log = &messages;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (log)
            log->append(m);
    });
    SetWritePagesToDisk(true);
    const QString key = QString::fromLatin1(WebTestEnvironment::TmdbKey);
    const double before = DownloadedTotal();
    QStringList errors;
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i) {
        workers.emplace_back([&, i] {
            const FetchedText fetched = FetchUrlText(env.url("themoviedb.localhost", "/3/movie/" + std::to_string(i))
                                                     + QStringLiteral("?api_key=") + key);
            QString dumped = fetched.text + key;
            DumpOrReplayPage(QStringLiteral("TMDb"), QStringLiteral("page%1.json").arg(i), dumped);
            const QString target = env.tree().path(QStringLiteral("file%1.bin").arg(i));
            DownloadUrlToFile(server.url("/file" + std::to_string(i)), target);
            const FetchedText failed = FetchUrlText(QStringLiteral("http://themoviedb.localhost:1/3/movie/1?api_key=") + key);
            FetchedText tvdb = FetchUrlText(env.url("thetvdb.localhost", "/series/1"));
            std::lock_guard lock(logMutex);
            errors << failed.error << tvdb.error;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    qInstallMessageHandler(previous);
    log = nullptr;

    // Eight pages of 3000 characters and eight files of 5000 bytes, and
    // eight TheTVDB pages.
    EXPECT_EQ(DownloadedTotal() - before, 8.0 * (3000 + 5000 + 3000));
    for (const QString& text : errors + messages) {
        EXPECT_FALSE(text.contains(key)) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("secret-token-123"))) << text.toStdString();
    }
    for (int i = 0; i < 8; ++i) {
        QString saved;
        ASSERT_TRUE(ReadTextFile(env.documents() + QStringLiteral("/KIVO/TMDb/page%1.json").arg(i), saved));
        EXPECT_FALSE(saved.contains(key));
    }
}
