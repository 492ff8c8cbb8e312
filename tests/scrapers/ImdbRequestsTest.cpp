// IMDb requests against the loopback server: ids checked before a path is
// built, the culture of each request, the query cut and encoded, and pages
// that are not found.
#include "scrapers/imdb/ImdbCredits.h"
#include "scrapers/imdb/ImdbRequests.h"
#include "scrapers/imdb/ImdbSearchPage.h"
#include "scrapers/imdb/ImdbTitle.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/ImdbPages.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class ImdbRequestsTest : public ::testing::Test
{
protected:
    ImdbRequester Requester(int language = 0, int country = 37) const
    {
        ImdbRequester requester;
        requester.site = Settings().ImdbSite;
        requester.language = language;
        requester.country = country;
        return requester;
    }

    WebTestEnvironment env;
    LoopbackServer& server = env.server();
};

} // namespace

TEST_F(ImdbRequestsTest, TitleIdWithOrWithoutTtAndRefusedIds)
{
    server.reply("/title/tt0133093", CannedReply::Text(imdbpages::TitlePage({}).toStdString()));
    const ImdbRequester requester = Requester();
    for (const char* id : {"tt0133093", "0133093"}) {
        QString digits;
        const FetchedText page = requester.fetchTitlePage(QString::fromLatin1(id), &digits);
        EXPECT_TRUE(page.ok) << id;
        EXPECT_EQ(digits, QStringLiteral("0133093")) << id;
        EXPECT_TRUE(page.text.contains(u"application/ld+json"));
    }
    for (const char* id : {"", "tt", "TT0133093", "0133093/../x", "12a"})
        EXPECT_FALSE(requester.fetchTitlePage(QString::fromLatin1(id)).ok) << id;

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/title/tt0133093");
    EXPECT_EQ(requests[1].target, "/title/tt0133093");
}

TEST_F(ImdbRequestsTest, CultureOfEachRequest)
{
    server.reply("/title/tt0133093", CannedReply::Text("<html>title</html>"));
    server.reply("/title/tt0133093/fullcredits", CannedReply::Text("<html>credits</html>"));
    const ImdbRequester requester = Requester(2, 1);  // German, Austria
    EXPECT_TRUE(requester.fetchTitlePage(QStringLiteral("0133093")).ok);
    EXPECT_TRUE(requester.fetch(QStringLiteral("/title/tt0133093/fullcredits"), QStringLiteral("fullcredits.htm"), true)
                    .ok);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Accept-Language"), "de-AT,en-US;q=0.8");
    EXPECT_EQ(requests[1].header("Accept-Language"), "en-US,en-US;q=0.8");
}

TEST_F(ImdbRequestsTest, SearchQueryIsCutAndEncoded)
{
    const QString query = QStringLiteral("M&M ") + QString(96, u'y');
    const std::string target = "/find?s=tt&q=M%26M+" + std::string(76, 'y');
    server.reply(target, CannedReply::Text(imdbpages::SearchPage({}).toStdString()));
    const FetchedText page = Requester().fetchSearchPage(query, false);
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(ReadImdbSearchPage(page.text, false).count(), 0);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, target);
}

TEST_F(ImdbRequestsTest, PageNotFoundAndErrorsAreNotLoaded)
{
    server.reply("/title/tt0000001", CannedReply::Text("<html><h1>Page not found</h1></html>"));
    server.reply("/title/tt0000002", CannedReply::Text("<html>gone</html>", "text/html", 404));
    const ImdbRequester requester = Requester();
    QString digits;
    EXPECT_FALSE(requester.fetchTitlePage(QStringLiteral("tt0000001"), &digits).ok);
    EXPECT_FALSE(requester.fetchTitlePage(QStringLiteral("tt0000002"), &digits).ok);
    EXPECT_TRUE(digits.isEmpty());
}

