// Copying and moving media with their side files over temporary trees: what
// travels (links and special files never), names that exist at the target,
// a target that cannot be written, Abort half-way, another file system, and
// discs that travel as their whole folder.
#include "media/MediaTransfer.h"

#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder item gets a trailing "/", so an expected "Brazil/" cannot be met by a plain file called
// Brazil. The order of the items is kept, so the tests below also pin the order in which things
// travel.
QStringList Names(const QVector<MediaTransferItem>& items)
{
    QStringList names;
    for (const MediaTransferItem& item : items)
        names << item.name + (item.folder ? QStringLiteral("/") : QString());
    return names;
}

// Hidden and System make entryList show dot names, FIFOs and device files too, so a leftover
// partial copy or a stray special file fails a comparison instead of going unseen. Sorting by Name
// puts upper case first: "VIDEO_TS" comes before "movie.nfo". A missing folder gives an empty
// list, just as an empty one does.
QStringList FolderNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// lstat looks at the link itself; stat would follow it and report the device behind a link to
// /dev/zero. A path that does not exist gives false.
bool IsLink(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

class MediaTransferTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; Reason() needs the texts loaded here.
    static void SetUpTestSuite() { LanguageTable::Instance().LoadBuiltInTexts(); }
    // Builds the tail of an error line, ": " and the text, to which a test prepends the path
    // concerned. The check for an empty text matters because an unloaded text would otherwise
    // match an equally empty one in the result. It is an EXPECT since ASSERT cannot be used in a
    // function that returns a value.
    static QString Reason(int text)
    {
        const QString reason = GetText(text);
        EXPECT_FALSE(reason.isEmpty()) << text;
        return QStringLiteral(": ") + reason;
    }
    // Both folders exist before each test body, so a test can list the target or link into films
    // without writing a file first.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(tree.path(QStringLiteral("films"))));
        ASSERT_TRUE(QDir().mkpath(tree.path(QStringLiteral("target"))));
    }

    // Without a name this is the folder itself with no trailing "/", the form in which error lines
    // name it.
    QString films(const QString& name = QString()) const
    {
        return tree.path(QStringLiteral("films") + (name.isEmpty() ? QString() : QStringLiteral("/") + name));
    }
    QString target(const QString& name = QString()) const
    {
        return tree.path(QStringLiteral("target") + (name.isEmpty() ? QString() : QStringLiteral("/") + name));
    }
    // Creates the parent folders first, so "Brazil/VIDEO_TS/VIDEO_TS.IFO" can be written in one
    // call, and truncates a file that is already there. The ASSERT leaves only this helper when
    // the open fails; the calling test goes on.
    void write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker tells an absent file from an empty one; no test writes these bytes as content, so
    // comparing with real content also proves that the file exists.
    QByteArray read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Alien.mkv with Alien.nfo and Alien.jpg, no Alien.srt.
    void writeAlien() const
    {
        write(films(QStringLiteral("Alien.mkv")), "alien video");
        write(films(QStringLiteral("Alien.nfo")), "alien nfo");
        write(films(QStringLiteral("Alien.jpg")), "alien cover");
    }
    // Compares device numbers, since a rename cannot cross from one file system to another and the
    // transfer then has to copy. It is also false when the temporary folder could not be made or
    // either stat fails, so the callers skip rather than test a plain rename by mistake.
    bool OnAnotherFileSystem(const QTemporaryDir& other) const
    {
        struct stat here, there;
        return other.isValid() && ::stat(QFile::encodeName(films()).constData(), &here) == 0
               && ::stat(QFile::encodeName(other.path()).constData(), &there) == 0 && here.st_dev != there.st_dev;
    }
    // Fills in only the mode, the movies and the usual target folder. The question, the progress
    // callback and the stop flag stay unset, so a test that needs one sets it on the returned job
    // before the run.
    MediaTransferJob job(MediaTransferMode mode, const QVector<MediaTransferMovie>& movies) const
    {
        MediaTransferJob job;
        job.mode = mode;
        job.targetFolder = target();
        job.movies = movies;
        return job;
    }

    // Google Test builds a new fixture object for each test, so each one starts with a tree of its
    // own.
    TempTree tree;
};

TEST_F(MediaTransferTest, TheMediaTravelsWithItsRegularSideFilesOnly)
{
    writeAlien();
    // The missing Alien.srt is simply left out. The media comes first and its side files follow.
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("Alien.mkv")))),
              (QStringList{"Alien.mkv", "Alien.nfo", "Alien.jpg"}));

    // Where the file system tells case apart, Alien.nfo and Alien.jpg from above lie in the same
    // folder but do not belong to ALIEN.AVI. Only ALIEN.srt, with the same base name in the same
    // case, joins it.
    write(films(QStringLiteral("ALIEN.AVI")), "upper case");
    write(films(QStringLiteral("ALIEN.srt")), "subtitles");
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("ALIEN.AVI")))),
              (QStringList{"ALIEN.AVI", "ALIEN.srt"}));

    // Side files that are links (to a file outside, to a device) or a FIFO stay.
    write(tree.path(QStringLiteral("secret.txt")), "not the user's media");
    write(films(QStringLiteral("Heat.mkv")), "heat video");
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path(QStringLiteral("secret.txt"))).constData(),
                        QFile::encodeName(films(QStringLiteral("Heat.nfo"))).constData()), 0);
    // /dev/zero never reaches an end when read, so a copy that followed this link would not
    // finish.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(films(QStringLiteral("Heat.jpg"))).constData()), 0);
    // Opening a FIFO for reading blocks until a writer comes, so its type has to be known before
    // anything opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(films(QStringLiteral("Heat.srt"))).constData(), 0600), 0);
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("Heat.mkv")))), QStringList{"Heat.mkv"});

    // Media that is a link, a FIFO, missing, or has no local form: nothing travels.
    ASSERT_EQ(::symlink(QFile::encodeName(films(QStringLiteral("Heat.mkv"))).constData(),
                        QFile::encodeName(films(QStringLiteral("Link.mkv"))).constData()), 0);
    // A regular side file does not travel alone: with a link as its media, the whole list is
    // empty.
    write(films(QStringLiteral("Link.nfo")), "nfo of a link");
    EXPECT_TRUE(MediaTransferItemsOf(films(QStringLiteral("Link.mkv"))).isEmpty());
    // Heat.srt is the FIFO made above, this time given as the media itself.
    EXPECT_TRUE(MediaTransferItemsOf(films(QStringLiteral("Heat.srt"))).isEmpty());
    EXPECT_TRUE(MediaTransferItemsOf(films(QStringLiteral("Gone.mkv"))).isEmpty());
    EXPECT_TRUE(MediaTransferItemsOf(QStringLiteral("D:\\Films\\Alien.mkv")).isEmpty());

    // A file name without "." finds "name.nfo".
    write(films(QStringLiteral("Metropolis")), "no extension");
    write(films(QStringLiteral("Metropolis.nfo")), "its nfo");
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("Metropolis")))),
              (QStringList{"Metropolis", "Metropolis.nfo"}));

    // A disc travels as the folder that holds VIDEO_TS or BDMV.
    write(films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO")), "ifo");
    write(films(QStringLiteral("Akira/BDMV/index.bdmv")), "bdmv");
    // The location names a file two levels down, but the one item is the folder above VIDEO_TS.
    // Everything in that folder goes with it, so no side files are listed beside it.
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO")))),
              QStringList{"Brazil/"});
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("Akira/BDMV/index.bdmv")))), QStringList{"Akira/"});
}

