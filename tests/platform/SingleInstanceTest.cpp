#include "platform/SingleInstance.h"
#include "tests/support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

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
    if (!predicate())
        loop.exec();
    return predicate();
}

QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// This test program started again as another process of the same user.
QProcess* startSelf(const QString& folder, const char* filter, bool hold)
{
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
    ASSERT_TRUE(waitFor([&] { return child->state() == QProcess::NotRunning; }));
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
    ASSERT_TRUE(waitFor([&] {
        output += holder->readAllStandardOutput();
        return output.contains("holding");
    }));
    holder->kill();
    holder->waitForFinished(5000);

    SingleInstance next(tree.path());
    EXPECT_TRUE(next.Start());
    int activations = 0;
    QObject::connect(&next, &SingleInstance::activationRequested, [&] { ++activations; });
    SingleInstance later(tree.path());
    EXPECT_FALSE(later.Start());
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
}

// Run only as the child process of the tests above.
TEST(SingleInstanceChild, IsTurnedAway)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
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
    std::fflush(stdout);
    QThread::sleep(60); // killed by the parent test
}
