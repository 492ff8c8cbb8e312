// The maintenance jobs on records, run as the Database page runs them: their
// questions answered in place of the user, the checklist of titles whose
// media has gone and the duplicates finder driven like a user would, and the
// pictures and series folders on disk checked after each job.
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/ColumnTexts.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/RecoveryCopies.h"
#include "collection/SortKeys.h"
#include "editor/CDeleteMoviesDialog.h"
#include "editor/CDuplicatesDialog.h"
#include "options/COptionsSheet.h"
#include "options/OptionsChanges.h"
#include "options/maintenance/DatabaseMaintenance.h"
#include "options/maintenance/RecordJobs.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/options/support/WhenShown.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "ui/CCheckedMovieItemButton.h"
#include "ui/CFancyButton.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace {

// The helpers build records with chosen movie numbers, put pictures on disk under those numbers,
// and read back the store, the files and the trash. Two numbers must be kept apart: the movie
// number ties a record to its pictures and series folder, while the running number only follows
// its place in the list.
class RecordMaintenanceTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // These flags are shared by the whole program and outlive a test, so they are reset here;
        // otherwise one left over from an earlier test could make a check pass.
        ViewsChanged = false;
        PendingOptionsChanges() = OptionsChanges();
    }

    // An empty title makes a reserved entry: a slot that is kept in the list without a movie.
    // Nothing stops two records from getting the same number, and several tests depend on that.
    int AddNumbered(const QString& title, quint32 number)
    {
        const int m = title.isEmpty() ? AppendDefaultRecord() : AddMovie(title);
        Store().title[m] = title;
        Store().movieId[m] = number;
        return m;
    }
    // Writes the picture of a number into Covers, Posters or Backdrops.
    void WritePicture(const char* folder, quint32 number, const QByteArray& bytes)
    {
        // The program's own function names the file, for example 000006.jpg for number 6, so the
        // tests follow its naming.
        tree->writeFile(QStringLiteral("data/%1/%2").arg(QLatin1String(folder), MoviePictureName(qint32(number))), bytes);
    }
    QByteArray Picture(const char* folder, quint32 number) const
    {
        QFile file(tree->path(QStringLiteral("data/%1/%2").arg(QLatin1String(folder), MoviePictureName(qint32(number)))));
        // A missing file reads as "(none)", which keeps it apart from a file that is there but
        // empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QStringList Titles() const
    {
        // Reserved entries are included as empty strings, so a comparison with this list also
        // checks where they stand.
        QStringList titles;
        for (const QString& title : Store().title)
            titles << title;
        return titles;
    }
    std::vector<quint32> Numbers(const NumberArray& column) const { return column.items(); }
    // Loads a database file of the tree into the store, as a new start would.
    DatabaseLoadStatus LoadFromDisk(const QString& relative) const
    {
        // The loaded file takes the place of the records in memory. A test must finish its checks
        // of the store before calling this.
        DatabaseLoadRequest request;
        request.path = tree->path(relative);
        return LoadDatabaseFile(request).status;
    }
    // What the trash holds, as paths below its "files" folder.
    QStringList Trashed() const
    {
        const QString files = tree->path(QStringLiteral("xdg_data_home/Trash/files"));
        QStringList found;
        // Hidden and system entries are listed too, so that a dot file or a broken link in the
        // trash would not go unnoticed.
        QDirIterator it(files, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(files).relativeFilePath(it.next());
        // The iterator promises no order, so the paths are sorted before tests compare them with
        // fixed lists.
        found.sort();
        return found;
    }

    QWidget page;
    DatabaseMaintenance jobs{&page};
    // Questions are answered with yes unless a test changes the answer. The texts collect in
    // order, questions and result messages alike.
    AnsweredMessageBoxes boxes{FancyResultYes};
};

// Positions 1 and 3 are reserved. Once they are gone the old positions 0, 2 and 4 become 0, 1 and
// 2, and the list of rows, which ran backwards, must be translated to {2, 1, 0} as well.
TEST_F(RecordMaintenanceTest, ReservedEntriesGoAndTheRunningNumbersCloseUp)
{
    AddNumbered(QStringLiteral("A"), 1);
    AddNumbered(QString(), 1); // shares A's number: A's pictures stay
    AddNumbered(QStringLiteral("B"), 3);
    AddNumbered(QString(), 4); // its own number: its pictures go
    AddNumbered(QStringLiteral("C"), 5);
    WritePicture("Covers", 1, "a");
    WritePicture("Covers", 4, "reserved");
    Views().AllMovieRows = RowArray{4, 3, 2, 1, 0};

    // The refusal is tried first on the same data, so the removal that follows also proves that
    // the first call had something to remove.
    boxes.answer = FancyResultNo;
    jobs.RemoveReservedEntries();
    EXPECT_EQ(Store().SlotCount(), 5) << "nothing without a yes";

    boxes.answer = FancyResultYes;
    jobs.RemoveReservedEntries();
    EXPECT_EQ(Titles(), (QStringList{"A", "B", "C"}));
    // Running numbers are dealt out anew without gaps, but movie numbers are left alone here,
    // because the picture names depend on them.
    EXPECT_EQ(Numbers(Store().runningNumber), (std::vector<quint32>{1, 2, 3}));
    EXPECT_EQ(Views().AllMovieRows, (RowArray{2, 1, 0}));
    EXPECT_EQ(Picture("Covers", 1), QByteArray("a"));
    EXPECT_EQ(Picture("Covers", 4), QByteArray("(none)"));
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Removed 2 reserved entries."));
    EXPECT_EQ(boxes.texts.first(), GetText(4063));
    EXPECT_TRUE(ViewsChanged);
}

// The collection with its reserved entries is kept in a numbered copy (an
// earlier copy stays), the collection without them is saved at once through
// the job's save, and only then do their pictures go, to the trash. A
// refused save leaves every picture in place.
TEST_F(RecordMaintenanceTest, ReservedEntriesAreSavedAwayBeforeTheirPicturesGoToTheTrash)
{
    tree->writeFile(QStringLiteral("data/before_maintenance.dat"), "an earlier copy");
    // The folder is not emptied between the two passes, so the first pass writes copy 2 and the
    // second copy 3.
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "save refused");
        ClearAllRecords();
        // The trash is cleared for each pass so that the count below belongs to that pass alone.
        QDir(tree->path(QStringLiteral("xdg_data_home/Trash"))).removeRecursively();
        AddNumbered(QStringLiteral("A"), 1);
        AddNumbered(QString(), 4);
        AddNumbered(QStringLiteral("B"), 5);
        WritePicture("Covers", 4, "reserved cover");
        WritePicture("Posters", 4, "reserved poster");
        tree->writeFile(QStringLiteral("data/TVSeries/000004/000004.dat"), "reserved episodes");
        // The full collection is written first. In the refused pass this file must still hold the
        // reserved entry at the end, which shows that nothing overwrote it.
        ASSERT_EQ(SaveDatabase(CurrentDatabaseFile(), false, false), 1);
        QStringList picturesAtTheSave;
        // The pictures are read at the moment the job calls for the save. Finding them still in
        // their folders proves the order: save first, then trash.
        jobs.SetCollectionSave([this, saved, &picturesAtTheSave] {
            picturesAtTheSave << QString::fromLatin1(Picture("Covers", 4)) << QString::fromLatin1(Picture("Posters", 4));
            // For the refused pass the condition ends at the first operand, so nothing is written
            // and the job just sees a failed save.
            return saved && SaveDatabase(CurrentDatabaseFile(), false, false) == 1;
        });

        jobs.RemoveReservedEntries();

        // This holds in both passes: a refused save does not put the entries back into memory, it
        // only spares their files.
        EXPECT_EQ(Titles(), (QStringList{"A", "B"}));
        EXPECT_EQ(picturesAtTheSave, (QStringList{"reserved cover", "reserved poster"}));
        // The cover, the poster and the series file.
        EXPECT_EQ(Trashed().size(), saved ? 3 : 0) << Trashed().join(u' ').toStdString();
        EXPECT_EQ(Picture("Covers", 4), QByteArray(saved ? "(none)" : "reserved cover"));
        EXPECT_EQ(Picture("Posters", 4), QByteArray(saved ? "(none)" : "reserved poster"));
        EXPECT_EQ(QFileInfo::exists(tree->path(QStringLiteral("data/TVSeries/000004"))), !saved);
        EXPECT_EQ(tree->readFile(QStringLiteral("data/before_maintenance.dat")), QByteArray("an earlier copy"));
        const QString copy = saved ? QStringLiteral("data/before_maintenance_2.dat") : QStringLiteral("data/before_maintenance_3.dat");
        ASSERT_EQ(LoadFromDisk(copy), DatabaseLoadStatus::Loaded);
        EXPECT_EQ(Titles(), (QStringList{"A", "", "B"})) << "the copy holds the entries";
        ASSERT_EQ(LoadFromDisk(QStringLiteral("data/kivo.dat")), DatabaseLoadStatus::Loaded);
        EXPECT_EQ(Titles(), saved ? (QStringList{"A", "B"}) : (QStringList{"A", "", "B"}));
    }
}

