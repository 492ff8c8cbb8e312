// The folder walk over real temporary trees: a folder swapped for a link
// between the look at its entry and its opening is never entered, links to
// folders are never entered, links to regular files are told apart, a FIFO
// is never opened, entries come in name order, and the depth bound, the
// entry bound and the stop flag end the walk.
#include "platform/FolderWalk.h"

#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

struct Seen {
    QStringList paths; // relative to the root, in visiting order
    QStringList notEntered;
    std::vector<WalkEntry> entries;
};

// Walks the tree below root and records every entry.
bool WalkAll(const QString& root, FolderWalkOptions options, Seen& seen, WalkEnd* end = nullptr,
             FolderWalk::RootLink rootLink = FolderWalk::RootLink::Refused)
{
    FolderWalk walk(std::move(options));
    WalkFolder top;
    EXPECT_EQ(walk.OpenRoot(root, rootLink, top), WalkOpen::Opened);
    WalkVisitor visitor;
    visitor.entry = [&](WalkFolder& folder, const WalkEntry& entry) {
        seen.paths << QDir(root).relativeFilePath(folder.PathOf(entry));
        seen.entries.push_back(entry);
        return WalkStep::Continue;
    };
    visitor.notEntered = [&](WalkFolder& folder, const WalkEntry& entry, WalkOpen why) {
        seen.notEntered << QStringLiteral("%1:%2").arg(QDir(root).relativeFilePath(folder.PathOf(entry))).arg(int(why));
    };
    const bool complete = WalkTree(top, visitor);
    if (end)
        *end = walk.End();
    return complete;
}

const WalkEntry* Find(const Seen& seen, const QString& name)
{
    for (const WalkEntry& entry : seen.entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace

// The guard alone: the hook runs after the walk looked at "swapped" (a real
// folder then) and before it opens it; the test puts a link to a folder
// outside in its place. The walk must not enter it.
TEST(FolderWalkTest, AFolderSwappedForALinkBeforeItIsOpenedIsNotEntered)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("root/swapped/own.mkv"), "own");
    tree.writeFile(QStringLiteral("root/plain/kept.mkv"), "kept");
    tree.writeFile(QStringLiteral("outside/secret.mkv"), "secret");
    FolderWalkOptions options;
    int swaps = 0;
    options.beforeOpeningFolder = [&](const QString& path) {
        if (!path.endsWith(QLatin1String("/swapped")))
            return;
        ++swaps;
        ASSERT_EQ(::rename(Native(path).constData(), Native(tree.path(QStringLiteral("root/moved-away"))).constData()), 0);
        ASSERT_EQ(::symlink(Native(tree.path(QStringLiteral("outside"))).constData(), Native(path).constData()), 0);
    };
    Seen seen;
    WalkAll(tree.path(QStringLiteral("root")), options, seen);
    ASSERT_EQ(swaps, 1);
    EXPECT_FALSE(seen.paths.contains(QStringLiteral("swapped/secret.mkv"))) << seen.paths.join(u' ').toStdString();
    EXPECT_EQ(seen.paths, (QStringList{QStringLiteral("plain"), QStringLiteral("plain/kept.mkv"),
                                       QStringLiteral("swapped")}));
    EXPECT_EQ(seen.notEntered, QStringList{QStringLiteral("swapped:%1").arg(int(WalkOpen::NotAFolder))});
}

