/*
 * Checks TextFile on bytes: what it decodes, what it writes, and how it reports errors. Calls
 * return 0 on success, -1 at the end of the file and -2 on failure, and ReadChar returns a code
 * point when it has one. The order is Open, then settings such as the code page, then reading or
 * writing, then Close before the written bytes are inspected. Tables of cases run with several
 * buffer sizes, because the result must not depend on how the file is cut into blocks.
 */
#include "app/TextFile.h"
#include "app/TextFileEncodings.h"
#include "app/TextFileHelpers.h"
#include "app/TextFileWriters.h"
#include "tests/support/TempTree.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Each value is cut to one byte, so character literals and values above 0x7F can stand in the same
// list.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Builds a string from single UTF-16 units, which allows lone surrogates that a string literal
// cannot express.
QString units(std::initializer_list<char16_t> values)
{
    QString out;
    for (char16_t v : values)
        out.append(QChar(v));
    return out;
}

// Reads every line; also checks that the end of the file stays the end.
QStringList readLines(const QString& path, int options, int bufferSize, int codePage = 0)
{
    TextFile file;
    EXPECT_EQ(file.Open(path, TextFile::ModeRead, options, bufferSize), 0) << path.toStdString();
    // The code page is set after Open and before the first ReadLine, so it applies to the whole
    // content. The default 0 is what the cases relying on the system code page use.
    file.SetCodePage(codePage);
    QStringList lines;
    QString line;
    // The loop ends on any nonzero result, so the check after it is what tells the end of the file
    // from a read error: only -1 passes.
    while (file.ReadLine(line) == 0)
        lines.append(line);
    EXPECT_EQ(file.ReadLine(line), -1);
    return lines;
}

QList<int> readChars(const QString& path, int options)
{
    TextFile file;
    EXPECT_EQ(file.Open(path, TextFile::ModeRead, options), 0);
    QList<int> chars;
    // Zero counts as a character, because only negative results mean the end or a failure.
    for (int c = file.ReadChar(); c >= 0; c = file.ReadChar())
        chars.append(c);
    return chars;
}

// The field encodingAfterOpen is compared before any line is read, so it pins down what Open alone
// finds out from the options and the first bytes.
struct ReadCase {
    const char* name;
    QByteArray content;
    int options;
    QStringList lines;
    int encodingAfterOpen;
};

} // namespace

