/*
 * Runs the file helpers on real files in a temporary tree and the name, path and filter helpers on
 * plain strings. The fixture replaces the message box handler with one that records each text and
 * style, and registers the tree's "owned" folder as the root below which guarded deletes may work.
 * Both settings outlive a single test, so they are made before each one and undone after it. Tests
 * that register other roots rely on the same clean-up. Most file tests then compare what a helper
 * returns with what is really left on disk.
 */
#include "app/AppMessageBox.h"
#include "app/FileHelpers.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Captures the shell's messages and registers the tree as the only owned root.
class FileHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda answers 1 at once, so no box waits for a user. It holds this fixture's
        // pointer, so it must not stay installed after the fixture is gone.
        m_previous = SetAppMessageBoxHandler([this](const QString& text, unsigned style) {
            m_messages.append(text);
            m_styles.append(style);
            return 1;
        });
        SetOwnedFolderRoots({m_tree.path(QStringLiteral("owned"))});
        QDir().mkpath(m_tree.path(QStringLiteral("owned")));
    }
    void TearDown() override
    {
        // Puts the earlier handler back while m_messages and m_styles still exist.
        SetAppMessageBoxHandler(m_previous);
        SetOwnedFolderRoots({});
    }

    QString path(const QString& relative) const { return m_tree.path(relative); }
    void write(const QString& relative, const QByteArray& bytes) const { m_tree.writeFile(relative, bytes); }
    QByteArray read(const QString& relative) const { return m_tree.readFile(relative); }

    TempTree m_tree;
    QStringList m_messages;
    QList<unsigned> m_styles;
    AppMessageBoxHandler m_previous;
};

} // namespace

