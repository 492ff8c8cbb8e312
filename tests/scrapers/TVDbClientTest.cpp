// The TheTVDB client against the fixture site on the loopback server (the
// service's API version 4): the login and its headers, the search by IMDb
// id, the series in the preferred language with English filling the gaps,
// the paged episodes into the series and into the copies, the pictures, the
// languages, and failures; the same import read from compact and from
// indented answers.
#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "platform/picture/Picture.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/scrapers/support/TvdbClientFixture.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class TVDbClientTest : public TvdbClientFixture
{
protected:
    TVDbClientTest()
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        client.SetSeriesId(QStringLiteral("222"));
        client.SetLanguage(QStringLiteral("de"));
    }

    std::vector<std::string> DataTargets() const
    {
        std::vector<std::string> targets;
        for (const std::string& target : site.ApiTargets())
            if (target != "/login")
                targets.push_back(target);
        return targets;
    }
    // The language in the path of each episodes request.
    std::vector<std::string> Languages() const
    {
        const std::string episodes = "/episodes/official/";
        std::vector<std::string> languages;
        for (const std::string& target : DataTargets()) {
            const size_t at = target.find(episodes);
            if (at != std::string::npos)
                languages.push_back(target.substr(at + episodes.size(), target.find('?') - at - episodes.size()));
        }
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
    EXPECT_EQ(requests[0].body.find("pin"), std::string::npos) << "no PIN set, none sent";
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(requests[i].target, "/series/222/extended?meta=translations");
        EXPECT_EQ(requests[i].header("Authorization"), "Bearer tok123");
        EXPECT_EQ(requests[i].header("Accept"), "application/json");
    }
}

TEST_F(TVDbClientTest, SubscriberPinGoesWithTheLoginOnly)
{
    // Longer than any port number, so the loopback address in the headers can never hold it.
    site.requiredPin = "7391028654";
    EXPECT_FALSE(client.FetchSeries()) << "a key that needs a PIN logs in only with it";
    EXPECT_TRUE(DataTargets().empty());

    env.server().clearRequests();
    UpdateSettings([](AppSettings& s) { s.TvdbPin = QStringLiteral("7391028654"); });
    SetWritePagesToDisk(true);
    ASSERT_TRUE(client.FetchSeries());
    const std::vector<RecordedRequest> requests = site.ApiRequests();
    ASSERT_EQ(requests.size(), 2u);
    const QJsonObject login = QJsonDocument::fromJson(QByteArray::fromStdString(requests[0].body)).object();
    EXPECT_EQ(login.value(QStringLiteral("apikey")).toString(), QLatin1String(WebTestEnvironment::TvdbKey));
    EXPECT_EQ(login.value(QStringLiteral("pin")).toString(), QStringLiteral("7391028654"));
    EXPECT_EQ(requests[1].body.find("7391028654"), std::string::npos);
    for (const auto& [name, value] : requests[1].headers)
        EXPECT_EQ(value.find("7391028654"), std::string::npos) << name;
    EXPECT_EQ(TvdbToken(), QStringLiteral("tok123")) << "the token of the answer's data object";
}

TEST_F(TVDbClientTest, ExpiredTokenGetsOneNewLogin)
{
    SetTvdbToken(QStringLiteral("stale"));
    EXPECT_TRUE(client.FetchSeries());
    const std::vector<std::string> expected{"/series/222/extended?meta=translations", "/login",
                                            "/series/222/extended?meta=translations"};
    EXPECT_EQ(site.ApiTargets(), expected);

    // A login whose token the service refuses as well: no endless logins.
    SetTvdbToken(QStringLiteral("stale"));
    site.loginToken = "also-refused";
    env.server().clearRequests();
    EXPECT_FALSE(client.FetchSeries(QStringLiteral("en")));
    EXPECT_EQ(site.ApiTargets(), expected);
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
        {"0903747", true, "222", true, false},   // the series after an episode and a duplicate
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
            EXPECT_EQ(DataTargets().back(), "/search/remoteid/tt" + std::string(c.imdbId).substr(
                                                                       c.imdbId[0] == 't' ? 2 : 0));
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
    EXPECT_EQ(series.runtime, 45);
    series.runtime = 0;
    series.overview = QStringLiteral("Own words.");
    ASSERT_TRUE(client.FetchSeries(QStringLiteral("en")));
    ASSERT_TRUE(client.ParseSeries(true));
    EXPECT_EQ(series.overview, QStringLiteral("Own words.")) << "filled only where empty";
    EXPECT_EQ(series.runtime, 45);
    EXPECT_EQ(client.StatusIndex(), 2); // "Continuing"
    EXPECT_EQ(client.Overview(), QStringLiteral("Line1|Line2 \"quoted\" caf\u00e9"));
    EXPECT_EQ(client.PosterPath(), QStringLiteral("/banners/posters/222-1.jpg"));
    EXPECT_EQ(client.BannerPath(), QStringLiteral("/banners/graphical/222-g.jpg"));

    // A language the series has no overview in: the English one.
    ASSERT_TRUE(client.FetchSeries(QStringLiteral("sv")));
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(series.overview, QStringLiteral("Line1|Line2 \"quoted\" caf\u00e9"));

    // Without the gap rule the English answer replaces.
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(series.overview, QStringLiteral("Line1|Line2 \"quoted\" caf\u00e9"));
}