TEST_F(RecordMaintenanceTest, ReindexGivesEveryRecordItsOwnNumber)
{
    // The jobs get a real options sheet as their page here, because the end of this job shows in
    // the sheet's result.
    COptionsSheet sheet;
    DatabaseMaintenance onSheet(&sheet);
    // In list order the records get 1, 2 and 3, and the reserved entry takes no number. Old number
    // 5 is held twice, so its pictures can follow only one record, the first.
    const int r0 = AddNumbered(QStringLiteral("First"), 5);
    const int r1 = AddNumbered(QStringLiteral("Second"), 5);
    AddNumbered(QString(), 9); // reserved: dropped with its pictures
    const int r2 = AddNumbered(QStringLiteral("Third"), 1);
    LastMovieId = 9;
    WritePicture("Covers", 5, "cover of five");
    WritePicture("Backdrops", 5, "backdrop of five");
    WritePicture("Covers", 1, "cover of one");
    WritePicture("Posters", 9, "reserved poster");
    (void)r0;
    (void)r1;
    (void)r2;

    onSheet.ReindexMovies();

    const MovieStore& s = Store();
    EXPECT_EQ(Titles(), (QStringList{"First", "Second", "Third"}));
    EXPECT_EQ(Numbers(s.movieId), (std::vector<quint32>{1, 2, 3}));
    // After the job this value is one above the highest number given out: three records, so 4.
    EXPECT_EQ(LastMovieId, 4);
    // Number 1 is wanted by the first record while the third record's picture still bears it. The
    // old picture has to move out of the way before the one of number 5 takes its name.
    EXPECT_EQ(Picture("Covers", 1), QByteArray("cover of five")) << "the first holder of 5 took its pictures";
    EXPECT_EQ(Picture("Backdrops", 1), QByteArray("backdrop of five"));
    EXPECT_EQ(Picture("Covers", 2), QByteArray("(none)")) << "the second holder had none of its own";
    EXPECT_EQ(Picture("Covers", 3), QByteArray("cover of one"));
    EXPECT_EQ(Picture("Posters", 9), QByteArray("(none)"));
    // Exactly two covers remain, so no file was left behind under an interim name and none was
    // duplicated.
    EXPECT_EQ(QDir(tree->path("data/Covers")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Your Database is successfully re-indexed..."));
    EXPECT_EQ(onSheet.LastLines(), (QStringList{"", "", "Re-indexing your Database. This might take some time..."}));
    EXPECT_EQ(sheet.result(), int(OptionsEndOk)) << "the job ends the sheet";
    EXPECT_TRUE(PendingOptionsChanges().BookshelfCoversChanged);
    // The pictures were renamed, so the records naming them are on disk at once.
    EXPECT_EQ(DatabaseModified, 0);
    // The store in memory was checked above; from here on it holds what the file contains, which
    // must be the new numbers and not the old ones.
    ASSERT_EQ(LoadFromDisk(QStringLiteral("data/kivo.dat")), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Numbers(Store().movieId), (std::vector<quint32>{1, 2, 3}));
}

// Record 1 keeps its number and the series moves from 7 to 2, a number that has files on disk but
// no record. Those files must give way without being lost.
TEST_F(RecordMaintenanceTest, ReindexKeepsNumbersInOrderAndMovesSeriesFolders)
{
    AddNumbered(QStringLiteral("One"), 1);
    const int series = AddNumbered(QStringLiteral("Show"), 7);
    Store().genres[series] = QStringLiteral("#");
    WritePicture("Covers", 1, "one");
    tree->writeFile(QStringLiteral("data/TVSeries/000007/000007.dat"), "episodes");
    // Pictures and a series folder of a number nobody holds lie where record
    // 1's go: they are moved aside, never replaced nor deleted, and the
    // record takes its own.
    WritePicture("Covers", 2, "stray");
    // The aside name is taken already as well, so the stray cover has to become
    // before_reindex_000002_2.jpg.
    tree->writeFile(QStringLiteral("data/Covers/before_reindex_000002.jpg"), "older stray");
    WritePicture("Covers", 7, "show");
    tree->writeFile(QStringLiteral("data/TVSeries/000002/notes.txt"), "stray series");

    jobs.ReindexMovies();

    EXPECT_EQ(Numbers(Store().movieId), (std::vector<quint32>{1, 2}));
    EXPECT_EQ(Picture("Covers", 1), QByteArray("one")) << "renamed away and back";
    EXPECT_EQ(Picture("Covers", 2), QByteArray("show"));
    EXPECT_EQ(Picture("Covers", 7), QByteArray("(none)"));
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/before_reindex_000002_2.jpg")), QByteArray("stray"));
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/before_reindex_000002.jpg")), QByteArray("older stray"));
    // Both the folder and the data file inside carry the number, so 000007/000007.dat has to
    // become 000002/000002.dat. Renaming just the folder would leave the episodes under the old
    // name.
    EXPECT_EQ(tree->readFile(QStringLiteral("data/TVSeries/000002/000002.dat")), QByteArray("episodes"));
    EXPECT_EQ(tree->readFile(QStringLiteral("data/TVSeries/before_reindex_000002/notes.txt")),
              QByteArray("stray series"));
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("data/TVSeries/000007"))));
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Your Database is successfully re-indexed..."));

    // The set-aside files bear no picture name: removing the unused
    // pictures leaves them, and every record's own.
    jobs.RemoveUnusedArtwork();
    EXPECT_EQ(Picture("Covers", 2), QByteArray("show"));
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/before_reindex_000002_2.jpg")), QByteArray("stray"));
}