TEST(FolderWalkTest, LinksAreToldApartAndNeverEnteredAndAFifoIsNeverOpened)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("outside/secret.mkv"), "12345");
    tree.writeFile(QStringLiteral("outside/deep/other.mkv"), "x");
    tree.writeFile(QStringLiteral("root/real.mkv"), "123");
    const QByteArray root = Native(tree.path(QStringLiteral("root")));
    ASSERT_EQ(::symlink(Native(tree.path(QStringLiteral("outside/secret.mkv"))).constData(), (root + "/link.mkv").constData()), 0);
    ASSERT_EQ(::symlink(Native(tree.path(QStringLiteral("outside"))).constData(), (root + "/linked-folder").constData()), 0);
    ASSERT_EQ(::symlink(root.constData(), (root + "/loop").constData()), 0);
    ASSERT_EQ(::symlink("/nowhere/at/all.mkv", (root + "/broken.mkv").constData()), 0);
    ASSERT_EQ(::symlink("/dev/zero", (root + "/zero.mkv").constData()), 0);
    ASSERT_EQ(::mkfifo((root + "/pipe.mkv").constData(), 0600), 0);

    // A writer that gets in only while someone holds the FIFO open for
    // reading: if the walk opened it, the writer would get in (and the
    // walk, blocked in the open, would go on).
    std::atomic<bool> walked{false};
    std::atomic<bool> opened{false};
    std::thread writer([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!walked && std::chrono::steady_clock::now() < until) {
            const int fd = ::open((root + "/pipe.mkv").constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    Seen seen;
    const bool complete = WalkAll(QString::fromUtf8(root), {}, seen);
    walked = true;
    writer.join();
    EXPECT_FALSE(opened) << "the walk opened the FIFO";
    EXPECT_TRUE(complete);
    EXPECT_EQ(seen.paths, (QStringList{QStringLiteral("broken.mkv"), QStringLiteral("link.mkv"),
                                       QStringLiteral("linked-folder"), QStringLiteral("loop"),
                                       QStringLiteral("pipe.mkv"), QStringLiteral("real.mkv"),
                                       QStringLiteral("zero.mkv")}));
    EXPECT_TRUE(seen.notEntered.isEmpty());
    const struct {
        const char* name;
        WalkEntryKind kind;
        bool link;
        qint64 size;
    } expected[] = {
        {"real.mkv", WalkEntryKind::File, false, 3},
        {"link.mkv", WalkEntryKind::LinkToFile, true, 5}, // the target's size
        {"linked-folder", WalkEntryKind::Other, true, 0},
        {"loop", WalkEntryKind::Other, true, 0},
        {"broken.mkv", WalkEntryKind::Other, true, 0},
        {"zero.mkv", WalkEntryKind::Other, true, 0},
        {"pipe.mkv", WalkEntryKind::Other, false, 0},
    };
    for (const auto& e : expected) {
        const WalkEntry* entry = Find(seen, QString::fromUtf8(e.name));
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_EQ(entry->kind, e.kind) << e.name;
        EXPECT_EQ(entry->link, e.link) << e.name;
        EXPECT_EQ(entry->size, e.size) << e.name;
        EXPECT_EQ(entry->IsFileOrLinkToFile(), e.kind == WalkEntryKind::File || e.kind == WalkEntryKind::LinkToFile)
            << e.name;
    }
}

TEST(FolderWalkTest, EntriesComeInNameOrderDepthFirst)
{
    TempTree tree;
    // Made in an order a file system may well keep.
    for (const char* name : {"root/b/2.mkv", "root/b/10.mkv", "root/a.mkv", "root/B.mkv", "root/\xc3\xa4.mkv",
                             "root/a/z.mkv", "root/a/y/x.mkv"})
        tree.writeFile(QString::fromUtf8(name), "x");
    Seen seen;
    ASSERT_TRUE(WalkAll(tree.path(QStringLiteral("root")), {}, seen));
    EXPECT_EQ(seen.paths, (QStringList{QStringLiteral("B.mkv"), QStringLiteral("a"), QStringLiteral("a/y"),
                                       QStringLiteral("a/y/x.mkv"), QStringLiteral("a/z.mkv"), QStringLiteral("a.mkv"),
                                       QStringLiteral("b"), QStringLiteral("b/10.mkv"), QStringLiteral("b/2.mkv"),
                                       QString::fromUtf8("\xc3\xa4.mkv")}));
}

TEST(FolderWalkTest, TheDepthAndEntryBoundsEndTheWalk)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("root/1/2/3/4/deep.mkv"), "x");
    tree.writeFile(QStringLiteral("root/top.mkv"), "x");
    {
        // Folders up to three levels below the root are entered, not the fourth.
        FolderWalkOptions options;
        options.maxDepth = 3;
        Seen seen;
        WalkEnd end = WalkEnd::Running;
        EXPECT_FALSE(WalkAll(tree.path(QStringLiteral("root")), options, seen, &end));
        EXPECT_EQ(end, WalkEnd::Running);
        EXPECT_TRUE(seen.paths.contains(QStringLiteral("1/2/3/4")));
        EXPECT_FALSE(seen.paths.contains(QStringLiteral("1/2/3/4/deep.mkv")));
        EXPECT_TRUE(seen.paths.contains(QStringLiteral("top.mkv")));
        EXPECT_EQ(seen.notEntered, QStringList{QStringLiteral("1/2/3/4:%1").arg(int(WalkOpen::TooDeep))});
    }
    {
        // Entries are counted as folders are listed: the bound stops the
        // walk in the middle of a listing, and nothing after it is seen.
        for (int i = 0; i < 10; ++i)
            tree.writeFile(QStringLiteral("wide/f%1.mkv").arg(i), "x");
        FolderWalkOptions options;
        options.maxEntries = 5;
        Seen seen;
        WalkEnd end = WalkEnd::Running;
        EXPECT_FALSE(WalkAll(tree.path(QStringLiteral("wide")), options, seen, &end));
        EXPECT_EQ(end, WalkEnd::TooManyEntries);
        EXPECT_TRUE(seen.paths.isEmpty());
        options.maxEntries = 10;
        Seen all;
        EXPECT_TRUE(WalkAll(tree.path(QStringLiteral("wide")), options, all, &end));
        EXPECT_EQ(all.paths.size(), 10);
    }
}