TEST_F(MediaTransferTest, NewLocationsInTheTargetFolder)
{
    // A plain file keeps only its last name part, a disc its last three:
    // "/films/Brazil/VIDEO_TS/VIDEO_TS.IFO" moved to "/media/usb" becomes
    // "/media/usb/Brazil/VIDEO_TS/VIDEO_TS.IFO". The first two rows pin that a target ending in
    // "/" gives no double slash, the last that backslashes in a location separate its parts. The
    // test creates none of these paths, so the answers rest on the text alone.
    const struct
    {
        const char* location;
        const char* folder;
        const char* expected;
    } cases[] = {
        {"/films/Alien.mkv", "/", "/Alien.mkv"},
        {"/films/Alien.mkv", "/media/usb/", "/media/usb/Alien.mkv"},
        {"/films/Alien.mkv", "/media/usb", "/media/usb/Alien.mkv"},
        {"/films/Brazil/VIDEO_TS/VIDEO_TS.IFO", "/media/usb", "/media/usb/Brazil/VIDEO_TS/VIDEO_TS.IFO"},
        {"/films/Akira/BDMV/index.bdmv", "/media", "/media/Akira/BDMV/index.bdmv"},
        {"\\films\\Alien.mkv", "/media", "/media/Alien.mkv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovedLocation(QString::fromLatin1(c.location), QString::fromLatin1(c.folder)),
                  QString::fromLatin1(c.expected))
            << c.location << " to " << c.folder;
}

TEST_F(MediaTransferTest, CopyLeavesTheSourcesAndMoveRepointsOnlyTheMoviesWhoseMediaMoved)
{
    writeAlien();
    write(films(QStringLiteral("Heat.mkv")), "heat video");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(films(QStringLiteral("Heat.jpg"))).constData()), 0);
    // The ids 3, 7 and 9 differ from the positions 0, 1 and 2, so a result that reported positions
    // would be noticed. Gone.mkv is never written.
    const QVector<MediaTransferMovie> movies = {
        {3, films(QStringLiteral("Alien.mkv"))}, {7, films(QStringLiteral("Gone.mkv"))},
        {9, films(QStringLiteral("Heat.mkv"))}};

    const MediaTransferResult copied = TransferMediaFiles(job(MediaTransferMode::Copy, movies));
    // Four items: Alien's video, nfo and cover, and Heat's video. Heat.jpg is a link and Gone.mkv
    // is absent, so neither is counted, and neither is reported as an error.
    EXPECT_EQ(copied.itemsFound, 4);
    EXPECT_EQ(copied.itemsDone, 4);
    // After a copy the collection still points at the originals, so no movie gets a new location.
    EXPECT_TRUE(copied.moved.isEmpty());
    EXPECT_TRUE(copied.errors.isEmpty()) << copied.errors.join(u'\n').toStdString();
    EXPECT_EQ(FolderNames(target()), (QStringList{"Alien.jpg", "Alien.mkv", "Alien.nfo", "Heat.mkv"}));
    EXPECT_EQ(read(target(QStringLiteral("Alien.nfo"))), "alien nfo");
    EXPECT_EQ(read(films(QStringLiteral("Alien.mkv"))), "alien video");
    EXPECT_TRUE(IsLink(films(QStringLiteral("Heat.jpg"))));

    // The copies have to go before the move: the job has no question set, so a name still at the
    // target would keep its source in films.
    QDir(target()).removeRecursively();
    QDir().mkpath(target());
    const MediaTransferResult moved = TransferMediaFiles(job(MediaTransferMode::Move, movies));
    EXPECT_EQ(moved.itemsDone, 4);
    // Movie 7 had no media to move and is missing from the list; the other two keep the order of
    // the job.
    ASSERT_EQ(moved.moved.size(), 2);
    EXPECT_EQ(moved.moved[0].movie, 3);
    EXPECT_EQ(moved.moved[0].location, target(QStringLiteral("Alien.mkv")));
    EXPECT_EQ(moved.moved[1].movie, 9);
    EXPECT_EQ(FolderNames(films()), QStringList{"Heat.jpg"}) << "the link stays where it was";
    EXPECT_EQ(read(target(QStringLiteral("Alien.jpg"))), "alien cover");

    // Nothing found at all.
    const MediaTransferResult none = TransferMediaFiles(job(MediaTransferMode::Move, {{7, films("Gone.mkv")}}));
    // Missing media adds no item, so a run over it alone finds nothing and repoints nothing.
    EXPECT_EQ(none.itemsFound, 0);
    EXPECT_TRUE(none.moved.isEmpty());
}