// Two records share number 1 and the first record's number 2 is the one the
// second takes: every record ends with its own picture or none, never with
// another's.
TEST_F(RecordMaintenanceTest, ReindexNeverGivesARecordAnotherRecordsPicture)
{
    // The new numbers form a swap: A goes from 2 to 1 and B from 1 to 2. Renaming one directly
    // onto the other would destroy a cover, and the third record must not pick up either of them.
    AddNumbered(QStringLiteral("A"), 2);
    AddNumbered(QStringLiteral("B"), 1);
    AddNumbered(QStringLiteral("C, shares 1"), 1);
    LastMovieId = 2;
    WritePicture("Covers", 2, "cover of A");
    WritePicture("Covers", 1, "cover of B");

    jobs.ReindexMovies();

    EXPECT_EQ(Numbers(Store().movieId), (std::vector<quint32>{1, 2, 3}));
    EXPECT_EQ(Picture("Covers", 1), QByteArray("cover of A"));
    EXPECT_EQ(Picture("Covers", 2), QByteArray("cover of B"));
    EXPECT_EQ(Picture("Covers", 3), QByteArray("(none)")) << "the later sharer of 1 has no picture of its own";
    EXPECT_EQ(QDir(tree->path("data/Covers")).entryList(QDir::Files).size(), 2);
}

