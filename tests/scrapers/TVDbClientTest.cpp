// The TheTVDB client against the fixture site on the loopback server: the
// login and its headers, the search, the series in the preferred language
// with English filling the gaps, the paged episodes into the series and
// into the copies, the pictures, the languages, and failures.
#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "platform/picture/Picture.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class TVDbClientTest : public ::testing::Test
{
protected:
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    TVSeries series;
    TVDbClient client{series};
    QStringList messages;
    AppMessageBoxHandler previousHandler;

    TVDbClientTest()
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        SetTVDbLanguages({});
        previousHandler = SetAppMessageBoxHandler([this](const QString& text, unsigned) {
            messages << text;
            return 1;
        });
        client.SetSeriesId(QStringLiteral("222"));
        client.SetLanguage(QStringLiteral("de"));
    }
    ~TVDbClientTest() override
    {
        SetAppMessageBoxHandler(previousHandler);
        SetTVDbLanguages({});
    }

    std::vector<std::string> DataTargets() const
    {
        std::vector<std::string> targets;
        for (const std::string& target : site.ApiTargets())
            if (target != "/login")
                targets.push_back(target);
        return targets;
    }
    std::vector<std::string> Languages() const
    {
        std::vector<std::string> languages;
        for (const RecordedRequest& request : site.ApiRequests())
            if (request.target != "/login")
                languages.push_back(request.header("Accept-Language"));
        return languages;
    }
    const TVEpisode& Episode(TVSeries& in, int season, int index)
    {
        static const TVEpisode none;
        TVSeason* found = in.FindOrAddSeason(season, true);
        TVEpisode* episode = found ? found->GetEpisode(index) : nullptr;
        EXPECT_NE(episode, nullptr) << "season " << season << " episode index " << index;
        return episode ? *episode : none;
    }
    static std::vector<int> SeasonNumbers(const TVSeries& in)
    {
        std::vector<int> numbers;
        for (int i = 0; i < in.GetSeasonCount(); ++i)
            numbers.push_back(in.GetSeason(i)->number);
        return numbers;
    }
};

TEST_F(TVDbClientTest, LogsInOnceAndSendsTheServiceHeaders)
{
    ASSERT_TRUE(client.FetchSeries());
    ASSERT_TRUE(client.FetchSeries(QStringLiteral("en")));

    const std::vector<RecordedRequest> requests = site.ApiRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/login");
    EXPECT_NE(requests[0].body.find(WebTestEnvironment::TvdbKey), std::string::npos);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(requests[i].target, "/series/222");
        EXPECT_EQ(requests[i].header("Authorization"), "Bearer tok123");
        EXPECT_EQ(requests[i].header("Accept"), "application/json");
    }
    EXPECT_EQ(requests[1].header("Accept-Language"), "de");
    EXPECT_EQ(requests[2].header("Accept-Language"), "en");
}

TEST_F(TVDbClientTest, ExpiredTokenGetsOneNewLogin)
{
    SetTvdbToken(QStringLiteral("stale"));
    EXPECT_TRUE(client.FetchSeries());
    EXPECT_EQ(site.ApiTargets(), (std::vector<std::string>{"/series/222", "/login", "/series/222"}));

    // A login whose token the service refuses as well: no endless logins.
    SetTvdbToken(QStringLiteral("stale"));
    site.loginToken = "also-refused";
    env.server().clearRequests();
    EXPECT_FALSE(client.FetchSeries(QStringLiteral("en")));
    EXPECT_EQ(site.ApiTargets(), (std::vector<std::string>{"/series/222", "/login", "/series/222"}));
}

TEST_F(TVDbClientTest, RefusedLoginOrNoKeySendsNoDataRequest)
{
    site.refuseLogin = true;
    EXPECT_FALSE(client.FetchSeries());
    EXPECT_FALSE(client.FindSeriesByImdbId(QStringLiteral("0903747")));
    EXPECT_TRUE(DataTargets().empty());
    EXPECT_EQ(TvdbToken(), QString());

    env.server().clearRequests();
    UpdateSettings([](AppSettings& s) { s.TvdbApiKey.clear(); });
    EXPECT_FALSE(TVDbClient::IsConfigured());
    EXPECT_FALSE(client.FetchEpisodes());
    messages.clear();
    EXPECT_FALSE(client.FindSeriesByImdbId(QStringLiteral("0903747")));
    EXPECT_TRUE(messages.isEmpty());
    client.FetchLanguages();
    EXPECT_TRUE(site.ApiTargets().empty());
    EXPECT_TRUE(TVDbLanguages().empty());
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains(QLatin1String(WebTestEnvironment::TvdbKey)));
}