// A name that exists at the target is never replaced unasked: Skip keeps
// both files (and the movie's side files with its media), Replace replaces
// that one, Abort ends the run with what was done so far.
TEST_F(MediaTransferTest, NamesAtTheTargetAreReplacedOnlyWhenTheAnswerSaysSo)
{
    // Sorted as FolderNames() returns them. The side files are in the list because they stay with
    // media that was not moved.
    const QStringList alienStays = {"Alien.jpg", "Alien.mkv", "Alien.nfo"};
    const struct
    {
        const char* label;
        // No value means that askConflict is left unset; the expected results are then the same as
        // for Skip.
        std::optional<TransferConflictAnswer> answer;
        QByteArray targetAfter;
        QStringList filmsAfter;
        // How many movies get a new location. Heat has no clash and moves in each row, so 1 means
        // Heat alone and 2 means Alien as well.
        int moved;
        bool aborted;
    } cases[] = {
        {"no question", std::nullopt, "older alien", alienStays, 1, false},
        {"skip", TransferConflictAnswer::Skip, "older alien", alienStays, 1, false},
        {"replace", TransferConflictAnswer::Replace, "alien video", {}, 2, false},
        // Heat comes first here: it moved before the question, and stays moved.
        {"abort", TransferConflictAnswer::Abort, "older alien", alienStays, 1, true},
    };
    // Both folders are rebuilt for each row, since the row before has moved files and may have
    // replaced one.
    for (const auto& c : cases) {
        QDir(films()).removeRecursively();
        QDir(target()).removeRecursively();
        QDir().mkpath(films());
        QDir().mkpath(target());
        writeAlien();
        write(films(QStringLiteral("Heat.mkv")), "heat video");
        // The two files called Alien.mkv differ in content, so reading the target shows which of
        // them survived.
        write(target(QStringLiteral("Alien.mkv")), "older alien");
        write(target(QStringLiteral("Casablanca.mkv")), "unrelated");
        MediaTransferJob move = job(MediaTransferMode::Move, {{3, films(QStringLiteral("Alien.mkv"))},
                                                               {5, films(QStringLiteral("Heat.mkv"))}});
        // Abort ends the run at Alien. In the usual order Heat would never be reached, and the
        // check that Heat is at the target would fail; swapping the two makes Heat the part
        // already done.
        if (c.aborted)
            std::swap(move.movies[0], move.movies[1]);
        QStringList asked;
        if (c.answer) {
            // The path handed over is the name at the target, not the source. Exactly one question
            // is expected for a row, as Alien's side files find no names of theirs there.
            move.askConflict = [&](const QString& path, bool folder, bool media) {
                EXPECT_TRUE(media);
                asked << path;
                EXPECT_FALSE(folder);
                return *c.answer;
            };
        }
        const MediaTransferResult result = TransferMediaFiles(move);
        EXPECT_EQ(read(target(QStringLiteral("Alien.mkv"))), c.targetAfter) << c.label;
        EXPECT_EQ(read(target(QStringLiteral("Casablanca.mkv"))), "unrelated") << c.label;
        if (c.answer) {
            EXPECT_EQ(asked, QStringList{target(QStringLiteral("Alien.mkv"))}) << c.label;
        }
        EXPECT_EQ(FolderNames(films()), c.filmsAfter) << c.label;
        EXPECT_EQ(result.aborted, c.aborted) << c.label;
        EXPECT_EQ(result.moved.size(), c.moved) << c.label;
        // A location given back must lead to a file, since the collection will point there.
        for (const MediaTransferMovie& movie : result.moved)
            EXPECT_TRUE(QFileInfo::exists(movie.location)) << c.label;
        EXPECT_EQ(read(target(QStringLiteral("Heat.mkv"))), "heat video") << c.label;
    }
}