// Numbers follow the order of the list, not the size of the old numbers: 40, 2, 97 and 12 become
// 1, 2, 3 and 4. The reserved entry uses up none.
TEST_F(RecordMaintenanceTest, ReindexClosesTheGapsBetweenNumbers)
{
    for (const quint32 number : {40u, 2u, 97u})
        AddNumbered(QStringLiteral("Title %1").arg(number), number);
    AddNumbered(QString(), 3); // a reserved entry between them
    AddNumbered(QStringLiteral("Last"), 12);
    LastMovieId = 97;
    // Each poster contains its old number as text, so after the renaming its content tells which
    // record it came from.
    for (const quint32 number : {40u, 2u, 97u, 12u})
        WritePicture("Posters", number, QByteArray::number(number));

    jobs.ReindexMovies();

    EXPECT_EQ(Numbers(Store().movieId), (std::vector<quint32>{1, 2, 3, 4}));
    EXPECT_EQ(Titles(), (QStringList{"Title 40", "Title 2", "Title 97", "Last"}));
    EXPECT_EQ(Picture("Posters", 1), QByteArray("40"));
    EXPECT_EQ(Picture("Posters", 2), QByteArray("2"));
    EXPECT_EQ(Picture("Posters", 3), QByteArray("97"));
    EXPECT_EQ(Picture("Posters", 4), QByteArray("12"));
    EXPECT_EQ(QDir(tree->path("data/Posters")).entryList(QDir::Files).size(), 4);
    EXPECT_EQ(LastMovieId, 5);
}

// After renumbering, the records stand in the order that the sort gave the
// list, each with its own movie number (so no picture moves).
TEST_F(RecordMaintenanceTest, RenumberPutsTheRecordsInEachSortOrder)
{
    // Direction 0 is ascending and 1 descending. The columns cover a text, a year held as text, a
    // numeric running time and the number itself.
    struct Case
    {
        int column;
        int direction;
    };
    const Case cases[] = {
        {ColumnId::Title, 0}, {ColumnId::Title, 1}, {ColumnId::Year, 0},
        {ColumnId::Year, 1},  {ColumnId::Runtime, 1}, {ColumnId::Number, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " direction " << c.direction);
        ClearAllRecords();
        // The views are reset along with the records, since rows left from the case before would
        // point to positions in a list that is no longer there.
        Views() = MovieViews();
        const char* titles[] = {"Heat", "Alien", "Zodiac", "Brazil", "Memento"};
        const int years[] = {1995, 1979, 2007, 1985, 2000};
        const int minutes[] = {170, 117, 157, 132, 113};
        for (int i = 0; i < 5; ++i) {
            // Movie numbers start at 10, so they cannot be mistaken for running numbers, which end
            // up as 1 to 5.
            const int m = AddNumbered(QString::fromLatin1(titles[i]), quint32(10 + i));
            Store().year[m] = QString::number(years[i]);
            Store().runningTime[m] = quint32(minutes[i]);
        }
        AddNumbered(QString(), 99); // reserved: dropped first
        Settings().SortColumn = c.column;
        Settings().SortDirection = c.direction;
        RowArray expected{0, 1, 2, 3, 4};
        // The expected order comes from the program's own sort and is taken before the job moves
        // any record. At this point position m still holds titles[m] and number 10 + m. The
        // reserved entry at position 5 is not in the rows.
        SortMovies(expected, c.column, c.direction, false);
        QStringList expectedTitles;
        std::vector<quint32> expectedNumbers;
        for (qint32 m : expected) {
            expectedTitles << QString::fromLatin1(titles[m]);
            expectedNumbers.push_back(quint32(10 + m));
        }

        jobs.RenumberBySortOrder();

        EXPECT_EQ(Titles(), expectedTitles);
        // The movie numbers travel with their records while the running numbers are dealt out
        // again from 1. If both were renumbered, pictures would end up with other movies.
        EXPECT_EQ(Numbers(Store().movieId), expectedNumbers);
        EXPECT_EQ(Numbers(Store().runningNumber), (std::vector<quint32>{1, 2, 3, 4, 5}));
    }
}

// Here the order is written out by hand, so a mistake in the shared sort could not hide behind an
// expectation computed with it.
TEST_F(RecordMaintenanceTest, RenumberByTitleDescendingPutsTheLastTitleFirst)
{
    COptionsSheet sheet;
    DatabaseMaintenance onSheet(&sheet);
    // The number is reckoned before the record is added, so the three titles get 1, 2 and 3.
    for (const char* title : {"Brazil", "Zodiac", "Alien"})
        AddNumbered(QString::fromLatin1(title), quint32(Store().SlotCount() + 1));
    WritePicture("Covers", 2, "zodiac");
    Settings().SortColumn = ColumnId::Title;
    Settings().SortDirection = 1;

    onSheet.RenumberBySortOrder();

    EXPECT_EQ(Titles(), (QStringList{"Zodiac", "Brazil", "Alien"}));
    EXPECT_EQ(Store().movieId[0], 2u);
    // The record moved from the second place to the first but is still number 2, so its cover
    // keeps its name.
    EXPECT_EQ(Picture("Covers", 2), QByteArray("zodiac"));
    EXPECT_EQ(boxes.texts, (QStringList{GetText(5598), "Your Database is successfully re-numbered..."}));
    EXPECT_EQ(sheet.result(), int(OptionsEndOk));
}

