// TV mode's pictures with the real programs: the test build of the
// catalogue opens TV mode on the fixture collection without its pictures,
// and the test build of the updater, in the catalogue's program folder, runs
// its assets job against a loopback HTTPS site with a signed assets script,
// both as an unprivileged user. The pictures arrive while the catalogue runs
// on with TV mode open, and nothing else is started.
#include "tests/collection/support/FixtureCollection.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/ProgramUser.h"
#include "tests/support/UpdateTestSite.h"
#include "tests/support/Utf16Text.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString BuiltProgram(const char* name)
{
    return qEnvironmentVariable("KIVO_BUILD_DIR") + QLatin1Char('/') + QLatin1String(name);
}

TEST(TvModeAssetsProcessTest, ThePicturesArriveWhileTvModeIsOpen)
{
    if (!QFileInfo(BuiltProgram("kivo-scripted")).isExecutable()
        || !QFileInfo(BuiltProgram("renova2-scripted")).isExecutable())
        GTEST_SKIP() << "the test builds of the programs are not built";
    if (!CanRunAsProgramUser())
        GTEST_SKIP() << "the tests run as root and setpriv is missing";
    TempTree tree{ProgramUserTreeTemplate()};
    UpdateTestSite update;
    ASSERT_TRUE(update.isValid());
    QProcessEnvironment env = PrivateHomeEnvironment(tree);
    update.pointAtSite(env, tree, tree.path(QStringLiteral("app")));

    QFile built(BuiltProgram("renova2-scripted"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    tree.writeFile(QStringLiteral("app/renova2"), built.readAll());
    QFile::setPermissions(tree.path(QStringLiteral("app/renova2")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteFixtureCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")));
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"%1\"\r\n[Settings]\r\nSuccessfullyEnded = 1\r\n"
                                               "LastRanVersion = 540\r\n")
                                    .arg(update.server.url(""))));
    update.serveHomePage(UpdateTestSite::Meta("version", "5.40"));
    const QByteArray probe = "a PNG file";
    const QByteArray backdrop = "a JPEG file";
    update.serveFile("/assets/images/aspectratio/1.33.png", probe);
    update.serveFile("/assets/images/default-backdrop.jpg", backdrop);
    update.serveScript("/assets/assets.script",
                       "#job \"assets\"\r\n#version \"540\"\r\n"
                       "#get:\"assets/images/default-backdrop.jpg\"" + UpdateTestSite::Facts(backdrop)
                           + "\"%AssetsFolder%/images/default-backdrop.jpg\"\r\n"
                             "#get:\"assets/images/aspectratio/1.33.png\"" + UpdateTestSite::Facts(probe)
                           + "\"%AssetsFolder%/images/aspectratio/1.33.png\"\r\n");
    // TV mode opens (its command) and stays open.
    tree.writeFile(QStringLiteral("script.txt"), "command 1220\n");
    env.insert(QStringLiteral("KIVO_TEST_SCRIPT"), tree.path(QStringLiteral("script.txt")));
    HandToProgramUser(tree.path());

    QProcess catalogue;
    catalogue.setProcessEnvironment(env);
    StartAsProgramUser(catalogue, BuiltProgram("kivo-scripted"), {});
    ASSERT_TRUE(catalogue.waitForStarted(10000));
    const QString assets = tree.path(QStringLiteral("data/KIVO/assets/images/aspectratio/1.33.png"));
    const bool arrived = QTest::qWaitFor([&] { return QFileInfo::exists(assets); }, 60000);
    const bool stillRunning = catalogue.state() == QProcess::Running;
    const QString result = tree.path(QStringLiteral("cache/kivo-updater/last-run.result"));
    const bool resultWritten = QTest::qWaitFor([&] { return QFileInfo::exists(result); }, 10000);
    catalogue.terminate();
    if (!catalogue.waitForFinished(20000)) {
        catalogue.kill();
        catalogue.waitForFinished(5000);
    }
    EXPECT_TRUE(arrived) << catalogue.readAllStandardError().toStdString();
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/assets/images/aspectratio/1.33.png")), probe);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/assets/images/default-backdrop.jpg")), backdrop);
    ASSERT_TRUE(resultWritten);
    EXPECT_TRUE(tree.readFile(QStringLiteral("cache/kivo-updater/last-run.result")).startsWith("job=assets\nresult=done"));
    // The updater asked for the assets only, and touched no program file.
    for (const RecordedRequest& request : update.server.requests())
        EXPECT_EQ(request.target.rfind("/autoupdate/", 0), std::string::npos) << request.target;
}

} // namespace
