// Finding a series on TheTVDB by its name: reading the search answer (the
// answer built from the published description and one the service gave),
// and the client against the fixture site: one series taken, several
// chosen by year, by the rule or in the picker, none reported, and
// answers that fail or cannot be read.
#include "app/AppSettings.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/TvdbLogin.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbAnswers.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/scrapers/support/RecordedPages.h"
#include "tests/scrapers/support/ScriptedPicker.h"
#include "tests/scrapers/support/TvdbClientFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList Ids(const std::vector<TvdbSeriesMatch>& matches)
{
    QStringList ids;
    for (const TvdbSeriesMatch& match : matches)
        ids << match.id;
    return ids;
}

TEST(TvdbSeriesSearchAnswer, SeriesOnlyOnceWithoutDuplicatesInTheLanguage)
{
    const QString answer = RecordedPage("tvdb", "search-series-breaking.json");
    ASSERT_FALSE(answer.isEmpty());
    ASSERT_TRUE(TvdbSearchAnswerReadable(answer));

    const std::vector<TvdbSeriesMatch> german = ParseTvdbSeriesSearch(answer, QStringLiteral("deu"));
    ASSERT_EQ(Ids(german), (QStringList{"222", "555", "666"}))
        << "no film, no duplicate, 222 once, 666 by its \"id\"";
    EXPECT_EQ(german[0].name, QStringLiteral("Am Limit"));
    EXPECT_EQ(german[0].year, QStringLiteral("2008")) << "the first listing of 222";
    EXPECT_EQ(german[0].overview, QStringLiteral("Ein Chemielehrer sucht sich einen zweiten Beruf."));
    EXPECT_EQ(german[0].network, QStringLiteral("AMC"));
    EXPECT_EQ(german[0].imagePath, QStringLiteral("/banners/posters/222-1_t.jpg")) << "the thumbnail";
    EXPECT_EQ(german[1].name, QStringLiteral("Breaking Point (1963)")) << "no translations: its own name";
    EXPECT_EQ(german[1].overview, QStringLiteral("Psychiatrists at a California hospital."));
    EXPECT_EQ(german[1].imagePath, QStringLiteral("/banners/posters/555-1.jpg")) << "no thumbnail: the picture";
    EXPECT_EQ(german[2].year, QString()) << "a null year";
    EXPECT_EQ(german[2].overview, QString());

    const std::vector<TvdbSeriesMatch> french = ParseTvdbSeriesSearch(answer, QStringLiteral("fra"));
    ASSERT_EQ(french.size(), 3u);
    EXPECT_EQ(french[0].name, QStringLiteral("Breaking Point")) << "no French name: the record's";
    EXPECT_EQ(french[0].overview, QStringLiteral("A chemistry teacher takes up a second trade.|His family must not know."))
        << "no French overview: the English one, its line break as |";
}

