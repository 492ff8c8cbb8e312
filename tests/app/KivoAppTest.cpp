// Start-up and exit of the application object in this process, with the
// main window, the clock and the font download injected: the first start,
// upgrades with their backups, the automatic backup, the data move, a
// second instance, an early end request and damaged settings.
#include "app/KivoApp.h"

#include "app/AppMessageBox.h"
#include "app/Folders.h"
#include "app/ProcessGlobals.h"
#include "app/StartupBackups.h"

#include "platform/SingleInstance.h"

#include "tests/app/support/IsolatedHome.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace {

// Runs CKivoApp from InitInstance to ExitInstance inside the test process and checks the files,
// messages and settings it leaves behind. The fixture supplies a private home and hooks that
// replace the clock, the main window and the progress window, and it records what they receive. A
// typical test writes kivo.cfg and kivo.dat, calls runProgram and reads the results back. Hooks
// are set before the application object is constructed from them. Backup names and intervals are
// counted from this fixed time, 31 January 2024.
const QDateTime kNow(QDate(2024, 1, 31), QTime(10, 0));

// Writes into a list owned by the caller, because the application owns the window and may destroy
// it before the test reads the lines. The list has to outlive the window.
class RecordingProgress final : public StartupProgressWindow
{
public:
    explicit RecordingProgress(QStringList& lines) : m_lines(lines) {}
    void AddLine(const QString& line) override { m_lines << line; }

private:
    QStringList& m_lines;
};

class KivoAppStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so the one it replaces is kept and put back in
        // TearDown; otherwise a message in a later test would reach a destroyed object. A recorded
        // entry holds the style number, a colon and the text.
        previousHandler = SetAppMessageBoxHandler([this](const QString& text, unsigned style) {
            messages << QStringLiteral("%1: %2").arg(style).arg(text);
            return 1;
        });
        hooks.now = [] { return kNow; };
        // Instances find each other through this folder. Keeping it in the private tree separates
        // the test from a program the user is running.
        hooks.instanceFolder = home.tree().path(QStringLiteral("run"));
        QDir().mkpath(hooks.instanceFolder);
        // Returns at once instead of waiting for a user, so the start-up comes to its end by
        // itself. A test that needs the application while it is running sets insideMainWindow.
        hooks.runMainWindow = [this](const QString& message, int displayMs) {
            shownMessage = message;
            shownMs = displayMs;
            if (insideMainWindow)
                insideMainWindow();
        };
        hooks.openBusyProgress = [this] { return std::make_unique<RecordingProgress>(progressLines); };
        // Keeps the tests off the network; the font test turns it on again together with a
        // downloader of its own.
        hooks.downloadFonts = false;
    }

    // Must run while the fixture still exists, since the handler being replaced points into it.
    void TearDown() override { SetAppMessageBoxHandler(previousHandler); }

    // kivo.cfg of an earlier run: the given lines of section "Settings".
    void writeConfig(const QString& settingsLines) const
    {
        // Replaces the whole file. The lines passed in have to end with CR LF themselves, as only
        // the section header brings its own.
        home.tree().writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                              Utf16WithBom(QStringLiteral("[Settings]\r\n") + settingsLines));
    }

    void writeDatabase(const QByteArray& bytes = "database") const
    {
        home.tree().writeFile(QStringLiteral("data/KIVO/kivo.dat"), bytes);
    }

    QString configText() const
    {
        // The result is empty for a missing file or one without the byte-order mark, so a check
        // for an expected line then fails. Otherwise the two mark bytes are skipped and the rest
        // is counted in 16-bit units: 10 bytes give (10 - 2) / 2 = 4 characters.
        const QByteArray bytes = home.tree().readFile(QStringLiteral("data/KIVO/kivo.cfg"));
        if (!bytes.startsWith("\xFF\xFE"))
            return {};
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    QString backupFolder() const { return home.home() + QStringLiteral("/Documents/KIVO/Backups"); }

    QStringList backups() const
    {
        QStringList names;
        // Subfolders are included and names are given relative to the backup folder, as in
        // configs/CONFIG_BACKUP_UPDATE_V540.cfg. The directory order is not defined, so the names
        // are sorted before they are compared.
        QDirIterator it(backupFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(backupFolder()).relativeFilePath(it.next());
        names.sort();
        return names;
    }

    // Start-up with the main window's run recorded, then the exit.
    void runProgram()
    {
        CKivoApp kivo(hooks);
        // InitInstance returns false after a normal run as well, because the main window has
        // already run and closed inside it. SecondInstance tells that case from a refused second
        // start.
        EXPECT_FALSE(kivo.InitInstance());
        EXPECT_EQ(kivo.SecondInstance, 0);
        EXPECT_EQ(kivo.ExitInstance(), 0);
    }

    IsolatedHome home;
    KivoAppHooks hooks;
    AppMessageBoxHandler previousHandler;
    QStringList messages;
    QStringList progressLines;
    // Without a value the main window never ran; an empty string means that it ran with nothing to
    // report.
    std::optional<QString> shownMessage;
    // Stays at -1 until the main window runs, since 0 is a display time the application really
    // passes.
    int shownMs = -1;
    // Optional; called while the application is still inside InitInstance.
    std::function<void()> insideMainWindow;
};

TEST_F(KivoAppStart, FirstStartMakesNoBackupAndEndsWithTheMarker)
{
    runProgram();

    ASSERT_TRUE(shownMessage.has_value()) << "the main window runs";
    EXPECT_TRUE(shownMessage->isEmpty());
    EXPECT_EQ(shownMs, 0);
    EXPECT_TRUE(messages.isEmpty());
    // The backup folder is made on a first start even though there is nothing to put in it.
    EXPECT_TRUE(QFileInfo(backupFolder()).isDir());
    EXPECT_TRUE(backups().isEmpty());

    const QString text = configText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Settings]\r\n")));
    // The line breaks on both sides are part of the search, so the whole line has to match and a
    // value such as 10 would not pass for 1.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLastRanVersion = 540\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLastSaved = \"%1\"\r\n").arg(LastSavedText(kNow))));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nRestoredPreviousVersion = 0\r\n")));
    // Ties the 540 written out in this file's texts and file names to the program's constant; a
    // new version fails here and points to the literals to change.
    EXPECT_EQ(ProgramVersion, 540);
}

