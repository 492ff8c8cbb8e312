/*
 * Checks that the first SingleInstance on a folder becomes the primary one, and that another
 * started beside it, in this process or a second one, is refused and makes the first emit
 * activationRequested. Some tests speak to the socket in the folder directly, to play callers that
 * are silent, send something else or come when no descriptor is free. The primary object answers
 * from the Qt event loop, so the tests wait with waitFor, which keeps that loop running. The two
 * SingleInstanceChild tests are roles for a child process: startSelf runs this program again with
 * a filter and environment variables that choose the role.
 */
#include "platform/SingleInstance.h"
#include "tests/support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <ctime>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The folder variable marks a run as a child of these tests. The hold variable, set as well,
// chooses the child that keeps the lock instead of the one that is turned away.
const char* kFolderVariable = "KIVO_SINGLE_INSTANCE_FOLDER";
const char* kHoldVariable = "KIVO_SINGLE_INSTANCE_HOLD";

// Waits (dispatching events) until the predicate holds or 5 seconds pass.
template <typename Predicate>
bool waitFor(Predicate predicate)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // A predicate that already holds returns without entering the loop. Otherwise it is asked
    // every 10 ms, so one with side effects must bear being called many times, like the one that
    // gathers a child's output.
    if (!predicate())
        loop.exec();
    // Asked once more, because the end of the loop does not tell which of the two timers ended it.
    return predicate();
}

QStringList listing(const QString& folder)
{
    // Sockets are listed only with the System filter.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// This test program started again as another process of the same user.
QProcess* startSelf(const QString& folder, const char* filter, bool hold)
{
    // The caller owns the process object.
    auto* process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder);
    if (hold)
        environment.insert(QString::fromLatin1(kHoldVariable), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    return process;
}

// A raw connection to the instance's socket, -1 when none could be made.
int connectTo(const QString& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// The other end closed the connection (dispatching events meanwhile).
bool closedByPeer(int fd)
{
    // recv gives 0 only at the end of the stream; with nothing to read, poll already returns 0.
    // Neither call blocks, which matters because the instance that is to close the connection runs
    // on this same thread.
    return waitFor([fd] {
        pollfd ready{fd, POLLIN, 0};
        char byte;
        return poll(&ready, 1, 0) == 1 && recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    });
}

} // namespace

TEST(SingleInstance, TheSecondObjectAsksTheFirstToComeToTheFront)
{
    TempTree tree;
    SingleInstance first(tree.path());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.Start());
    EXPECT_TRUE(first.IsPrimary());

    const QStringList before = listing(tree.path());
    SingleInstance second(tree.path());
    EXPECT_FALSE(second.Start());
    EXPECT_FALSE(second.IsPrimary());
    EXPECT_EQ(listing(tree.path()), before);
    // Both objects live on this thread, so the first can take the request only once the event loop
    // runs here.
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
}

TEST(SingleInstance, AnotherProcessIsTurnedAwayWithoutWritingAnything)
{
    TempTree tree;
    SingleInstance first(tree.path());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.Start());
    const QStringList before = listing(tree.path());

    std::unique_ptr<QProcess> child(startSelf(tree.path(), "SingleInstanceChild.IsTurnedAway", false));
    // Waits through the event loop and not with waitForFinished, so the first instance can answer
    // while the child is running.
    ASSERT_TRUE(waitFor([&] { return child->state() == QProcess::NotRunning; }));
    // The exit code alone would not be enough, as a child that skipped its test also ends with 0.
    // The activation counted below shows that it really called.
    EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    // The child's request may still wait in the event queue when it has ended.
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
    EXPECT_EQ(listing(tree.path()), before);
}

TEST(SingleInstance, ALockLeftByADeadProcessIsTakenOver)
{
    TempTree tree;
    std::unique_ptr<QProcess> holder(startSelf(tree.path(), "SingleInstanceChild.HoldsTheLock", true));
    ASSERT_TRUE(holder->waitForStarted(5000));
    QByteArray output;
    // The text may arrive in pieces, so it is gathered. The child prints it only after Start() has
    // succeeded, so the lock is held when the kill comes.
    ASSERT_TRUE(waitFor([&] {
        output += holder->readAllStandardOutput();
        return output.contains("holding");
    }));
    // On Unix this is SIGKILL: no destructor runs in the child, and whatever it made in the folder
    // stays behind.
    holder->kill();
    holder->waitForFinished(5000);

    SingleInstance next(tree.path());
    EXPECT_TRUE(next.Start());
    int activations = 0;
    QObject::connect(&next, &SingleInstance::activationRequested, [&] { ++activations; });
    // A third instance shows that the new owner can also be reached, and not merely that it got
    // the lock.
    SingleInstance later(tree.path());
    EXPECT_FALSE(later.Start());
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
}

