// Repairing stored media locations: the path replacement, movies and TV
// series with their episode paths, drive labels.
#include "batch/MediaLocationJobs.h"

#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "collection/tvseries/TVSeries.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

class LineLog : public BatchLog
{
public:
    void SetTotal(int) override {}
    void SetPosition(int position) override { positions.append(position); }
    void AddLine(const QString& text) override { lines.append(text); }
    void ReplaceLastLine(const QString& text) override { lines.last() = text; }
    QStringList lines;
    QVector<int> positions;
};

class MediaLocationJobsTest : public StoreTest
{
protected:
    int AddLocated(const QString& title, const QString& location, bool series = false)
    {
        const int movie = AddMovie(title);
        Store().location[movie] = location;
        if (series)
            Store().genres[movie] = QStringLiteral("#");
        return movie;
    }
};

} // namespace

TEST(ReplacePathPart, CaseOfTheMatchIgnoredRestKept)
{
    struct Case { const char* path; const char* oldPart; const char* newPart; const char* result; };
    const Case cases[] = {
        {"D:\\MOVIES\\Alien.mkv", "d:\\movies", "E:\\Films", "E:\\Films\\Alien.mkv"},
        {"D:\\x.avi", "D:\\", "F:\\", "F:\\x.avi"},
        {"X:\\Share\\Movies\\A.mkv", "movies", "Films", "X:\\Share\\Films\\A.mkv"},
        // Not there (or nothing to look for): unchanged, not cut.
        {"E:\\Series\\Dark", "d:\\movies", "F:\\", "E:\\Series\\Dark"},
        {"E:\\Series\\Dark", "", "F:\\", "E:\\Series\\Dark"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplacePathPart(QString::fromUtf8(c.path), QString::fromUtf8(c.oldPart), QString::fromUtf8(c.newPart)),
                  QString::fromUtf8(c.result))
            << c.path;
    }
}

TEST_F(MediaLocationJobsTest, MoviesAndSeries)
{
    const QString oldRoot = tree->path(QStringLiteral("Old"));
    const QString newRoot = tree->path(QStringLiteral("New"));
    QDir().mkpath(newRoot + QStringLiteral("/Dark"));
    const int alien = AddLocated(QStringLiteral("Alien"), QStringLiteral("D:\\MOVIES\\Alien.mkv"));
    const int dvd = AddLocated(QStringLiteral("DVD"), QStringLiteral("D:\\MOVIES\\DVD"));
    const int darkSeries = AddLocated(QStringLiteral("Dark"), oldRoot + QStringLiteral("/Dark"), true);
    const int gone = AddLocated(QStringLiteral("Gone"), oldRoot + QStringLiteral("/Gone"), true);
    const int elsewhere = AddLocated(QStringLiteral("Elsewhere"), QStringLiteral("E:\\Series\\Other"), true);

    LineLog log;
    EXPECT_EQ(UpdateMediaLocations({alien, dvd}, QStringLiteral("d:\\movies"), QStringLiteral("E:\\Films"), log), 1);
    EXPECT_EQ(Store().location[alien], QStringLiteral("E:\\Films\\Alien.mkv"));
    EXPECT_EQ(Store().location[dvd], QStringLiteral("D:\\MOVIES\\DVD"));
    EXPECT_EQ(log.lines, QStringList{"Target file 'E:\\Films\\Alien.mkv' found and updated..."});
    EXPECT_EQ(log.positions, (QVector<int>{1, 2}));

    LineLog seriesLog;
    EXPECT_EQ(UpdateMediaLocations({darkSeries, gone, elsewhere}, oldRoot, newRoot, seriesLog), 1);
    EXPECT_EQ(Store().location[darkSeries], newRoot + QStringLiteral("/Dark"));
    EXPECT_EQ(Store().location[gone], oldRoot + QStringLiteral("/Gone"));
    EXPECT_EQ(Store().location[elsewhere], QStringLiteral("E:\\Series\\Other"));
    EXPECT_EQ(seriesLog.lines,
              (QStringList{QStringLiteral("Target file '%1/Dark' found and updated...").arg(newRoot),
                           QStringLiteral("Target file '%1/Gone' does not exist or drive is not mounted...").arg(newRoot)}));
}

TEST_F(MediaLocationJobsTest, DriveLabels)
{
    const int labelled = AddLocated(QStringLiteral("A"), QStringLiteral("[MOVIES1]\\Films\\A.mkv"));
    const int plain = AddLocated(QStringLiteral("B"), QStringLiteral("D:\\Films\\B.mkv"));
    LineLog log;
    EXPECT_EQ(RemoveMediaDriveLabels({labelled, plain}, log), 1);
    EXPECT_EQ(Store().location[labelled], QStringLiteral("\\Films\\A.mkv"));
    EXPECT_EQ(Store().location[plain], QStringLiteral("D:\\Films\\B.mkv"));
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(log.positions, (QVector<int>{1, 2}));
}

