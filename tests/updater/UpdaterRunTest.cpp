// The updater against a loopback HTTPS site over a temporary installation:
// a good update, then each attack or fault, which must leave the program
// and assets folders byte for byte as they were.
#include "platform/UpdaterArguments.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempTree.h"
#include "tests/support/UpdateTestSite.h"
#include "tests/updater/support/FolderSnapshot.h"
#include "platform/ScriptSignature.h"
#include "platform/UpdaterRunResult.h"
#include "updater/UpdateDownloads.h"
#include "updater/UpdaterRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QByteArray kOldProgram = "KIVO-FILE-VERSION:5.40.0.0 the installed catalogue";
const QByteArray kNewProgram = "\x7f" "ELF KIVO-FILE-VERSION:5.41.0.0 the new catalogue";
const QByteArray kGerman = "German texts";
const QByteArray kExtra = "a file in a new folder";

QByteArray Facts(const QByteArray& bytes)
{
    return UpdateTestSite::Facts(bytes);
}

std::string Std(const QByteArray& bytes)
{
    return bytes.toStdString();
}

class UpdaterRunTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(server.isValid());
        ASSERT_FALSE(keys.publicKey.isEmpty());
        tree.writeFile(QStringLiteral("app/kivo"), kOldProgram);
        QFile::setPermissions(tree.path(QStringLiteral("app/kivo")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        tree.writeFile(QStringLiteral("app/renova2"), "the installed updater");
        tree.writeFile(QStringLiteral("app/lang/English.lng"), "English texts");
        tree.writeFile(QStringLiteral("app/old.txt"), "old name");
        tree.writeFile(QStringLiteral("app/gone.txt"), "to be deleted");
        tree.writeFile(QStringLiteral("outside/secret"), "not the updater's");
        QDir().mkpath(tree.path(QStringLiteral("assets")));
        QDir().mkpath(tree.path(QStringLiteral("cache")));
        QFile::setPermissions(tree.path(QStringLiteral("cache")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(tree.path(QStringLiteral("instance")));
        ServeFile("kivo", kNewProgram);
        ServeFile("lang/German.lng", kGerman);
        ServeFile("plugins/extra.dat", kExtra);
    }

    UpdaterSetup MakeSetup()
    {
        UpdaterSetup setup;
        setup.installFolder = tree.path(QStringLiteral("app"));
        setup.assetsFolder = tree.path(QStringLiteral("assets"));
        setup.cacheFolder = tree.path(QStringLiteral("cache"));
        setup.instanceFolder = tree.path(QStringLiteral("instance"));
        setup.site.base = server.url("");
        setup.site.caFile = server.caFile();
        setup.site.stop = &stop;
        setup.site.stallTimeoutSeconds = 30;
        setup.publicKey = keys.publicKey;
        setup.catalogueWaitMs = 300;
        setup.updaterWaitMs = 300;
        setup.startProgram = [this](const QString& program, const QStringList& arguments) {
            started.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
            return true;
        };
        setup.tell = [this](const QString& text) { told.append(text); };
        setup.askAfterFailure = [this](const QString& text) {
            asked.append(text);
            return answers.empty() ? FailureAnswer::Abort : answers[std::min(asked.size(), qsizetype(answers.size())) - 1];
        };
        return setup;
    }

    void ServeFile(const std::string& source, const QByteArray& bytes, const std::string& base = "/autoupdate/")
    {
        server.reply(base + source, CannedReply::Text(Std(bytes), "application/octet-stream"));
    }

    // The script and its signature (by the given key, else the test's).
    void ServeScript(const QByteArray& script, const QByteArray& privateKey = {},
                     const std::string& path = "/autoupdate/autoupdate.script")
    {
        server.reply(path, CannedReply::Text(Std(script), "text/plain"));
        const QByteArray signature = SignScript(script, privateKey.isEmpty() ? keys.privateKeyPem : privateKey);
        server.reply(path + ".sig", CannedReply::Text(Std(signature), "text/plain"));
        tree.writeFile(QStringLiteral("signature"), signature);
    }

    static QByteArray GoodScript()
    {
        return "#job \"update\"\r\n"
               "#version \"541\"\r\n"
               "#whatsnew:\"Better in every way\"\r\n"
               "#replace:\"kivo\"" + Facts(kNewProgram) + "\"%AppFolder%/kivo\" #541\r\n"
               "#replace:\"lang/German.lng\"" + Facts(kGerman) + "\"%AppFolder%/lang/German.lng\"\r\n"
               "#replace:\"plugins/extra.dat\"" + Facts(kExtra) + "\"%AppFolder%/plugins/extra.dat\"\r\n"
               "#rename:\"%AppFolder%/old.txt\" \"%AppFolder%/older.txt\"\r\n"
               "#delete:\"%AppFolder%/gone.txt\" \"\"\r\n"
               "#copy:\"%AppFolder%/lang/English.lng\" \"%AppFolder%/lang/British.lng\"\r\n"
               "#replace:\"not-served\"" + Facts("x") + "\"%AppFolder%/not-served\" #540\r\n"
               "#get:\"assets/tv.png\"" + Facts("png") + "\"%AssetsFolder%/tv.png\"\r\n";
    }

    // Every entry under the tree but the cache, the lock folder and the
    // signature kept for the tests.
    FolderSnapshot Snapshot() const
    {
        return SnapshotOf(tree.path(), {QStringLiteral("cache"), QStringLiteral("instance"), QStringLiteral("signature")});
    }

    UpdaterOutcome Run(const QString& argument) { return RunUpdater(ParseUpdaterArgument(argument), MakeSetup()); }
    UpdaterOutcome Run(const QString& argument, const UpdaterSetup& setup)
    {
        return RunUpdater(ParseUpdaterArgument(argument), setup);
    }

    TempTree tree;
    LoopbackServer server{LoopbackServer::Tls};
    UpdateKeyPair keys = MakeUpdateKeyPair();
    std::atomic<bool> stop{false};
    QStringList started;
    QStringList told;
    QStringList asked;
    std::vector<FailureAnswer> answers;
};

TEST_F(UpdaterRunTest, GoodUpdateReplacesFilesKeepsPreviousVersionAndRestartsTheCatalogue)
{
    ServeScript(GoodScript());
    const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540));
    ASSERT_EQ(outcome.result, UpdaterResult::Done) << outcome.message.toStdString();

    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), kNewProgram);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo.prev")), kOldProgram);
    // The program file keeps its permissions.
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("app/kivo"))).permissions() & QFile::ExeOwner);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/lang/German.lng")), kGerman);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/plugins/extra.dat")), kExtra);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/older.txt")), QByteArray("old name"));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("app/old.txt"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("app/gone.txt"))));
    EXPECT_EQ(tree.readFile(QStringLiteral("app/lang/British.lng")), QByteArray("English texts"));
    // Build 540 is not above the installed 540; "#get:" is the assets job's.
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("app/not-served"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("assets/tv.png"))));
    // Nothing hidden is left behind, and the script lies in the private cache.
    QDirIterator hidden(tree.path(QStringLiteral("app")), {QStringLiteral(".*")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
    EXPECT_FALSE(hidden.hasNext()) << hidden.next().toStdString();
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("cache/autoupdate.script"))));
    EXPECT_EQ(started, QStringList{tree.path(QStringLiteral("app/kivo")) + QLatin1Char(' ')});
    EXPECT_TRUE(asked.isEmpty());
    // Every request went to the HTTPS site.
    for (const RecordedRequest& request : server.requests())
        EXPECT_NE(request.target, "/autoupdate/not-served");
}

