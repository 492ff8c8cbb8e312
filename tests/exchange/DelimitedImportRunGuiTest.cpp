// The Import command over files: append and replace with the question, the
// copy "before_import.dat" and the message; replace with no file, a file of
// only a header, or the question answered No changes nothing; replaced
// movies' ids are not given out again; the fixture collection exported as
// CSV by our own export and imported back gives the same records; and two
// files as people have them (an IMDb ratings export, a German spreadsheet
// saved as semicolon CSV in Windows-1252 with decimal commas).
#include "exchange/widgets/DelimitedImportRun.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/ColumnTexts.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "exchange/CollectionExport.h"
#include "exchange/DelimitedText.h"
#include "platform/JobSteps.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/exchange/support/ImportColumnChoices.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdlib>

namespace {

// Positions in the import's field list. A request maps the file's columns to them by order:
// Columns({PImdbId, PUserRating}) sends the first column to field 17 and the second to field 8.
// The values must keep step with that list, since a wrong number would silently fill another
// field. Position 5 (the loan) and position 25 (a second user rating) have no name here.
enum : int { PTitle = 0, PYear = 1, PCountry = 2, PRuntime = 3, PGenres = 4, PCast = 6, PImdbRating = 7,
             PUserRating = 8, PStoryline = 9, PDirectors = 10, PSeen = 11, PCertification = 12, PLocation = 13,
             PMedium = 14, PSpoken = 15, PAlsoKnownAs = 16, PImdbId = 17, PDiscs = 18, PComments = 19,
             PSubtitles = 20, PWishList = 21, POwn = 22, PDateAdded = 23, PRegion = 24, PResolution = 26,
             PCustomNumber = 27, PCustom1 = 28, PCustom2 = 29, PEanUpc = 30, PTmdbId = 31 };

// The source folder is pasted in front as a string literal at compile time, so the data files are
// found whatever folder the test is started from.
QString DataFile(const char* name)
{
    return QStringLiteral(KIVO_SOURCE_DIR "/tests/exchange/data/") + QString::fromUtf8(name);
}

// Walks the slots in order and passes by those with an empty title, which is how a free slot
// reads. The result therefore also shows slot order, so comparing two of these lists checks the
// order of the movies as well as their names.
QStringList Titles()
{
    QStringList titles;
    for (const QString& title : Store().title)
        if (!title.isEmpty())
            titles << title;
    return titles;
}

// The titles of a database file, loaded in place of the collection.
QStringList TitlesOf(const QString& path)
{
    // The load goes into the one store that the tests share, so whatever was in memory is lost
    // here. A caller takes its list of expected titles before it calls this.
    ClearAllRecords();
    DatabaseLoadRequest load;
    load.path = path;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a list. After a failed load the titles are still read and returned.
    EXPECT_EQ(LoadDatabaseFile(load).status, DatabaseLoadStatus::Loaded) << path.toStdString();
    return Titles();
}

// Joins the store of StoreTest with message boxes that answer themselves and keep their texts in
// the order shown. GoogleTest builds a new fixture object for each test, so a test starts with an
// empty list of texts and the answer Yes; a loop inside one test has to clear the list itself.
class DelimitedImportRunGuiTest : public StoreTest
{
protected:
    // Mode 0 appends and mode 1 replaces. Separator and header are left at their defaults, which
    // the tests rely on: "Alien;1979" is split at the semicolon, and the first line counts as a
    // movie and not as a header.
    DelimitedImportRequest Request(const QString& text, int mode)
    {
        DelimitedImportRequest request;
        request.text = text;
        request.mode = mode;
        request.columns = Columns({PTitle, PYear});
        return request;
    }
    // The name the first replace uses. Once it is taken, later copies get a number, as in
    // before_import_4.dat, so this path keeps pointing at the oldest copy.
    QString BeforeImportCopy() const { return QDir(GetDatabaseFolder()).filePath(BeforeImportFileName); }