// Every case is read with buffers of several sizes, so that line feeds, CR LF
// pairs, byte-order marks and multi-byte sequences fall across buffer ends.
TEST(TextFile, ReadsLinesOfEveryEncoding)
{
    // This pair is U+1F600: 0x10000 + (0x3D << 10) + 0x200. It takes two units in UTF-16 and four
    // bytes in UTF-8.
    const QString smile = units({0xD83D, 0xDE00});
    // With options of 0 the mark decides; content without one is taken as ANSI, and an empty file
    // stays at EncodingDetect. A stray F8 or FF gives one U+FFFD each. The cut sequence E2 82
    // gives a single U+FFFD and does not swallow the line feed after it, so "b" is still a line of
    // its own.
    const ReadCase cases[] = {
        {"utf16le crlf", bytes({0xFF, 0xFE, 'a', 0, 0x0D, 0, 0x0A, 0, 0xE9, 0, 0x0A, 0}), 0,
         {QStringLiteral("a"), QStringLiteral("\u00E9")}, TextFile::EncodingUtf16LE},
        {"utf16le odd byte", bytes({0xFF, 0xFE, 'a', 0, 0x0A, 0, 'b', 0, 'c'}), 0,
         {QStringLiteral("a"), QStringLiteral("b")}, TextFile::EncodingUtf16LE},
        {"utf16be", bytes({0xFE, 0xFF, 0, 'a', 0, 0x0D, 0, 0x0A, 0x20, 0xAC}), 0,
         {QStringLiteral("a"), QStringLiteral("\u20AC")}, TextFile::EncodingUtf16BE},
        {"utf8 bom", bytes({0xEF, 0xBB, 0xBF, 'x', 0xC3, 0xA9, '\n', 'y'}), 0,
         {QStringLiteral("x\u00E9"), QStringLiteral("y")}, TextFile::EncodingUtf8},
        {"utf8 four-byte", bytes({0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80, '\n'}), 0, {smile},
         TextFile::EncodingUtf8},
        {"utf8 stray F8", bytes({0xF8, 'A', 0xFF, '\n'}), TextFile::EncodingUtf8,
         {units({0xFFFD, 'A', 0xFFFD})}, TextFile::EncodingUtf8},
        {"utf8 cut sequence", bytes({'a', 0xE2, 0x82, '\n', 'b'}), TextFile::EncodingUtf8,
         {units({'a', 0xFFFD}), QStringLiteral("b")}, TextFile::EncodingUtf8},
        {"utf8 keep mark", bytes({0xEF, 0xBB, 0xBF, 'a'}), TextFile::EncodingUtf8 | TextFile::OptionKeepBom,
         {units({0xFEFF, 'a'})}, TextFile::EncodingUtf8},
        {"given utf16le without mark", bytes({'a', 0, 0x0A, 0}), TextFile::EncodingUtf16LE,
         {QStringLiteral("a")}, TextFile::EncodingUtf16LE},
        {"three lines", QByteArray("one\n\nthree"), 0,
         {QStringLiteral("one"), QString(), QStringLiteral("three")}, TextFile::EncodingAnsi},
        {"three lines final lf", QByteArray("one\n\nthree\n"), 0,
         {QStringLiteral("one"), QString(), QStringLiteral("three")}, TextFile::EncodingAnsi},
        {"lone cr stays", QByteArray("a\rb\r\nc\r"), 0,
         {QStringLiteral("a\rb"), QStringLiteral("c\r")}, TextFile::EncodingAnsi},
        {"ansi is the system code page", bytes({'c', 'a', 'f', 0xC3, 0xA9}), 0, {QStringLiteral("caf\u00E9")},
         TextFile::EncodingAnsi},
        {"empty", QByteArray(), 0, {}, TextFile::EncodingDetect},
    };
    // The sizes 0 and -1 must be accepted as well and give the same lines as the real ones.
    for (const int bufferSize : {0, 1, 2, 3, 5, -1}) {
        TempTree tree;
        for (const ReadCase& c : cases) {
            tree.writeFile(QString::fromUtf8(c.name), c.content);
            const QString path = tree.path(QString::fromUtf8(c.name));
            EXPECT_EQ(readLines(path, c.options, bufferSize), c.lines) << c.name << " buffer " << bufferSize;
            // A second object is needed because readLines keeps its own and has already read to
            // the end.
            TextFile file;
            ASSERT_EQ(file.Open(path, TextFile::ModeRead, c.options, bufferSize), 0);
            EXPECT_EQ(file.GetEncoding(), c.encodingAfterOpen) << c.name;
        }
    }
}

TEST(TextFile, PartialMarkIsReadAsAnsiFromTheStart)
{
    TempTree tree;
    // FF starts the mark FF FE, but 41 does not complete it. Both bytes must then count as
    // content, and Latin-1 turns FF into U+00FF.
    tree.writeFile(QStringLiteral("partial"), bytes({0xFF, 0x41, '\n'}));
    EXPECT_EQ(readLines(tree.path(QStringLiteral("partial")), 0, 0, TextCodePage::Latin1),
              QStringList{QStringLiteral("\u00FF" "A")});
    // The file ends before a mark could be complete; its one byte must still come out, as the
    // value 0xFE.
    tree.writeFile(QStringLiteral("one"), bytes({0xFE}));
    EXPECT_EQ(readChars(tree.path(QStringLiteral("one")), 0), QList<int>{0xFE});
}

TEST(TextFile, ReadCharSkipsCarriageReturnsAndDecodesCodePoints)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("a"), QByteArray("a\rb\r\n"));
    // The CR between 'a' and 'b' is dropped here, whereas ReadLine keeps a CR that does not end
    // its line.
    EXPECT_EQ(readChars(tree.path(QStringLiteral("a")), 0), (QList<int>{'a', 'b', '\n'}));
    // The result is a whole code point, so the four bytes F0 9F 98 80 arrive as one value and not
    // as two surrogates. F8 cannot start a sequence and gives U+FFFD, after which 'x' is read
    // normally.
    tree.writeFile(QStringLiteral("u"), bytes({0xF0, 0x9F, 0x98, 0x80, 0xF8, 'x', 0xC3}));
    // The last lead byte is cut by the end of the file: the end.
    EXPECT_EQ(readChars(tree.path(QStringLiteral("u")), TextFile::EncodingUtf8),
              (QList<int>{0x1F600, 0xFFFD, 'x'}));
    // In big-endian order 00 0D is a CR and is skipped, and 20 AC is U+20AC.
    tree.writeFile(QStringLiteral("be"), bytes({0xFE, 0xFF, 0, 0x0D, 0x20, 0xAC, 0, 'z'}));
    EXPECT_EQ(readChars(tree.path(QStringLiteral("be")), 0), (QList<int>{0x20AC, 'z'}));
    // Sequences that decode to CR (continuation bytes are not checked) are
    // skipped too.
    tree.writeFile(QStringLiteral("cr"), bytes({'a', 0x80, 0x0D, 'b', 0xC0, 0x8D, 0xE0, 0x80, 0x8D, 'c'}));
    // C0 8D shows the arithmetic: the lead adds no bits and the low six bits of 8D are 0x0D, which
    // is CR. E0 80 8D comes to the same value over three bytes.
    EXPECT_EQ(readChars(tree.path(QStringLiteral("cr")), TextFile::EncodingUtf8), (QList<int>{'a', 'b', 'c'}));
}