TEST_F(UpdaterRunTest, StalledServerIsEndedByTheStopFlag)
{
    ServeScript(GoodScript());
    CannedReply stalled = CannedReply::Text(Std(kExtra), "application/octet-stream");
    stalled.stallAfter = 4;
    stalled.stallLimitMs = 20000;
    server.reply("/autoupdate/plugins/extra.dat", stalled);
    // The stop comes as the stalled file is asked for.
    server.spoil([this](const RecordedRequest& request, CannedReply reply) {
        if (request.target == "/autoupdate/plugins/extra.dat")
            stop = true;
        return reply;
    });
    const auto before = Snapshot();
    const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540));
    EXPECT_EQ(outcome.result, UpdaterResult::Failed);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(asked.isEmpty()); // a stop asks nothing
}

TEST_F(UpdaterRunTest, FullDiskLeavesTheFoldersAsTheyWere)
{
    const QByteArray large(256 * 1024, 'x');
    ServeFile("plugins/extra.dat", large);
    QByteArray script = GoodScript();
    script.replace(Facts(kExtra), Facts(large));
    ServeScript(script);
    const auto before = Snapshot();

    // Writes beyond 64 KiB fail as on a full disk (the signal is ignored, so
    // the write returns an error).
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(outcome.result, UpdaterResult::Failed) << outcome.message.toStdString();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(UpdaterRunTest, FailedDownloadAsksAndRetryOrIgnoreGoOn)
{
    ServeScript(GoodScript());
    server.replies("/autoupdate/plugins/extra.dat",
                   {CannedReply::Text("", "text/html", 404), CannedReply::Text(Std(kExtra), "application/octet-stream")});
    answers = {FailureAnswer::Retry};
    UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540));
    ASSERT_EQ(outcome.result, UpdaterResult::Done) << outcome.message.toStdString();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("/autoupdate/plugins/extra.dat\nHTTP error: 404"))) << asked[0].toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("app/plugins/extra.dat")), kExtra);

    // Ignore leaves that line out and installs the rest (over the old
    // folder again: the plain steps of the script fail on the new one).
    TempTree& t = tree;
    t.writeFile(QStringLiteral("app/kivo"), kOldProgram);
    t.writeFile(QStringLiteral("app/old.txt"), "old name");
    t.writeFile(QStringLiteral("app/gone.txt"), "to be deleted");
    QFile::remove(tree.path(QStringLiteral("app/older.txt")));
    QFile::remove(tree.path(QStringLiteral("app/lang/British.lng")));
    server.reply("/autoupdate/lang/German.lng", CannedReply::Text("", "text/html", 404));
    QFile::remove(tree.path(QStringLiteral("app/lang/German.lng")));
    asked.clear();
    answers = {FailureAnswer::Ignore};
    outcome = Run(UpdaterUpdateArgument(540));
    ASSERT_EQ(outcome.result, UpdaterResult::Done) << outcome.message.toStdString();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("app/lang/German.lng"))));
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), kNewProgram);
}

