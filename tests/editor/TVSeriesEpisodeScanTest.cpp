// Attaching episode files of a folder tree to a series, and removing the
// episodes without files.
#include "editor/TVSeriesEpisodeScan.h"

#include "collection/tvseries/TVSeries.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(TVSeriesEpisodeScanTest, TreeOfTwoSeasonsIsAttachedWithSubFoldersAndNonVideoFilesIgnored)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.path();
    Touch(base + "/Season 1/show.s01e01.mkv");
    Touch(base + "/Season 1/deeper/show.s01e02.mkv");
    Touch(base + "/Season 2/show.s02e01.avi");
    Touch(base + "/Season 1/show.s01e01.srt");
    Touch(base + "/Season 2/show.s02e05.txt");
    // A link back to the top must neither be followed nor loop.
    ASSERT_TRUE(QFile::link(base, base + "/Season 2/loop"));

    TVSeries series;
    series.seen = true;
    const EpisodeScanResult result = ScanEpisodeFolder(series, base, false);

    EXPECT_EQ(result.matchedFiles, 3);
    EXPECT_TRUE(result.newSeasonFound);
    EXPECT_FALSE(series.seen);
    series.SortSeasons();
    ASSERT_EQ(series.GetSeasonCount(), 2);
    EXPECT_EQ(series.GetSeason(0)->name, QStringLiteral("01"));
    EXPECT_EQ(series.GetSeason(1)->name, QStringLiteral("02"));
    ASSERT_EQ(series.GetSeason(0)->GetEpisodeCount(), 2);
    ASSERT_EQ(series.GetSeason(1)->GetEpisodeCount(), 1);
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(0)->mediaFile, base + "/Season 1/show.s01e01.mkv");
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(1)->mediaFile, base + "/Season 1/deeper/show.s01e02.mkv");
    EXPECT_EQ(series.GetSeason(1)->GetEpisode(0)->mediaFile, base + "/Season 2/show.s02e01.avi");
}

TEST(TVSeriesEpisodeScanTest, FileNamesGiveSeasonAndEpisodeOrNothing)
{
    struct Case
    {
        const char* name;
        int season; // 0: no match
        int episode;
    };
    const Case cases[] = {
        {"show.s01e01.mkv", 1, 1},  {"show.s01.e02.mkv", 1, 2}, {"Show S01_E02.mkv", 1, 2},
        {"show.1x03.mkv", 1, 3},    {"show.102.mkv", 1, 2},     {"show.2019.mkv", 0, 0},
        {"show.720p.mkv", 0, 0},    {"show.x264.1080p.mkv", 0, 0}, {"show.s01e00.mkv", 0, 0},
        {"show.s01e01.srt", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        Touch(root.path() + "/" + c.name);
        TVSeries series;
        const EpisodeScanResult result = ScanEpisodeFolder(series, root.path(), false);
        if (c.season == 0) {
            EXPECT_EQ(result.matchedFiles, 0);
            EXPECT_EQ(series.GetSeasonCount(), 0);
            continue;
        }
        EXPECT_EQ(result.matchedFiles, 1);
        TVSeason* season = series.FindOrAddSeason(c.season, true);
        ASSERT_NE(season, nullptr);
        ASSERT_EQ(season->GetEpisodeCount(), c.episode);
        EXPECT_FALSE(season->GetEpisode(c.episode - 1)->mediaFile.isEmpty());
    }
}

// A file of several episodes belongs to each of them.
TEST(TVSeriesEpisodeScanTest, MultiEpisodeFilesBelongToEveryEpisodeTheyHold)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.path();
    const QStringList files = {"show.s01e01e02.mkv", "show.s01e03-e05.mkv", "show.s01e06.mkv", "show.2x01x02.avi",
                               "show.s02e03-04.mkv"};
    for (const QString& file : files)
        Touch(base + "/" + file);

    TVSeries series;
    const EpisodeScanResult result = ScanEpisodeFolder(series, base, false);
    EXPECT_EQ(result.matchedFiles, 10);
    series.SortSeasons();
    ASSERT_EQ(series.GetSeasonCount(), 2);
    const QStringList expected[] = {
        {files[0], files[0], files[1], files[1], files[1], files[2]},
        {files[3], files[3], files[4], files[4]},
    };
    for (int s = 0; s < 2; ++s) {
        const TVSeason* season = series.GetSeason(s);
        ASSERT_EQ(season->GetEpisodeCount(), expected[s].size()) << s;
        for (int e = 0; e < season->GetEpisodeCount(); ++e)
            EXPECT_EQ(season->GetEpisode(e)->mediaFile, base + "/" + expected[s][e]) << s << " " << e;
    }
}

TEST(TVSeriesEpisodeScanTest, KnownSeasonIsPaddedAndLosesSeenButSeriesKeepsIt)
{
    TVSeries series;
    series.seen = true;
    TVEpisode* first = series.GetOrCreateEpisode(0, 0);
    first->title = QStringLiteral("Pilot");
    first->mediaFile = QStringLiteral("/old/pilot.mkv");
    series.GetSeason(0)->seen = true;

    QTemporaryDir root;
    Touch(root.path() + "/show.1x03.mkv");
    Touch(root.path() + "/show.1x01.mkv");
    const EpisodeScanResult result = ScanEpisodeFolder(series, root.path(), false);

    EXPECT_EQ(result.matchedFiles, 2);
    EXPECT_FALSE(result.newSeasonFound);
    EXPECT_TRUE(series.seen);
    TVSeason* season = series.GetSeason(0);
    EXPECT_FALSE(season->seen);
    ASSERT_EQ(season->GetEpisodeCount(), 3);
    EXPECT_EQ(season->GetEpisode(0)->title, QStringLiteral("Pilot"));
    EXPECT_EQ(season->GetEpisode(0)->mediaFile, root.path() + "/show.1x01.mkv");
    EXPECT_TRUE(season->GetEpisode(1)->mediaFile.isEmpty());
    EXPECT_EQ(season->GetEpisode(2)->mediaFile, root.path() + "/show.1x03.mkv");
}

