// The catalogue and the updater together, as the real programs: the test
// build of the catalogue (kivo-scripted, started through a small program
// file of the installation that names its version) and the test build of
// the updater (renova2-scripted, copied into the installation), run as an
// unprivileged user, against a loopback HTTPS site with a test authority
// and scripts signed with a test key. Each path of an update ends in the new
// version with the catalogue started again, or in the old one with a
// message; an install killed at any of its steps is settled by the next
// start of either program. (TV mode's pictures, which need a collection to
// browse, are fetched in tests/mainwindow/TvModeAssetsProcessTest.cpp.)
#include "platform/UpdaterArguments.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/ProgramUser.h"
#include "tests/support/UpdateTestSite.h"
#include "tests/support/Utf16Text.h"
#include "tests/updater/support/FolderSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QString BuiltProgram(const char* name)
{
    return qEnvironmentVariable("KIVO_BUILD_DIR") + QLatin1Char('/') + QLatin1String(name);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Facts(const QByteArray& bytes)
{
    return UpdateTestSite::Facts(bytes);
}

// True once done() holds, tested every 50 ms for at most timeoutMs (the
// loopback site answers on its own thread).
bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

std::string Meta(const char* name, const char* content)
{
    return UpdateTestSite::Meta(name, content);
}

// A program file of the installation: a shell script carrying the version
// mark the updater reads, then its body.
QByteArray ProgramFile(const char* version, const QByteArray& body)
{
    return QByteArray("#!/bin/sh\n# KIVO-FILE-VERSION:") + version + "\n" + body;
}

// Hidden entries under the folder (the updater's staging and kept files).
QStringList HiddenEntries(const QString& folder)
{
    QStringList hidden;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().startsWith(QLatin1Char('.')))
            hidden << path;
    }
    return hidden;
}

class UpdateProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(BuiltProgram("kivo-scripted")).isExecutable()
            || !QFileInfo(BuiltProgram("renova2-scripted")).isExecutable())
            GTEST_SKIP() << "the test builds of the programs are not built";
        if (!CanRunAsProgramUser())
            GTEST_SKIP() << "the tests run as root and setpriv is missing";
        ASSERT_TRUE(update.isValid());
        env = PrivateHomeEnvironment(tree);
        updater = ReadAll(BuiltProgram("renova2-scripted"));
        ASSERT_FALSE(updater.isEmpty());
        newUpdater = updater;
        ASSERT_TRUE(newUpdater.contains("KIVO-FILE-VERSION:2.5.0.0"));
        newUpdater.replace("KIVO-FILE-VERSION:2.5.0.0", "KIVO-FILE-VERSION:2.6.0.0");
        // The catalogue the installation holds: the test build, as version 5.40.
        oldCatalogue = ProgramFile("5.40.0.0", "exec '" + QFile::encodeName(BuiltProgram("kivo-scripted")) + "' \"$@\"\n");
        writeProgram(QStringLiteral("app/kivo"), oldCatalogue);
        writeProgram(QStringLiteral("app/renova2"), updater);
        // The new version only notes that it was started.
        newCatalogue = ProgramFile("5.41.0.0", "echo \"new version started\" >> \"$KIVO_STARTS\"\n");
        hotfix = ProgramFile("5.40.0.0", "echo \"hotfix started\" >> \"$KIVO_STARTS\"\n");
        update.pointAtSite(env, tree, tree.path(QStringLiteral("app")));
        env.insert(QStringLiteral("KIVO_TEST_ANSWER"), QStringLiteral("yes"));
        env.insert(QStringLiteral("KIVO_TEST_MESSAGE_LOG"), tree.path(QStringLiteral("messages.txt")));
        env.insert(QStringLiteral("KIVO_STARTS"), tree.path(QStringLiteral("starts.txt")));

        update.serveFile("/autoupdate/kivo", newCatalogue);
        update.serveFile("/autoupdate/kivo-hotfix", hotfix);
        update.serveFile("/autoupdate/renova2", newUpdater);
        update.serveScript("/autoupdate/autoupdate.script",
                    "#job \"update\"\r\n#version \"541\"\r\n#whatsnew:\"Signed updates\"\r\n"
                    "#whatsnew:\"Faster search\"\r\n"
                    "#replace:\"kivo\"" + Facts(newCatalogue) + "\"%AppFolder%/kivo\" #541\r\n"
                    "#hotfix:\"kivo-hotfix\"" + Facts(hotfix) + "\"%AppFolder%/kivo\" #540\r\n"
                    "#updater:\"renova2\"" + Facts(newUpdater) + "\"%AppFolder%/renova2\"\r\n");
    }

    void writeProgram(const QString& relative, const QByteArray& bytes)
    {
        tree.writeFile(relative, bytes);
        QFile::setPermissions(tree.path(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        // A catalogue the updater started again ends before its tree goes.
        WaitFor([&] { return !QFileInfo::exists(tree.path(QStringLiteral("run/kivo.lock"))); }, 60000);
    }

    // The settings file of the catalogue: the loopback site as the maker's.
    void writeSettings(const QString& settings)
    {
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                       Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"%1\"\r\n[Settings]\r\n"
                                                   "SuccessfullyEnded = 1\r\nLastRanVersion = 540\r\n")
                                        .arg(update.server.url(""))
                                    + settings));
    }

    // Runs the program as the programs' user until it ends (at most timeoutMs).
    int run(const QString& program, const QStringList& arguments, int timeoutMs = 120000)
    {
        HandToProgramUser(tree.path());
        QProcess process;
        process.setProcessEnvironment(env);
        StartAsProgramUser(process, program, arguments);
        EXPECT_TRUE(process.waitForStarted(10000)) << program.toStdString();
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << program.toStdString() << " did not end";
            return -1;
        }
        lastErrors = process.readAllStandardError();
        return process.exitStatus() == QProcess::CrashExit ? -2 : process.exitCode();
    }

    int runCatalogue(int timeoutMs = 120000) { return run(tree.path(QStringLiteral("app/kivo")), {}, timeoutMs); }

    QStringList lines(const char* file) const
    {
        return QString::fromUtf8(tree.readFile(QLatin1String(file))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the file holds the line (the catalogue the updater started
    // again runs on its own).
    bool waitForLine(const char* file, const QString& line, int timeoutMs = 90000) const
    {
        return WaitFor([&] { return lines(file).contains(line); }, timeoutMs);
    }

    QString resultFile() const { return tree.path(QStringLiteral("cache/kivo-updater/last-run.result")); }

    // The installation holds the new catalogue and the old one as its
    // previous version, the updater the served one, and nothing hidden.
    void expectNewVersionInstalled(const QByteArray& catalogue, const QByteArray& installedUpdater)
    {
        EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), catalogue);
        EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo.prev")), oldCatalogue);
        EXPECT_TRUE(tree.readFile(QStringLiteral("app/renova2")) == installedUpdater);
        EXPECT_EQ(HiddenEntries(tree.path(QStringLiteral("app"))), QStringList());
        EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("cache/kivo-updater/install.journal"))));
    }

    TempTree tree{ProgramUserTreeTemplate()};
    QProcessEnvironment env;
    UpdateTestSite update;
    QByteArray updater;
    QByteArray newUpdater;
    QByteArray oldCatalogue;
    QByteArray newCatalogue;
    QByteArray hotfix;
    QByteArray lastErrors;
};

// The start-up check offers 5.41 with the signed script's news; the updater,
// older than the announced 2.06, first replaces itself and is waited for;
// then the new updater installs while the catalogue has ended, and starts
// the new version.
TEST_F(UpdateProgramsTest, InstallFromTheStartUpCheckEndsInTheNewVersionStarted)
{
    update.serveHomePage(Meta("version", "5.41") + Meta("renova", "2.06"));
    writeSettings(QStringLiteral("CheckForUpdates = 1\r\n"));
    EXPECT_EQ(runCatalogue(), 0) << lastErrors.toStdString();
    ASSERT_TRUE(waitForLine("starts.txt", QStringLiteral("new version started")))
        << lines("messages.txt").join(u'\n').toStdString();
    EXPECT_TRUE(lines("messages.txt").contains(QStringLiteral("new version: WHAT'S NEW IN VERSION V5.41: 2 lines")))
        << lines("messages.txt").join(u'\n').toStdString();
    expectNewVersionInstalled(newCatalogue, newUpdater);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/renova2.prev")), updater);
    EXPECT_TRUE(ReadAll(resultFile()).contains("result=done")) << ReadAll(resultFile()).toStdString();
}