TEST_F(UpdaterRunTest, SecondUpdaterStartedAtOnceDoesNothing)
{
    ServeScript(GoodScript());
    QLockFile first(tree.path(QStringLiteral("cache/renova2.lock")));
    ASSERT_TRUE(first.tryLock(0));
    const auto before = Snapshot();
    const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540));
    EXPECT_EQ(outcome.result, UpdaterResult::Busy);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdaterRunTest, WaitsForTheCatalogueToEndThroughItsInstanceLock)
{
    ServeScript(GoodScript());
    auto catalogue = std::make_unique<QLockFile>(tree.path(QStringLiteral("instance/kivo.lock")));
    ASSERT_TRUE(catalogue->tryLock(0));

    // A catalogue that does not end: nothing is fetched, changed or started.
    const auto before = Snapshot();
    UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540));
    EXPECT_EQ(outcome.result, UpdaterResult::CatalogueRunning);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(server.requests().empty());

    // The catalogue ends while the updater waits: the update goes on.
    UpdaterSetup setup = MakeSetup();
    setup.catalogueWaitMs = 60000;
    int waited = 0;
    setup.waitingForCatalogue = [&] {
        ++waited;
        catalogue.reset();
    };
    outcome = Run(UpdaterUpdateArgument(540), setup);
    EXPECT_EQ(outcome.result, UpdaterResult::Done) << outcome.message.toStdString();
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(started.size(), 1);
}

