#include "platform/CLocaleNumbers.h"
#include "tests/support/TempTree.h"

#include <QFileInfo>
#include <QProcess>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A German locale of the C library, compiled into the tree (the system may
// have none installed) and made the whole process's locale for the test.
class GermanLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                         m_tree.path(QStringLiteral("de_DE.UTF-8"))});
        localedef.waitForFinished(60000);
        if (!QFileInfo(m_tree.path(QStringLiteral("de_DE.UTF-8"))).isDir())
            GTEST_SKIP() << "localedef could not build de_DE";
        m_oldLocpath = qgetenv("LOCPATH");
        qputenv("LOCPATH", QFile::encodeName(m_tree.path()));
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "de_DE.UTF-8 cannot be set";
        m_active = true;
    }
    void TearDown() override
    {
        if (m_active)
            std::setlocale(LC_ALL, "C");
        qputenv("LOCPATH", m_oldLocpath);
    }

    TempTree m_tree;
    QByteArray m_oldLocpath;
    bool m_active = false;
};

} // namespace

TEST_F(GermanLocale, FormatsAndParsesWithAPointWhateverTheLocale)
{
    char plain[32];
    std::snprintf(plain, sizeof plain, "%.2f", 2.5);
    ASSERT_STREQ(plain, "2,50") << "the German locale is not in effect";

    EXPECT_EQ(FormatC("%f", 45678.125), QStringLiteral("45678.125000"));
    EXPECT_EQ(FormatC("%0.*f", 1, 7.25), QStringLiteral("7.2"));
    EXPECT_DOUBLE_EQ(ParseCDouble(QStringLiteral("45678.5")), 45678.5);

    ResetNumericLocale();
    std::snprintf(plain, sizeof plain, "%.2f", 2.5);
    EXPECT_STREQ(plain, "2.50");
}

TEST(CLocaleNumbers, FormatsLikePrintf)
{
    struct Case { QString got; const char* expected; };
    const Case cases[] = {
        {FormatC("%d", -42), "-42"},
        {FormatC("%06d", 12), "000012"},
        {FormatC("%02X", 10), "0A"},
        {FormatC("%02X", -1), "FFFFFFFF"},
        {FormatC("%-*d|", 5, 7), "7    |"},
        {FormatC("% 4d", 3), "   3"},
        {FormatC("%0*d", 4, 9), "0009"},
        {FormatC("%.1f", 0.05), "0.1"},
        {FormatC("%s\\%06d.jpg", "/data", 123), "/data\\000123.jpg"},
        {FormatC("%s", "\xC3\xA9"), "\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected)) << c.expected;
    const QString longText = FormatC("%0500d", 1);
    EXPECT_EQ(longText.size(), 500);
    EXPECT_TRUE(longText.endsWith(QLatin1String("01")));
}

TEST(CLocaleNumbers, ParsesTheLeadingNumber)
{
    bool ok = false;
    EXPECT_DOUBLE_EQ(ParseCDouble(QStringLiteral(" 5.40"), &ok), 5.4);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ParseCDouble(QStringLiteral("3,5"), &ok), 3.0);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ParseCDouble(QString(), &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(ParseCDouble(QStringLiteral("abc"), &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ParseCInteger(QStringLiteral("-17xyz"), &ok), -17);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ParseCInteger(QStringLiteral("x"), &ok), 0);
    EXPECT_FALSE(ok);
}
