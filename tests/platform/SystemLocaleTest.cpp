/*
 * Checks how Qt date formats become Windows date pictures, how the weekday is taken out of such a
 * picture, and which facts are read from a locale. Exact values are compared only for two named
 * locales, as those of the system differ from machine to machine.
 */
#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

TEST(SystemLocale, DatePicturesAndWeekdays)
{
    struct Case { const char* qt; const char* picture; const char* plain; };
    // The weekday goes together with its separator, whether it stands first or last: "d MMMM yyyy,
    // dddd" becomes "d MMMM yyyy". Text in quotes is literal, so a quoted 'dddd' stays.
    const Case cases[] = {
        {"dddd, MMMM d, yyyy", "dddd, MMMM d, yyyy", "MMMM d, yyyy"},
        {"dddd, d. MMMM yyyy", "dddd, d. MMMM yyyy", "d. MMMM yyyy"},
        {"d MMMM yyyy, dddd", "d MMMM yyyy, dddd", "d MMMM yyyy"},
        {"d MMMM yyyy", "d MMMM yyyy", "d MMMM yyyy"},
        {"ddd d MMM yy", "ddd d MMM yy", "d MMM yy"},
        {"dddd 'de' MMMM", "dddd 'de' MMMM", "'de' MMMM"},
        {"d 'dddd' MMMM yyyy", "d 'dddd' MMMM yyyy", "d 'dddd' MMMM yyyy"},
    };
    for (const Case& c : cases) {
        const QString picture = ToWindowsDatePicture(QString::fromUtf8(c.qt));
        EXPECT_EQ(picture, QString::fromUtf8(c.picture)) << c.qt;
        EXPECT_EQ(WithoutWeekday(picture), QString::fromUtf8(c.plain)) << c.qt;
    }
}

TEST(SystemLocale, FactsOfAGivenLocale)
{
    const LocaleFacts german = ReadLocaleFacts(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.languageName, QStringLiteral("German"));
    EXPECT_EQ(german.countryName, QStringLiteral("Germany"));
    EXPECT_EQ(german.currencySymbol, QStringLiteral("\u20AC"));
    EXPECT_EQ(german.decimalPoint, QStringLiteral(","));
    ASSERT_FALSE(german.longDateFormats.isEmpty());
    // The last of the long formats is expected to be one without a weekday, short or long.
    EXPECT_TRUE(german.longDateFormats.last().contains(QLatin1String("MMMM")));
    EXPECT_FALSE(german.longDateFormats.last().contains(QLatin1String("ddd")));

    const LocaleFacts us = ReadLocaleFacts(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.decimalPoint, QStringLiteral("."));
    EXPECT_EQ(us.currencySymbol, QStringLiteral("$"));
}

TEST(SystemLocale, SystemFactsAreNeverEmpty)
{
    // Whatever the test machine's locale, a C locale reads as en_US.
    const LocaleFacts facts = ReadSystemLocaleFacts();
    EXPECT_FALSE(facts.languageName.isEmpty());
    EXPECT_FALSE(facts.decimalPoint.isEmpty());
    EXPECT_FALSE(facts.monetaryDecimalPoint.isEmpty());
    EXPECT_FALSE(facts.longDateFormats.isEmpty());
}