    AnsweredMessageBoxes boxes{FancyResultYes};
};

TEST_F(DelimitedImportRunGuiTest, AppendAddsTheFilesMoviesAndSaysHowMany)
{
    AddMovie(QStringLiteral("Already here"));
    // Adding the movie above may already have marked the database, so the mark is cleared here;
    // the 1 checked below can then only come from the import.
    DatabaseModified = 0;
    const DelimitedImportOutcome outcome =
        RunDelimitedImport(nullptr, Request(QStringLiteral("Alien;1979\r\nHeat;1995\r\n"), 0));
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Already here"), QStringLiteral("Alien"), QStringLiteral("Heat")}));
    // One text in the whole list also proves that appending asks no question: a question would
    // have been recorded before this message.
    EXPECT_EQ(boxes.texts, QStringList({QStringLiteral("Successfully imported 2 movies.")}));
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_FALSE(QFileInfo::exists(BeforeImportCopy())) << "appending keeps no copy";
}

TEST_F(DelimitedImportRunGuiTest, AFileOfMoreRowsThanACollectionHoldsChangesNothing)
{
    BuildFixtureCollection();
    const QStringList before = Titles();
    QString text;
    // A row is the seven characters "A;1999\n", so eight for each row is enough to build this
    // large text without growing it again and again.
    text.reserve((MaxImportRows + 1) * 8);
    // The loop includes MaxImportRows itself and so writes one row more than the limit, the
    // smallest file that must be refused.
    for (int row = 0; row <= MaxImportRows; ++row)
        text += QStringLiteral("A;1999\n");
    // Both modes must refuse in the same way. For replace this means the row count is checked
    // before the question, since the message about too many rows is the only box that appears.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        boxes.texts.clear();
        DatabaseModified = 0;
        const DelimitedImportOutcome outcome = RunDelimitedImport(nullptr, Request(text, mode));
        EXPECT_EQ(outcome.imported, 0);
        EXPECT_TRUE(outcome.declined);
        EXPECT_EQ(Titles(), before);
        EXPECT_EQ(DatabaseModified, 0);
        EXPECT_FALSE(QFileInfo::exists(BeforeImportCopy()));
        EXPECT_EQ(boxes.texts, QStringList{FormatText(ProgramText::ImportTooManyRows, QStringLiteral("%d"), MaxImportRows)});
    }
}

TEST_F(DelimitedImportRunGuiTest, AppendOfNoMovieLeavesTheDatabaseUnmodified)
{
    AddMovie(QStringLiteral("Already here"));
    // Two ways to have no movie: no text at all, and lines that hold nothing but separators. The
    // second would add untitled movies if rows of empty cells were not dropped.
    for (const QString& text : {QString(), QStringLiteral("\r\n;;\r\n")}) {
        DatabaseModified = 0;
        const DelimitedImportOutcome outcome = RunDelimitedImport(nullptr, Request(text, 0));
        EXPECT_EQ(outcome.imported, 0);
        // Without a movie the flag must stay 0, or the user would be left with a database marked
        // as changed though nothing in it changed.
        EXPECT_EQ(DatabaseModified, 0);
        EXPECT_EQ(Titles(), QStringList{QStringLiteral("Already here")});
    }
}