// The first movie's file exists. Of the others only two are offered: a missing video file and a
// missing one with a Windows path. A disc label, a series and a file that is no video are passed
// over, though none of their files exist.
TEST_F(RecordMaintenanceTest, TitlesWhoseMediaWentAreTickedInTheChecklist)
{
    tree->writeFile(QStringLiteral("films/here.mkv"), "x");
    const int here = AddMovie(QStringLiteral("Here"));
    Store().location[here] = tree->path(QStringLiteral("films/here.mkv"));
    const int gone = AddMovie(QStringLiteral("Gone"));
    Store().location[gone] = tree->path(QStringLiteral("films/gone.avi"));
    const int label = AddMovie(QStringLiteral("On a disc"));
    Store().location[label] = QStringLiteral("[BACKUP 3]\\films\\x.mkv");
    const int series = AddMovie(QStringLiteral("A series"));
    Store().location[series] = tree->path(QStringLiteral("films/show.mkv"));
    Store().genres[series] = QStringLiteral("#");
    const int notVideo = AddMovie(QStringLiteral("Notes"));
    Store().location[notVideo] = tree->path(QStringLiteral("films/notes.txt"));
    const int windows = AddMovie(QStringLiteral("From Windows"));
    Store().location[windows] = QStringLiteral("D:\\Films\\old.mp4");

    EXPECT_EQ(FindRecordsWithRemovedMedia(), (QList<int>{gone, windows}));

    // Closed without deleting: nothing changes.
    WhenShown<CDeleteMoviesDialog>([](CDeleteMoviesDialog& dialog) { dialog.reject(); });
    jobs.RemoveEntriesWithRemovedMedia();
    EXPECT_EQ(Store().SlotCount(), 6);
    EXPECT_TRUE(boxes.texts.isEmpty());

    // One ticked, with "Renumber" off: it stays as a reserved entry.
    Settings().Renumber = 0;
    WhenShown<CDeleteMoviesDialog>([](CDeleteMoviesDialog& dialog) {
        // Row 0 is the first offered record, not position 0 of the store, which is the movie whose
        // file exists.
        QTest::mouseClick(dialog.Row(0), Qt::LeftButton);
        dialog.DeleteButton()->click();
    });
    jobs.RemoveEntriesWithRemovedMedia();
    EXPECT_EQ(Store().SlotCount(), 6);
    EXPECT_TRUE(Store().title[gone].isEmpty());
    EXPECT_EQ(boxes.texts, QStringList{"1 Movies removed."});

    // With "Renumber" on the record goes.
    Settings().Renumber = 1;
    WhenShown<CDeleteMoviesDialog>([](CDeleteMoviesDialog& dialog) {
        dialog.ToggleSelectAll();
        dialog.DeleteButton()->click();
    });
    jobs.RemoveEntriesWithRemovedMedia();
    // The list shrinks from six slots to five. The reserved entry of the first removal is still
    // among them, so the last slot is position 4.
    EXPECT_EQ(Store().SlotCount(), 5);
    EXPECT_EQ(Store().title[4], QStringLiteral("Notes"));
    EXPECT_TRUE(QFileInfo::exists(tree->path(QStringLiteral("films/here.mkv"))));

    boxes.texts.clear();
    jobs.RemoveEntriesWithRemovedMedia();
    EXPECT_EQ(boxes.texts, QStringList{"No movies with removed Media Files found."});
}

// A title on a drive that is unplugged, or on a mount point with nothing
// mounted, is not offered: only media missing from a disk that is there are.
TEST_F(RecordMaintenanceTest, TitlesOnADriveThatIsNotMountedAreNotOffered)
{
    tree->writeFile(QStringLiteral("disk/Films/kept.mkv"), "x");
    QDir().mkpath(tree->path(QStringLiteral("emptymount")));
    // Each location is a file that is missing, except the last. What decides is whether the disk
    // seems to be there: the first two lie below a folder that exists and has contents, while the
    // nearest folder of the third exists but is empty, like a mount point with nothing mounted.
    const struct {
        QString location;
        bool offered;
    } cases[] = {
        {tree->path(QStringLiteral("disk/Films/deleted.mkv")), true},
        {tree->path(QStringLiteral("disk/Gone Folder/film.mkv")), true},
        {tree->path(QStringLiteral("emptymount/Films/film.mkv")), false},
        {QStringLiteral("/media/kivo-test-user/UNPLUGGED/Films/film.mkv"), false},
        {QStringLiteral("/run/media/kivo-test-user/UNPLUGGED/film.mkv"), false},
        {QStringLiteral("/mnt/kivo-test-drive/film.mkv"), false},
        {tree->path(QStringLiteral("disk/Films/kept.mkv")), false},
    };
    QList<int> expected;
    for (const auto& c : cases) {
        // The title is built before the record is added, so it carries the record's own position,
        // the same number that goes into the expected list.
        const int m = AddMovie(QStringLiteral("Title %1").arg(Store().SlotCount()));
        Store().location[m] = c.location;
        if (c.offered)
            expected << m;
    }
    EXPECT_EQ(FindRecordsWithRemovedMedia(), expected);

    // "Select all" in the checklist removes only those.
    Settings().Renumber = 0;
    QList<int> shown;
    // The entries are noted from inside the dialog, before anything is deleted, so the user's list
    // is compared with the finder's result too.
    WhenShown<CDeleteMoviesDialog>([&shown](CDeleteMoviesDialog& dialog) {
        for (int i = 0; i < dialog.State().Count(); ++i)
            shown << dialog.State().Entry(i);
        dialog.ToggleSelectAll();
        dialog.DeleteButton()->click();
    });
    jobs.RemoveEntriesWithRemovedMedia();
    EXPECT_EQ(shown, expected);
    // With "Renumber" off the slots keep their positions, so the expected positions remain valid
    // after the removal. Every slot is checked, which also covers those that must keep their
    // title.
    for (int m = 0; m < Store().SlotCount(); ++m)
        EXPECT_EQ(Store().title[m].isEmpty(), expected.contains(m)) << Store().location[m].toStdString();
}