// Where the catalogue's instance lock cannot be made at all, nobody can
// tell whether it runs: the updater changes nothing rather than go on.
TEST_F(UpdaterRunTest, AnUnusableInstanceLockStopsTheUpdate)
{
    ServeScript(GoodScript());
    UpdaterSetup setup = MakeSetup();
    setup.instanceFolder = tree.path(QStringLiteral("no/such/folder"));
    const auto before = Snapshot();
    const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540), setup);
    EXPECT_EQ(outcome.result, UpdaterResult::CatalogueRunning);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("cannot be used"))) << outcome.message.toStdString();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdaterRunTest, ProgramFolderOfAPackageManagerIsLeftAlone)
{
    ServeScript(GoodScript());
    const QString app = tree.path(QStringLiteral("app"));
    const ReadOnlyRun run = RunWithReadOnlyFolder(app, [&] {
        const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540));
        return outcome.result == UpdaterResult::NotWritable && told.size() == 1
               && told[0].contains(QStringLiteral("package manager")) && server.requests().empty();
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no read-only folder can be made here";
    EXPECT_EQ(run, ReadOnlyRun::Passed);
}

TEST_F(UpdaterRunTest, RestoreSwapsTheProgramWithItsPreviousVersion)
{
    // Without a previous version nothing changes.
    auto before = Snapshot();
    EXPECT_EQ(Run(kUpdaterArgumentRestore).result, UpdaterResult::NothingToDo);
    EXPECT_EQ(Snapshot(), before);
    // The catalogue's next start learns that there was nothing to restore.
    UpdaterRunResult result;
    ASSERT_TRUE(TakeUpdaterRunResult(tree.path(QStringLiteral("cache")), result));
    EXPECT_EQ(result.job, QStringLiteral("restore"));
    EXPECT_EQ(result.result, QStringLiteral("nothing-to-do"));

    tree.writeFile(QStringLiteral("app/kivo.prev"), "the previous catalogue");
    before = Snapshot();
    EXPECT_EQ(Run(kUpdaterArgumentRestore).result, UpdaterResult::Done);
    ASSERT_TRUE(TakeUpdaterRunResult(tree.path(QStringLiteral("cache")), result));
    EXPECT_EQ(result.result, QStringLiteral("done"));
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), QByteArray("the previous catalogue"));
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo.prev")), kOldProgram);
    EXPECT_EQ(Run(kUpdaterArgumentRestore).result, UpdaterResult::Done);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(started.size(), 3);
    EXPECT_TRUE(server.requests().empty());
}

const QByteArray kHotfix = "KIVO-FILE-VERSION:5.40.0.0 hotfixed";
const QByteArray kUpdater = "the new updater";

QByteArray HotfixLine(const char* build)
{
    return "#hotfix:\"kivo-hotfix\"" + Facts(kHotfix) + "\"%AppFolder%/kivo\" #" + build + "\r\n";
}

QByteArray AssetsScript(const QByteArray& job = "assets", const QByteArray& version = "540")
{
    return "#job \"" + job + "\"\r\n#version \"" + version + "\"\r\n#get:\"assets/tv.png\"" + Facts("png")
           + "\"%AssetsFolder%/tv.png\"\r\n";
}

TEST_F(UpdaterRunTest, HotfixSelfUpdateAndAssetsTakeOnlyTheirOwnLines)
{
    ServeFile("kivo-hotfix", kHotfix);
    ServeFile("renova2", kUpdater);
    ServeFile("assets/tv.png", "png", "/");
    const QByteArray script = GoodScript() + HotfixLine("540") + "#updater:\"renova2\"" + Facts(kUpdater)
                              + "\"%AppFolder%/renova2\"\r\n";
    ServeScript(script);
    ServeScript(AssetsScript(), {}, "/assets/assets.script");

    EXPECT_EQ(Run(kUpdaterArgumentHotfix).result, UpdaterResult::Done);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), kHotfix);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo.prev")), kOldProgram);
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("app/lang/German.lng"))));

    EXPECT_EQ(Run(kUpdaterArgumentUpdateMyself).result, UpdaterResult::Done);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/renova2")), kUpdater);
    EXPECT_EQ(tree.readFile(QStringLiteral("app/renova2.prev")), QByteArray("the installed updater"));

    EXPECT_EQ(Run(kUpdaterArgumentAssets).result, UpdaterResult::Done);
    EXPECT_EQ(tree.readFile(QStringLiteral("assets/tv.png")), QByteArray("png"));
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), kHotfix);

    // The self-update and the assets leave the catalogue alone; the hotfix
    // starts it.
    EXPECT_EQ(started.size(), 1);
}

