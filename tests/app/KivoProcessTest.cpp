// Starts the real catalogue program in a private home folder and checks how
// it begins and ends: the configuration written at exit, SIGTERM handled as a
// normal close, and a second instance that ends at once touching nothing.
#include "tests/support/PrivateHome.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the built program as a child process in a temporary home and judges it from outside, by its
// exit status, its kivo.cfg and the files in the tree. SetUp prepares the environment and a
// configuration whose font downloads fail at once. A test then calls start, usually waits for the
// main window by polling kivo.cfg for the crash marker, and ends the process with a signal. The
// wait matters because an earlier signal would meet the start-up instead of the open window. The
// program is looked up in the folder named by KIVO_BUILD_DIR.
QString kivoProgram()
{
    return qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/kivo");
}

// The maker's site at a closed loopback port: the font download fails at
// once and nothing leaves the machine.
const QString kOfflineSite = QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n");

// Copies the 16-bit units in the machine's own byte order, which agrees with the FF FE mark on a
// little-endian machine. Two characters give 2 + 4 = 6 bytes.
QByteArray utf16WithBom(const QString& text)
{
    return QByteArray("\xFF\xFE")
        + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class KivoProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a missing program is reported
        // once and clearly.
        ASSERT_TRUE(QFileInfo::exists(kivoProgram())) << "build the kivo program first";
        env = PrivateHomeEnvironment(tree);
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), utf16WithBom(kOfflineSite));
    }

    QString configFile() const { return tree.path(QStringLiteral("data/KIVO/kivo.cfg")); }

    // Every file and folder of the tree but the runtime folder, with size
    // and modification time.
    QStringList listing() const
    {
        QStringList entries;
        // Hidden and system entries are included, so that dot files, sockets and dangling links
        // count as changes too.
        QDirIterator it(tree.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.filePath().startsWith(tree.path(QStringLiteral("run"))))
                continue;
            // The modification time reveals a file that was rewritten with the same content and
            // size.
            entries << info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                           + QString::number(info.lastModified().toMSecsSinceEpoch());
        }
        // Directory order may differ between two passes; sorted lists can be compared directly.
        entries.sort();
        return entries;
    }

    // Waits until the listing stays the same for half a second (at most 20
    // seconds).
    bool waitForSettledListing() const
    {
        QElapsedTimer clock;
        clock.start();
        QStringList last = listing();
        while (clock.elapsed() < 20000) {
            // Two equal listings half a second apart count as settled, so even a quiet tree takes
            // that long. Otherwise the newer listing becomes the one to compare with.
            QThread::msleep(500);
            QStringList now = listing();
            if (now == last)
                return true;
            last = std::move(now);
        }
        return false;
    }

    void endWithSigterm(QProcess& process)
    {
        process.terminate(); // SIGTERM
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(process.waitForFinished(30000));
        // A process that SIGTERM kills by default is reported as a crash exit, so a normal exit
        // shows that the program handled the signal itself.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    void start(QProcess& process)
    {
        process.setProcessEnvironment(env);
        process.setProgram(kivoProgram());
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // The main window writes the crash marker as soon as it is up.
    bool waitForMainWindow(QProcess& process)
    {
        QElapsedTimer clock;
        clock.start();
        // Stops early when the process has ended, so a failed start does not cost the full minute.
        while (clock.elapsed() < 60000 && process.state() == QProcess::Running) {
            if (configText().contains(QStringLiteral("SuccessfullyEnded = 0")))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QString configText() const
    {
        // Gives an empty text while the file has no byte-order mark. With a damaged file,
        // waitForMainWindow therefore finds no marker until the program has written the file anew.
        const QByteArray bytes = tree.readFile(QStringLiteral("data/KIVO/kivo.cfg"));
        if (!bytes.startsWith("\xFF\xFE"))
            return {};
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    }

    TempTree tree;
    QProcessEnvironment env;
};

TEST_F(KivoProcess, SigtermEndsLikeClosingTheWindow)
{
    QProcess kivo;
    start(kivo);
    // On failure the program's error output is added to the message, as it is the best hint at why
    // no window came up.
    ASSERT_TRUE(waitForMainWindow(kivo)) << kivo.readAllStandardError().toStdString();

    endWithSigterm(kivo);

    const QByteArray bytes = tree.readFile(QStringLiteral("data/KIVO/kivo.cfg"));
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE")) << "kivo.cfg is UTF-16LE with a byte-order mark";
    const QString text = configText();
    EXPECT_TRUE(text.contains(QStringLiteral("[Settings]\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
    // The old marker has to be replaced; a second line added beside it would leave both values in
    // the file.
    EXPECT_FALSE(text.contains(QStringLiteral("SuccessfullyEnded = 0")));
}

TEST_F(KivoProcess, SigintEndsLikeClosingTheWindow)
{
    QProcess kivo;
    start(kivo);
    // The signal below is sent by process number because QProcess::terminate sends SIGTERM, not
    // SIGINT.
    ASSERT_TRUE(waitForMainWindow(kivo));
    ::kill(static_cast<pid_t>(kivo.processId()), SIGINT);
    ASSERT_TRUE(kivo.waitForFinished(30000));
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
}

TEST_F(KivoProcess, SecondInstanceEndsAtOnceAndWritesNothing)
{
    QProcess first;
    start(first);
    ASSERT_TRUE(waitForMainWindow(first));
    // The first instance's own start (its font downloads, which start once
    // its load has made its threads) ends before the second one starts.
    ASSERT_TRUE(waitForSettledListing());
    // Content, time and listing are taken after the tree has settled, so a later difference can be
    // put down to the second instance.
    const QByteArray before = tree.readFile(QStringLiteral("data/KIVO/kivo.cfg"));
    const QDateTime modifiedBefore = QFileInfo(configFile()).lastModified();
    const QStringList filesBefore = listing();

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(30000)) << "a second instance must end by itself";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.cfg")), before);
    EXPECT_EQ(QFileInfo(configFile()).lastModified(), modifiedBefore);
    EXPECT_EQ(listing(), filesBefore);
    // The second start must not have ended the first one, which is closed normally below.
    EXPECT_EQ(first.state(), QProcess::Running);

    endWithSigterm(first);
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
}

TEST_F(KivoProcess, DamagedConfigurationStartsWithDefaultsAndLosesNothing)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // Mixes text where numbers are expected, numbers far out of range, database names that would
    // climb out of their folder, and a section of the user's own that has to survive.
    const QString badValues = QStringLiteral(
        "[Settings]\r\nLastRanVersion = oops\r\nLastSaved = \"never\"\r\nLanguage = 999\r\n"
        "ScreenFontSize = -40000\r\nDatabases = \"*|..|../../etc\"\r\nCurrentDatabase = 7\r\n"
        "AutoBackup = 99999999999999\r\n[Mine]\r\nKeep = \"this line\"\r\n");
    // The byte arrays with an explicit length contain zero bytes or a single odd byte; without the
    // length, a zero would end the array early.
    const Case cases[] = {
        {"values the program cannot use", utf16WithBom(kOfflineSite + badValues)},
        {"an odd trailing byte", utf16WithBom(kOfflineSite + badValues) + QByteArray("\x41", 1)},
        {"bytes that are no text", utf16WithBom(kOfflineSite) + QByteArray("\x00\xD8\xFF\xDF\x00\x00\x0A", 7)},
        {"no byte-order mark", QByteArray("\x01\x02[Settings\r\n=\r\n\xC3\x28 = \"\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, which also removes the marker left by the run before, so the
        // wait below cannot be satisfied by an old file.
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), c.bytes);
        QProcess kivo;
        start(kivo);
        ASSERT_TRUE(waitForMainWindow(kivo)) << kivo.readAllStandardError().toStdString();
        endWithSigterm(kivo);
        const QString text = configText();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
        if (c.bytes.contains("K\0e\0e\0p\0")) {
            EXPECT_TRUE(text.contains(QStringLiteral("[Mine]\r\nKeep = \"this line\"\r\n")));
        }
    }
}

TEST_F(KivoProcess, SigtermWhileAStartUpNoticeWaitsStillEndsCleanly)
{
    // An upgrade from 4.00 shows the data-move notice before the data is copied.
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   utf16WithBom(kOfflineSite + QStringLiteral("[Settings]\r\nLastRanVersion = 400\r\n")));
    tree.writeFile(QStringLiteral("home/Documents/KIVO/kivo.dat"), "the collection");
    QProcess kivo;
    start(kivo);
    // The crash marker cannot be waited for here, because the main window is not up while the
    // notice waits. The fixed half second gives the start-up time to reach it.
    QThread::msleep(500);
    endWithSigterm(kivo);

    // The request to end must not cut the move short: the database arrives complete in the data
    // folder, and the original stays in the documents folder.
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), "the collection");
    EXPECT_EQ(tree.readFile(QStringLiteral("home/Documents/KIVO/kivo.dat")), "the collection");
    const QString text = configText();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
    // The exit also records the new version in place of 400, as after an undisturbed start.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLastRanVersion = 540\r\n")));
}

} // namespace