TEST_F(TVDbClientTest, FailedLanguageIsAskedOnceMoreInEnglishOnly)
{
    site.failingLanguages = {"deu"};
    ASSERT_TRUE(client.FetchEpisodes());
    EXPECT_EQ(Languages(), (std::vector<std::string>{"deu", "eng", "deu", "eng", "deu", "eng"}));
    EXPECT_EQ(Episode(series, 1, 0).title, QStringLiteral("Pilot"));

    env.server().clearRequests();
    site.failingLanguages = {"deu", "eng"};
    TVSeries fresh;
    TVDbClient freshClient(fresh);
    freshClient.SetSeriesId(QStringLiteral("222"));
    EXPECT_FALSE(freshClient.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(Languages(), (std::vector<std::string>{"eng"}));
    EXPECT_FALSE(freshClient.FetchEpisodes(QStringLiteral("de")));
    EXPECT_EQ(fresh.GetSeasonCount(), 0);
}

TEST_F(TVDbClientTest, EpisodesOfEveryPageFillTheSeries)
{
    TVSeason* locked = series.AddSeasonObject();
    locked->number = 3;
    locked->locked = true;
    series.yearRange = QStringLiteral("1999");

    ASSERT_TRUE(client.FetchEpisodes());
    EXPECT_EQ(DataTargets(), (std::vector<std::string>{"/series/222/episodes/official/deu?page=0",
                                                       "/series/222/episodes/official/deu?page=1",
                                                       "/series/222/episodes/official/deu?page=2"}));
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
    site.replaced["/series/222/episodes/official/eng?page=0"] =
        R"({"status":"success","data":{"episodes":[{"id":1,"seasonNumber":1,"number":1,"aired":"2010-01-01"},)"
        R"({"id":2,"seasonNumber":1,"number":2,"aired":"2010-09-01"}]},"links":{"next":null}})";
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
    EXPECT_EQ(DataTargets(), (std::vector<std::string>{"/series/444/episodes/official/eng?page=0"}));

    // A page that fails ends the import; earlier pages stay.
    env.server().clearRequests();
    client.SetSeriesId(QStringLiteral("222"));
    site.failing = {"/series/222/episodes/official/eng?page=1"};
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
    EXPECT_EQ(Languages(), (std::vector<std::string>{"deu", "deu", "deu", "eng", "eng", "eng"}));
    ASSERT_NE(client.GetEpisode(1, 0, QStringLiteral("de")), nullptr);
    EXPECT_EQ(client.GetEpisode(1, 0, QStringLiteral("de"))->title, QStringLiteral("Pilotfolge"));
    EXPECT_EQ(client.GetEpisode(1, 0, QStringLiteral("en"))->title, QStringLiteral("Pilot"));
    EXPECT_EQ(client.GetEpisode(1, 0, QStringLiteral("eng"))->title, QStringLiteral("Pilot"));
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
    EXPECT_EQ(std::count(artwork.begin(), artwork.end(), "/banners/seasons/222-0.jpg"), 0) << "the DVD order's";
    EXPECT_EQ(std::count(artwork.begin(), artwork.end(), "/banners/seasons/222-4.jpg"), 0) << "an unlisted season's";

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
    site.failing = {"/series/222/extended"};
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
    // The languages the service numbered keep their numbers (the setting's
    // language id); the others follow; a code of no 2 to 4 letters is left out.
    EXPECT_EQ(TVDbLanguageAbbreviations(), (QStringList{"eng", "swe", "deu", "zho", "pt", "zhtw"}));
    EXPECT_EQ(TVDbLanguageIds().mid(0, 4), (QList<qint32>{7, 8, 14, 27}));
    EXPECT_EQ(TVDbLanguageNames()[2], QStringLiteral("Deutsch"));
    EXPECT_EQ(TVDbLanguageNames()[3], QStringLiteral("大陆简体"));
    EXPECT_EQ(TVDbLanguageAbbreviation(14), QStringLiteral("deu"));
    EXPECT_EQ(TVDbLanguageAbbreviation(TVDbLanguageIds()[4]), QStringLiteral("pt"));
    EXPECT_EQ(TVDbLanguageAbbreviation(99), QStringLiteral("eng"));
}

TEST_F(TVDbClientTest, BadAnswersAndUnreachableHost)
{
    // Garbage, cut answers and the service's failure with status 200 are
    // failed requests.
    for (const char* answer : {"<html>not json", R"({"status":"success","data":{"id":222,"status":{"name":"Ended)",
                               R"({"status":"failure","message":"NotFoundException","data":null})", "[]"}) {
        SCOPED_TRACE(answer);
        site.replaced["/series/222/extended?meta=translations"] = answer;
        EXPECT_FALSE(client.FetchSeries(QStringLiteral("en")));
    }
    // Fields of the wrong kind read as empty values.
    site.replaced["/series/222/extended?meta=translations"] =
        R"({"data":{"status":"Ended","averageRuntime":"long","overview":7,"image":{"x":1},"artworks":{"type":1}}})";
    ASSERT_TRUE(client.FetchSeries(QStringLiteral("en")));
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(client.StatusIndex(), 0);
    EXPECT_EQ(series.runtime, 0);
    EXPECT_EQ(series.overview, QString());
    EXPECT_EQ(client.PosterPath(), QString());
    EXPECT_EQ(client.BannerPath(), QString());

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
    for (const char* name : {"search_series_by_imdb_id.json", "seriesdetails-deu.json", "episodes-page-0-eng.json",
                             "episodes-page-2-eng.json"})
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(name))) << name;
}