TEST_F(MediaTransferTest, AReadOnlyTargetLosesNothingAndRepointsNothing)
{
    writeAlien();
    const MediaTransferJob move = job(MediaTransferMode::Move, {{3, films(QStringLiteral("Alien.mkv"))}});
    const MediaTransferJob copy = job(MediaTransferMode::Copy, {{3, films(QStringLiteral("Alien.mkv"))}});
    // The checks are folded into one bool, which is what the callback returns. One error is
    // expected for each run although Alien has three items: once the media has failed, its side
    // files are not tried and add no errors of their own.
    const ReadOnlyRun run = RunWithReadOnlyFolder(target(), [&] {
        const MediaTransferResult moved = TransferMediaFiles(move);
        const MediaTransferResult copied = TransferMediaFiles(copy);
        return moved.moved.isEmpty() && moved.itemsDone == 0 && moved.errors.size() == 1 && copied.itemsDone == 0
               && copied.errors.size() == 1 && FolderNames(target()).isEmpty()
               && FolderNames(films()) == QStringList{"Alien.jpg", "Alien.mkv", "Alien.nfo"};
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no read-only folder can be made here";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
    // Checked again outside the callback, where a mismatch prints the names instead of a bare
    // false.
    EXPECT_EQ(FolderNames(films()), (QStringList{"Alien.jpg", "Alien.mkv", "Alien.nfo"}));
}

TEST_F(MediaTransferTest, AbortHalfWayLeavesEveryFileWholeAtOneOfItsPlaces)
{
    writeAlien();
    write(films(QStringLiteral("Heat.mkv")), "heat video");
    write(films(QStringLiteral("Heat.nfo")), "heat nfo");
    // The job holds only a pointer to this flag, so the flag has to outlive the run.
    std::atomic<bool> stop{false};
    MediaTransferJob move = job(MediaTransferMode::Move, {{3, films(QStringLiteral("Alien.mkv"))},
                                                           {5, films(QStringLiteral("Heat.mkv"))}});
    move.stop = &stop;
    QStringList started;
    // The source is told before its file is touched. Raising the flag when Heat.mkv is announced
    // must therefore still keep Heat.mkv in place, which requires the run to look at the flag
    // between this call and the move. Calls with an empty source name no item and are left out of
    // the list.
    move.progress = [&](const QString& source, int) {
        if (!source.isEmpty())
            started << QFileInfo(source).fileName();
        if (source.endsWith(QStringLiteral("Heat.mkv")))
            stop = true;
    };
    const MediaTransferResult result = TransferMediaFiles(move);
    EXPECT_TRUE(result.aborted);
    // Alien is finished with its side files before Heat begins, and Heat.nfo is never announced
    // after the stop.
    EXPECT_EQ(started, (QStringList{"Alien.mkv", "Alien.nfo", "Alien.jpg", "Heat.mkv"}));
    ASSERT_EQ(result.moved.size(), 1);
    EXPECT_EQ(result.moved[0].movie, 3);
    EXPECT_EQ(FolderNames(target()), (QStringList{"Alien.jpg", "Alien.mkv", "Alien.nfo"}));
    EXPECT_EQ(FolderNames(films()), (QStringList{"Heat.mkv", "Heat.nfo"}));
}

// Between file systems a file is copied whole under a private name, put in
// place, and only then removed; Abort in the middle of a copy removes the
// part copied and keeps the source.
TEST_F(MediaTransferTest, AcrossFileSystemsTheSourceGoesOnlyAfterAWholeCopy)
{
    // On Linux /dev/shm is normally a file system in memory, apart from the one that holds the
    // tree. The X's are replaced with random characters, and the folder is removed when the object
    // goes.
    QTemporaryDir other(QStringLiteral("/dev/shm/kivo-transfer-test-XXXXXX"));
    if (!OnAnotherFileSystem(other))
        GTEST_SKIP() << "no second file system for this test";
    writeAlien();
    // 3 << 20 is 3,145,728 bytes, 3 MiB. It must be more than one chunk of a copy, so that the
    // second half of the test can stop between two chunks.
    const QByteArray big(3 << 20, 'v');
    write(films(QStringLiteral("Heat.mkv")), big);
    write(films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO")), "ifo");
    write(films(QStringLiteral("Brazil/VIDEO_TS/VTS_01_1.VOB")), "vob");
    write(films(QStringLiteral("Brazil/movie.nfo")), "disc nfo");
    // A link inside a disc's folder: the folder travels as one item, yet this entry must be left
    // out of it.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(films(QStringLiteral("Brazil/VIDEO_TS/zero"))).constData()), 0);

    MediaTransferJob move = job(MediaTransferMode::Move,
                                {{3, films(QStringLiteral("Alien.mkv"))},
                                 {4, films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO"))},
                                 {5, films(QStringLiteral("Heat.mkv"))}});
    move.targetFolder = other.path();
    std::atomic<bool> stop{false};
    move.stop = &stop;
    const MediaTransferResult result = TransferMediaFiles(move);
    EXPECT_FALSE(result.aborted);
    // Brazil counts as moved although its source folder cannot go entirely, because its files are
    // whole at the target. Heat.mkv, after it in the job, is still carried out.
    ASSERT_EQ(result.moved.size(), 3);
    EXPECT_EQ(result.moved[1].location, other.path() + QStringLiteral("/Brazil/VIDEO_TS/VIDEO_TS.IFO"));
    EXPECT_EQ(read(other.path() + QStringLiteral("/Brazil/VIDEO_TS/VTS_01_1.VOB")), "vob");
    EXPECT_EQ(read(other.path() + QStringLiteral("/Brazil/movie.nfo")), "disc nfo");
    EXPECT_EQ(read(other.path() + QStringLiteral("/Heat.mkv")), big);
    EXPECT_FALSE(QFileInfo::exists(other.path() + QStringLiteral("/Brazil/VIDEO_TS/zero")));
    // The link was neither copied nor followed: it stays, with the folders holding it.
    EXPECT_EQ(FolderNames(films()), QStringList{"Brazil"});
    // Only the link is left: the copied files were removed, while the folders on the way to it
    // could not be.
    EXPECT_EQ(FolderNames(films(QStringLiteral("Brazil/VIDEO_TS"))), QStringList{"zero"});
    const QString brazil = films(QStringLiteral("Brazil"));
    // Two lines for the same folder: one counts the single link that was not copied, the other
    // says that part of the source remains. The remaining part is that link.
    EXPECT_EQ(result.errors,
              (QStringList{brazil + QStringLiteral(": ") + FormatText(ProgramText::LinksNotCopied, QStringLiteral("%d"), 1),
                           brazil + Reason(ProgramText::CopiedNotAllRemoved)}));

    // Abort while the big file is being copied: no part of it at the target.
    QDir(other.path()).removeRecursively();
    // Heat.mkv left films in the first run, so it is written again below, and the target starts
    // empty so that any remainder of the stopped copy stands out.
    QDir().mkpath(other.path());
    write(films(QStringLiteral("Heat.mkv")), big);
    MediaTransferJob again = job(MediaTransferMode::Move, {{5, films(QStringLiteral("Heat.mkv"))}});
    again.targetFolder = other.path();
    again.stop = &stop;
    // The flag is shared with the first run; it has to be down before this one starts, or the run
    // would stop at once.
    stop = false;
    // Counts the calls that name a source: the first announces the file, the second comes once a
    // chunk has been copied.
    int told = 0;
    again.progress = [&](const QString& source, int) {
        // The first chunk of the file is copied, then Abort.
        if (!source.isEmpty() && ++told == 2)
            stop = true;
    };
    const MediaTransferResult stopped = TransferMediaFiles(again);
    EXPECT_TRUE(stopped.aborted);
    // After the stop no further chunk is reported, so the copy ended at the next look at the flag
    // instead of running through the 3 MiB.
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(stopped.moved.isEmpty());
    // FolderNames() lists hidden names too, so a partial copy left under a private name beginning
    // with a dot would show here.
    EXPECT_TRUE(FolderNames(other.path()).isEmpty()) << FolderNames(other.path()).join(u' ').toStdString();
    EXPECT_EQ(read(films(QStringLiteral("Heat.mkv"))), big);
}

TEST_F(MediaTransferTest, DiscFoldersMoveWholeAndNeverIntoThemselves)
{
    write(films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO")), "ifo");
    write(films(QStringLiteral("Brazil/VIDEO_TS/VTS_01_1.VOB")), "vob");
    write(films(QStringLiteral("Brazil/movie.nfo")), "disc nfo");
    const QString location = films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO"));

    MediaTransferJob inside = job(MediaTransferMode::Move, {{4, location}});
    // The target lies inside the folder that would move. A folder cannot be renamed into itself,
    // and a copy would keep meeting its own output, so the job has to be refused before anything
    // is touched.
    inside.targetFolder = films(QStringLiteral("Brazil/VIDEO_TS"));
    const MediaTransferResult refused = TransferMediaFiles(inside);
    EXPECT_TRUE(refused.moved.isEmpty());
    ASSERT_EQ(refused.errors.size(), 1);
    EXPECT_EQ(refused.errors[0], films(QStringLiteral("Brazil")) + Reason(ProgramText::TargetInsideDiscFolder));
    EXPECT_TRUE(QFileInfo::exists(location));

    // A folder of that name at the target is never replaced, whatever the answer.
    write(target(QStringLiteral("Brazil/keep.txt")), "theirs");
    MediaTransferJob clash = job(MediaTransferMode::Move, {{4, location}});
    bool askedForAFolder = false;
    // Answers Replace on purpose: the answer that would replace a file must not replace a folder.
    // The flag is recorded to show that the question did say it was about a folder.
    clash.askConflict = [&](const QString&, bool folder, bool) {
        askedForAFolder = folder;
        return TransferConflictAnswer::Replace;
    };
    const MediaTransferResult kept = TransferMediaFiles(clash);
    EXPECT_TRUE(askedForAFolder);
    EXPECT_TRUE(kept.moved.isEmpty());
    EXPECT_EQ(kept.errors, QStringList{films(QStringLiteral("Brazil")) + Reason(ProgramText::FolderNamedAtTarget)});
    EXPECT_EQ(read(target(QStringLiteral("Brazil/keep.txt"))), "theirs");
    EXPECT_TRUE(QFileInfo::exists(location));

    // With the clash gone, the same job goes through; the two refusals before it left the source
    // whole.
    QDir(target(QStringLiteral("Brazil"))).removeRecursively();
    const MediaTransferResult moved = TransferMediaFiles(job(MediaTransferMode::Move, {{4, location}}));
    ASSERT_EQ(moved.moved.size(), 1);
    EXPECT_EQ(moved.moved[0].location, target(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO")));
    // movie.nfo lies beside VIDEO_TS in the disc's folder and arrives with it, without being an
    // item of its own.
    EXPECT_EQ(FolderNames(target(QStringLiteral("Brazil"))), (QStringList{"VIDEO_TS", "movie.nfo"}));
    EXPECT_FALSE(QFileInfo::exists(films(QStringLiteral("Brazil"))));
}

// A playlist travels with the files it lists; the playlist at the target
// names those by their new place and every other entry where it stays.
TEST_F(MediaTransferTest, APlaylistTakesItsPartsAndIsWrittenAnew)
{
    write(films(QStringLiteral("Alien CD1.avi")), "part one");
    write(films(QStringLiteral("Alien CD2.avi")), "part two");
    write(films(QStringLiteral("Alien.nfo")), "alien nfo");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(films(QStringLiteral("zero.avi"))).constData()), 0);
    const QString gone = films(QStringLiteral("Gone.avi"));
    // Covers each kind of entry: a relative name, a comment line, an absolute path, a link, an
    // absolute path to nothing, and the first name once more.
    write(films(QStringLiteral("Alien.m3u")), "Alien CD1.avi\r\n#EXTINF:1,two\r\n" + QFile::encodeName(films(QStringLiteral("Alien CD2.avi"))) +
                                                  "\r\nzero.avi\r\n" + QFile::encodeName(gone) + "\r\nAlien CD1.avi\r\n");
    // CD1 is listed twice but travels once. The order is the playlist, its parts as it lists them,
    // then its side files; zero.avi is a link and Gone.avi does not exist, so neither is an item.
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("Alien.m3u")))),
              (QStringList{"Alien.m3u", "Alien CD1.avi", "Alien CD2.avi", "Alien.nfo"}));

    const MediaTransferResult result =
        TransferMediaFiles(job(MediaTransferMode::Move, {{3, films(QStringLiteral("Alien.m3u"))}}));
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(u'\n').toStdString();
    ASSERT_EQ(result.moved.size(), 1);
    EXPECT_EQ(result.moved[0].location, target(QStringLiteral("Alien.m3u")));
    EXPECT_EQ(FolderNames(target()), (QStringList{"Alien CD1.avi", "Alien CD2.avi", "Alien.m3u", "Alien.nfo"}));
    EXPECT_EQ(FolderNames(films()), QStringList{"zero.avi"});
    // Parts that moved are named by their bare names, even CD2, which had an absolute path.
    // zero.avi stayed behind, so its relative name becomes absolute, or it would now point into
    // the target folder. The comment line, the repeated entry and the CRLF line ends are kept; the
    // last "" is what follows the final line end.
    EXPECT_EQ(QString::fromUtf8(read(target(QStringLiteral("Alien.m3u")))).split(QStringLiteral("\r\n")),
              (QStringList{"Alien CD1.avi", "#EXTINF:1,two", "Alien CD2.avi", films(QStringLiteral("zero.avi")), gone,
                           "Alien CD1.avi", ""}));

    // Abort after the playlist and its first part moved: the playlist names
    // the second part where it stayed.
    for (const char* name : {"Alien.m3u", "Alien CD1.avi", "Alien CD2.avi", "Alien.nfo"})
        ASSERT_TRUE(QFile::rename(target(QString::fromLatin1(name)), films(QString::fromLatin1(name))));
    // The playlist brought back from the target carries rewritten entries, so it is written afresh
    // for this half.
    write(films(QStringLiteral("Alien.m3u")), "Alien CD1.avi\r\nAlien CD2.avi\r\n");
    std::atomic<bool> stop{false};
    MediaTransferJob half = job(MediaTransferMode::Move, {{3, films(QStringLiteral("Alien.m3u"))}});
    half.stop = &stop;
    // By the time CD2 is announced, the playlist and CD1 are already at the target, which is the
    // state wanted for the stop.
    half.progress = [&](const QString& source, int) {
        if (source.endsWith(QStringLiteral("CD2.avi")))
            stop = true;
    };
    const MediaTransferResult aborted = TransferMediaFiles(half);
    EXPECT_TRUE(aborted.aborted);
    // The movie is repointed although the run was aborted, since its media, the playlist, did
    // move.
    ASSERT_EQ(aborted.moved.size(), 1);
    // The entry for CD2 was a relative name that was right in films only. It must become the full
    // path there, or the moved playlist would lose its second part.
    EXPECT_EQ(QString::fromUtf8(read(target(QStringLiteral("Alien.m3u")))).split(QStringLiteral("\r\n")),
              (QStringList{"Alien CD1.avi", films(QStringLiteral("Alien CD2.avi")), ""}));
    EXPECT_EQ(read(films(QStringLiteral("Alien CD2.avi"))), "part two");
}

// Two movies whose files share a name: the second never replaces what the
// run itself has just put there (its only copy, after a move), and is not
// asked about; it stays where it is with a reason.
TEST_F(MediaTransferTest, ARunNeverReplacesWhatItPlacedItself)
{
    // Two clashes within one run: CD1.avi as a part of two playlists, and movie.mkv as the media
    // of two movies. The contents differ, so reading the target shows which came first.
    write(films(QStringLiteral("Alien/CD1.avi")), "alien part");
    write(films(QStringLiteral("Alien/Alien.m3u")), "CD1.avi\r\n");
    write(films(QStringLiteral("Heat/CD1.avi")), "heat part");
    write(films(QStringLiteral("Heat/Heat.m3u")), "CD1.avi\r\n");
    write(films(QStringLiteral("a/movie.mkv")), "first movie");
    write(films(QStringLiteral("b/movie.mkv")), "second movie");
    // Move goes first and its files are put back at the end of the round, so that Copy starts from
    // the same sources.
    for (const MediaTransferMode mode : {MediaTransferMode::Move, MediaTransferMode::Copy}) {
        QDir(target()).removeRecursively();
        QDir().mkpath(target());
        MediaTransferJob run = job(mode, {{1, films(QStringLiteral("Alien/Alien.m3u"))},
                                          {2, films(QStringLiteral("Heat/Heat.m3u"))},
                                          {3, films(QStringLiteral("a/movie.mkv"))},
                                          {4, films(QStringLiteral("b/movie.mkv"))}});
        QStringList asked;
        // Would answer Replace, so if the run asked at all, the later file would overwrite the
        // earlier one and the reads below would fail.
        run.askConflict = [&](const QString& path, bool, bool) {
            asked << path;
            return TransferConflictAnswer::Replace;
        };
        const MediaTransferResult result = TransferMediaFiles(run);
        const bool move = mode == MediaTransferMode::Move;
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u' ').toStdString();
        EXPECT_EQ(read(target(QStringLiteral("CD1.avi"))), "alien part");
        EXPECT_EQ(read(target(QStringLiteral("movie.mkv"))), "first movie");
        EXPECT_EQ(read(films(QStringLiteral("Heat/CD1.avi"))), "heat part");
        EXPECT_EQ(read(films(QStringLiteral("b/movie.mkv"))), "second movie");
        // One line for each later file. Heat.m3u itself has a name of its own, so only its part is
        // refused.
        ASSERT_EQ(result.errors.size(), 2) << result.errors.join(u'\n').toStdString();
        EXPECT_EQ(result.errors[0], films(QStringLiteral("Heat/CD1.avi")) + Reason(ProgramText::MediaNameTakenInRun));
        EXPECT_EQ(result.errors[1], films(QStringLiteral("b/movie.mkv")) + Reason(ProgramText::MediaNameTakenInRun));
        if (move) {
            // Heat's playlist moved and names its part where it stayed.
            ASSERT_EQ(result.moved.size(), 3);
            // Three of the four movies moved. Movie 2 is among them because its playlist went,
            // although its part stayed; movie 4 is not, since its media itself was refused.
            EXPECT_EQ(result.moved[1].movie, 2);
            EXPECT_EQ(QString::fromUtf8(read(target(QStringLiteral("Heat.m3u")))).split(QStringLiteral("\r\n")),
                      (QStringList{films(QStringLiteral("Heat/CD1.avi")), ""}));
            for (const char* name : {"Alien/Alien.m3u", "Alien/CD1.avi", "Heat/Heat.m3u", "a/movie.mkv"})
                ASSERT_TRUE(QFile::rename(target(QFileInfo(QString::fromLatin1(name)).fileName()),
                                          films(QString::fromLatin1(name))));
            // The playlist that came back names its part by a full path; the Copy round should
            // start with the relative name again.
            write(films(QStringLiteral("Heat/Heat.m3u")), "CD1.avi\r\n");
        }
    }
}