// A record removed from the checklist is saved away at once, through the
// save the job is given (the main window's), and only then its pictures go
// to the trash: those that no other titled record keeps under the same
// movie number. A save that is refused (the user keeps an unreadable main
// file) leaves every picture in place.
TEST_F(RecordMaintenanceTest, RemovedRecordsAreSavedBeforeTheirUnsharedPicturesGoToTheTrash)
{
    tree->writeFile(QStringLiteral("films/kept.mkv"), "video");
    // Four combinations run: save accepted or refused, each with the records kept as reserved
    // entries or removed from the list. What happens to the pictures must depend on the save
    // alone.
    for (const bool saved : {true, false}) {
        for (const bool renumber : {false, true}) {
            SCOPED_TRACE(QStringLiteral("saved %1, renumber %2").arg(saved).arg(renumber).toStdString());
            ClearAllRecords();
            QDir(tree->path(QStringLiteral("xdg_data_home/Trash"))).removeRecursively();
            Settings().Renumber = renumber ? 1 : 0;
            const int kept = AddNumbered(QStringLiteral("Kept"), 5);
            Store().location[kept] = tree->path(QStringLiteral("films/kept.mkv"));
            // Number 5 is shared with a record that stays, 6 has a single holder, and both holders
            // of 7 go. So cover 5 must stay, and covers 6 and 7 may go.
            for (const auto& [title, number] : {std::pair{"Gone, shares 5", 5u}, std::pair{"Gone alone", 6u},
                                                std::pair{"Both gone", 7u}, std::pair{"Both gone too", 7u}}) {
                const int m = AddNumbered(QString::fromLatin1(title), number);
                // These files are never created, but their folder exists and holds kept.mkv, so
                // they count as deleted and not as lying on a missing drive.
                Store().location[m] = tree->path(QStringLiteral("films/%1.mkv").arg(QString::fromLatin1(title)));
            }
            for (const quint32 number : {5u, 6u, 7u})
                WritePicture("Covers", number, "cover");
            int saves = 0;
            jobs.SetCollectionSave([&saves, saved] {
                ++saves;
                return saved && SaveDatabase(CurrentDatabaseFile(), false, false) == 1;
            });
            WhenShown<CDeleteMoviesDialog>([](CDeleteMoviesDialog& dialog) {
                dialog.ToggleSelectAll();
                dialog.DeleteButton()->click();
            });

            jobs.RemoveEntriesWithRemovedMedia();

            // The four records are removed as one batch with one save, not with a save for each.
            EXPECT_EQ(saves, 1);
            EXPECT_EQ(Store().SlotCount(), renumber ? 1 : 5);
            EXPECT_EQ(Store().title[0], QStringLiteral("Kept"));
            EXPECT_EQ(Picture("Covers", 5), QByteArray("cover"));
            EXPECT_EQ(Picture("Covers", 6), QByteArray(saved ? "(none)" : "cover"));
            EXPECT_EQ(Picture("Covers", 7), QByteArray(saved ? "(none)" : "cover"));
            // The cover shared by two removed records appears once: it is one file, and it goes
            // only because neither of its holders remains.
            const QStringList trashed = saved ? QStringList{"000006.jpg", "000007.jpg"} : QStringList{};
            EXPECT_EQ(Trashed(), trashed);
            if (saved) {
                ASSERT_EQ(LoadFromDisk(QStringLiteral("data/kivo.dat")), DatabaseLoadStatus::Loaded);
                // This holds with "Renumber" off as well, where the store still had four reserved
                // entries behind the kept one. Reserved entries at the end of the list do not come
                // back from the file, whereas one between two titles does.
                EXPECT_EQ(Titles(), QStringList{"Kept"});
            }
        }
    }
}