// Episode numbers read from file names keep the series' bounds: a name over
// them is passed over with a log line ("s01e999999999" padded its season
// with a billion empty episodes), and a long season of real files is
// attached whole whatever order the folder lists them in.
TEST(TVSeriesEpisodeScanTest, EpisodeNumbersBeyondTheBoundsArePassedOver)
{
    QTemporaryDir root;
    const QStringList refused = {"show.s01e999999999.mkv", "show.s99999e01.mkv", "show.s02e1500.mkv"};
    for (const QString& name : refused)
        Touch(root.path() + "/" + name);
    Touch(root.path() + "/show.s01e02.mkv");
    Touch(root.path() + "/show.s03e1001.mkv"); // the most empty episodes one file may bring
    // 720 and 1080 would read as picture sizes, not episode numbers.
    for (int e = 1; e <= 1200; ++e)
        if (e != 720 && e != 1080)
            Touch(root.path() + QStringLiteral("/Long/long.s04e%1.avi").arg(e, 4, 10, QLatin1Char('0')));

    LogCapture log;
    TVSeries series;
    const EpisodeScanResult result = ScanEpisodeFolder(series, root.path(), false);

    EXPECT_EQ(result.refusedFiles, 3);
    EXPECT_EQ(result.matchedFiles, 2 + 1198);
    EXPECT_EQ(series.GetSeasonCount(), 3);
    EXPECT_EQ(series.FindOrAddSeason(1, true)->GetEpisodeCount(), 2);
    EXPECT_EQ(series.FindOrAddSeason(3, true)->GetEpisodeCount(), 1001);
    TVSeason* longSeason = series.FindOrAddSeason(4, true);
    ASSERT_EQ(longSeason->GetEpisodeCount(), 1200);
    EXPECT_EQ(longSeason->GetEpisode(1199)->mediaFile, root.path() + "/Long/long.s04e1200.avi");
    EXPECT_EQ(log.Count("refused"), 3);
    for (const QString& name : refused)
        EXPECT_EQ(log.Count(name), 1) << name.toStdString();
}

// Builds seasons of five episodes with files on the given ones (1-based).
void AddSeason(TVSeries& series, int number, std::initializer_list<int> withFiles, bool allSeen)
{
    for (int e = 1; e <= 5; ++e) {
        TVEpisode* episode = series.GetOrCreateEpisode(number - 1, e - 1);
        episode->title = QStringLiteral("Episode %1").arg(e);
        episode->overview = QStringLiteral("About %1").arg(e);
        episode->seen = allSeen;
    }
    for (int e : withFiles)
        series.FindOrAddSeason(number, true)->GetEpisode(e - 1)->mediaFile = QStringLiteral("/tv/%1.mkv").arg(e);
}

TEST(TVSeriesEpisodeScanTest, RemoveMissingEpisodesDeletesTrailingAndEmptiesInnerOnes)
{
    TVSeries series;
    AddSeason(series, 1, {1, 3}, false);
    series.GetSeason(0)->GetEpisode(0)->seen = true;
    series.GetSeason(0)->seen = true; // a stale flag: not every episode is seen

    RemoveMissingEpisodes(series);

    TVSeason* season = series.GetSeason(0);
    ASSERT_EQ(season->GetEpisodeCount(), 3);
    EXPECT_EQ(season->GetEpisode(0)->title, QStringLiteral("Episode 1"));
    EXPECT_TRUE(season->GetEpisode(1)->title.isEmpty());
    EXPECT_TRUE(season->GetEpisode(1)->overview.isEmpty());
    EXPECT_TRUE(season->GetEpisode(1)->mediaFile.isEmpty());
    EXPECT_EQ(season->GetEpisode(2)->mediaFile, QStringLiteral("/tv/3.mkv"));
    EXPECT_FALSE(season->seen);
}

TEST(TVSeriesEpisodeScanTest, RemoveMissingEpisodesHandlesEmptySeasonsAndSeenFlags)
{
    TVSeries series;
    AddSeason(series, 1, {}, true);     // empty, not last: cleared, kept
    AddSeason(series, 2, {1, 2}, true); // all remaining seen
    series.GetSeason(1)->locked = true;
    AddSeason(series, 3, {}, true); // empty and last: deleted

    RemoveMissingEpisodes(series);

    ASSERT_EQ(series.GetSeasonCount(), 2);
    EXPECT_EQ(series.GetSeason(0)->GetEpisodeCount(), 0);
    EXPECT_FALSE(series.GetSeason(0)->seen);
    EXPECT_EQ(series.GetSeason(1)->GetEpisodeCount(), 2);
    EXPECT_TRUE(series.GetSeason(1)->seen);
    EXPECT_TRUE(series.GetSeason(1)->locked);
}

} // namespace
