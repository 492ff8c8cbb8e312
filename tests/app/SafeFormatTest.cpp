// Filling texts with the caller's values: only the caller's placeholders,
// in the caller's order, formatted in the C locale.
#include "app/SafeFormat.h"
#include "tests/app/support/QtPrinters.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace {

struct FormatCase
{
    const char* format;
    const char* placeholders;
    QVariantList values;
    const char* expected;
};

TEST(SafeFormat, FillsOnlyTheCallersPlaceholders)
{
    const FormatCase cases[] = {
        {"Created automatic backup %s after %d days...", "%s%d", {QStringLiteral("a.dat"), 7},
         "Created automatic backup a.dat after 7 days..."},
        {"%d movies found", "%d", {1234}, "1234 movies found"},
        {"%02d:%02d", "%02d%02d", {5, 7}, "05:07"},
        {"%0.2f GB", "%0.2f", {4.2}, "4.20 GB"},
        {"%.1f%%", "%.1f", {2.5}, "2.5%%"},                 // "%%" is not the caller's: kept
        {"#%02X%02X%02X", "%02X%02X%02X", {255, 10, -1}, "#FF0AFFFFFFFF"},
        {"%u", "%u", {-1}, "4294967295"},                    // 32-bit two's complement
        {"%lld bytes", "%lld", {qint64(5000000000)}, "5000000000 bytes"},
        {"[%-4s][%4s][%.2s]", "%-4s%4s%.2s", {QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("xyz")},
         "[ab  ][  cd][xy]"},
        {"%c!", "%c", {65}, "A!"},
        {"%s", "%s", {QStringLiteral("日本語")}, "日本語"},
        // Conversions the caller did not ask for stay as written.
        {"%s and %s and %n", "%s", {QStringLiteral("one")}, "one and %s and %n"},
        // A value is never scanned again for placeholders.
        {"%s then %d", "%s%d", {QStringLiteral("%d%n"), 3}, "%d%n then 3"},
        // Too few values: the rest stays.
        {"%s %d", "%s%d", {QStringLiteral("x")}, "x %d"},
        // A placeholder the text lacks is skipped; the next one still fills.
        {"only %d", "%s%d", {QStringLiteral("x"), 4}, "only 4"},
        // Caller pieces carry trailing text; only the conversion is filled.
        {"%s, %d", "%s, %d", {QStringLiteral("a"), 1}, "a, 1"},
        // Never filled: "%n", "%p" and star widths.
        {"%n %p %*d", "%n%p%*d", {1, 2, 3}, "%n %p %*d"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(SafeFormatList(QString::fromUtf8(c.format), QString::fromUtf8(c.placeholders), c.values),
                  QString::fromUtf8(c.expected))
            << c.format;
    }
}

TEST(SafeFormat, VariadicFormIsTheListForm)
{
    EXPECT_EQ(SafeFormat(QStringLiteral("%s: %d (%.1f)"), QStringLiteral("%s%d%.1f"), QStringLiteral("n"), 3, 0.26),
              QStringLiteral("n: 3 (0.3)"));
}

TEST(SafeFormat, PlaceholderListsAndConversions)
{
    EXPECT_EQ(SplitPlaceholderList(QStringLiteral("%s, %d")), (QStringList{QStringLiteral("%s, "), QStringLiteral("%d")}));
    EXPECT_EQ(SplitPlaceholderList(QStringLiteral("none")), QStringList());
    EXPECT_EQ(LeadingConversion(QStringLiteral("%02d:")), QStringLiteral("%02d"));
    EXPECT_EQ(LeadingConversion(QStringLiteral("%I64d")), QStringLiteral("%I64d"));
    EXPECT_EQ(LeadingConversion(QStringLiteral("%")), QString());
    EXPECT_EQ(FindConversions(QStringLiteral("100%% %s, %5.1f %n %-ld %")),
              (QStringList{QStringLiteral("%s"), QStringLiteral("%5.1f"), QStringLiteral("%n"), QStringLiteral("%-ld")}));
    // "% s" is a printf conversion (blank flag), so such a text counts as one.
    EXPECT_EQ(FindConversions(QStringLiteral("100% sure")), QStringList{QStringLiteral("% s")});
}

} // namespace
