// Saving the movies of the results view as a new database in another
// folder: the new ids in row order, the copied pictures, actor photos and
// series data, and the refusal to save into the open database's folder.
#include "app/Folders.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/ParallelParts.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QDir>
#include <QFileInfo>

class SelectionSaveTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore();
        // Movie 0 (id 17) is a series; movie 2 (id 18) has the cast "-1";
        // movie 3 (id 19) is the one titled "#". Movie 0's cast holds actor 0 and
        // a voice role of actor 2, whose key is not a plain file name.
        s.genres[0] = QStringLiteral("#DA");
        s.actorKeys[2] = QStringLiteral("../escape");
        for (const char* name : {"Covers/000017.jpg", "Posters/000017.jpg", "Backdrops/000018.jpg",
                                 "Covers/000019.jpg", "Covers/000099.jpg", "Actors/nm0000001.jpg",
                                 "Actors/x000003.jpg", "TVSeries/000017/000017.dat", "TVSeries/000017/s01.txt",
                                 "TVSeries/000018/000018.dat"})
            WriteBytes(Here(QString::fromLatin1(name)), QByteArray("open ") + name);
        WriteBytes(tree->path(QStringLiteral("escape.jpg")), "outside");
    }

    QString Here(const QString& relative) const { return GetDatabaseFolder() + u'/' + relative; }
    QString Target(const QString& relative) const { return tree->path(QStringLiteral("selection/") + relative); }

    MovieStore& s = Store();
};

TEST_F(SelectionSaveTest, RowsBecomeNewIdsWithTheirFiles)
{
    Views().ResultRows = RowArray{3, 0, 2};
    DatabaseModified = 1;
    ASSERT_EQ(SaveDatabase(Target(QStringLiteral("kivo.dat")), false, true), 1);
    EXPECT_TRUE(messages.isEmpty());
    // The open database was not saved.
    EXPECT_EQ(DatabaseModified, 1);

    for (const char* folder : {"Covers", "Posters", "Backdrops", "Actors", "TVSeries"})
        EXPECT_TRUE(QFileInfo(Target(QString::fromLatin1(folder))).isDir()) << folder;
    // Row 0 (id 19) becomes 0, row 1 (id 17) 1, row 2 (id 18) 2.
    EXPECT_EQ(ReadBytes(Target(QStringLiteral("Covers/000000.jpg"))), ReadBytes(Here(QStringLiteral("Covers/000019.jpg"))));
    EXPECT_EQ(ReadBytes(Target(QStringLiteral("Covers/000001.jpg"))), ReadBytes(Here(QStringLiteral("Covers/000017.jpg"))));
    EXPECT_EQ(ReadBytes(Target(QStringLiteral("Posters/000001.jpg"))), ReadBytes(Here(QStringLiteral("Posters/000017.jpg"))));
    EXPECT_EQ(ReadBytes(Target(QStringLiteral("Backdrops/000002.jpg"))),
              ReadBytes(Here(QStringLiteral("Backdrops/000018.jpg"))));
    EXPECT_EQ(QDir(Target(QStringLiteral("Covers"))).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("000000.jpg"), QStringLiteral("000001.jpg")}));
    // The series folder and its data file under the new id; movie 2 is no series.
    EXPECT_EQ(ReadBytes(Target(QStringLiteral("TVSeries/000001/000001.dat"))),
              ReadBytes(Here(QStringLiteral("TVSeries/000017/000017.dat"))));
    EXPECT_TRUE(QFileInfo::exists(Target(QStringLiteral("TVSeries/000001/s01.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Target(QStringLiteral("TVSeries/000001/000017.dat"))));
    EXPECT_FALSE(QFileInfo::exists(Target(QStringLiteral("TVSeries/000002"))));
    // Actor photos of the cast (a voice role included); a key that is not a
    // plain name copies nothing.
    EXPECT_EQ(QDir(Target(QStringLiteral("Actors"))).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("nm0000001.jpg")}));

    // The new file: the three movies in row order with ids 0, 1, 2, and every
    // person, tag and collection of the open database.
    DatabaseLoadRequest request;
    request.path = Target(QStringLiteral("kivo.dat"));
    ASSERT_EQ(LoadDatabaseFile(request).status, DatabaseLoadStatus::Loaded);
    ASSERT_EQ(s.SlotCount(), 3);
    EXPECT_EQ(s.title[0], QStringLiteral("#"));
    EXPECT_EQ(s.title[1], QStringLiteral("The Movie"));
    EXPECT_EQ(s.title[2], QStringLiteral("He said \"Hi\" {x} [y]"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.movieId[i], quint32(i));
    EXPECT_EQ(s.actorNames.size(), 3);
    EXPECT_EQ(s.tagNames.size(), 2);
    EXPECT_EQ(s.collectionNames.size(), 2);
    EXPECT_EQ(s.directorNames.size(), 2);
}

// A selection made in pieces of one movie each numbers the used slots across
// the pieces as one run: the same bytes as made whole, a free slot without
// an id of its own.
TEST_F(SelectionSaveTest, PiecesNumberTheRowsAsOneRun)
{
    s.title[1].clear();
    Views().ResultRows = RowArray{3, 1, 0, 2};
    ASSERT_EQ(SaveDatabase(Target(QStringLiteral("whole.dat")), false, true), 1);
    ParallelPartMinimumOverride().Set(1);
    const int saved = SaveDatabase(Target(QStringLiteral("kivo.dat")), false, true);
    ParallelPartMinimumOverride().Set(std::nullopt);
    ASSERT_EQ(saved, 1);
    EXPECT_EQ(ReadBytes(Target(QStringLiteral("kivo.dat"))), ReadBytes(Target(QStringLiteral("whole.dat"))));

    DatabaseLoadRequest request;
    request.path = Target(QStringLiteral("kivo.dat"));
    ASSERT_EQ(LoadDatabaseFile(request).status, DatabaseLoadStatus::Loaded);
    QList<quint32> ids;
    for (int i = 0; i < s.SlotCount(); ++i)
        if (!s.title[i].isEmpty())
            ids.append(s.movieId[i]);
    EXPECT_EQ(ids, (QList<quint32>{0, 1, 2}));
}

TEST_F(SelectionSaveTest, VoiceRolesCopyTheirActorsPhoto)
{
    s.actorKeys[2] = QStringLiteral("x000003");
    Views().ResultRows = RowArray{0};
    ASSERT_EQ(SaveDatabase(Target(QStringLiteral("kivo.dat")), false, true), 1);
    EXPECT_EQ(QDir(Target(QStringLiteral("Actors"))).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("nm0000001.jpg"), QStringLiteral("x000003.jpg")}));
}

TEST_F(SelectionSaveTest, TheOpenDatabasesFolderIsRefused)
{
    Views().ResultRows = RowArray{0};
    const QString open = GetDatabaseFolder();
    for (const QString& path : {open + QStringLiteral("/selection.dat"),
                                open + QStringLiteral("/Covers/../other.dat"),
                                QDir(open).absolutePath() + QStringLiteral("/./kivo.dat")}) {
        SCOPED_TRACE(path.toStdString());
        messages.clear();
        EXPECT_EQ(SaveDatabase(path, false, true), 0);
        EXPECT_FALSE(QFileInfo::exists(path));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], QStringLiteral("You can not save a selection to the same location as the original database."));
    }
}