TEST_F(KivoAppStart, UpgradeBacksUpOnceAndSkipsTheAutomaticBackup)
{
    const QString lastSaved = LastSavedText(kNow.addDays(-30));
    // Version 539 is one below the current 540, which makes this run an upgrade.
    writeConfig(QStringLiteral("LastRanVersion = 539\r\nAutoBackup = 1\r\nLastSaved = \"%1\"\r\n").arg(lastSaved));
    writeDatabase("the collection");

    runProgram();

    // The sort is case-sensitive, so the capital U comes before the small c of configs.
    EXPECT_EQ(backups(), (QStringList{QStringLiteral("UPDATE_BACKUP_V540_.dat"),
                                      QStringLiteral("configs/CONFIG_BACKUP_UPDATE_V540.cfg")}));
    EXPECT_EQ(home.tree().readFile(QStringLiteral("home/Documents/KIVO/Backups/UPDATE_BACKUP_V540_.dat")),
              "the collection");
    EXPECT_EQ(shownMessage, QStringLiteral("Created backup UPDATE_BACKUP_V540_.dat after upgrading to the new version..."));
    EXPECT_EQ(shownMs, 5000);
    // LastSaved records the automatic backup. The old date still being there shows that the
    // upgrade backup did not count as one and that no automatic one followed.
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nLastSaved = \"%1\"\r\n").arg(lastSaved)));
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nLastRanVersion = 540\r\n")));
}

TEST_F(KivoAppStart, AFailedUpgradeBackupIsNotReported)
{
    const QString lastSaved = LastSavedText(kNow.addDays(-30));
    // No kivo.dat is written, so copying the database has to fail while copying the configuration
    // still works.
    writeConfig(QStringLiteral("LastRanVersion = 539\r\nLastSaved = \"%1\"\r\n").arg(lastSaved));

    runProgram();

    EXPECT_EQ(backups(), QStringList{QStringLiteral("configs/CONFIG_BACKUP_UPDATE_V540.cfg")});
    // An optional without a value equals no string, so this also proves that the main window ran,
    // with an empty message.
    EXPECT_EQ(shownMessage, QString());
    // The automatic backup had nothing to copy either: LastSaved is kept.
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nLastSaved = \"%1\"\r\n").arg(lastSaved)));
}