TEST(SingleInstance, CallersThatSayNothingOrSomethingElseAreDroppedAndOnlyTheUserMayConnect)
{
    TempTree tree;
    SingleInstance first(tree.path());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.Start());
    const QString socketPath = tree.path() + QStringLiteral("/kivo.socket");
    struct stat status{};
    ASSERT_EQ(stat(QFile::encodeName(socketPath).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Three callers at once: one never sends, one sends an unknown word, one sends a line that
    // does not end. Each must be closed within the 5 seconds that waitFor allows, and none may
    // hold up the others.
    const int silent = connectTo(socketPath);
    const int other = connectTo(socketPath);
    const int endless = connectTo(socketPath);
    ASSERT_GE(silent, 0);
    ASSERT_GE(other, 0);
    ASSERT_GE(endless, 0);
    ASSERT_EQ(send(other, "quit\n", 5, MSG_NOSIGNAL), 5);
    const QByteArray noLineEnd(200, 'a');
    ASSERT_EQ(send(endless, noLineEnd.constData(), size_t(noLineEnd.size()), MSG_NOSIGNAL), noLineEnd.size());
    EXPECT_TRUE(closedByPeer(other));
    EXPECT_TRUE(closedByPeer(endless));
    // The one that sends nothing is let go after a while.
    EXPECT_TRUE(closedByPeer(silent));
    for (int fd : {silent, other, endless})
        ::close(fd);
    EXPECT_EQ(activations, 0);

    // A real request still gets through.
    SingleInstance second(tree.path());
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
}

TEST(SingleInstance, OutOfDescriptorsTheListenerRestsAndTakesTheCallerLater)
{
    TempTree tree;
    SingleInstance first(tree.path());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.Start());
    // The kernel completes the connection from the listen queue, so connecting and sending work
    // before the instance has accepted anything. It cannot accept until the event loop runs below.
    const int caller = connectTo(tree.path() + QStringLiteral("/kivo.socket"));
    ASSERT_GE(caller, 0);
    ASSERT_EQ(send(caller, "activate\n", 9, MSG_NOSIGNAL), 9);

    // No descriptor is left for the connection: the listener must not wake
    // again and again for it.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // dup returns the lowest free number, and the limit is one above the highest number allowed.
    // If spare is 12, then 0 to 11 are in use and a limit of 12 forbids the next one, so accept
    // must fail.
    const int spare = dup(caller);
    ASSERT_GE(spare, 0);
    ::close(spare);
    rlimit tight = limit;
    tight.rlim_cur = rlim_t(spare);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    timespec before{}, after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    // Restored before the expectations, so that the listener can accept the waiting caller and the
    // later tests have their descriptors.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    // CPU time of the whole process in milliseconds. A listener woken without pause would use up
    // most of the 500 ms that the loop runs, while a resting one stays far below 200.
    const double cpuMs = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
    EXPECT_LT(cpuMs, 200.0) << "the listener woke for the same caller all the time";
    EXPECT_EQ(activations, 0);

    // With descriptors again, the caller is taken after the rest.
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
    ::close(caller);
}

TEST(SingleInstance, TheSocketGoesWithTheInstance)
{
    TempTree tree;
    const QString socketPath = tree.path() + QStringLiteral("/kivo.socket");
    {
        // The inner scope destroys the instance before the checks that follow.
        SingleInstance first(tree.path());
        ASSERT_TRUE(first.Start());
        EXPECT_TRUE(QFileInfo::exists(socketPath));
    }
    EXPECT_FALSE(QFileInfo::exists(socketPath));
    EXPECT_EQ(connectTo(socketPath), -1);
}

// Run only as the child process of the tests above.
TEST(SingleInstanceChild, IsTurnedAway)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    // An ordinary run of all tests has no folder variable and skips this one. The hold variable
    // belongs to the other child role.
    if (folder.isEmpty() || qEnvironmentVariableIsSet(kHoldVariable))
        GTEST_SKIP() << "the second instance that a test above starts as its child: without "
                     << kFolderVariable << " there is no first instance to turn it away";
    SingleInstance instance(folder);
    EXPECT_FALSE(instance.Start());
}

TEST(SingleInstanceChild, HoldsTheLock)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty() || !qEnvironmentVariableIsSet(kHoldVariable))
        GTEST_SKIP() << "the first instance that a test above starts as its child and kills: without "
                     << kHoldVariable << " it would hold the lock a minute for no one";
    SingleInstance instance(folder);
    ASSERT_TRUE(instance.Start());
    std::printf("holding\n");
    // The output goes to a pipe and is buffered, so without the flush the parent would not see the
    // word while the child sleeps.
    std::fflush(stdout);
    QThread::sleep(60); // killed by the parent test
}
