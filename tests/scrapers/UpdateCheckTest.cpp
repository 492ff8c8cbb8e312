// The update script's version and what's-new lines, and starting a newer
// updater (a stub that records its arguments).
#include "platform/FileVersion.h"
#include "platform/ScriptSignature.h"
#include "platform/UpdaterArguments.h"
#include "scrapers/update/UpdateCheck.h"
#include "tests/scrapers/support/TestUpdateKey.h"
#include "tests/scrapers/support/WebTestEnvironment.h"
#include "tests/support/LogCapture.h"
#include "updater/UpdateScript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const char* const kScript = "#version \"545\"\r\n"
                            "#whatsnew: \"Faster search|and sorting\"\r\n"
                            "#replace:\"kivo\" \"kivo.new\" #541\r\n"
                            "#whatsnew: \">Details\"\r\n"
                            "#download:\"a\" \"b\"\r\n"
                            "#whatsnew: \"``new``\"\r\n";

QString StubPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scrapers_StubUpdater");
}

// Waits up to five seconds for the record file's line count to reach lines.
QStringList RecordedStarts(const QString& record, int lines)
{
    QElapsedTimer clock;
    clock.start();
    QStringList starts;
    do {
        QFile file(record);
        if (file.open(QIODevice::ReadOnly))
            starts = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (starts.size() >= lines)
            break;
        QThread::msleep(20);
    } while (clock.elapsed() < 5000);
    return starts;
}

} // namespace

void ServeSignedScript(LoopbackServer& server, const TestUpdateKey& key, const std::string& script)
{
    key.Serve(server, script);
}

TEST(UpdateCheck, ReadsVersionAndWhatsNewFromTheScript)
{
    WebTestEnvironment env;
    const TestUpdateKey key;
    ASSERT_FALSE(key.keys.publicKey.isEmpty());
    ServeSignedScript(env.server(), key, kScript);
    QStringList whatsNew{QStringLiteral("kept")};
    int version = 0;
    EXPECT_EQ(CheckForUpdate(whatsNew, version), 1);
    EXPECT_EQ(version, 545);
    EXPECT_EQ(whatsNew, (QStringList{QStringLiteral("kept"), QStringLiteral(" • Faster search\r\n    and sorting"),
                                     QStringLiteral("    Details"), QStringLiteral(" • \"new\"")}));
    EXPECT_EQ(env.server().requests().at(0).target, "/autoupdate/autoupdate.script");
    EXPECT_EQ(env.server().requests().at(1).target, "/autoupdate/autoupdate.script.sig");

    // Without the lines nothing changes; a missing script is a failure.
    whatsNew.clear();
    version = 7;
    ReadUpdateScript(QStringLiteral("#whatsnew \"\"\r\n#download:\"x\"\r\n"), whatsNew, version);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(whatsNew, QStringList{QString()});
    // A version outside the int range is no version.
    for (const char* huge : {"1e300", "-3e9", "2147483648", "inf"}) {
        ReadUpdateScript(QStringLiteral("#version \"%1\"\r\n").arg(QLatin1String(huge)), whatsNew, version);
        EXPECT_EQ(version, 7) << huge;
    }
    ReadUpdateScript(QStringLiteral("#version \"2147483647\"\r\n"), whatsNew, version);
    EXPECT_EQ(version, 2147483647);
    version = 7;
    env.server().reply("/autoupdate/autoupdate.script", CannedReply::Text("gone", "text/plain", 404));
    whatsNew.clear();
    EXPECT_EQ(CheckForUpdate(whatsNew, version), 0);
    EXPECT_EQ(version, 7);
    EXPECT_TRUE(whatsNew.isEmpty());
}

// The catalogue offers what the updater installs: both read the script's
// version alike, as the version times 100 in digits, and neither takes a
// value in another unit.
TEST(UpdateCheck, TheCatalogueAndTheUpdaterReadTheScriptVersionAlike)
{
    const struct {
        const char* script;
        int version; // -1: none
    } cases[] = {
        {"#version \"541\"\r\n", 541},
        {"#version \" 541 \"\r\n", 541},
        {"#whatsnew:\"see #version \"999\"\"\r\n#version \"541\"\r\n", 541},
        {"#version \"541\"\r\n#version \"600\"\r\n", 541},
        {"#version \"5.41\"\r\n", -1},
        {"#version \"541.0\"\r\n", -1},
        {"#version \"-541\"\r\n", -1},
        {"#version \"\"\r\n", -1},
        {"#version \"2147483648\"\r\n", -1},
        {"#whatsnew:\"x\"\r\n", -1},
    };
    for (const auto& c : cases) {
        QStringList whatsNew;
        int catalogue = -1;
        ReadUpdateScript(QString::fromLatin1(c.script), whatsNew, catalogue);
        EXPECT_EQ(catalogue, c.version) << c.script;
        EXPECT_EQ(ParseUpdateScript(c.script).version, c.version) << c.script;
    }
}