// A disc's folder that is really a whole drive, the home folder or one of
// its standard folders, or that holds other movies' media, never travels.
TEST_F(MediaTransferTest, ADiscFolderThatIsMoreThanOneMovieStays)
{
    // The environment belongs to the whole process, so the values are kept to be put back after
    // the run.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(tree.path(QStringLiteral("home"))));
    // On Linux the standard folders can be set in user-dirs.dirs below this folder. The redirected
    // one has no such file, so the Videos folder is the default one in the made-up home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tree.path(QStringLiteral("home/.config"))));
    write(tree.path(QStringLiteral("home/VIDEO_TS/VIDEO_TS.IFO")), "ifo at home");
    write(tree.path(QStringLiteral("home/Videos/BDMV/index.bdmv")), "bdmv in Videos");
    write(tree.path(QStringLiteral("home/Videos/Akira/BDMV/index.bdmv")), "a disc of its own");
    // VIDEO_TS lies directly in films, which makes films itself the disc's folder, with Heat.mkv
    // in it.
    write(films(QStringLiteral("VIDEO_TS/VIDEO_TS.IFO")), "ifo among films");
    write(films(QStringLiteral("Heat.mkv")), "heat video");
    MediaTransferJob move = job(MediaTransferMode::Move,
                                {{1, tree.path(QStringLiteral("home/VIDEO_TS/VIDEO_TS.IFO"))},
                                 {2, tree.path(QStringLiteral("home/Videos/BDMV/index.bdmv"))},
                                 {3, films(QStringLiteral("VIDEO_TS/VIDEO_TS.IFO"))},
                                 {4, tree.path(QStringLiteral("home/Videos/Akira/BDMV/index.bdmv"))}});
    // Heat.mkv is not a movie of this job; the run can know it as another movie's media only
    // through this list. Movies 1 to 3 are in it too, and a disc's own media must not count
    // against it, or Akira would be refused as well.
    move.collectionMedia = {move.movies[0].location, move.movies[1].location, move.movies[2].location,
                            move.movies[3].location, films(QStringLiteral("Heat.mkv"))};
    const MediaTransferResult result = TransferMediaFiles(move);
    // Put back before the first check, because a failing ASSERT leaves the test at once and would
    // pass the made-up home on to the tests after it.
    qputenv("HOME", home);
    // qgetenv gives a null array for a variable that was not set. Writing that back would leave it
    // set but empty, so it is removed instead.
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    // The lines come in the order of the job, each naming the folder that would have travelled and
    // not the file given as the location.
    EXPECT_EQ(result.errors,
              (QStringList{tree.path(QStringLiteral("home")) + Reason(ProgramText::DiscFolderIsHome),
                           tree.path(QStringLiteral("home/Videos")) + Reason(ProgramText::DiscFolderIsHome),
                           films() + Reason(ProgramText::DiscFolderHoldsOthers)}));
    // Akira lies in the Videos folder but is not that folder itself, and holds no other movie, so
    // it travels like any disc.
    ASSERT_EQ(result.moved.size(), 1);
    EXPECT_EQ(result.moved[0].movie, 4);
    EXPECT_EQ(FolderNames(target()), QStringList{"Akira"});
    EXPECT_EQ(read(tree.path(QStringLiteral("home/VIDEO_TS/VIDEO_TS.IFO"))), "ifo at home");
    EXPECT_EQ(read(tree.path(QStringLiteral("home/Videos/BDMV/index.bdmv"))), "bdmv in Videos");
    EXPECT_EQ(read(films(QStringLiteral("VIDEO_TS/VIDEO_TS.IFO"))), "ifo among films");
    EXPECT_EQ(read(films(QStringLiteral("Heat.mkv"))), "heat video");

    // A drive's own root: a copy of it is refused too (here a small file
    // system of devices, which nothing would copy anyway).
    struct stat dev, pts;
    // A folder is the root of a mounted file system when its device number differs from that of
    // its parent. Without that, /dev/pts would not stand for a drive and the check below would
    // mean nothing.
    if (::lstat("/dev", &dev) != 0 || ::lstat("/dev/pts", &pts) != 0 || dev.st_dev == pts.st_dev)
        GTEST_SKIP() << "no mounted /dev/pts here";
    const MediaTransferResult drive =
        TransferMediaFiles(job(MediaTransferMode::Copy, {{5, QStringLiteral("/dev/pts/BDMV/index.bdmv")}}));
    EXPECT_EQ(drive.itemsDone, 0);
    // The test makes no such index.bdmv, yet an error is expected: the refusal comes from the
    // folder itself, not from reading the media.
    EXPECT_EQ(drive.errors, QStringList{QStringLiteral("/dev/pts") + Reason(ProgramText::DiscFolderIsDrive)});
    EXPECT_EQ(FolderNames(target()), QStringList{"Akira"});
}

