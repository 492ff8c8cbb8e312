// Copying, cutting and pasting movies through the movie clipboard, within
// one database and between two database folders: names, ids, keys, picture
// files and TV-series folders.
#include "collection/MovieClipboard.h"
#include "collection/MovieSnapshot.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "platform/picture/Picture.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <stdexcept>

namespace {

// A file that cannot be opened reads as empty. Comparing with known content therefore also proves
// that the file exists, while comparing two files needs one side that is known to be there.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file is closed when this object goes out of scope, so the bytes are written out by the
    // time the helper returns.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void WriteJpeg(const QString& path, QRgb colour)
{
    // At 40 by 60 the middle is pixel (20, 30), the one the cut test reads.
    QImage image(40, 60, QImage::Format_RGB888);
    image.fill(colour);
    Picture picture(image);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(picture.SaveJpeg(path, 90));
}

// The movie clipboard is one object shared by the whole process, so it is emptied on both sides of
// each test; otherwise snapshots of one test would be pasted by the next.
class MovieSnapshotTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        TheMovieClipboard().RemoveAll();
    }
    void TearDown() override
    {
        // The clipboard is emptied while the test's store is still set up, before the base class
        // takes it down.
        TheMovieClipboard().RemoveAll();
        StoreTest::TearDown();
    }

    // The first database: "Alien" (id 1) in the collection "Alien Collection"
    // (id 999999) with two actors, a voice role, two tags and a director.
    int MakeSourceMovie()
    {
        MovieStore& s = Store();
        s.actorNames = {"Alice", "Bob"};
        // An actor's key is the name of the photo file, as x000001.jpg below shows; a cast entry
        // refers to the actor by number instead.
        s.actorKeys = {"x000001", "x000002"};
        s.directorNames = {"Ridley Scott", "Someone Else"};
        s.tagNames = {"Space", "Horror"};
        // Tag ids are independent of positions: "Space" stands at position 0 but has the id 3. The
        // movie's tags column holds these ids.
        s.tagIds = {3, 9};
        s.tagColors = {100, 200};
        AddCollection("Alien Collection", 999999, "Alien");
        const int movie = AddMovie("Alien");
        s.cast[movie] = "0,10000000";
        // Roles are split by | and belong to the cast entries in the same order, so both lists
        // must keep the same length.
        s.characters[movie] = "Ripley|Mother";
        s.directors[movie] = "0";
        s.tags[movie] = "3,9";
        s.collectionId[movie] = 999999;
        s.year[movie] = "1979";
        WriteFile(GetActorsFolder() + "/x000001.jpg", "alice");
        WriteFile(GetActorsFolder() + "/x000002.jpg", "bob");
        // Movie pictures carry the movie id and collection pictures the letter c with the
        // collection id. The collection gets a cover but no poster here.
        WriteJpeg(GetCoversFolder() + "/000001.jpg", qRgb(200, 0, 0));
        WriteJpeg(GetPostersFolder() + "/000001.jpg", qRgb(0, 200, 0));
        WriteJpeg(GetCoversFolder() + "/c999999.jpg", qRgb(0, 0, 200));
        return movie;
    }

    // With withPictures the snapshot holds the pictures itself, which a cut needs because the
    // originals are deleted before the paste. Without it the paste reads them from the source
    // database's folder, so those files must still be there.
    void CopyToClipboard(int movie, bool withPictures, bool copy)
    {
        MovieClipboard& clipboard = TheMovieClipboard();
        // Emptying first guarantees that the clipboard holds exactly the movie added below.
        clipboard.RemoveAll();
        clipboard.SetSourceDatabase(GetDatabaseFolder());
        clipboard.Add(movie, withPictures, copy);
    }

    // Pastes every snapshot into free or new slots; returns the last slot.
    int Paste()
    {
        const QList<int> written = PasteMovieClipboard();
        // A paste that wrote nothing gives -1, which is no valid slot.
        return written.isEmpty() ? -1 : written.last();
    }
};

