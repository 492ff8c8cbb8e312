// The CSV and text writers over the fixture collection: golden files for a
// fixed column list, the CSV quoting table, the number column of a
// 1000-movie export, the separator setting " ," giving ";", and a target
// that cannot be written.
#include "exchange/CollectionExport.h"

#include "app/AppSettings.h"
#include "app/AppSettingsCodecs.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Fixture;

namespace {

// These tests check an export in its two steps: BuildExportText makes the whole text in memory and
// WriteExportFile puts it on disk as UTF-16. Some compare the written bytes with golden files from
// the source tree, others split the text into lines and check single cells. SetUp fills the shared
// store and the column list before each fixture test. NumberedMovies empties that store again, so
// row lists taken earlier no longer fit after it.
QString Golden(const QString& name)
{
    return QStringLiteral(KIVO_SOURCE_DIR "/tests/exchange/golden/") + name;
}

// A file that cannot be opened gives an empty array. ExpectGolden therefore asserts the write
// first, as two unreadable files would compare as equal.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CollectionExportTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        BuildFixtureCollection();
        Store().lastPlayed[TheEnd] = QStringLiteral("20230405");
        // The order is deliberately not ascending. Ids 11 and 5 keep width 0 and 99 lies beyond
        // the 64 widths, so the golden files also cover columns without a width.
        columns.ids = {0, 1, 2, 4, 11, 6, 20, 99, 5};
        // Widths are indexed by column id, not by position in ids: widths[20] belongs to id 20,
        // which stands seventh in the list.
        columns.widths = QVector<int>(64, 0);
        columns.widths[0] = 3;
        columns.widths[1] = 20;
        columns.widths[2] = 4;
        columns.widths[4] = 6;
        columns.widths[6] = 10;
        columns.widths[20] = 12;
    }

    // A collection of count movies "Movie 1", "Movie 2", ... numbered from 1.
    static RowArray NumberedMovies(int count)
    {
        ClearAllRecords();
        RowArray rows;
        for (int i = 0; i < count; ++i) {
            const int movie = AppendDefaultRecord();
            // Titles count from 1 while i counts from 0, so the last of 1000 movies is "Movie
            // 1000".
            Store().title[movie] = QStringLiteral("Movie %1").arg(i + 1);
            rows.append(movie);
        }
        return rows;
    }

    // The number and title columns, so many characters wide.
    static ExportColumns NumberAndTitle(int numberWidth, int titleWidth)
    {
        ExportColumns columns{{0, 1}, QVector<int>(64, 0)};
        columns.widths[0] = numberWidth;
        columns.widths[1] = titleWidth;
        return columns;
    }

    // Lists the slots that hold a title, in ascending order; slots with an empty title are left
    // out of the export.
    static RowArray Titled()
    {
        RowArray rows;
        for (int movie = 0; movie < Store().SlotCount(); ++movie)
            if (!Store().title[movie].isEmpty())
                rows.append(movie);
        return rows;
    }

    // Writes the export and compares it with its golden file; a differing
    // file is left in the build folder for a look.
    void ExpectGolden(ExportFormat format, const QString& name)
    {
        const QString path = tree->path(name);
        const ExportWriteResult result = WriteExportFile(path, BuildExportText(format, Titled(), columns, QChar(';')));
        // On failure this leaves only ExpectGolden, so the calling test still goes on to its next
        // golden file.
        ASSERT_TRUE(result.written) << result.error.toStdString();
        const QByteArray written = ReadBytes(path);
        const QByteArray expected = ReadBytes(Golden(name));
        if (written != expected) {
            QFile out(QString::fromLocal8Bit(qgetenv("KIVO_BUILD_DIR")) + QStringLiteral("/") + name);
            if (out.open(QIODevice::WriteOnly))
                out.write(written);
        }
        EXPECT_EQ(written, expected) << name.toStdString();
    }

    ExportColumns columns;
};

TEST_F(CollectionExportTest, CsvAndTextMatchTheirGoldenFiles)
{
    ExpectGolden(ExportFormat::Csv, QStringLiteral("fixture.csv"));
    ExpectGolden(ExportFormat::Text, QStringLiteral("fixture.txt"));
}

TEST_F(CollectionExportTest, FilesAreUtf16WithMarkAndEveryLineEndsInCrLf)
{
    const QString text = BuildExportText(ExportFormat::Csv, Titled(), columns, QChar(';'));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // One line for each movie plus the header line.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1 + Titled().size());
    // Equal counts mean that each line feed belongs to a CR LF pair.
    EXPECT_EQ(text.count(QChar('\n')), text.count(QStringLiteral("\r\n"))) << "no bare line feeds: the comment's break is a blank";
    const QString path = tree->path(QStringLiteral("out.csv"));
    ASSERT_TRUE(WriteExportFile(path, text).written);
    const QByteArray bytes = ReadBytes(path);
    // FF FE is the byte order mark of little-endian UTF-16. It is asserted because the next line
    // skips two bytes without looking at them.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The mark is left out and two bytes make one unit, so a file of 12 bytes gives (12 - 2) / 2 =
    // 5 units.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2), text);
}

