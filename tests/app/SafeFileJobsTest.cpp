/*
 * Exercises the file jobs against real files, links, pipes and mounts in a temporary tree, and
 * checks both what each job returns and what is left on disk. Most tests follow one path: build a
 * small tree, run a job with a FileJobReport that collects failures, then read the tree back to
 * see that old data, link targets and outside folders are untouched. Faults are brought about in
 * two ways: a copy hook that can return an errno or change the tree in mid-job, and folders that
 * are really read-only or limited in size. The hook is shared state outside the fixture, so it has
 * to be cleared before a later copy is meant to run undisturbed.
 */
#include "app/SafeFileJobs.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SmallFolder.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture for each test, so each test starts with its own tree. The
// helpers take paths relative to that tree, while the jobs under test are given the full paths
// that path() returns.
class SafeFileJobsTest : public ::testing::Test
{
protected:
    // The hook is not a member and would outlive the test that set it. TearDown also runs after a
    // failed ASSERT has left the test body early, so the next test starts without a hook.
    void TearDown() override { SetFileJobCopyHook({}); }

    // Called without an argument it stands for the root of the tree, which the tests use as a base
    // folder and for turning full paths back into relative ones.
    QString path(const QString& relative = QString()) const { return m_tree.path(relative); }
    void write(const QString& relative, const QByteArray& bytes) const { m_tree.writeFile(relative, bytes); }
    QByteArray read(const QString& relative) const { return m_tree.readFile(relative); }
    bool exists(const QString& relative) const
    {
        // lstat looks at the entry itself, so a link counts as present even when its target is
        // gone. A check that followed links would miss a dangling link that a job had left behind.
        struct stat status {};
        return ::lstat(QFile::encodeName(path(relative)).constData(), &status) == 0;
    }
    // Names in the folder that a job left behind (staging, parts, aside).
    QStringList leftovers(const QString& relative) const
    {
        // The Hidden filter is needed because the first pattern starts with a dot; without it such
        // entries would go unlisted and the emptiness checks would pass for the wrong reason.
        return QDir(path(relative)).entryList({QStringLiteral(".kivo-*"), QStringLiteral("*.kivo-part-*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TempTree m_tree;
};

// A name is plain when it can be exactly one folder level. The backslash is refused although Linux
// allows it in names, and "..." is accepted because only "." and ".." have a special meaning. The
// length limit counts encoded bytes, not characters: 255 times "x" passes, 256 does not.
TEST_F(SafeFileJobsTest, PlainNamesAreSingleLevelsThatStayInTheirFolder)
{
    struct Case {
        QString name;
        bool plain;
    };
    const Case cases[] = {
        {QStringLiteral("New Database"), true},
        {QStringLiteral("Sélection (2)"), true},
        {QStringLiteral("..."), true},
        {QStringLiteral(".hidden"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("..\\x"), false},
        {QStringLiteral("a|b"), false},
        {QStringLiteral("tab\there"), false},
        {QStringLiteral("line\nend"), false},
        {QString(255, QLatin1Char('x')), true},
        {QString(256, QLatin1Char('x')), false},
        // 128 two-byte characters are 256 bytes.
        {QString(128, QChar(0x00E9)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name.toStdString();
        // ConfinedChild must agree with IsPlainName in each case: an empty result is its refusal,
        // so callers have to test for empty before using the path.
        EXPECT_EQ(ConfinedChild(QStringLiteral("/base"), c.name).isEmpty(), !c.plain) << c.name.toStdString();
    }
    EXPECT_EQ(ConfinedChild(QStringLiteral("/base"), QStringLiteral("Covers")), QStringLiteral("/base/Covers"));
}

// Strictly inside means that the folder itself does not count, however it is spelled. Both paths
// are judged by where they really lead, with the last component of the inner path left unresolved
// if it is a link.
TEST_F(SafeFileJobsTest, StrictlyInsideIsJudgedAfterResolvingLinks)
{
    QDir().mkpath(path(QStringLiteral("base/Databases/one")));
    QDir().mkpath(path(QStringLiteral("base2")));
    QDir().mkpath(path(QStringLiteral("outside/victim")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("base/Databases/escape"))));

    const QString base = path(QStringLiteral("base/Databases"));
    EXPECT_TRUE(IsStrictlyInside(path(QStringLiteral("base/Databases/one")), base));
    // A path that does not exist yet can still be judged, which a caller needs before creating
    // something there.
    EXPECT_TRUE(IsStrictlyInside(path(QStringLiteral("base/Databases/not yet made")), base));
    EXPECT_FALSE(IsStrictlyInside(base, base));
    EXPECT_FALSE(IsStrictlyInside(base + QStringLiteral("/"), base));
    EXPECT_FALSE(IsStrictlyInside(base + QStringLiteral("/."), base));
    EXPECT_FALSE(IsStrictlyInside(base + QStringLiteral("/.."), base));
    // The first ".." leads from one back to Databases and the second to base, so the path ends
    // above the folder it seems to start in.
    EXPECT_FALSE(IsStrictlyInside(base + QStringLiteral("/one/../.."), base));
    // "base2" begins with the text "base", so a plain prefix comparison without a separator would
    // wrongly accept it.
    EXPECT_FALSE(IsStrictlyInside(path(QStringLiteral("base2")), path(QStringLiteral("base"))));
    // The link itself lies inside; what lies behind it does not.
    EXPECT_TRUE(IsStrictlyInside(path(QStringLiteral("base/Databases/escape")), base));
    // Here the link is a middle component, so it is followed: the path leads to outside/victim.
    EXPECT_FALSE(IsStrictlyInside(path(QStringLiteral("base/Databases/escape/victim")), base));
    // An empty path on either side gives false, so an unset setting can't pass as a folder that
    // contains everything.
    EXPECT_FALSE(IsStrictlyInside(QString(), base));
    EXPECT_FALSE(IsStrictlyInside(base + QStringLiteral("/one"), QString()));
}

// RelateFolders follows links fully, unlike IsStrictlyInside, which leaves a final link
// unresolved. That is why base/Databases/out counts as Apart from base although the link lies
// within it.
TEST_F(SafeFileJobsTest, FoldersAreRelatedByIdentityNotBySpelling)
{
    QDir().mkpath(path(QStringLiteral("base/Databases/one")));
    QDir().mkpath(path(QStringLiteral("base2")));
    // Three links make the spellings differ from the places: alias leads to base, into leads to
    // base/Databases, and out leads from there to base2. So "into/one" against "alias" is really
    // base/Databases/one against base, which is FirstInsideSecond. Paths with missing ends are
    // judged by the part that exists.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("base")), path(QStringLiteral("alias"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("base/Databases")), path(QStringLiteral("into"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("base2")), path(QStringLiteral("base/Databases/out"))));
    const QString base = path(QStringLiteral("base"));
    struct Case {
        QString first;
        QString second;
        FolderRelation relation;
    };
    const Case cases[] = {
        {base, base, FolderRelation::Same},
        {base, base + QStringLiteral("/Databases/.."), FolderRelation::Same},
        {path(QStringLiteral("alias")), base, FolderRelation::Same},
        {path(QStringLiteral("into")), base, FolderRelation::FirstInsideSecond},
        {path(QStringLiteral("into/one")), path(QStringLiteral("alias")), FolderRelation::FirstInsideSecond},
        {path(QStringLiteral("alias/not yet made")), base, FolderRelation::FirstInsideSecond},
        {base, path(QStringLiteral("into/not yet/made")), FolderRelation::SecondInsideFirst},
        {path(QStringLiteral("base2")), base, FolderRelation::Apart},
        // A link inside that leads out: the folder behind it is elsewhere.
        {path(QStringLiteral("base/Databases/out")), base, FolderRelation::Apart},
        {path(QStringLiteral("not yet made")), path(QStringLiteral("nor this")), FolderRelation::Apart},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelateFolders(c.first, c.second), c.relation) << c.first.toStdString() << " / " << c.second.toStdString();
}

// Refusals come first and must leave the whole tree as it was; only then is a real delete made on
// a folder that holds a link to the outside.
TEST_F(SafeFileJobsTest, DeleteInsideRefusesEverythingElseAndNeverEntersALink)
{
    write(QStringLiteral("base/Databases/one/kivo.dat"), "one");
    write(QStringLiteral("base/Databases/one/Covers/000001.jpg"), "jpg");
    write(QStringLiteral("base/kivo.dat"), "live");
    write(QStringLiteral("outside/precious.txt"), "keep");
    write(QStringLiteral("outside/inner/x"), "x");
    // This file has the same name as the one in outside but other bytes, so the reads after the
    // loop show that neither reading of "deep/../precious.txt" was deleted.
    write(QStringLiteral("base/Databases/precious.txt"), "inside, and a different file");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("base/Databases/one/link"))));
    // The link points one level deeper, at outside/inner, so that ".." behind it arrives at
    // outside and not at Databases.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/inner")), path(QStringLiteral("base/Databases/deep"))));
    const QString databases = path(QStringLiteral("base/Databases"));

    // The text "deep/../precious.txt" lies inside; the kernel would go
    // through the link to outside/precious.txt.
    for (const QString& refused : {databases, databases + QStringLiteral("/.."), databases + QStringLiteral("/."),
                                   path(QStringLiteral("base")), path(QStringLiteral("outside")),
                                   databases + QStringLiteral("/deep/../precious.txt"),
                                   databases + QStringLiteral("/one/./kivo.dat")}) {
        // A new report for each path lets the test demand exactly one failure per refusal. The
        // last path does name a file inside, yet is refused too, because of its "." component.
        FileJobReport report;
        EXPECT_FALSE(DeleteInside(refused, databases, report)) << refused.toStdString();
        ASSERT_EQ(report.Failures().size(), 1);
        EXPECT_TRUE(report.Text().startsWith(QStringLiteral("Refused to delete"))) << report.Text().toStdString();
    }
    EXPECT_EQ(read(QStringLiteral("base/kivo.dat")), "live");
    EXPECT_EQ(read(QStringLiteral("outside/precious.txt")), "keep");
    EXPECT_EQ(read(QStringLiteral("base/Databases/precious.txt")), "inside, and a different file");
    EXPECT_EQ(read(QStringLiteral("base/Databases/one/kivo.dat")), "one");

    FileJobReport report;
    // The folder contains a link to outside. The link must go with the folder, while precious.txt
    // behind it stays.
    EXPECT_TRUE(DeleteInside(path(QStringLiteral("base/Databases/one")), databases, report)) << report.Text().toStdString();
    EXPECT_TRUE(report.Ok());
    EXPECT_FALSE(exists(QStringLiteral("base/Databases/one")));
    EXPECT_EQ(read(QStringLiteral("outside/precious.txt")), "keep");
    // Gone already: nothing to report.
    EXPECT_TRUE(DeleteInside(path(QStringLiteral("base/Databases/one")), databases, report));
    // The same report is used for both calls, so this also shows that deleting something already
    // gone adds no failure.
    EXPECT_TRUE(report.Ok());
}

// The source has to survive a refused rename under its old name, and the entry in the way has to
// keep its content.
TEST_F(SafeFileJobsTest, RenameNeverReplacesAnExistingEntry)
{
    write(QStringLiteral("a/old name/kivo.dat"), "mine");
    write(QStringLiteral("a/taken/kivo.dat"), "other");
    QDir().mkpath(path(QStringLiteral("a/empty")));

    FileJobReport report;
    EXPECT_FALSE(RenameWithoutReplacing(path(QStringLiteral("a/old name")), path(QStringLiteral("a/taken")), report));
    // An empty folder at the target is something too (Linux would replace it).
    EXPECT_FALSE(RenameWithoutReplacing(path(QStringLiteral("a/old name")), path(QStringLiteral("a/empty")), report));
    // Failures add up over calls that share a report: one for the taken name and one for the empty
    // folder.
    EXPECT_EQ(report.Failures().size(), 2);
    EXPECT_TRUE(report.Text().contains(QStringLiteral("already exists")));
    EXPECT_EQ(read(QStringLiteral("a/old name/kivo.dat")), "mine");
    EXPECT_EQ(read(QStringLiteral("a/taken/kivo.dat")), "other");

    FileJobReport clean;
    EXPECT_TRUE(RenameWithoutReplacing(path(QStringLiteral("a/old name")), path(QStringLiteral("a/new name")), clean));
    EXPECT_EQ(read(QStringLiteral("a/new name/kivo.dat")), "mine");
}

TEST_F(SafeFileJobsTest, CopyFileRefusesLinksAndSpecialFilesAndReplacesOnlyWhenComplete)
{
    // 3 << 20 is 3145728 bytes, large against the three bytes of the old target, so the size check
    // further down tells a full copy from a partial or skipped one.
    write(QStringLiteral("src/cover.jpg"), QByteArray(3 << 20, 'c'));
    ::chmod(QFile::encodeName(path(QStringLiteral("src/cover.jpg"))).constData(), 0640);
    write(QStringLiteral("dst/cover.jpg"), "old");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("src/cover.jpg")), path(QStringLiteral("src/link.jpg"))));
    // Opening a pipe for reading normally blocks until a writer appears, so a copy that opened it
    // without care would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("src/pipe"))).constData(), 0600), 0);