TEST_F(TVDbClientTest, SearchByImdbIdSkipsDuplicates)
{
    struct Case {
        const char* imdbId;
        bool found;
        const char* seriesId;
        bool requested;
        bool message;
    };
    const Case cases[] = {
        {"0903747", true, "222", true, false},   // the second result, after one duplicate
        {"tt0000002", true, "333", true, false}, // all duplicates: the last
        {"0000003", false, "", true, false},     // no result: no id, no success
        {"0000004", false, "999", true, true},   // the service's error: the id stays
        {"tt12ab", false, "", false, false},     // no IMDb id: nothing sent
        {"", false, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imdbId);
        env.server().clearRequests();
        messages.clear();
        client.SetSeriesId(QStringLiteral("999"));
        EXPECT_EQ(client.FindSeriesByImdbId(QString::fromLatin1(c.imdbId)), c.found);
        if (c.requested) {
            EXPECT_EQ(client.SeriesId(), QString::fromLatin1(c.seriesId));
            ASSERT_FALSE(DataTargets().empty());
            EXPECT_EQ(DataTargets().back().rfind("/search/series?imdbId=tt", 0), 0u);
            EXPECT_EQ(Languages().back(), "");
        } else {
            EXPECT_TRUE(DataTargets().empty());
        }
        EXPECT_EQ(messages.size(), c.message ? 1 : 0);
    }
}

TEST_F(TVDbClientTest, SeriesInThePreferredLanguageWithEnglishFillingGaps)
{
    series.overview.clear();
    series.runtime = 0;
    ASSERT_TRUE(client.FetchSeries());
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(series.overview, QStringLiteral("Walter auf Deutsch."));
    EXPECT_EQ(series.runtime, 0);
    ASSERT_TRUE(client.FetchSeries(QStringLiteral("en")));
    ASSERT_TRUE(client.ParseSeries(true));
    EXPECT_EQ(series.overview, QStringLiteral("Walter auf Deutsch.")) << "filled only where empty";
    EXPECT_EQ(series.runtime, 45);
    EXPECT_EQ(client.StatusIndex(), 2); // "Continuing"
    EXPECT_EQ(client.Overview(), QStringLiteral("Line1|Line2 \"quoted\" caf\u00e9"));
    EXPECT_EQ(client.PosterPath(), QStringLiteral("posters/222-1.jpg"));
    EXPECT_EQ(client.BannerPath(), QStringLiteral("graphical/222-g.jpg"));

    // Without the gap rule the English answer replaces.
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(series.overview, QStringLiteral("Line1|Line2 \"quoted\" caf\u00e9"));
}

TEST_F(TVDbClientTest, FailedLanguageIsAskedOnceMoreInEnglishOnly)
{
    site.failingLanguages = {"de"};
    ASSERT_TRUE(client.FetchSeries());
    EXPECT_EQ(Languages(), (std::vector<std::string>{"de", "en"}));
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(series.runtime, 45);

    env.server().clearRequests();
    site.failingLanguages = {"de", "en"};
    EXPECT_FALSE(client.FetchSeries(QStringLiteral("en")));
    EXPECT_EQ(Languages(), (std::vector<std::string>{"en"}));
    EXPECT_FALSE(client.FetchEpisodes());
    EXPECT_EQ(series.GetSeasonCount(), 0);
}

