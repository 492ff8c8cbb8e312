// The database loader on files of version 80: what each key's sub-fields
// become, the refusals, and the copies it keeps.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/DatabaseFileText.h"
#include "collection/DatabaseKeptFiles.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "collection/RecoveryCopies.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {
// A version 80 file around the given movie objects and arrays (notation).
QString FileNotation(const QString& movies, const QString& actors = QStringLiteral("[]"),
                     const QString& version = QStringLiteral("80"), const QString& tags = QStringLiteral("[]"))
{
    // The multi-argument arg fills all four places in one pass, so a "%1" inside the movies or
    // actors text would stay as it is. The numbers in the text follow the argument list, not their
    // order on the page: tags are %4 but stand before the movies, %2.
    return QStringLiteral("{\n    \"version\": \"%1\",\n    \"custom-genres\": {},\n    \"collections\": [],\n"
                          "    \"tags\": %4,\n    \"movies\": [%2],\n    \"actors\": %3,\n"
                          "    \"directors\": [],\n    \"writers\": [],\n    \"composers\": []\n}\n")
        .arg(version, movies, actors, tags);
}

// Puts braces around key and value lines that the caller has already indented and separated with
// commas. Several movies are joined by the caller with ", " before they go to FileNotation.
QString Movie(const QString& pairs)
{
    return QStringLiteral("{\n") + pairs + QStringLiteral("\n    }");
}

// Builds an actor array with the indexes 0 to 9, so a cast entry of 9 names an actor and 17 does
// not. The tests that check cast entries depend on this count.
QString TenActors()
{
    QStringList elements;
    for (int i = 0; i < 10; ++i)
        elements.append(QStringLiteral("{\n        \"name\": \"Actor %1\"\n        }").arg(i));
    return QStringLiteral("[") + elements.join(QStringLiteral(", ")) + QStringLiteral("\n    ]");
}
} // namespace

// Ties a load to the store it fills: a test writes a file into the data folder, loads it without
// the user-interface form, and then reads the columns through s. The tests that need messages or
// the damaged copy call LoadDatabase instead.
class DatabaseLoaderTest : public DatabaseTest
{
protected:
    // Writes over whatever stands at DatabasePath() before loading, so a test that has saved a
    // file there and wants that one read must use LoadFile. The status is returned unchecked; each
    // caller has to assert it before trusting the columns.
    DatabaseLoadResult Load(const QString& notation, bool keepGoodCopy = false)
    {
        WriteDatabaseNotation(DatabasePath(), notation);
        DatabaseLoadRequest request;
        request.path = DatabasePath();
        request.keepGoodCopy = keepGoodCopy;
        return LoadDatabaseFile(request);
    }
    // Loads a file that is already on disk and leaves its bytes alone. The good-copy fields of the
    // request keep their defaults.
    static DatabaseLoadResult LoadFile(const QString& path)
    {
        DatabaseLoadRequest request;
        request.path = path;
        return LoadDatabaseFile(request);
    }
    // Bound once for the whole test, so it depends on a load filling the same store object rather
    // than putting a new one in its place.
    MovieStore& s = Store();
};