// A hotfix line names the version it mends: one for 5.41 never goes over
// 5.40, nor one without a version.
TEST_F(UpdaterRunTest, AHotfixActsOnlyOverTheVersionItMends)
{
    ServeFile("kivo-hotfix", kHotfix);
    for (const char* build : {"541", "539", ""}) {
        ServeScript(GoodScript() + HotfixLine(build));
        const auto before = Snapshot();
        EXPECT_EQ(Run(kUpdaterArgumentHotfix).result, UpdaterResult::NothingToDo) << build;
        EXPECT_EQ(Snapshot(), before) << build;
    }
}

// The TV mode asks for its pictures while the catalogue runs: the assets job
// neither waits for the catalogue to end nor starts a second one.
TEST_F(UpdaterRunTest, AssetsArriveWhileTheCatalogueRunsAndStartNothing)
{
    ServeFile("assets/tv.png", "png", "/");
    ServeScript(AssetsScript(), {}, "/assets/assets.script");
    QLockFile catalogue(tree.path(QStringLiteral("instance/kivo.lock")));
    ASSERT_TRUE(catalogue.tryLock(0));
    UpdaterSetup setup = MakeSetup();
    setup.catalogueWaitMs = 60000;
    const UpdaterOutcome outcome = Run(kUpdaterArgumentAssets, setup);
    EXPECT_EQ(outcome.result, UpdaterResult::Done) << outcome.message.toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("assets/tv.png")), QByteArray("png"));
    EXPECT_TRUE(started.isEmpty());
}

// An assets script replayed from an older release, one signed for another
// job, and one that reaches into the program folder are refused.
TEST_F(UpdaterRunTest, AssetsScriptsOfAnotherJobVersionOrFolderAreRefused)
{
    ServeFile("assets/tv.png", "png", "/");
    QByteArray intoProgram = AssetsScript();
    intoProgram.replace("%AssetsFolder%/tv.png", "%AppFolder%/kivo");
    const struct {
        const char* name;
        QByteArray script;
    } cases[] = {
        {"older release", AssetsScript("assets", "530")},
        {"no version", AssetsScript("assets", "")},
        {"update job", AssetsScript("update", "540")},
        {"program folder", intoProgram},
    };
    for (const auto& c : cases) {
        ServeScript(c.script, {}, "/assets/assets.script");
        const auto before = Snapshot();
        EXPECT_EQ(Run(kUpdaterArgumentAssets).result, UpdaterResult::Refused) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name;
    }
}

// A self-update the catalogue started just before still holds the
// one-updater lock: the job waits for it instead of giving up.
TEST_F(UpdaterRunTest, AJobWaitsForAnUpdaterThatStillRuns)
{
    ServeScript(GoodScript());
    auto other = std::make_unique<QLockFile>(tree.path(QStringLiteral("cache/renova2.lock")));
    ASSERT_TRUE(other->tryLock(0));
    std::thread ends([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other->unlock();
    });
    UpdaterSetup setup = MakeSetup();
    setup.updaterWaitMs = 60000;
    const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540), setup);
    ends.join();
    EXPECT_EQ(outcome.result, UpdaterResult::Done) << outcome.message.toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("app/kivo")), kNewProgram);
}

TEST_F(UpdaterRunTest, MediaInfoComesFromTheSystemNotTheUpdater)
{
    ServeScript(GoodScript() + "#mediainfo64:\"MediaInfo\"" + Facts("x") + "\"%AppFolder%/MediaInfo\"\r\n");
    const auto before = Snapshot();
    EXPECT_EQ(Run(kUpdaterArgumentMediaInfo).result, UpdaterResult::NothingToDo);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(started.isEmpty());
}

using ScriptEdit = std::function<void(QByteArray& script, UpdaterSetup& setup, TempTree& tree)>;
using SiteEdit = std::function<void(LoopbackServer& server, const QByteArray& script, TempTree& tree)>;

struct Attack {
    const char* name;
    ScriptEdit edit; // before the script is signed and served
    SiteEdit site;   // after
    UpdaterResult result;
};

class UpdaterAttackTest : public UpdaterRunTest, public ::testing::WithParamInterface<Attack>
{
};