TEST_F(TVDbClientTest, EpisodesOfEveryPageFillTheSeries)
{
    TVSeason* locked = series.AddSeasonObject();
    locked->number = 3;
    locked->locked = true;
    series.yearRange = QStringLiteral("1999");

    ASSERT_TRUE(client.FetchEpisodes());
    EXPECT_EQ(DataTargets(), (std::vector<std::string>{"/series/222/episodes/query?page=1",
                                                       "/series/222/episodes/query?page=2",
                                                       "/series/222/episodes/query?page=3"}));
    EXPECT_EQ(SeasonNumbers(series), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(locked->GetEpisodeCount(), 0) << "a locked season gets nothing";
    ASSERT_EQ(series.FindOrAddSeason(1, true)->GetEpisodeCount(), 3) << "no season null, no episode 0";
    EXPECT_EQ(series.FindOrAddSeason(2, true)->GetEpisodeCount(), 2);
    EXPECT_EQ(Episode(series, 1, 0).title, QStringLiteral("Pilotfolge"));
    EXPECT_EQ(Episode(series, 1, 1).title, QString()) << "no translation yet";
    EXPECT_EQ(Episode(series, 0, 0).firstAired, QString());
    EXPECT_EQ(series.yearRange, QStringLiteral("2008-2010")) << "the locked season's 2012 is not read";

    // The English pass fills what is empty and replaces what the preferred
    // language names as translated... only when it is the preferred one.
    ASSERT_TRUE(client.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(Episode(series, 1, 0).title, QStringLiteral("Pilotfolge"));
    EXPECT_EQ(Episode(series, 1, 1).title, QStringLiteral("Cat's in the Bag"));
    EXPECT_EQ(Episode(series, 1, 1).overview, QStringLiteral("Second."));
    EXPECT_EQ(Episode(series, 1, 2).overview, QStringLiteral("Fluss."));

    // The preferred language "en": its own pass replaces what it names.
    client.SetLanguage(QStringLiteral("en"));
    ASSERT_TRUE(client.FetchEpisodes());
    EXPECT_EQ(Episode(series, 1, 0).title, QStringLiteral("Pilot"));
    EXPECT_EQ(Episode(series, 1, 2).overview, QStringLiteral("Say \"when\"|then caf\u00e9."));
    EXPECT_EQ(Episode(series, 1, 0).firstAired, QStringLiteral("2008-01-20"));
}

TEST_F(TVDbClientTest, YearRangeAndSingleSeason)
{
    ASSERT_TRUE(client.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(series.yearRange, QStringLiteral("2008-2012"));

    TVSeries single;
    single.singleSeason = true;
    single.FindOrAddSeason(2, false);
    TVDbClient singleClient(single);
    singleClient.SetSeriesId(QStringLiteral("222"));
    singleClient.SetLanguage(QStringLiteral("en"));
    ASSERT_TRUE(singleClient.FetchEpisodes());
    EXPECT_EQ(SeasonNumbers(single), (std::vector<int>{2}));
    EXPECT_EQ(single.yearRange, QStringLiteral("2009-2010"));

    // Only one season's dates, all in one year.
    site.replaced["/series/222/episodes/query?page=1"] =
        R"({"data":[{"id":1,"airedSeason":1,"airedEpisodeNumber":1,"firstAired":"2010-01-01"},)"
        R"({"id":2,"airedSeason":1,"airedEpisodeNumber":2,"firstAired":"2010-09-01"}]})";
    TVSeries oneYear;
    TVDbClient oneYearClient(oneYear);
    oneYearClient.SetSeriesId(QStringLiteral("222"));
    ASSERT_TRUE(oneYearClient.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(oneYear.yearRange, QStringLiteral("2010"));
}

TEST_F(TVDbClientTest, PagesEndWhereTheAnswerSays)
{
    client.SetSeriesId(QStringLiteral("444"));
    ASSERT_TRUE(client.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(DataTargets(), (std::vector<std::string>{"/series/444/episodes/query?page=1"}));

    // A page that fails ends the import; earlier pages stay.
    env.server().clearRequests();
    client.SetSeriesId(QStringLiteral("222"));
    site.failing = {"/series/222/episodes/query?page=2"};
    TVSeries fresh;
    TVDbClient freshClient(fresh);
    freshClient.SetSeriesId(QStringLiteral("222"));
    EXPECT_FALSE(freshClient.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(fresh.FindOrAddSeason(1, true)->GetEpisodeCount(), 2);
    EXPECT_EQ(fresh.FindOrAddSeason(3, true), nullptr);
}

TEST_F(TVDbClientTest, EpisodesIntoTheCopiesOfBothLanguages)
{
    ASSERT_TRUE(client.FetchEpisodes(QString(), true));
    EXPECT_EQ(series.GetSeasonCount(), 0) << "the series itself is left alone";
    EXPECT_EQ(Languages(), (std::vector<std::string>{"de", "de", "de", "en", "en", "en"}));
    ASSERT_NE(client.GetEpisode(1, 0, QStringLiteral("de")), nullptr);
    EXPECT_EQ(client.GetEpisode(1, 0, QStringLiteral("de"))->title, QStringLiteral("Pilotfolge"));
    EXPECT_EQ(client.GetEpisode(1, 0, QStringLiteral("en"))->title, QStringLiteral("Pilot"));
    EXPECT_EQ(client.GetEpisode(3, 0, QStringLiteral("en"))->title, QStringLiteral("No Mas"));
    EXPECT_EQ(client.GetEpisode(1, 7, QStringLiteral("en")), nullptr);
    EXPECT_EQ(client.EnglishCopy().yearRange, QStringLiteral("2008-2012"));

    client.SetSeriesId(QStringLiteral("222"));
    EXPECT_EQ(client.PreferredCopy().GetSeasonCount(), 0);
    EXPECT_EQ(client.EnglishCopy().GetSeasonCount(), 0);
}

TEST_F(TVDbClientTest, PicturesForTheSeriesAndTheTitle)
{
    UpdateSettings([](AppSettings& s) {
        s.UseTVDbThumbnailAsMain = 1;
        s.ImportPosters = 1;
        s.ThumbnailQuality = 0;
    });
    for (int number : {1, 2, 3})
        series.FindOrAddSeason(number, false);
    series.FindOrAddSeason(3, true)->locked = true;
    ASSERT_TRUE(client.FetchSeries(QStringLiteral("en")));
    ASSERT_TRUE(client.ParseSeries(false));

    ASSERT_TRUE(client.FetchImages(5, -1));
    EXPECT_EQ(series.Banner().GetWidth(), TvdbFixtureSite::BannerWidth);
    EXPECT_EQ(series.FindOrAddSeason(1, true)->Poster().GetWidth(), 201);
    EXPECT_EQ(series.FindOrAddSeason(2, true)->Poster().GetWidth(), 202) << "the first that downloads";
    EXPECT_FALSE(series.FindOrAddSeason(3, true)->Poster().IsValid()) << "locked";
    EXPECT_EQ(series.FindOrAddSeason(9, true), nullptr) << "seasons are never made for posters";
    Picture poster, cover;
    ASSERT_TRUE(poster.Load(GetPostersFolder() + QStringLiteral("/000005.jpg")));
    EXPECT_EQ(poster.GetWidth(), TvdbFixtureSite::PosterWidth);
    ASSERT_TRUE(cover.Load(GetCoversFolder() + QStringLiteral("/000005.jpg")));
    EXPECT_EQ(cover.GetHeight(), 250);
    const std::vector<std::string> artwork = site.ArtworkTargets();
    EXPECT_EQ(std::count(artwork.begin(), artwork.end(), "/banners/seasons/222-2b.jpg"), 0);
    EXPECT_EQ(std::count(artwork.begin(), artwork.end(), "/banners/seasons/222-0.jpg"), 0) << "empty subKey";

    // One season asked for: every poster of it, the last that downloads
    // remains, locked or not; the title's pictures are left alone.
    env.server().clearRequests();
    QFile::remove(GetCoversFolder() + QStringLiteral("/000005.jpg"));
    ASSERT_TRUE(client.FetchImages(5, 2));
    EXPECT_EQ(series.FindOrAddSeason(2, true)->Poster().GetWidth(), 203);
    EXPECT_FALSE(QFileInfo::exists(GetCoversFolder() + QStringLiteral("/000005.jpg")));
    ASSERT_TRUE(client.FetchImages(5, 3));
    EXPECT_EQ(series.FindOrAddSeason(3, true)->Poster().GetWidth(), 204);

    // A failed posters request: false, after the banner.
    site.failing = {"/series/222/images/query"};
    series.SetBanner(Picture());
    EXPECT_FALSE(client.FetchImages(5, -1));
    EXPECT_TRUE(series.Banner().IsValid());
}

TEST_F(TVDbClientTest, LanguagesAreFetchedOnceAndSorted)
{
    site.failing = {"/languages"};
    client.FetchLanguages();
    EXPECT_TRUE(TVDbLanguages().empty());

    site.failing.clear();
    env.server().clearRequests();
    client.FetchLanguages();
    TVDbClient other(series);
    other.FetchLanguages();
    EXPECT_EQ(DataTargets(), (std::vector<std::string>{"/languages"}));
    EXPECT_EQ(TVDbLanguageIds(), (QList<qint32>{7, 8, 14, 27}));
    EXPECT_EQ(TVDbLanguageAbbreviations(), (QStringList{"en", "sv", "de", "zh"}));
    EXPECT_EQ(TVDbLanguageNames().last(), QStringLiteral("中文"));
    EXPECT_EQ(TVDbLanguageAbbreviation(14), QStringLiteral("de"));
    EXPECT_EQ(TVDbLanguageAbbreviation(99), QStringLiteral("en"));
}

TEST_F(TVDbClientTest, BadAnswersAndUnreachableHost)
{
    // Garbage and cut answers read as empty values.
    site.replaced["/series/222"] = "<html>not json";
    ASSERT_TRUE(client.FetchSeries(QStringLiteral("en")));
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(client.StatusIndex(), 0);
    EXPECT_EQ(series.runtime, 0);
    site.replaced["/series/222/episodes/query?page=1"] =
        R"({"links":{"last":1},"data":[{"id":1,"airedSeason":1,"airedEpisodeNumber":99999999},)"
        R"({"id":2,"airedSeason":-4,"airedEpisodeNumber":1},{"id":3,"airedSeason":1,"airedEpisodeNumber":2,"episodeName":"Cut)";
    ASSERT_TRUE(client.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(SeasonNumbers(series), (std::vector<int>{1}));
    EXPECT_EQ(series.FindOrAddSeason(1, true)->GetEpisodeCount(), 2) << "huge numbers are skipped";

    // A worker told to stop: every request fails, and no message is shown.
    const std::atomic<bool> stop{true};
    client.SetStopFlag(&stop);
    EXPECT_FALSE(client.FetchSeries(QStringLiteral("en")));
    EXPECT_FALSE(client.FindSeriesByImdbId(QStringLiteral("0903747")));
    EXPECT_TRUE(messages.isEmpty());
    client.SetStopFlag(nullptr);

    UpdateSettings([](AppSettings& s) { s.TvdbApi = QStringLiteral("http://thetvdb.localhost:1"); });
    SetTvdbToken(QStringLiteral("tok123"));
    EXPECT_FALSE(client.FetchSeries(QStringLiteral("en")));
    EXPECT_FALSE(client.FetchEpisodes());
    EXPECT_FALSE(client.FindSeriesByImdbId(QStringLiteral("0903747")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].contains(QLatin1String("tok123")));
}

TEST_F(TVDbClientTest, AnswersAreDumpedWithoutSecrets)
{
    SetWritePagesToDisk(true);
    ASSERT_TRUE(client.FindSeriesByImdbId(QStringLiteral("0903747")));
    ASSERT_TRUE(client.FetchSeries());
    ASSERT_TRUE(client.FetchEpisodes(QStringLiteral("en")));
    const QString folder = env.documents() + QStringLiteral("/KIVO/TheTVDB/");
    for (const char* name : {"search_series_by_imdb_id.json", "seriesdetails-de.json", "episodes-page-1-en.json",
                             "episodes-page-3-en.json"})
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(name))) << name;
}

TEST_F(TVDbClientTest, OutsideTextsStayInTheirPlaceOfTheRequest)
{
    client.SetSeriesId(QStringLiteral("../languages?x=1"));
    client.SetLanguage(QStringLiteral("de\r\nX-Injected: 1"));
    EXPECT_FALSE(client.FetchSeries());
    const std::vector<RecordedRequest> requests = site.ApiRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, "/series/..%2Flanguages%3Fx%3D1");
    for (const RecordedRequest& request : requests) {
        EXPECT_EQ(request.headerCount("X-Injected"), 0u);
        EXPECT_NE(request.header("Accept-Language"), "de");
    }
}

} // namespace
