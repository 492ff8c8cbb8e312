// The one file copy: what may stand at the source and at the target, a copy
// that replaces a file, one stopped or killed half way, and a move to
// another file system.
#include "platform/SafeFileCopy.h"
#include "tests/support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// System entries are included so that FIFOs and links to missing files are listed as well. The
// order by name lets the tests compare whole lists.
QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList HiddenEntriesOf(const QString& folder)
{
    return EntriesOf(folder).filter(QRegularExpression(QStringLiteral("^\\.")));
}

// Looks at a link itself and not at the file it leads to.
struct stat StatusOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A source of several chunks, with its own mode and an old time.
void WriteSource(const TempTree& tree, const QString& relative, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The letters repeat every 23 bytes, which does not divide a power of two, so a block written
    // at the wrong place changes the content. The second block of 1 << 20 bytes, for example,
    // begins at 1048576 % 23 = 6, with 'g' and not 'a'.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    tree.writeFile(relative, bytes);
    const QByteArray name = QFile::encodeName(tree.path(relative));
    // Set by chmod, so the mode does not depend on the umask of the test run. The ASSERT macros
    // return from the function they stand in, which is why this helper returns void.
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    // The first entry is the access time, the second the modification time. The odd nanoseconds
    // show whether a copy keeps more than whole seconds.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

} // namespace

TEST(SafeFileCopy, RefusesLinksAndSpecialFilesAtEitherEndAndTouchesNothing)
{
    struct Case
    {
        const char* name;
        // Puts the link, FIFO or folder in place after the common files exist. False means the
        // case could not be set up, and the test then stops instead of judging the copy.
        std::function<bool(const TempTree& tree)> prepare;
        QString source;
        FileCopyStatus status;
    };
    // Opening a FIFO for reading normally waits for a writer, so a copy that opened it that way
    // would hang here. A missing source counts as Failed, not as one of the refusals. Among the
    // targets, one link leads to an existing file and one to a missing file, because writing
    // through a link would overwrite the first and create the second.
    const Case cases[] = {
        {"source is a link to a regular file",
         [](const TempTree& tree) { return QFile::link(tree.path("src/movie.mkv"), tree.path("src/link.mkv")); },
         "src/link.mkv", FileCopyStatus::SourceIsLink},
        {"source is a FIFO no one writes",
         [](const TempTree& tree) { return ::mkfifo(QFile::encodeName(tree.path("src/pipe")), 0644) == 0; },
         "src/pipe", FileCopyStatus::SourceNotRegular},
        {"source is a folder", [](const TempTree& tree) { return QDir().mkpath(tree.path("src/folder")); },
         "src/folder", FileCopyStatus::SourceNotRegular},
        {"source is missing", [](const TempTree&) { return true; }, "src/none.mkv", FileCopyStatus::Failed},
        {"target is a link to a file outside",
         [](const TempTree& tree) { return QFile::link(tree.path("home/private.txt"), tree.path("dst/copy.mkv")); },
         "src/movie.mkv", FileCopyStatus::TargetRefused},
        {"target is a link to a missing file outside",
         [](const TempTree& tree) { return QFile::link(tree.path("home/new.txt"), tree.path("dst/copy.mkv")); },
         "src/movie.mkv", FileCopyStatus::TargetRefused},
        {"target is a folder", [](const TempTree& tree) { return QDir().mkpath(tree.path("dst/copy.mkv")); },
         "src/movie.mkv", FileCopyStatus::TargetRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, since several cases put different things at the same
        // dst/copy.mkv.
        TempTree tree;
        tree.writeFile("src/movie.mkv", "movie");
        tree.writeFile("home/private.txt", "private");
        QDir().mkpath(tree.path("dst"));
        ASSERT_TRUE(c.prepare(tree));
        // Taken after the preparation, so the link or folder at the target belongs to what must
        // still be there afterwards.
        const QStringList before = EntriesOf(tree.path("dst"));

        const FileCopyResult result = CopyRegularFile(tree.path(c.source), tree.path("dst/copy.mkv"));
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.Reason().isEmpty());
        EXPECT_EQ(EntriesOf(tree.path("dst")), before);
        // These two files are where the target links lead. A copy that followed a link would show
        // here, although the listing of dst would look the same.
        EXPECT_EQ(tree.readFile("home/private.txt"), "private");
        EXPECT_FALSE(QFileInfo::exists(tree.path("home/new.txt")));
    }
}