TEST_F(DelimitedImportRunGuiTest, ReplaceAsksFirstAndKeepsTheCollectionBeside)
{
    BuildFixtureCollection();
    const QStringList before = Titles();
    // Taken before the import, as the highest id the old movies can have; the ids of the new ones
    // are compared with it below.
    const int lastId = LastMovieId;
    // The list shows a collection of the old movies.
    Views().CollectionRows = {Fixture::Alien, Fixture::Aliens, Fixture::Alien3};
    // With this set, the list shows CollectionRows instead of all movies. Those rows are slot
    // numbers, and after a replace the same numbers would belong to other movies or to none.
    Views().ShowCollectionRows = true;
    Views().OpenCollectionId = 11;
    const DelimitedImportOutcome outcome =
        RunDelimitedImport(nullptr, Request(QStringLiteral("One;2001\r\nTwo;2002\r\nThree;2003\r\n"), 1));
    EXPECT_TRUE(outcome.replaced);
    EXPECT_EQ(outcome.imported, 3);
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
    // Stops the test here if a box is missing, because the lines below read both texts by index:
    // the question first, then the result.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Replace every movie of this database with the 3 movies")))
        << boxes.texts[0].toStdString();
    // The question tells the user where the old collection will be kept, so the name of the copy
    // has to be settled before the question is shown and not when the copy is written.
    EXPECT_TRUE(boxes.texts[0].contains(BeforeImportCopy()));
    EXPECT_EQ(boxes.texts[1], QStringLiteral("Successfully imported 3 movies."));
    // The new movies' ids follow the replaced ones, so no new movie shows
    // a replaced movie's pictures.
    for (int movie = 0; movie < 3; ++movie)
        EXPECT_GT(Store().movieId[movie], quint32(lastId));
    // The imported columns are only title and year, so an actor found here would be left over from
    // the replaced collection.
    EXPECT_TRUE(Store().actorNames.isEmpty());
    // The list goes back to all movies: the shown rows named movies that are gone.
    EXPECT_FALSE(Views().ShowCollectionRows);
    // Clearing the flag alone would not do: stale slot numbers left in this list would come back
    // when a collection is shown again. CurrentRows then has to give the three new movies.
    EXPECT_TRUE(Views().CollectionRows.isEmpty());
    EXPECT_EQ(Views().CurrentRows().size(), 3);

    // The copy holds the collection as it was.
    ASSERT_TRUE(QFileInfo::exists(BeforeImportCopy()));
    // Comes last, since loading the copy throws away the imported movies that the checks above
    // look at.
    ClearAllRecords();
    DatabaseLoadRequest load;
    load.path = BeforeImportCopy();
    EXPECT_EQ(LoadDatabaseFile(load).status, DatabaseLoadStatus::Loaded);
    EXPECT_EQ(Titles(), before);
}

TEST_F(DelimitedImportRunGuiTest, ReplaceChangesNothingWithoutMoviesOrWithoutConsent)
{
    BuildFixtureCollection();
    const QStringList before = Titles();
    // One way for a replace to end without replacing. An empty message means that the box is the
    // question itself, whose text another test checks, so here only its presence counts.
    struct Case
    {
        const char* name;
        QString text;
        int answer;
        QString message;
    };
    const Case cases[] = {
        {"no file chosen", QString(), FancyResultYes, GetText(ProgramText::ImportNothingToReplace)},
        {"only blank lines", QStringLiteral("\r\n\r\n"), FancyResultYes, GetText(ProgramText::ImportNothingToReplace)},
        {"only a header", QStringLiteral("Title;Year\r\n"), FancyResultYes,
         GetText(ProgramText::ImportNothingToReplace)},
        {"the user says no", QStringLiteral("One;2001\r\n"), FancyResultNo, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        boxes.answer = c.answer;
        DatabaseModified = 0;
        DelimitedImportRequest request = Request(c.text, 1);
        // Set only for the text that begins with "Title". With the header flag off, that line
        // would be a movie named "Title" and the replace would go ahead.
        request.header = c.text.startsWith(QStringLiteral("Title"));
        const DelimitedImportOutcome outcome = RunDelimitedImport(nullptr, request);
        EXPECT_TRUE(outcome.declined);
        EXPECT_FALSE(outcome.replaced);
        EXPECT_EQ(outcome.imported, 0);
        EXPECT_EQ(Titles(), before);
        EXPECT_EQ(DatabaseModified, 0);
        // After a No there must be no copy either, although the question has already named the
        // file that would hold it.
        EXPECT_FALSE(QFileInfo::exists(BeforeImportCopy()));
        // Exactly one box in each case. With no movies it is the message and no question follows;
        // after a No it is the question and no further message follows.
        ASSERT_EQ(boxes.texts.size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.texts[0], c.message);
        }
    }
}

TEST_F(DelimitedImportRunGuiTest, ReplaceStopsWhenTheCopyCannotBeWritten)
{
    BuildFixtureCollection();
    // Noted before the attempt, because a replace that cleared the store first and tried the copy
    // afterwards would leave nothing to compare with.
    const QStringList before = Titles();
    // Folders at every name the copy could take: none is written over.
    ASSERT_TRUE(QDir().mkpath(BeforeImportCopy()));
    // With the plain name above, the numbers 2 to 1000 block a thousand names. If the search for a
    // free name went further than 1000, the copy would succeed and this test would fail, so this
    // bound and that of the search belong together.
    for (int n = 2; n <= 1000; ++n)
        ASSERT_TRUE(QDir().mkpath(QDir(GetDatabaseFolder()).filePath(QStringLiteral("before_import_%1.dat").arg(n))));
    const DelimitedImportOutcome outcome = RunDelimitedImport(nullptr, Request(QStringLiteral("One;2001\r\n"), 1));
    // copyFailed is kept apart from declined: here the import gives up by itself, without an
    // answer from the user.
    EXPECT_TRUE(outcome.copyFailed);
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(Titles(), before);
    // Nothing could be kept, so nothing is asked.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("nothing was replaced"))) << boxes.texts[0].toStdString();
}