    FileJobReport report;
    EXPECT_FALSE(CopyFileChecked(path(QStringLiteral("src/link.jpg")), path(QStringLiteral("dst/link.jpg")), report));
    EXPECT_FALSE(CopyFileChecked(path(QStringLiteral("src/pipe")), path(QStringLiteral("dst/pipe")), report));
    EXPECT_FALSE(CopyFileChecked(path(QStringLiteral("src/none.jpg")), path(QStringLiteral("dst/none.jpg")), report));
    // The failures are kept in the order of the calls, which the indexes below rely on: link,
    // pipe, missing file.
    ASSERT_EQ(report.Failures().size(), 3);
    // Each says why in the user's terms.
    EXPECT_TRUE(report.Failures()[0].endsWith(QStringLiteral("(a symbolic link)"))) << report.Failures()[0].toStdString();
    EXPECT_TRUE(report.Failures()[1].endsWith(QStringLiteral("(not a regular file)"))) << report.Failures()[1].toStdString();
    EXPECT_TRUE(report.Failures()[2].contains(QStringLiteral("No such file"))) << report.Failures()[2].toStdString();
    EXPECT_FALSE(exists(QStringLiteral("dst/link.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("dst/pipe")));

    // A full disk while writing: the old file stays whole, no part is left.
    SetFileJobCopyHook([](const QString&, const QString&) { return ENOSPC; });
    FileJobReport full;
    // A nonzero value from the hook is taken as the errno of a failed copy, so the report is
    // expected to carry the system's text for ENOSPC.
    EXPECT_FALSE(CopyFileChecked(path(QStringLiteral("src/cover.jpg")), path(QStringLiteral("dst/cover.jpg")), full));
    EXPECT_TRUE(full.Text().contains(QStringLiteral("No space left on device"))) << full.Text().toStdString();
    EXPECT_EQ(read(QStringLiteral("dst/cover.jpg")), "old");
    // Without this the next copy would fail with ENOSPC as well.
    SetFileJobCopyHook({});

    FileJobReport done;
    EXPECT_TRUE(CopyFileChecked(path(QStringLiteral("src/cover.jpg")), path(QStringLiteral("dst/cover.jpg")), done));
    EXPECT_EQ(read(QStringLiteral("dst/cover.jpg")).size(), 3 << 20);
    struct stat copied {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("dst/cover.jpg"))).constData(), &copied), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits. They must be
    // those set on the source, 0640, not those of the file that was replaced.
    EXPECT_EQ(copied.st_mode & 0777, 0640u);
    // Checked after both the failed and the successful copy, so neither may leave a part file in
    // dst.
    EXPECT_TRUE(leftovers(QStringLiteral("dst")).isEmpty());
}

// A link at the target is neither written through nor replaced by a regular file. The copy fails,
// and the failure names the target, since that is the entry the user has to deal with.
TEST_F(SafeFileJobsTest, CopyFileLeavesALinkAtTheTargetAndWhatItPointsTo)
{
    write(QStringLiteral("src/kivo.dat"), "restored");
    write(QStringLiteral("elsewhere/kivo.dat"), "not ours");
    QDir().mkpath(path(QStringLiteral("live")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere/kivo.dat")), path(QStringLiteral("live/kivo.dat"))));
    FileJobReport report;
    EXPECT_FALSE(CopyFileChecked(path(QStringLiteral("src/kivo.dat")), path(QStringLiteral("live/kivo.dat")), report));
    ASSERT_EQ(report.Failures().size(), 1);
    EXPECT_TRUE(report.Failures()[0].contains(QStringLiteral("live/kivo.dat"))) << report.Text().toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("live/kivo.dat"))).isSymLink());
    EXPECT_EQ(read(QStringLiteral("elsewhere/kivo.dat")), "not ours");
    EXPECT_TRUE(leftovers(QStringLiteral("live")).isEmpty());
}