TEST(TextFile, AUtf8LineNeverHoldsALineFeed)
{
    // C0 8A and E0 80 8A decode to a line feed when continuation bytes are
    // not checked; inside a line they read as the replacement character.
    TempTree tree;
    tree.writeFile(QStringLiteral("lf"), bytes({'a', 0xC0, 0x8A, 'b', 0xE0, 0x80, 0x8A, '\n', 'c'}));
    // Only the real 0A byte splits the text, so there are two lines and not four. Each overlong
    // form becomes one U+FFFD, not one per byte.
    EXPECT_EQ(readLines(tree.path(QStringLiteral("lf")), TextFile::EncodingUtf8, 0),
              (QStringList{QStringLiteral("a\uFFFDb\uFFFD"), QStringLiteral("c")}));
    // ReadTextFile must agree with ReadLine on such bytes; it adds only the CR LF ends.
    QString text;
    ASSERT_TRUE(ReadTextFile(tree.path(QStringLiteral("lf")), text));
    EXPECT_EQ(text, QStringLiteral("a\uFFFDb\uFFFD\r\nc\r\n"));
}

TEST(TextFile, NarrowLinesReturnTheBytesUnconverted)
{
    TempTree tree;
    // The last byte before the line end, 80, is not valid UTF-8 by itself, so any conversion would
    // change it.
    tree.writeFile(QStringLiteral("n"), bytes({'a', 0xC3, 0xA9, 0x80, '\r', '\n'}));
    TextFile file;
    ASSERT_EQ(file.Open(tree.path(QStringLiteral("n")), TextFile::ModeRead, TextFile::EncodingAnsi), 0);
    file.SetNarrowLines(true);
    QString line;
    ASSERT_EQ(file.ReadLine(line), 0);
    // Each byte becomes one unit of the same value, so C3 A9 stays two units. The CR LF is still
    // removed.
    EXPECT_EQ(line, units({'a', 0xC3, 0xA9, 0x80}));
}

namespace {
// The field expected is the complete file, mark included.
struct WriteCase {
    const char* name;
    int options;
    QString text;
    QByteArray expected;
};
}

TEST(TextFile, WritesEveryEncodingByteExact)
{
    const QString mixed = QStringLiteral("a\nb") + units({0x00E9, 0xD83D, 0xDE00});
    // A line feed goes out as CR LF unless OptionRawLineFeeds is given. A high surrogate without a
    // partner becomes EF BF BD, whether 'A' or the end of the text follows, but a lone DC00 is
    // encoded as it stands, ED B0 80. The last case shows that opening a file and writing empty
    // text does not produce a mark.
    const WriteCase cases[] = {
        {"ansi", TextFile::EncodingAnsi, mixed,
         QByteArray("a\r\nb") + bytes({0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80})},
        {"detect writes ansi", TextFile::EncodingDetect, QStringLiteral("x\n"), QByteArray("x\r\n")},
        {"utf16le", TextFile::EncodingUtf16LE, mixed,
         bytes({0xFF, 0xFE, 'a', 0, 0x0D, 0, 0x0A, 0, 'b', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE})},
        {"utf16be", TextFile::EncodingUtf16BE, mixed,
         bytes({0xFE, 0xFF, 0, 'a', 0, 0x0D, 0, 0x0A, 0, 'b', 0, 0xE9, 0xD8, 0x3D, 0xDE, 0x00})},
        {"utf8", TextFile::EncodingUtf8, mixed,
         bytes({0xEF, 0xBB, 0xBF, 'a', 0x0D, 0x0A, 'b', 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80})},
        {"utf8 raw line feeds", TextFile::EncodingUtf8 | TextFile::OptionRawLineFeeds, QStringLiteral("a\nb\r\n"),
         QByteArray("\xEF\xBB\xBF" "a\nb\r\n")},
        {"utf8 lone surrogates", TextFile::EncodingUtf8, units({0xD800, 'A', 0xDC00, 0xD800}),
         bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBF, 0xBD, 'A', 0xED, 0xB0, 0x80, 0xEF, 0xBF, 0xBD})},
        {"empty text still writes nothing", TextFile::EncodingUtf16LE, QString(), QByteArray()},
    };
    for (const int bufferSize : {0, 1, 3, -1}) {
        TempTree tree;
        for (const WriteCase& c : cases) {
            const QString path = tree.path(QString::fromUtf8(c.name));
            TextFile file;
            ASSERT_EQ(file.Open(path, TextFile::ModeWrite, c.options, bufferSize), 0);
            EXPECT_EQ(file.WriteText(c.text), 0);
            // Closing comes before the comparison so that bytes still in the buffer reach the
            // file, and its result is checked because that last write can fail too.
            EXPECT_EQ(file.Close(), 0);
            EXPECT_EQ(tree.readFile(QString::fromUtf8(c.name)), c.expected) << c.name << " buffer " << bufferSize;
        }
    }
}