// The About page's Check for Updates: the same one path (self-update waited
// for, then the install), with the start-up check switched off.
TEST_F(UpdateProgramsTest, InstallFromTheAboutPageEndsInTheNewVersionStarted)
{
    update.serveHomePage(Meta("version", "5.41") + Meta("renova", "2.06"));
    writeSettings(QStringLiteral("CheckForUpdates = 0\r\n"));
    tree.writeFile(QStringLiteral("script.txt"), "options 25\npress 277\n");
    env.insert(QStringLiteral("KIVO_TEST_SCRIPT"), tree.path(QStringLiteral("script.txt")));
    EXPECT_EQ(runCatalogue(), 0) << lastErrors.toStdString();
    ASSERT_TRUE(waitForLine("starts.txt", QStringLiteral("new version started")));
    expectNewVersionInstalled(newCatalogue, newUpdater);
}

// The hotfix question answered Deploy: the hotfix of 5.40 replaces the
// program file and is started.
TEST_F(UpdateProgramsTest, AHotfixEndsInTheMendedVersionStarted)
{
    update.serveHomePage(Meta("version", "5.40") + Meta("hotfix", "1"));
    writeSettings(QStringLiteral("CheckForUpdates = 1\r\n"));
    EXPECT_EQ(runCatalogue(), 0) << lastErrors.toStdString();
    ASSERT_TRUE(waitForLine("starts.txt", QStringLiteral("hotfix started")));
    expectNewVersionInstalled(hotfix, updater);
}

// Restoring exchanges the two versions and the catalogue, started again,
// says so; with no previous version left it says that nothing was restored.
TEST_F(UpdateProgramsTest, RestoreEndsInThePreviousVersionAndTheCatalogueSaysWhatHappened)
{
    update.serveHomePage(Meta("version", "5.40"));
    writeSettings(QStringLiteral("CheckForUpdates = 1\r\nRestoredPreviousVersion = 1\r\n"));
    env.insert(QStringLiteral("KIVO_TEST_END_AFTER_UPDATE_CHECK"), QStringLiteral("1"));
    const QByteArray later = ProgramFile("5.41.0.0", "exec '" + QFile::encodeName(BuiltProgram("kivo-scripted")) + "' \"$@\"\n");
    writeProgram(QStringLiteral("app/kivo"), later);
    writeProgram(QStringLiteral("app/kivo.prev"), oldCatalogue);
    EXPECT_EQ(run(tree.path(QStringLiteral("app/renova2")), {kUpdaterArgumentRestore}), 0) << lastErrors.toStdString();
    EXPECT_TRUE(waitForLine("messages.txt", QStringLiteral("A previous version of KIVO was restored successfully.")))
        << lines("messages.txt").join(u'\n').toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), oldCatalogue);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo.prev")), later);

    // The catalogue asks again, but there is no previous version any more.
    QFile::remove(tree.path(QStringLiteral("app/kivo.prev")));
    QFile::remove(tree.path(QStringLiteral("messages.txt")));
    writeSettings(QStringLiteral("CheckForUpdates = 1\r\nRestoredPreviousVersion = 1\r\n"));
    EXPECT_EQ(run(tree.path(QStringLiteral("app/renova2")), {kUpdaterArgumentRestore}), 0) << lastErrors.toStdString();
    EXPECT_TRUE(waitForLine("messages.txt", QStringLiteral("No previous version of KIVO was found, so nothing was "
                                                           "restored.")))
        << lines("messages.txt").join(u'\n').toStdString();
    EXPECT_FALSE(lines("messages.txt").contains(QStringLiteral("A previous version of KIVO was restored successfully.")));
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), oldCatalogue);
}

// The updater killed (SIGKILL) at each step of an install, then started
// again (the updater and the catalogue in turn): the program folder is byte
// for byte the old version or the new one, with nothing hidden left.
class KilledInstallTest : public UpdateProgramsTest
{
protected:
    void writeOldFolder()
    {
        QDir(tree.path(QStringLiteral("app"))).removeRecursively();
        writeProgram(QStringLiteral("app/kivo"), oldProgram);
        writeProgram(QStringLiteral("app/renova2"), updater);
        tree.writeFile(QStringLiteral("app/lang/English.lng"), "English texts");
        tree.writeFile(QStringLiteral("app/old.txt"), "old name");
        tree.writeFile(QStringLiteral("app/gone.txt"), "to be deleted");
    }