TEST_F(KivoAppStart, AutomaticBackupAfterItsInterval)
{
    // AutoBackup 2 stands for seven days here, and the last backup was on 24 January, exactly
    // seven days before the fixed time: the interval counts as over on that day. The version is
    // the current one, which keeps the upgrade backup out of the way.
    writeConfig(QStringLiteral("LastRanVersion = 540\r\nAutoBackup = 2\r\nLastSaved = \"%1\"\r\n")
                    .arg(LastSavedText(kNow.addDays(-7))));
    writeDatabase("weekly");

    runProgram();

    EXPECT_EQ(backups(), QStringList{QStringLiteral("AUTO_BACKUP_20240131.dat")});
    EXPECT_EQ(home.tree().readFile(QStringLiteral("home/Documents/KIVO/Backups/AUTO_BACKUP_20240131.dat")), "weekly");
    EXPECT_EQ(shownMessage, QStringLiteral("Created automatic backup AUTO_BACKUP_20240131.dat after 7 days..."));
    // The date moves on to now, so that the next interval starts with this backup.
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nLastSaved = \"%1\"\r\n").arg(LastSavedText(kNow))));
}

TEST_F(KivoAppStart, NoAutomaticBackupBeforeItsInterval)
{
    // 25 January is six days back, one short of the seven, and forms the other side of the
    // boundary tested above.
    const QString lastSaved = LastSavedText(kNow.addDays(-6));
    writeConfig(QStringLiteral("LastRanVersion = 540\r\nAutoBackup = 2\r\nLastSaved = \"%1\"\r\n").arg(lastSaved));
    writeDatabase();

    runProgram();

    EXPECT_TRUE(backups().isEmpty());
    EXPECT_EQ(shownMessage, QString());
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nLastSaved = \"%1\"\r\n").arg(lastSaved)));
}

TEST_F(KivoAppStart, UpgradeFromBeforeSixDigitSeriesRenamesTheirFolders)
{
    writeConfig(QStringLiteral("LastRanVersion = 206\r\n"));
    // The five-digit number gets a leading zero in both the folder and the file name, 12345
    // becoming 012345. The four-digit folder below must stay as it is.
    home.tree().writeFile(QStringLiteral("data/KIVO/TVSeries/12345/12345.dat"), "series");
    home.tree().writeFile(QStringLiteral("data/KIVO/TVSeries/1234/1234.dat"), "short");

    runProgram();

    EXPECT_EQ(home.tree().readFile(QStringLiteral("data/KIVO/TVSeries/012345/012345.dat")), "series");
    EXPECT_EQ(home.tree().readFile(QStringLiteral("data/KIVO/TVSeries/1234/1234.dat")), "short");
}

TEST_F(KivoAppStart, DataMovesOutOfTheDocumentsFolderOnce)
{
    writeConfig(QStringLiteral("LastRanVersion = 400\r\n"));
    // The database exists in the documents folder and not yet in the data folder, which is the
    // situation the move is meant for.
    home.tree().writeFile(QStringLiteral("home/Documents/KIVO/kivo.dat"), "documents database");
    home.tree().writeFile(QStringLiteral("home/Documents/KIVO/Covers/000001.jpg"), "cover");

    runProgram();

    EXPECT_EQ(messages, QStringList{QStringLiteral("64: Your Database will be moved from My Documents to AppData "
                                                   "according Microsoft's latest guidelines.")});
    EXPECT_EQ(progressLines, (QStringList{QStringLiteral("Moving files."), QString(),
                                          QStringLiteral("This might take some time..."), QStringLiteral("Finished.")}));
    EXPECT_EQ(home.tree().readFile(QStringLiteral("data/KIVO/kivo.dat")), "documents database");
    EXPECT_EQ(home.tree().readFile(QStringLiteral("data/KIVO/Covers/000001.jpg")), "cover");
    // The data is copied, so the old database remains in the documents folder.
    EXPECT_EQ(home.tree().readFile(QStringLiteral("home/Documents/KIVO/kivo.dat")), "documents database");
    // The moved database is the one backed up before the upgrade.
    EXPECT_EQ(home.tree().readFile(QStringLiteral("home/Documents/KIVO/Backups/UPDATE_BACKUP_V540_.dat")),
              "documents database");
}

