// Repairing stored media locations: the path replacement, movies and TV
// series, drive labels.
#include "batch/MediaLocationJobs.h"

#include "batch/BatchLog.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>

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