TEST(QuoteCsvFieldTest, QuotesOnlyTextsHoldingTheSeparatorOrAQuote)
{
    // Quotes inside a quoted cell are doubled and the cell gets one more at each end, so a lone
    // quote becomes four. "a, b" appears twice because the separator in use decides whether it is
    // quoted. Outer blanks are kept, and an empty text stays empty instead of becoming a pair of
    // quotes.
    const struct
    {
        const char16_t* text;
        char16_t separator;
        const char16_t* cell;
    } cases[] = {
        {u"Love; Actually", u';', u"\"Love; Actually\""},
        {u"Say \"Hi\"", u';', u"\"Say \"\"Hi\"\"\""},
        {u"\"Heat\"", u';', u"\"\"\"Heat\"\"\""},
        {u"\"", u';', u"\"\"\"\""},
        {u"x;\"y\"", u';', u"\"x;\"\"y\"\"\""},
        {u"a, b", u';', u"a, b"},
        {u"a, b", u',', u"\"a, b\""},
        {u"  blanks  ", u';', u"  blanks  "},
        {u"", u';', u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteCsvField(QString::fromUtf16(c.text), QChar(c.separator)), QString::fromUtf16(c.cell))
            << QString::fromUtf16(c.text).toStdString();
}

TEST_F(CollectionExportTest, NumberColumnIsAtLeastFourWideAboveNineHundredNinetyNineMovies)
{
    RowArray rows = NumberedMovies(1000);
    // The asked number width of 2 is raised to 4 for 1000 movies. With one blank and a title width
    // of 3, a line is 4 + 1 + 3 = 8 characters long.
    const ExportColumns numberAndTitle = NumberAndTitle(2, 3);
    const QStringList text = BuildExportText(ExportFormat::Text, rows, numberAndTitle, QChar(';'))
                                 .split(QStringLiteral("\r\n"));
    // Header cut to the widths, the rule as long as the header.
    EXPECT_EQ(text[0].size(), 4 + 1 + 3);
    EXPECT_EQ(text[1], QString(8, QChar('-')));
    EXPECT_EQ(text[2], QStringLiteral("1    Mov"));
    // The header and the rule take indexes 0 and 1, so movie n stands at index n + 1.
    EXPECT_EQ(text[1001], QStringLiteral("1000 Mov"));
    // With 999 movies the longest number has three digits, so the column becomes 3 wide, still
    // more than the 2 asked for.
    rows.items().resize(999);
    const QStringList fewer = BuildExportText(ExportFormat::Text, rows, numberAndTitle, QChar(';'))
                                  .split(QStringLiteral("\r\n"));
    // Never narrower than the longest number: "999" is not cut to "99".
    EXPECT_EQ(fewer[2], QStringLiteral("1   Mov"));
    EXPECT_EQ(fewer[1000], QStringLiteral("999 Mov"));
    // In CSV the number is not padded, so that a spreadsheet reads a number.
    rows.append(999);
    const QStringList csv = BuildExportText(ExportFormat::Csv, rows, numberAndTitle, QChar(';'))
                                .split(QStringLiteral("\r\n"));
    // CSV has no rule line, so movie n stands at index n. The title is not cut to its width of 3
    // either.
    EXPECT_EQ(csv[1], QStringLiteral("1;Movie 1"));
    EXPECT_EQ(csv[1000], QStringLiteral("1000;Movie 1000"));
}

TEST_F(CollectionExportTest, TextNumberColumnKeepsEveryDigitOfFiveDigitNumbers)
{
    // The last number, 10001, has five digits, so the column grows from the asked 3 to 5. "1" is
    // followed by four blanks of padding and one between the columns.
    const QStringList text = BuildExportText(ExportFormat::Text, NumberedMovies(10001), NumberAndTitle(3, 1), QChar(';'))
                                 .split(QStringLiteral("\r\n"));
    EXPECT_EQ(text[2], QStringLiteral("1     M"));
    EXPECT_EQ(text[10001], QStringLiteral("10000 M"));
    EXPECT_EQ(text[10002], QStringLiteral("10001 M"));
}

TEST_F(CollectionExportTest, EmptyColumnListGivesNoText)
{
    // Id 99 has no width and neither has id 1, as the width list is empty. With no column left,
    // not even a header or a line end is produced.
    EXPECT_TRUE(BuildExportText(ExportFormat::Csv, Titled(), ExportColumns{{99, 1}, {}}, QChar(';')).isEmpty());
    EXPECT_TRUE(BuildExportText(ExportFormat::Text, Titled(), ExportColumns{}, QChar(';')).isEmpty());
}

TEST(ExportSeparatorTest, BlankFirstCharacterGivesSemicolon)
{
    // Only the first character decides: a blank there gives ";" even though a usable "," follows,
    // while ",;" gives ",".
    EXPECT_EQ(DecodeSeparators(QStringLiteral(" ,")).exportSeparator, QChar(';'));
    EXPECT_EQ(DecodeSeparators(QStringLiteral(",;")).exportSeparator, QChar(','));
    EXPECT_EQ(DecodeSeparators(QStringLiteral(";;")).exportSeparator, QChar(';'));
}

TEST_F(CollectionExportTest, TargetThatCannotBeWrittenIsReportedAndKeptIntact)
{
    // A folder already holds the target name, so no file can be opened there for writing.
    const QString folder = tree->path(QStringLiteral("a-folder.csv"));
    QDir().mkpath(folder);
    const ExportWriteResult result = WriteExportFile(folder, QStringLiteral("x\r\n"));
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.error.contains(folder)) << result.error.toStdString();
    // Checks that the failed write did not remove or replace what stood at the target path.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
