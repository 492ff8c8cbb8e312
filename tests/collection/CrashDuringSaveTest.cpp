// A save that is cut short by a crash never leaves a cut file: a helper
// program saves a large "kivo.dat" or "kivo.cfg" over and over and is
// killed with SIGKILL at random moments; after every kill the file is the
// last complete save or the one before it, and it loads whole.
#include "tests/collection/programs/SaveLoopMarkers.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include "app/SettingsStore.h"
#include "collection/DatabaseLoader.h"
#include "collection/MovieStore.h"
#include "platform/StandardFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <functional>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr int kKillsPerFile = 105;
constexpr int kMovies = 1000;
constexpr int kSettingKeys = 150;
// Kills land between the end of the helper's set-up and this many
// milliseconds later; a save takes a good part of that time.
constexpr int kLatestKillMs = 60;

QString helperProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/collection_SaveLoopChild");
}

// One run of the helper: started, killed after the delay; the generations
// it reported as saved.
struct KilledRun
{
    long long lastSaved = -1; // -1: none reported
    bool failed = false;      // the helper reported a failed save
    bool midSave = false;     // killed between "saving" and "saved"
};

KilledRun runAndKill(const QStringList& arguments, int delayMs)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(helperProgram(), arguments);
    if (!helper.waitForStarted(10000))
        throw std::runtime_error("the save-loop helper does not start");
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("ready\n")) {
        if (!helper.waitForReadyRead(10000) || waited.elapsed() > 20000)
            throw std::runtime_error("the save-loop helper does not get ready");
        output += helper.readAllStandardOutput();
    }
    QThread::msleep(static_cast<unsigned long>(delayMs));
    helper.kill(); // SIGKILL
    helper.waitForFinished(10000);
    output += helper.readAllStandardOutput();

    KilledRun run;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("saving ")) {
            run.midSave = true;
        } else if (line.startsWith("saved ")) {
            run.lastSaved = line.mid(6).toLongLong();
            run.midSave = false;
        } else if (line.startsWith("failed")) {
            run.failed = true;
        }
    }
    return run;
}

// Removes what killed saves may leave beside the file (unfinished
// temporary files), so that they do not pile up over the rounds.
void removeLeftovers(const QString& path)
{
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files))
        if (!name.endsWith(QStringLiteral(".damaged")))
            folder.remove(name);
}

class CrashDuringSaveTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(QFileInfo(helperProgram()).isExecutable()) << helperProgram().toStdString();
        seed = QRandomGenerator::global()->generate();
        random.seed(seed);
    }

    // The generation the file may hold after a kill: the one before the run
    // or the last reported, or the save that was under way when reported.
    static bool acceptable(long long found, long long before, const KilledRun& run)
    {
        const long long last = std::max(before, run.lastSaved);
        return found == last || found == last + 1;
    }

    // Starts the helper with the kind of file and its target, kills it
    // kKillsPerFile times at random moments while it saves, and after each
    // kill asks checkFile, which reads the file as the next start does, for
    // the generation mark the file holds (empty when the file is not whole).
    void KillWhileSaving(const QString& kind, const QString& target, int count, const QString& file,
                         int latestKillMs, const std::function<QString()>& checkFile)
    {
        SCOPED_TRACE("random seed " + std::to_string(seed));
        long long generation = -1;
        int midSave = 0;
        int changed = 0;
        for (int round = 0; round < kKillsPerFile; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // The first round waits for a complete first file.
            int delay = round == 0 ? 500 : random.bounded(latestKillMs);
            KilledRun run;
            for (;;) {
                run = runAndKill({kind, target, QString::number(generation + 1), QString::number(count)}, delay);
                if (round > 0 || run.lastSaved >= 0 || run.failed)
                    break;
                delay *= 2;
            }
            ASSERT_FALSE(run.failed);
            removeLeftovers(file);
            midSave += run.midSave ? 1 : 0;

            const QString mark = checkFile();
            ASSERT_TRUE(mark.startsWith(QStringLiteral("generation "))) << mark.toStdString();
            const long long found = mark.mid(QStringLiteral("generation ").size()).toLongLong();
            ASSERT_TRUE(acceptable(found, generation, run))
                << "found " << found << " before " << generation << " reported " << run.lastSaved;
            changed += found != generation ? 1 : 0;
            generation = found;
        }
        // The kills did land in the middle of saves, and between them.
        EXPECT_GT(midSave, kKillsPerFile / 4);
        EXPECT_GT(changed, 1);
        EXPECT_LT(changed, kKillsPerFile);
    }

    quint32 seed = 0;
    QRandomGenerator random;
};

TEST_F(CrashDuringSaveTest, KivoDatIsAlwaysTheOldOrTheNewWholeFile)
{
    const QString path = DatabasePath();
    KillWhileSaving(QStringLiteral("database"), path, kMovies, path, kLatestKillMs, [&] {
        DatabaseLoadRequest request;
        request.path = path;
        request.keepGoodCopy = true;
        const DatabaseLoadResult result = LoadDatabaseFile(request);
        const MovieStore& s = Store();
        EXPECT_EQ(result.status, DatabaseLoadStatus::Loaded);
        EXPECT_EQ(s.SlotCount(), kMovies);
        const QString mark = s.customGenres[0];
        EXPECT_EQ(s.composerNames.isEmpty() ? QString() : s.composerNames.last(), mark)
            << "the file holds parts of two saves";
        return ::testing::Test::HasFailure() ? QString() : mark;
    });
}

TEST_F(CrashDuringSaveTest, KivoCfgIsAlwaysTheOldOrTheNewWholeFile)
{
    const QString program = tree->path(QStringLiteral("program"));
    tree->writeFile(QStringLiteral("program/portable"), QByteArray());
    StandardFolders::SetProgramFolderOverride(program);
    const QString path = program + QStringLiteral("/kivo.cfg");
    KillWhileSaving(QStringLiteral("settings"), program, kSettingKeys, path, kLatestKillMs / 2, [&] {
        ResetSettingsStore(); // the next start
        const QString mark =
            GetSettingString(QStringLiteral("Bulk"), QString::fromLatin1(kBulkGenerationKey), QString());
        EXPECT_EQ(GetSettingString(QStringLiteral("Settings"), QString::fromLatin1(kSettingsGenerationKey), QString()),
                  mark)
            << "the file holds parts of two saves";
        EXPECT_FALSE(GetSettingString(QStringLiteral("Bulk"), QStringLiteral("Key0"), QString()).isEmpty());
        EXPECT_FALSE(GetSettingString(QStringLiteral("Bulk"), QStringLiteral("Key%1").arg(kSettingKeys - 1), QString())
                         .isEmpty());
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
        return ::testing::Test::HasFailure() ? QString() : mark;
    });
    ResetSettingsStore();
    StandardFolders::SetProgramFolderOverride(QString());
}

} // namespace
