// Damaged database files: each is refused with the program's message (or,
// where nothing is lost, read whole), the store keeps what it held, and
// neither "kivo.dat" nor the last known good copy is written over.
#include "collection/DatabaseKeptFiles.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseObjectForm.h"
#include "collection/DatabaseTextBuilder.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <string>
#include <vector>

namespace {

const QString kDamagedMessage =
    QStringLiteral("The database is damaged. KIVO will try to load the last known good database.");
const QString kTooNewMessage =
    QStringLiteral("Incompatible database found. Unable to read.\n\rPlease update to the latest version of KIVO.");

struct DamagedFile
{
    std::string name;
    QByteArray bytes;
};

QByteArray Utf16Bytes(const QString& text) // without a byte-order mark
{
    return DbFileBytes(text).mid(2);
}

// The text of a file's bytes (byte-order mark and UTF-16 little-endian).
QString TextOfFile(const QByteArray& bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

QString StoreText()
{
    const MovieStore& s = Store();
    return BuildDatabaseText(s, WholeStoreSelection(s));
}

// The golden file's text cut just before each of its top-level keys, and
// just before its closing line.
std::vector<DamagedFile> CutsAtTopLevelKeys(const QString& text)
{
    std::vector<DamagedFile> cuts;
    qsizetype at = 0;
    while ((at = text.indexOf(QStringLiteral("\r\n    \""), at)) >= 0) {
        at += 2;
        const QString key = text.mid(at + 5, text.indexOf(u'"', at + 5) - at - 5);
        cuts.push_back({"cut before " + key.toStdString(), DbFileBytes(text.left(at))});
    }
    cuts.push_back({"closing line missing", DbFileBytes(text.left(text.lastIndexOf(u'}')))});
    return cuts;
}

} // namespace

class DamagedDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        golden = DbTextFromNotation(ReadGoldenNotation("small-v80.txt"));
        BuildSmallStore();
        DatabaseModified = 0;
        goodCopyPath = DataFolder() + QStringLiteral("/lastknowngood.dat");
        ASSERT_EQ(WriteDatabase(goodCopyPath, true, false), DatabaseSaveStatus::Saved);
        goodCopy = ReadBytes(goodCopyPath);
        storeBefore = StoreText();
    }

    // Loads the bytes as "kivo.dat" the way the main window opens it and
    // checks that nothing was taken from it and nothing written over.
    void ExpectRefused(const QByteArray& bytes, const QString& message)
    {
        WriteBytes(DatabasePath(), bytes);
        QFile::remove(DamagedCopyPath());
        messages.clear();
        EXPECT_FALSE(LoadDatabase(DatabasePath(), true, false, false));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], message);
        EXPECT_EQ(LoadingDatabase, 0);
        EXPECT_EQ(StoreText(), storeBefore) << "a refused file changed the store";
        EXPECT_EQ(ReadBytes(DatabasePath()), bytes) << "the refused file was written over";
        EXPECT_EQ(ReadBytes(goodCopyPath), goodCopy) << "the good copy was written over";
    }

    QString DamagedCopyPath() const { return DataFolder() + QStringLiteral("/damaged.dat"); }

    QString golden;
    QString goodCopyPath;
    QByteArray goodCopy;
    QString storeBefore;
};

TEST_F(DamagedDatabaseTest, ACutOrUnclosedFileIsRefusedAndKeptAsDamagedCopy)
{
    const std::vector<DamagedFile> cuts = CutsAtTopLevelKeys(golden);
    ASSERT_GE(cuts.size(), 14u); // "version" to "composers", and the closing line
    for (const DamagedFile& cut : cuts) {
        SCOPED_TRACE(cut.name);
        ExpectRefused(cut.bytes, kDamagedMessage);
        EXPECT_EQ(ReadBytes(DamagedCopyPath()), cut.bytes);
    }
}

TEST_F(DamagedDatabaseTest, CutsInsideAMovieAndBrokenSectionedFilesAreRefused)
{
    const qsizetype plot = golden.indexOf(QStringLiteral("Line one"));
    const std::vector<DamagedFile> files = {
        {"cut inside a value", DbFileBytes(golden.left(plot + 4))},
        {"movie array never closed", DbFileBytes(QString(golden).replace(QStringLiteral("    }],\r\n"), QStringLiteral("    },\r\n")))},
        {"an empty file", QByteArray()},
        {"only the byte-order mark", QByteArray("\xFF\xFE", 2)},
        {"one brace", DbFileBytes(QStringLiteral("{"))},
        {"sectioned without its end marker",
         QStringLiteral("[V60]\r\n[Movies]\r\n\x1d\r\nTitle\r\n[Actors]\r\n[Directors]\r\n").toUtf8()},
        {"no header and no end marker", QByteArray("just some words\r\n")},
    };
    for (const DamagedFile& file : files) {
        SCOPED_TRACE(file.name);
        ExpectRefused(file.bytes, kDamagedMessage);
    }
}

