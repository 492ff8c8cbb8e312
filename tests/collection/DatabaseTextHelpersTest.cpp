// Free date texts read into the stored eight-digit form; the comparison
// that ignores case. The user's locale is C here (the tests pin it), which
// reads as English (United States).
#include "collection/DatabaseNumberText.h"
#include "collection/DatabaseTextHelpers.h"

#include <gtest/gtest.h>

// Table-driven checks of three text helpers, none of which needs a database or a fixture.
// ParseDateText rewrites its argument in place and reports success, so both the flag and the text
// are compared. The other two tests check the sign of a comparison and the number read from a
// delimited field.
TEST(ParseDateText, TheLocalesInTurn)
{
    struct Case {
        const char* in;
        const char* out; // nullptr: not parsed
    };
    // Month first wins where both readings fit: 12.03.2003 gives 3 December, while 25.03.2003 has
    // no month 25 and falls through to day first.
    const Case cases[] = {
        {"3/12/2003", "20030312"},
        {"12-03-2003", "20031203"},
        {"12 maart 2003", "20030312"},
        {"March 12, 2003", "20030312"},
        {"Wednesday, March 12, 2003 10:30 PM", "20030312"},
        {"2003-03-12", "20030312"},
        {"12.03.2003", "20031203"},
        {"25.03.2003", "20030325"},
        {"12 de marzo de 2003", "20030312"},
        {"12. M\u00e4rz 2003", "20030312"},
        {"12 f\u00e9vr. 2003", "20030212"},
        {"3/12/03", "20030312"},
        {"1/2/99", "19990102"},
        {"garbage", nullptr},
        {"31/31/2003", nullptr},
        {"", nullptr},
        {"2003", nullptr},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        const bool parsed = ParseDateText(text);
        EXPECT_EQ(parsed, c.out != nullptr) << c.in;
        // A failed parse must leave the input untouched, so the expected text is then the input
        // itself.
        EXPECT_EQ(text, c.out ? QString::fromUtf8(c.out) : QString::fromUtf8(c.in)) << c.in;
    }
}

TEST(CompareTextNoCase, CaseIsIgnored)
{
    EXPECT_EQ(CompareTextNoCase(QStringLiteral("Continuing"), QStringLiteral("CONTINUING")), 0);
    EXPECT_EQ(CompareTextNoCase(QStringLiteral("ended"), QStringLiteral("Upcoming")), -1);
    EXPECT_EQ(CompareTextNoCase(QStringLiteral("Z"), QStringLiteral("a")), 1);
}

TEST(GetDelimitedNumber, FieldsNumbersAndClamping)
{
    struct Case {
        const char* text;
        int field;
        int base;
        qint32 expected;
    };
    // A missing field, an empty text or a leading letter gives 0. FFFFFFFF in base 16 exceeds
    // qint32 and is held at 2147483647, while " 42abc" yields the 42 before the letters.
    const Case cases[] = {
        {"12|34|56", 1, 10, 34},   {"12|34|56", 3, 10, 0},  {"||7D3", 2, 16, 2003}, {"|-1", 1, 10, -1},
        {"FFFFFFFF", 0, 16, 2147483647}, {"x12", 0, 10, 0}, {" 42abc|", 0, 10, 42}, {"", 0, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDelimitedNumber(QString::fromLatin1(c.text), c.field, u'|', c.base), c.expected) << c.text;
}