TEST_F(KivoAppStart, NoDataMoveWithAChosenDataFolder)
{
    const QString chosen = home.tree().path(QStringLiteral("chosen"));
    // The version is the same as in the test before; the chosen folder alone has to prevent the
    // notice and the copy.
    writeConfig(QStringLiteral("LastRanVersion = 400\r\nDatabasePath = \"%1\"\r\n").arg(chosen));
    home.tree().writeFile(QStringLiteral("home/Documents/KIVO/kivo.dat"), "documents database");

    runProgram();

    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(progressLines.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.tree().path(QStringLiteral("data/KIVO/kivo.dat"))));
}

TEST_F(KivoAppStart, AWindowsDataFolderIsIgnoredAndNothingIsMadeInTheWorkingFolder)
{
    // On this platform neither value is an absolute path. Used as they stand, they would be taken
    // relative to the current folder and create oddly named folders there.
    writeConfig(QStringLiteral("LastRanVersion = 540\r\nDatabasePath = \"D:\\Films\"\r\n[Paths]\r\n"
                               "Backups = \"\\\\server\\share\"\r\n"));
    const QString working = home.tree().path(QStringLiteral("working"));
    QDir().mkpath(working);
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back right after the run and
    // before any check.
    QDir::setCurrent(working);
    runProgram();
    QDir::setCurrent(before);

    EXPECT_TRUE(QDir(working).isEmpty()) << QDir(working).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u',').toStdString();
    EXPECT_EQ(GetDatabasePathOverride(), QString());
    EXPECT_TRUE(QFileInfo(backupFolder()).isDir());
    const QString text = configText();
    // Ignoring the values must not erase them: the exit writes both lines back unchanged.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nDatabasePath = \"D:\\Films\"\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nBackups = \"\\\\server\\share\"\r\n"))) << text.toStdString();
}

TEST_F(KivoAppStart, ExitDeletesTheSeriesClipboardOnly)
{
    writeConfig(QStringLiteral("LastRanVersion = 540\r\n"));
    // The clipboard lies beside the series folders in TVSeries, so deleting it must not touch its
    // neighbours.
    home.tree().writeFile(QStringLiteral("data/KIVO/TVSeries/Clipboard/000001/000001.dat"), "copied");
    home.tree().writeFile(QStringLiteral("data/KIVO/TVSeries/000002/000002.dat"), "kept");

    runProgram();

    EXPECT_FALSE(QFileInfo::exists(home.tree().path(QStringLiteral("data/KIVO/TVSeries/Clipboard"))));
    EXPECT_EQ(home.tree().readFile(QStringLiteral("data/KIVO/TVSeries/000002/000002.dat")), "kept");
}

TEST_F(KivoAppStart, ReadOnlyConfigurationIsMadeWritable)
{
    writeConfig(QStringLiteral("LastRanVersion = 540\r\nSuccessfullyEnded = 0\r\n"));
    // The owner may now read but not write the file. Finding the marker changed from 0 to 1 later
    // proves that the exit could still save.
    QFile::setPermissions(home.tree().path(QStringLiteral("data/KIVO/kivo.cfg")), QFileDevice::ReadOwner);

    runProgram();

    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
}