TEST(FolderWalkTest, TheStopFlagEndsTheWalk)
{
    TempTree tree;
    for (int i = 0; i < 5; ++i)
        tree.writeFile(QStringLiteral("root/f%1/film.mkv").arg(i), "x");
    std::atomic<bool> stop{false};
    FolderWalkOptions options;
    options.stop = &stop;
    FolderWalk walk(options);
    WalkFolder root;
    ASSERT_EQ(walk.OpenRoot(tree.path(QStringLiteral("root")), FolderWalk::RootLink::Refused, root), WalkOpen::Opened);
    QStringList seen;
    WalkVisitor visitor;
    visitor.entry = [&](WalkFolder& folder, const WalkEntry& entry) {
        seen << QDir(tree.path(QStringLiteral("root"))).relativeFilePath(folder.PathOf(entry));
        if (entry.name == QLatin1String("film.mkv"))
            stop = true; // set by another thread in real use
        return WalkStep::Continue;
    };
    EXPECT_FALSE(WalkTree(root, visitor));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("f0"), QStringLiteral("f0/film.mkv")}));
    EXPECT_EQ(walk.End(), WalkEnd::Stopped);
    // An ended walk opens nothing more.
    WalkFolder again;
    EXPECT_EQ(walk.OpenRoot(tree.path(QStringLiteral("root")), FolderWalk::RootLink::Refused, again), WalkOpen::Ended);
}

TEST(FolderWalkTest, TheRootIsALinkOnlyWhenTheCallerAllowsIt)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("real/film.mkv"), "x");
    tree.writeFile(QStringLiteral("file.mkv"), "x");
    ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("real")), tree.path(QStringLiteral("alias"))));
    const struct {
        const char* root;
        FolderWalk::RootLink rootLink;
        WalkOpen opened;
    } cases[] = {
        {"real", FolderWalk::RootLink::Refused, WalkOpen::Opened},
        {"alias", FolderWalk::RootLink::Refused, WalkOpen::NotAFolder},
        {"alias", FolderWalk::RootLink::Followed, WalkOpen::Opened},
        {"file.mkv", FolderWalk::RootLink::Followed, WalkOpen::NotAFolder},
        {"missing", FolderWalk::RootLink::Followed, WalkOpen::Missing},
    };
    for (const auto& c : cases) {
        FolderWalk walk;
        WalkFolder root;
        EXPECT_EQ(walk.OpenRoot(tree.path(QString::fromUtf8(c.root)), c.rootLink, root), c.opened) << c.root;
        EXPECT_EQ(root.IsOpen(), c.opened == WalkOpen::Opened) << c.root;
    }
}

namespace {

// What a listing gives, one text an entry.
QStringList Described(const std::vector<WalkEntry>& entries)
{
    QStringList texts;
    for (const WalkEntry& entry : entries)
        texts << QStringLiteral("%1 %2 %3 %4").arg(entry.name).arg(int(entry.kind)).arg(entry.link).arg(entry.size);
    return texts;
}

} // namespace

// The entries of a folder looked at in parts, in whatever order the parts
// run, come in name order as one look after another gives them; an entry
// gone between the reading of the names and its look is left out.
TEST(FolderWalkTest, EntriesLookedAtInPartsComeAsOneAfterAnother)
{
    TempTree tree;
    for (int i = 0; i < 12; ++i)
        tree.writeFile(QStringLiteral("root/f%1.mkv").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i, 'x'));
    tree.writeFile(QStringLiteral("outside/target.mkv"), "12345");
    const QByteArray root = Native(tree.path(QStringLiteral("root")));
    ASSERT_EQ(::symlink(Native(tree.path(QStringLiteral("outside/target.mkv"))).constData(), (root + "/link.mkv").constData()), 0);
    ASSERT_EQ(::mkfifo((root + "/pipe.mkv").constData(), 0600), 0);
    QDir().mkpath(tree.path(QStringLiteral("root/sub")));

    const auto list = [&](FolderWalkOptions options) {
        FolderWalk walk(std::move(options));
        WalkFolder top;
        EXPECT_EQ(walk.OpenRoot(tree.path(QStringLiteral("root")), FolderWalk::RootLink::Refused, top), WalkOpen::Opened);
        std::vector<WalkEntry> entries;
        EXPECT_TRUE(top.List(entries));
        return Described(entries);
    };
    const QStringList whole = list({});
    ASSERT_EQ(whole.size(), 15);
    FolderWalkOptions inParts;
    int rounds = 0;
    bool removeOne = false;
    inParts.runParts = [&](qsizetype count, const std::function<void(qsizetype, qsizetype)>& work) {
        ++rounds;
        if (removeOne)
            ::unlink((root + "/f05.mkv").constData());
        for (qsizetype begin = count - 1; begin >= 0; --begin) // last part first, one entry each
            work(begin, begin + 1);
    };
    EXPECT_EQ(list(inParts).join(u'\n').toStdString(), whole.join(u'\n').toStdString());
    EXPECT_EQ(rounds, 1);
    removeOne = true;
    QStringList withoutOne = whole;
    withoutOne.removeAt(5);
    EXPECT_EQ(list(inParts).join(u'\n').toStdString(), withoutOne.join(u'\n').toStdString());
}