// A playlist's entries come from anywhere: only files in the playlist's own
// folder or below it travel, never hidden ones nor through a linked folder;
// the others are named in the result and stay.
TEST_F(MediaTransferTest, APlaylistTakesOnlyFilesOfItsOwnFolder)
{
    write(films(QStringLiteral("Alien/CD1.avi")), "part one");
    write(films(QStringLiteral("Alien/disc two/CD2.avi")), "part two");
    write(films(QStringLiteral("Alien/.hidden.avi")), "hidden");
    write(films(QStringLiteral("Alien/.private/part.avi")), "in a hidden folder");
    write(tree.path(QStringLiteral("secret.txt")), "not the user's media");
    write(tree.path(QStringLiteral("elsewhere/part.avi")), "behind a link");
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path(QStringLiteral("elsewhere"))).constData(),
                        QFile::encodeName(films(QStringLiteral("Alien/linked"))).constData()), 0);
    const QByteArray secret = QFile::encodeName(tree.path(QStringLiteral("secret.txt")));
    // Seven entries, of which two may travel: CD1.avi and the one in "disc two". The other five
    // leave the folder by "../..", by an absolute path or through the linked folder, or are hidden
    // themselves or lie in a hidden folder.
    write(films(QStringLiteral("Alien/Alien.m3u")), "CD1.avi\r\ndisc two/CD2.avi\r\n../../elsewhere/part.avi\r\n" + secret
                                                      + "\r\n.hidden.avi\r\n.private/part.avi\r\nlinked/part.avi\r\n");
    QStringList refused;
    // The second argument collects the refused parts, apart from the items that travel. CD2.avi is
    // listed by its bare name, without the subfolder it comes from.
    EXPECT_EQ(Names(MediaTransferItemsOf(films(QStringLiteral("Alien/Alien.m3u")), &refused)),
              (QStringList{"Alien.m3u", "CD1.avi", "CD2.avi"}));
    EXPECT_EQ(refused.size(), 5) << refused.join(u'\n').toStdString();
    // Each refused part is given by a full path, not as it was written in the playlist, so the
    // user can tell which file is meant.
    for (const QString& part : refused)
        EXPECT_TRUE(part.startsWith(tree.path(QString()))) << part.toStdString();

    const MediaTransferResult result =
        TransferMediaFiles(job(MediaTransferMode::Move, {{3, films(QStringLiteral("Alien/Alien.m3u"))}}));
    ASSERT_EQ(result.moved.size(), 1);
    // The same five parts, now as one error line each. They do not keep the playlist and its other
    // parts from moving.
    EXPECT_EQ(result.errors.size(), 5) << result.errors.join(u'\n').toStdString();
    for (const QString& error : result.errors)
        EXPECT_TRUE(error.endsWith(Reason(ProgramText::PartOutsidePlaylistFolder))) << error.toStdString();
    // CD2.avi lands beside the playlist; its folder "disc two" is not made anew at the target.
    EXPECT_EQ(FolderNames(target()), (QStringList{"Alien.m3u", "CD1.avi", "CD2.avi"}));
    EXPECT_EQ(read(tree.path(QStringLiteral("secret.txt"))), "not the user's media");
    EXPECT_EQ(read(tree.path(QStringLiteral("elsewhere/part.avi"))), "behind a link");
    EXPECT_EQ(read(films(QStringLiteral("Alien/.hidden.avi"))), "hidden");
    EXPECT_EQ(read(films(QStringLiteral("Alien/.private/part.avi"))), "in a hidden folder");
}

