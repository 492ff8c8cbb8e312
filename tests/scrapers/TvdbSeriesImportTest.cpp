// The import of a series from the TheTVDB fixture site: the steps in order,
// the typed id, the search by the title when there is no id, the languages
// asked, and where each failure ends it.
#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "scrapers/tvdb/TvdbSeriesImport.h"
#include "tests/scrapers/support/ScriptedPicker.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class TvdbSeriesImportTest : public ::testing::Test
{
protected:
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    TVSeries series;
    TVDbClient client{series};
    std::vector<int> progress;
    AppMessageBoxHandler previousHandler;

    TvdbSeriesImportTest()
    {
        LanguageTable::Instance().LoadBuiltInTexts();
        SetTVDbLanguages({});
        previousHandler = SetAppMessageBoxHandler([](const QString&, unsigned) { return 1; });
    }
    ~TvdbSeriesImportTest() override { SetAppMessageBoxHandler(previousHandler); }

    TvdbSeriesImportOutcome Import(const TvdbSeriesImportInput& input)
    {
        return ImportSeriesFromTvdb(client, series, input, [this](int text) { progress.push_back(text); });
    }
    static TvdbSeriesImportInput ByImdb(const char* imdbId, const char* language)
    {
        TvdbSeriesImportInput input;
        input.imdbId = QString::fromLatin1(imdbId);
        input.seriesTitle = QStringLiteral("Breaking");
        input.language = QString::fromLatin1(language);
        input.movieNumber = 7;
        return input;
    }
    int Count(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& target : site.ApiTargets())
            count += target.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    int Exactly(const std::string& wanted) const
    {
        const std::vector<std::string> targets = site.ApiTargets();
        return static_cast<int>(std::count(targets.begin(), targets.end(), wanted));
    }
    QString Title(int season, int index)
    {
        TVSeason* found = series.FindOrAddSeason(season, true);
        TVEpisode* episode = found ? found->GetEpisode(index) : nullptr;
        return episode ? episode->title : QStringLiteral("<none>");
    }
};

TEST_F(TvdbSeriesImportTest, ImportByImdbIdInGermanFillsSeriesEpisodesAndPictures)
{
    const TvdbSeriesImportOutcome outcome = Import(ByImdb("tt0903747", "de"));

    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(outcome.failureText, 0);
    EXPECT_TRUE(outcome.detailsRead);
    EXPECT_EQ(outcome.statusIndex, 2);
    EXPECT_EQ(progress, (std::vector<int>{4327, 4328, 4329, 4330}));
    EXPECT_EQ(series.title, QStringLiteral("Breaking"));
    EXPECT_EQ(series.tvdbId, QStringLiteral("222"));
    EXPECT_EQ(series.overview, QStringLiteral("Walter auf Deutsch."));
    EXPECT_EQ(series.runtime, 45) << "English fills the gap";
    EXPECT_EQ(series.yearRange, QStringLiteral("2008-2012"));
    EXPECT_EQ(Title(1, 0), QStringLiteral("Pilotfolge"));
    EXPECT_EQ(Title(1, 1), QStringLiteral("Cat's in the Bag")) << "the English pass fills empty texts";
    EXPECT_EQ(series.Banner().GetWidth(), TvdbFixtureSite::BannerWidth);
    EXPECT_EQ(series.FindOrAddSeason(1, true)->Poster().GetWidth(), 201);
    EXPECT_EQ(Count("/series/222/episodes"), 6) << "three pages in each language";
}

TEST_F(TvdbSeriesImportTest, TypedIdInEnglishSkipsTheSearchAndTheSecondPasses)
{
    TvdbSeriesImportInput input = ByImdb("tt0000003", "en"); // an IMDb id that finds nothing
    input.tvdbId = QStringLiteral("222");
    const TvdbSeriesImportOutcome outcome = Import(input);

    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(Count("/search"), 0);
    EXPECT_EQ(Count("/series/222/episodes"), 3);
    EXPECT_EQ(Exactly("/series/222/extended?meta=translations"), 1);
    EXPECT_EQ(Exactly("/series/222/extended"), 1) << "the season posters";
    EXPECT_EQ(Title(1, 0), QStringLiteral("Pilot"));
}

TEST_F(TvdbSeriesImportTest, WithoutIdsTheTitleIsSearched)
{
    struct Case {
        const char* title;
        const char* year;
        int pickerEnd;
        bool complete;
        int failureText;
        const char* seriesId;
    };
    const Case cases[] = {
        {"Breaking Point", "", PickerCancelled, true, 0, "222"}, // one series: taken
        {"Breaking", "2008", PickerCancelled, true, 0, "222"},   // the only one of the year
        {"Breaking", "", PickerCancelled, false, 0, ""},         // the user picks none: no message
        {"Nowhere", "", PickerChosen, false, 6133, ""},
        {"", "", PickerChosen, false, 6133, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        series.Clear();
        series.tvdbId.clear();
        progress.clear();
        env.server().clearRequests();
        PickerAnswer answer;
        answer.endCode = c.pickerEnd;
        answer.selectedRow = 0;
        client.SetResultPicker(std::make_shared<ScriptedPicker>(answer));
        TvdbSeriesImportInput input = ByImdb("", "de");
        input.seriesTitle = QString::fromUtf8(c.title);
        input.year = QString::fromLatin1(c.year);
        const TvdbSeriesImportOutcome outcome = Import(input);
        EXPECT_EQ(outcome.complete, c.complete);
        EXPECT_EQ(outcome.failureText, c.failureText);
        EXPECT_EQ(series.tvdbId, QString::fromLatin1(c.seriesId));
        EXPECT_EQ(Count("/search/remoteid"), 0);
        EXPECT_EQ(Count("/search?"), c.title[0] ? 1 : 0);
        EXPECT_EQ(progress.front(), 4327);
    }
}

TEST_F(TvdbSeriesImportTest, FailuresEndTheImportKeepingWhatWasStored)
{
    {
        SCOPED_TRACE("series not found");
        const TvdbSeriesImportOutcome outcome = Import(ByImdb("tt0000003", "de"));
        EXPECT_EQ(outcome.failureText, 6133);
        EXPECT_FALSE(outcome.detailsRead);
        EXPECT_EQ(progress, (std::vector<int>{4327}));
        EXPECT_EQ(Count("/series"), 0);
    }
    {
        SCOPED_TRACE("details not retrievable");
        progress.clear();
        site.failing = {"/series/222/extended"};
        const TvdbSeriesImportOutcome outcome = Import(ByImdb("tt0903747", "en"));
        EXPECT_EQ(outcome.failureText, 6134);
        EXPECT_EQ(series.tvdbId, QString());
        EXPECT_EQ(series.GetSeasonCount(), 0);
        site.failing.clear();
    }
    {
        SCOPED_TRACE("English episode pass fails");
        progress.clear();
        env.server().clearRequests();
        site.failingLanguages = {"eng"};
        const TvdbSeriesImportOutcome outcome = Import(ByImdb("tt0903747", "de"));
        EXPECT_FALSE(outcome.complete);
        EXPECT_EQ(outcome.failureText, 0) << "no message for the episode passes";
        EXPECT_TRUE(outcome.detailsRead);
        EXPECT_EQ(Title(1, 0), QStringLiteral("Pilotfolge"));
        EXPECT_EQ(series.yearRange, QStringLiteral("2008-2012"));
        EXPECT_EQ(progress, (std::vector<int>{4327, 4328, 4329}));
        EXPECT_TRUE(site.ArtworkTargets().empty());
        EXPECT_EQ(Exactly("/series/222/extended"), 0) << "no season posters asked for";
    }
}

} // namespace
