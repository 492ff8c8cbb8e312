/*
 * Checks the whole-file text helpers against real files in a temporary tree that each test makes
 * for itself. Input goes to disk as raw bytes and written files are compared as raw bytes, so an
 * error in a reader cannot cancel out one in a writer. The readers hand back text whose lines end
 * in CR LF, the last one included. WriteTextFile stores UTF-16 with a mark, while WriteLinesFile
 * and AppendTextToFile store UTF-8 with CR LF and no mark.
 */
#include "app/TextFileHelpers.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Takes int because a value such as 0xFF in a braced list of char would be a narrowing error where
// char is signed. Zero bytes are kept, as they are appended one char at a time.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The text starts out as "stale", so the empty cases pass only if ReadTextFile replaces what the
// caller's string held.
QString readWhole(const TempTree& tree, const char* name, const QByteArray& content)
{
    tree.writeFile(QString::fromUtf8(name), content);
    QString text = QStringLiteral("stale");
    EXPECT_TRUE(ReadTextFile(tree.path(QString::fromUtf8(name)), text)) << name;
    return text;
}

} // namespace

TEST(TextFileHelpers, ReadTextFileByMark)
{
    TempTree tree;
    struct Case { const char* name; QByteArray content; QString text; };
    // A last line without a line end still gets CR LF; only content with no line at all gives an
    // empty string. In the odd-length UTF-16 case the final 'b' has no second byte and is dropped.
    const Case cases[] = {
        {"utf8 without mark", QByteArray("caf\xC3\xA9\nline 2"), QStringLiteral("caf\u00E9\r\nline 2\r\n")},
        {"utf8 with mark", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\nline 2"),
         QStringLiteral("caf\u00E9\r\nline 2\r\n")},
        // A UTF-16 file keeps no CR, not even one inside a line.
        {"utf16le", bytes({0xFF, 0xFE, 'a', 0, 0x0D, 0, 'b', 0, 0x0D, 0, 0x0A, 0, 'c', 0, 0x0A, 0}),
         QStringLiteral("ab\r\nc\r\n")},
        {"utf16le odd", bytes({0xFF, 0xFE, 'a', 0, 'b'}), QStringLiteral("a\r\n")},
        // A UTF-8 file keeps a CR that does not end its line.
        {"utf8 lone cr", QByteArray("a\rb\r\n"), QStringLiteral("a\rb\r\n")},
        {"three lines", QByteArray("one\n\nthree\n"), QStringLiteral("one\r\n\r\nthree\r\n")},
        {"empty", QByteArray(), QString()},
        {"only a mark", QByteArray("\xFF\xFE"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readWhole(tree, c.name, c.content), c.text) << c.name;

    QString text = QStringLiteral("stale");
    // A failed read must also empty the output, so old text cannot pass for the file's content.
    EXPECT_FALSE(ReadTextFile(tree.path(QStringLiteral("missing")), text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(TextFileHelpers, ReadTextFileLinesTakesUtf8OrSingleBytes)
{
    TempTree tree;
    // The decoding is chosen line by line. C3 A9 is valid UTF-8 for U+00E9, while a lone E9 is not
    // and is taken as a single byte with the same result. EF BB BF on the third line is not at the
    // start of the file, so it stays in the text as U+FEFF.
    tree.writeFile(QStringLiteral("mixed"), QByteArray("caf\xC3\xA9\r\nold caf\xE9\r\n\xEF\xBB\xBFx"));
    QString text;
    ASSERT_TRUE(ReadTextFileLines(tree.path(QStringLiteral("mixed")), text));
    EXPECT_EQ(text, QStringLiteral("caf\u00E9\r\nold caf\u00E9\r\n\uFEFFx\r\n"));

    // The literal is split because the hex escape would otherwise take the 'a' as one more digit.
    // The CR inside the line is dropped here.
    tree.writeFile(QStringLiteral("marked"), QByteArray("\xEF\xBB\xBF" "a\rb\n"));
    ASSERT_TRUE(ReadTextFileLines(tree.path(QStringLiteral("marked")), text));
    EXPECT_EQ(text, QStringLiteral("ab\r\n"));
    EXPECT_FALSE(ReadTextFileLines(tree.path(QStringLiteral("missing")), text));
}

TEST(TextFileHelpers, WriteTextFileIsUtf16LEWithMarkAndLineEndsUnchanged)
{
    TempTree tree;
    const QString path = tree.path(QStringLiteral("out.dat"));
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("a\nb\r\n\u20AC")));
    // U+20AC is stored low byte first, as AC 20. The first LF has no CR before it; the CR LF seen
    // when reading back comes from ReadTextFile.
    EXPECT_EQ(tree.readFile(QStringLiteral("out.dat")),
              bytes({0xFF, 0xFE, 'a', 0, 0x0A, 0, 'b', 0, 0x0D, 0, 0x0A, 0, 0xAC, 0x20}));
    QString back;
    ASSERT_TRUE(ReadTextFile(path, back));
    EXPECT_EQ(back, QStringLiteral("a\r\nb\r\n\u20AC\r\n"));
}

TEST(TextFileHelpers, WholeFileWritersLeaveNoPartialFileOnFailure)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("keep/old.txt"), "old");
    // The target is a folder: nothing can be written, the folder is intact.
    EXPECT_FALSE(WriteTextFile(tree.path(QStringLiteral("keep")), QStringLiteral("x")));
    EXPECT_FALSE(WriteLinesFile(tree.path(QStringLiteral("keep")), QStringLiteral("x")));
    EXPECT_EQ(tree.readFile(QStringLiteral("keep/old.txt")), "old");
    // The writer does not create the missing parent folder.
    EXPECT_FALSE(WriteTextFile(tree.path(QStringLiteral("no/folder.txt")), QStringLiteral("x")));

    // A successful write replaces the old file and leaves no temporary file.
    ASSERT_TRUE(WriteLinesFile(tree.path(QStringLiteral("keep/old.txt")), QStringLiteral("new")));
    EXPECT_EQ(tree.readFile(QStringLiteral("keep/old.txt")), "new");
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // show up.
    EXPECT_EQ(QDir(tree.path(QStringLiteral("keep"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("old.txt")});
}

TEST(TextFileHelpers, WriteLinesFileAndAppendWriteUtf8WithCrLf)
{
    TempTree tree;
    const QString path = tree.path(QStringLiteral("list.m3u"));
    ASSERT_TRUE(WriteLinesFile(path, QStringLiteral("a\r\nb\n\u00E9\u0416")));
    // The existing CR LF is not doubled, the lone LF gains a CR, and no line end is added after
    // the last line.
    EXPECT_EQ(tree.readFile(QStringLiteral("list.m3u")), QByteArray("a\r\nb\r\n\xC3\xA9\xD0\x96"));

    ASSERT_TRUE(AppendTextToFile(path, QStringLiteral("c\r\nd")));
    // The append ends its own text with CR LF but puts nothing in front of it, so "c" joins the
    // unfinished last line.
    EXPECT_EQ(tree.readFile(QStringLiteral("list.m3u")), QByteArray("a\r\nb\r\n\xC3\xA9\xD0\x96" "c\r\nd\r\n"));

    QString back;
    ASSERT_TRUE(ReadTextFileLines(path, back));
    EXPECT_EQ(back, QStringLiteral("a\r\nb\r\n\u00E9\u0416c\r\nd\r\n"));

    const QString missing = tree.path(QStringLiteral("missing.log"));
    // Appending needs an existing file and must not create one when it fails.
    EXPECT_FALSE(AppendTextToFile(missing, QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(TextFileHelpers, CreateEmptyFileCreatesOrEmpties)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("full.log"), "content");
    EXPECT_TRUE(CreateEmptyFile(tree.path(QStringLiteral("full.log"))));
    EXPECT_TRUE(CreateEmptyFile(tree.path(QStringLiteral("new.log"))));
    EXPECT_EQ(QFileInfo(tree.path(QStringLiteral("full.log"))).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("new.log"))));
    EXPECT_FALSE(CreateEmptyFile(tree.path(QStringLiteral("no/such/file.log"))));
}
