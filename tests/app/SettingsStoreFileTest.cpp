// Reading and writing "kivo.cfg": encodings, damaged files, the documents
// fallback and write failures.
#include "app/AppMessageBox.h"
#include "app/Folders.h"
#include "app/SettingsStore.h"
#include "tests/app/support/IsolatedHome.h"
#include "tests/app/support/QtPrinters.h"
#include "tests/app/support/TextFixtures.h"
#include "tests/support/FileMode.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kConfig = QStringLiteral("data/KIVO/kivo.cfg");

// Captures every message the shell shows while it lives.
class MessageCapture
{
public:
    MessageCapture()
    {
        m_previous = SetAppMessageBoxHandler([this](const QString& text, unsigned style) {
            messages.append(text);
            styles.append(style);
            return 1;
        });
    }
    ~MessageCapture() { SetAppMessageBoxHandler(m_previous); }

    QStringList messages;
    QList<unsigned> styles;

private:
    AppMessageBoxHandler m_previous;
};

class SettingsStoreFileTest : public ::testing::Test
{
protected:
    int setting(const char* key) { return GetSettingInt(QStringLiteral("Settings"), QString::fromLatin1(key), -1); }

    IsolatedHome home;
};

TEST_F(SettingsStoreFileTest, ConfigurationFolderOfAnInstalledProgram)
{
    EXPECT_TRUE(IsInstalledUnderProgramFiles());
    EXPECT_EQ(GetConfigFolder(), home.configFolder());
}

TEST_F(SettingsStoreFileTest, PortableProgramKeepsItsConfigurationBesideIt)
{
    const QString program = home.useProgramFolder(true);
    EXPECT_EQ(GetConfigFolder(), program);
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("A"), 1);
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("/kivo.cfg")));
}

TEST_F(SettingsStoreFileTest, ReadsUtf8AndBareLineFeeds)
{
    home.tree().writeFile(kConfig, QByteArray("[Settings]\nA=1\nB = 2\n"));
    EXPECT_EQ(setting("A"), 1);
    EXPECT_EQ(setting("B"), 2);
    EXPECT_EQ(SettingsStoreText(), QStringLiteral("[Settings]\r\nA=1\r\nB = 2\r\n"));
}

TEST_F(SettingsStoreFileTest, ReadsUtf8WithByteOrderMark)
{
    home.tree().writeFile(kConfig, Utf8WithBom(QStringLiteral("[Paths]\r\nName = \"Ça va\"\r\n")));
    EXPECT_EQ(GetSettingString(QStringLiteral("Paths"), QStringLiteral("Name"), QString()), QStringLiteral("Ça va"));
}

TEST_F(SettingsStoreFileTest, LoadsOnceAndIgnoresLaterChangesToTheFile)
{
    home.tree().writeFile(kConfig, Utf16LeWithBom(QStringLiteral("[Settings]\r\nA = 1\r\n")));
    EXPECT_EQ(setting("A"), 1);
    home.tree().writeFile(kConfig, Utf16LeWithBom(QStringLiteral("[Settings]\r\nA = 2\r\n")));
    EXPECT_EQ(setting("A"), 1);
}

TEST_F(SettingsStoreFileTest, TruncatedUtf16KeepsWhatIsWhole)
{
    QByteArray bytes = Utf16LeWithBom(QStringLiteral("[Settings]\r\nA = 1\r\nB = 23"));
    bytes.chop(1); // odd byte count, the last character cut in half
    home.tree().writeFile(kConfig, bytes);
    EXPECT_EQ(setting("A"), 1);
    EXPECT_EQ(setting("B"), 2);
}

TEST_F(SettingsStoreFileTest, BinaryGarbageGivesDefaultsAndIsReplacedOnSave)
{
    QByteArray garbage;
    QRandomGenerator random(1234);
    for (int i = 0; i < 4096; ++i)
        garbage.append(char(random.bounded(256)));
    garbage[0] = char(0xFF);
    garbage[1] = char(0xFE);
    home.tree().writeFile(kConfig, garbage);
    EXPECT_EQ(setting("Language"), -1);
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("Language"), 4);
    ASSERT_TRUE(SaveSettingsFile());
    ResetSettingsStore();
    EXPECT_EQ(setting("Language"), 4);
    // The unreadable file is kept aside, byte for byte.
    EXPECT_EQ(home.tree().readFile(kConfig + QStringLiteral(".damaged")), garbage);
}

TEST_F(SettingsStoreFileTest, TwiceExportAsCsvIsDiscardedButKeptAside)
{
    const QByteArray damaged = Utf16LeWithBom(
        QStringLiteral("[Settings]\r\nLanguage = 3\r\nExportAsCSV = 1\r\n[Settings]\r\nExportAsCSV = 1\r\n"));
    home.tree().writeFile(kConfig, damaged);
    EXPECT_EQ(setting("Language"), -1);
    EXPECT_TRUE(SettingsStoreText().isEmpty());
    EXPECT_EQ(home.tree().readFile(kConfig + QStringLiteral(".damaged")), damaged);
}

TEST_F(SettingsStoreFileTest, OnceExportAsCsvIsKept)
{
    home.tree().writeFile(kConfig, Utf16LeWithBom(QStringLiteral("[Settings]\r\nExportAsCSV = 1\r\nexportascsv = 2\r\n")));
    EXPECT_EQ(setting("ExportAsCSV"), 1);
    EXPECT_FALSE(QFile::exists(home.tree().path(kConfig + QStringLiteral(".damaged"))));
}