TEST(SafeFileCopy, ACopyOntoAFileReplacesItWholeAndKeepsTheSourcesModeAndTime)
{
    TempTree tree;
    WriteSource(tree, "src/movie.mkv", (3 << 20) + 17);
    tree.writeFile("dst/movie.mkv", "old");
    // A second name of the old file: it keeps the old bytes, so the copy
    // took the name instead of writing into the file.
    ASSERT_TRUE(::link(QFile::encodeName(tree.path("dst/movie.mkv")), QFile::encodeName(tree.path("other.mkv"))) == 0);

    qint64 lastTold = 0;
    int chunks = 0;
    FileCopyOptions options;
    // The callback gets the running total and not the size of the last chunk, so the value must
    // grow with each call and end at the size of the file.
    options.chunkCopied = [&](qint64 copied) {
        EXPECT_GT(copied, lastTold);
        lastTold = copied;
        ++chunks;
    };
    const FileCopyResult result = CopyRegularFile(tree.path("src/movie.mkv"), tree.path("dst/movie.mkv"), options);
    ASSERT_TRUE(result.Ok()) << result.Reason().toStdString();
    EXPECT_EQ(tree.readFile("dst/movie.mkv"), tree.readFile("src/movie.mkv"));
    EXPECT_EQ(tree.readFile("other.mkv"), "old");
    EXPECT_EQ(lastTold, (3 << 20) + 17);
    // The size (3 << 20) + 17 fits three full chunks of 1 << 20 bytes and a last one of 17.
    EXPECT_EQ(chunks, 4);
    const struct stat copied = StatusOf(tree.path("dst/movie.mkv"));
    // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
    // and sticky bits.
    EXPECT_EQ(copied.st_mode & 07777, 0640u);
    EXPECT_EQ(copied.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(copied.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(result.source.size, (3 << 20) + 17);
    EXPECT_EQ(result.source.modifiedSeconds, 1234567890);
    EXPECT_EQ(EntriesOf(tree.path("dst")), QStringList{"movie.mkv"});

    // Kept: what has the name stays, and nothing is left beside it.
    FileCopyOptions keep;
    keep.atTarget = FileCopyOptions::AtTarget::Keep;
    tree.writeFile("dst/kept.mkv", "kept");
    EXPECT_EQ(CopyRegularFile(tree.path("src/movie.mkv"), tree.path("dst/kept.mkv"), keep).status,
              FileCopyStatus::TargetTaken);
    EXPECT_EQ(tree.readFile("dst/kept.mkv"), "kept");
    // The same options with a free name copy as usual: Keep matters only where the name is already
    // taken.
    EXPECT_TRUE(CopyRegularFile(tree.path("src/movie.mkv"), tree.path("dst/new.mkv"), keep).Ok());
    EXPECT_EQ(EntriesOf(tree.path("dst")), (QStringList{"kept.mkv", "movie.mkv", "new.mkv"}));
}

TEST(SafeFileCopy, AStoppedOrDroppedCopyLeavesTheTargetAsItWasAndNothingBeside)
{
    TempTree tree;
    WriteSource(tree, "src/movie.mkv", 5 << 20);
    tree.writeFile("dst/movie.mkv", "old");
    std::atomic<bool> stop{false};
    FileCopyOptions stopped;
    // The options hold a pointer to the flag, so the flag has to outlive the copy.
    stopped.stop = &stop;
    // The flag goes up at 2 of 5 MiB, so the copy is stopped with a part written and a part still
    // to come.
    stopped.chunkCopied = [&](qint64 copied) {
        if (copied >= (2 << 20))
            stop = true;
    };
    EXPECT_EQ(CopyRegularFile(tree.path("src/movie.mkv"), tree.path("dst/movie.mkv"), stopped).status,
              FileCopyStatus::Stopped);
    EXPECT_EQ(tree.readFile("dst/movie.mkv"), "old");
    EXPECT_EQ(EntriesOf(tree.path("dst")), QStringList{"movie.mkv"});

    // While the copy is whole but not yet in place, its temporary is held:
    // a clean-up of the folder leaves it.
    FileCopyOptions dropped;
    // Stays -1 if the callback is never called, which the check for 1 below would then report.
    int heldLeft = -1;
    // Called when the bytes are copied but the target still has its old content. Returning false
    // drops the copy, which is reported as Stopped just like one ended by the flag.
    dropped.beforePlacing = [&] {
        EXPECT_EQ(RemoveCopyLeftovers(tree.path("dst")), 0);
        heldLeft = int(HiddenEntriesOf(tree.path("dst")).size());
        return false;
    };
    EXPECT_EQ(CopyRegularFile(tree.path("src/movie.mkv"), tree.path("dst/movie.mkv"), dropped).status,
              FileCopyStatus::Stopped);
    // One hidden file was there during the callback and is gone after the call, so the dropped
    // copy removed its own temporary.
    EXPECT_EQ(heldLeft, 1);
    EXPECT_EQ(tree.readFile("dst/movie.mkv"), "old");
    EXPECT_EQ(EntriesOf(tree.path("dst")), QStringList{"movie.mkv"});
}

TEST(SafeFileCopy, AKillAtAnyStepLeavesTheOldTargetOrNoneAndAHiddenTemporaryTheNextCopyRemoves)
{
    // A kill cannot be tried inside the test program without ending the tests, so the copy runs in
    // a helper program that lies beside this one.
    const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/platform_FileCopyChild");
    ASSERT_TRUE(QFileInfo(child).isExecutable()) << child.toStdString();
    TempTree tree;
    WriteSource(tree, "movie.mkv", (4 << 20) + 5);
    const QByteArray source = tree.readFile("movie.mkv");
    // 5 chunks, then the step of the whole copy.
    constexpr int kSteps = 6;
    for (const bool oldTarget : {true, false}) {
        for (int step = 1; step <= kSteps; ++step) {
            SCOPED_TRACE(testing::Message() << "old target " << oldTarget << ", killed at step " << step);
            // Each round gets a folder of its own, named after both loop values, so the leftover
            // of one kill cannot be mistaken for that of another.
            const QString folder = tree.path(QStringLiteral("dst-%1-%2").arg(oldTarget).arg(step));
            QDir().mkpath(folder);
            if (oldTarget)
                tree.writeFile(QStringLiteral("dst-%1-%2/movie.mkv").arg(oldTarget).arg(step), "old");
            QProcess copy;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // This process sends no signal itself: the child learns from its environment at which
            // step it is to die.
            environment.insert(QStringLiteral("KIVO_KILL_AT_STEP"), QString::number(step));
            copy.setProcessEnvironment(environment);
            copy.start(child, {tree.path("movie.mkv"), folder + QStringLiteral("/movie.mkv")});
            ASSERT_TRUE(copy.waitForFinished(60000));
            // QProcess reports a death by signal as CrashExit, and on Unix the exit code is then
            // the signal's number. Comparing it with SIGKILL tells the wanted kill from a crash of
            // the child.
            ASSERT_EQ(copy.exitStatus(), QProcess::CrashExit);
            ASSERT_EQ(copy.exitCode(), SIGKILL);

            const QStringList left = EntriesOf(folder);
            const QStringList hidden = HiddenEntriesOf(folder);
            // One temporary is expected at every step, also at the last, where the copy is whole
            // but has not taken the target's name.
            ASSERT_EQ(hidden.size(), 1) << left.join(u' ').toStdString();
            EXPECT_TRUE(hidden.first().startsWith(QStringLiteral(".kivo-copy-"))) << hidden.first().toStdString();
            // With an old target its bytes must be unchanged. Without one the temporary must be
            // the only entry, so a half-written movie.mkv never appears under its final name.
            if (oldTarget)
                EXPECT_EQ(tree.readFile(QStringLiteral("dst-%1-%2/movie.mkv").arg(oldTarget).arg(step)), "old");
            else
                EXPECT_EQ(left, hidden);

            // The next copy into the folder finds no live copy holding it.
            const FileCopyResult next = CopyRegularFile(tree.path("movie.mkv"), folder + QStringLiteral("/movie.mkv"));
            ASSERT_TRUE(next.Ok()) << next.Reason().toStdString();
            // No clean-up is called here: the copy itself has to remove what the killed one left.
            EXPECT_EQ(EntriesOf(folder), QStringList{"movie.mkv"});
            EXPECT_EQ(tree.readFile(QStringLiteral("dst-%1-%2/movie.mkv").arg(oldTarget).arg(step)), source);
        }
    }
    // Unkilled, the child copies and passes just the steps counted.
    QProcess whole;
    QProcessEnvironment logged = QProcessEnvironment::systemEnvironment();
    logged.insert(QStringLiteral("KIVO_JOB_STEP_LOG"), tree.path("steps.log"));
    whole.setProcessEnvironment(logged);
    whole.start(child, {tree.path("movie.mkv"), tree.path("whole.mkv")});
    ASSERT_TRUE(whole.waitForFinished(60000));
    EXPECT_EQ(whole.exitCode(), 0);
    EXPECT_EQ(tree.readFile("whole.mkv"), source);
    // Ties kSteps to what the child really does. (4 << 20) + 5 bytes give 5 chunks, and the step
    // of the whole copy makes 6. If the number of steps changed, this check would fail, where the
    // loop above could silently leave out the last steps.
    EXPECT_EQ(tree.readFile("steps.log").count('\n'), kSteps);
}

TEST(SafeFileCopy, AMoveToAnotherFileSystemCopiesWholeThenRemovesTheSource)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/kivo-copy-test-XXXXXX"));
    TempTree tree;
    // On Linux /dev/shm is usually a file system in memory, but the temporary tree may lie on the
    // same one. Equal device numbers would make the move a plain rename and the test meaningless.
    if (!other.isValid() || StatusOf(other.path()).st_dev == StatusOf(tree.path()).st_dev)
        GTEST_SKIP() << "no second file system for this test";
    WriteSource(tree, "src/movie.mkv", (2 << 20) + 3);
    const QByteArray bytes = tree.readFile("src/movie.mkv");
    bool placed = false;
    FileCopyOptions options;
    options.atTarget = FileCopyOptions::AtTarget::Keep;
    // Records whether the source still existed at the moment of the call. The variable therefore
    // stays false both when the callback never runs and when the source was removed too early.
    options.placed = [&] { placed = QFileInfo::exists(tree.path("src/movie.mkv")); };
    // Starts at -1, so the 0 expected below must have been written by the move. A failed removal
    // is reported here, apart from the status of the copy.
    int removeError = -1;
    const QString target = other.path() + QStringLiteral("/movie.mkv");
    const FileCopyResult moved = MoveRegularFile(tree.path("src/movie.mkv"), target, options, &removeError);
    ASSERT_TRUE(moved.Ok()) << moved.Reason().toStdString();
    EXPECT_EQ(removeError, 0);
    EXPECT_TRUE(placed); // in place before the source went
    EXPECT_FALSE(QFileInfo::exists(tree.path("src/movie.mkv")));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(StatusOf(target).st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(EntriesOf(other.path()), QStringList{"movie.mkv"});

    // Kept: a file of that name there stops the move before anything is copied.
    tree.writeFile("src/movie.mkv", "again");
    // The move also works without the last argument. The refused source must stay, since no copy
    // of it was made.
    EXPECT_EQ(MoveRegularFile(tree.path("src/movie.mkv"), target, options).status, FileCopyStatus::TargetTaken);
    EXPECT_EQ(tree.readFile("src/movie.mkv"), "again");
}