TEST_F(ImdbRequestsTest, WholeTitleInGermanForAustria)
{
    imdbpages::ServeTitleSite(server);
    ImdbTitleOptions options;
    options.language = 2;
    options.country = 1;
    const ImdbRequester requester = Requester(2, 1);
    QString id;
    const FetchedText page = requester.fetchTitlePage(QStringLiteral("tt0133093"), &id);
    ASSERT_TRUE(page.ok);
    const ImdbTitle title = CombineImdbTitle(FetchImdbTitlePages(requester, id, page.text, options), id, options,
                                             requester.site);

    EXPECT_EQ(imdbpages::RequestLanguages(server), imdbpages::GermanAustriaTitleRequests());

    EXPECT_TRUE(title.parsed);
    EXPECT_EQ(title.imdbId, QStringLiteral("0133093"));
    EXPECT_EQ(title.title, QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(title.englishTitle, QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(title.alternativeTitle, QStringLiteral("The Runner"));
    EXPECT_EQ(title.alternativeTitleType, QStringLiteral("#O"));
    EXPECT_EQ(title.certification, QStringLiteral("14"));
    EXPECT_EQ(title.studio, QStringLiteral("Village & Roadshow"));
    EXPECT_EQ(title.tagline, QStringLiteral("Free your mind & run"));
    EXPECT_EQ(title.top250Rank, 16);
    EXPECT_EQ(title.awardsText, QStringLiteral("O0205G01B01"));
    EXPECT_EQ(title.runningTime, 105);
    EXPECT_EQ(title.directors, QStringList({QStringLiteral("Lana One"), QStringLiteral("Lilly Two"),
                                            QStringLiteral("Third & Co")}));
    EXPECT_EQ(title.writers, QStringList({QStringLiteral("Ann Writer"), QStringLiteral("Bob Writer")}));
    EXPECT_EQ(title.composers, QStringList({QStringLiteral("Don Music")}));
    EXPECT_EQ(title.castNames, QStringList({QStringLiteral("Two Actor"), QStringLiteral("Three & Actor*"),
                                            QStringLiteral("Four Actor"), QStringLiteral("One Actor"),
                                            QStringLiteral("Bad Id")}));
    EXPECT_EQ(title.castPhotoUrls.size(), 5);
    EXPECT_EQ(title.country, QStringLiteral("#DE"));
}

TEST_F(ImdbRequestsTest, UnitedStatesInEnglishSkipsParentalGuideAndEnglishPage)
{
    imdbpages::ServeTitleSite(server);
    const ImdbTitleOptions options;
    const ImdbRequester requester = Requester();
    const FetchedText page = requester.fetchTitlePage(QStringLiteral("0133093"));
    ASSERT_TRUE(page.ok);
    const ImdbTitle title = CombineImdbTitle(FetchImdbTitlePages(requester, QStringLiteral("0133093"), page.text,
                                                                 options),
                                             QStringLiteral("0133093"), options, requester.site);
    std::vector<std::string> targets;
    for (const RecordedRequest& request : server.requests())
        targets.push_back(request.target);
    const std::vector<std::string> expected = {"/title/tt0133093",           "/title/tt0133093/taglines",
                                               "/chart/top",                 "/title/tt0133093/fullcredits",
                                               "/title/tt0133093/companycredits", "/title/tt0133093/awards"};
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(title.certification, QStringLiteral("R"));
    // In English the page's name is the original title and its alternate
    // name the English one.
    EXPECT_EQ(title.title, QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(title.alternativeTitle, QStringLiteral("The Runner"));
    EXPECT_EQ(title.alternativeTitleType, QStringLiteral("#O"));
}

TEST_F(ImdbRequestsTest, StalledSubPageEndsWhenStopped)
{
    CannedReply stalled = CannedReply::Text(imdbpages::TaglinePage().toStdString());
    stalled.stallAfter = 10;
    server.reply("/title/tt0133093/taglines", stalled);
    std::atomic<bool> stop{false};
    ImdbRequester requester = Requester();
    requester.stop = &stop;
    // The stop comes while the server holds the sub-page back.
    std::thread stopper([&] {
        server.waitForRequest("/title/tt0133093/taglines", 10000);
        stop = true;
    });
    const ImdbTitlePages pages =
        FetchImdbTitlePages(requester, QStringLiteral("0133093"), imdbpages::TitlePage({}), ImdbTitleOptions{});
    stopper.join();
    EXPECT_TRUE(pages.taglines.isEmpty());
    EXPECT_TRUE(pages.awards.isEmpty());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ImdbRequestsTest, CastPhotoIsNamedByTheDigitsOfThePerson)
{
    const std::string jpeg = imdbpages::JpegBytes(8, 8, 0xff808080);
    server.reply("/p12._V1_UX290_.jpg", CannedReply::Text(jpeg, "image/jpeg"));
    server.reply("/p13._V1_UX290_.jpg", CannedReply::Text("gone", "text/html", 404));
    server.reply("/p14._V1_UX290_.jpg", CannedReply::Text("<html>Moved</html>", "image/jpeg"));
    const QString folder = env.documents();
    const QString photo = Settings().ImdbSite + QStringLiteral("/p%1._V1_UX67_.jpg");
    EXPECT_EQ(DownloadImdbCastPhoto(photo.arg(12), QStringLiteral("nm0000012"), folder), 1);
    QFile written(folder + QStringLiteral("/0000012.jpg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray::fromStdString(jpeg));

    // A failed download, or an answer that is no picture, keeps the photo
    // that was there.
    for (const int person : {13, 14}) {
        QFile old(folder + QStringLiteral("/00000%1.jpg").arg(person));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("OLD");
        old.close();
        EXPECT_EQ(DownloadImdbCastPhoto(photo.arg(person), QStringLiteral("00000%1").arg(person), folder), 0);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("OLD")) << person;
    }

    // Keys that are not digits name no file and ask for nothing.
    const size_t asked = server.requests().size();
    for (const char* key : {"../0000012", "nm", "", "12/x"})
        EXPECT_EQ(DownloadImdbCastPhoto(photo.arg(12), QString::fromLatin1(key), folder), 0) << key;
    EXPECT_EQ(DownloadImdbCastPhoto(QString(), QStringLiteral("0000012"), folder), 0);
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(ImdbRequestsTest, PersonPageWithOrWithoutNm)
{
    server.reply("/name/nm0000206", CannedReply::Text(imdbpages::PersonPage().toStdString()));
    const ImdbRequester requester = Requester();
    for (const char* key : {"nm0000206", "0000206"}) {
        const FetchedText page = requester.fetchPersonPage(QString::fromLatin1(key));
        ASSERT_TRUE(page.ok) << key;
        EXPECT_EQ(ReadImdbPersonPage(page.text).name, QStringLiteral("Keanu Reeves"));
    }
    for (const char* key : {"", "nm", "NM0000206", "0000206/x"})
        EXPECT_FALSE(requester.fetchPersonPage(QString::fromLatin1(key)).ok) << key;
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(ImdbRequestsTest, RatingsOfALoadedTitle)
{
    imdbpages::ServeTitleSite(server);
    const ImdbRequester requester = Requester(2, 1);
    const FetchedText page = requester.fetchTitlePage(QStringLiteral("0133093"));
    ASSERT_TRUE(page.ok);
    const ImdbRatings ratings = FetchImdbRatings(requester, QStringLiteral("0133093"), page.text);
    EXPECT_DOUBLE_EQ(ratings.rating, 8.7);
    EXPECT_DOUBLE_EQ(ratings.voteCount, 1234567);
    EXPECT_EQ(ratings.metascore, 73);
    EXPECT_EQ(ratings.top250Rank, 16);
    EXPECT_EQ(ratings.awardsText, QStringLiteral("O0205G01B01"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].target, "/title/tt0133093/awards");
    EXPECT_EQ(requests[2].header("Accept-Language").substr(0, 5), "en-US");

    // A title outside the chart and without an awards page.
    const ImdbRatings other = FetchImdbRatings(requester, QStringLiteral("7654321"), QString());
    EXPECT_EQ(other.top250Rank, 0);
    EXPECT_TRUE(other.awardsText.isEmpty());
    EXPECT_DOUBLE_EQ(other.rating, 0);
}

TEST_F(ImdbRequestsTest, FullCreditsForTheCastPhotoJob)
{
    server.reply("/title/tt0133093/fullcredits", CannedReply::Text(imdbpages::OlderCredits().toStdString()));
    const ImdbRequester requester = Requester();
    const FetchedText page = requester.fetchFullCredits(QStringLiteral("tt0133093"));
    ASSERT_TRUE(page.ok);
    EXPECT_EQ(ReadImdbCastTable(page.text).ids, QStringList({QStringLiteral("0000011"), QStringLiteral("0000012")}));
    EXPECT_FALSE(requester.fetchFullCredits(QString()).ok);
    EXPECT_FALSE(requester.fetchFullCredits(QStringLiteral("tt")).ok);
    EXPECT_FALSE(requester.fetchFullCredits(QStringLiteral("0000001")).ok);  // not found
    EXPECT_EQ(server.requests().size(), 2u);
}