TEST_F(DamagedDatabaseTest, WrongByteOrderMarksAreRefused)
{
    const QByteArray littleEndian = Utf16Bytes(golden);
    QByteArray bigEndian;
    for (qsizetype i = 0; i + 1 < littleEndian.size(); i += 2)
        bigEndian.append(littleEndian[i + 1]).append(littleEndian[i]);
    const std::vector<DamagedFile> files = {
        {"UTF-16LE text under a big-endian mark", QByteArray("\xFE\xFF", 2) + littleEndian},
        {"UTF-16LE text under a UTF-8 mark", QByteArray("\xEF\xBB\xBF", 3) + littleEndian},
        {"UTF-16LE text without a mark", littleEndian},
        {"half a mark", QByteArray("\xFF", 1) + littleEndian},
        // Files are UTF-16 little-endian or UTF-8; the program never wrote
        // big-endian ones.
        {"UTF-16BE text under its own mark", QByteArray("\xFE\xFF", 2) + bigEndian},
    };
    for (const DamagedFile& file : files) {
        SCOPED_TRACE(file.name);
        ExpectRefused(file.bytes, kDamagedMessage);
    }
}

TEST_F(DamagedDatabaseTest, AnOddByteCountLosesOnlyTheLastHalfCharacter)
{
    // A stray last byte after the whole text: the file is read whole.
    WriteBytes(DatabasePath(), DbFileBytes(golden) + QByteArray("\x7F", 1));
    ASSERT_TRUE(LoadDatabase(DatabasePath(), false, false, false));
    EXPECT_EQ(Store().SlotCount(), 4);
    EXPECT_TRUE(messages.isEmpty());

    // Cut at an odd byte in the middle: refused.
    ClearAllRecords();
    BuildSmallStore();
    const QByteArray whole = DbFileBytes(golden);
    ExpectRefused(whole.left(whole.size() / 2 | 1), kDamagedMessage);
}

TEST_F(DamagedDatabaseTest, VersionsFromTheFutureAreRefusedAndNeverSavedOver)
{
    for (const char* version : {"81", "2147483647", "2147483648", "99999999999999999999", "+81", "0081"}) {
        SCOPED_TRACE(version);
        QString text = golden;
        text.replace(QStringLiteral("\"version\": \"80\""), QStringLiteral("\"version\": \"%1\"").arg(QLatin1String(version)));
        ForgetKeptDatabaseFiles();
        ExpectRefused(DbFileBytes(text), kTooNewMessage);
        EXPECT_EQ(SaveDatabase(DatabasePath(), false, false), 0);
        EXPECT_EQ(ReadBytes(DatabasePath()), DbFileBytes(text));
    }
    const QString sectioned = QStringLiteral("[V4294967297]\r\n[Movies]\r\n[Actors]\r\n[TheEnd]\r\n");
    ExpectRefused(sectioned.toUtf8(), kTooNewMessage);
}

TEST_F(DamagedDatabaseTest, HugeNumbersAreClampedNotWrapped)
{
    QString text = golden;
    // Running time, movie id, IMDb votes, file size and the hex ratings far
    // beyond 32 bits; the Top 250 place and a cast entry too.
    text.replace(QStringLiteral("\u001e125\u001e"), QStringLiteral("\u001e99999999999999\u001e"));
    text.replace(QStringLiteral("\u001e17\u001e\u001e0\""), QStringLiteral("\u001e99999999999\u001e\u001e0\""));
    text.replace(QStringLiteral("\"4B\u001e50\u001e7D3\u001e186AD\u001e108"),
                 QStringLiteral("\"FFFFFFFFFFFF\u001e-FFFFFFFFF\u001e7D3\u001e186AD\u001e108"));
    text.replace(QStringLiteral("1234567|5"), QStringLiteral("1234567|-99999999999"));
    text.replace(QStringLiteral("\u001e12345\u001e4096\u001e"), QStringLiteral("\u001e99999999999\u001e-99999999999\u001e"));
    text.replace(QStringLiteral("\"0,10000001\u001e"), QStringLiteral("\"0,99999999999,10000001\u001e"));
    WriteBytes(DatabasePath(), DbFileBytes(text));
    ASSERT_TRUE(LoadDatabase(DatabasePath(), false, false, false));
    const MovieStore& s = Store();
    ASSERT_EQ(s.SlotCount(), 4);
    EXPECT_EQ(s.runningTime.Signed(0), 2147483647);
    EXPECT_EQ(s.movieId[0], 2147483647u);
    EXPECT_EQ(s.top250.Signed(0), -2147483647 - 1);
    EXPECT_EQ(s.imdbVotes.Signed(0), 2147483647);
    EXPECT_EQ(s.fileSize.Signed(0), -2147483647 - 1);
    EXPECT_EQ(s.imdbRating[0], 2147483647u); // 1000 and more are kept
    EXPECT_EQ(s.userRating[0], 100u);
    EXPECT_EQ(s.cast[0], QStringLiteral("0,10000001")); // the entry beyond the actors is dropped
    EXPECT_EQ(DatabaseModified, 1);

    // The next movie gets an id that no movie holds.
    const int added = AppendDefaultRecord();
    for (int i = 0; i < added; ++i)
        EXPECT_NE(s.movieId[added], s.movieId[i]);
}