// A second replace keeps the first one's copy: each copy takes a number of
// its own, and a folder or a link at a name is passed by.
TEST_F(DelimitedImportRunGuiTest, EveryReplaceKeepsItsOwnCopyOfTheCollection)
{
    BuildFixtureCollection();
    const QStringList before = Titles();
    const QString folder = GetDatabaseFolder();
    // Blocks number 2 with a folder. The plain name stays free for the first replace, so the
    // numbers come into play only at the second.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("before_import_2.dat"))));
    // The link points to nothing. QFileInfo::exists follows links and answers false for such a
    // one, so a test for existence alone would take this name as free and might write through the
    // link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent"), QDir(folder).filePath(QStringLiteral("before_import_3.dat"))));
    EXPECT_TRUE(RunDelimitedImport(nullptr, Request(QStringLiteral("One;2001\r\n"), 1)).replaced);
    EXPECT_TRUE(RunDelimitedImport(nullptr, Request(QStringLiteral("Two;2002\r\nThree;2003\r\n"), 1)).replaced);
    // Each replace shows a question and a result, so texts 0 and 1 belong to the first and text 2
    // is the question of the second.
    ASSERT_EQ(boxes.texts.size(), 4);
    EXPECT_TRUE(boxes.texts[2].contains(QDir(folder).filePath(QStringLiteral("before_import_4.dat"))))
        << boxes.texts[2].toStdString();
    // The copies are read only now, after both replaces, since TitlesOf overwrites the store. The
    // first copy holds the fixture collection; the second holds "One", which was the whole
    // collection when the second replace began.
    EXPECT_EQ(TitlesOf(BeforeImportCopy()), before);
    EXPECT_EQ(TitlesOf(QDir(folder).filePath(QStringLiteral("before_import_4.dat"))), QStringList{QStringLiteral("One")});
    // The folder and the link must still be what they were: passing by a name means neither
    // removing nor overwriting what stands there.
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("before_import_2.dat"))).isDir());
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("before_import_3.dat"))).isSymLink());
}

