// The Database page's file jobs and the copy of the covers beside the media
// killed at each of their steps: each job runs
// once to count its steps on a real data folder (a collection with its
// pictures, series files and actor photos, orphan pictures, a stray picture
// and files of the user's own), then on a fresh copy of that folder it is
// ended with SIGKILL at each step in turn. After every run a new start
// (options_FileJobChild check) finds the base location kivo.cfg names, loads
// its kivo.dat, and finds every record showing its own pictures, nothing of
// the collection's or the user's gone for good, no hidden partial file nor
// unsettled journal, and kivo.cfg's database list naming exactly the
// database folders there are (the restore of all databases, run through the
// Backups page, is killed also between its swap and the writing of that
// list). A job that writes into the user's media folders
// clears what a killed run left there when it next comes to them: it runs
// once more before that check. After the merge, the new start also makes a
// record: it finds no record's picture nor series file under its number.
#include "tests/support/PrivateHome.h"
#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct ChildRun
{
    int exitCode = -1;
    bool killed = false;
    QString output;
};

struct KilledJob
{
    const char* name;
    bool runsAgainFirst; // the job runs once more, whole, before the new start's check
    // The new start also makes a record and finds no record's files under its number
    // (the job hands out numbers and copies files under them).
    bool newRecordChecked = false;
};

void PrintTo(const KilledJob& job, std::ostream* out)
{
    *out << job.name;
}

class FileJobsKilledTest : public ::testing::TestWithParam<KilledJob>
{
protected:
    // Runs the helper with its home and XDG folders inside the tree.
    static ChildRun Child(const TempTree& tree, const QStringList& arguments, const QString& name = QString(),
                          const QString& value = QString())
    {
        QProcessEnvironment environment = PrivateHomeEnvironment(tree);
        environment.remove(QStringLiteral("KIVO_JOB_STEP_LOG"));
        environment.remove(QStringLiteral("KIVO_KILL_AT_STEP"));
        if (!name.isEmpty())
            environment.insert(name, value);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/options_FileJobChild"), arguments);
        EXPECT_TRUE(child.waitForFinished(120000)) << arguments.join(' ').toStdString();
        ChildRun run;
        run.output = QString::fromLocal8Bit(child.readAll());
        run.killed = child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL;
        run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        return run;
    }

    // A fresh tree with the collection written, ready for the job.
    const TempTree& PreparedTree()
    {
        trees.push_back(std::make_unique<TempTree>());
        const TempTree& tree = *trees.back();
        const ChildRun setup = Child(tree, {QStringLiteral("setup"), tree.path()});
        EXPECT_EQ(setup.exitCode, 0) << setup.output.toStdString();
        return tree;
    }

    void ExpectANewStartFindsAllWhole(const TempTree& tree, const QString& when)
    {
        QStringList arguments = {QStringLiteral("check"), tree.path()};
        if (GetParam().newRecordChecked)
            arguments << QStringLiteral("new");
        const ChildRun check = Child(tree, arguments);
        EXPECT_EQ(check.exitCode, 0) << when.toStdString() << ":\n" << check.output.toStdString();
    }

    std::vector<std::unique_ptr<TempTree>> trees;
};

TEST_P(FileJobsKilledTest, ANewStartAfterAKillAtEachStepFindsRecordsAndFilesAgreeing)
{
    const QString job = QString::fromLatin1(GetParam().name);
    const TempTree& counted = PreparedTree();
    const QString log = counted.path(QStringLiteral("steps.log"));
    const ChildRun whole =
        Child(counted, {QStringLiteral("run"), job, counted.path()}, QStringLiteral("KIVO_JOB_STEP_LOG"), log);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    ExpectANewStartFindsAllWhole(counted, QStringLiteral("after the whole job"));
    QFile steps(log);
    ASSERT_TRUE(steps.open(QIODevice::ReadOnly)) << "the job passed no step";
    const QStringList names = QString::fromUtf8(steps.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(names.isEmpty());

    for (int step = 1; step <= names.size(); ++step) {
        const QString when = QStringLiteral("killed at step %1 (%2)").arg(step).arg(names[step - 1]);
        SCOPED_TRACE(when.toStdString());
        const TempTree& tree = PreparedTree();
        const ChildRun killed = Child(tree, {QStringLiteral("run"), job, tree.path()}, QStringLiteral("KIVO_KILL_AT_STEP"),
                                      QString::number(step));
        EXPECT_TRUE(killed.killed) << killed.output.toStdString();
        if (GetParam().runsAgainFirst) {
            const ChildRun again = Child(tree, {QStringLiteral("run"), job, tree.path()});
            EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        }
        ExpectANewStartFindsAllWhole(tree, when);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, FileJobsKilledTest,
                         ::testing::Values(KilledJob{"clear", false}, KilledJob{"unused-pictures", false},
                                           KilledJob{"unused-actors", false}, KilledJob{"duplicate-actors", false},
                                           KilledJob{"duplicate-directors", false}, KilledJob{"renumber", false},
                                           KilledJob{"reindex", false}, KilledJob{"reserved", false},
                                           KilledJob{"move", false},
                                           KilledJob{"removed-media", false}, KilledJob{"cover-copy", true},
                                           KilledJob{"backup-full", false}, KilledJob{"backup-one", false},
                                           KilledJob{"backup-dat", false}, KilledJob{"restore-one", false},
                                           KilledJob{"restore-all", false}, KilledJob{"restore-dat", false},
                                           KilledJob{"merge", false, true}),
                         [](const ::testing::TestParamInfo<KilledJob>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QLatin1Char('-'));
                             return name.toStdString();
                         });

} // namespace
