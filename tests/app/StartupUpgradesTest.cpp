// The upgrades of stored data at start-up: six-digit series folders, the
// data copy out of the documents folder, and the wait for a worker that
// keeps the event loop running.
#include "app/StartupUpgrades.h"

#include "tests/support/FileMode.h"
#include "tests/support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The tests build small folder trees, run one upgrade step on them and check both the result and
// what had to stay untouched. Renaming and copying must not lose data: an existing target folder
// stops a rename, and a copy leaves its source in place. The last two tests cover
// RunOnWorkerAndWait, which runs a function on another thread and returns only after it has ended,
// while the calling thread goes on handling events.
TEST(StartupUpgrades, FiveDigitSeriesFoldersGetSixDigits)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("TVSeries/12345/12345.dat"), "series");
    tree.writeFile(QStringLiteral("TVSeries/12345/banner.jpg"), "banner");
    // A folder is renamed even when it lacks a data file of its own name.
    tree.writeFile(QStringLiteral("TVSeries/54321/other.txt"), "no data file");
    tree.writeFile(QStringLiteral("TVSeries/1234/1234.dat"), "four digits");
    tree.writeFile(QStringLiteral("TVSeries/123456/123456.dat"), "six digits");
    tree.writeFile(QStringLiteral("TVSeries/abcde"), "a file, not a folder");

    // The result counts folders, not files: 12345 and 54321 make 2, although 12345.dat inside the
    // first is renamed as well. Names of four or six digits do not qualify.
    EXPECT_EQ(RenameFiveDigitSeriesFolders(tree.path(QStringLiteral("TVSeries"))), 2);

    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/012345/012345.dat")), "series");
    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/012345/banner.jpg")), "banner");
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("TVSeries/12345"))));
    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/054321/other.txt")), "no data file");
    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/1234/1234.dat")), "four digits");
    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/123456/123456.dat")), "six digits");
    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/abcde")), "a file, not a folder");
}

// When the target name is taken the whole folder is skipped, including the data file inside it,
// and it does not count. Merging the two could overwrite newer data with older.
TEST(StartupUpgrades, AnExistingSixDigitFolderIsNeverReplaced)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("TVSeries/12345/12345.dat"), "old");
    tree.writeFile(QStringLiteral("TVSeries/012345/012345.dat"), "new");

    EXPECT_EQ(RenameFiveDigitSeriesFolders(tree.path(QStringLiteral("TVSeries"))), 0);

    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/12345/12345.dat")), "old");
    EXPECT_EQ(tree.readFile(QStringLiteral("TVSeries/012345/012345.dat")), "new");
}

TEST(StartupUpgrades, MissingSeriesFolderIsNoError)
{
    TempTree tree;
    EXPECT_EQ(RenameFiveDigitSeriesFolders(tree.path(QStringLiteral("none"))), 0);
}

TEST(StartupUpgrades, DataCopyKeepsTheSourceAndReplacesOlderFiles)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("Documents/KIVO/kivo.dat"), "database");
    tree.writeFile(QStringLiteral("Documents/KIVO/Covers/000001.jpg"), "cover");
    // The copy merges into an existing folder: a file that exists on both sides takes the source's
    // content, and one found only in the target, like keep.txt, stays.
    tree.writeFile(QStringLiteral("AppData/KIVO/kivo.dat"), "stale");
    tree.writeFile(QStringLiteral("AppData/KIVO/keep.txt"), "kept");

    EXPECT_TRUE(CopyDataToAppDataThread(tree.path(QStringLiteral("Documents/KIVO")),
                                        tree.path(QStringLiteral("AppData/KIVO"))));

    EXPECT_EQ(tree.readFile(QStringLiteral("AppData/KIVO/kivo.dat")), "database");
    EXPECT_EQ(tree.readFile(QStringLiteral("AppData/KIVO/Covers/000001.jpg")), "cover");
    EXPECT_EQ(tree.readFile(QStringLiteral("AppData/KIVO/keep.txt")), "kept");
    EXPECT_EQ(tree.readFile(QStringLiteral("Documents/KIVO/kivo.dat")), "database");
    EXPECT_EQ(tree.readFile(QStringLiteral("Documents/KIVO/Covers/000001.jpg")), "cover");
}

// The configuration taken over from the documents folder holds the web keys
// and passwords: the copy and the folder made for it are the owner's alone.
TEST(StartupUpgrades, DataCopyKeepsTheConfigurationPrivate)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("Documents/KIVO/kivo.cfg"), "secrets");
    // The source is made readable by all, so a copy that simply inherited its permissions would
    // fail the check for 0600.
    ASSERT_TRUE(QFile::setPermissions(tree.path(QStringLiteral("Documents/KIVO/kivo.cfg")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther));

    EXPECT_TRUE(CopyDataToAppDataThread(tree.path(QStringLiteral("Documents/KIVO")),
                                        tree.path(QStringLiteral("AppData/KIVO"))));

    EXPECT_EQ(tree.readFile(QStringLiteral("AppData/KIVO/kivo.cfg")), "secrets");
    EXPECT_EQ(FileMode(tree.path(QStringLiteral("AppData/KIVO/kivo.cfg"))), 0600);
    EXPECT_EQ(FileMode(tree.path(QStringLiteral("AppData/KIVO"))), 0700);
}

// False means that nothing was copied, not that nothing changed: the target folder exists
// afterwards.
TEST(StartupUpgrades, DataCopyWithoutSourceCreatesOnlyTheTarget)
{
    TempTree tree;
    EXPECT_FALSE(CopyDataToAppDataThread(tree.path(QStringLiteral("Documents/KIVO")),
                                         tree.path(QStringLiteral("AppData/KIVO"))));
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("AppData/KIVO"))).isDir());
}

TEST(StartupUpgrades, WaitingForTheWorkerKeepsEventsFlowing)
{
    // The worker ends only after a timer of this thread has fired: a wait
    // that blocked the event loop would never see it.
    std::atomic<bool> timerFired{false};
    std::atomic<bool> workerSawTimer{false};
    // A plain variable is enough, as it is read only after the wait has returned and the worker
    // has finished.
    std::thread::id workerThread;
    // The timer must be started before the wait. It fires only when this thread's event loop runs,
    // and with the application object as its context the function runs on that object's thread.
    QTimer::singleShot(20, QCoreApplication::instance(), [&timerFired] { timerFired = true; });

    RunOnWorkerAndWait([&] {
        workerThread = std::this_thread::get_id();
        // The deadline turns a blocked event loop into a failed check: the worker gives up after
        // 20 seconds, workerSawTimer stays false and the test ends instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!timerFired && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        workerSawTimer = timerFired.load();
    });

    EXPECT_TRUE(workerSawTimer);
    EXPECT_NE(workerThread, std::this_thread::get_id());
}

// Such short work may be over before the caller starts to wait. If the end were announced only
// once and missed, the wait would never return, and repeating it gives that timing more chances to
// occur. The plain counter works because each run ends before the next begins.
TEST(StartupUpgrades, AWorkerThatEndsAtOnceIsNotMissed)
{
    int runs = 0;
    for (int i = 0; i < 20; ++i)
        RunOnWorkerAndWait([&runs] { ++runs; });
    EXPECT_EQ(runs, 20);
}

} // namespace