// One bad entry must not end the job: the files after it still arrive, and the overall result is
// false.
TEST_F(SafeFileJobsTest, CopyTreeReportsEachFileThatDidNotArriveAndGoesOn)
{
    write(QStringLiteral("src/Covers/000001.jpg"), "1");
    write(QStringLiteral("src/Covers/000002.jpg"), "2");
    write(QStringLiteral("src/Covers/000003.jpg"), "3");
    write(QStringLiteral("src/TVSeries/000001/000001.dat"), "series");
    // If the walk followed this link, it would copy the system's own /etc into the tree.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), path(QStringLiteral("src/Covers/etc"))));
    // The second cover vanishes while the job runs.
    SetFileJobCopyHook([](const QString& from, const QString&) {
        if (from.endsWith(QStringLiteral("000002.jpg")))
            QFile::remove(from);
        // Zero lets the copy proceed, so the failure for 000002.jpg comes from the missing file
        // itself and not from the hook.
        return 0;
    });

    FileJobReport report;
    EXPECT_FALSE(CopyTreeChecked(path(QStringLiteral("src")), path(QStringLiteral("dst")), report));
    // One failure for the vanished cover and one for the link; the other three files add none.
    ASSERT_EQ(report.Failures().size(), 2) << report.Text().toStdString();
    EXPECT_TRUE(report.Text().contains(QStringLiteral("000002.jpg")));
    EXPECT_TRUE(report.Text().contains(QStringLiteral("a symbolic link")));
    EXPECT_EQ(read(QStringLiteral("dst/Covers/000001.jpg")), "1");
    EXPECT_EQ(read(QStringLiteral("dst/Covers/000003.jpg")), "3");
    EXPECT_EQ(read(QStringLiteral("dst/TVSeries/000001/000001.dat")), "series");
    EXPECT_FALSE(exists(QStringLiteral("dst/Covers/etc")));

    FileJobReport missing;
    // By default a missing source folder is a success with nothing to copy. Passing false as the
    // last argument makes it a failure, which is why the report holds one entry after both calls.
    EXPECT_TRUE(CopyTreeChecked(path(QStringLiteral("nothing")), path(QStringLiteral("dst2")), missing));
    EXPECT_FALSE(CopyTreeChecked(path(QStringLiteral("nothing")), path(QStringLiteral("dst2")), missing, false));
    EXPECT_EQ(missing.Failures().size(), 1);
    // The vanished cover is gone from the source too.
    EXPECT_EQ(TreeSize(path(QStringLiteral("src"))), 1 + 1 + 6);
}