// The catalogue reads what's new only from a script the update key signed,
// as the updater installs only from one: no line of an unsigned, forged or
// changed script reaches the new-version dialog.
TEST(UpdateCheck, OnlyASignedScriptIsRead)
{
    WebTestEnvironment env;
    const TestUpdateKey key;
    const TestUpdateKey otherKey;
    SetUpdateCheckPublicKey(key.keys.publicKey);
    const std::string script = kScript;
    const struct {
        const char* what;
        std::optional<std::string> signature; // none: the server has no signature
        std::string served;
    } cases[] = {
        {"no signature", std::nullopt, script},
        {"empty signature", std::string(), script},
        {"garbage", std::string("not base64 at all\n"), script},
        {"another key's", otherKey.Sign(script), script},
        {"changed script", key.Sign(script), script + "#whatsnew: \"forged\"\r\n"},
    };
    for (const auto& c : cases) {
        env.server().reply("/autoupdate/autoupdate.script", CannedReply::Text(c.served, "text/plain"));
        env.server().reply("/autoupdate/autoupdate.script.sig",
                           c.signature ? CannedReply::Text(*c.signature, "text/plain")
                                       : CannedReply::Text("missing", "text/plain", 404));
        QStringList whatsNew;
        int version = 7;
        EXPECT_EQ(CheckForUpdate(whatsNew, version), 0) << c.what;
        EXPECT_EQ(version, 7) << c.what;
        EXPECT_TRUE(whatsNew.isEmpty()) << c.what;
    }
    // A build without a key refuses every script.
    SetUpdateCheckPublicKey(QByteArray());
    if (BuiltInUpdatePublicKey().isEmpty()) {
        ServeSignedScript(env.server(), key, script);
        QStringList whatsNew;
        int version = 7;
        EXPECT_EQ(CheckForUpdate(whatsNew, version), 0);
    }
}

// The script is a stranger's text. Hits with no quote between them share
// the quoted text after them (as each hit's "next two quotes" are the same);
// however many hits and however long the text, the entries taken and their
// characters stay bounded (every hit was an entry before, each a copy of
// the shared text, each found by reading on to the quotes again).
TEST(UpdateCheck, WhatsNewLinesAreBounded)
{
    QStringList whatsNew;
    int version = 0;
    ReadUpdateScript(QStringLiteral("#whatsnew #whatsnew: \"a\" #whatsnew: \"\"b\""), whatsNew, version);
    EXPECT_EQ(whatsNew, (QStringList{QStringLiteral(" \u2022 a"), QStringLiteral(" \u2022 a"), QString()}));

    const struct
    {
        int hits;
        int textLength;
    } cases[] = {
        {3 * kMaxWhatsNewItems, 1},                                           // many hits, one short text
        {40, int(kMaxWhatsNewCharacters / 8)},                                // few hits, one long text
        {2 * kMaxWhatsNewItems, int(2 * kMaxWhatsNewCharacters / kMaxWhatsNewItems)}, // both
    };
    for (const auto& c : cases) {
        LogCapture log;
        const QString script = QStringLiteral("#whatsnew:").repeated(c.hits) + QLatin1Char('"')
            + QString(c.textLength, QLatin1Char('x')) + QLatin1Char('"');
        whatsNew.clear();
        ReadUpdateScript(script, whatsNew, version);
        qsizetype characters = 0;
        for (const QString& item : std::as_const(whatsNew))
            characters += item.size() - 3; // less the bullet
        EXPECT_GT(whatsNew.size(), 0) << c.hits;
        EXPECT_LE(whatsNew.size(), kMaxWhatsNewItems) << c.hits;
        EXPECT_LE(characters, kMaxWhatsNewCharacters) << c.hits;
        EXPECT_EQ(log.Count(QStringLiteral("left out")), 1) << c.hits;
    }
}