TEST_F(KivoAppStart, UnusableValuesStartLikeAFirstRunAndKeepOtherLines)
{
    home.tree().writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                          Utf16WithBom(QStringLiteral("[Settings]\r\nLastRanVersion = oops\r\nLanguage = 999\r\n"
                                                      "AutoBackup = 3\r\nLastSaved = \"yesterday\"\r\n"
                                                      "Databases = \"*|..|../x\"\r\nCurrentDatabase = 2\r\n"
                                                      "[Mine]\r\nKeep = \"me\"\r\n")));
    // A database is present, so the missing backup below comes from the unreadable version and not
    // from having nothing to copy.
    writeDatabase();

    runProgram();

    EXPECT_TRUE(backups().isEmpty()) << "a run with an unreadable version is a first run";
    const QString text = configText();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLastSaved = \"%1\"\r\n").arg(LastSavedText(kNow))));
    EXPECT_TRUE(text.contains(QStringLiteral("[Mine]\r\nKeep = \"me\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
}

TEST_F(KivoAppStart, AnEndRequestedDuringStartUpSkipsTheMainWindow)
{
    CKivoApp kivo(hooks);
    // The request arrives before InitInstance and has to be remembered until then. The exit still
    // saves and sets the marker as after a normal run.
    kivo.RequestEnd();
    kivo.InitInstance();
    EXPECT_FALSE(shownMessage.has_value());
    kivo.ExitInstance();
    EXPECT_TRUE(configText().contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n")));
}

TEST_F(KivoAppStart, AnEndRequestedInTheMainWindowClosesItsWindows)
{
    int closes = 0;
    hooks.closeWindows = [&closes] { ++closes; };
    // The callback is stored before the application exists, so it reaches the object through this
    // pointer, which is filled in before InitInstance can call it.
    CKivoApp* running = nullptr;
    insideMainWindow = [&running] { running->RequestEnd(); };
    CKivoApp kivo(hooks);
    running = &kivo;
    kivo.InitInstance();
    kivo.ExitInstance();
    // Exactly one close is expected, although ExitInstance follows the request.
    EXPECT_EQ(closes, 1);
}

TEST_F(KivoAppStart, ASecondInstanceTouchesNothingAndActivatesTheFirst)
{
    int activations = 0;
    hooks.activateMainWindow = [&activations] { ++activations; };
    bool secondWasSecond = false;
    QStringList dataBefore;
    insideMainWindow = [&] {
        dataBefore = QDir(home.dataHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // A copy with the same instance folder, so the second application meets the first one.
        // Only its window hook is replaced, to fail the test if it ever runs.
        KivoAppHooks secondHooks = hooks;
        secondHooks.runMainWindow = [](const QString&, int) { ADD_FAILURE() << "a second instance runs no window"; };
        CKivoApp second(secondHooks);
        EXPECT_FALSE(second.InitInstance());
        secondWasSecond = second.SecondInstance == 1;
        EXPECT_EQ(second.ExitInstance(), 0);
        // The first instance hears the request through its event loop.
        QEventLoop loop;
        // Ends the wait after five seconds, so a lost request shows up as a wrong count instead of
        // a hanging test.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        QTimer poll;
        // The activation arrives as a plain callback that cannot end this loop, so the counter is
        // looked at every 10 ms.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (activations > 0)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
    };
    runProgram();

    EXPECT_TRUE(secondWasSecond);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(dataBefore.isEmpty());
}

TEST_F(KivoAppStart, ASecondInstanceWritesNoFile)
{
    // Holds the place of the first instance without a whole application, which would write files
    // of its own. Whatever appears in the home folder must then come from the second one.
    SingleInstance first(hooks.instanceFolder);
    ASSERT_TRUE(first.Start());

    CKivoApp second(hooks);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.SecondInstance, 1);
    EXPECT_EQ(second.ExitInstance(), 0);

    EXPECT_FALSE(shownMessage.has_value());
    EXPECT_TRUE(QDir(home.dataHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(home.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(KivoAppStart, FontsComeFromTheMakersSite)
{
    home.tree().writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                          Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://fonts.test/\"\r\n")));
    QStringList asked; // by the worker; read after the exit joined it
    // Atomic because the worker counts while the main window callback reads it. The address is
    // stored before the count goes up.
    std::atomic<int> downloads{0};
    hooks.downloadFonts = true;
    // Reports failure each time, so the second request also shows that one failed font does not
    // stop the rest.
    hooks.fontDownloader = [&](const QString& address, const QString&, const std::atomic<bool>&) {
        asked << address;
        ++downloads;
        return false;
    };
    insideMainWindow = [&downloads] {
        // Keeps the main window open until both requests were made, for about ten seconds at most;
        // closing earlier could end the worker before its second font.
        for (int waited = 0; downloads < 2 && waited < 10000; waited += 10)
            QThread::msleep(10);
    };

    runProgram();

    EXPECT_EQ(asked, (QStringList{QStringLiteral("https://fonts.test/assets/fonts/BRITANIC.TTF"),
                                  QStringLiteral("https://fonts.test/assets/fonts/teen-normal.ttf")}));
}

} // namespace