// A move into the playlist's own folder: the playlist stays, its parts from
// a subfolder come beside it, and it names them there.
TEST_F(MediaTransferTest, APlaylistAlreadyAtTheTargetNamesItsMovedParts)
{
    write(films(QStringLiteral("CD/Alien CD1.avi")), "part one");
    write(films(QStringLiteral("Alien CD2.avi")), "part two");
    write(films(QStringLiteral("Alien.m3u")), "CD/Alien CD1.avi\r\nAlien CD2.avi\r\n");
    MediaTransferJob move = job(MediaTransferMode::Move, {{3, films(QStringLiteral("Alien.m3u"))}});
    // Source and target folder are the same for the playlist and CD2; only CD1, from the
    // subfolder, has a way to go.
    move.targetFolder = films();
    const MediaTransferResult result = TransferMediaFiles(move);
    // A file that already lies at its own target is no clash, so neither the playlist nor CD2
    // brings an error.
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(u'\n').toStdString();
    EXPECT_EQ(read(films(QStringLiteral("Alien CD1.avi"))), "part one");
    // Rewritten in place: "CD/Alien CD1.avi" becomes "Alien CD1.avi", as the old entry would now
    // lead nowhere.
    EXPECT_EQ(QString::fromUtf8(read(films(QStringLiteral("Alien.m3u")))).split(QStringLiteral("\r\n")),
              (QStringList{"Alien CD1.avi", "Alien CD2.avi", ""}));

    // A copy leaves the playlist naming the originals, which stay.
    write(films(QStringLiteral("Heat/Heat CD1.avi")), "heat part");
    write(films(QStringLiteral("Heat.m3u")), "Heat/Heat CD1.avi\r\n");
    MediaTransferJob copy = job(MediaTransferMode::Copy, {{4, films(QStringLiteral("Heat.m3u"))}});
    copy.targetFolder = films();
    EXPECT_TRUE(TransferMediaFiles(copy).errors.isEmpty());
    EXPECT_EQ(read(films(QStringLiteral("Heat CD1.avi"))), "heat part");
    // Compared byte for byte: the entry still leads to the original in the subfolder, which a copy
    // does not take away, so there is nothing to rewrite.
    EXPECT_EQ(read(films(QStringLiteral("Heat.m3u"))), "Heat/Heat CD1.avi\r\n");
}