TEST(UpdateCheck, ANewerAnnouncedUpdaterIsStartedToReplaceItself)
{
    TempTree tree;
    QByteArray stub;
    {
        QFile file(StubPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        stub = file.readAll();
    }
    EXPECT_DOUBLE_EQ(GetFileVersionNumber(StubPath()), 2.05);
    tree.writeFile(QStringLiteral("current/renova2"), stub);
    const QByteArray mark("KIVO-FILE-VERSION:2.5.0.0");
    ASSERT_TRUE(stub.contains(mark));
    stub.replace(mark, QByteArray("KIVO-FILE-VERSION:2.4.0.0"));
    tree.writeFile(QStringLiteral("older/renova2"), stub);
    for (const char* folder : {"current", "older"})
        QFile::setPermissions(tree.path(QString::fromLatin1(folder) + QStringLiteral("/renova2")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_DOUBLE_EQ(GetFileVersionNumber(tree.path(QStringLiteral("older/renova2"))), 2.04);
    tree.writeFile(QStringLiteral("unmarked"), "no mark here");
    EXPECT_EQ(GetFileVersionNumber(tree.path(QStringLiteral("unmarked"))), 0.0);
    EXPECT_EQ(GetFileVersionNumber(tree.path(QStringLiteral("missing"))), 0.0);
    // The build marks the catalogue with its own version.
    const QString catalogue = qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/kivo");
    if (QFile::exists(catalogue)) {
        EXPECT_DOUBLE_EQ(GetFileVersionNumber(catalogue), 5.40);
    }

    const QString record = tree.path(QStringLiteral("starts.txt"));
    qputenv("KIVO_STUB_RECORD", QFile::encodeName(record));
    EXPECT_FALSE(UpdateUpdaterIfNeeded(QStringLiteral("2.05"), tree.path(QStringLiteral("current/renova2"))));
    EXPECT_FALSE(UpdateUpdaterIfNeeded(QString(), tree.path(QStringLiteral("older/renova2"))));
    // An announced version that is no usable number asks for nothing.
    for (const char* announced : {"1e300", "-3", "nan", "inf"})
        EXPECT_FALSE(UpdateUpdaterIfNeeded(QString::fromLatin1(announced), tree.path(QStringLiteral("older/renova2"))))
            << announced;
    EXPECT_TRUE(UpdateUpdaterIfNeeded(QStringLiteral("2.05"), tree.path(QStringLiteral("older/renova2"))));
    EXPECT_EQ(RecordedStarts(record, 1), QStringList{QStringLiteral("/update-myself")});
    QThread::msleep(100);
    EXPECT_EQ(RecordedStarts(record, 1).size(), 1) << "started once";
    // A missing updater starts nothing and nothing is downloaded in its place.
    EXPECT_FALSE(UpdateUpdaterIfNeeded(QStringLiteral("2.05"), tree.path(QStringLiteral("gone/renova2"))));
    EXPECT_FALSE(QFile::exists(tree.path(QStringLiteral("gone/renova2"))));
    qunsetenv("KIVO_STUB_RECORD");
}

// The update and the restore reach the updater as the very arguments it
// reads (platform/UpdaterArguments.h), as one argument each, started
// directly: no shell, no elevation.
TEST(UpdateCheck, TheUpdaterIsStartedWithTheArgumentBothProgramsShare)
{
    TempTree tree;
    const QString record = tree.path(QStringLiteral("starts.txt"));
    qputenv("KIVO_STUB_RECORD", QFile::encodeName(record));
    EXPECT_TRUE(StartUpdateInstall(540, StubPath()));
    ASSERT_EQ(RecordedStarts(record, 1).size(), 1);
    EXPECT_TRUE(StartUpdater(kUpdaterArgumentRestore, StubPath()));
    EXPECT_EQ(RecordedStarts(record, 2),
              (QStringList{QStringLiteral("/ku-zugp-hwtdd#540"), QStringLiteral("/restore-previous-version")}));
    EXPECT_FALSE(StartUpdater(kUpdaterArgumentRestore, tree.path(QStringLiteral("missing/renova2"))));
    qunsetenv("KIVO_STUB_RECORD");
}