TEST(TvdbSeriesSearchAnswer, AnswersOfOtherShapes)
{
    // Only duplicates: they are what there is.
    const QString duplicates = QStringLiteral(
        R"({"status":"success","data":[{"tvdb_id":"111","name":"***Duplicate 222***","type":"series"},)"
        R"({"id":"series-333","name":"***Duplicate 222***"},{"tvdb_id":"x1","name":"No id"},)"
        R"({"tvdb_id":12,"name":"Number id"}]})");
    EXPECT_EQ(Ids(ParseTvdbSeriesSearch(duplicates, QStringLiteral("eng"))), (QStringList{"12"}));
    const QString onlyDuplicates = QStringLiteral(
        R"({"data":[{"tvdb_id":"111","name":"***Duplicate 222***"},{"id":"series-333","name":"***Duplicate 222***"}]})");
    EXPECT_EQ(Ids(ParseTvdbSeriesSearch(onlyDuplicates, QStringLiteral("eng"))), (QStringList{"111", "333"}));

    const struct {
        const char* answer;
        bool readable;
    } cases[] = {
        {R"({"status":"success","data":[]})", true},
        {R"({"data":[{"tvdb_id":"1"}]})", true},
        {R"({"status":"success","data":{"series":[]}})", false},
        {R"({"status":"failure","message":"x","data":null})", false},
        {R"({"status":"success","data":[{"tvdb_id":"1")", false},
        {"<html><body>Service unavailable</body></html>", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TvdbSearchAnswerReadable(QString::fromUtf8(c.answer)), c.readable) << c.answer;
}

// The answer the service gave for "one piece": ids only in "tvdb_id" and
// "series-" ids, a null year, an overview in Japanese with a CR LF.
TEST(TvdbSeriesSearchAnswer, RecordedAnswerOfTheService)
{
    const QString answer = RecordedPage("tvdb", "recorded/search-one-piece.json");
    ASSERT_TRUE(TvdbSearchAnswerReadable(answer));
    const std::vector<TvdbSeriesMatch> english = ParseTvdbSeriesSearch(answer, QStringLiteral("eng"));
    ASSERT_EQ(Ids(english), (QStringList{"392276", "464521"}));
    EXPECT_EQ(english[0].name, QStringLiteral("ONE PIECE (2023)"));
    EXPECT_EQ(english[0].year, QStringLiteral("2023"));
    EXPECT_EQ(english[0].network, QStringLiteral("Netflix"));
    EXPECT_EQ(english[0].imagePath, QStringLiteral("/banners/v4/series/392276/posters/698b6d19dd600.jpg"));
    EXPECT_EQ(english[1].year, QString());
    EXPECT_TRUE(english[1].overview.startsWith(QLatin1String("THE ONE PIECE follows")));

    const std::vector<TvdbSeriesMatch> japanese = ParseTvdbSeriesSearch(answer, QStringLiteral("jpn"));
    ASSERT_EQ(japanese.size(), 2u);
    EXPECT_EQ(japanese[0].name, QStringLiteral("ONE PIECE (実写ドラマ)"));
    EXPECT_TRUE(japanese[0].overview.startsWith(QLatin1String("With his straw hat"))) << "no Japanese overview";
}

class TvdbNameSearchTest : public TvdbClientFixture
{
protected:
    TvdbNameSearchTest() { client.SetLanguage(QStringLiteral("de")); }

    std::vector<std::string> Searches() const
    {
        std::vector<std::string> searches;
        for (const std::string& target : site.ApiTargets())
            if (target.rfind("/search", 0) == 0)
                searches.push_back(target);
        return searches;
    }
    std::shared_ptr<ScriptedPicker> Picker(int endCode, int row, const char* searchText = "")
    {
        PickerAnswer answer;
        answer.endCode = endCode;
        answer.selectedRow = row;
        answer.searchText = QString::fromUtf8(searchText);
        auto picker = std::make_shared<ScriptedPicker>(answer);
        client.SetResultPicker(picker);
        return picker;
    }
};

TEST_F(TvdbNameSearchTest, OneSeriesIsTakenAndNoneIsReported)
{
    auto picker = Picker(PickerChosen, 0);
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Breaking Point")), TvdbNameSearch::Found);
    EXPECT_EQ(client.SeriesId(), QStringLiteral("222"));
    EXPECT_EQ(Searches(), std::vector<std::string>{"/search?query=Breaking%20Point&type=series"});

    client.SetSeriesId();
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Nowhere")), TvdbNameSearch::NoneFound);
    EXPECT_EQ(client.SeriesId(), QString());
    EXPECT_EQ(picker->shown, 0);
    EXPECT_TRUE(messages.isEmpty()) << "finding nothing is no failure of the service";

    env.server().clearRequests();
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("  ")), TvdbNameSearch::NoneFound);
    EXPECT_TRUE(site.ApiTargets().empty()) << "no name, nothing sent";

    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Tom & Jerry/?#x")), TvdbNameSearch::NoneFound);
    EXPECT_EQ(Searches().back(), "/search?query=Tom%20%26%20Jerry%2F%3F%23x&type=series");
}

