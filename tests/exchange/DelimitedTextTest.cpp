// The delimited-text reader: a table of lines as people and programs write
// them (RFC 4180 quoting, doubled quotes, separators and line breaks inside
// quotes, our own export's unquoted doubled quotes, stray quotes, empty and
// missing fields, LF, CR LF and CR line ends, blank lines), the field limit,
// the preview's first row, and the decoding of the bytes (UTF-8 with and
// without a mark, UTF-16 both ways, Windows-1252) from real files.
#include "exchange/DelimitedText.h"

#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

namespace {

QString Rows(const QVector<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << QChar('[') + row.join(QStringLiteral("][")) + QChar(']');
    return lines.join(QChar('\n'));
}

TEST(DelimitedTextTest, SplitsLinesAsTheyAreWritten)
{
    struct Case
    {
        const char* name;
        const char16_t* text;
        char separator;
        const char16_t* rows; // each row as [field][field], rows joined by LF
    };
    const Case cases[] = {
        {"plain", u"a;b;c\r\n", ';', u"[a][b][c]"},
        {"no line end at the end", u"a;b\r\nc;d", ';', u"[a][b]\n[c][d]"},
        {"LF only", u"a;b\nc;d\n", ';', u"[a][b]\n[c][d]"},
        {"CR only", u"a;b\rc;d\r", ';', u"[a][b]\n[c][d]"},
        {"mixed line ends", u"a\r\nb\nc\rd", ';', u"[a]\n[b]\n[c]\n[d]"},
        {"blank lines skipped", u"\r\na\r\n\r\n\nb\r\n\r\n", ';', u"[a]\n[b]"},
        {"quoted fields", u"\"a\";\"b\";\"c\"", ';', u"[a][b][c]"},
        {"empty quoted middle", u"\"a\";\"\";\"c\"", ';', u"[a][][c]"},
        {"empty fields", u"a;;c;", ';', u"[a][][c][]"},
        {"only separators", u";;", ';', u"[][][]"},
        {"separator inside quotes", u"\"a;b\";c", ';', u"[a;b][c]"},
        {"doubled quote inside quotes", u"\"say \"\"hi\"\" now\";x", ';', u"[say \"hi\" now][x]"},
        // A quoted field that ends in an escaped quote, then more fields.
        {"escaped quote at the end", u"\"say \"\"hi\"\"\";next;\"\"\"\";z", ';', u"[say \"hi\"][next][\"][z]"},
        {"escaped quote at the start", u"\"\"\"Heat\"\" (1995)\";x", ';', u"[\"Heat\" (1995)][x]"},
        {"CR LF inside quotes", u"\"line 1\r\nline 2\";b\r\nc", ';', u"[line 1<br/>line 2][b]\n[c]"},
        {"LF inside quotes", u"\"x\ny\"\nz", ';', u"[x<br/>y]\n[z]"},
        {"blank line inside quotes", u"\"x\r\n\r\ny\"", ';', u"[x<br/><br/>y]"},
        // Our own export doubles quotes without quoting the field.
        {"doubled quotes unquoted", u"say \"\"hi\"\";x", ';', u"[say \"hi\"][x]"},
        {"leading doubled quote unquoted", u"\"\"Heat;1995", ';', u"[\"Heat][1995]"},
        {"single quote inside unquoted text", u"5\" floppy;x", ';', u"[5\" floppy][x]"},
        {"text after the closing quote", u"\"abc\"def;x", ';', u"[abcdef][x]"},
        // An opening quote that nothing closes does not swallow the file.
        {"unclosed quote", u"\"abc;d\r\ne;f", ';', u"[\"abc][d]\n[e][f]"},
        {"blanks kept", u" a ; b ", ';', u"[ a ][ b ]"},
        {"comma", u"\"Action, Sci-Fi\",1999", ',', u"[Action, Sci-Fi][1999]"},
        {"tab", u"a\tb c\t\"d\te\"", '\t', u"[a][b c][d\te]"},
        // A quote or a line end cannot separate; ";" takes its place.
        {"unusable separator", u"a;b", '"', u"[a][b]"},
        {"nothing", u"", ';', u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rows(SplitDelimitedText(QString::fromUtf16(c.text), QChar(c.separator))).toStdString(),
                  QString::fromUtf16(c.rows).toStdString());
    }
}

// The count of the rows that hold text is the count of such rows the split
// gives, over the cases above and more: a stray quote joining lines, rows
// of empty cells, text only beyond the fields kept, a first row skipped.
TEST(DelimitedTextTest, CountedRowsAreTheRowsTheSplitGives)
{
    struct Case { const char16_t* text; char separator; int maxFields; bool skipFirst; qsizetype count; };
    const Case cases[] = {
        {u"Title;Year\r\nAlien;1979\r\nHeat;1995\r\n", ';', 36, false, 3},
        {u"Title;Year\r\nAlien;1979\r\nHeat;1995\r\n", ';', 36, true, 2},
        // A stray quote opens a field that the file's last quote closes.
        {u"\"Alien;1979\r\nHeat;1995\r\nRan;1985\r\nSay \"hi\";2000\r\n", ';', 36, false, 1},
        {u"a;b\r\n;;\r\n\"\";\"\"\r\n\r\nc\r\n", ';', 36, false, 2},
        {u";;x\r\n;\r\ny\r\n", ';', 2, false, 1},
        {u"\"x\r\n\r\ny\"\r\n\"\"\"\"\r\n", ';', 36, false, 2},
        {u"", ';', 36, true, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        QVector<QStringList> rows = SplitDelimitedText(text, QChar(c.separator), c.maxFields);
        if (c.skipFirst && !rows.isEmpty())
            rows.removeFirst();
        rows.removeIf([](const QStringList& row) { return row.join(QString()).isEmpty(); });
        EXPECT_EQ(rows.size(), c.count);
        EXPECT_EQ(CountFilledDelimitedRows(text, QChar(c.separator), c.skipFirst, c.maxFields), c.count);
    }
}

TEST(DelimitedTextTest, KeepsAtMostTheFieldsAskedForAndReadsOnToTheNextLine)
{
    QString line;
    for (int i = 1; i <= 40; ++i)
        line += QString::number(i) + QChar(';');
    const QVector<QStringList> rows = SplitDelimitedText(line + QStringLiteral("\r\n\"x;y\";z"), QChar(';'), 36);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].size(), 36);
    EXPECT_EQ(rows[0].last(), QStringLiteral("36"));
    EXPECT_EQ(rows[1], QStringList({QStringLiteral("x;y"), QStringLiteral("z")}));
}