TEST_P(UpdaterAttackTest, LeavesTheFoldersByteForByteAsTheyWere)
{
    const Attack& attack = GetParam();
    QByteArray script = GoodScript();
    UpdaterSetup setup = MakeSetup();
    if (attack.edit)
        attack.edit(script, setup, tree);
    ServeScript(script);
    if (attack.site)
        attack.site(server, script, tree);
    const auto before = Snapshot();

    const UpdaterOutcome outcome = Run(UpdaterUpdateArgument(540), setup);

    EXPECT_EQ(outcome.result, attack.result) << outcome.message.toStdString();
    EXPECT_EQ(Snapshot(), before);
    // The catalogue is started again whatever became of the update, and
    // learns from the result file why nothing changed.
    EXPECT_EQ(started.size(), 1);
    UpdaterRunResult result;
    ASSERT_TRUE(TakeUpdaterRunResult(tree.path(QStringLiteral("cache")), result));
    EXPECT_EQ(result.job, QStringLiteral("update"));
    EXPECT_EQ(result.result, UpdaterResultWord(attack.result));
    EXPECT_FALSE(result.message.isEmpty());
}

void AddLine(QByteArray& script, const QByteArray& line)
{
    script += line + "\r\n";
}

void ReplaceFacts(QByteArray& script, const QByteArray& served, const QByteArray& claimed)
{
    script.replace(Facts(served), Facts(claimed));
}