TEST_F(MovieSnapshotTest, CopyInTheSameDatabaseMakesACopyWithItsOwnFiles)
{
    const int movie = AddMovie("Heat");
    Store().cast[movie] = "";
    WriteJpeg(GetCoversFolder() + "/000001.jpg", qRgb(10, 20, 30));
    CopyToClipboard(movie, false, true);
    const int pasted = Paste();
    const MovieStore& s = Store();
    EXPECT_EQ(s.title[pasted], "Copy of Heat");
    EXPECT_EQ(s.movieId[pasted], 2u);
    // The column holds unsigned numbers; Signed turns the value for "no collection" back into -1.
    EXPECT_EQ(s.collectionId.Signed(pasted), -1);
    // Equal bytes mean that the JPEG was copied as it is and not encoded a second time.
    EXPECT_EQ(ReadFile(GetCoversFolder() + "/000002.jpg"), ReadFile(GetCoversFolder() + "/000001.jpg"));
    // A slot is an index into every column, so after a paste all columns must have the same
    // length.
    EXPECT_TRUE(s.ColumnSizesAgree());
}

// The first paste creates the copied collection, and the second one has to find and join it
// instead of making another.
TEST_F(MovieSnapshotTest, CopyOfACollectionMemberGoesIntoACopyOfTheCollection)
{
    const int movie = MakeSourceMovie();
    CopyToClipboard(movie, false, true);
    const int first = Paste();
    const int second = Paste();
    const MovieStore& s = Store();
    EXPECT_EQ(s.title[first], "Alien"); // the collection row is what shows the copy
    EXPECT_EQ(s.collectionIds.indexOf(s.collectionId[first]), 1);
    EXPECT_EQ(s.collectionNames[1], "Copy of Alien Collection");
    // The id 999999 is taken by the original collection, so the copy gets 999998, and its cover is
    // stored under that number.
    EXPECT_EQ(s.collectionIds.Signed(1), 999998);
    EXPECT_EQ(s.collectionWatchedCache.Signed(1), -1);
    EXPECT_EQ(s.collectionId[second], s.collectionId[first]);
    EXPECT_EQ(s.collectionNames.size(), 2);
    EXPECT_TRUE(QFile::exists(GetCoversFolder() + "/c999998.jpg"));
    // Within one database the actor positions and tag ids still mean the same, so both columns are
    // carried over unchanged.
    EXPECT_EQ(s.cast[first], s.cast[movie]);
    EXPECT_EQ(s.tags[first], s.tags[movie]);
}

// In an opened collection a row is a single movie, so the movie's title has to show that it is a
// copy, and no second collection is needed.
TEST_F(MovieSnapshotTest, InsideTheOpenedCollectionACopyStaysInIt)
{
    const int movie = MakeSourceMovie();
    Views().ShowCollectionRows = true;
    Views().OpenCollectionId = 999999;
    CopyToClipboard(movie, false, true);
    const int pasted = Paste();
    EXPECT_EQ(Store().title[pasted], "Copy of Alien");
    EXPECT_EQ(Store().collectionId.Signed(pasted), 999999);
    EXPECT_EQ(Store().collectionNames.size(), 1);
}