TEST_F(RecordMaintenanceTest, ClearingAsksItsOwnQuestionAndKeepsACopy)
{
    const int m = AddNumbered(QStringLiteral("Kept in the copy"), 3);
    Store().genres[m] = QStringLiteral("#");
    LastMovieId = 3;
    WritePicture("Covers", 3, "cover");
    tree->writeFile(QStringLiteral("data/TVSeries/000003/000003.dat"), "episodes");
    tree->writeFile(QStringLiteral("outside/000003.jpg"), "not ours");

    // With the answer no the record stays, and the single text recorded is the question itself,
    // which is what the next checks look at.
    boxes.answer = FancyResultNo;
    jobs.ClearDatabase(false);
    EXPECT_EQ(Store().SlotCount(), 1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_NE(boxes.texts[0], GetText(4007)) << "not the restore question";
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Remove every movie from the current database?")));

    boxes.answer = FancyResultYes;
    // The argument says whether the artwork goes too. The series folder goes either way, since its
    // episodes belong to the cleared records.
    jobs.ClearDatabase(false);
    EXPECT_EQ(Store().SlotCount(), 0);
    EXPECT_EQ(LastMovieId, 0);
    EXPECT_EQ(Picture("Covers", 3), QByteArray("cover")) << "artwork kept";
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("data/TVSeries/000003"))));
    // Only the contents are cleared; the TVSeries folder itself is there afterwards.
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("data/TVSeries"))).isDir());
    EXPECT_EQ(ProbeDatabaseFile(tree->path(QStringLiteral("data/before_clear.dat"))), DatabaseLoadStatus::Loaded);
    // The emptied collection is saved before its series files go.
    EXPECT_EQ(DatabaseModified, 0);
    // A collection without movies is still a valid file: it loads as such and gives no records, so
    // it cannot be confused with a failed load.
    EXPECT_EQ(LoadFromDisk(QStringLiteral("data/kivo.dat")), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Store().SlotCount(), 0);

    // A movie is added first because clearing an empty collection does nothing, and the artwork
    // would then stay.
    AddNumbered(QStringLiteral("Again"), 1);
    jobs.ClearDatabase(true);
    // Cover 3 belongs to no record by now. It goes all the same, so this clears the whole folder
    // and not just the pictures of the current records.
    EXPECT_EQ(Picture("Covers", 3), QByteArray("(none)"));
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("data/Covers"))).isDir());
    EXPECT_EQ(tree->readFile(QStringLiteral("outside/000003.jpg")), QByteArray("not ours"));
}

// A second Clear (Enter on the button that kept the focus) finds nothing to
// clear; a copy never takes the name of an older one.
TEST_F(RecordMaintenanceTest, ClearingTwiceKeepsTheCopyThatHoldsTheMovies)
{
    AddNumbered(QStringLiteral("Alien"), 1);
    AddNumbered(QStringLiteral("Heat"), 2);
    LastMovieId = 2;
    WritePicture("Covers", 1, "alien");
    tree->writeFile(QStringLiteral("data/Covers/my holiday.jpg"), "the user's own");
    // The plain copy name is in use, so the new copy must become before_clear_2.dat, and the
    // question has to tell the user that name.
    tree->writeFile(QStringLiteral("data/before_clear.dat"), "a copy from an earlier clear");

    jobs.ClearDatabase(true);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("before_clear_2.dat"))) << boxes.texts[0].toStdString();
    EXPECT_EQ(tree->readFile(QStringLiteral("data/before_clear.dat")), QByteArray("a copy from an earlier clear"));
    // The bytes are kept so that the second call can be shown to leave the copy as it was. A copy
    // of the emptied collection written over it would lose the movies.
    const QByteArray copy = tree->readFile(QStringLiteral("data/before_clear_2.dat"));
    // The artwork went to the trash, the user's own picture with it, not for good.
    EXPECT_EQ(Trashed(), (QStringList{"Covers/000001.jpg", "Covers/my holiday.jpg"}));
    EXPECT_TRUE(QDir(tree->path(QStringLiteral("data/Covers"))).isEmpty());

    boxes.texts.clear();
    jobs.ClearDatabase(true);
    EXPECT_TRUE(boxes.texts.isEmpty()) << "nothing asked";
    EXPECT_EQ(tree->readFile(QStringLiteral("data/before_clear_2.dat")), copy);
    // With nothing to clear there is neither a question nor a further copy, and the trash still
    // holds the same two files.
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("data/before_clear_3.dat"))));
    EXPECT_EQ(Trashed().size(), 2);

    ASSERT_EQ(LoadFromDisk(QStringLiteral("data/before_clear_2.dat")), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Titles(), (QStringList{"Alien", "Heat"}));
}

// Only the names the program gives pictures count as its pictures; the
// rest of what lies in the folders is the user's.
TEST_F(RecordMaintenanceTest, UnusedPicturesLeaveTheUsersOwnFilesAndGoToTheTrash)
{
    AddNumbered(QStringLiteral("Used"), 1);
    LastMovieId = 9;
    // Near misses of the picture name, which is six digits or a c and six digits, followed by
    // .jpg: too few digits, something before or after, or the ending twice. A loose match would
    // take the user's files with it.
    const QStringList kept = {"my holiday.jpg", "000001 (copy).jpg", "12345.jpg", "cover.JPG", "000009.jpg.jpg",
                              "c00004.jpg", "x000009.jpg", "before_reindex_000009.jpg"};
    for (const QString& name : kept)
        tree->writeFile(QStringLiteral("data/Covers/") + name, "the user's");
    WritePicture("Covers", 1, "used");
    tree->writeFile(QStringLiteral("data/Covers/000009.jpg"), "orphan");
    // The names differ from the usual ones only in capitals and still count as the program's
    // pictures. This file and the one above are two separate files only where the file system
    // tells the cases apart.
    tree->writeFile(QStringLiteral("data/Covers/000009.JPG"), "orphan in capitals");
    tree->writeFile(QStringLiteral("data/Posters/C000041.JPG"), "gone collection");

    jobs.RemoveUnusedArtwork();

    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Deleted 3 unused thumbnails, posters and backdrops."));
    for (const QString& name : kept)
        EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/") + name), QByteArray("the user's")) << name.toStdString();
    EXPECT_EQ(Picture("Covers", 1), QByteArray("used"));
    EXPECT_EQ(Trashed(), (QStringList{"000009.JPG", "000009.jpg", "C000041.JPG"}));
}

