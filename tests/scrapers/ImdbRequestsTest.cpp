// IMDb requests against the loopback server: ids checked before a path is
// built, the culture of each request, the query cut and encoded, and pages
// that are not found.
#include "scrapers/imdb/ImdbRequests.h"
#include "scrapers/imdb/ImdbSearchPage.h"
#include "tests/scrapers/support/ImdbPages.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <gtest/gtest.h>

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
