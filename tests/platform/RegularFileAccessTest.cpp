// Writing and reading files in a folder a stranger prepared: every kind of
// entry that may already carry the name, and files of every size around
// the cap.
#include "platform/RegularFileAccess.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList EntriesOf(const QString& folder)
{
    // Hidden brings in names with a leading dot, such as leftover temporary files, and System
    // brings in pipes and broken links. Without them a stray entry would escape the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

unsigned ModeOf(const QString& path)
{
    // Starts zeroed and is filled by lstat, so a link is described as itself and an absent name
    // gives 0, a kind that matches no file type.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode;
}

} // namespace

TEST(RegularFileAccess, ReplacesOnlyAnAbsentNameOrARegularFile)
{
    struct Case
    {
        const char* name;
        // Puts the obstacle at path and tells whether that worked, so a failed setup stops the
        // test instead of passing for a refusal.
        std::function<bool(const TempTree& tree, const QString& path)> prepare;
        bool written;
    };
    const Case cases[] = {
        {"nothing", [](const TempTree&, const QString&) { return true; }, true},
        {"regular file",
         [](const TempTree& tree, const QString&) {
             tree.writeFile("media/name", "old");
             // Mode 0600 differs from the 0644 of a newly made file, which shows below whether the
             // replacement took over the old file's permissions.
             return QFile::setPermissions(tree.path("media/name"), QFile::ReadOwner | QFile::WriteOwner);
         },
         true},
        {"link to a file outside",
         [](const TempTree& tree, const QString& path) { return QFile::link(tree.path("home/file"), path); }, false},
        {"link to a missing file outside",
         [](const TempTree& tree, const QString& path) { return QFile::link(tree.path("home/new"), path); }, false},
        {"link to a regular file beside it",
         [](const TempTree& tree, const QString& path) {
             tree.writeFile("media/other", "other");
             return QFile::link(tree.path("media/other"), path);
         },
         false},
        {"folder", [](const TempTree&, const QString& path) { return QDir().mkpath(path); }, false},
        {"fifo", [](const TempTree&, const QString& path) { return mkfifo(QFile::encodeName(path), 0644) == 0; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.writeFile("home/file", "mine");
        QDir().mkpath(tree.path("media"));
        const QString path = tree.path("media/name");
        ASSERT_TRUE(c.prepare(tree, path));
        // Taken after the preparation, so it includes the obstacle and whatever lies beside it; a
        // refused write must leave exactly this list.
        const QStringList before = EntriesOf(tree.path("media"));
        const unsigned kind = ModeOf(path) & S_IFMT;

        QString error;
        EXPECT_EQ(ReplaceRegularFile(path, "new", &error), c.written);
        // The error text is filled on failure and stays empty on success.
        EXPECT_EQ(error.isEmpty(), c.written) << error.toStdString();

        EXPECT_EQ(tree.readFile("home/file"), QByteArray("mine"));
        // Catches a write through the dangling link, which would create home/new.
        EXPECT_EQ(EntriesOf(tree.path("home")), QStringList{"file"});
        // After a successful write the name stands alone, so no temporary file may be left beside
        // it.
        EXPECT_EQ(EntriesOf(tree.path("media")), c.written ? QStringList{"name"} : before);
        if (c.written) {
            EXPECT_EQ(tree.readFile("media/name"), QByteArray("new"));
            // An absent name had kind 0 and gets 0644; an existing regular file keeps its 0600.
            EXPECT_EQ(ModeOf(path), unsigned(S_IFREG | (kind == S_IFREG ? 0600 : 0644)));
        } else {
            EXPECT_EQ(ModeOf(path) & S_IFMT, kind);
        }
    }

    // A missing parent folder, an empty path and a path ending in a slash name no file that could
    // be written. The error argument is left out here, as callers may do.
    TempTree tree;
    EXPECT_FALSE(ReplaceRegularFile(tree.path("missing/name"), "new"));
    EXPECT_FALSE(ReplaceRegularFile(QString(), "new"));
    EXPECT_FALSE(ReplaceRegularFile(tree.path() + "/", "new"));
}

TEST(RegularFileAccess, ReadsOnlyARegularFileUpToTheCap)
{
    TempTree tree;
    tree.writeFile("small", "12345");
    tree.writeFile("empty", "");
    ASSERT_TRUE(QFile::link(tree.path("small"), tree.path("link")));
    // This device never runs out of bytes, and its reported size says nothing about that. The link
    // to it checks that the kind of the target decides, not the fact that it was reached through a
    // link.
    ASSERT_TRUE(QFile::link("/dev/zero", tree.path("zero")));
    // Nobody writes to this pipe, so an ordinary open for reading would block and hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(tree.path("fifo")), 0644), 0);
    QDir().mkpath(tree.path("folder"));
    struct Case
    {
        QString path;
        qint64 cap;
        bool read;
        QByteArray bytes;
    };
    // The cap is inclusive: five bytes pass a cap of 5, and with a cap of 4 the read fails instead
    // of returning the first four. An empty file passes even a cap of 0.
    const Case cases[] = {
        {tree.path("small"), 5, true, "12345"},
        {tree.path("small"), 4, false, ""},
        {tree.path("small"), 0, false, ""},
        {tree.path("empty"), 0, true, ""},
        {tree.path("link"), 100, true, "12345"}, // a link to a regular file is read
        {tree.path("zero"), 100, false, ""},
        {"/dev/zero", 100, false, ""},
        {"/dev/null", 100, false, ""},
        {tree.path("fifo"), 100, false, ""},
        {tree.path("folder"), 100, false, ""},
        {tree.path("missing"), 100, false, ""},
    };
    for (const Case& c : cases) {
        // Old content that must be gone afterwards: a failed read has to clear the output, not
        // leave it as it was.
        QByteArray bytes = "stale";
        QString error;
        EXPECT_EQ(ReadRegularFile(c.path, c.cap, bytes, &error), c.read) << c.path.toStdString();
        EXPECT_EQ(bytes, c.bytes) << c.path.toStdString();
        EXPECT_EQ(error.isEmpty(), c.read) << c.path.toStdString();
    }
}

TEST(RegularFileAccess, RemovesOnlyTheTemporaryFilesOfWritersThatNoLongerRun)
{
    // A process that has ended: its number is free (until the system gives
    // it out again, far later).
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Reaping is needed, not just waiting for the exit: an ended child that has not been collected
    // still occupies its process number and would seem to be running.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const QString gone = QString::number(child);
    const QString living = QString::number(::getppid());
    const QString own = QString::number(::getpid());

    const TempTree tree;
    const TempTree elsewhere;
    elsewhere.writeFile(QStringLiteral("kept.txt"), "another folder's file");
    struct Case
    {
        QString name;
        bool removed;
    };
    // A name is removed if it has the leading dot, a process number without a leading zero that no
    // longer runs, and exactly six characters at the end. The rows after the first each break one
    // of these rules, or are not such a name at all.
    const Case cases[] = {
        {QStringLiteral(".kivo-write-%1-a1B2c3").arg(gone), true},
        {QStringLiteral(".kivo-write-%1-a1B2c3").arg(living), false},  // still writing
        {QStringLiteral(".kivo-write-%1-a1B2c3").arg(own), false},     // this process's own
        {QStringLiteral(".kivo-write-%1-a1B2c").arg(gone), false},     // not the name mkstemp gives
        {QStringLiteral(".kivo-write-%1-a1B2c3.jpg").arg(gone), false},
        {QStringLiteral(".kivo-write-0%1-a1B2c3").arg(gone), false},
        {QStringLiteral(".kivo-write--a1B2c3"), false},
        {QStringLiteral("kivo-write-%1-a1B2c3").arg(gone), false},
        {QStringLiteral("Alien.jpg"), false},
    };
    for (const Case& c : cases)
        tree.writeFile(c.name, "bytes");
    // A link and a folder of such a name stay, and so does what the link points at.
    const QString link = tree.path(QStringLiteral(".kivo-write-%1-linkXX").arg(gone));
    ASSERT_TRUE(QFile::link(elsewhere.path(QStringLiteral("kept.txt")), link));
    ASSERT_TRUE(QDir().mkpath(tree.path(QStringLiteral(".kivo-write-%1-fold3r").arg(gone))));

    // One of the listed files qualifies. The link and the folder carry fitting names with the
    // ended process number, so a count above 1 would mean that their kind was not checked.
    EXPECT_EQ(RemoveStaleReplacements(tree.path()), 1);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(tree.path(c.name)), !c.removed) << c.name.toStdString();
    // Asks about the link itself, since exists() would follow it and report on the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(elsewhere.readFile(QStringLiteral("kept.txt")), "another folder's file");
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral(".kivo-write-%1-fold3r").arg(gone))).isDir());
    // A folder that is a link is not entered.
    const TempTree links;
    // This name would qualify for removal if its folder were given directly, so the count of 0
    // below comes from the link alone.
    elsewhere.writeFile(QStringLiteral(".kivo-write-%1-zzzzzz").arg(gone), "bytes");
    ASSERT_TRUE(QFile::link(elsewhere.path(), links.path(QStringLiteral("media"))));
    EXPECT_EQ(RemoveStaleReplacements(links.path(QStringLiteral("media"))), 0);
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path(QStringLiteral(".kivo-write-%1-zzzzzz").arg(gone))));
}