// Between file systems a disc's folder is removed only as far as it was
// copied: a file added or changed in it meanwhile stays.
TEST_F(MediaTransferTest, AcrossFileSystemsOnlyWhatWasCopiedIsRemoved)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/kivo-transfer-test-XXXXXX"));
    if (!OnAnotherFileSystem(other))
        GTEST_SKIP() << "no second file system for this test";
    write(films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO")), "ifo");
    write(films(QStringLiteral("Brazil/VIDEO_TS/VTS_01_1.VOB")), "vob");
    write(films(QStringLiteral("Brazil/movie.nfo")), "disc nfo");
    MediaTransferJob move = job(MediaTransferMode::Move, {{4, films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO"))}});
    move.targetFolder = other.path();
    // Counts only the calls that name the disc's folder, since the comparison of the source comes
    // first in the condition below.
    int told = 0;
    move.progress = [&](const QString& source, int) {
        // While the second file of the folder is copied, the first one whole.
        if (source == films(QStringLiteral("Brazil")) && ++told == 3) {
            // Both changes fall after VIDEO_TS.IFO was copied: one adds a file to its folder, the
            // other gives it new content of another length, so removing the whole folder
            // afterwards would destroy both.
            write(films(QStringLiteral("Brazil/VIDEO_TS/late.VOB")), "added meanwhile");
            write(films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO")), "ifo, changed meanwhile");
        }
    };
    const MediaTransferResult result = TransferMediaFiles(move);
    // Fewer calls would mean that the files were never changed during the copy, and the checks
    // below would prove nothing.
    ASSERT_GE(told, 3);
    // The disc is repointed all the same: what was copied is whole at the target, and the
    // remainder is only reported.
    ASSERT_EQ(result.moved.size(), 1);
    EXPECT_EQ(result.errors, QStringList{films(QStringLiteral("Brazil")) + Reason(ProgramText::CopiedNotAllRemoved)});
    // The target holds the content from before the change, so the newer version exists in the
    // source alone and must stay there.
    EXPECT_EQ(read(other.path() + QStringLiteral("/Brazil/VIDEO_TS/VIDEO_TS.IFO")), "ifo");
    EXPECT_EQ(read(other.path() + QStringLiteral("/Brazil/movie.nfo")), "disc nfo");
    EXPECT_EQ(FolderNames(films(QStringLiteral("Brazil"))), QStringList{"VIDEO_TS"});
    EXPECT_EQ(read(films(QStringLiteral("Brazil/VIDEO_TS/late.VOB"))), "added meanwhile");
    EXPECT_EQ(read(films(QStringLiteral("Brazil/VIDEO_TS/VIDEO_TS.IFO"))), "ifo, changed meanwhile");
    // This file was copied and not changed since, so it is removed even though its neighbours in
    // the same folder stay.
    EXPECT_FALSE(QFileInfo::exists(films(QStringLiteral("Brazil/VIDEO_TS/VTS_01_1.VOB"))));
}

} // namespace
