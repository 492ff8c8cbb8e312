// The start-up media-folder scan with its TheTVDB step: new episode files
// are filed into the collection's series, each into an episode that has
// none; the series found on TheTVDB by its IMDb id gives the texts of the
// episodes that have none, and the series file is saved.
#include "batch/NewEpisodeTexts.h"

#include "collection/tvseries/TVSeries.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/media/support/MediaFolderScanFixture.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"

using NewEpisodeTextsTest = MediaFolderScanTest;

TEST_F(NewEpisodeTextsTest, NewEpisodesAreFiledAndGetTheirTextsFromTheTvdb)
{
    WebTestEnvironment env;
    TvdbFixtureSite site(env);
    SetTVDbLanguages({});
    Settings().IgnoreDriveLetters = 0;
    tree.writeFile(QStringLiteral("series/Show/Season 1/Show.S01E01.mkv"), "1");
    tree.writeFile(QStringLiteral("series/Show/Season 1/Show.S01E02.mkv"), "2");
    tree.writeFile(QStringLiteral("series/Show/Season 1/notes.S01E03.txt"), "not a video");
    const int movie = AddMovie(QStringLiteral("Show"), tree.path(QStringLiteral("series/Show")), 0, true);
    Store().imdbId[movie] = QStringLiteral("tt0903747");
    const int number = Store().movieId.Signed(movie);
    // The second episode has a file and a text of its own already.
    {
        TVSeries series;
        series.movieNumber = number;
        TVEpisode* second = series.GetOrCreateEpisode(0, 1);
        ASSERT_NE(second, nullptr);
        second->mediaFile = QStringLiteral("/elsewhere/own.mkv");
        second->title = QStringLiteral("Own title");
        second->overview = QStringLiteral("Own overview");
        ASSERT_TRUE(series.Save(number)) << series.LastError().toStdString();
    }
    const MediaScanResult result = Scan([](MediaScanInput& in) {
        in.newEpisodes = true;
        in.fillEpisodeTexts = NewEpisodeTextsFromTvdb(7);
    });
    ASSERT_EQ(result.seriesWithNewEpisodes.size(), 1);
    EXPECT_EQ(result.seriesWithNewEpisodes[0].movie, movie);
    TVSeries saved;
    ASSERT_TRUE(saved.Load(number));
    EXPECT_EQ(saved.tvdbId, QStringLiteral("222"));
    const TVSeason* season = saved.FindOrAddSeason(1, true);
    ASSERT_NE(season, nullptr);
    ASSERT_GE(season->GetEpisodeCount(), 2);
    EXPECT_EQ(season->GetEpisode(0)->mediaFile, tree.path(QStringLiteral("series/Show/Season 1/Show.S01E01.mkv")));
    EXPECT_EQ(season->GetEpisode(0)->title, QStringLiteral("Pilot"));
    EXPECT_EQ(season->GetEpisode(0)->overview, QStringLiteral("It starts."));
    EXPECT_EQ(season->GetEpisode(0)->firstAired, QStringLiteral("2008-01-20"));
    // What the series had stays.
    EXPECT_EQ(season->GetEpisode(1)->mediaFile, QStringLiteral("/elsewhere/own.mkv"));
    EXPECT_EQ(season->GetEpisode(1)->title, QStringLiteral("Own title"));

    // Nothing new the next time: the series is not named again.
    const MediaScanResult again = Scan([](MediaScanInput& in) {
        in.newEpisodes = true;
        in.fillEpisodeTexts = NewEpisodeTextsFromTvdb(7);
    });
    EXPECT_TRUE(again.seriesWithNewEpisodes.isEmpty());
    SetTVDbLanguages({});
}