// Checks one value or more for many of the columns, so a sub-field read one place off shows up
// here. Slot 1 is a free slot between real movies, which is why its title is empty while its
// running number is still 2.
TEST_F(DatabaseLoaderTest, GoldenFileLoadsIntoTheStore)
{
    const DatabaseLoadResult result = Load(ReadGoldenNotation("small-v80.txt"));
    ASSERT_EQ(result.status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(result.version, 80);
    EXPECT_EQ(DatabaseVersion, 80);
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_EQ(LoadingDatabase, 0);

    EXPECT_EQ(s.customGenres[3], QStringLiteral("Anime"));
    EXPECT_EQ(s.customServices[5], QStringLiteral("Tape"));
    EXPECT_EQ(s.collectionSortNames[1], QString());
    EXPECT_EQ(s.collectionIds.Signed(1), 999998);
    EXPECT_EQ(s.tagNames[1], QStringLiteral("To \"watch\""));
    // The expected colour is taken from the settings rather than written as a number, so the check
    // holds whatever label colour is set.
    EXPECT_EQ(s.tagColors[1], quint32(Settings().LabelsColor));
    EXPECT_EQ(s.actorKeys[1], QString());
    EXPECT_EQ(s.directorNames.size(), 2);
    EXPECT_EQ(s.writerNames.size(), 0);

    ASSERT_EQ(s.SlotCount(), 4);
    EXPECT_EQ(s.title[0], QStringLiteral("The Movie"));
    EXPECT_EQ(s.collectionId.Signed(0), 999999);
    EXPECT_EQ(s.resolution[0], QStringLiteral("1920×1080 (BLURAY)"));
    EXPECT_EQ(s.location[0], QStringLiteral("C:\\Movies\\x.mkv"));
    EXPECT_EQ(s.flags[0], 772u);
    EXPECT_EQ(s.movieId[0], 17u);
    EXPECT_EQ(s.imdbId[0], QStringLiteral("1234567"));
    EXPECT_EQ(s.top250[0], 5u);
    EXPECT_EQ(s.plot[0], QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(s.tagline[0], QStringLiteral("Big [fun]"));
    EXPECT_EQ(s.tags[0], QStringLiteral("1,2"));
    EXPECT_EQ(s.caseType[0], 2u);
    EXPECT_EQ(s.medium[0], 3u);
    // The packed number holds the cinema times 100000, the service times 100 and the source:
    // 100013 is cinema 1, service 0, source 13. SubFieldRules shows what happens to parts that are
    // out of range.
    EXPECT_EQ(s.source[0], 100013u);
    EXPECT_EQ(s.scores[0], 85072081u);
    // The entry 10000001 stays, although plain indexes past the end of the actor list are dropped
    // on load. The text has ten characters, so the characters column below gets nine separators.
    EXPECT_EQ(s.cast[0], QStringLiteral("0,10000001"));
    // Characters are padded to the length of the cast text in characters.
    EXPECT_EQ(s.characters[0], QStringLiteral("Hero|Voice||||||||"));
    EXPECT_EQ(s.customField1[0], QStringLiteral("Shelf 3"));

    EXPECT_EQ(s.title[1], QString());
    EXPECT_EQ(s.runningNumber[1], 2u);
    EXPECT_EQ(s.title[2], QStringLiteral("He said \"Hi\" {x} [y]"));
    EXPECT_EQ(s.resolution[2], QStringLiteral("1080P"));
    EXPECT_EQ(s.videoFormat[2], 0u);
    EXPECT_EQ(s.version.Signed(2), -1);
    // Here "#" is a real title. A title written in the file as a bare "#" marks a free slot, as
    // FreeSlotsAndRunningNumbers shows, so the two must stay distinguishable.
    EXPECT_EQ(s.title[3], QStringLiteral("#"));
    EXPECT_EQ(s.resolution[3], QStringLiteral("1080p"));
    EXPECT_EQ(s.medium[3], 0u);
    EXPECT_EQ(s.caseType[3], 2u);
    EXPECT_EQ(s.runningNumber[3], 4u);
    EXPECT_EQ(LastMovieId, 19);
    // The free slot 1 counts as a row only while reserved positions are shown, so four slots give
    // either four rows or three.
    EXPECT_EQ(Views().AllMovieRows.size(), Settings().ShowReservedPositions ? 4 : 3);
}

// Compares the second save with the first, not with the golden file, because the first save may
// write the same content in another form. A value that a load changes or loses and a save writes
// out makes the two differ.
TEST_F(DatabaseLoaderTest, SaveLoadSaveIsStable)
{
    ASSERT_EQ(Load(ReadGoldenNotation("small-v80.txt")).status, DatabaseLoadStatus::Loaded);
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    const QByteArray first = ReadBytes(DatabasePath());
    ASSERT_EQ(LoadFile(DatabasePath()).status, DatabaseLoadStatus::Loaded);
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    EXPECT_EQ(ReadBytes(DatabasePath()), first);
}

TEST_F(DatabaseLoaderTest, SubFieldRules)
{
    // Each value mixes empty, marked and out-of-range sub-fields, so that one movie covers many
    // rules. The ratings are hexadecimal: 3E8 is 1000, FF is 255, 7F8 is 2040 and FFFFF is
    // 1048575.
    const QString movie = Movie(QStringLiteral(
        "        \"title\": \"#A␞␞␞\",\n"
        "        \"year\": \"␞<1␞␞␞␞25␞@3␞␞␞␞␞␞␞␞\",\n"
        "        \"genres\": \"␞tt1234567|5␞<date␞␞0\",\n"
        "        \"cast\": \"3,5␞A|B\",\n"
        "        \"rating\": \"3E8␞FF␞7F8␞FFFFF␞␞␞␞␞␞␞\""));
    // A second movie keeps the first (whose title reads as empty) from being
    // a trailing free slot.
    const QString next = Movie(QStringLiteral("        \"title\": \"Next␞␞␞-1\""));
    ASSERT_EQ(Load(FileNotation(movie + QStringLiteral(", ") + next, TenActors())).status,
              DatabaseLoadStatus::Loaded);
    ASSERT_EQ(s.SlotCount(), 2);
    EXPECT_EQ(s.title[0], QString());
    EXPECT_EQ(s.directors[0], QString());
    EXPECT_EQ(s.aspectRatio[0], 0u);
    // This text stands nowhere in the movie above: the loader builds it from a short code in the
    // "year" value.
    EXPECT_EQ(s.resolution[0], QStringLiteral("1920×1080 (BLURAY)"));
    // One sub-field, "tt1234567|5", fills two columns: the id loses its "tt", and the number after
    // the bar becomes the Top 250 place.
    EXPECT_EQ(s.imdbId[0], QStringLiteral("1234567"));
    EXPECT_EQ(s.top250[0], 5u);
    EXPECT_EQ(s.dateAdded[0], QString());
    EXPECT_EQ(s.season[0], QStringLiteral("!"));
    EXPECT_EQ(s.cast[0], QStringLiteral("3,5"));
    // The cast text "3,5" has three characters, so the names are padded to three parts, which
    // takes two separators: "A|B" becomes "A|B|".
    EXPECT_EQ(s.characters[0], QStringLiteral("A|B|"));
    // The two ratings have different limits: 1000 is kept here as it stands, while the user rating
    // of 255 is brought down to 100.
    EXPECT_EQ(s.imdbRating[0], 1000u);
    EXPECT_EQ(s.userRating[0], 100u);
    // 7F8 is 2040, which splits into case 2 and medium 40. The case is kept, and the medium, being
    // out of range, becomes 0 without spoiling the case.
    EXPECT_EQ(s.caseType[0], 2u);
    EXPECT_EQ(s.medium[0], 0u);
    // FFFFF = 1048575: cinema 10, service 485 (out of range), source 75 (out of range).
    EXPECT_EQ(s.source[0], 1000000u);
    // No "plot", "tagline", "loaned" or "custom-fields" key.
    EXPECT_EQ(s.plot[0], QString());
    EXPECT_EQ(s.webLink[0], QString());
    EXPECT_EQ(s.loan[0], QString());
    EXPECT_EQ(s.customField2[0], QString());
}

// With no "year" or "rating" key the numbers must be a plain 0. For the version this differs from
// the -1 that a file can give, as slot 2 of the golden file shows.
TEST_F(DatabaseLoaderTest, AMissingYearGivesZeroNumbers)
{
    ASSERT_EQ(Load(FileNotation(Movie(QStringLiteral("        \"title\": \"Only a title␞␞␞-1\"")))).status,
              DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.videoFormat[0], 0u);
    EXPECT_EQ(s.aspectRatio[0], 0u);
    EXPECT_EQ(s.version[0], 0u);
    EXPECT_EQ(s.discCount[0], 0u);
    EXPECT_EQ(s.runningTime[0], 0u);
    EXPECT_EQ(s.scores[0], 0u);
}

TEST_F(DatabaseLoaderTest, CastEntriesOutsideTheActorsAreRemoved)
{
    // Cleared first so that the 1 expected at the end can come from nothing but this load.
    DatabaseModified = 0;
    ASSERT_EQ(Load(FileNotation(Movie(QStringLiteral("        \"title\": \"x␞␞␞-1\",\n"
                                                     "        \"cast\": \"2,17,4,99␞\"")),
                                TenActors()))
                  .status,
              DatabaseLoadStatus::Loaded);
    // With ten actors the entries 17 and 99 point at nobody and go, while 2 and 4 keep their
    // order. The store then no longer matches the file, so the load marks the database as
    // modified.
    EXPECT_EQ(s.cast[0], QStringLiteral("2,4"));
    EXPECT_EQ(DatabaseModified, 1);
}

TEST_F(DatabaseLoaderTest, FreeSlotsAndRunningNumbers)
{
    // With reserved positions hidden, the row list must skip the free slot 1 and hold just the
    // slots 0 and 2.
    Settings().ShowReservedPositions = 0;
    const QString movies = Movie(QStringLiteral("        \"title\": \"A␞␞␞-1\"")) + QStringLiteral(", ")
                           + Movie(QStringLiteral("        \"title\": \"#\"")) + QStringLiteral(", ")
                           + Movie(QStringLiteral("        \"title\": \"B␞␞␞-1\"")) + QStringLiteral(", ")
                           + Movie(QStringLiteral("        \"title\": \"#\""));
    ASSERT_EQ(Load(FileNotation(movies)).status, DatabaseLoadStatus::Loaded);
    ASSERT_EQ(s.SlotCount(), 3); // the free slot at the end is not kept
    EXPECT_EQ(s.title[1], QString());
    // The free slot in the middle has to stay in the store: running numbers follow the slot, so
    // dropping it would turn B from number 3 into number 2.
    EXPECT_EQ(s.runningNumber[2], 3u);
    EXPECT_EQ(Views().AllMovieRows.items(), (std::vector<qint32>{0, 2}));
}

namespace {
// Where every column's elements are, to see whether an append moved them.
std::vector<const void*> ColumnPlaces()
{
    // Takes the address of each column's first element, in the order ForEachColumn visits them.
    // The addresses serve for comparison and must not be read through, as a later append may have
    // moved the elements.
    std::vector<const void*> places;
    Store().ForEachColumn([&places](auto& column) { places.push_back(column.items().data()); });
    return places;
}

// How many columns are no longer where they were.
int MovedColumns(const std::vector<const void*>& before)
{
    // Compares position by position, which works because ForEachColumn visits the columns in the
    // same order each time.
    const std::vector<const void*> now = ColumnPlaces();
    int moved = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        moved += now[i] != before[i] ? 1 : 0;
    return moved;
}
} // namespace

TEST_F(DatabaseLoaderTest, RecordsAddedAfterALoadFillRoomTheLoadLeft)
{
    // A small file and one large enough that a sixteenth is more than 256.
    for (const int movies : {3, 6000}) {
        SCOPED_TRACE(movies);
        QStringList objects;
        for (int i = 0; i < movies; ++i)
            objects.append(Movie(QStringLiteral("        \"title\": \"T%1␞␞␞-1\"").arg(i)));
        ASSERT_EQ(Load(FileNotation(objects.join(QStringLiteral(", ")))).status, DatabaseLoadStatus::Loaded);
        ASSERT_EQ(s.SlotCount(), movies);
        ASSERT_TRUE(s.ColumnSizesAgree());
        const std::vector<const void*> before = ColumnPlaces();
        // Repeats the loader's rule for spare room, so the two must be changed together. For 3
        // movies a sixteenth is 0 and the room is 256; for 6000 it is 375.
        const int room = std::max(256, movies / 16);
        AppendDefaultRecord();
        EXPECT_EQ(MovedColumns(before), 0) << "the first record added moved the columns";
        // One record was added above, so room - 1 more fill the spare room exactly: 259 slots for
        // the small file and 6375 for the large one. The next record no longer fits.
        AppendDefaultRecords(room - 1);
        EXPECT_EQ(MovedColumns(before), 0);
        ASSERT_EQ(s.SlotCount(), movies + room);
        EXPECT_TRUE(s.ColumnSizesAgree());
        EXPECT_EQ(s.runningNumber[movies + room - 1], quint32(movies + room));

        // Past the room every column grows once, on several threads, to
        // twice its room, and keeps its records.
        ParallelPartMinimumOverride().Set(1);
        const std::vector<const void*> full = ColumnPlaces();
        // The columns are full, so these five records force each of them to grow. The part minimum
        // of 1 makes even the small store take the threaded way, and it is reset before the checks
        // so that no failure can leave it set.
        AppendDefaultRecords(5);
        ParallelPartMinimumOverride().Set(std::nullopt);
        EXPECT_EQ(MovedColumns(full), int(full.size()));
        ASSERT_TRUE(s.ColumnSizesAgree());
        EXPECT_EQ(s.title[movies - 1], QStringLiteral("T%1").arg(movies - 1));
        EXPECT_EQ(s.runningNumber[movies + room + 4], quint32(movies + room + 5));
        const std::vector<const void*> grown = ColumnPlaces();
        // Five of the new places are already taken, so this fills the doubled room to its last
        // place: for the small file 264 + 254 = 518 = 2 * 259. Any smaller growth would move the
        // columns again.
        AppendDefaultRecords(movies + room - 5);
        EXPECT_EQ(MovedColumns(grown), 0) << "the grown room was not twice the old";
        EXPECT_EQ(s.SlotCount(), 2 * (movies + room));
    }
}

TEST_F(DatabaseLoaderTest, EscapesInHandWrittenFiles)
{
    const QString movie = Movie(QStringLiteral("        \"title\": \"Caf\\u00E9 caf\\u00e9 <DQ>x<DQ>␞␞␞-1\""));
    ASSERT_EQ(Load(FileNotation(movie)).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.title[0], QStringLiteral("Café caf\\u00e9 \"x\""));
}

TEST_F(DatabaseLoaderTest, AFileWithoutByteOrderMarkIsReadAsUtf8)
{
    WriteBytes(DatabasePath(),
               DbTextFromNotation(FileNotation(Movie(QStringLiteral("        \"title\": \"Amélie␞␞␞-1\""))))
                   .toUtf8());
    // toUtf8 puts no mark in front, so the loader has to settle on UTF-8 from the missing mark.
    // The é takes two bytes in UTF-8, so reading them in a one-byte encoding would show in the
    // title.
    ASSERT_EQ(LoadFile(DatabasePath()).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.title[0], QStringLiteral("Amélie"));
}

TEST_F(DatabaseLoaderTest, ANewerFileIsRefusedBeforeAnythingIsCleared)
{
    // The store is filled first so that there is something to lose: the checks below tell a
    // refusal made before clearing from one made after it.
    BuildSmallStore();
    DatabaseModified = 1;
    ASSERT_EQ(WriteDatabase(DataFolder() + QStringLiteral("/lastknowngood.dat"), true, false),
              DatabaseSaveStatus::Saved);
    // The load below asks for a good copy to be kept, so these bytes show that a refused file does
    // not replace the older copy.
    const QByteArray goodCopy = ReadBytes(DataFolder() + QStringLiteral("/lastknowngood.dat"));

    const DatabaseLoadResult result =
        Load(FileNotation(Movie(QStringLiteral("        \"title\": \"New␞␞␞-1\"")), QStringLiteral("[]"),
                          QStringLiteral("81")),
             true);
    EXPECT_EQ(result.status, DatabaseLoadStatus::TooNew);
    EXPECT_EQ(result.version, 81);
    EXPECT_EQ(s.SlotCount(), 4);
    EXPECT_EQ(s.title[0], QStringLiteral("The Movie"));
    EXPECT_EQ(LoadingDatabase, 0);
    EXPECT_EQ(ReadBytes(DataFolder() + QStringLiteral("/lastknowngood.dat")), goodCopy);
    EXPECT_EQ(DatabaseLoadMessage(result.status),
              QStringLiteral("Incompatible database found. Unable to read.\n\rPlease update to the latest version of KIVO."));

    // This run does not save over the newer file.
    const QByteArray newer = ReadBytes(DatabasePath());
    // The refusal has marked the path as kept, so a save to it returns 0 and leaves the bytes
    // alone. Without that mark the older program would overwrite a collection it cannot read.
    EXPECT_EQ(SaveDatabase(DatabasePath(), false, false), 0);
    EXPECT_EQ(ReadBytes(DatabasePath()), newer);
    EXPECT_TRUE(IsDatabaseFileKept(DatabasePath()));

    // The user-interface form shows the message.
    EXPECT_FALSE(LoadDatabase(DatabasePath(), false, false, false));
    // Exactly one message, though the file was also loaded and a save was refused above: neither
    // LoadDatabaseFile nor that save reported anything through messages.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Incompatible database found.")));
}

TEST_F(DatabaseLoaderTest, AnUnreadableFileChangesNothing)
{
    // A missing file gives Unreadable, not Damaged, and the four records show that the store was
    // not cleared before the file was found to be missing.
    BuildSmallStore();
    DatabaseLoadRequest request;
    request.path = DataFolder() + QStringLiteral("/missing.dat");
    EXPECT_EQ(LoadDatabaseFile(request).status, DatabaseLoadStatus::Unreadable);
    EXPECT_EQ(s.SlotCount(), 4);
}

// The copy made beside a load replaces the older good copy only when kept,
// and leaves no file of its own behind either way.
TEST_F(DatabaseLoaderTest, AGoodCopyMadeBesideTheLoadTakesThePlaceOnlyWhenKept)
{
    const QString good = DataFolder() + QStringLiteral("/lastknowngood.dat");
    // The five bytes are a byte-order mark and three letters, not a database. The copier does not
    // judge what it copies; that decision belongs to the load, which then calls Keep or Drop.
    WriteBytes(DatabasePath(), QByteArray("\xFF\xFEnew", 5));
    WriteBytes(good, QByteArray("\xFF\xFEold", 5));
    {
        LastKnownGoodCopyInBackground dropped;
        dropped.Drop();
    }
    {
        LastKnownGoodCopyInBackground abandoned; // a load that threw
    }
    EXPECT_EQ(ReadBytes(good), QByteArray("\xFF\xFEold", 5));
    EXPECT_FALSE(QFileInfo::exists(good + QStringLiteral(".new")));
    {
        LastKnownGoodCopyInBackground kept;
        EXPECT_TRUE(kept.Keep());
    }
    EXPECT_EQ(ReadBytes(good), QByteArray("\xFF\xFEnew", 5));
    EXPECT_FALSE(QFileInfo::exists(good + QStringLiteral(".new")));
}

// The copy beside a load waits for the decision: until the load has ended
// it writes nothing into the folder (it would take cores and memory
// bandwidth from the load), and a copy dropped before the decision never
// wrote anything.
TEST_F(DatabaseLoaderTest, AGoodCopyWritesNothingBeforeItIsKept)
{
    const QString good = DataFolder() + QStringLiteral("/lastknowngood.dat");
    WriteBytes(DatabasePath(), QByteArray("\xFF\xFEnew", 5));
    WriteBytes(good, QByteArray("\xFF\xFEold", 5));
    const QDir folder(DataFolder());
    // Lists hidden files too and sorts by name, so two lists are equal exactly when the folder
    // holds the same names. Contents are not compared, which is why the good copy's bytes are
    // checked separately.
    const auto entries = [&folder] {
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList before = entries();
    // Long enough for a copy of a few bytes that began at once to show its
    // passing file.
    const auto folderStaysAsItWas = [&] {
        QElapsedTimer waited;
        waited.start();
        // Looks every 2 ms for 300 ms and stops at the first change. A single look at the end
        // would miss a passing file that had already been renamed or removed.
        while (waited.elapsed() < 300) {
            if (entries() != before)
                return false;
            QThread::msleep(2);
        }
        return true;
    };
    {
        LastKnownGoodCopyInBackground undecided;
        EXPECT_TRUE(folderStaysAsItWas()) << entries().join(u' ').toStdString();
        EXPECT_EQ(ReadBytes(good), QByteArray("\xFF\xFEold", 5));
        EXPECT_TRUE(undecided.Keep());
    }
    EXPECT_EQ(ReadBytes(good), QByteArray("\xFF\xFEnew", 5));
    // The good copy existed before, so replacing it changes no name; an extra entry here would be
    // a passing file left behind.
    EXPECT_EQ(entries(), before);
}

TEST_F(DatabaseLoaderTest, LastKnownGoodCopyOnlyFromAWholeLoadOfKivoDat)
{
    const QString good = DataFolder() + QStringLiteral("/lastknowngood.dat");
    ASSERT_EQ(Load(ReadGoldenNotation("small-v80.txt"), true).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(ReadBytes(good), ReadBytes(DatabasePath()));

    // A backup read in place of kivo.dat (the recovery choice) leaves the
    // good copy alone, even though kivo.dat is then broken.
    const QByteArray goodBefore = ReadBytes(good);
    // kivo.dat now differs from the good copy and could not be loaded. A copy wrongly taken from
    // request.path instead of the file that was read would therefore show in the last check.
    WriteBytes(DatabasePath(), QByteArray("\xFF\xFE{", 3));
    const QString backup = DataFolder() + QStringLiteral("/backup.dat");
    WriteDatabaseNotation(backup, ReadGoldenNotation("empty-v80.txt"));
    DatabaseLoadRequest request;
    request.path = DatabasePath();
    request.readInstead = backup;
    request.keepGoodCopy = true;
    const DatabaseLoadResult result = LoadDatabaseFile(request);
    EXPECT_EQ(result.status, DatabaseLoadStatus::Loaded);
    // pathRead names the file that was really read, not the one in request.path. The empty store
    // confirms it, since the backup holds no movies.
    EXPECT_EQ(result.pathRead, backup);
    EXPECT_EQ(s.SlotCount(), 0);
    EXPECT_EQ(ReadBytes(good), goodBefore);
}

// The start-up's load hands its last-known-good copy over instead of waiting
// for it: the copy is of the file that was loaded even when a save replaces
// "kivo.dat" before the copy ends, it is in place once waited for, and no
// passing file is left beside it.
TEST_F(DatabaseLoaderTest, AGoodCopyFinishedLaterIsOfTheLoadedFile)
{
    const QString good = DataFolder() + QStringLiteral("/lastknowngood.dat");
    const auto loadLater = [&] {
        DatabaseLoadRequest request;
        request.path = DatabasePath();
        request.keepGoodCopy = true;
        request.goodCopyLater = true;
        return LoadDatabaseFile(request).status;
    };
    BuildSmallStore();
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    const QByteArray loaded = ReadBytes(DatabasePath());
    ASSERT_EQ(loadLater(), DatabaseLoadStatus::Loaded);
    // Any change would do: it makes the second save differ from the loaded file. The ASSERT_NE
    // below makes sure of it, because with equal bytes the test could not tell which file was
    // copied.
    Store().collectionNames[0] = QStringLiteral("Saved after the load");
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    ASSERT_NE(ReadBytes(DatabasePath()), loaded);
    // The good copy must not be read before this call, as the load may return while its copy is
    // still being made.
    WaitForLastKnownGoodCopy();
    EXPECT_EQ(ReadBytes(good), loaded);

    // A second load waits for nothing left over and hands over its own copy.
    const QByteArray saved = ReadBytes(DatabasePath());
    // Two loads with no wait between them: the second has to cope with the copy the first one
    // handed over, and the result must still be whole.
    ASSERT_EQ(loadLater(), DatabaseLoadStatus::Loaded);
    ASSERT_EQ(loadLater(), DatabaseLoadStatus::Loaded);
    WaitForLastKnownGoodCopy();
    EXPECT_EQ(ReadBytes(good), saved);

    // A damaged file puts no copy in place.
    WriteBytes(DatabasePath(), saved.left(saved.size() / 2));
    EXPECT_EQ(loadLater(), DatabaseLoadStatus::Damaged);
    WaitForLastKnownGoodCopy();
    EXPECT_EQ(ReadBytes(good), saved);
    // The "?" asks for at least one character after the name, so the good copy itself does not
    // match, but any passing file named after it does.
    const QStringList passing = QDir(DataFolder()).entryList({QStringLiteral("lastknowngood.dat?*")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(passing.isEmpty()) << passing.join(u' ').toStdString();
}

TEST_F(DatabaseLoaderTest, TagAndCollectionNamesWithQuotesStayWhole)
{
    BuildSmallStore();
    // Quotation marks and braces also give the file its structure, so a name written without
    // escaping them would end early or upset the brace count.
    Store().collectionNames[0] = QStringLiteral("The \"Best\" {of}");
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    ASSERT_EQ(LoadFile(DatabasePath()).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.tagNames[1], QStringLiteral("To \"watch\""));
    EXPECT_EQ(s.collectionNames[0], QStringLiteral("The \"Best\" {of}"));
}

TEST_F(DatabaseLoaderTest, AKivoDatCutShortIsRefusedAndTheGoodCopyLoadsInstead)
{
    BuildSmallStore();
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    const QByteArray whole = ReadBytes(DatabasePath());
    DatabaseLoadRequest open;
    open.path = DatabasePath();
    open.keepGoodCopy = true;
    ASSERT_EQ(LoadDatabaseFile(open).status, DatabaseLoadStatus::Loaded);
    const QString good = GetDatabaseFolder() + QStringLiteral("/lastknowngood.dat");
    const QString damaged = GetDatabaseFolder() + QStringLiteral("/damaged.dat");
    ASSERT_EQ(ReadBytes(good), whole);

    // Skips the two bytes of the mark and reads the rest as 16-bit units, which gives positions in
    // characters for the cuts below.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(whole.constData() + 2),
                                            (whole.size() - 2) / 2);
    // Turns a character position into a byte count: two bytes for the mark and two for each
    // character, so a mark found at 10 cuts after 22 bytes.
    const auto cutBefore = [&](const QString& mark) { return whole.left(2 + 2 * text.indexOf(mark)); };
    struct Cut
    {
        const char* where;
        QByteArray bytes;
    };
    // The closing line is a brace, CR and LF, three characters or 6 bytes. "| 1" makes the count
    // odd, 500 becoming 501, so that cut also splits a character in two.
    const Cut cuts[] = {
        {"inside the movies", cutBefore(QStringLiteral("He said"))},
        {"before the actors", cutBefore(QStringLiteral("    \"actors\""))},
        {"before the composers", cutBefore(QStringLiteral("    \"composers\""))},
        {"before the closing line", whole.left(whole.size() - 6)},
        {"an odd number of bytes", whole.left((whole.size() / 2) | 1)},
        {"only the byte-order mark", whole.left(2)},
        {"nothing", QByteArray()},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.where);
        WriteBytes(DatabasePath(), cut.bytes);
        // The copy from the round before must go, or the check of damaged.dat could pass on old
        // bytes when this round wrote none.
        QFile::remove(damaged);
        messages.clear();
        EXPECT_FALSE(LoadDatabase(DatabasePath(), true, false, false));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The database is damaged")));
        // Nothing was loaded in part, the good copy is kept, the cut file is kept aside.
        EXPECT_EQ(s.SlotCount(), 4);
        EXPECT_EQ(s.title[0], QStringLiteral("The Movie"));
        EXPECT_EQ(LoadingDatabase, 0);
        EXPECT_EQ(ReadBytes(good), whole);
        EXPECT_EQ(ReadBytes(damaged), cut.bytes);

        // The good copy is loaded from its own path, with no request to keep a copy, the way a
        // recovery would do it. It also fills the store again for the next round.
        DatabaseLoadRequest fallback;
        fallback.path = good;
        ASSERT_EQ(LoadDatabaseFile(fallback).status, DatabaseLoadStatus::Loaded);
        EXPECT_EQ(s.SlotCount(), 4);
    }

    // A whole file with extra blank lines after its closing line still loads.
    WriteBytes(DatabasePath(), whole + DbFileBytes(QStringLiteral("\r\n\r\n")).mid(2));
    // The blank lines went in without a mark of their own, as mid(2) cut it off; a second mark in
    // the middle would have been a stray character after the closing line.
    EXPECT_TRUE(LoadDatabase(DatabasePath(), true, false, false));
}

TEST_F(DatabaseLoaderTest, AMovieArrayThatIsNeverClosedIsDamaged)
{
    BuildSmallStore();
    QString golden = DbTextFromNotation(ReadGoldenNotation("small-v80.txt"));
    // The "]" that ends the movies is lost: the next "]" belongs to the actors.
    golden.replace(QStringLiteral("    }],\r\n"), QStringLiteral("    },\r\n"));
    WriteBytes(DatabasePath(), DbFileBytes(golden));
    EXPECT_EQ(LoadFile(DatabasePath()).status, DatabaseLoadStatus::Damaged);
    EXPECT_EQ(s.SlotCount(), 4);
    // The store's own actors are still there as well, so the damage was found before any list was
    // cleared, not just before the movies were.
    EXPECT_EQ(s.actorNames.size(), 3);
}

TEST_F(DatabaseLoaderTest, LineEndsOtherThanCrLfReadTheSame)
{
    const QString crlf = DbTextFromNotation(ReadGoldenNotation("small-v80.txt"));
    for (const QString& lineEnd : {QStringLiteral("\n"), QStringLiteral("\r")}) {
        QString other = crlf;
        other.replace(QStringLiteral("\r\n"), lineEnd);
        WriteBytes(DatabasePath(), DbFileBytes(other));
        ASSERT_EQ(LoadFile(DatabasePath()).status, DatabaseLoadStatus::Loaded);
        ASSERT_EQ(s.SlotCount(), 4);
        // The line break inside the plot comes out as CR LF whichever line end the file uses, so
        // the stored text does not depend on who wrote the file.
        EXPECT_EQ(s.plot[0], QStringLiteral("Line one\r\nLine two"));
        EXPECT_EQ(s.title[3], QStringLiteral("#"));
    }
}

// The text read in place through a mapping, with its line ends checked in
// parts on threads of their own, is the text the copying read gives: a line
// end other than CR LF anywhere (at a seam of the parts too) sends the file
// the copying way.
TEST_F(DatabaseLoaderTest, TheMappedTextIsTheTextReadByCopying)
{
    const QString crlf = DbTextFromNotation(ReadGoldenNotation("small-v80.txt"));
    QString longText = crlf;
    // Adds a long run of plain letters, so that the text is large enough for several parts and the
    // first seam falls among the x's.
    longText.insert(longText.indexOf(QStringLiteral("Line one")), QString(40000, u'x'));
    ParallelPartMinimumOverride().Set(1);
    const int parts = ParallelPartCount(longText.size() / 4096);
    ASSERT_GE(parts, 2) << "the check runs in one part";
    const qsizetype seam = longText.size() / parts; // where the second part begins
    // A line end planted on either side of the seam must replace an ordinary letter. If the seam
    // moved out of the run, the seam cases would no longer test what their names say.
    ASSERT_EQ(longText.mid(seam - 1, 2), QStringLiteral("xx"));
    struct Case
    {
        const char* name;
        qsizetype at; // where a lone line end replaces a character; -1: none
        QChar lineEnd;
    };
    const Case cases[] = {
        {"CR LF lines", -1, u'\n'},
        {"a lone LF at the start", 0, u'\n'},
        {"a lone LF beginning a part", seam, u'\n'},
        {"a lone CR ending a part", seam - 1, u'\r'},
        {"a lone LF in the middle", 20001, u'\n'},
        {"a lone CR near the end", longText.size() - 4, u'\r'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = longText;
        // This may destroy a brace or a key, which does no harm: both ways of reading deliver text
        // and do not judge it as a database.
        if (c.at >= 0)
            text[c.at] = c.lineEnd;
        WriteBytes(DatabasePath(), DbFileBytes(text));
        QString copied;
        ASSERT_TRUE(ReadDatabaseText(DatabasePath(), copied));
        // Lives for one round, so the mapping is gone before the next round writes the same file
        // again.
        DatabaseFileText mapped;
        ASSERT_TRUE(mapped.Read(DatabasePath()));
        EXPECT_TRUE(mapped.View() == copied);
        EXPECT_TRUE(mapped.FileUnchanged());
        // Only the case without a planted line end gives back exactly the text that was written.
        // In the others the copying read changes the lone line end, so the result has to differ.
        EXPECT_EQ(c.at < 0, copied == text);
    }
    ParallelPartMinimumOverride().Set(std::nullopt);
}

// Another program cuts kivo.dat short, or writes into it, while it is read:
// the load ends as unreadable with the store empty, no crash, and the last
// good copy stays as it was; the next load of the whole file is normal.
TEST_F(DatabaseLoaderTest, AFileChangedWhileItIsReadIsNotTakenForTheCollection)
{
    // The plots alone take 600 * 700 * 2 = 840000 bytes, so a cut at 20000 bytes falls far inside
    // the movies.
    for (int i = 0; i < 600; ++i) {
        const int slot = AddMovieRecord();
        s.title[slot] = QStringLiteral("Movie %1").arg(i);
        s.plot[slot] = QString(700, QChar(u'a' + i % 26));
    }
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    const QByteArray whole = ReadBytes(DatabasePath());
    const QString good = DataFolder() + QStringLiteral("/lastknowngood.dat");
    WriteBytes(good, QByteArray("\xFF\xFEold", 5));
    const QString path = DatabasePath();
    const std::function<void(const QString&)> changes[] = {
        [](const QString& read) { ASSERT_TRUE(QFile::resize(read, 20000)); },
        [](const QString& read) { ASSERT_TRUE(QFile::resize(read, 0)); },
        [](const QString& read) {
            QFile file(read);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek(file.size() / 2));
            ASSERT_EQ(file.write("\0\0\0\0", 4), 4);
            // The bytes must reach the file before its time is set, since a later write would put
            // the current time back. The size stays the same in this case, so the hour-old time is
            // what marks the file as changed.
            ASSERT_TRUE(file.flush());
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
        },
    };
    for (const auto& change : changes) {
        WriteBytes(path, whole);
        // Makes the change in the middle of the load, from inside it. An ASSERT that fails in the
        // function ends just that function, and the load still runs on to its status.
        DatabaseJudgedHook().Set(change);
        DatabaseLoadRequest request;
        request.path = path;
        request.keepGoodCopy = true;
        const DatabaseLoadStatus status = LoadDatabaseFile(request).status;
        // Taken away before the checks, so that the change cannot strike a later load.
        DatabaseJudgedHook().Set(std::nullopt);
        EXPECT_EQ(status, DatabaseLoadStatus::Unreadable);
        // Unlike a damaged file, which is refused with the store untouched, this change comes
        // after the file was judged, when the old records are already gone. Empty is the required
        // result, rather than a partly filled store.
        EXPECT_EQ(s.SlotCount(), 0);
        EXPECT_EQ(ReadBytes(good), QByteArray("\xFF\xFEold", 5));
    }
    WriteBytes(path, whole);
    ASSERT_EQ(LoadFile(path).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(s.SlotCount(), 600);
    // 599 % 26 is 1, so the last plot is 700 times the letter b. It shows that the records come
    // from the restored file and carry nothing over from the broken loads.
    EXPECT_EQ(s.plot[599], QString(700, QChar(u'a' + 599 % 26)));
}
