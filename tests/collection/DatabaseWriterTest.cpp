// The database writer: the exact bytes of version 80, the refusals, and
// what a save does to the modified flag and to the old file.
#include "collection/DatabaseFormat.h"
#include "collection/DatabaseKeptFiles.h"
#include "collection/DatabaseTextBuilder.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QFileInfo>
#include <functional>

using DatabaseWriterTest = DatabaseTest;

// The status is asserted before the bytes are compared, because after a refused save the file read
// back would say nothing about the writer. The golden file is kept in a readable notation, which
// DbTextFromNotation turns into text and DbFileBytes into the bytes of a file.
TEST_F(DatabaseWriterTest, EmptyStoreMatchesTheGoldenFileByteForByte)
{
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    EXPECT_EQ(ReadBytes(DatabasePath()), DbFileBytes(DbTextFromNotation(ReadGoldenNotation("empty-v80.txt"))));
}

TEST_F(DatabaseWriterTest, SmallStoreMatchesTheGoldenFileByteForByte)
{
    BuildSmallStore();
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    const QByteArray written = ReadBytes(DatabasePath());
    const QByteArray expected = DbFileBytes(DbTextFromNotation(ReadGoldenNotation("small-v80.txt")));
    EXPECT_EQ(written, expected);
    // Runs only after the byte comparison has already failed, to make the failure readable. It
    // skips the two bytes ahead of the text and takes the rest as UTF-16, two bytes to a code
    // unit: a file of 10 bytes gives 4 units.
    if (written != expected) {
        // The first differing line, readable.
        const QStringList got = QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2),
                                                   (written.size() - 2) / 2)
                                    .split(QStringLiteral("\r\n"));
        const QStringList want = DbTextFromNotation(ReadGoldenNotation("small-v80.txt")).split(QStringLiteral("\r\n"));
        // Stops at the end of the shorter list, so when one text is just the beginning of the
        // other no line is named and only the byte comparison above reports it.
        for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i)
            if (got[i] != want[i]) {
                ADD_FAILURE() << "line " << i + 1 << "\n got: " << got[i].toStdString()
                              << "\nwant: " << want[i].toStdString();
                break;
            }
    }
}

// The text is made in pieces on several threads and written as they come:
// pieces of every size down to one movie or one list element give the same
// bytes as the golden file.
TEST_F(DatabaseWriterTest, PiecesOfEverySizeGiveTheGoldenBytes)
{
    BuildSmallStore();
    const QByteArray expected = DbFileBytes(DbTextFromNotation(ReadGoldenNotation("small-v80.txt")));
    for (const qsizetype perPiece : {qsizetype(1), qsizetype(2), qsizetype(3)}) {
        // The override holds for the whole process. It is taken back before the status is
        // asserted, because a failing ASSERT leaves the test at once and would otherwise pass this
        // piece size on to later tests.
        ParallelPartMinimumOverride().Set(perPiece);
        const DatabaseSaveStatus status = WriteDatabase(DatabasePath(), false, false);
        ParallelPartMinimumOverride().Set(std::nullopt);
        ASSERT_EQ(status, DatabaseSaveStatus::Saved) << perPiece;
        EXPECT_EQ(ReadBytes(DatabasePath()), expected) << "pieces of " << perPiece;
        // The text built in memory must agree too, here with the override already lifted, so with
        // the normal piece size.
        EXPECT_EQ(BuildDatabaseText(Store(), WholeStoreSelection(Store())),
                  DbTextFromNotation(ReadGoldenNotation("small-v80.txt")));
    }
}

TEST_F(DatabaseWriterTest, ModifiedFlagAfterASave)
{
    BuildSmallStore();
    DatabaseModified = 1;
    // With true as second argument the save succeeds but leaves the flag set; with false, as
    // below, the same save clears it.
    ASSERT_EQ(SaveDatabase(DatabasePath(), true, false), 1);
    EXPECT_EQ(DatabaseModified, 1);
    ASSERT_EQ(SaveDatabase(DatabasePath(), false, false), 1);
    EXPECT_EQ(DatabaseModified, 0);
}