TEST_F(SettingsStoreFileTest, SaveWritesUtf16WithByteOrderMark)
{
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("SuccessfullyEnded"), 1);
    SetSettingString(QStringLiteral("Paths"), QStringLiteral("Backups"), QStringLiteral("/home/ä"));
    MessageCapture capture;
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_EQ(home.tree().readFile(kConfig), Utf16LeWithBom(SettingsStoreText()));
    EXPECT_EQ(SettingsStoreText(),
              QStringLiteral("[Settings]\r\nSuccessfullyEnded = 1\r\n\r\n[Paths]\r\nBackups = \"/home/ä\"\r\n"));
}

// kivo.cfg holds the web sources' keys, the TheTVDB PIN and the proxy
// password: it, the copy kept of a damaged one, and the folders made for
// it and for the data are the owner's alone, whatever the umask lets be.
TEST_F(SettingsStoreFileTest, TheConfigurationAndItsCopiesAreTheOwnersAlone)
{
    const mode_t umaskBefore = ::umask(022);
    const auto mode = [this](const QString& relative) { return FileMode(home.tree().path(relative)); };
    ASSERT_FALSE(QFile::exists(home.configFolder()));
    SetSettingString(QStringLiteral("Settings"), QStringLiteral("TheMovieDbKey"), QStringLiteral("secret"));
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_EQ(mode(QStringLiteral("data/KIVO")), 0700);
    EXPECT_EQ(mode(kConfig), 0600);

    // A file written by an earlier version, readable by all and damaged:
    // the copy kept aside and the file written anew are private.
    ResetSettingsStore();
    home.tree().writeFile(kConfig, Utf16LeWithBom(QStringLiteral("[Settings]\r\nExportAsCSV = 1\r\nExportAsCSV = 1\r\n")));
    ASSERT_EQ(::chmod(QFile::encodeName(home.tree().path(kConfig)).constData(), 0644), 0);
    EXPECT_EQ(setting("ExportAsCSV"), -1);
    EXPECT_EQ(mode(kConfig + QStringLiteral(".damaged")), 0600);
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_EQ(mode(kConfig), 0600);

    // A data folder that the program makes is private too.
    SetDatabasePathOverride(home.tree().path(QStringLiteral("chosen/KIVO")));
    ResetFolderCache();
    EXPECT_EQ(GetDataFolder(), home.tree().path(QStringLiteral("chosen/KIVO")));
    EXPECT_EQ(mode(QStringLiteral("chosen/KIVO")), 0700);
    SetDatabasePathOverride(QString());
    ResetFolderCache();
    ::umask(umaskBefore);
}

TEST_F(SettingsStoreFileTest, DocumentsFolderFileIsReadAndTakenOverOnSave)
{
    const QByteArray old = Utf16LeWithBom(QStringLiteral("[Settings]\r\nLanguage = 7\r\n"));
    home.tree().writeFile(QStringLiteral("home/Documents/KIVO/kivo.cfg"), old);
    EXPECT_EQ(setting("Language"), 7);
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_EQ(home.tree().readFile(kConfig), old);
    EXPECT_EQ(home.tree().readFile(QStringLiteral("home/Documents/KIVO/kivo.cfg")), old);
}

// A write that cannot happen: the message of the store with the path, false,
// the text kept in memory and the old file untouched.
void expectFailedSave(const QString& expectedPath)
{
    MessageCapture capture;
    EXPECT_FALSE(SaveSettingsFile());
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_EQ(capture.messages[0], QStringLiteral("Unable to write configuration file ") + expectedPath);
    EXPECT_EQ(capture.styles[0], 16u);
}

TEST_F(SettingsStoreFileTest, UnwritableFolderReportsAndKeepsTheOldFile)
{
    const QByteArray old = Utf16LeWithBom(QStringLiteral("[Settings]\r\nLanguage = 7\r\n"));
    home.tree().writeFile(kConfig, old);
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("Language"), 8);
    const QString expectedMessage = QStringLiteral("Unable to write configuration file ") + home.configFolder()
                                    + QStringLiteral("/kivo.cfg");
    // The save runs where the folder is read-only; its outcome comes back as
    // the child's exit status.
    const ReadOnlyRun run = RunWithReadOnlyFolder(home.configFolder(), [&] {
        MessageCapture capture;
        const bool saved = SaveSettingsFile();
        return !saved && capture.messages == QStringList{expectedMessage} && capture.styles.value(0) == 16u
               && setting("Language") == 8;
    });
    if (run == ReadOnlyRun::Unavailable)
        GTEST_SKIP() << "no read-only folder can be made here";
    EXPECT_EQ(run, ReadOnlyRun::Passed) << "a failed save reports, returns false and keeps the new value";
    EXPECT_EQ(home.tree().readFile(kConfig), old);
}

TEST_F(SettingsStoreFileTest, BlockedFolderReportsAndKeepsTheOldFile)
{
    // A file where the configuration folder should be: no write can succeed,
    // whoever runs the test. The old configuration lies in the documents folder.
    home.tree().writeFile(QStringLiteral("data/KIVO"), QByteArray("not a folder"));
    const QByteArray old = Utf16LeWithBom(QStringLiteral("[Settings]\r\nLanguage = 7\r\n"));
    home.tree().writeFile(QStringLiteral("home/Documents/KIVO/kivo.cfg"), old);
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("Language"), 8);
    expectFailedSave(home.configFolder() + QStringLiteral("/kivo.cfg"));
    EXPECT_EQ(home.tree().readFile(QStringLiteral("home/Documents/KIVO/kivo.cfg")), old);
    EXPECT_EQ(home.tree().readFile(QStringLiteral("data/KIVO")), QByteArray("not a folder"));
    EXPECT_EQ(setting("Language"), 8);
}

} // namespace
