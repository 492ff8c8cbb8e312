// The watch of the file jobs' steps: the kill tests count a job's steps in
// one run and end it at each in the next, so the count and the kill must
// land on the same step.
#include "platform/JobSteps.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_seen;

void Remember(const char* step)
{
    g_seen.emplace_back(step);
}

struct ChildRun
{
    QByteArray output;
    bool killed = false;
};

ChildRun RunChildWith(const QString& name, const QString& value)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(name, value);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_JobStepsChild"), {});
    EXPECT_TRUE(child.waitForFinished(20000));
    return {child.readAllStandardOutput(),
            child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL};
}

} // namespace

TEST(JobSteps, AWatcherSeesEveryStepAndNoneOnceCleared)
{
    SetJobStepWatcher(&Remember);
    PassJobStep("moved");
    PassJobStep("saved");
    SetJobStepWatcher(nullptr);
    PassJobStep("unseen");
    EXPECT_EQ(g_seen, (std::vector<std::string>{"moved", "saved"}));
}

TEST(JobSteps, TheLoggedStepsAndTheKillCountTheSame)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("steps.log"));
    const ChildRun counted = RunChildWith(QStringLiteral("KIVO_JOB_STEP_LOG"), log);
    EXPECT_FALSE(counted.killed);
    QFile logged(log);
    ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
    EXPECT_EQ(logged.readAll(), QByteArray("first\nsecond\nthird\n"));

    const ChildRun killed = RunChildWith(QStringLiteral("KIVO_KILL_AT_STEP"), QStringLiteral("2"));
    EXPECT_TRUE(killed.killed);
    EXPECT_EQ(killed.output, QByteArray("after first\n"));
}