const Attack kAttacks[] = {
    {"signed_by_another_key", {},
     [](LoopbackServer& server, const QByteArray& script, TempTree&) {
         server.reply("/autoupdate/autoupdate.script.sig",
                      CannedReply::Text(Std(SignScript(script, MakeUpdateKeyPair().privateKeyPem))));
     },
     UpdaterResult::Refused},
    {"garbage_signature", {},
     [](LoopbackServer& server, const QByteArray&, TempTree&) {
         server.reply("/autoupdate/autoupdate.script.sig", CannedReply::Text(std::string(88, 'A')));
     },
     UpdaterResult::Refused},
    {"no_signature", {},
     [](LoopbackServer& server, const QByteArray&, TempTree&) {
         server.reply("/autoupdate/autoupdate.script.sig", CannedReply::Text("", "text/html", 404));
     },
     UpdaterResult::Failed},
    {"script_changed_after_signing", {},
     [](LoopbackServer& server, const QByteArray& script, TempTree&) {
         server.reply("/autoupdate/autoupdate.script",
                      CannedReply::Text(Std(script + "#delete:\"%AppFolder%/lang/English.lng\" \"\"\r\n")));
     },
     UpdaterResult::Refused},
    {"wrong_hash", [](QByteArray& script, UpdaterSetup&, TempTree&) { ReplaceFacts(script, kGerman, "German textz"); },
     {}, UpdaterResult::Refused},
    {"size_below_the_body",
     [](QByteArray& script, UpdaterSetup&, TempTree&) { ReplaceFacts(script, kGerman, kGerman.left(5)); }, {},
     UpdaterResult::Refused},
    {"size_above_the_body",
     [](QByteArray& script, UpdaterSetup&, TempTree&) { ReplaceFacts(script, kGerman, kGerman + "!"); }, {},
     UpdaterResult::Refused},
    {"rollback_version", [](QByteArray& script, UpdaterSetup&, TempTree&) { script.replace("\"541\"", "\"530\""); },
     {}, UpdaterResult::Refused},
    // The version in the other unit ("5.41") would read as 5: no version.
    {"version_with_a_decimal_point",
     [](QByteArray& script, UpdaterSetup&, TempTree&) { script.replace("\"541\"", "\"5.41\""); }, {},
     UpdaterResult::Refused},
    // The signed text names its job: a script without one, or the assets
    // script served as the update script, is refused.
    {"no_job", [](QByteArray& script, UpdaterSetup&, TempTree&) { script.replace("#job \"update\"\r\n", ""); }, {},
     UpdaterResult::Refused},
    {"script_of_another_job",
     [](QByteArray& script, UpdaterSetup&, TempTree&) { script.replace("#job \"update\"", "#job \"assets\""); }, {},
     UpdaterResult::Refused},
    // A step that fails fails the run and takes the steps before it back.
    {"rename_of_a_missing_file",
     [](QByteArray& script, UpdaterSetup&, TempTree&) {
         AddLine(script, "#rename:\"%AppFolder%/missing.txt\" \"%AppFolder%/found.txt\"");
     },
     {}, UpdaterResult::Failed},
    {"copy_onto_an_existing_file",
     [](QByteArray& script, UpdaterSetup&, TempTree&) {
         AddLine(script, "#copy:\"%AppFolder%/lang/English.lng\" \"%AppFolder%/renova2\"");
     },
     {}, UpdaterResult::Failed},

    {"no_version", [](QByteArray& script, UpdaterSetup&, TempTree&) { script.replace("#version", "#vers"); }, {},
     UpdaterResult::Refused},
    {"dot_dot_path",
     [](QByteArray& script, UpdaterSetup&, TempTree&) {
         AddLine(script, "#rename:\"%AppFolder%/../outside/secret\" \"%AppFolder%/stolen\"");
     },
     {}, UpdaterResult::Refused},
    {"absolute_path_elsewhere",
     [](QByteArray& script, UpdaterSetup&, TempTree& tree) {
         AddLine(script, "#delete:\"" + QFile::encodeName(tree.path(QStringLiteral("outside/secret"))) + "\" \"\"");
     },
     {}, UpdaterResult::Refused},
    {"link_out_of_the_folder",
     [](QByteArray& script, UpdaterSetup&, TempTree& tree) {
         QFile::link(tree.path(QStringLiteral("outside")), tree.path(QStringLiteral("app/escape")));
         AddLine(script, "#replace:\"kivo\"" + Facts(kNewProgram) + "\"%AppFolder%/escape/secret\"");
     },
     {}, UpdaterResult::Refused},
    {"server_path_leaving_the_site",
     [](QByteArray& script, UpdaterSetup&, TempTree&) {
         AddLine(script, "#replace:\"../kivo\"" + Facts(kNewProgram) + "\"%AppFolder%/kivo\"");
     },
     {}, UpdaterResult::Refused},
    {"file_not_found", {},
     [](LoopbackServer& server, const QByteArray&, TempTree&) {
         server.reply("/autoupdate/plugins/extra.dat", CannedReply::Text("", "text/html", 404));
     },
     UpdaterResult::Failed},
    {"body_cut_half_way", {},
     [](LoopbackServer& server, const QByteArray&, TempTree&) {
         CannedReply cut = CannedReply::Text(Std(kExtra), "application/octet-stream");
         cut.cutAfter = size_t(kExtra.size() / 2);
         server.reply("/autoupdate/plugins/extra.dat", cut);
     },
     UpdaterResult::Failed},
    {"script_not_found_with_a_signed_copy_left_in_the_cache", {},
     [](LoopbackServer& server, const QByteArray& script, TempTree& tree) {
         tree.writeFile(QStringLiteral("cache/autoupdate.script"), script);
         tree.writeFile(QStringLiteral("cache/autoupdate.script.sig"), tree.readFile(QStringLiteral("signature")));
         server.reply("/autoupdate/autoupdate.script", CannedReply::Text("", "text/html", 404));
     },
     UpdaterResult::Failed},
    {"plain_http_site",
     [](QByteArray&, UpdaterSetup& setup, TempTree&) {
         setup.site.base.replace(QStringLiteral("https://"), QStringLiteral("http://"));
     },
     {}, UpdaterResult::Failed},
    // The key the build was given (none by default) never signed the tests' script.
    {"key_of_the_build", [](QByteArray&, UpdaterSetup& setup, TempTree&) { setup.publicKey = BuiltInUpdatePublicKey(); },
     {}, UpdaterResult::Refused},
    {"untrusted_certificate", [](QByteArray&, UpdaterSetup& setup, TempTree&) { setup.site.caFile.clear(); }, {},
     UpdaterResult::Failed},
};

INSTANTIATE_TEST_SUITE_P(Attacks, UpdaterAttackTest, ::testing::ValuesIn(kAttacks),
                         [](const ::testing::TestParamInfo<Attack>& info) { return std::string(info.param.name); });

} // namespace
