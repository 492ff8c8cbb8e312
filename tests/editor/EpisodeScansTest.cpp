// The series window's folder scan and the start-up media-folder scan file
// the episodes of one folder alike: season 0 into the specials season, a
// link to a video file as the file, and never an episode behind a link to a
// folder, a pipe or a broken link.
#include "editor/TVSeriesEpisodeScan.h"

#include "collection/tvseries/TVSeries.h"
#include "tests/media/support/MediaFolderScanFixture.h"

#include <sys/stat.h>

namespace {

class EpisodeScansTest : public MediaFolderScanTest
{
protected:
    // "season x episode: file" for every episode with a file, the file
    // relative to the tree, one a line.
    std::string Filed(const TVSeries& series) const
    {
        QStringList filed;
        for (int s = 0; s < series.GetSeasonCount(); ++s) {
            const TVSeason* season = series.GetSeason(s);
            for (int e = 0; e < season->GetEpisodeCount(); ++e) {
                const QString file = season->GetEpisode(e)->mediaFile;
                if (!file.isEmpty())
                    filed << QStringLiteral("%1x%2: %3").arg(season->number).arg(e + 1).arg(
                        QDir(tree.path()).relativeFilePath(file));
            }
        }
        filed.sort();
        return filed.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(EpisodeScansTest, BothScansFileTheSameEpisodes)
{
    tree.writeFile(QStringLiteral("series/Show/Show.S00E01.mkv"), "special");
    tree.writeFile(QStringLiteral("series/Show/Season 2/Show.S02E01.avi"), "2x1");
    tree.writeFile(QStringLiteral("outside/Show.S01E01.mkv"), "1x1");
    tree.writeFile(QStringLiteral("outside/more/Show.S01E02.mkv"), "1x2");
    const QByteArray show = QFile::encodeName(tree.path(QStringLiteral("series/Show")));
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path(QStringLiteral("outside/Show.S01E01.mkv"))).constData(),
                        (show + "/Show.S01E01.mkv").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path(QStringLiteral("outside/more"))).constData(),
                        (show + "/Extras").constData()), 0);
    ASSERT_EQ(::mkfifo((show + "/Show.S01E03.mkv").constData(), 0600), 0);
    ASSERT_EQ(::symlink("/nowhere/Show.S01E04.mkv", (show + "/Show.S01E04.mkv").constData()), 0);
    const std::string expected = "0x1: series/Show/Show.S00E01.mkv\n"
                                 "1x1: series/Show/Show.S01E01.mkv\n"
                                 "2x1: series/Show/Season 2/Show.S02E01.avi";

    TVSeries inWindow;
    ScanEpisodeFolder(inWindow, tree.path(QStringLiteral("series/Show")), false);
    EXPECT_EQ(Filed(inWindow), expected);

    const int movie = AddMovie(QStringLiteral("Show"), tree.path(QStringLiteral("series/Show")), 0, true);
    const MediaScanResult result = Scan([](MediaScanInput& in) { in.newEpisodes = true; });
    ASSERT_EQ(result.seriesWithNewEpisodes.size(), 1);
    TVSeries atStart;
    ASSERT_TRUE(atStart.Load(Store().movieId.Signed(movie)));
    EXPECT_EQ(Filed(atStart), expected);
}

} // namespace