// The target is filled with clashing keys, ids and names before the paste, so numbers taken over
// unchanged from the source would point to the wrong entries.
TEST_F(MovieSnapshotTest, PasteIntoAnotherDatabaseMapsNamesAndNeverOverwritesAnotherPersonsPhoto)
{
    const int movie = MakeSourceMovie();
    CopyToClipboard(movie, false, true);
    const QString sourceFolder = GetDatabaseFolder();

    // The source records are gone before the paste, so the names, keys and roles must come from
    // the snapshot. Only the picture files are still read from the source folder.
    ClearAllRecords();
    SwitchToDatabase("Second");
    ASSERT_NE(GetDatabaseFolder(), sourceFolder);
    MovieStore& s = Store();
    s.actorNames = {"Carol"};
    s.actorKeys = {"x000001"}; // the same hand-made key as Alice's
    s.directorNames = {"Ridley Scott"};
    s.tagNames = {"Horror"};
    // "Horror" has the id 9 in the source and 0 here, so the tag can only be matched by its name.
    s.tagIds = {0};
    s.tagColors = {50};
    AddMovie("Existing");
    WriteFile(GetActorsFolder() + "/x000001.jpg", "carol");

    const int pasted = Paste();
    EXPECT_EQ(s.title[pasted], "Alien");
    EXPECT_EQ(s.movieId[pasted], 2u);
    // Alice is new here, and her key belongs to Carol: she gets a key of her own.
    EXPECT_EQ(s.actorNames.items(), (std::vector<QString>{"Carol", "Alice", "Bob"}));
    // Alice's key x000001 is taken by Carol, so she gets x000000; Bob's x000002 is free and stays.
    // The photo files below follow these keys, and Carol's file keeps its content.
    EXPECT_EQ(s.actorKeys.items(), (std::vector<QString>{"x000001", "x000000", "x000002"}));
    EXPECT_EQ(ReadFile(GetActorsFolder() + "/x000001.jpg"), "carol");
    EXPECT_EQ(ReadFile(GetActorsFolder() + "/x000000.jpg"), "alice");
    EXPECT_EQ(ReadFile(GetActorsFolder() + "/x000002.jpg"), "bob");
    // Carol holds position 0, so Alice and Bob each move up by one, from 0 and 1 to 1 and 2. Both
    // cast entries rise by one as well, and the voice role keeps its high number.
    EXPECT_EQ(s.cast[pasted], "1,10000001");
    EXPECT_EQ(s.characters[pasted], "Ripley|Mother");
    // The director already stands at position 0 here and is reused instead of being added twice.
    EXPECT_EQ(s.directors[pasted], "0");
    // Tags by name: "Horror" is this database's id 0; "Space" is new, with a colour.
    EXPECT_EQ(s.tags[pasted], "1,0");
    // "Space" is added behind "Horror" with the id 1, so the source's 3,9 becomes 1,0 with the
    // order of the tags kept.
    EXPECT_EQ(s.tagNames.items(), (std::vector<QString>{"Horror", "Space"}));
    EXPECT_EQ(s.tagColors.last(), 255u);
    EXPECT_EQ(s.collectionNames.items(), (std::vector<QString>{"Alien Collection"}));
    // No collection uses 999999 in this database, so the new one can keep its id and picture name.
    EXPECT_EQ(s.collectionId.Signed(pasted), 999999);
    // Id 1 belongs to "Existing", so the source's 000001.jpg arrives as 000002.jpg.
    EXPECT_EQ(ReadFile(GetCoversFolder() + "/000002.jpg"), ReadFile(sourceFolder + "/Covers/000001.jpg"));
    EXPECT_EQ(ReadFile(GetPostersFolder() + "/000002.jpg"), ReadFile(sourceFolder + "/Posters/000001.jpg"));
    EXPECT_EQ(ReadFile(GetCoversFolder() + "/c999999.jpg"), ReadFile(sourceFolder + "/Covers/c999999.jpg"));
    // Pasting again reuses everything that now exists by name.
    const int again = Paste();
    EXPECT_EQ(s.cast[again], "1,10000001");
    // Alice is found by name although her key now differs from the one in the snapshot, so the
    // list stays at three.
    EXPECT_EQ(s.actorNames.size(), 3);
    EXPECT_EQ(s.collectionId.Signed(again), 999999);
}

TEST_F(MovieSnapshotTest, KeysThatAreNoPlainNameNeverBecomeFilePaths)
{
    const int movie = MakeSourceMovie();
    Store().actorKeys[0] = "../../evil";
    // A real file stands where the key would lead. If the key were used as a path, the copy would
    // find its source and the check below would notice the result.
    WriteFile(GetActorsFolder() + "/../../evil.jpg", "evil");
    CopyToClipboard(movie, false, true);
    const QString sourceFolder = GetDatabaseFolder();
    ClearAllRecords();
    SwitchToDatabase("Second");
    const QString outside = GetActorsFolder() + "/../../evil.jpg";
    // Removing the file first means that, if it exists after the paste, the paste must have made
    // it.
    QFile::remove(outside);
    Paste();
    EXPECT_FALSE(QFile::exists(outside));
    // One unusable key does not stop the photos of the other actors from being copied.
    EXPECT_EQ(ReadFile(GetActorsFolder() + "/x000002.jpg"), "bob");
}