TEST_F(DamagedDatabaseTest, DeepNestingIsReadWithoutRecursion)
{
    const QString deep = QString(200000, u'{') + QString(200000, u'}');
    const QString brackets = QString(200000, u'[') + QString(200000, u']');
    QElapsedTimer timer;
    timer.start();

    // Inside a value (escaped as the writer would, and raw).
    QString inPlot = golden;
    inPlot.replace(QStringLiteral("Line one"), QString(deep).replace(u'{', QStringLiteral("<CB>")).replace(u'}', QStringLiteral("<CCB>")));
    WriteBytes(DatabasePath(), DbFileBytes(inPlot));
    ASSERT_TRUE(LoadDatabase(DatabasePath(), false, false, false));
    EXPECT_EQ(Store().plot[0].size(), 2 * 200000 + 2 + QStringLiteral("Line two").size());

    ClearAllRecords();
    BuildSmallStore();
    for (const QString& nest : {deep, brackets}) {
        QString raw = golden;
        raw.replace(QStringLiteral("\"plot\": \"Line one"), QStringLiteral("\"plot\": \"") + nest);
        WriteBytes(DatabasePath(), DbFileBytes(raw));
        messages.clear();
        const bool loaded = LoadDatabase(DatabasePath(), false, false, false);
        EXPECT_EQ(LoadingDatabase, 0);
        if (!loaded) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0], kDamagedMessage);
            EXPECT_EQ(StoreText(), storeBefore);
        }
        ClearAllRecords();
        BuildSmallStore();
        // A whole file of nothing but nesting.
        ExpectRefused(DbFileBytes(nest), kDamagedMessage);
    }
    EXPECT_LT(timer.elapsed(), 60000);
}

// The movie array is judged from its braces, found in parts on all cores:
// split into many parts, whole, cut and broken arrays are judged as in one
// run, objects and all (the text's outline, its keys, braces and array ends,
// is found in one pass in parts).
TEST_F(DamagedDatabaseTest, TheMovieArrayIsJudgedInPartsAsInOneRun)
{
    QString longGolden = golden;
    longGolden.insert(longGolden.indexOf(QStringLiteral("Line one")), QString(70000, u'x'));
    const qsizetype firstMovie = golden.indexOf(QStringLiteral("\"movies\""));
    const qsizetype arrayEnd = golden.indexOf(QStringLiteral("}],"), firstMovie);
    ASSERT_GT(firstMovie, 0);
    ASSERT_GT(arrayEnd, firstMovie);
    std::vector<std::pair<std::string, QString>> texts = {
        {"whole", golden},
        {"whole with a long plot", longGolden},
        {"a brace between two objects", QString(golden).replace(QStringLiteral("},\r\n"), QStringLiteral("},{}}\r\n"))},
        {"a closing brace between every two movies",
         QString(golden).replace(QStringLiteral("\r\n    }, {"), QStringLiteral("\r\n    }, }, {"))},
        {"closing braces between the first two movies",
         QString(golden).insert(golden.indexOf(QStringLiteral("\r\n    }, {"), firstMovie) + 8, QStringLiteral("} } "))},
        {"an opening brace inside an object", QString(golden).insert(golden.indexOf(QStringLiteral("Line one")), u'{')},
        {"the last object never closed", QString(golden).remove(arrayEnd, 1)},
        {"the array never closed", QString(golden).replace(QStringLiteral("    }],\r\n"), QStringLiteral("    },\r\n"))},
        {"the array never closed, with a long plot",
         QString(longGolden).replace(QStringLiteral("    }],\r\n"), QStringLiteral("    },\r\n"))},
        {"words between two objects", QString(golden).replace(QStringLiteral("},\r\n"), QStringLiteral("}, and\r\n"))},
    };
    for (const DamagedFile& cut : CutsAtTopLevelKeys(golden))
        texts.emplace_back(cut.name, TextOfFile(cut.bytes));
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        const MovieObjectSpans whole = FindMovieObjects(text);
        ParallelPartMinimumOverride().Set(1);
        const MovieObjectSpans parts = FindMovieObjects(text);
        ParallelPartMinimumOverride().Set(std::nullopt);
        EXPECT_EQ(parts.keyFound, whole.keyFound);
        EXPECT_EQ(parts.closed, whole.closed);
        EXPECT_EQ(parts.objects, whole.objects);
    }
}