TEST_F(FileHelpersTest, ProbesExistenceSizeAndFolders)
{
    write(QStringLiteral("a/file.txt"), "12345");
    EXPECT_TRUE(FileExists(path(QStringLiteral("a/file.txt"))));
    // A folder counts as existing too. IsDirectory is what tells the two apart.
    EXPECT_TRUE(FileExists(path(QStringLiteral("a"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("missing"))));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_EQ(GetFileLength(path(QStringLiteral("a/file.txt"))), 5);
    // A missing file has length 0, just like an empty one, so a caller that must know the
    // difference has to ask FileExists.
    EXPECT_EQ(GetFileLength(path(QStringLiteral("missing"))), 0);
    EXPECT_TRUE(IsDirectory(path(QStringLiteral("a"))));
    EXPECT_TRUE(IsFolder(path(QStringLiteral("a"))));
    EXPECT_FALSE(IsDirectory(path(QStringLiteral("a/file.txt"))));
}

TEST_F(FileHelpersTest, FileLengthIsSixtyFourBit)
{
    const QString big = path(QStringLiteral("big.bin"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size is 4294967303. Cut to 32 bits it would come out as 7.
    const qint64 size = (qint64(1) << 32) + 7; // sparse: no real disk space
    ASSERT_TRUE(file.resize(size));
    file.close();
    EXPECT_EQ(GetFileLength(big), size);
}

// A copy whose stop flag is set ends without touching the target; with the
// flag clear it copies the file whole.
TEST_F(FileHelpersTest, CopyOneFileStopsWhenItsFlagIsSet)
{
    const QByteArray bytes(3 << 20, 'k');
    write(QStringLiteral("source.dat"), bytes);
    write(QStringLiteral("target.dat"), "old");
    // The flag is set before the call, so the copy has to notice it before it replaces the target.
    std::atomic<bool> stop{true};
    EXPECT_FALSE(CopyOneFile(path(QStringLiteral("source.dat")), path(QStringLiteral("target.dat")), false, &stop));
    EXPECT_EQ(read(QStringLiteral("target.dat")), QByteArray("old"));
    // The two files are source.dat and target.dat. The "owned" folder is not counted because only
    // files are listed, and hidden ones are included so that a dot-named leftover would show.
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
    stop = false;
    // The same call now replaces "old": with false as the third argument an existing target is
    // overwritten.
    EXPECT_TRUE(CopyOneFile(path(QStringLiteral("source.dat")), path(QStringLiteral("target.dat")), false, &stop));
    EXPECT_EQ(read(QStringLiteral("target.dat")), bytes);
}

// A picture folder a stranger prepared: the copy never writes through a
// link that has the target's name, never follows one at the source, and
// never waits on a FIFO that no one writes.
TEST_F(FileHelpersTest, CopyOneFileRefusesLinksAtEitherEndAndSpecialFiles)
{
    write(QStringLiteral("src/cover.jpg"), "cover");
    write(QStringLiteral("home/private.txt"), "private");
    // QFile::link takes the file pointed to first and the name of the new link second.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("home/private.txt")), path(QStringLiteral("src/link.jpg"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("dst"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("home/private.txt")), path(QStringLiteral("dst/link.jpg"))));
    // mkfifo wants the name as bytes in the file system's encoding, hence encodeName.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("src/pipe.jpg"))).constData(), 0600), 0);

    EXPECT_FALSE(CopyOneFile(path(QStringLiteral("src/cover.jpg")), path(QStringLiteral("dst/link.jpg")), false));
    EXPECT_EQ(read(QStringLiteral("home/private.txt")), "private");
    // The target must still be a link: the copy may neither write through it nor put a plain file
    // in its place.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("dst/link.jpg"))).isSymLink());
    EXPECT_FALSE(CopyOneFile(path(QStringLiteral("src/link.jpg")), path(QStringLiteral("dst/copy.jpg")), false));
    EXPECT_FALSE(CopyOneFile(path(QStringLiteral("src/pipe.jpg")), path(QStringLiteral("dst/pipe.jpg")), false));
    // QDir::System is needed for a FIFO to be listed at all. With it and Hidden, a pipe or a
    // dot-named temporary file left in dst would show up beside the link.
    EXPECT_EQ(QDir(path(QStringLiteral("dst"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("link.jpg")});
}

TEST_F(FileHelpersTest, CopyFolderTreeKeepsExistingFilesAtEveryDepthWhenAsked)
{
    write(QStringLiteral("src/top.txt"), "new top");
    write(QStringLiteral("src/sub/deep/inner.txt"), "new inner");
    write(QStringLiteral("src/sub/fresh.txt"), "fresh");
    write(QStringLiteral("dst/top.txt"), "old top");
    write(QStringLiteral("dst/sub/deep/inner.txt"), "old inner");

    // With true, files already in dst stay, while fresh.txt, which has no counterpart there, is
    // still copied into the existing folder.
    EXPECT_TRUE(CopyFolderTree(path(QStringLiteral("src")), path(QStringLiteral("dst")), true));
    EXPECT_EQ(read(QStringLiteral("dst/top.txt")), "old top");
    EXPECT_EQ(read(QStringLiteral("dst/sub/deep/inner.txt")), "old inner");
    EXPECT_EQ(read(QStringLiteral("dst/sub/fresh.txt")), "fresh");

    // The same trees with false: now the files of src win at both depths.
    EXPECT_TRUE(CopyFolderTree(path(QStringLiteral("src")), path(QStringLiteral("dst")), false));
    EXPECT_EQ(read(QStringLiteral("dst/top.txt")), "new top");
    EXPECT_EQ(read(QStringLiteral("dst/sub/deep/inner.txt")), "new inner");
}

// A pipe in a tree is no file to copy: opening it for reading would hold
// the copy until someone writes to it. The copy runs on a thread; if it is
// still running after a while, the test opens the pipe's other end (which
// only works while a reader holds it) to let it go, and fails.
TEST_F(FileHelpersTest, CopyFolderTreeNeverOpensAPipe)
{
    write(QStringLiteral("src/film.mkv"), "film");
    write(QStringLiteral("src/sub/extra.mkv"), "extra");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("src/sub/pipe.mkv"))).constData(), 0600), 0);
    std::atomic<bool> done{false};
    // A plain bool is enough here: the thread writes it, and it is read only after join.
    bool complete = true;
    std::thread copy([&] {
        complete = CopyFolderTree(path(QStringLiteral("src")), path(QStringLiteral("dst")), false);
        done = true;
    });
    // Waits at most 2000 times 10 ms, about 20 seconds, and ends early once the copy is done.
    for (int i = 0; i < 2000 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Taken before the loop below lets a held copy go. Afterwards done is true in either case and
    // would no longer tell.
    const bool held = !done;
    while (!done) {
        // With O_NONBLOCK the open fails at once when no reader holds the pipe, instead of waiting
        // for one. When it succeeds, the close gives the reader its end of file. The loop repeats
        // this until the copy has finished.
        const int writer = ::open(QFile::encodeName(path(QStringLiteral("src/sub/pipe.mkv"))).constData(),
                                  O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    copy.join();
    EXPECT_FALSE(held) << "the copy opened the pipe";
    // A pipe that was left out makes the copy report false, although the files around it are
    // copied.
    EXPECT_FALSE(complete);
    EXPECT_EQ(read(QStringLiteral("dst/film.mkv")), QByteArray("film"));
    EXPECT_EQ(read(QStringLiteral("dst/sub/extra.mkv")), QByteArray("extra"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dst/sub/pipe.mkv"))));
}

TEST_F(FileHelpersTest, MoveFolderTreeOverwritesTargetAndRemovesSource)
{
    write(QStringLiteral("owned/src/a.txt"), "new");
    write(QStringLiteral("owned/src/sub/b.txt"), "b");
    write(QStringLiteral("dst/a.txt"), "old");
    // Only the source lies below the owned root. The target does not, so moving to a folder
    // outside the roots is allowed.
    EXPECT_TRUE(MoveFolderTree(path(QStringLiteral("owned/src")), path(QStringLiteral("dst"))));
    EXPECT_EQ(read(QStringLiteral("dst/a.txt")), "new");
    EXPECT_EQ(read(QStringLiteral("dst/sub/b.txt")), "b");
    EXPECT_FALSE(FileExists(path(QStringLiteral("owned/src"))));
    // Removing the source must not have raised the refusal message of the guarded delete.
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FileHelpersTest, MoveFolderTreeKeepsSourceWhenACopyFails)
{
    write(QStringLiteral("owned/src/a.txt"), "a");
    write(QStringLiteral("owned/src/sub/b.txt"), "b");
    // A file with the folder's name makes creating dst/sub fail for any user, which taking away
    // permissions would not do for root.
    write(QStringLiteral("dst/sub"), "a file where the folder must go");
    EXPECT_FALSE(MoveFolderTree(path(QStringLiteral("owned/src")), path(QStringLiteral("dst"))));
    // a.txt has to stay as well, although nothing stands in the way of its own copy: the source is
    // kept whole if any part of it fails.
    EXPECT_EQ(read(QStringLiteral("owned/src/a.txt")), "a");
    EXPECT_EQ(read(QStringLiteral("owned/src/sub/b.txt")), "b");
}

TEST_F(FileHelpersTest, DeleteFolderTreeWithoutRemoveItselfKeepsTheFolder)
{
    write(QStringLiteral("t/a.txt"), "a");
    write(QStringLiteral("t/.hidden"), "h");
    write(QStringLiteral("t/sub/deep/b.txt"), "b");
    // The folder "t" lies outside the owned root and is still emptied, so DeleteFolderTree does
    // not apply the root check that SafeDeleteFolder does. Its callers must choose the path with
    // care.
    EXPECT_TRUE(DeleteFolderTree(path(QStringLiteral("t")), false));
    EXPECT_TRUE(IsDirectory(path(QStringLiteral("t"))));
    // Hidden is part of the filter so that a forgotten ".hidden" would make the folder count as
    // not empty.
    EXPECT_TRUE(QDir(path(QStringLiteral("t"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(DeleteFolderTree(path(QStringLiteral("t")), true));
    EXPECT_FALSE(FileExists(path(QStringLiteral("t"))));
}

TEST_F(FileHelpersTest, DeletesNeverFollowLinks)
{
    write(QStringLiteral("outside/precious.txt"), "keep");
    write(QStringLiteral("outside/dir/also.txt"), "keep too");
    write(QStringLiteral("owned/victim/plain.txt"), "x");
    // Three links lead out of the owned root: one to a folder and one to a file inside the victim,
    // and one that is itself named as the folder to delete.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/dir")), path(QStringLiteral("owned/victim/dirlink"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/precious.txt")),
                            path(QStringLiteral("owned/victim/filelink"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("owned/rootlink"))));

    EXPECT_TRUE(SafeDeleteFolder(path(QStringLiteral("owned/victim"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("owned/victim"))));
    // A link named as the folder to delete is removed as a link.
    EXPECT_TRUE(SafeDeleteFolder(path(QStringLiteral("owned/rootlink"))));
    // "outside" still exists, so a link left behind would make FileExists true. The reads below
    // show that the link's target was not emptied instead.
    EXPECT_FALSE(FileExists(path(QStringLiteral("owned/rootlink"))));

    EXPECT_EQ(read(QStringLiteral("outside/precious.txt")), "keep");
    EXPECT_EQ(read(QStringLiteral("outside/dir/also.txt")), "keep too");
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FileHelpersTest, SafeDeleteRefusesPathsOutsideTheOwnedRoots)
{
    write(QStringLiteral("elsewhere/file.txt"), "keep");
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    EXPECT_FALSE(SafeDeleteFolder(elsewhere));
    EXPECT_EQ(read(QStringLiteral("elsewhere/file.txt")), "keep");
    // An ASSERT, because the next lines index the list. The refusal gives exactly one message, and
    // its full text with the path is compared.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0], QStringLiteral("SOMETHING WENT TERRIBLY WRONG HERE: PATH = '") + elsewhere + "'");
    EXPECT_EQ(m_styles[0], 64u);

    // "owned/../elsewhere" and a link inside the root that points out are
    // judged by where they really lead.
    EXPECT_FALSE(SafeDeleteFolder(path(QStringLiteral("owned/../elsewhere"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("owned/out"))));
    // A path through the link leads to elsewhere/file.txt and is refused, whereas a link named
    // itself is removed as a link, as DeletesNeverFollowLinks shows. Only the predicate is asked,
    // so nothing can be lost.
    EXPECT_FALSE(IsSafeToDeleteFolder(path(QStringLiteral("owned/out/file.txt"))));
    EXPECT_EQ(read(QStringLiteral("elsewhere/file.txt")), "keep");
}

TEST_F(FileHelpersTest, GuardRefusesRootsHomeEmptyAndRelativePaths)
{
    // Only the predicate is asked here, so that a fault can never delete.
    SetOwnedFolderRoots({QStringLiteral("/"), QDir::homePath(), path(QStringLiteral("owned"))});
    // Registering "/" or the home folder as a root must not open them up: both stay refused, and
    // so does /usr/share/something, which only "/" would cover. "owned" is refused as well,
    // because a root itself may not be deleted, only what lies below it.
    const QStringList refused = {QString(), QStringLiteral("/"), QStringLiteral("//"), QDir::homePath(),
                                 QDir::homePath() + "/", QStringLiteral("relative/folder"),
                                 QStringLiteral("\\"), QStringLiteral("C:\\"), QStringLiteral("C:"),
                                 QStringLiteral("/usr/share/something"), path(QStringLiteral("owned"))};
    for (const QString& p : refused)
        EXPECT_FALSE(IsSafeToDeleteFolder(p)) << p.toStdString();
    // Shows that the guard does not simply refuse everything. The child was never made, so the
    // answer does not need the folder to exist.
    EXPECT_TRUE(IsSafeToDeleteFolder(path(QStringLiteral("owned/child"))));

    EXPECT_FALSE(SafeDeleteFolder(QString()));
    // One message in all: the guarded delete reported its refusal, while the many predicate calls
    // above stayed silent.
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_FALSE(DeleteFolderTree(QString(), true));
}

TEST_F(FileHelpersTest, GuardAcceptsFoldersAtAnyDepthInsideARootAtAnyDepth)
{
    // Only the predicate is asked: these folders are not made.
    SetOwnedFolderRoots({QStringLiteral("/movies")});
    // The root lies directly below "/", and the accepted folders lie one, two and five levels
    // below it.
    for (const QString& p : {QStringLiteral("/movies/TVSeries"), QStringLiteral("/movies/TVSeries/000012"),
                             QStringLiteral("/movies/Databases/Kids/TVSeries/000012/Season 1")})
        EXPECT_TRUE(IsSafeToDeleteFolder(p)) << p.toStdString();
    // "/movies2/x" shares the root's first letters but not its folder, "/movies/" is the root
    // itself with a slash, and "/movies/../etc" leads to /etc.
    for (const QString& p : {QStringLiteral("/movies"), QStringLiteral("/movies/"), QStringLiteral("/movies2/x"),
                             QStringLiteral("/movies/../etc"), QStringLiteral("/"), QStringLiteral("/other/x")})
        EXPECT_FALSE(IsSafeToDeleteFolder(p)) << p.toStdString();
}

TEST_F(FileHelpersTest, RecycleMovesToTheTrash)
{
    // The trash of the desktop standard lies below XDG_DATA_HOME. Pointing it into the tree keeps
    // the test's files out of the user's own trash.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
    // Writing a file is a short way to make the "data" folder before anything is recycled.
    write(QStringLiteral("data/x"), "");
    write(QStringLiteral("bin/one.txt"), "1");
    write(QStringLiteral("bin/tree/two.txt"), "2");
    EXPECT_TRUE(RecycleFile(path(QStringLiteral("bin/one.txt"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("bin/one.txt"))));
    EXPECT_TRUE(RecycleFolderTree(path(QStringLiteral("bin/tree"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("bin/tree"))));
    EXPECT_FALSE(RecycleFolderTree(QStringLiteral("/")));
    EXPECT_FALSE(RecycleFolderTree(QString()));
    // The environment belongs to the whole process, so later tests would otherwise look for their
    // data in this tree.
    qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(FileHelpersTest, DeleteMatchingFilesCountsTriesAndIgnoresCase)
{
    write(QStringLiteral("p/000012.jpg"), "");
    write(QStringLiteral("p/000012_poster.JPG"), "");
    write(QStringLiteral("p/000013.jpg"), "");
    QDir().mkpath(path(QStringLiteral("p/000012dir.jpg")));
    // The star may stand for nothing and case is ignored, so 000012.jpg and 000012_poster.JPG make
    // 2. The folder 000012dir.jpg fits the pattern too but is neither counted nor removed.
    EXPECT_EQ(DeleteMatchingFiles(path(QStringLiteral("p/000012*.jpg"))), 2);
    EXPECT_FALSE(FileExists(path(QStringLiteral("p/000012.jpg"))));
    EXPECT_TRUE(FileExists(path(QStringLiteral("p/000013.jpg"))));
    EXPECT_TRUE(IsDirectory(path(QStringLiteral("p/000012dir.jpg"))));
}

TEST_F(FileHelpersTest, RenameReplacingReplacesInOneStep)
{
    write(QStringLiteral("r/new.dat"), "new");
    write(QStringLiteral("r/old.dat"), "old");
    // 0 means success here, unlike the helpers that return true.
    EXPECT_EQ(RenameReplacing(path(QStringLiteral("r/new.dat")), path(QStringLiteral("r/old.dat"))), 0);
    EXPECT_EQ(read(QStringLiteral("r/old.dat")), "new");
    EXPECT_FALSE(FileExists(path(QStringLiteral("r/new.dat"))));
    // A failed rename leaves the target as it was.
    EXPECT_NE(RenameReplacing(path(QStringLiteral("r/missing")), path(QStringLiteral("r/old.dat"))), 0);
    EXPECT_EQ(read(QStringLiteral("r/old.dat")), "new");
}

TEST_F(FileHelpersTest, FolderSizeCountsFilesButNotLinks)
{
    write(QStringLiteral("s/a"), QByteArray(1000, 'a'));
    write(QStringLiteral("s/d/b"), QByteArray(48576, 'b'));
    write(QStringLiteral("other"), QByteArray(5000, 'c'));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("other")), path(QStringLiteral("s/link"))));
    // 1000 + 48576 gives 49576. Following the link would add another 5000.
    EXPECT_DOUBLE_EQ(GetFolderSize(path(QStringLiteral("s")), false), 49576.0);
    // With true the result is in units of 1048576 bytes, here about 0.047, so it must not be
    // rounded to whole numbers.
    EXPECT_DOUBLE_EQ(GetFolderSize(path(QStringLiteral("s")), true), 49576.0 / 1048576.0);
}

TEST(FileHelpersText, MakeSafeFileName)
{
    struct Case { const char* in; const char* replacement; bool keepBlanks; const char* out; };
    // In "Word: Word" the colon becomes the replacement and the blank becomes "_", unless blanks
    // are kept. In the third case each of the nine special characters, the percent sign among
    // them, gives one "#". The replacement may be longer than one character, as "--" shows.
    const Case cases[] = {
        {"Word: Word", "#", false, "Word#_Word"},
        {"Word: Word", "#", true, "Word# Word"},
        {"a/b\\c?d*e\"f%g>h<i|j", "#", true, "a#b#c#d#e#f#g#h#i#j"},
        {"x:y", "--", false, "x--y"},
        {"plain", "#", false, "plain"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        // This form changes its argument in place and SafeFileName returns a new string. Both must
        // give the same result.
        MakeSafeFileName(text, QString::fromUtf8(c.replacement), c.keepBlanks);
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(SafeFileName(QString::fromUtf8(c.in), QString::fromUtf8(c.replacement), c.keepBlanks),
                  QString::fromUtf8(c.out));
    }
}

TEST(FileHelpersText, PathParts)
{
    EXPECT_EQ(GetFolderPart(QStringLiteral("/a/b/c.txt")), QStringLiteral("/a/b"));
    EXPECT_EQ(GetFolderOfPath(QStringLiteral("name.txt")), QString());
    // Backslashes count as separators on every platform, because stored paths may have the Windows
    // form.
    EXPECT_EQ(GetFolderOfPath(QStringLiteral("C:\\Movies\\x.avi")), QStringLiteral("C:\\Movies"));
    // Separators at the end are dropped first, so "c//" still counts as the last part and "/a/b"
    // remains.
    EXPECT_EQ(GetParentFolder(QStringLiteral("/a/b/c//")), QStringLiteral("/a/b"));
    EXPECT_EQ(GetParentFolder(QStringLiteral("C:\\a\\b\\\\")), QStringLiteral("C:\\a"));
    EXPECT_EQ(GetParentFolder(QStringLiteral("name")), QString());

    struct Case { const char* in; const char* out; };
    // A path that would shrink to a bare root stays as it is: "/a" and "C:\name" do not change.
    // Neither does a name without a separator, for which GetFolderOfPath gives an empty string.
    const Case cuts[] = {
        {"/a/b", "/a"}, {"/a", "/a"}, {"C:\\name", "C:\\name"}, {"C:\\a\\b", "C:\\a"},
        {"noseparator", "noseparator"}, {"a/b", "a"},
    };
    for (const Case& c : cuts) {
        QString p = QString::fromUtf8(c.in);
        RemoveLastPathPart(p);
        EXPECT_EQ(p, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST_F(FileHelpersTest, ContainingFolder)
{
    write(QStringLiteral("f/file.txt"), "");
    // A folder gives itself and a file gives the folder it lies in. The two can only be told apart
    // on disk, so the entries must exist.
    EXPECT_EQ(GetContainingFolder(path(QStringLiteral("f"))), path(QStringLiteral("f")));
    EXPECT_EQ(GetContainingFolder(path(QStringLiteral("f/file.txt"))), path(QStringLiteral("f")));
}

TEST(FileHelpersText, FilterLists)
{
    QStringList list;
    CopyFilterString(list, QStringLiteral("Pictures (*.jpg)"));
    AppendFilterString(list, QStringLiteral("*.jpg;*.png"));
    AppendFilterString(list, QStringLiteral("All files"));
    AppendFilterString(list, QStringLiteral("*.*"));
    // An empty string adds nothing. The list holds labels and patterns in turn, and a fifth entry
    // would be a label without a pattern.
    AppendFilterString(list, QString());
    EXPECT_EQ(list.size(), 4);
    // The "(*.jpg)" in the first label is replaced by the real patterns, semicolons become blanks,
    // and ";;" joins the pairs as Qt's file dialogs expect.
    EXPECT_EQ(ToDialogFilter(list), QStringLiteral("Pictures (*.jpg *.png);;All files (*.*)"));
}