    FolderSnapshot app() const { return SnapshotOf(tree.path(QStringLiteral("app"))); }

    const QByteArray oldProgram = ProgramFile("5.40.0.0", "exit 0\n");
    const QByteArray newProgram = ProgramFile("5.41.0.0", "exit 0\n");
};

TEST_F(KilledInstallTest, AtEveryStepTheNextStartSettlesTheOldOrTheNewVersion)
{
    const QByteArray german = "German texts";
    const QByteArray extra = "a file in a new folder";
    update.serveFile("/autoupdate/kivo", newProgram);
    update.serveFile("/autoupdate/lang/German.lng", german);
    update.serveFile("/autoupdate/plugins/extra.dat", extra);
    update.serveScript("/autoupdate/autoupdate.script",
                "#job \"update\"\r\n#version \"541\"\r\n"
                "#replace:\"kivo\"" + Facts(newProgram) + "\"%AppFolder%/kivo\" #541\r\n"
                "#replace:\"lang/German.lng\"" + Facts(german) + "\"%AppFolder%/lang/German.lng\"\r\n"
                "#replace:\"plugins/extra.dat\"" + Facts(extra) + "\"%AppFolder%/plugins/extra.dat\"\r\n"
                "#rename:\"%AppFolder%/old.txt\" \"%AppFolder%/older.txt\"\r\n"
                "#delete:\"%AppFolder%/gone.txt\" \"\"\r\n"
                "#copy:\"%AppFolder%/lang/English.lng\" \"%AppFolder%/lang/British.lng\"\r\n");
    const QString renova2 = tree.path(QStringLiteral("app/renova2"));
    const QString install = UpdaterUpdateArgument(540);
    // The catalogue's start finds no announcement (no home page is served).
    writeSettings(QStringLiteral("CheckForUpdates = 1\r\n"));

    // A whole run names its steps and leaves the new version.
    writeOldFolder();
    const FolderSnapshot before = app();
    env.insert(QStringLiteral("KIVO_JOB_STEP_LOG"), tree.path(QStringLiteral("steps.txt")));
    ASSERT_EQ(run(renova2, {install}), 0) << lastErrors.toStdString();
    env.remove(QStringLiteral("KIVO_JOB_STEP_LOG"));
    const FolderSnapshot after = app();
    ASSERT_EQ(tree.readFile(QStringLiteral("app/kivo")), newProgram);
    const QStringList steps = lines("steps.txt");
    ASSERT_GE(steps.size(), 12) << steps.join(u'\n').toStdString();

    int oldEnds = 0;
    int newEnds = 0;
    for (int step = 1; step <= steps.size(); ++step) {
        SCOPED_TRACE(QStringLiteral("killed at step %1: %2").arg(step).arg(steps[step - 1]).toStdString());
        writeOldFolder();
        env.insert(QStringLiteral("KIVO_KILL_AT_STEP"), QString::number(step));
        EXPECT_EQ(run(renova2, {install}), -2) << "not killed";
        env.remove(QStringLiteral("KIVO_KILL_AT_STEP"));
        ASSERT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("cache/kivo-updater/install.journal"))));
        // The next start: the updater (its restart job) or the catalogue.
        if (step % 2 == 1) {
            EXPECT_EQ(run(renova2, {kUpdaterArgumentRestart}), 0) << lastErrors.toStdString();
        } else {
            env.insert(QStringLiteral("KIVO_TEST_END_AFTER_UPDATE_CHECK"), QStringLiteral("1"));
            EXPECT_EQ(run(BuiltProgram("kivo-scripted"), {}), 0) << lastErrors.toStdString();
            env.remove(QStringLiteral("KIVO_TEST_END_AFTER_UPDATE_CHECK"));
        }
        const FolderSnapshot settled = app();
        EXPECT_TRUE(settled == before || settled == after);
        oldEnds += settled == before;
        newEnds += settled == after;
        EXPECT_EQ(HiddenEntries(tree.path(QStringLiteral("app"))), QStringList());
        EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("cache/kivo-updater/install.journal"))));
    }
    // Killed before its commit the install is taken back, after it completed.
    EXPECT_GT(oldEnds, 0);
    EXPECT_GT(newEnds, 0);
}

} // namespace