// A replace killed at any of its steps (this test program started again
// over the same database folder): the collection on disk is whole, the copy
// that was made holds it, and no partial file is left.
TEST_F(DelimitedImportRunGuiTest, AReplaceKilledAtAnyStepLeavesTheCollectionWhole)
{
    // The same test plays two parts. When this variable is set the process is the child, which
    // runs one replace on the folder named in it; otherwise it is the parent, which starts the
    // children and checks the disk.
    const QByteArray childFolder = qgetenv("KIVO_TEST_IMPORT_KILLED_RUN");
    if (!childFolder.isEmpty()) {
        SetDatabasePathOverride(QString::fromUtf8(childFolder));
        // The folder is cached, so the cache is emptied after the override is set; otherwise the
        // child could go on using the folder its own fixture had set up.
        ResetFolderCache();
        BuildFixtureCollection();
        // Watching begins only after the fixture collection is built, just before the import, so
        // that the steps counted are those of the replace.
        WatchJobStepsFromEnvironment();
        RunDelimitedImport(nullptr, Request(QStringLiteral("One;2001\r\nTwo;2002\r\n"), 1));
        // Ends the process at once, without destructors or the fixture's teardown, which must not
        // run in a folder the parent still has to examine.
        std::_Exit(0);
    }
    BuildFixtureCollection();
    const QStringList before = Titles();
    const QString database = QDir(GetDatabaseFolder()).filePath(QStringLiteral("kivo.dat"));
    // The fixture collection exists only in memory so far. It is saved so that there is a real
    // database file to load and compare after each kill.
    ASSERT_EQ(WriteDatabase(database, true, false), DatabaseSaveStatus::Saved);
    // Starts this program again with one extra variable and answers true only if SIGKILL ended it.
    // A normal end or another crash gives false, so a child that fails for some other reason is
    // not taken for a successful kill.
    const auto runChild = [&](const QString& name, const QString& value) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVO_TEST_IMPORT_KILLED_RUN"), GetDatabaseFolder());
        // A killed child has no chance to remove its temporary files, so they are directed into
        // this test's own tree.
        environment.insert(QStringLiteral("TMPDIR"), tree->path());
        environment.insert(name, value);
        child.setProcessEnvironment(environment);
        // The filter limits the child to this one test; without it the child would run the whole
        // test program.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DelimitedImportRunGuiTest.AReplaceKilledAtAnyStepLeavesTheCollectionWhole")});
        EXPECT_TRUE(child.waitForFinished(120000));
        return child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL;
    };
    const QString log = tree->path(QStringLiteral("steps.log"));
    // A first run to the end, with no kill, only records the names of the steps. False is the
    // right answer here, as nothing killed the child.
    EXPECT_FALSE(runChild(QStringLiteral("KIVO_JOB_STEP_LOG"), log));
    QFile steps(log);
    ASSERT_TRUE(steps.open(QIODevice::ReadOnly));
    // The last name also ends with a line break, so the split leaves an empty entry at the end:
    // "a\nb\n" gives three entries for two steps.
    const QList<QByteArray> names = steps.readAll().split('\n');
    ASSERT_GE(names.size(), 3) << "two steps and the end";
    // The complete run has left its copy. If it stayed, the next child would have to take
    // before_import_2.dat, which the check of file names below does not allow.
    QFile::remove(BeforeImportCopy());

    // Steps count from 1 and the empty last entry is not one, hence the "less than": three entries
    // give steps 1 and 2, whose names are at 0 and 1.
    for (int step = 1; step < int(names.size()); ++step) {
        SCOPED_TRACE(names[step - 1].toStdString());
        EXPECT_TRUE(runChild(QStringLiteral("KIVO_KILL_AT_STEP"), QString::number(step)));
        EXPECT_EQ(TitlesOf(database), before);
        // The copy is expected after a kill at the first step too, not just at the later ones, so
        // at no step may the old collection depend on the memory of the process alone.
        EXPECT_EQ(TitlesOf(BeforeImportCopy()), before);
        // Hidden files are listed as well, since a half-written temporary file may have a name
        // that begins with a dot.
        for (const QString& name : QDir(GetDatabaseFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_TRUE(name == QLatin1String("kivo.dat") || name == BeforeImportFileName) << name.toStdString();
        QFile::remove(BeforeImportCopy());
    }
}

// Our export of every column the import reads, and where each lands.
struct RoundTripColumn
{
    // The column as the export knows it.
    int id;
    // The same field as the import's list knows it; the two numberings are independent of each
    // other.
    int position;
};
// The order of the rows is the order of the columns in the CSV file, because row k supplies both
// the k-th exported column and the choice for column k. Rows can be moved freely, but the two
// halves of a row must name the same field.
const RoundTripColumn kRoundTrip[] = {
    {ColumnId::Title, PTitle},           {ColumnId::Year, PYear},
    {ColumnId::Country, PCountry},       {ColumnId::Runtime, PRuntime},
    {ColumnId::Genres, PGenres},         {ColumnId::Cast, PCast},
    {ColumnId::ImdbRating, PImdbRating}, {ColumnId::UserRating, PUserRating},
    {ColumnId::Storyline, PStoryline},   {ColumnId::Directors, PDirectors},
    {ColumnId::Seen, PSeen},             {ColumnId::Certification, PCertification},
    {ColumnId::Location, PLocation},     {ColumnId::Medium, PMedium},
    {ColumnId::SpokenLanguages, PSpoken}, {ColumnId::AlsoKnownAs, PAlsoKnownAs},
    {ColumnId::ImdbId, PImdbId},         {ColumnId::Discs, PDiscs},
    {ColumnId::Comments, PComments},     {ColumnId::Subtitles, PSubtitles},
    {ColumnId::WishList, PWishList},     {ColumnId::Own, POwn},
    {ColumnId::DateAdded, PDateAdded},   {ColumnId::Region, PRegion},
    {ColumnId::Resolution, PResolution}, {ColumnId::CustomNumber, PCustomNumber},
    {ColumnId::CustomField1, PCustom1},  {ColumnId::CustomField2, PCustom2},
    {ColumnId::EanUpc, PEanUpc},         {ColumnId::TmdbId, PTmdbId},
};

TEST_F(DelimitedImportRunGuiTest, OurOwnCsvExportImportsBackToTheSameRecords)
{
    BuildFixtureCollection();
    Settings().ShowNumberOfVotes = 0; // the votes are no part of the rating
    ExportColumns columns{{}, QVector<int>(ColumnId::Count, 0)};
    ImportColumnChoices choices;
    // Columns past the end of the table must be marked as not used, or they would hold values
    // nobody chose.
    choices.fill(ImportNotUsed);
    for (size_t k = 0; k < std::size(kRoundTrip); ++k) {
        columns.ids << kRoundTrip[k].id;
        choices[k] = kRoundTrip[k].position;
    }
    // Slot numbers of the first build, used again after each rebuild in the loop. That works
    // because the fixture puts its movies into the same slots each time.
    RowArray exported;
    for (int movie = 0; movie < Store().SlotCount(); ++movie)
        if (!Store().title[movie].isEmpty())
            exported.append(movie);
    const QString path = tree->path(QStringLiteral("collection.csv"));
    for (const QChar separator : {QChar(';'), QChar(','), QChar('\t')}) {
        SCOPED_TRACE(QString(separator).toStdString());
        // Needed in each round, since the round before cleared the store and left only imported
        // movies in it.
        BuildFixtureCollection();
        const QString first = BuildExportText(ExportFormat::Csv, exported, columns, separator);
        // Goes through a real file and not just through the string, so that encoding and line ends
        // as written and as read back are part of the comparison.
        ASSERT_TRUE(WriteExportFile(path, first).written);

        QString text;
        ASSERT_TRUE(ReadDelimitedFile(path, text));
        ClearAllRecords();
        const QVector<int> imported = AddImportedMovies(ParseImportRows(text, separator, true), choices);
        ASSERT_EQ(imported.size(), exported.size());
        RowArray rows;
        for (const int movie : imported)
            rows.append(movie);
        // Compares a second export with the first instead of comparing fields. The stored person
        // lists may number the same people differently after an import, while the exported text
        // shows their names.
        const QStringList again = BuildExportText(ExportFormat::Csv, rows, columns, separator).split(QStringLiteral("\r\n"));
        const QStringList expected = first.split(QStringLiteral("\r\n"));
        ASSERT_EQ(again.size(), expected.size());
        for (int line = 0; line < expected.size(); ++line) {
            // The stored IMDb id loses its "tt" on the way in, and a cast
            // entry that names a person the list does not have (exported as
            // an empty name) names nobody.
            QString want = expected[line];
            want.replace(QStringLiteral("tt0113277"), QStringLiteral("0113277"));
            // The quoted form has to go first. With the comma as separator the cell was quoted
            // because of its comma, and without that comma it needs no quotes; the plain
            // replacement alone would leave the quotes standing around the name.
            want.replace(QStringLiteral("\"Humphrey Bogart, \""), QStringLiteral("Humphrey Bogart"));
            want.replace(QStringLiteral("Humphrey Bogart, "), QStringLiteral("Humphrey Bogart"));
            EXPECT_EQ(again[line].toStdString(), want.toStdString()) << "line " << line;
        }
    }
}

TEST_F(DelimitedImportRunGuiTest, AnImdbRatingsExport)
{
    QString text;
    ASSERT_TRUE(ReadDelimitedFile(DataFile("imdb-ratings.csv"), text));
    DelimitedImportRequest request;
    request.text = text;
    request.separator = QChar(',');
    request.header = true;
    // Const, Your Rating, Date Rated, Title, URL, Title Type, IMDb Rating,
    // Runtime (mins), Year, Genres, Num Votes, Release Date, Directors.
    request.columns = Columns({PImdbId, PUserRating, PSeen, PTitle, ImportNotUsed, ImportNotUsed, PImdbRating,
                               PRuntime, PYear, PGenres, ImportNotUsed, ImportNotUsed, PDirectors});
    EXPECT_EQ(RunDelimitedImport(nullptr, request).imported, 5);
    // The movies are read by fixed slots 0 to 4, which holds because the store has no other movie,
    // as the exact list of titles confirms.
    const MovieStore& s = Store();
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("The Matrix"), QStringLiteral("Am\u00e9lie"),
                                     QStringLiteral("Breaking Bad"), QStringLiteral("Spirited Away"),
                                     QStringLiteral("The Shining")}));
    EXPECT_EQ(s.imdbId[0], QStringLiteral("0133093"));
    // Ratings are stored as whole tenths, so 90 is a rating of 9 and the 87 below is 8.7.
    EXPECT_EQ(s.userRating[0], 90u);
    EXPECT_EQ(s.lastPlayed[0], QStringLiteral("20240201"));
    // The number of viewings sits above the low eight bits of the flags, so the date alone has
    // counted as one viewing.
    EXPECT_EQ(s.flags[0] >> 8, 1u);
    EXPECT_EQ(s.imdbRating[0], 87u);
    EXPECT_EQ(s.runningTime[0], 136u);
    EXPECT_EQ(s.year[0], QStringLiteral("1999"));
    EXPECT_EQ(s.genres[0], QStringLiteral("AS"));
    // Directors are stored as indexes into directorNames, separated by commas, so this movie has
    // the first two persons of the list.
    EXPECT_EQ(s.directors[0], QStringLiteral("0,1"));
    EXPECT_EQ(s.directorNames[1], QStringLiteral("Lilly Wachowski"));
    EXPECT_EQ(s.genres[2], QStringLiteral("TD!"));
    // An empty cell must give no director at all, and not the index of a person with an empty
    // name.
    EXPECT_EQ(s.directors[2], QString()) << "an empty Directors cell";
    EXPECT_EQ(s.genres[3], QStringLiteral("VCI"));
    EXPECT_EQ(s.userRating[4], 70u);
}

