/*
 * Checks how the program's date, currency and number conventions are chosen and stored in global
 * variables. The choice of a date format is tried on fixed lists, and the globals are filled from
 * a fixed German locale, so those results do not depend on the machine. The real system is read
 * last, where only non-empty results can be expected.
 */
#include "app/LocaleConventions.h"
#include "app/ProcessGlobals.h"
#include "platform/SystemLocale.h"

#include <clocale>
#include <gtest/gtest.h>

// Formats with "dddd" are passed over unless nothing else fits.
TEST(LocaleConventions, ChoosesTheLongDateFormat)
{
    struct Case { QStringList formats; const char* chosen; };
    const Case cases[] = {
        {{"dddd, MMMM d, yyyy", "MMMM d, yyyy", "d MMMM yyyy"}, "MMMM d, yyyy"},
        {{"dddd, d MMMM yyyy", "d MMMM", "MMMM"}, "MMMM"},            // the last with MMMM only
        {{"d MMMM", "MMMM yyyy d", "d MMMM yy"}, "MMMM yyyy d"},      // taken at once
        {{"dddd d MMMM yyyy", "dd/MM/yyyy"}, "dddd d MMMM yyyy"},      // none fits: the first
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLongDateFormatFrom(c.formats), QString::fromUtf8(c.chosen)) << c.chosen;
}

TEST(LocaleConventions, SetsTheGlobals)
{
    const LocaleFacts german = ReadLocaleFacts(QLocale(QLocale::German, QLocale::Germany));
    ApplyLongDateFormat(german);
    ApplyLocaleConventions(german);
    EXPECT_EQ(LongDateFormat, QStringLiteral("d. MMMM yyyy"));
    EXPECT_EQ(LocaleDisplayName, QStringLiteral("German (Germany)"));
    EXPECT_EQ(CurrencySymbol, QStringLiteral("\u20AC"));
    EXPECT_EQ(DecimalPoint, QStringLiteral(","));
    EXPECT_EQ(MonetaryDecimalPoint, QStringLiteral(","));

    // Without a country the brackets go too: "German (Germany)" becomes "German".
    LocaleFacts noCountry = german;
    noCountry.countryName.clear();
    EXPECT_EQ(LocaleDisplayNameOf(noCountry), QStringLiteral("German"));
}

TEST(LocaleConventions, ReadingTheSystemLeavesNumbersInTheCLocale)
{
    ChooseLongDateFormat();
    ReadLocaleConventions();
    EXPECT_FALSE(LongDateFormat.isEmpty());
    EXPECT_FALSE(LocaleDisplayName.isEmpty());
    // C functions such as strtod follow this setting, so a decimal comma here would change how
    // numbers are read and printed.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}