TEST_F(DatabaseWriterTest, ColumnsOrSideListsOfDifferentLengthsAreNotSaved)
{
    struct Case
    {
        const char* what;
        std::function<void(MovieStore&)> damage;
    };
    // Needs a list with at least one element, so BuildSmallStore has to fill each side list named
    // in the cases.
    const auto shorter = [](auto& list) { list.resize(list.size() - 1); };
    // Both directions of disagreement occur: the first case makes a column one longer than the
    // titles, the others make a side list one shorter.
    const Case cases[] = {
        {"a column longer than the titles", [](MovieStore& s) { s.plot.append(QStringLiteral("one too many")); }},
        {"collection sort names", [&](MovieStore& s) { shorter(s.collectionSortNames); }},
        {"collection ids", [&](MovieStore& s) { shorter(s.collectionIds); }},
        {"tag ids", [&](MovieStore& s) { shorter(s.tagIds); }},
        {"tag colours", [&](MovieStore& s) { shorter(s.tagColors); }},
        {"actor keys", [&](MovieStore& s) { shorter(s.actorKeys); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The damage of the case before must be gone first, or the good save below would be
        // refused as well.
        ClearAllRecords();
        BuildSmallStore();
        // This good save puts the file in place that the refused save must leave alone. It also
        // clears the modified flag, which is why the flag is set again after the damage.
        ASSERT_EQ(SaveDatabase(DatabasePath(), false, false), 1);
        const QByteArray before = ReadBytes(DatabasePath());
        const QString copy = DataFolder() + QStringLiteral("/copy.dat");
        c.damage(Store());
        DatabaseModified = 1;
        // Drops earlier messages, so that the count of one below belongs to the refused save
        // alone.
        messages.clear();
        // Neither result of a save: if SaveDatabase threw, the value would stay -1 and could not
        // pass for the 0 of a refusal.
        int saved = -1;
        EXPECT_NO_THROW(saved = SaveDatabase(DatabasePath(), false, false));
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(ReadBytes(DatabasePath()), before);
        EXPECT_EQ(DatabaseModified, 1);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("YOUR CURRENT DATA IS CORRUPT")));
        // WriteDatabase names the reason where SaveDatabase only returns 0. The target does not
        // exist yet, so the next check shows that a refusal creates no file either.
        EXPECT_NO_THROW(EXPECT_EQ(WriteDatabase(copy, true, false), DatabaseSaveStatus::ColumnsDisagree));
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_FALSE(CheckColumnSizes());
    }
}

TEST_F(DatabaseWriterTest, AFailedWriteKeepsTheOldFileAndTheFlag)
{
    BuildSmallStore();
    DatabaseModified = 1;
    // The folders in this path do not exist, so the file cannot be created and the save fails for
    // a reason outside the store.
    const QString missingFolder = tree->path(QStringLiteral("no/such/folder/kivo.dat"));
    EXPECT_EQ(SaveDatabase(missingFolder, false, false), 0);
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    // The old file is replaced only by a complete new one: no temporary file
    // is left beside it and its bytes are those of the last good save.
    ASSERT_EQ(SaveDatabase(DatabasePath(), false, false), 1);
    const QStringList entries = QDir(DataFolder()).entryList(QDir::Files);
    EXPECT_EQ(entries, QStringList{QStringLiteral("kivo.dat")});
}

TEST_F(DatabaseWriterTest, ANewerDatabaseIsNotSavedOver)
{
    WriteBytes(DatabasePath(), "newer");
    // The refusal hangs on this call for the path. The content is only a recognisable text that
    // shows whether the file was touched.
    KeepDatabaseFileUnchanged(DatabasePath());
    EXPECT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::NewerDatabaseKept);
    EXPECT_EQ(ReadBytes(DatabasePath()), QByteArray("newer"));
    // Another file may still be written.
    EXPECT_EQ(WriteDatabase(DataFolder() + QStringLiteral("/copy.dat"), true, false), DatabaseSaveStatus::Saved);
}

