// The IMDb scraper against the fixture site on the loopback server: search,
// choice, load and parse end to end, the chart kept per scraper, ids refused
// before any request, pages that are not found, stalled pages ending at
// their bounds with the scraper still safe to destroy, people and cast lists.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "scrapers/core/ScraperFailureMessage.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/ImdbPages.h"
#include "tests/scrapers/support/RecordedPages.h"
#include "tests/scrapers/support/WebTestEnvironment.h"
#include "tests/scrapers/support/ScriptedPicker.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <memory>

using namespace imdbpages;

namespace {

class ImdbScraperTest : public ::testing::Test
{
protected:
    ImdbScraperTest()
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        UpdateSettings([](AppSettings& s) {
            s.MaxHTMLParsing = 30000;
            s.TitleType = 1;
            s.AlternativeTitleType = 0;
            s.StoryLineType = 0;
            s.ImportTags = 1;
            s.NuberOfActorsToImport = 5;
            s.NuberOfWritersToImport = 5;
            s.NuberOfDirectorsToImport = 5;
            s.UseActorsWithPictureFirst = 1;
            s.OverriddenGenres.clear();
        });
        ServeTitleSite(server);
        server.reply("/find?s=tt&q=matrix", Page(SearchPage({
                                                Row("0111161", "Matrix", "1999"),
                                                Row("0133093", "The Matrix", "2008\u20132013"),
                                            })));
    }

    CannedReply Page(const QString& page) const { return CannedReply::Text(OnServer(page, server).toStdString()); }
    static QString Row(const char* id, const char* title, const char* metadata, bool person = false)
    {
        return SearchRow(QString::fromLatin1(id), QString::fromUtf8(title), QString::fromUtf8(metadata),
                         QStringLiteral("http://imdb.localhost/r%1._V1_UX67_.jpg").arg(QString::fromLatin1(id)),
                         person);
    }
    std::vector<std::string> Targets() const
    {
        std::vector<std::string> targets;
        for (const RecordedRequest& request : server.requests())
            targets.push_back(request.target);
        return targets;
    }
    size_t Count(const std::string& target) const
    {
        const auto targets = Targets();
        return static_cast<size_t>(std::count(targets.begin(), targets.end(), target));
    }

    WebTestEnvironment env;
    LoopbackServer& server = env.server();
};

} // namespace