TEST(DelimitedTextTest, StopsAfterTheRowsAskedForAndSaysSo)
{
    bool truncated = true;
    EXPECT_EQ(SplitDelimitedText(QStringLiteral("a\r\nb\r\n\r\n"), QChar(';'), 36, 2, &truncated).size(), 2);
    EXPECT_FALSE(truncated) << "blank lines after the last row are no row";
    const QVector<QStringList> rows = SplitDelimitedText(QStringLiteral("a\r\nb\r\nc\r\nd"), QChar(';'), 36, 2, &truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(rows.size(), 2);
}

TEST(DelimitedTextTest, FirstRowForThePreviewSkipsTheHeaderAndBlankLines)
{
    const QString text = QStringLiteral("\r\nTitle;Plot\r\n\r\n\"Alien\";\"In space\r\nno one\"\r\nHeat;x\r\n");
    QString line;
    EXPECT_EQ(FirstDelimitedRow(text, QChar(';'), false, 36, &line),
              QStringList({QStringLiteral("Title"), QStringLiteral("Plot")}));
    EXPECT_EQ(line, QStringLiteral("Title;Plot"));
    EXPECT_EQ(FirstDelimitedRow(text, QChar(';'), true, 36, &line),
              QStringList({QStringLiteral("Alien"), QStringLiteral("In space<br/>no one")}));
    // The line as it stands in the file, its inner line break taken out.
    EXPECT_EQ(line, QStringLiteral("\"Alien\";\"In spaceno one\""));
    EXPECT_TRUE(FirstDelimitedRow(QStringLiteral("only a header\r\n"), QChar(';'), true, 36, &line).isEmpty());
    EXPECT_TRUE(line.isEmpty());
}

QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

TEST(DelimitedTextTest, ReadsFilesInTheEncodingsPeopleSave)
{
    const QString text = QStringLiteral("Am\u00e9lie;Fran\u00e7ais;\u2605\u2605\u2605;\U0001F3AC\r\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"UTF-8 without a mark", text.toUtf8(), text},
        {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text},
        {"UTF-16 LE with a mark", QByteArray("\xFF\xFE", 2) + Utf16(text, false), text},
        {"UTF-16 BE with a mark", QByteArray("\xFE\xFF", 2) + Utf16(text, true), text},
        {"UTF-16 LE without a mark", Utf16(text, false), text},
        // A spreadsheet's "ANSI" file: é as one byte, the euro sign at 0x80.
        {"Windows-1252", QByteArray("Am\xE9lie;\x80 12,50\r\n"), QStringLiteral("Am\u00e9lie;\u20ac 12,50\r\n")},
        {"empty", QByteArray(), QString()},
    };
    TempTree tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.writeFile(QStringLiteral("file.csv"), c.bytes);
        const QString path = tree.path(QStringLiteral("file.csv"));
        QString read;
        ASSERT_TRUE(ReadDelimitedFile(path, read));
        EXPECT_EQ(read.toStdString(), c.expected.toStdString());
    }
    QString read = QStringLiteral("old");
    EXPECT_FALSE(ReadDelimitedFile(tree.path(QStringLiteral("missing.csv")), read));
    EXPECT_TRUE(read.isEmpty());
    // A folder is no file to read.
    EXPECT_FALSE(ReadDelimitedFile(tree.path(), read));
}

} // namespace