// A listing read ahead (on another thread) is what List gives for its
// folder, counted against the walk's entry bound when taken; for a folder
// swapped since it was read, List reads the folder itself.
TEST(FolderWalkTest, AListingReadAheadIsTakenOnlyForItsOwnFolder)
{
    TempTree tree;
    for (int i = 0; i < 6; ++i)
        tree.writeFile(QStringLiteral("root/a/f%1.mkv").arg(i), QByteArray(i, 'x'));
    tree.writeFile(QStringLiteral("root/b/old.mkv"), "old");
    tree.writeFile(QStringLiteral("elsewhere/new.mkv"), "new");
    ASSERT_EQ(::mkfifo(Native(tree.path(QStringLiteral("root/a/pipe.mkv"))).constData(), 0600), 0);

    const auto rename = [&](const char* from, const char* to) {
        EXPECT_EQ(::rename(Native(tree.path(QString::fromUtf8(from))).constData(),
                           Native(tree.path(QString::fromUtf8(to))).constData()),
                  0)
            << from;
    };
    // Another folder in b's place, and back.
    const auto swapB = [&] {
        rename("root/b", "b-away");
        rename("elsewhere", "root/b");
    };
    const auto swapBack = [&] {
        rename("root/b", "elsewhere");
        rename("b-away", "root/b");
    };
    const auto walkWith = [&](qint64 maxEntries, bool swapped, bool ahead, QStringList& listed) {
        FolderWalkOptions options;
        options.maxEntries = maxEntries;
        FolderWalk walk(options);
        WalkFolder top;
        EXPECT_EQ(walk.OpenRoot(tree.path(QStringLiteral("root")), FolderWalk::RootLink::Refused, top), WalkOpen::Opened);
        std::vector<WalkEntry> entries;
        EXPECT_TRUE(top.List(entries));
        WalkListing listings[2];
        if (ahead) {
            std::thread reader([&] {
                for (size_t i = 0; i < 2; ++i)
                    listings[i].Read(top, entries[i], 100);
            });
            reader.join();
        }
        if (swapped)
            swapB();
        bool taken[2] = {false, false};
        for (size_t i = 0; i < 2; ++i) {
            WalkFolder child;
            listed << QStringLiteral("enter %1").arg(int(top.Enter(entries[i], child)));
            std::vector<WalkEntry> childEntries;
            const bool ok = child.List(childEntries, ahead ? &listings[i] : nullptr);
            listed << QStringLiteral("%1 %2").arg(entries[i].name).arg(ok) << Described(childEntries);
            taken[i] = listings[i].Taken();
        }
        listed << QStringLiteral("end %1 seen %2").arg(int(walk.End())).arg(walk.EntriesSeen());
        return std::pair(taken[0], taken[1]);
    };

    const struct {
        const char* name;
        qint64 maxEntries;
        bool swapB;
        bool takenB;
    } cases[] = {
        {"both taken", 1000, false, true},
        {"b swapped since it was read", 1000, true, false},
        {"the bound ends the walk inside a", 6, false, false},
        {"the bound ends the walk inside b", 9, false, true},
    };
    for (const auto& c : cases) {
        QStringList ahead;
        const auto taken = walkWith(c.maxEntries, c.swapB, true, ahead);
        if (c.swapB)
            swapBack(); // the walk without listings ahead starts from the same tree
        QStringList own;
        walkWith(c.maxEntries, c.swapB, false, own);
        if (c.swapB)
            swapBack();
        EXPECT_EQ(ahead.join(u'\n').toStdString(), own.join(u'\n').toStdString()) << c.name;
        EXPECT_TRUE(taken.first) << c.name;
        EXPECT_EQ(taken.second, c.takenB) << c.name;
    }
}