TEST_F(TvdbNameSearchTest, SeveralSeriesAreChosenByYearRuleOrUser)
{
    struct Case {
        const char* why;
        TvdbSeveralSeries rule;
        const char* year;
        int pickerEnd; // 0: no picker
        int row;
        TvdbNameSearch result;
        const char* id;
        int shown;
    };
    const Case cases[] = {
        {"the only one of the year", TvdbSeveralSeries::Ask, "1963", PickerChosen, 1, TvdbNameSearch::Found, "555", 0},
        {"a year range: its first year", TvdbSeveralSeries::Skip, "2008-2013", 0, 0, TvdbNameSearch::Found, "222", 0},
        {"no series of the year: asked", TvdbSeveralSeries::Ask, "1990", PickerChosen, 2, TvdbNameSearch::Found, "666", 1},
        {"the user picks", TvdbSeveralSeries::Ask, "", PickerChosen, 1, TvdbNameSearch::Found, "555", 1},
        {"the user picks none", TvdbSeveralSeries::Ask, "", PickerCancelled, -1, TvdbNameSearch::Cancelled, "", 1},
        {"a row that is none", TvdbSeveralSeries::Ask, "", PickerChosen, 3, TvdbNameSearch::Cancelled, "", 1},
        {"no one to ask", TvdbSeveralSeries::Ask, "", 0, 0, TvdbNameSearch::Cancelled, "", 0},
        {"the first", TvdbSeveralSeries::TakeFirst, "", PickerChosen, 1, TvdbNameSearch::Found, "222", 0},
        {"none", TvdbSeveralSeries::Skip, "", PickerChosen, 1, TvdbNameSearch::Skipped, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        client.SetSeriesId();
        client.SetSeveralSeries(c.rule);
        std::shared_ptr<ScriptedPicker> picker;
        if (c.pickerEnd != 0)
            picker = Picker(c.pickerEnd, c.row);
        else
            client.SetResultPicker(nullptr);
        EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Breaking"), QString::fromLatin1(c.year)), c.result);
        EXPECT_EQ(client.SeriesId(), QString::fromLatin1(c.id));
        EXPECT_EQ(picker ? picker->shown : 0, c.shown);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TvdbNameSearchTest, ThePickerListsTheSeriesInThePreferredLanguage)
{
    auto picker = Picker(PickerChosen, 0);
    ASSERT_EQ(client.FindSeriesByName(QStringLiteral("Breaking")), TvdbNameSearch::Found);
    ASSERT_EQ(picker->shown, 1);
    const PickerRequest& shown = picker->last;
    EXPECT_EQ(shown.query, QStringLiteral("Breaking"));
    EXPECT_EQ(shown.sourceName, QStringLiteral("TheTVDB"));
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_EQ(shown.rows[0].title, QStringLiteral("Am Limit"));
    EXPECT_EQ(shown.rows[0].year, QStringLiteral("2008"));
    EXPECT_EQ(shown.rows[0].description, QStringLiteral("Ein Chemielehrer sucht sich einen zweiten Beruf."));
    EXPECT_EQ(shown.rows[0].footer, QStringLiteral("AMC"));
    EXPECT_EQ(shown.rows[0].imageUrl,
              env.url("artworks.thetvdb.localhost", "/banners/posters/222-1_t.jpg"))
        << "pictures come from the artwork server of the options";
    EXPECT_EQ(shown.rows[1].title, QStringLiteral("Breaking Point (1963)"));
    EXPECT_EQ(shown.rows[2].title, QStringLiteral("Breaking Glass"));

    // A new search text from the picker searches again.
    client.SetSeriesId();
    picker = Picker(3, -1, "Breaking Point");
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Breaking")), TvdbNameSearch::Found);
    EXPECT_EQ(client.SeriesId(), QStringLiteral("222"));
    EXPECT_EQ(Searches().back(), "/search?query=Breaking%20Point&type=series");

    // The same text again each time: the searches end.
    env.server().clearRequests();
    picker = Picker(3, -1, "Breaking");
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Breaking")), TvdbNameSearch::Cancelled);
    EXPECT_EQ(Searches().size(), 10u);
}

TEST_F(TvdbNameSearchTest, FailuresAreShownClearly)
{
    struct Case {
        const char* name;
        const char* replacedAnswer; // served with status 200 in place of the site's
        const char* message;
    };
    const Case cases[] = {
        {"Cut", nullptr, "TheTVDB's answer to the search for \"Cut\" could not be read."},
        {"Proxy", nullptr, "TheTVDB's answer to the search for \"Proxy\" could not be read."},
        {"Odd", R"({"status":"success","data":{"series":{"id":1}}})",
         "TheTVDB's answer to the search for \"Odd\" could not be read."},
        {"Refused", R"({"status":"failure","message":"InvalidValueType: query too long","data":null})",
         "TheTVDB: InvalidValueType: query too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        client.SetSeriesId(QStringLiteral("999"));
        if (c.replacedAnswer)
            site.replaced["/search?query=" + std::string(c.name) + "&type=series"] = c.replacedAnswer;
        EXPECT_EQ(client.FindSeriesByName(QString::fromLatin1(c.name)), TvdbNameSearch::Failed);
        EXPECT_EQ(client.SeriesId(), QStringLiteral("999")) << "the id stays";
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
    }

    // The batch job logs its own line.
    messages.clear();
    client.SetShowFailures(false);
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Cut")), TvdbNameSearch::Failed);
    EXPECT_TRUE(messages.isEmpty());
    client.SetShowFailures(true);

    // A stopped worker shows nothing.
    const std::atomic<bool> stop{true};
    client.SetStopFlag(&stop);
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Breaking")), TvdbNameSearch::Failed);
    EXPECT_TRUE(messages.isEmpty());
    client.SetStopFlag(nullptr);

    UpdateSettings([](AppSettings& s) { s.TvdbApi = QStringLiteral("http://thetvdb.localhost:1"); });
    SetTvdbToken(QStringLiteral("tok123"));
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Breaking")), TvdbNameSearch::Failed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("TheTVDB did not answer the search for \"Breaking\"."));

    UpdateSettings([](AppSettings& s) { s.TvdbApiKey.clear(); });
    messages.clear();
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Breaking")), TvdbNameSearch::Failed);
    EXPECT_TRUE(messages.isEmpty()) << "not configured: the caller says so";
}

TEST_F(TvdbNameSearchTest, AnswersAreDumped)
{
    SetWritePagesToDisk(true);
    auto picker = Picker(PickerChosen, 0);
    ASSERT_EQ(client.FindSeriesByName(QStringLiteral("Breaking")), TvdbNameSearch::Found);
    EXPECT_EQ(client.FindSeriesByName(QStringLiteral("Proxy")), TvdbNameSearch::Failed);
    const QString folder = env.documents() + QStringLiteral("/KIVO/TheTVDB/");
    for (const char* name : {"search_series_by_name.json", "search_series_by_name-ERROR.json"})
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(name))) << name;
}

} // namespace