TEST_F(ImdbScraperTest, SearchOutcomes)
{
    server.reply("/find?s=tt&q=runner", Page(SearchPage({
                                            Row("7777777", "The Runner", "2001 Video Game"),
                                            Row("0133093", "The Runner", "1999"),
                                        })));
    server.reply("/find?s=nm&q=keanu", Page(SearchPage({
                                           Row("0905154", "Lana Wachowski", "Director, Matrix", true),
                                           Row("0000206", "Keanu Reeves", "Actor, The Matrix (1999)", true),
                                       })));
    server.reply("/find?s=tt&q=nothing", CannedReply::Text("<html><body>No results</body></html>"));
    // A title may be called "Page not found": the find page is still a page.
    server.reply("/find?s=tt&q=Page+not+found", Page(SearchPage({Row("0133093", "Page not found", "2020")})));

    struct Case {
        const char* query;
        int kind;
        int expected;
        int results;
        bool titleLoaded;
    };
    const Case cases[] = {
        {"runner", 1, 1, 1, true},          // the video game is skipped, the film loaded at once
        {"matrix", 2, 2, 2, false},
        {"keanu", 3, 1, 1, false},          // the director-only row is left out; people are never loaded
        {"nothing", 1, 0, 0, false},        // no results section
        {"down", 1, -1, 0, false},          // the site answers with an error
        {"Page not found", 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        server.clearRequests();
        CIMDbScraper scraper;
        scraper.Initialise();
        EXPECT_EQ(scraper.Search(QString::fromLatin1(c.query), c.kind), c.expected) << c.query;
        EXPECT_EQ(scraper.GetResultCount(), c.results) << c.query;
        EXPECT_EQ(Count("/title/tt0133093"), c.titleLoaded ? 1u : 0u) << c.query;
        EXPECT_EQ(scraper.GetImdbId(), c.titleLoaded ? QStringLiteral("0133093") : QString()) << c.query;
        EXPECT_EQ(scraper.IsPeopleSearch(), c.kind == 3) << c.query;
        if (c.titleLoaded) {
            EXPECT_EQ(scraper.ParseTitle(0), 1) << c.query;
        }
    }

    CIMDbScraper people;
    ASSERT_EQ(people.Search(QStringLiteral("keanu"), 3), 1);
    EXPECT_EQ(people.GetResultTitle(0), QStringLiteral("Keanu Reeves"));
    EXPECT_EQ(people.GetResultId(0), QStringLiteral("0000206"));
    EXPECT_EQ(people.GetResultYear(0), QString());
    EXPECT_EQ(people.Results().descriptions, List({"The Matrix (1999)"}));
    EXPECT_EQ(people.GetResultImageUrl(0), server.url("/r0000206._V1_UX98_.jpg", "imdb.localhost"));
}

TEST_F(ImdbScraperTest, SearchChooseLoadAndParse)
{
    CIMDbScraper scraper;
    auto picker = std::make_shared<ScriptedPicker>(PickerAnswer{PickerChosen, 1, {}});
    scraper.SetResultPicker(picker);
    scraper.Initialise();
    ASSERT_EQ(scraper.Search(QStringLiteral("matrix"), 1), 2);
    EXPECT_EQ(scraper.ChooseResult(QStringLiteral("matrix"), 1, 7, 1, QStringLiteral("/films/Matrix")), 1);
    ASSERT_EQ(picker->shown, 1);
    ASSERT_EQ(picker->last.rows.size(), 2u);
    EXPECT_EQ(picker->last.rows[0].year, QStringLiteral("1999"));
    EXPECT_EQ(picker->last.rows[1].year, QString::fromUtf8("2008\u20132013  TV Series"));
    EXPECT_EQ(picker->last.rows[0].title, QStringLiteral("Matrix"));
    EXPECT_EQ(picker->last.rows[0].description, QStringLiteral(" "));
    EXPECT_EQ(picker->last.rows[1].imageUrl, server.url("/r0133093._V1_UX71_.jpg", "imdb.localhost"));
    EXPECT_FALSE(picker->last.person);
    EXPECT_FALSE(picker->last.theMovieDb);
    EXPECT_EQ(scraper.GetCurrentResultId(), QStringLiteral("0133093"));
    EXPECT_EQ(Count("/title/tt0133093"), 0u);

    ASSERT_EQ(scraper.LoadCurrentResult(), 1);
    ASSERT_EQ(scraper.ParseTitle(1), 1);
    const std::vector<std::string> expectedRequests = {
        "/find?s=tt&q=matrix",           "/title/tt0133093",
        "/title/tt0133093/taglines",     "/chart/top",
        "/title/tt0133093/fullcredits",  "/title/tt0133093/companycredits",
        "/title/tt0133093/awards",
    };
    EXPECT_EQ(Targets(), expectedRequests);

    EXPECT_EQ(scraper.GetImdbId(), QStringLiteral("0133093"));
    // Asked for in English, the site names the title "The Runner" and gives
    // "Der Läufer" as its alternate (English) name.
    EXPECT_EQ(scraper.GetTitle(), QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(scraper.GetEnglishTitle(), QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(scraper.GetAlternativeTitle(), QStringLiteral("The Runner"));
    EXPECT_EQ(scraper.GetAlternativeTitleType(), QStringLiteral("#O"));
    EXPECT_EQ(scraper.GetPlot(), QStringLiteral("A runner & achase."));
    EXPECT_EQ(scraper.GetTagline(), QStringLiteral("Free your mind & run"));
    EXPECT_EQ(scraper.GetYear(), QStringLiteral("1999"));
    EXPECT_EQ(scraper.GetCountry(), QStringLiteral("#DE"));
    EXPECT_EQ(scraper.GetRunningTime(), 105);
    EXPECT_DOUBLE_EQ(scraper.GetRating(), 8.7);
    EXPECT_DOUBLE_EQ(scraper.GetVoteCount(), 1234567);
    EXPECT_EQ(scraper.GetMetascore(), 73);
    EXPECT_EQ(scraper.GetTop250Rank(), 16);
    EXPECT_EQ(scraper.GetAwardsText(), QStringLiteral("O0205G01B01"));
    EXPECT_EQ(scraper.GetCertification(), QStringLiteral("R"));
    EXPECT_EQ(scraper.GetStudio(), QStringLiteral("Village & Roadshow"));
    EXPECT_EQ(scraper.GetColorCode(), 1);
    EXPECT_EQ(scraper.IsTVSeries(), 0);
    EXPECT_EQ(scraper.GetTrailerUrl(), Settings().ImdbSite + QStringLiteral("/video/vi123/?ref_=tt"));
    EXPECT_EQ(scraper.GetDirectorCount(), 3);  // fewer than five in the JSON-LD: the full credits' directors
    EXPECT_EQ(scraper.GetWriterCount(), 2);
    EXPECT_EQ(scraper.GetComposerCount(), 1);
    EXPECT_EQ(scraper.GetTagCount(), 2);
    ASSERT_EQ(scraper.GetCastCount(), 5);
    EXPECT_EQ(scraper.GetCastName(0), QStringLiteral("Two Actor"));
    EXPECT_EQ(scraper.GetCastId(0), QStringLiteral("0000012"));
    EXPECT_EQ(scraper.GetCharacter(0), QStringLiteral("Trinity"));
    EXPECT_EQ(scraper.GetCastName(1), QStringLiteral("Three & Actor*"));
    EXPECT_EQ(scraper.GetCastName(3), QStringLiteral("One Actor"));
    EXPECT_TRUE(scraper.GetCastPhotoUrl(3).isEmpty());
    EXPECT_EQ(scraper.FindCastByName(QStringLiteral("Four Actor")), 2);
    EXPECT_EQ(scraper.FindCastByName(QStringLiteral("four actor")), -1);
    EXPECT_TRUE(scraper.HasCastPhoto(0));
    EXPECT_FALSE(scraper.HasCastPhoto(3));
    EXPECT_FALSE(scraper.HasCastPhoto(99));

    // The cover comes from the loaded page, not from the parse.
    EXPECT_EQ(scraper.GetCoverUrl(), server.url("/poster._V1_.jpg", "imdb.localhost"));
    EXPECT_THROW(scraper.GetCastName(scraper.GetCastCount()), std::out_of_range);

    // A photo is asked for at 290 x 400 and named by the person's digits;
    // the member whose id is no person key keeps no photo.
    server.clearRequests();
    EXPECT_EQ(scraper.DownloadActorPhoto(0, 0), 1);
    EXPECT_EQ(scraper.DownloadActorPhoto(3, 1), 1);
    EXPECT_EQ(scraper.IsPhotoWorker(), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/p0000012._V1_UX290_.jpg");
    QFile photo(GetActorsFolder() + QStringLiteral("/0000012.jpg"));
    EXPECT_TRUE(photo.exists());
    EXPECT_TRUE(scraper.GetCastPhotoUrl(4).isEmpty());
}

TEST_F(ImdbScraperTest, GermanForAustriaAsksInEnglishWhereItMust)
{
    UpdateSettings([](AppSettings& s) {
        s.ScraperLanguage = 2;
        s.ScraperCountry = 1;
    });
    CIMDbScraper scraper;
    ASSERT_EQ(scraper.LoadTitle(QStringLiteral("tt0133093")), 1);
    ASSERT_EQ(scraper.ParseTitle(0), 1);
    EXPECT_EQ(RequestLanguages(server), GermanAustriaTitleRequests());
    EXPECT_EQ(scraper.GetCertification(), QStringLiteral("14"));
    EXPECT_EQ(scraper.GetTitle(), QString::fromUtf8("Der L\u00e4ufer"));
    EXPECT_EQ(scraper.GetAlternativeTitle(), QStringLiteral("The Runner"));
}

TEST_F(ImdbScraperTest, ChartIsFetchedOncePerScraper)
{
    CIMDbScraper scraper;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(scraper.LoadTitle(QStringLiteral("0133093")), 1);
        ASSERT_EQ(scraper.ParseTitle(0), 1);
        EXPECT_EQ(scraper.GetTop250Rank(), 16);
    }
    scraper.LoadRatings(0);
    EXPECT_EQ(scraper.GetTop250Rank(), 16);
    EXPECT_EQ(scraper.LoadTop250Rank(), 16);
    EXPECT_EQ(scraper.LoadTop250List(), 1);
    EXPECT_EQ(scraper.FindInTop250List(QStringLiteral("0111161")), 1);
    EXPECT_EQ(scraper.FindInTop250List(QStringLiteral("0133093")), 16);
    EXPECT_EQ(scraper.FindInTop250List(QStringLiteral("9999999")), -1);
    EXPECT_EQ(Count("/chart/top"), 1u);

    CIMDbScraper other;
    other.SetImdbId(QStringLiteral("tt0068646"));
    EXPECT_EQ(other.LoadTop250Rank(), 2);
    EXPECT_EQ(Count("/chart/top"), 2u);
}

TEST_F(ImdbScraperTest, AnAwardsAnswerThatIsNoAwardsPageGivesNoCode)
{
    server.reply("/title/tt0133093/awards", CannedReply::Text("<html><body>Service unavailable</body></html>"));
    CIMDbScraper scraper;
    ASSERT_EQ(scraper.LoadTitle(QStringLiteral("0133093")), 1);
    ASSERT_EQ(scraper.ParseTitle(0), 1);
    EXPECT_EQ(scraper.GetAwardsText(), QString());
    EXPECT_EQ(scraper.GetTop250Rank(), 16);
    scraper.LoadRatings(0);
    EXPECT_EQ(scraper.GetAwardsText(), QString());
    EXPECT_DOUBLE_EQ(scraper.GetRating(), 8.7);
    scraper.LoadAwardsText();
    EXPECT_EQ(scraper.GetAwardsText(), QString());
    EXPECT_EQ(Count("/title/tt0133093/awards"), 3u);
}

TEST_F(ImdbScraperTest, RatingsOfATitleFoundElsewhere)
{
    CIMDbScraper scraper;
    scraper.LoadRatings(0);  // nothing loaded: nothing asked, all zero
    EXPECT_TRUE(server.requests().empty());
    EXPECT_DOUBLE_EQ(scraper.GetRating(), 0);

    ASSERT_EQ(scraper.LoadTitle(QStringLiteral("0133093")), 1);
    scraper.LoadRatings(1);
    EXPECT_DOUBLE_EQ(scraper.GetRating(), 8.7);
    EXPECT_DOUBLE_EQ(scraper.GetVoteCount(), 1234567);
    EXPECT_EQ(scraper.GetMetascore(), 73);
    EXPECT_EQ(scraper.GetTop250Rank(), 16);
    EXPECT_EQ(scraper.GetAwardsText(), QStringLiteral("O0205G01B01"));
    scraper.LoadAwardsText();
    EXPECT_EQ(scraper.GetAwardsText(), QStringLiteral("O0205G01B01"));
    EXPECT_EQ(server.requests().back().header("Accept-Language").substr(0, 5), "en-US");
}

// A search that fails keeps the reason the transfer gave, and the user's
// message names it: a page not found is no connection problem.
TEST_F(ImdbScraperTest, FailedSearchesNameTheirReason)
{
    server.reply("/find?s=tt&q=missing", CannedReply::Text("<html>gone</html>", "text/html", 404));
    server.reply("/find?s=tt&q=busy", CannedReply::Text("<html>later</html>", "text/html", 503));
    struct Case {
        const char* query;
        HttpFailure failure;
        long status;
        const char* message;
    };
    const Case cases[] = {
        {"missing", HttpFailure::NotFound, 404, "IMDb gave no usable answer: the page was not found (status 404)."},
        {"busy", HttpFailure::ServerStatus, 503,
         "IMDb gave no usable answer: the server refused the request (status 503)."},
    };
    for (const Case& c : cases) {
        CIMDbScraper scraper;
        EXPECT_EQ(scraper.Search(QString::fromLatin1(c.query), 1), -1) << c.query;
        EXPECT_EQ(scraper.LastFailure(), c.failure) << c.query;
        EXPECT_EQ(scraper.LastFailureStatus(), c.status) << c.query;
        EXPECT_EQ(ScraperFailureMessage(scraper, false).toStdString(), c.message);
    }
    EXPECT_EQ(ScraperFailureMessage(HttpFailure::NotFound, 404, true),
              QStringLiteral("TheMovieDb gave no usable answer: the page was not found (status 404)."));
    EXPECT_EQ(ScraperFailureMessage(HttpFailure::Refused, 0, false),
              GetText(4023) + QStringLiteral("\n\n(the connection was refused)"));
}

// The title page as the site served it in 2023 (tests/scrapers/fixtures/
// imdb), with the fixture site's sub-pages.
TEST_F(ImdbScraperTest, RecordedTitlePage)
{
    const QString recorded = RecordedPage("imdb", "tt0133093-2023-05.html");
    ASSERT_FALSE(recorded.isEmpty());
    server.reply("/title/tt0133093", Page(recorded));
    CIMDbScraper scraper;
    ASSERT_EQ(scraper.LoadTitle(QStringLiteral("tt0133093")), 1);
    ASSERT_EQ(scraper.ParseTitle(0), 1);
    EXPECT_EQ(scraper.GetTitle(), QStringLiteral("The Matrix"));
    EXPECT_EQ(scraper.GetYear(), QStringLiteral("1999"));
    EXPECT_EQ(scraper.GetRunningTime(), 136);
    EXPECT_EQ(scraper.GetGenreCodes(), QStringLiteral("AS"));
    EXPECT_EQ(scraper.GetCountry(), QStringLiteral("#US"));
    EXPECT_DOUBLE_EQ(scraper.GetRating(), 8.7);
    EXPECT_DOUBLE_EQ(scraper.GetVoteCount(), 1956171);
    EXPECT_EQ(scraper.GetMetascore(), 73);
    EXPECT_EQ(scraper.GetTrailerUrl(), Settings().ImdbSite + QStringLiteral("/video/vi1032782617/?ref_=tt"));
    EXPECT_TRUE(scraper.GetHomepage().isEmpty());  // no link labelled as the official site
    EXPECT_EQ(scraper.GetDirectorCount(), 3);      // two on the page, three in the full credits
    scraper.GetImageUrls();
    EXPECT_TRUE(scraper.GetCoverUrl().startsWith(QStringLiteral("https://m.media-amazon.com/images/M/MV5BNzQz")));
}

// Find pages as the site served them in March and October 2022 (tests/
// scrapers/fixtures/imdb; the later one read from its JSON data): the picker
// lists every row with its name and year.
TEST_F(ImdbScraperTest, RecordedFindPageFillsThePicker)
{
    struct Case {
        const char *page, *query, *path;
        size_t rows;
        const char *firstTitle, *firstYear, *thirdTitle, *thirdId;
    };
    const Case cases[] = {
        {"find-saw-2022-03.html", "saw", "/find?s=tt&q=saw", 100, "Saw", "2004", "Spiral", "10342730"},
        {"find-archer-2022-10.html", "archer", "/find?s=tt&q=archer", 5, "Archer", "2009\u2013  TV Series", "Archer",
         "0088735"},
    };
    for (const Case& c : cases) {
        const QString recorded = RecordedPage("imdb", c.page);
        ASSERT_FALSE(recorded.isEmpty()) << c.page;
        server.reply(c.path, CannedReply::Text(recorded.toStdString()));
        CIMDbScraper scraper;
        auto picker = std::make_shared<ScriptedPicker>(PickerAnswer{PickerChosen, 2, {}});
        scraper.SetResultPicker(picker);
        scraper.Initialise();
        const QString query = QString::fromLatin1(c.query);
        ASSERT_EQ(scraper.Search(query, 1), 2) << c.page;
        EXPECT_EQ(scraper.ChooseResult(query, 1, 0, 0, QString()), 1) << c.page;
        ASSERT_EQ(picker->last.rows.size(), c.rows) << c.page;
        for (const PickerRow& row : picker->last.rows)
            EXPECT_FALSE(row.title.isEmpty()) << c.page;
        EXPECT_EQ(picker->last.rows[0].title, QString::fromUtf8(c.firstTitle)) << c.page;
        EXPECT_EQ(picker->last.rows[0].year, QString::fromUtf8(c.firstYear)) << c.page;
        EXPECT_EQ(picker->last.rows[2].title, QString::fromUtf8(c.thirdTitle)) << c.page;
        EXPECT_EQ(scraper.GetCurrentResultId(), QString::fromLatin1(c.thirdId)) << c.page;
    }
}

TEST_F(ImdbScraperTest, RefusedIdsAndPagesNotFoundAreNotLoaded)
{
    server.reply("/title/tt0000002", CannedReply::Text("<html><h1>Page not found</h1></html>"));
    CIMDbScraper scraper;
    for (const char* id : {"", "tt", "TT0133093", "12a", "0133093/../x", "tt 1"})
        EXPECT_EQ(scraper.LoadTitle(QString::fromLatin1(id)), 0) << id;
    for (const char* id : {"", "tt", "abc"})
        EXPECT_EQ(scraper.LoadFullCredits(QString::fromLatin1(id)), 0) << id;
    EXPECT_TRUE(server.requests().empty());

    ASSERT_EQ(scraper.LoadTitle(QStringLiteral("0133093")), 1);
    EXPECT_EQ(scraper.LoadTitle(QStringLiteral("0000001")), 0);  // 404
    EXPECT_EQ(scraper.LoadTitle(QStringLiteral("tt0000002")), 0);  // "Page not found"
    // The earlier title is gone with the failed load: nothing to parse.
    server.clearRequests();
    EXPECT_EQ(scraper.ParseTitle(0), 0);
    scraper.GetImageUrls();
    EXPECT_TRUE(scraper.GetCoverUrl().isEmpty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ImdbScraperTest, PageWithoutJsonLdStillGetsItsPeople)
{
    TitlePageParts parts;
    parts.jsonLd = false;
    server.reply("/title/tt0133093", Page(TitlePage(parts)));
    CIMDbScraper scraper;
    ASSERT_EQ(scraper.LoadTitle(QStringLiteral("0133093")), 1);
    EXPECT_EQ(scraper.ParseTitle(0), 0);
    EXPECT_TRUE(scraper.GetTitle().isEmpty());
    EXPECT_EQ(scraper.GetWriterCount(), 2);
    EXPECT_EQ(scraper.GetComposerCount(), 1);
    EXPECT_EQ(scraper.GetCastCount(), 5);
    EXPECT_EQ(scraper.GetStudio(), QStringLiteral("Village & Roadshow"));
    EXPECT_EQ(scraper.GetTop250Rank(), 16);
    EXPECT_EQ(scraper.GetAwardsText(), QStringLiteral("O0205G01B01"));
    EXPECT_EQ(scraper.GetDirectorCount(), 0);  // directors come from the JSON-LD block only
}

TEST_F(ImdbScraperTest, StalledPagesEndAtTheirBounds)
{
    CannedReply stalled = CannedReply::Text(TaglinePage().toStdString());
    stalled.stallAfter = 10;
    server.reply("/title/tt0133093/taglines", stalled);
    CannedReply stalledAwards = CannedReply::Text(AwardsPage(true, true).toStdString());
    stalledAwards.stallAfter = 10;
    server.reply("/title/tt0133093/awards", stalledAwards);
    UpdateSettings([](AppSettings& s) { s.MaxHTMLParsing = 300; });

    for (const int pump : {0, 1}) {
        auto scraper = std::make_unique<CIMDbScraper>();
        ASSERT_EQ(scraper->LoadTitle(QStringLiteral("0133093")), 1);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(scraper->ParseTitle(pump), 0) << pump;
        EXPECT_GE(timer.elapsed(), 300) << pump;
        EXPECT_LT(timer.elapsed(), 1500) << pump;
        EXPECT_TRUE(scraper->GetTitle().isEmpty()) << pump;
        EXPECT_EQ(scraper->GetImdbId(), QStringLiteral("0133093")) << pump;

        // The ratings wait has its own bound; a late worker is stopped and
        // joined, and what it found before the awards page stays.
        scraper->SetRatingsWaitMilliseconds(300);
        timer.restart();
        scraper->LoadRatings(pump);
        EXPECT_LT(timer.elapsed(), 1500) << pump;
        EXPECT_DOUBLE_EQ(scraper->GetRating(), 8.7) << pump;
        EXPECT_EQ(scraper->GetMetascore(), 73) << pump;
        EXPECT_EQ(scraper->GetTop250Rank(), 16) << pump;
        EXPECT_TRUE(scraper->GetAwardsText().isEmpty()) << pump;

        // A second parse while the abandoned one is still stuck, then the
        // scraper goes at once with both workers.
        EXPECT_EQ(scraper->ParseTitle(pump), 0) << pump;
        timer.restart();
        scraper.reset();
        EXPECT_LT(timer.elapsed(), 1000) << pump;
    }
}

TEST_F(ImdbScraperTest, PeopleAndTheCastList)
{
    server.reply("/name/nm0000206", Page(PersonPage()));
    server.reply("/title/tt0000005/fullcredits", Page(OlderCredits()));
    CIMDbScraper scraper;
    for (const char* key : {"nm0000206", "0000206"}) {
        EXPECT_EQ(scraper.LoadActorPage(QString::fromLatin1(key)), 1) << key;
        EXPECT_EQ(scraper.GetResultTitle(0), QStringLiteral("Keanu Reeves"));
        EXPECT_EQ(scraper.GetResultId(0), QStringLiteral("0000206"));
        EXPECT_EQ(scraper.GetResultImageUrl(0), server.url("/k._V1_.jpg", "imdb.localhost"));
    }
    EXPECT_EQ(scraper.LoadActorPage(QStringLiteral("nm0000001")), 0);  // 404
    EXPECT_EQ(scraper.GetResultCount(), 0);
    EXPECT_EQ(scraper.GetResultId(0), QStringLiteral("0000001"));
    EXPECT_EQ(scraper.GetResultImageUrl(0), QString());
    EXPECT_EQ(scraper.LoadActorPage(QStringLiteral("nm../x")), 0);
    EXPECT_EQ(Count("/name/nm0000206"), 2u);
    EXPECT_EQ(server.requests().size(), 3u);

    ASSERT_EQ(scraper.LoadFullCredits(QStringLiteral("tt0000005")), 1);
    scraper.ParseCastList();
    ASSERT_EQ(scraper.GetCastCount(), 2);
    EXPECT_EQ(scraper.GetCastName(1), QStringLiteral("Two Actor"));
    EXPECT_EQ(scraper.GetCastId(1), QStringLiteral("0000012"));
    EXPECT_EQ(scraper.GetCharacter(1), QString());
    EXPECT_FALSE(scraper.HasCastPhoto(0));
    EXPECT_TRUE(scraper.HasCastPhoto(1));
    EXPECT_EQ(scraper.FindCastByName(QStringLiteral("One Actor")), 0);
    EXPECT_EQ(scraper.LoadFullCredits(QStringLiteral("0000006")), 0);
    scraper.ParseCastList();
    EXPECT_EQ(scraper.GetCastCount(), 0);
}