TEST_F(MovieSnapshotTest, CutMovieIsPastedFromThePicturesHeldInMemory)
{
    // Media deletion is switched on to show that removing a cut movie spares the video even then.
    Settings().DeleteMediaFiles = 1;
    Settings().Renumber = 1;
    const int movie = MakeSourceMovie();
    tree->writeFile("media/Alien.mkv", "video");
    Store().location[movie] = tree->path("media/Alien.mkv");
    // This must come before RemoveCutMovie, which deletes the cover file; afterwards the snapshot
    // is the only place that still has the picture.
    CopyToClipboard(movie, true, false);
    RemoveCutMovie(movie);
    EXPECT_TRUE(QFile::exists(tree->path("media/Alien.mkv")));
    EXPECT_FALSE(QFile::exists(GetCoversFolder() + "/000001.jpg"));
    // With Renumber on, the emptied slot is taken out of the store instead of being left as a gap.
    EXPECT_EQ(Store().SlotCount(), 0);

    const int pasted = Paste();
    const MovieStore& s = Store();
    EXPECT_EQ(s.title[pasted], "Alien");
    EXPECT_EQ(s.collectionId.Signed(pasted), 999999);
    // The collection outlives the cut of its only member, so the pasted movie joins it again and
    // no second one appears.
    EXPECT_EQ(s.collectionNames.size(), 1);
    Picture cover;
    // The pasted movie may have a new id, so the name is built from the record: an id of 2 would
    // give /000002.jpg.
    ASSERT_TRUE(cover.Load(GetCoversFolder() + QString::asprintf("/%06d.jpg", s.movieId.Signed(pasted))));
    // The cover was saved with a red of 200; the limit of 150 leaves room for JPEG losses.
    EXPECT_GT(qRed(cover.GetImage().pixel(20, 30)), 150);
    EXPECT_TRUE(QFile::exists(GetPostersFolder() + QString::asprintf("/%06d.jpg", s.movieId.Signed(pasted))));
    EXPECT_TRUE(QFile::exists(s.location[pasted]));
}

TEST_F(MovieSnapshotTest, SeriesFolderTravelsUnderTheNewId)
{
    const int movie = AddMovie("The Wire");
    Store().genres[movie] = "D#";
    WriteFile(GetTVSeriesFolder() + "/000001/000001.dat", "series");
    // One file carries the movie id in its name and the other does not, so the paste has to rename
    // the first and leave the second alone.
    WriteFile(GetTVSeriesFolder() + "/000001/season0001.jpg", "season");
    CopyToClipboard(movie, true, false);
    // This removes the series folder of the original, so whatever the paste writes can only come
    // from the clipboard's own folder.
    RemoveCutMovie(movie);
    EXPECT_FALSE(QDir(GetTVSeriesFolder() + "/000001").exists());
    const int pasted = Paste();
    const QString folder = GetTVSeriesFolder() + QString::asprintf("/%06d", Store().movieId.Signed(pasted));
    EXPECT_EQ(ReadFile(folder + QString::asprintf("/%06d.dat", Store().movieId.Signed(pasted))), "series");
    EXPECT_EQ(ReadFile(folder + "/season0001.jpg"), "season");
    // The data file must be renamed, not copied beside its old name.
    EXPECT_FALSE(QFile::exists(folder + "/000001.dat"));
    TheMovieClipboard().RemoveAll();
    // The clipboard's folder on disk goes together with its last snapshots.
    EXPECT_FALSE(QDir(GetClipboardFolder()).exists());
}

TEST_F(MovieSnapshotTest, SwappingRecordsKeepsIdsAndFiles)
{
    const int a = AddMovie("A");
    const int b = AddMovie("B");
    Store().year[a] = "2001";
    WriteFile(GetCoversFolder() + "/000001.jpg", "a");
    MovieSnapshot first, second;
    // Both snapshots are loaded before either is stored, because the first Store overwrites slot
    // b.
    first.Load(a, false);
    second.Load(b, false);
    first.Store(b, -1, std::nullopt, false, true);
    second.Store(a, -1, std::nullopt, false, true);
    EXPECT_EQ(Store().title[a], "B");
    EXPECT_EQ(Store().title[b], "A");
    // The id moves with the record: slot a now holds "B" with id 2. Cover files are named by id,
    // so they stay correct without being moved.
    EXPECT_EQ(Store().movieId[a], 2u);
    EXPECT_EQ(Store().movieId[b], 1u);
    EXPECT_EQ(Store().year[b], "2001");
    // The running number belongs to the slot and not to the movie, so slot a keeps 1 after the
    // swap.
    EXPECT_EQ(Store().runningNumber[a], 1u);
    EXPECT_EQ(ReadFile(GetCoversFolder() + "/000001.jpg"), "a");
    EXPECT_FALSE(QFile::exists(GetCoversFolder() + "/000002.jpg"));
}