TEST_F(TVDbClientTest, OutsideTextsStayInTheirPlaceOfTheRequest)
{
    client.SetSeriesId(QStringLiteral("../languages?x=1"));
    client.SetLanguage(QStringLiteral("de\r\nX-Injected: 1"));
    EXPECT_FALSE(client.FetchSeries());
    const std::vector<RecordedRequest> requests = site.ApiRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, "/series/..%2Flanguages%3Fx%3D1/extended?meta=translations");
    client.SetSeriesId(QStringLiteral("222"));
    EXPECT_TRUE(client.FetchEpisodes());
    EXPECT_EQ(Languages().back(), "eng") << "a language that is no code is English";
    for (const RecordedRequest& request : site.ApiRequests())
        EXPECT_EQ(request.headerCount("X-Injected"), 0u);
}

// The whole import read from answers laid out as the service may send them:
// every value comes from the parsed answer, so one line or many, the
// series record before the episodes and nested records with keys of their
// own ("id", "name", "overview") change nothing.
class TVDbClientLayoutTest : public TVDbClientTest,
                             public ::testing::WithParamInterface<TvdbFixtureSite::Layout>
{
};

TEST_P(TVDbClientLayoutTest, ImportReadsTheSameFromEveryLayout)
{
    site.layout = GetParam();
    UpdateSettings([](AppSettings& s) { s.UseTVDbThumbnailAsMain = 0; });
    for (int number : {1, 2})
        series.FindOrAddSeason(number, false);
    client.SetSeriesId();
    ASSERT_TRUE(client.FindSeriesByImdbId(QStringLiteral("tt0903747")));
    EXPECT_EQ(client.SeriesId(), QStringLiteral("222"));
    ASSERT_TRUE(client.FetchSeries());
    ASSERT_TRUE(client.ParseSeries(false));
    EXPECT_EQ(client.StatusIndex(), 2);
    EXPECT_EQ(series.overview, QStringLiteral("Walter auf Deutsch."));
    EXPECT_EQ(series.runtime, 45);
    EXPECT_EQ(client.BannerPath(), QStringLiteral("/banners/graphical/222-g.jpg"));
    ASSERT_TRUE(client.FetchEpisodes());
    ASSERT_TRUE(client.FetchEpisodes(QStringLiteral("en")));
    EXPECT_EQ(SeasonNumbers(series), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(series.FindOrAddSeason(1, true)->GetEpisodeCount(), 3);
    EXPECT_EQ(Episode(series, 1, 0).title, QStringLiteral("Pilotfolge"));
    EXPECT_EQ(Episode(series, 1, 0).overview, QStringLiteral("Es beginnt."));
    EXPECT_EQ(Episode(series, 1, 1).title, QStringLiteral("Cat's in the Bag"));
    EXPECT_EQ(Episode(series, 1, 2).title, QStringLiteral("Fluss"));
    EXPECT_EQ(Episode(series, 2, 1).firstAired, QStringLiteral("2010-03-15"));
    EXPECT_EQ(series.yearRange, QStringLiteral("2008-2012"));
    ASSERT_TRUE(client.FetchImages(5, -1));
    EXPECT_EQ(series.Banner().GetWidth(), TvdbFixtureSite::BannerWidth);
    EXPECT_EQ(series.FindOrAddSeason(2, true)->Poster().GetWidth(), 202);
    client.FetchLanguages();
    EXPECT_EQ(TVDbLanguageAbbreviation(14), QStringLiteral("deu"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TVDbClientLayoutTest,
                         ::testing::Values(TvdbFixtureSite::Layout::AsStored, TvdbFixtureSite::Layout::Compact,
                                           TvdbFixtureSite::Layout::Indented));

} // namespace