// A walk that went back to the path text for each step would enter the new link and copy
// secret.txt. The outside folder has a subfolder of the same name, deeper, so that such a mistake
// would find something to copy.
TEST_F(SafeFileJobsTest, FolderSwappedForALinkDuringAWalkIsNeverEntered)
{
    write(QStringLiteral("src/sub/a.jpg"), "a");
    write(QStringLiteral("src/sub/deeper/b.jpg"), "b");
    write(QStringLiteral("outside/deeper/secret.txt"), "secret");
    // While the first file of src/sub is copied, src/sub is moved away and a
    // link to a folder outside takes its place.
    const QString sub = path(QStringLiteral("src/sub"));
    const QString outside = path(QStringLiteral("outside"));
    const QString moved = path(QStringLiteral("src/moved"));
    SetFileJobCopyHook([&](const QString& from, const QString&) {
        // isDir follows links, so it would still be true after the swap. The isSymLink test tells
        // the real folder from the link and keeps the swap from being made twice.
        if (from.endsWith(QStringLiteral("sub/a.jpg")) && QFileInfo(sub).isDir() && !QFileInfo(sub).isSymLink()) {
            // If the swap can't be set up, EIO makes the copy fail, so the test does not pass
            // without having tested anything.
            if (::rename(QFile::encodeName(sub).constData(), QFile::encodeName(moved).constData()) != 0
                || !QFile::link(outside, sub))
                return EIO;
        }
        return 0;
    });
    FileJobReport report;
    EXPECT_TRUE(CopyTreeChecked(path(QStringLiteral("src")), path(QStringLiteral("dst")), report)) << report.Text().toStdString();
    // The hook refers to local variables of this test, so it is removed as soon as the copy is
    // done.
    SetFileJobCopyHook({});
    // The walk went on in the folder it had opened, wherever it is now.
    EXPECT_EQ(read(QStringLiteral("dst/sub/a.jpg")), "a");
    EXPECT_EQ(read(QStringLiteral("dst/sub/deeper/b.jpg")), "b");
    EXPECT_FALSE(exists(QStringLiteral("dst/sub/deeper/secret.txt")));
    // The two bytes are a.jpg and b.jpg, now found under src/moved.
    EXPECT_EQ(TreeSize(path(QStringLiteral("src"))), 2); // the link is not counted
    EXPECT_EQ(TreeSize(path(QStringLiteral("src/sub"))), 0); // nor entered

    // Deleting the tree removes the link as a link.
    FileJobReport removed;
    // The base is the root of the tree, since src itself is to be deleted and a folder is not
    // strictly inside itself.
    EXPECT_TRUE(DeleteInside(path(QStringLiteral("src")), path(), removed)) << removed.Text().toStdString();
    EXPECT_FALSE(exists(QStringLiteral("src")));
    EXPECT_EQ(read(QStringLiteral("outside/deeper/secret.txt")), "secret");
}