TEST_F(MovieSnapshotTest, EntriesThatNameNobodyAreLeftOutWithTheirRoles)
{
    const int movie = MakeSourceMovie();
    // The reference is still used after the database switch, since both databases are loaded into
    // the same store object.
    MovieStore& s = Store();
    // There are only two actors, so 7 lies past the end and -1 before the start. Dropping them
    // without "Ghost" and "Nobody" would shift "Mother" to the wrong cast entry.
    s.cast[movie] = "0,7,10000000,-1";
    s.characters[movie] = "Ripley|Ghost|Mother|Nobody";
    // Position 5 does not exist among two directors, so only "Ridley Scott" remains.
    s.directors[movie] = "5,0";
    CopyToClipboard(movie, false, true);
    ClearAllRecords();
    SwitchToDatabase("Second");
    const int pasted = Paste();
    EXPECT_EQ(s.actorNames.items(), (std::vector<QString>{"Alice", "Bob"}));
    EXPECT_EQ(s.cast[pasted], "0,10000000");
    EXPECT_EQ(s.characters[pasted], "Ripley|Mother");
    // "Someone Else" is not named by the movie and is not brought into the new database.
    EXPECT_EQ(s.directorNames.items(), (std::vector<QString>{"Ridley Scott"}));
    EXPECT_EQ(s.directors[pasted], "0");
}

TEST_F(MovieSnapshotTest, PicturesOfACollectionAlreadyThereStayItsOwn)
{
    const int movie = MakeSourceMovie();
    WriteJpeg(GetPostersFolder() + "/c999999.jpg", qRgb(0, 200, 200));
    CopyToClipboard(movie, false, true);
    ClearAllRecords();
    SwitchToDatabase("Second");
    // Here the source's id 999999 belongs to a different collection, while "Alien Collection" has
    // the id 999998. The movie must join by name, and its pictures must not land under the old
    // number.
    AddCollection("Other", 999999);
    AddCollection("Alien Collection", 999998);
    WriteJpeg(GetCoversFolder() + "/c999998.jpg", qRgb(250, 250, 250));
    // The bytes are kept before the paste so that any overwriting of the existing cover shows up
    // afterwards.
    const QByteArray ownCover = ReadFile(GetCoversFolder() + "/c999998.jpg");
    const QByteArray otherCover = "other collection";
    WriteFile(GetCoversFolder() + "/c999999.jpg", otherCover);

    const int pasted = Paste();
    EXPECT_EQ(Store().collectionId.Signed(pasted), 999998);
    EXPECT_EQ(ReadFile(GetCoversFolder() + "/c999998.jpg"), ownCover);
    EXPECT_EQ(ReadFile(GetCoversFolder() + "/c999999.jpg"), otherCover);
    // A picture the collection lacked is brought along.
    EXPECT_TRUE(QFile::exists(GetPostersFolder() + "/c999998.jpg"));
}