TEST_F(DelimitedImportRunGuiTest, AGermanSpreadsheetSavedAsSemicolonCsv)
{
    QString text;
    // The reader has to recognise the encoding by itself, as the call names none. The dash in the
    // third plot tells Windows-1252 from Latin-1, where the same byte is a control character and
    // not a dash.
    ASSERT_TRUE(ReadDelimitedFile(DataFile("spreadsheet-semicolon-1252.csv"), text));
    DelimitedImportRequest request;
    request.text = text;
    request.header = true;
    // Titel, Jahr, Bewertung, Laufzeit, Regie, Inhalt, Medium.
    request.columns = Columns({PTitle, PYear, PUserRating, PRuntime, PDirectors, PStoryline, PMedium});
    EXPECT_EQ(RunDelimitedImport(nullptr, request).imported, 4) << "the row of empty cells is no movie";
    const MovieStore& s = Store();
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Das Leben der Anderen"), QStringLiteral("Good Bye, Lenin!"),
                                     QStringLiteral("Lola rennt"), QStringLiteral("Schtonk!")}));
    EXPECT_EQ(s.userRating[0], 84u) << "a decimal comma";
    EXPECT_EQ(s.userRating[3], 69u);
    EXPECT_EQ(s.runningTime[2], 81u);
    // The cell holds a line break of its own. It must neither end the row nor be lost, and it
    // arrives in the plot as a carriage return and line feed.
    EXPECT_EQ(s.plot[0], QStringLiteral("Ost-Berlin 1984: Stasi-Hauptmann Wiesler \u00fcberwacht einen Dramatiker.\r\n"
                                         "Er \u00e4ndert sich."));
    // A semicolon inside a quoted cell is text, although it is also the separator of this file.
    EXPECT_EQ(s.plot[1], QStringLiteral("Alex verschweigt seiner Mutter den Mauerfall; sie darf sich nicht aufregen."));
    EXPECT_EQ(s.plot[2], QStringLiteral("Lola hat 20 Minuten, um 100.000 Mark zu finden \u2013 \u00bbschnell\u00ab."));
    EXPECT_EQ(s.directorNames[0], QStringLiteral("Florian Henckel von Donnersmarck"));
    EXPECT_EQ(s.medium[0], 8u);
    EXPECT_EQ(s.medium[1], 1u);
    EXPECT_EQ(s.plot[3], QString());
}

} // namespace