// The order is Begin, fill the paths that Staged returns, then Commit with the names to swap. Each
// listed name is moved aside into the safety folder if it is live, and its staged version, if
// there is one, takes its place.
TEST_F(SafeFileJobsTest, StagedReplacementSwapsAndKeepsTheOldEntriesAsSafetyCopy)
{
    write(QStringLiteral("live/kivo.dat"), "old data");
    write(QStringLiteral("live/Covers/000001.jpg"), "old cover");
    write(QStringLiteral("live/Posters/000001.jpg"), "old poster");
    write(QStringLiteral("live/before_restore/kivo.dat"), "older safety copy");

    FileJobReport report;
    {
        // The inner block ends the life of swap before the folder is examined, so the check for
        // leftovers also covers what its destructor does.
        StagedReplacement swap(path(QStringLiteral("live")), QStringLiteral("before_restore"));
        ASSERT_TRUE(swap.Begin(report));
        // Staging lies within the target folder itself, so it is normally on the same file system
        // and entries can be moved into place instead of copied.
        ASSERT_TRUE(IsStrictlyInside(swap.StagingFolder(), path(QStringLiteral("live"))));
        // Staged gives a full path but writeFile wants one relative to the tree, hence the
        // conversion.
        m_tree.writeFile(QDir(path()).relativeFilePath(swap.Staged(QStringLiteral("kivo.dat"))), "new data");
        m_tree.writeFile(QDir(path()).relativeFilePath(swap.Staged(QStringLiteral("Covers")) + "/000009.jpg"),
                         "new cover");
        // Staged refuses a name that is not a single level by returning an empty path.
        EXPECT_TRUE(swap.Staged(QStringLiteral("..")).isEmpty());
        // Posters is not staged: the result has none, the old ones are kept.
        ASSERT_TRUE(swap.Commit({QStringLiteral("kivo.dat"), QStringLiteral("Covers"), QStringLiteral("Posters"),
                                 QStringLiteral("Backdrops")},
                                report))
            << report.Text().toStdString();
        // The older safety copy may be the only copy of older data: kept.
        EXPECT_EQ(swap.SafetyFolder(), path(QStringLiteral("live/before_restore_2")));
    }
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(read(QStringLiteral("live/kivo.dat")), "new data");
    EXPECT_EQ(read(QStringLiteral("live/Covers/000009.jpg")), "new cover");
    // Covers is swapped as a whole folder, not merged: the old cover is found only in the safety
    // copy.
    EXPECT_FALSE(exists(QStringLiteral("live/Covers/000001.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("live/Posters")));
    EXPECT_EQ(read(QStringLiteral("live/before_restore/kivo.dat")), "older safety copy");
    EXPECT_EQ(read(QStringLiteral("live/before_restore_2/kivo.dat")), "old data");
    EXPECT_EQ(read(QStringLiteral("live/before_restore_2/Covers/000001.jpg")), "old cover");
    EXPECT_EQ(read(QStringLiteral("live/before_restore_2/Posters/000001.jpg")), "old poster");
    EXPECT_TRUE(leftovers(QStringLiteral("live")).isEmpty());

    // A second replacement keeps both earlier copies.
    {
        StagedReplacement swap(path(QStringLiteral("live")), QStringLiteral("before_restore"));
        ASSERT_TRUE(swap.Begin(report));
        m_tree.writeFile(QDir(path()).relativeFilePath(swap.Staged(QStringLiteral("kivo.dat"))), "newest data");
        ASSERT_TRUE(swap.Commit({QStringLiteral("kivo.dat")}, report)) << report.Text().toStdString();
        // The suffix counts up to the first free name: before_restore and before_restore_2 are
        // taken, so this copy becomes before_restore_3.
        EXPECT_EQ(swap.SafetyFolder(), path(QStringLiteral("live/before_restore_3")));
    }
    EXPECT_EQ(read(QStringLiteral("live/before_restore/kivo.dat")), "older safety copy");
    EXPECT_EQ(read(QStringLiteral("live/before_restore_2/kivo.dat")), "old data");
    EXPECT_EQ(read(QStringLiteral("live/before_restore_3/kivo.dat")), "new data");
}

// The new data is already in place when the safety copy fails to get its name, so Commit still
// returns true. The report then holds a failure, so a caller has to look at both to learn that the
// old data is in an unusual place.
TEST_F(SafeFileJobsTest, SafetyCopyThatCannotTakeItsNameIsReportedWhereItIs)
{
    write(QStringLiteral("live/kivo.dat"), "old data");
    // Every name a safety copy may take is in use.
    QDir().mkpath(path(QStringLiteral("live/before_restore")));
    // The first name has no number, so counting starts at 2; together with the folder above that
    // makes 1000 names in use.
    for (int n = 2; n <= 1000; ++n)
        QDir().mkpath(path(QStringLiteral("live/before_restore_%1").arg(n)));
    FileJobReport report;
    StagedReplacement swap(path(QStringLiteral("live")), QStringLiteral("before_restore"));
    ASSERT_TRUE(swap.Begin(report));
    m_tree.writeFile(QDir(path()).relativeFilePath(swap.Staged(QStringLiteral("kivo.dat"))), "new data");
    EXPECT_TRUE(swap.Commit({QStringLiteral("kivo.dat")}, report));
    EXPECT_EQ(read(QStringLiteral("live/kivo.dat")), "new data");
    ASSERT_EQ(report.Failures().size(), 1);
    // SafetyFolder must return the place where the old data really is, and the message must name
    // it, as the user could hardly find a hidden folder otherwise.
    EXPECT_TRUE(report.Text().contains(swap.SafetyFolder())) << report.Text().toStdString();
    EXPECT_TRUE(QFileInfo(swap.SafetyFolder()).fileName().startsWith(QStringLiteral(".kivo-aside-")));
    EXPECT_EQ(read(QDir(path()).relativeFilePath(swap.SafetyFolder() + QStringLiteral("/kivo.dat"))), "old data");
}

// Commit is all or nothing: when it returns false, the live entries are the old ones and no
// staging or safety folder remains.
TEST_F(SafeFileJobsTest, StagedReplacementLeftUncommittedOrRefusedChangesNothing)
{
    write(QStringLiteral("live/kivo.dat"), "old data");
    FileJobReport report;
    {
        StagedReplacement swap(path(QStringLiteral("live")), QStringLiteral("before_restore"));
        ASSERT_TRUE(swap.Begin(report));
        m_tree.writeFile(QDir(path()).relativeFilePath(swap.Staged(QStringLiteral("kivo.dat"))), "half");
        // The first name is valid and staged, but the second is not a plain name, and that is
        // enough to refuse the whole call.
        EXPECT_FALSE(swap.Commit({QStringLiteral("kivo.dat"), QStringLiteral("../kivo.dat")}, report));
    }
    EXPECT_EQ(report.Failures().size(), 1);
    EXPECT_EQ(read(QStringLiteral("live/kivo.dat")), "old data");
    EXPECT_TRUE(leftovers(QStringLiteral("live")).isEmpty());

    // The same name twice: the second move aside collides, and everything
    // that was moved goes back.
    FileJobReport collision;
    {
        StagedReplacement swap(path(QStringLiteral("live")), QStringLiteral("before_restore"));
        ASSERT_TRUE(swap.Begin(collision));
        m_tree.writeFile(QDir(path()).relativeFilePath(swap.Staged(QStringLiteral("kivo.dat"))), "new");
        EXPECT_FALSE(swap.Commit({QStringLiteral("kivo.dat"), QStringLiteral("kivo.dat")}, collision));
    }
    EXPECT_FALSE(collision.Ok());
    EXPECT_EQ(read(QStringLiteral("live/kivo.dat")), "old data");
    // The rollback must not leave an empty safety folder behind, or the next run would take a
    // higher number for no reason.
    EXPECT_FALSE(exists(QStringLiteral("live/before_restore")));
    EXPECT_TRUE(leftovers(QStringLiteral("live")).isEmpty());
}

TEST_F(SafeFileJobsTest, ReadOnlyTargetIsReportedAndLeftWhole)
{
    write(QStringLiteral("live/kivo.dat"), "old data");
    write(QStringLiteral("src/kivo.dat"), "new data");
    const QString live = path(QStringLiteral("live"));
    const QString src = path(QStringLiteral("src/kivo.dat"));
    // The checks are folded into one bool, which comes back as a ReadOnlyRun; the test assertions
    // stay outside the lambda.
    const ReadOnlyRun run = RunWithReadOnlyFolder(live, [&] {
        FileJobReport report;
        StagedReplacement swap(live, QStringLiteral("before_restore"));
        // Both results are stored before they are judged. Written directly into the && expression,
        // the copy would be skipped whenever Begin succeeded, and the count of two failures, one
        // from each call, would say less.
        const bool began = swap.Begin(report);
        const bool copied = CopyFileChecked(src, live + QStringLiteral("/kivo.dat"), report);
        return !began && !copied && report.Failures().size() == 2
               && report.Text().contains(QStringLiteral("Read-only file system"));
    });
    // Not every environment can provide such a folder, so this case is skipped rather than failed.
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no read-only folder here";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
    EXPECT_EQ(read(QStringLiteral("live/kivo.dat")), "old data");
}

// Unlike the ENOSPC from the hook, this error comes from a real write: 262144 bytes can't fit into
// a folder limited to 65536.
TEST_F(SafeFileJobsTest, FullDiskIsReportedAndTheOldFileKept)
{
    const QString small = path(QStringLiteral("small"));
    QDir().mkpath(small);
    write(QStringLiteral("big.jpg"), QByteArray(256 * 1024, 'b'));
    const QString big = path(QStringLiteral("big.jpg"));
    const ReadOnlyRun run = RunWithSmallFolder(small, 64 * 1024, [&] {
        QFile old(small + QStringLiteral("/cover.jpg"));
        // If the old file can't be written, the run fails, since there would be nothing to show
        // that it was kept.
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
            return false;
        old.close();
        FileJobReport report;
        const bool copied = CopyFileChecked(big, small + QStringLiteral("/cover.jpg"), report);
        QFile kept(small + QStringLiteral("/cover.jpg"));
        kept.open(QIODevice::ReadOnly);
        const bool whole = kept.readAll() == "old";
        // The only file may be cover.jpg. Hidden files are counted too, so a part file with a
        // leading dot would show up.
        const bool noPart = QDir(small).entryList(QDir::Files | QDir::Hidden).size() == 1;
        return !copied && whole && noPart && report.Text().contains(QStringLiteral("No space left on device"));
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no size-limited folder here";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
}

// For a single file the number goes before the extension, so before_restore.dat is followed by
// before_restore_2.dat and so on.
TEST_F(SafeFileJobsTest, SafetyCopyBesideTheFile)
{
    write(QStringLiteral("db/kivo.dat"), "first");
    FileJobReport report;
    QString kept;
    EXPECT_TRUE(KeepSafetyCopy(path(QStringLiteral("db/kivo.dat")), QStringLiteral("before_restore.dat"), report, &kept));
    EXPECT_EQ(kept, path(QStringLiteral("db/before_restore.dat")));
    // Older copies are never replaced; a link in the way is not written through.
    write(QStringLiteral("db/kivo.dat"), "second");
    write(QStringLiteral("outside/target"), "not mine");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/target")), path(QStringLiteral("db/before_restore_2.dat"))));
    // The link occupies before_restore_2.dat and counts as a taken name, so the copy goes on to
    // number 3.
    EXPECT_TRUE(KeepSafetyCopy(path(QStringLiteral("db/kivo.dat")), QStringLiteral("before_restore.dat"), report, &kept));
    EXPECT_EQ(kept, path(QStringLiteral("db/before_restore_3.dat")));
    EXPECT_EQ(read(QStringLiteral("db/before_restore.dat")), "first");
    EXPECT_EQ(read(QStringLiteral("db/before_restore_3.dat")), "second");
    EXPECT_EQ(read(QStringLiteral("outside/target")), "not mine");
    EXPECT_TRUE(leftovers(QStringLiteral("db")).isEmpty());
    // A missing source file is a success, because there is nothing to keep. The one failure
    // counted at the end comes from the next call, whose name would lead out of the folder.
    EXPECT_TRUE(KeepSafetyCopy(path(QStringLiteral("db/none.dat")), QStringLiteral("x.dat"), report));
    EXPECT_FALSE(KeepSafetyCopy(path(QStringLiteral("db/kivo.dat")), QStringLiteral("../x.dat"), report));
    EXPECT_EQ(report.Failures().size(), 1);
}

// The limit applies to the failures shown, and a closing line gives the number of the rest: 20
// failures with a limit of 5 make 5 lines plus one that counts 15 more.
TEST_F(SafeFileJobsTest, ReportTextIsBounded)
{
    FileJobReport report;
    for (int i = 0; i < 20; ++i)
        report.Fail(QStringLiteral("Could not copy"), QStringLiteral("/x/%1").arg(i), QStringLiteral("why"));
    const QStringList lines = report.Text(5).split(QLatin1Char('\n'));
    // Exactly six pieces also means that the text has no trailing newline, which would give an
    // empty seventh one.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.first(), QStringLiteral("Could not copy: /x/0 (why)"));
    EXPECT_EQ(lines.last(), QStringLiteral("... and 15 more"));
}

} // namespace