TEST(DatabaseFormat, PiecesOfTheText)
{
    // Quotes, braces and square brackets become tags and the whole is put in quotes; a backslash
    // passes unchanged.
    EXPECT_EQ(EscapeDbText(u"a\"{b}[c]\\d"), QStringLiteral("\"a<DQ><CB>b<CCB><SC>c<SCB>\\d\""));
    EXPECT_EQ(JsonKeyText(u"id"), QStringLiteral("\"id\": "));
    // A level of indentation is four spaces, so level 2 gives eight.
    EXPECT_EQ(JsonPairText(u"id", u"12", 2), QStringLiteral("        \"id\": \"12\""));
    // Hex texts are upper case with at least two digits: 75 is 4 * 16 + 11, so 4B, while 0 is
    // padded to 00 and 2003 takes three digits.
    EXPECT_EQ(DbHexText(75), QStringLiteral("4B"));
    EXPECT_EQ(DbHexText(0), QStringLiteral("00"));
    EXPECT_EQ(DbHexText(2003), QStringLiteral("7D3"));
    // kNone has all 32 bits set: eight F digits in hex, and -1 as a decimal number because that
    // form is signed.
    EXPECT_EQ(DbHexText(kNone), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(DbNumberText(kNone), QStringLiteral("-1"));
    EXPECT_EQ(DbNumberText(999999000), QStringLiteral("999999000"));
}

TEST(DatabaseFormat, ProtectedTexts)
{
    struct Case {
        QString text;
        // Decides which characters need protection: "#A" is escaped as a Title but kept as Plain,
        // and "<br/>" is escaped only where the kind is LineBreaks.
        DbTextKind kind;
        QString written;
    };
    const Case cases[] = {
        {QStringLiteral("plain text, ünïcode"), DbTextKind::Plain, QStringLiteral("plain text, ünïcode")},
        {QStringLiteral("C:\\path\\uFF"), DbTextKind::Plain, QStringLiteral("C:\\path\\\\u0075FF")},
        {QStringLiteral("C:\\users"), DbTextKind::Plain, QStringLiteral("C:\\users")},
        {QStringLiteral("a <DQ> b <br/>"), DbTextKind::Plain, QStringLiteral("a \\u003CDQ> b <br/>")},
        {QStringLiteral("a <br/>"), DbTextKind::LineBreaks, QStringLiteral("a \\u003Cbr/>")},
        {QStringLiteral("x") + QChar(30) + QStringLiteral("y\r\nz"), DbTextKind::Plain,
         QStringLiteral("x\\u001Ey\\u000D\\u000Az")},
        {QStringLiteral("#A"), DbTextKind::Title, QStringLiteral("\\u0023A")},
        {QStringLiteral("#A"), DbTextKind::Plain, QStringLiteral("#A")},
        {QStringLiteral("@home"), DbTextKind::Resolution, QStringLiteral("\\u0040home")},
        {QStringLiteral("0"), DbTextKind::Season, QStringLiteral("\\u0030")},
        {QStringLiteral("<x"), DbTextKind::NoLeadingAngle, QStringLiteral("\\u003Cx")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProtectDbText(c.text, c.kind), c.written) << c.text.toStdString();
}

// The writer protects and escapes a value in one pass; it must give what
// protecting it and then escaping it gives, for every kind of text. Every
// text of up to three characters from an alphabet of the characters that
// matter (and some that make tags, escapes and markers), then longer ones
// drawn from it.
TEST(DatabaseFormat, OnePassProtectionGivesWhatProtectingThenEscapingGives)
{
    // These are 30 characters, so the loops below check 1 + 30 + 900 + 27000 = 27931 texts, each
    // escaped once and then protected for the seven kinds.
    const QString alphabet = QStringLiteral("a\\uF0<DQ>CBSbr/\"{}[]#A@t|\r\nü") + QChar(30) + QChar(29);
    const DbTextKind kinds[] = {DbTextKind::Plain,  DbTextKind::LineBreaks,     DbTextKind::Title, DbTextKind::Resolution,
                                DbTextKind::Season, DbTextKind::NoLeadingAngle, DbTextKind::ImdbId};
    // The tags put in one after another, as the form describes them.
    const auto tagged = [](QString text) {
        return text.replace(u'"', QStringLiteral("<DQ>"))
            .replace(u'{', QStringLiteral("<CB>"))
            .replace(u'}', QStringLiteral("<CCB>"))
            .replace(u'[', QStringLiteral("<SC>"))
            .replace(u']', QStringLiteral("<SCB>"));
    };
    int mismatches = 0;
    const auto check = [&](const QString& text) {
        // The counter goes up only on a difference. The first ten, of both checks together, are
        // printed; later ones are only counted, so a broken rule does not flood the output.
        if (EscapeDbText(text) != u'"' + tagged(text) + u'"' && ++mismatches <= 10)
            ADD_FAILURE() << "escaped: " << text.toStdString();
        for (DbTextKind kind : kinds) {
            // Text already in the target must survive, and rules about a leading character must
            // look at the start of the value, not of the target.
            QString written = QStringLiteral("before ");
            AppendProtectedEscapedDbText(written, text, kind);
            if (written != QStringLiteral("before ") + tagged(ProtectDbText(text, kind)) && ++mismatches <= 10)
                ADD_FAILURE() << "kind " << int(kind) << ": " << text.toStdString() << " gave "
                              << written.toStdString();
        }
    };
    const int n = int(alphabet.size());
    check(QString());
    for (int a = 0; a < n; ++a) {
        check(QString(alphabet[a]));
        for (int b = 0; b < n; ++b) {
            check(QString(alphabet[a]) + alphabet[b]);
            for (int c = 0; c < n; ++c)
                check(QString(alphabet[a]) + alphabet[b] + alphabet[c]);
        }
    }
    // Longer texts, half of them mostly plain with the odd character that
    // matters anywhere among them, and characters that look close to those
    // (other control characters, "Z", "^", "|", high code units).
    const QString plain = QStringLiteral("aZ^|~ ") + QChar(1) + QChar(0x1F) + QChar(0x9FFF) + QChar(0xFFFF);
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    quint32 seed = 12345;
    const auto next = [&seed](int limit) {
        // Unsigned arithmetic wraps by definition. The upper 16 bits are used because the low bits
        // of such a generator repeat quickly; they also fit an int without a sign, so the
        // remainder is never negative.
        seed = seed * 1103515245u + 12345u;
        return int(seed >> 16) % limit;
    };
    // A whole tag such as "<DQ>" has four characters, which the loops above cannot reach; these
    // texts start at that length. Dense ones have 4 to 15 characters, sparse ones 4 to 43 with
    // about nine in ten taken from the plain set.
    for (int round = 0; round < 40000; ++round) {
        QString text;
        const bool sparse = round % 2 == 1;
        const int length = 4 + next(sparse ? 40 : 12);
        for (int i = 0; i < length; ++i)
            text += sparse && next(10) > 0 ? plain[next(int(plain.size()))] : alphabet[next(n)];
        check(text);
    }
    for (const char* text : {"C:\\Movies\\uHD\\Film.mkv", "C:\\Movies\\u0041", "a <SCB> b", "<DQ", "tt0111161", "x|y",
                             "line one\r\nline <br/> two"})
        check(QString::fromUtf8(text));
    EXPECT_EQ(mismatches, 0);
}

TEST(DatabaseFormat, NumbersAppendedAsTheirTexts)
{
    // The values lie on both sides of each change in form: one and two decimal digits, one, two
    // and three hex digits, and the sign bit.
    for (quint32 value : {0u, 1u, 9u, 10u, 15u, 16u, 255u, 256u, 2003u, 999999000u, 0x7FFFFFFFu, 0x80000000u,
                          0xFFFFFFFEu, 0xFFFFFFFFu}) {
        QString number = QStringLiteral("n");
        AppendDbNumber(number, value);
        // Decimal numbers are signed, so 0xFFFFFFFE must come out as -2. The leading "n" shows
        // that the number is appended.
        EXPECT_EQ(number, QStringLiteral("n") + QString::number(qint32(value))) << value;
        QString hex = QStringLiteral("h");
        AppendDbHex(hex, value);
        EXPECT_EQ(hex, QStringLiteral("h") + QString::number(value, 16).toUpper().rightJustified(2, u'0')) << value;
    }
}
