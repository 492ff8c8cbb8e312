// Merging another database file into the open one: what is matched by
// name, what is added, which files are copied into which names, and what a
// merge that cannot read its file reports.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MergeDatabase.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/PersonRenumbering.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include "platform/UiThread.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <thread>

namespace {
const QString kMergeFile = QStringLiteral(
    "{\n"
    "    \"version\": \"80\",\n"
    "    \"collections\": [{\n        \"name\": \"Bond\",\n        \"id\": \"999999\"\n        }, {\n"
    "        \"name\": \"Saga\",\n        \"id\": \"999998\"\n        }\n    ],\n"
    "    \"tags\": [{\n        \"name\": \"Favourite\",\n        \"id\": \"7\",\n        \"color\": \"5\"\n        }, {\n"
    "        \"name\": \"Fresh\",\n        \"id\": \"2\",\n        \"color\": \"6\"\n        }\n    ],\n"
    "    \"movies\": [{\n"
    "        \"title\": \"Dup␞␞␞-1\",\n"
    "        \"year\": \"␞␞␞␞␞␞␞␞␞␞␞␞␞␞11\",\n"
    "        \"genres\": \"␞tt1234567|0\"\n"
    "    }, {\n"
    "        \"title\": \"Series␞␞␞999998\",\n"
    "        \"year\": \"␞1␞␞␞␞␞␞␞␞␞␞␞␞␞12\",\n"
    "        \"genres\": \"#␞7654321|0\",\n"
    "        \"cast\": \"0,1,2,10000002␞\",\n"
    "        \"tagline\": \"␞7,2\"\n"
    "    }, {\n"
    "        \"title\": \"#\"\n"
    "    }, {\n"
    "        \"title\": \"No id␞␞␞999999\",\n"
    "        \"year\": \"␞␞␞␞␞␞␞␞␞␞␞␞␞␞13\"\n"
    "    }],\n"
    "    \"actors\": [{\n        \"name\": \"Actor A\",\n        \"id\": \"nm0000001\"\n        }, {\n"
    "        \"name\": \"Actor A\",\n        \"id\": \"nm9\"\n        }, {\n"
    "        \"name\": \"Actor B\",\n        \"id\": \"nm5\"\n        }, {\n"
    "        \"name\": \"Newbie\"\n        }\n    ],\n"
    "    \"directors\": [\n        {\"name\": \"Dir One\"},\n        {\"name\": \"Dir Two\"}\n    ],\n"
    "    \"writers\": [],\n"
    "    \"composers\": []\n"
    "}\n");
} // namespace

class MergeDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore();
        Store().titlePrefixes.append(QStringLiteral("The"));
        AddMovie(QStringLiteral("Matrix, The"));
        ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
        DatabaseLoadRequest open;
        open.path = DatabasePath();
        ASSERT_EQ(LoadDatabaseFile(open).status, DatabaseLoadStatus::Loaded);
        slotsBefore = Store().SlotCount();
        ASSERT_EQ(LastMovieId, 19);
        WritePicture(Here(QStringLiteral("Covers/000017.jpg")));
        WritePicture(Here(QStringLiteral("Covers/c999999.jpg")));
        WritePicture(Here(QStringLiteral("Actors/nm0000001.jpg")));
    }

    QString Here(const QString& relative) const { return GetDatabaseFolder() + u'/' + relative; }
    QString Other(const QString& relative) const { return tree->path(QStringLiteral("other/") + relative); }

    // The merged database's folder: its file and pictures.
    void WriteOtherDatabase()
    {
        WriteDatabaseNotation(Other(QStringLiteral("kivo.dat")), kMergeFile);
        for (const char* name : {"Covers/000011.jpg", "Covers/000012.jpg", "Posters/000012.jpg",
                                 "Backdrops/000012.jpg", "Covers/c999998.jpg", "Covers/c999999.jpg",
                                 "TVSeries/000012/000012.dat", "TVSeries/000012/episodes.txt", "Actors/nm9.jpg",
                                 "Actors/nm0000001.jpg", "Actors/bad name.jpg", "Actors/notes.txt"})
            WriteBytes(Other(QString::fromLatin1(name)), QByteArray("other ") + name);
        QFile::link(Other(QStringLiteral("Actors/nm9.jpg")), Other(QStringLiteral("Actors/linked.jpg")));
    }

    int slotsBefore = 0;
    MovieStore& s = Store();
};