namespace {

void WriteEpisodes(int movieNumber, const QStringList& paths)
{
    TVSeries series;
    series.movieNumber = movieNumber;
    for (qsizetype i = 0; i < paths.size(); ++i)
        series.GetOrCreateEpisode(0, static_cast<int>(i))->mediaFile = paths[i];
    ASSERT_TRUE(series.Save(movieNumber)) << series.LastError().toStdString();
}

QStringList ReadEpisodes(int movieNumber)
{
    TVSeries series;
    QStringList paths;
    if (!series.Load(movieNumber))
        return {QStringLiteral("<no series file>")};
    for (int s = 0; s < series.GetSeasonCount(); ++s) {
        for (int e = 0; e < series.GetSeason(s)->GetEpisodeCount(); ++e)
            paths << series.GetSeason(s)->GetEpisode(e)->mediaFile;
    }
    return paths;
}

} // namespace

// The location jobs also rewrite the episode paths of TV series in their
// series files; a series location without the old part stays whole.
TEST_F(MediaLocationJobsTest, EpisodePathsOfSeries)
{
    enum Job { Replace, Labels };
    struct Case {
        const char* name;
        Job job;
        const char* oldPart;
        const char* newPart;
        const char* location;
        QStringList episodes;
        const char* expectedLocation;
        QStringList expectedEpisodes;
        QStringList expectedLines;
        int expectedCount;
    };
    const Case cases[] = {
        {"part replaced in the episodes, location without it kept", Replace, "d:\\movies", "E:\\Films",
         "E:\\Series\\Dark", {"D:\\MOVIES\\Dark\\S01E01.mkv", "X:\\Other\\S01E02.mkv"}, "E:\\Series\\Dark",
         {"E:\\Films\\Dark\\S01E01.mkv", "X:\\Other\\S01E02.mkv"},
         {"Updating Episode 'E:\\Films\\Dark\\S01E01.mkv'..."}, 1},
        {"drive letters swapped", Replace, "D:\\", "F:\\", "D:\\Series\\Dark",
         {"D:\\x.avi", "d:\\y.avi"}, "D:\\Series\\Dark", {"F:\\x.avi", "F:\\y.avi"},
         {"Target file 'F:\\Series\\Dark' does not exist or drive is not mounted...", "Updating Episode 'F:\\x.avi'...",
          "Updating Episode 'F:\\y.avi'..."},
         2},
        {"nothing to replace leaves the series file alone", Replace, "Q:\\", "R:\\", "E:\\Series\\Dark",
         {"D:\\x.avi"}, "E:\\Series\\Dark", {"D:\\x.avi"}, {}, 0},
        {"labels removed from the location and the episodes", Labels, "", "", "[DISK1]\\Dark",
         {"[DISK1]\\Dark\\S01E01.mkv", "\\Dark\\S01E02.mkv"}, "\\Dark",
         {"\\Dark\\S01E01.mkv", "\\Dark\\S01E02.mkv"}, {"Found [DISK1]\\Dark\\S01E01.mkv. Removed label."}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int series = AddLocated(QStringLiteral("Dark"), QString::fromUtf8(c.location), true);
        const int number = static_cast<int>(Store().movieId[series]);
        WriteEpisodes(number, c.episodes);
        const QDateTime written = QFileInfo(TVSeries::SeriesFilePath(number)).lastModified();

        LineLog log;
        const int count = c.job == Replace ? UpdateMediaLocations({series}, QString::fromUtf8(c.oldPart),
                                                                  QString::fromUtf8(c.newPart), log)
                                           : RemoveMediaDriveLabels({series}, log);
        EXPECT_EQ(count, c.expectedCount);
        EXPECT_EQ(Store().location[series], QString::fromUtf8(c.expectedLocation));
        EXPECT_EQ(ReadEpisodes(number), c.expectedEpisodes);
        EXPECT_EQ(log.lines, c.expectedLines);
        if (c.expectedCount == 0) {
            EXPECT_EQ(QFileInfo(TVSeries::SeriesFilePath(number)).lastModified(), written) << "not saved again";
        }
    }
}

TEST_F(MediaLocationJobsTest, SeriesWithoutSeriesFileOnlyItsLocation)
{
    const int series = AddLocated(QStringLiteral("Dark"), QStringLiteral("[DISK1]\\Dark"), true);
    LineLog log;
    EXPECT_EQ(RemoveMediaDriveLabels({series}, log), 1);
    EXPECT_EQ(Store().location[series], QStringLiteral("\\Dark"));
    EXPECT_FALSE(QFileInfo::exists(TVSeries::SeriesFilePath(static_cast<int>(Store().movieId[series]))));
}