TEST(TextFile, WriteCharAndFormattedText)
{
    TempTree tree;
    const QString path = tree.path(QStringLiteral("c"));
    TextFile file;
    ASSERT_EQ(file.Open(path, TextFile::ModeWrite, TextFile::EncodingUtf16LE), 0);
    EXPECT_EQ(file.WriteChar(u'x'), 0);
    // WriteChar widens a line feed as WriteText does: the file gets 0D 00 0A 00.
    EXPECT_EQ(file.WriteChar(u'\n'), 0);
    // The bytes passed for %s are taken as UTF-8, so C3 A9 ends up as the single unit U+00E9.
    EXPECT_EQ(file.WriteFormatted("%d|%.2f|%02X|%s", -7, 2.5, 255, "\xC3\xA9"), 0);
    EXPECT_EQ(file.Close(), 0);
    // The length 8 is given because the literal holds zero bytes, at the first of which a plain C
    // string would end.
    EXPECT_EQ(tree.readFile(QStringLiteral("c")),
              QByteArray("\xFF\xFE" "x\0\r\0\n\0", 8) + ToUtf16LE(QStringLiteral("-7|2.50|FF|\u00E9")));
}

TEST(TextFile, AppendWritesTheMarkOnlyToAnEmptyFile)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("empty"), QByteArray());
    tree.writeFile(QStringLiteral("full"), QByteArray("\xEF\xBB\xBF" "old\r\n"));
    for (const char* name : {"empty", "full", "missing"}) {
        TextFile file;
        // Append mode creates the missing file, which then counts as empty and gets a mark. In
        // "full" the old mark and text stay and only the new line follows.
        ASSERT_EQ(file.Open(tree.path(QString::fromUtf8(name)), TextFile::ModeAppend, TextFile::EncodingUtf8), 0);
        EXPECT_EQ(file.WriteText(QStringLiteral("new\n")), 0);
        EXPECT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(tree.readFile(QStringLiteral("empty")), QByteArray("\xEF\xBB\xBF" "new\r\n"));
    EXPECT_EQ(tree.readFile(QStringLiteral("full")), QByteArray("\xEF\xBB\xBF" "old\r\nnew\r\n"));
    EXPECT_EQ(tree.readFile(QStringLiteral("missing")), QByteArray("\xEF\xBB\xBF" "new\r\n"));
}

TEST(TextFile, SingleByteCodePagesUseTheDefaultCharacter)
{
    TempTree tree;
    const QString path = tree.path(QStringLiteral("cp"));
    const QString text = QStringLiteral("\u20AC\u00E9\u0416");
    struct Case { int codePage; QByteArray defaultChar; QByteArray expected; };
    // U+20AC is 80 in Windows-1252 but absent from Latin-1, and U+0416 is in neither. An empty
    // default character means '?'.
    const Case cases[] = {
        {TextCodePage::Windows1252, QByteArray(), bytes({0x80, 0xE9, '?'})},
        {TextCodePage::Latin1, QByteArray("_"), bytes({'_', 0xE9, '_'})},
    };
    for (const Case& c : cases) {
        TextFile file;
        ASSERT_EQ(file.Open(path, TextFile::ModeWrite, TextFile::EncodingAnsi), 0);
        file.SetCodePage(c.codePage);
        file.SetDefaultChar(c.defaultChar);
        // Starts as false, so the check proves that WriteText reports the replacement.
        bool usedDefault = false;
        EXPECT_EQ(file.WriteText(text, &usedDefault), 0);
        EXPECT_TRUE(usedDefault);
        EXPECT_EQ(file.Close(), 0);
        EXPECT_EQ(tree.readFile(QStringLiteral("cp")), c.expected);
    }
    // Write mode replaces the content on each pass, so the file now holds the Latin-1 result 5F E9
    // 5F. The replaced characters cannot be recovered.
    EXPECT_EQ(readLines(path, TextFile::EncodingAnsi, 0, TextCodePage::Windows1252),
              QStringList{QStringLiteral("_\u00E9_")});
    // Windows-1252 assigns no character to 81, so it passes through as U+0081, while 80 and 9F map
    // to U+20AC and U+0178.
    tree.writeFile(QStringLiteral("w"), bytes({0x80, 0x81, 0x9F}));
    EXPECT_EQ(readLines(tree.path(QStringLiteral("w")), TextFile::EncodingAnsi, 0, TextCodePage::Windows1252),
              QStringList{units({0x20AC, 0x0081, 0x0178})});
}