TEST_F(MovieSnapshotTest, CopyCutAndPasteOfASelection)
{
    MovieStore& s = Store();
    AddCollection("Trilogy", 999999);
    const int one = AddMovie("One");
    const int loose = AddMovie("Loose");
    const int two = AddMovie("Two");
    s.collectionId[one] = 999999;
    s.collectionId[two] = 999999;
    Settings().DeleteMediaFiles = 1;
    tree->writeFile("media/Loose.mkv", "video");
    s.location[loose] = tree->path("media/Loose.mkv");

    // The row of a collection stands for every member.
    EXPECT_EQ(CopyMoviesToClipboard({two}), 2);
    // Members are added in slot order, so "One" comes first although the row of "Two" was chosen.
    // A snapshot's record holds a single movie, at index 0.
    EXPECT_EQ(TheMovieClipboard().GetAt(0).Record().title[0], "One");
    EXPECT_TRUE(TheMovieClipboard().GetAt(0).IsCopy());
    EXPECT_EQ(TheMovieClipboard().GetSourceDatabase(), GetDatabaseFolder());
    // Inside the opened collection a row is one movie.
    Views().ShowCollectionRows = true;
    Views().OpenCollectionId = 999999;
    EXPECT_EQ(CopyMoviesToClipboard({two}), 1);
    // Default views close the collection again, so in the cut below one row once more stands for
    // all its members.
    Views() = MovieViews();

    // A cut removes the originals but never their media.
    Settings().Renumber = 1;
    // Resetting the flag ties the check after the cut to the cut alone.
    DatabaseModified = 0;
    // Two rows give three movies: "Loose" for itself, then "One" and "Two" for the collection.
    EXPECT_EQ(CutMoviesToClipboard({loose, one}), 3);
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_FALSE(TheMovieClipboard().GetAt(0).IsCopy());
    EXPECT_EQ(s.SlotCount(), 0);
    EXPECT_TRUE(QFile::exists(tree->path("media/Loose.mkv")));

    // Pasted before a slot, the movies keep their order and get new ids.
    const int first = AddMovie("First");
    const int last = AddMovie("Last");
    DatabaseModified = 0;
    // The insertion point is the slot of "Last", which moves from index 1 to 4 as three movies go
    // in before it. The variable last then no longer points to that movie.
    const QList<int> written = PasteMovieClipboard(last);
    EXPECT_EQ(written.size(), 3);
    QStringList titles;
    for (int slot = 0; slot < s.SlotCount(); ++slot)
        titles << s.title[slot];
    EXPECT_EQ(titles, (QStringList{"First", "Loose", "One", "Two", "Last"}));
    EXPECT_EQ(s.title[first], "First");
    // Running numbers follow the slots after an insertion, so index 4 has the number 5.
    EXPECT_EQ(s.runningNumber[4], 5u);
    QSet<quint32> ids;
    for (int slot = 0; slot < s.SlotCount(); ++slot)
        ids.insert(s.movieId[slot]);
    // The set drops duplicates, so a size of 5 proves that no two movies share an id.
    EXPECT_EQ(ids.size(), 5);
    // The originals were removed by the cut, so the pasted movies keep their plain titles.
    for (int slot : written)
        EXPECT_FALSE(s.title[slot].startsWith("Copy of")) << slot;
    EXPECT_EQ(s.collectionNames.size(), 1);
    EXPECT_EQ(DatabaseModified, 1);
}

// Valid positions run from 0 to GetCount() - 1; with one snapshot both 1 and -1 must throw.
TEST_F(MovieSnapshotTest, ClipboardPositionsAreChecked)
{
    const int movie = AddMovie("A");
    CopyToClipboard(movie, false, true);
    EXPECT_EQ(TheMovieClipboard().GetCount(), 1);
    EXPECT_NO_THROW(TheMovieClipboard().GetAt(0));
    EXPECT_THROW(TheMovieClipboard().GetAt(1), std::invalid_argument);
    EXPECT_THROW(TheMovieClipboard().GetAt(-1), std::invalid_argument);
}


TEST(MovieClipboardWithoutTemporaryFolder, ACutIsRefusedAndNothingIsMadeAtTheRoot)
{
    // Its own process: the private temporary folder is made once a process.
    TempTree tree;
    tree.writeFile(QStringLiteral("not-a-folder"), "x");
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The temporary folder lies where a file stands: no private folder can be made.
    environment.insert(QStringLiteral("TMPDIR"), tree.path(QStringLiteral("not-a-folder")));
    // The data and home folders point into the temporary tree as well, so the helper does not work
    // on the settings or databases of the user who runs the tests.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), tree.path(QStringLiteral("data")));
    environment.insert(QStringLiteral("HOME"), tree.path(QStringLiteral("home")));
    helper.setProcessEnvironment(environment);
    helper.setWorkingDirectory(tree.path());
    // The helper program must lie in the same folder as this test program.
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/collection_ClipboardWithoutTempChild"),
                 QStringList());
    // This also fails when the helper could not be started, not only after 30 seconds.
    ASSERT_TRUE(helper.waitForFinished(30000));
    ASSERT_EQ(helper.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(helper.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The helper prints one result a line: an empty clipboard folder, nothing cut, the movie still
    // in its slot under its title, the database not marked as changed, and the message for the
    // user.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("clipboard "), QStringLiteral("cut 0"), QStringLiteral("slots 1"),
                                  QStringLiteral("title Series"), QStringLiteral("modified 0"),
                                  QStringLiteral("message ") + ClipboardFolderMissingMessage()}));
    // Appending the folder's name to an empty temporary path would give this path at the root of
    // the file system.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/KIVOClipboard")));
}

} // namespace