TEST_F(RecordMaintenanceTest, UnusedPicturesGoOnlyAfterAYes)
{
    AddNumbered(QStringLiteral("Used"), 1);
    AddNumbered(QString(), 2); // reserved: its pictures count as unused
    LastMovieId = 2;
    // A collection is described by three parallel lists, so each gets an entry. The id 40 makes
    // c000040.jpg a picture in use, while c000041.jpg below belongs to no collection.
    Store().collectionNames.append(QStringLiteral("Saga"));
    Store().collectionSortNames.append(QString());
    Store().collectionIds.append(40);
    for (const char* folder : {"Covers", "Posters", "Backdrops"}) {
        WritePicture(folder, 1, "used");
        WritePicture(folder, 2, "reserved");
        // No record has ever had number 8 here, as the last number given is 2. A scan that only
        // went up to the last number would miss these files.
        WritePicture(folder, 8, "above the last number");
    }
    tree->writeFile(QStringLiteral("data/Covers/c000040.jpg"), "saga");
    tree->writeFile(QStringLiteral("data/Covers/c000041.jpg"), "gone saga");
    tree->writeFile(QStringLiteral("data/Covers/000001.txt"), "not a picture");
    tree->writeFile(QStringLiteral("elsewhere/keep.jpg"), "outside");
    // The link has a picture's name and a number without a record, so it counts as unused. Its
    // target lies outside the picture folders and must survive.
    ASSERT_TRUE(QFile::link(tree->path(QStringLiteral("elsewhere/keep.jpg")), tree->path(QStringLiteral("data/Posters/000005.jpg"))));

    boxes.answer = FancyResultNo;
    jobs.RemoveUnusedArtwork();
    EXPECT_EQ(Picture("Covers", 2), QByteArray("reserved"));
    EXPECT_EQ(boxes.texts, QStringList{GetText(ProgramText::RemoveUnusedPicturesQuestion)});

    boxes.answer = FancyResultYes;
    jobs.RemoveUnusedArtwork();
    // Two pictures in each of the three folders make six, and the picture of the missing
    // collection and the link bring the total to eight. The text file does not count.
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Deleted 8 unused thumbnails, posters and backdrops."));
    for (const char* folder : {"Covers", "Posters", "Backdrops"}) {
        EXPECT_EQ(Picture(folder, 1), QByteArray("used")) << folder;
        EXPECT_EQ(Picture(folder, 2), QByteArray("(none)")) << folder;
        EXPECT_EQ(Picture(folder, 8), QByteArray("(none)")) << folder;
    }
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/c000040.jpg")), QByteArray("saga"));
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("data/Covers/c000041.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(tree->path(QStringLiteral("data/Covers/000001.txt"))));
    // The check asks about the link itself. An existence check would follow it to its target and
    // could not tell a removed link from a broken one.
    EXPECT_FALSE(QFileInfo(tree->path(QStringLiteral("data/Posters/000005.jpg"))).isSymLink());
    EXPECT_EQ(tree->readFile(QStringLiteral("elsewhere/keep.jpg")), QByteArray("outside")) << "a link goes as a link";
}

TEST_F(RecordMaintenanceTest, TheDuplicatesFinderRunsFromThePage)
{
    AddMovie(QStringLiteral("Alien"));
    AddMovie(QStringLiteral("Heat"));
    // The two titles differ only in capitals, so the finder has to ignore case to pair them.
    AddMovie(QStringLiteral("ALIEN"));
    Settings().Renumber = 1;
    WhenShown<CDuplicatesDialog>([](CDuplicatesDialog& dialog) {
        // The steps depend on each other: the search goes by what is chosen, and the keep button
        // needs a pair that the search has found.
        dialog.byTitles->setChecked(true);
        dialog.findButton->click();
        dialog.keepLeft->click();
    });
    jobs.FindDuplicateMovies();
    // Keeping the left one leaves the first record and removes the later one. As "Renumber" is on,
    // the slot goes too and no empty title remains in the list.
    EXPECT_EQ(Titles(), (QStringList{"Alien", "Heat"}));
    EXPECT_TRUE(ViewsChanged);
}

TEST_F(RecordMaintenanceTest, SwappingMarksTheCollectionChanged)
{
    // The function passed in stands for the swap dialog, and its result says whether anything was
    // swapped. With false neither the collection nor the views are marked as changed.
    jobs.SwapMovies([](QWidget*) { return false; });
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_FALSE(ViewsChanged);
    QWidget* parent = nullptr;
    // The parameter hides the fixture's page inside the function, so it is stored in a variable
    // and compared outside. The swap must get the jobs' own page as its parent.
    jobs.SwapMovies([&parent](QWidget* page) {
        parent = page;
        return true;
    });
    EXPECT_EQ(parent, &page);
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_TRUE(ViewsChanged);
}

} // namespace