TEST(TextFile, RoundTripsThroughEveryEncoding)
{
    TempTree tree;
    // The list has an empty line and a surrogate pair, so a lost line or a split character would
    // show.
    const QStringList lines = {QStringLiteral("plain"), QString(), QStringLiteral("\u00E9\u20AC\u0416"),
                               units({0xD83D, 0xDE00, 'z'})};
    for (const int encoding : {TextFile::EncodingUtf16LE, TextFile::EncodingUtf16BE, TextFile::EncodingUtf8,
                               TextFile::EncodingAnsi}) {
        const QString path = tree.path(QString::number(encoding));
        TextFile file;
        // Writing uses a buffer of 7 and reading one of 5, so the blocks end at different places
        // in the two directions.
        ASSERT_EQ(file.Open(path, TextFile::ModeWrite, encoding, 7), 0);
        for (const QString& line : lines)
            ASSERT_EQ(file.WriteText(line + QLatin1Char('\n')), 0);
        ASSERT_EQ(file.Close(), 0);
        // Reading with EncodingDetect finds the three Unicode forms by their marks. The ANSI file
        // has none and falls back to the system code page, which must therefore hold all these
        // characters.
        EXPECT_EQ(readLines(path, TextFile::EncodingDetect, 5), lines) << encoding;
    }
}

TEST(TextFile, FailuresSetTheLastErrorTextOfTheThread)
{
    TempTree tree;
    const QString missing = tree.path(QStringLiteral("missing.txt"));
    TextFile file;
    EXPECT_EQ(file.Open(missing, TextFile::ModeRead), -2);
    // The text is made of a heading, the path and the system error; 2 is ENOENT.
    const QString readError = TextFile::LastErrorText();
    EXPECT_EQ(readError, QStringLiteral("Cannot open file:\n\n") + missing
                             + QStringLiteral("\n\nerror 2 (No such file or directory)"));
    EXPECT_EQ(TextFile::LastErrorText(), readError); // reading does not clear it

    const QString noFolder = tree.path(QStringLiteral("no/such/folder.txt"));
    EXPECT_EQ(file.Open(noFolder, TextFile::ModeWrite), -2);
    // Only the start is compared, so the wording of the system message is left open here.
    EXPECT_TRUE(TextFile::LastErrorText().startsWith(QStringLiteral("Cannot open file for writing:\n\n") + noFolder
                                                     + QStringLiteral("\n\nerror 2 (")));
    // After a failed Open the object has no file, and both reading and writing must return -2.
    EXPECT_EQ(file.ReadChar(), -2);
    EXPECT_EQ(file.WriteText(QStringLiteral("x")), -2);

    // Another thread's failure leaves this thread's text alone.
    const QString before = TextFile::LastErrorText();
    QString other;
    // The text is kept per thread, so the worker has to copy its own before it ends. The main
    // thread reads that copy only after the join, which also keeps the two from touching it at
    // once.
    std::thread worker([&] {
        TextFile f;
        f.Open(tree.path(QStringLiteral("gone")), TextFile::ModeRead);
        other = TextFile::LastErrorText();
    });
    worker.join();
    EXPECT_TRUE(other.contains(QStringLiteral("gone")));
    EXPECT_EQ(TextFile::LastErrorText(), before);
}

TEST(TextFile, WriteFailureIsReported)
{
    // /dev/full accepts the open and fails every write.
    TextFile file;
    // Ten characters do not fit the buffer of 4, so a write happens inside WriteText and the error
    // is seen there, not first in Close. Error 28 is ENOSPC.
    ASSERT_EQ(file.Open(QStringLiteral("/dev/full"), TextFile::ModeAppend, TextFile::EncodingAnsi, 4), 0);
    EXPECT_EQ(file.WriteText(QStringLiteral("0123456789")), -2);
    EXPECT_TRUE(TextFile::LastErrorText().startsWith(QStringLiteral("Error 28 writing to file:\n\n/dev/full")));
}
