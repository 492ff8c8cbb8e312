// The database read ahead of its start-up load: taken only for the same,
// unchanged file, and a load that takes it fills the store as a load that
// reads the file itself.
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseReadAhead.h"
#include "collection/DatabaseTextBuilder.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <future>

namespace {
class DatabaseReadAheadTest : public DatabaseTest
{
protected:
    void TearDown() override
    {
        DropDatabaseReadAhead();
        DatabaseTest::TearDown();
    }

    DatabaseLoadResult Load(const QString& path)
    {
        DatabaseLoadRequest request;
        request.path = path;
        return LoadDatabaseFile(request);
    }

    // The whole store as the text a save would write.
    static QString StoreText() { return BuildDatabaseText(Store(), WholeStoreSelection(Store())); }

    // A copy of the golden file with its first title changed.
    static QString OtherNotation()
    {
        QString notation = ReadGoldenNotation("small-v80.txt");
        notation.replace(QStringLiteral("The Movie"), QStringLiteral("Another Movie"));
        return notation;
    }
};

TEST_F(DatabaseReadAheadTest, ALoadThatTakesTheReadAheadFillsTheStoreAsOneThatReadsTheFile)
{
    // Small parts, so the outline and the decode take their split way.
    ParallelPartMinimumOverride().Set(2);
    WriteDatabaseNotation(DatabasePath(), ReadGoldenNotation("small-v80.txt"));
    ASSERT_EQ(Load(DatabasePath()).status, DatabaseLoadStatus::Loaded);
    const QString read = StoreText();

    StartDatabaseReadAhead(DatabasePath());
    const std::unique_ptr<JudgedDatabaseText> judged = TakeDatabaseReadAhead(DatabasePath());
    ASSERT_TRUE(judged);
    EXPECT_TRUE(judged->whole);
    EXPECT_EQ(judged->version, 80);
    EXPECT_FALSE(TakeDatabaseReadAhead(DatabasePath())) << "a read-ahead is taken once";

    ClearAllRecords();
    StartDatabaseReadAhead(DatabasePath());
    ASSERT_EQ(Load(DatabasePath()).status, DatabaseLoadStatus::Loaded);
    EXPECT_FALSE(TakeDatabaseReadAhead(DatabasePath())) << "the load took it";
    EXPECT_EQ(StoreText(), read);
    ParallelPartMinimumOverride().Set(std::nullopt);
}

// Whatever happened to the file after it was read ahead, the load reads the
// file that is there then.
TEST_F(DatabaseReadAheadTest, AFileChangedOrReplacedAfterTheReadAheadIsReadAnew)
{
    WriteDatabaseNotation(DatabasePath(), OtherNotation());
    ASSERT_EQ(Load(DatabasePath()).status, DatabaseLoadStatus::Loaded);
    const QString other = StoreText();
    const QByteArray newer = DbFileBytes(DbTextFromNotation(OtherNotation()));

    struct Case
    {
        const char* what;
        std::function<void(const QString& path)> change;
    };
    const Case cases[] = {
        {"another file put in its place",
         [&](const QString& path) {
             WriteBytes(path + QStringLiteral(".new"), newer);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path));
         }},
        {"written over in place",
         [&](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             ASSERT_EQ(file.write(newer), newer.size());
         }},
    };
    for (const Case& c : cases) {
        WriteDatabaseNotation(DatabasePath(), ReadGoldenNotation("small-v80.txt"));
        std::promise<void> read;
        DatabaseReadAheadDoneHook().Set([&read] { read.set_value(); });
        StartDatabaseReadAhead(DatabasePath());
        ASSERT_EQ(read.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
        DatabaseReadAheadDoneHook().Set(std::nullopt);
        c.change(DatabasePath());
        ClearAllRecords();
        ASSERT_EQ(Load(DatabasePath()).status, DatabaseLoadStatus::Loaded) << c.what;
        EXPECT_EQ(StoreText(), other) << c.what;
    }
}

TEST_F(DatabaseReadAheadTest, ItIsTakenForTheSameFileOnly)
{
    WriteDatabaseNotation(DatabasePath(), ReadGoldenNotation("small-v80.txt"));
    const QString elsewhere = QFileInfo(DatabasePath()).absolutePath() + QStringLiteral("/other.dat");
    WriteDatabaseNotation(elsewhere, ReadGoldenNotation("small-v80.txt"));
    EXPECT_FALSE(TakeDatabaseReadAhead(DatabasePath())) << "nothing was read ahead";
    StartDatabaseReadAhead(DatabasePath());
    EXPECT_FALSE(TakeDatabaseReadAhead(elsewhere));
    StartDatabaseReadAhead(QFileInfo(DatabasePath()).absolutePath() + QStringLiteral("/../")
                           + QFileInfo(DatabasePath()).dir().dirName() + QStringLiteral("/kivo.dat"));
    EXPECT_TRUE(TakeDatabaseReadAhead(DatabasePath())) << "another spelling of the same file";
    StartDatabaseReadAhead(QFileInfo(DatabasePath()).absolutePath() + QStringLiteral("/missing.dat"));
    EXPECT_FALSE(TakeDatabaseReadAhead(QFileInfo(DatabasePath()).absolutePath() + QStringLiteral("/missing.dat")));
}

// A damaged file read ahead is refused as one read by the load, and its
// damaged copy kept.
TEST_F(DatabaseReadAheadTest, ADamagedFileReadAheadIsRefusedAsDamaged)
{
    const QString text = DbTextFromNotation(ReadGoldenNotation("small-v80.txt"));
    WriteBytes(DatabasePath(), DbFileBytes(text.left(text.size() / 2)));
    StartDatabaseReadAhead(DatabasePath());
    EXPECT_EQ(Load(DatabasePath()).status, DatabaseLoadStatus::Damaged);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(DatabasePath()).absolutePath() + QStringLiteral("/damaged.dat")));
    EXPECT_EQ(Store().SlotCount(), 0);
}
} // namespace