TEST_F(MergeDatabaseTest, MatchesByNameAddsTheRestAndCopiesTheirFiles)
{
    WriteOtherDatabase();
    const QByteArray openFile = ReadBytes(DatabasePath());
    const DatabaseLoadResult result = MergeDatabase(Other(QStringLiteral("kivo.dat")), false);
    ASSERT_EQ(result.status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(ReadBytes(Here(QStringLiteral("before_merge.dat"))), openFile);

    EXPECT_EQ(result.counts.moviesAdded, 3);
    EXPECT_EQ(result.counts.actorsAdded, 2);
    EXPECT_EQ(result.counts.directorsAdded, 1);
    EXPECT_EQ(result.counts.duplicatesSkipped, 1);
    EXPECT_TRUE(MergeReportText(result).contains(QStringLiteral("Added 3 Movies, 2 Actors and 1 Directors.")));

    // The open collection's records are as they were.
    EXPECT_EQ(s.title[0], QStringLiteral("The Movie"));
    EXPECT_EQ(s.movieId[0], 17u);
    EXPECT_EQ(s.cast[0], QStringLiteral("0,10000001"));
    EXPECT_EQ(s.title[slotsBefore - 1], QStringLiteral("Matrix, The"));

    // People: an equal name with a different key is a new actor; an empty
    // key on either side matches.
    ASSERT_EQ(s.actorNames.size(), 5);
    EXPECT_EQ(s.actorKeys[3], QStringLiteral("nm9"));
    EXPECT_EQ(s.actorNames[4], QStringLiteral("Newbie"));
    EXPECT_EQ(s.actorKeys[1], QString());
    ASSERT_EQ(s.directorNames.size(), 3);
    EXPECT_EQ(s.directorNames[2], QStringLiteral("Dir Two"));

    // Tags and collections by name: an equal name takes the open one's id,
    // a new name gets a new id even where the file's id is taken.
    const int fresh = s.tagNames.indexOf(QStringLiteral("Fresh"));
    ASSERT_GE(fresh, 0);
    EXPECT_NE(s.tagIds[fresh], 2u);
    EXPECT_EQ(s.tagNames.size(), 3);
    ASSERT_EQ(s.collectionNames.size(), 3);
    EXPECT_EQ(s.collectionNames[2], QStringLiteral("Saga"));
    EXPECT_EQ(s.collectionIds[2], 999997u);

    // The merged movies follow the open ones with new ids: the duplicate is
    // left out, the free slot keeps its place.
    ASSERT_EQ(s.SlotCount(), slotsBefore + 3);
    const int series = slotsBefore;
    EXPECT_EQ(s.title[series], QStringLiteral("Series"));
    EXPECT_EQ(s.movieId[series], 20u);
    EXPECT_EQ(s.cast[series], QStringLiteral("0,3,1,10000003"));
    EXPECT_EQ(s.directors[series], QStringLiteral("2"));
    EXPECT_EQ(s.collectionId[series], 999997u);
    EXPECT_EQ(s.tags[series], QStringLiteral("1,%1").arg(s.tagIds[fresh]));
    EXPECT_EQ(s.title[series + 1], QString());
    EXPECT_EQ(s.movieId[series + 1], 21u);
    EXPECT_EQ(s.title[series + 2], QStringLiteral("No id"));
    EXPECT_EQ(s.movieId[series + 2], 22u);
    EXPECT_EQ(s.collectionId[series + 2], 999999u);
    EXPECT_EQ(LastMovieId, 22);
    EXPECT_EQ(s.runningNumber[series + 2], quint32(slotsBefore + 3));
    EXPECT_EQ(Views().AllMovieRows.size(), slotsBefore + 3);

    // The files: pictures and series data under the new id, collection
    // pictures under the new collection id, actor photos that are missing,
    // nothing of the duplicate, nothing over an existing file.
    for (const char* folder : {"Covers", "Posters", "Backdrops"})
        EXPECT_EQ(ReadBytes(Here(QString::fromLatin1(folder) + QStringLiteral("/000020.jpg"))),
                  ReadBytes(Other(QString::fromLatin1(folder) + QStringLiteral("/000012.jpg"))))
            << folder;
    EXPECT_EQ(ReadBytes(Here(QStringLiteral("TVSeries/000020/000020.dat"))),
              ReadBytes(Other(QStringLiteral("TVSeries/000012/000012.dat"))));
    EXPECT_TRUE(QFileInfo::exists(Here(QStringLiteral("TVSeries/000020/episodes.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("TVSeries/000020/000012.dat"))));
    EXPECT_EQ(ReadBytes(Here(QStringLiteral("Covers/c999997.jpg"))), ReadBytes(Other(QStringLiteral("Covers/c999998.jpg"))));
    EXPECT_NE(ReadBytes(Here(QStringLiteral("Covers/c999999.jpg"))), ReadBytes(Other(QStringLiteral("Covers/c999999.jpg"))));
    EXPECT_EQ(ReadBytes(Here(QStringLiteral("Actors/nm9.jpg"))), ReadBytes(Other(QStringLiteral("Actors/nm9.jpg"))));
    EXPECT_NE(ReadBytes(Here(QStringLiteral("Actors/nm0000001.jpg"))),
              ReadBytes(Other(QStringLiteral("Actors/nm0000001.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("Actors/bad name.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("Actors/notes.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("Actors/linked.jpg"))));
    const QStringList covers = QDir(Here(QStringLiteral("Covers"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(covers, (QStringList{QStringLiteral("000017.jpg"), QStringLiteral("000020.jpg"),
                                   QStringLiteral("c999997.jpg"), QStringLiteral("c999999.jpg")}));
}

// A merge whose records were never saved, as a kill after it leaves them:
// the next start loads the saved file, and the record that any way of
// making one then makes under the merge's first number shows none of the
// merged movie's pictures nor its episodes, a new collection none of the
// merged collection's pictures, and a new actor none of the photos copied
// under generated keys. The copies wait in the trash; the saved record's
// pictures and the user's own files stay.
TEST_F(MergeDatabaseTest, ARecordMadeAfterAnUnsavedMergeShowsNoneOfItsFiles)
{
    WriteOtherDatabase();
    // A second file whose one movie has no pictures at all.
    WriteDatabaseNotation(tree->path(QStringLiteral("bare/kivo.dat")),
                          QStringLiteral("{\n    \"version\": \"80\",\n    \"movies\": [{\n        \"title\": \"Bare\"\n    }],\n"
                                         "    \"actors\": [],\n    \"directors\": [],\n    \"writers\": []\n}\n"));
    const QStringList usersOwn = {Here(QStringLiteral("Covers/my holiday.jpg")), Here(QStringLiteral("Covers/000020 copy.jpg")),
                                  Here(QStringLiteral("Posters/000020.JPG")), Here(QStringLiteral("Backdrops/0000020.jpg")),
                                  Here(QStringLiteral("TVSeries/notes 000020.txt")), Here(QStringLiteral("Actors/x000000 copy.jpg")),
                                  Here(QStringLiteral("Actors/x000001.JPG")), Here(QStringLiteral("Actors/x000005.jpg"))};
    for (const QString& path : usersOwn)
        WriteBytes(path, "the user's " + path.toUtf8());
    // Photos of the merged file's actors with generated keys; one is a link.
    for (const char* name : {"Actors/x000000.jpg", "Actors/x000001.jpg", "Actors/x000005.jpg"})
        WriteBytes(Other(QString::fromLatin1(name)), QByteArray("a stranger ") + name);
    ASSERT_TRUE(QFile::link(Other(QStringLiteral("Actors/x000000.jpg")), Other(QStringLiteral("Actors/x000002.jpg"))));
    const QByteArray savedCover = ReadBytes(Here(QStringLiteral("Covers/000017.jpg")));

    struct Row
    {
        const char* way;
        std::function<int()> make; // the slot of the new record
    };
    const Row rows[] = {
        {"a new movie (editor, web add, paste)", [] { return AddMovieRecord(); }},
        {"an appended record (hard-disk scan)", [] { return AppendDefaultRecord(); }},
        {"many appended records (import)", [] { return AppendDefaultRecords(3); }},
        {"an inserted record", [] {
             InsertRecord(0);
             return 0;
         }},
        {"another merge", [this] {
             EXPECT_EQ(MergeDatabase(tree->path(QStringLiteral("bare/kivo.dat")), false).status, DatabaseLoadStatus::Loaded);
             return s.SlotCount() - 1;
         }},
    };
    DatabaseLoadRequest open;
    open.path = DatabasePath();
    // A start reads "kivo.dat" or, when that is damaged, its last-known-good
    // copy beside it.
    ASSERT_TRUE(QFile::copy(DatabasePath(), Here(QStringLiteral("lastknowngood.dat"))));
    DatabaseLoadRequest fromGoodCopy;
    fromGoodCopy.path = Here(QStringLiteral("lastknowngood.dat"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        const DatabaseLoadRequest& start = &row - rows == 1 ? fromGoodCopy : open;
        SCOPED_TRACE(QFileInfo(start.path).fileName().toStdString());
        ASSERT_EQ(LoadDatabaseFile(open).status, DatabaseLoadStatus::Loaded);
        ASSERT_EQ(MergeDatabase(Other(QStringLiteral("kivo.dat")), false).status, DatabaseLoadStatus::Loaded);
        ASSERT_EQ(ReadBytes(Here(QStringLiteral("Covers/000020.jpg"))), ReadBytes(Other(QStringLiteral("Covers/000012.jpg"))));
        ASSERT_TRUE(QFileInfo::exists(Here(QStringLiteral("TVSeries/000020/000020.dat"))));
        ASSERT_TRUE(QFileInfo::exists(Here(QStringLiteral("Covers/c999997.jpg"))));
        ASSERT_EQ(ReadBytes(Here(QStringLiteral("Actors/x000000.jpg"))), ReadBytes(Other(QStringLiteral("Actors/x000000.jpg"))));
        ASSERT_TRUE(QFileInfo::exists(Here(QStringLiteral("Actors/x000001.jpg"))));
        ASSERT_FALSE(QFileInfo::exists(Here(QStringLiteral("Actors/x000002.jpg"))));

        // The start after a kill.
        ASSERT_EQ(LoadDatabaseFile(start).status, DatabaseLoadStatus::Loaded);
        ASSERT_EQ(LastMovieId, 19);
        EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("merge-numbers.txt"))));
        const int movie = row.make();
        ASSERT_EQ(s.movieId[movie], 20u);
        EXPECT_FALSE(QFileInfo::exists(GetThumbnailPath(movie, true)));
        for (const char* folder : {"Posters", "Backdrops"})
            EXPECT_FALSE(QFileInfo::exists(Here(QString::fromLatin1(folder) + QStringLiteral("/000020.jpg")))) << folder;
        EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("TVSeries/000020"))));
        // A collection made now gets the merged collection's id, not its cover.
        const qint32 collection = NewCollectionId();
        ASSERT_EQ(collection, 999997);
        for (const char* folder : {"Covers", "Backdrops"})
            EXPECT_FALSE(QFileInfo::exists(Here(QString::fromLatin1(folder) + u'/' + CollectionPictureName(collection))))
                << folder;
        // An actor made now gets a generated key the merge copied a photo under.
        const QString key = NewActorKey();
        ASSERT_EQ(key, QStringLiteral("x000000"));
        EXPECT_FALSE(QFileInfo::exists(ActorPhotoPath(key)));
        EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("Actors/x000001.jpg"))));
        EXPECT_TRUE(QFileInfo::exists(Here(QStringLiteral("Actors/nm9.jpg"))));
    }

    EXPECT_EQ(ReadBytes(Here(QStringLiteral("Covers/000017.jpg"))), savedCover);
    for (const QString& path : usersOwn)
        EXPECT_EQ(ReadBytes(path), "the user's " + path.toUtf8()) << path.toStdString();
    int coversInTrash = 0;
    int photosInTrash = 0;
    const QByteArray mergedCover = ReadBytes(Other(QStringLiteral("Covers/000012.jpg")));
    const QByteArray mergedPhoto = ReadBytes(Other(QStringLiteral("Actors/x000000.jpg")));
    QDirIterator trashed(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files"),
                         QDir::Files);
    while (trashed.hasNext()) {
        const QByteArray bytes = ReadBytes(trashed.next());
        coversInTrash += bytes == mergedCover ? 1 : 0;
        photosInTrash += bytes == mergedPhoto ? 1 : 0;
    }
    EXPECT_EQ(coversInTrash, int(std::size(rows)));
    EXPECT_EQ(photosInTrash, int(std::size(rows)));
}

// Generated keys are given out by each database on its own: the merged
// file's "x000003" is another person than the open one's. The merged actor
// gets a key of its own and takes its photo along; the open actor keeps
// its key and photo. An equal name and key is the same person, and so is
// an equal web key.
TEST_F(MergeDatabaseTest, AMergedActorWhoseGeneratedKeyIsTakenGetsItsOwnKeyAndPhoto)
{
    WriteDatabaseNotation(Other(QStringLiteral("kivo.dat")),
                          QStringLiteral("{\n    \"version\": \"80\",\n    \"movies\": [{\n"
                                         "        \"title\": \"Cast␞␞␞-1\",\n        \"cast\": \"0,1,2,3␞\"\n    }],\n"
                                         "    \"actors\": [{\n        \"name\": \"Voice C\",\n        \"id\": \"x000003\"\n        }, {\n"
                                         "        \"name\": \"Bob\",\n        \"id\": \"x000003\"\n        }, {\n"
                                         "        \"name\": \"Carol\",\n        \"id\": \"x000000\"\n        }, {\n"
                                         "        \"name\": \"Dave\",\n        \"id\": \"nm0000001\"\n        }\n    ],\n"
                                         "    \"directors\": [],\n    \"writers\": []\n}\n"));
    ASSERT_EQ(s.actorKeys[2], QStringLiteral("x000003"));
    WriteBytes(Here(QStringLiteral("Actors/x000003.jpg")), "Voice C's photo");
    WriteBytes(Other(QStringLiteral("Actors/x000003.jpg")), "Bob's photo");
    WriteBytes(Other(QStringLiteral("Actors/nm0000001.jpg")), "Dave's photo");

    const DatabaseLoadResult result = MergeDatabase(Other(QStringLiteral("kivo.dat")), false);
    ASSERT_EQ(result.status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(result.counts.actorsAdded, 3);
    ASSERT_EQ(s.actorNames.size(), 6);
    EXPECT_EQ(s.actorNames[2], QStringLiteral("Voice C"));
    EXPECT_EQ(s.actorNames[3], QStringLiteral("Bob"));
    // Bob takes the first free key, which the file gave Carol: she gets the
    // next one, and has no photo.
    EXPECT_EQ(s.actorKeys.items(), (std::vector<QString>{QStringLiteral("nm0000001"), QString(), QStringLiteral("x000003"),
                                                         QStringLiteral("x000000"), QStringLiteral("x000001"),
                                                         QStringLiteral("nm0000001")}));
    EXPECT_EQ(s.cast[slotsBefore], QStringLiteral("2,3,4,5"));

    EXPECT_EQ(ReadBytes(ActorPhotoPath(s.actorKeys[2])), "Voice C's photo");
    EXPECT_EQ(ReadBytes(ActorPhotoPath(s.actorKeys[3])), "Bob's photo");
    EXPECT_FALSE(QFileInfo::exists(ActorPhotoPath(s.actorKeys[4])));
    EXPECT_NE(ReadBytes(ActorPhotoPath(s.actorKeys[5])), "Dave's photo");

    // Bob's photo is noted under his new key: unsaved, the next load sends
    // it to the trash and leaves Voice C's.
    DatabaseLoadRequest open;
    open.path = DatabasePath();
    ASSERT_EQ(LoadDatabaseFile(open).status, DatabaseLoadStatus::Loaded);
    EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("Actors/x000000.jpg"))));
    EXPECT_EQ(ReadBytes(Here(QStringLiteral("Actors/x000003.jpg"))), "Voice C's photo");
}

TEST_F(MergeDatabaseTest, MergingTwiceAddsOnlyMoviesWithoutAnImdbId)
{
    WriteOtherDatabase();
    ASSERT_EQ(MergeDatabase(Other(QStringLiteral("kivo.dat")), false).status, DatabaseLoadStatus::Loaded);
    const DatabaseLoadResult again = MergeDatabase(Other(QStringLiteral("kivo.dat")), false);
    ASSERT_EQ(again.status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(again.counts.moviesAdded, 2);
    EXPECT_EQ(again.counts.duplicatesSkipped, 2);
    EXPECT_EQ(again.counts.actorsAdded, 0);

    const DatabaseLoadResult allowed = MergeDatabase(Other(QStringLiteral("kivo.dat")), true);
    EXPECT_EQ(allowed.counts.moviesAdded, 4);
    EXPECT_EQ(allowed.counts.duplicatesSkipped, 0);
    EXPECT_EQ(s.SlotCount(), slotsBefore + 3 + 2 + 4);
}

TEST_F(MergeDatabaseTest, AFileThatCannotBeMergedChangesNothingAndSaysSo)
{
    struct Row
    {
        const char* name;
        QByteArray bytes; // empty: no file at all
        DatabaseLoadStatus status;
    };
    const QByteArray whole = DbFileBytes(DbTextFromNotation(kMergeFile));
    QString newer = DbTextFromNotation(kMergeFile);
    newer.replace(QStringLiteral("\"version\": \"80\""), QStringLiteral("\"version\": \"81\""));
    const Row rows[] = {
        {"missing", QByteArray(), DatabaseLoadStatus::Unreadable},
        {"newer", DbFileBytes(newer), DatabaseLoadStatus::TooNew},
        {"cut short", whole.left(whole.size() / 2), DatabaseLoadStatus::Damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = Other(QString::fromLatin1(row.name) + QStringLiteral(".dat"));
        if (!row.bytes.isEmpty())
            WriteBytes(path, row.bytes);
        const DatabaseLoadResult result = MergeDatabase(path, false);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.counts.moviesAdded, 0);
        EXPECT_EQ(s.SlotCount(), slotsBefore);
        EXPECT_EQ(s.actorNames.size(), 3);
        EXPECT_EQ(LoadingDatabase, 0);
        EXPECT_FALSE(MergeReportText(result).contains(QStringLiteral("Merging complete")));
        EXPECT_FALSE(QFileInfo::exists(Here(QStringLiteral("damaged.dat"))));
    }
    const DatabaseLoadResult missing = MergeDatabase(Other(QStringLiteral("missing.dat")), false);
    EXPECT_EQ(MergeReportText(missing), QStringLiteral("Unable to read database ") + Other(QStringLiteral("missing.dat")));
}

TEST_F(MergeDatabaseTest, AnOldFileChangesOnlyWhatItAdds)
{
    // A version 29 file: collections by position, covers under their old
    // names, titles with the prefix at the end.
    const QString old = QStringLiteral(
        "{\n    \"version\": \"29\",\n"
        "    \"groups\": [{\n        \"name\": \"Bond\"\n        }, {\n        \"name\": \"Fresh group\"\n        }\n    ],\n"
        "    \"movies\": [{\n        \"title\": \"Other, The|||1\",\n        \"year\": \";;;;;;;;;;;;;;3\"\n"
        "    }, {\n        \"title\": \"Spy|||0\",\n        \"year\": \";;;;;;;;;;;;;;4\"\n    }],\n"
        "    \"actors\": [],\n    \"directors\": [],\n    \"writers\": [{\"name\": \"W\"}]\n}\n");
    WriteDatabaseNotation(Other(QStringLiteral("kivo.dat")), old);
    WriteBytes(Other(QStringLiteral("Covers/Other,_The3.jpg")), "old cover");
    const QList<quint32> idsBefore = QList<quint32>(s.movieId.begin(), s.movieId.end());
    const int composersBefore = s.composerNames.size();

    const DatabaseLoadResult result = MergeDatabase(Other(QStringLiteral("kivo.dat")), false);
    ASSERT_EQ(result.status, DatabaseLoadStatus::Loaded);
    ASSERT_EQ(s.SlotCount(), slotsBefore + 2);
    for (int i = 0; i < slotsBefore; ++i)
        EXPECT_EQ(s.movieId[i], idsBefore[i]) << i;
    EXPECT_EQ(s.title[slotsBefore - 1], QStringLiteral("Matrix, The"));
    EXPECT_EQ(s.composerNames.size(), composersBefore);
    EXPECT_TRUE(QFileInfo::exists(Here(QStringLiteral("Covers/000017.jpg"))));

    EXPECT_EQ(s.title[slotsBefore], QStringLiteral("The Other"));
    const quint32 newId = s.movieId[slotsBefore];
    EXPECT_EQ(newId, 20u);
    EXPECT_EQ(ReadBytes(Here(QString::asprintf("Covers/%06u.jpg", newId))), QByteArray("old cover"));
    const int fresh = s.collectionNames.indexOf(QStringLiteral("Fresh group"));
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(s.collectionId[slotsBefore], s.collectionIds[fresh]);
    EXPECT_EQ(s.collectionId[slotsBefore + 1], 999999u); // Bond of the open collection
}

TEST_F(MergeDatabaseTest, AMergeOnAWorkerAsksItsQuestionOnTheUserInterfaceThread)
{
    WriteDatabaseNotation(Other(QStringLiteral("kivo.dat")),
                          QStringLiteral("{\n    \"version\": \"24\",\n    \"movies\": [{\n        \"title\": \"Old\"\n    }],\n"
                                         "    \"actors\": [],\n    \"directors\": [],\n    \"writers\": []\n}\n"));
    int asked = 0;
    bool askedOnUiThread = false;
    DatabaseLoadResult result;
    // The end is posted and the result handed over by the join, in forms
    // the thread sanitizer sees.
    QEventLoop loop;
    std::thread worker([&] {
        result = MergeDatabase(Other(QStringLiteral("kivo.dat")), false, [&] {
            ++asked;
            askedOnUiThread = IsUiThread();
            return RatingAnswer::ImportedFromImdb;
        });
        PostCall(&loop, [&loop] { loop.quit(); });
    });
    loop.exec();
    worker.join();

    EXPECT_EQ(result.status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(askedOnUiThread);
    EXPECT_EQ(Settings().ShowRatings, 0);
    EXPECT_EQ(s.title[slotsBefore], QStringLiteral("Old"));
}
