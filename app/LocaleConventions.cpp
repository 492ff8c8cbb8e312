/*
 * Turns the facts of a locale into the date, name and number values kept in the process globals.
 * The Apply functions work on facts handed to them, while ChooseLongDateFormat and
 * ReadLocaleConventions read the system's facts first and pass them on.
 */
#include "app/LocaleConventions.h"

#include "app/ProcessGlobals.h"
#include "platform/CLocaleNumbers.h"
#include "platform/SystemLocale.h"

QString ChooseLongDateFormatFrom(const QStringList& formats)
{
    QString remembered;
    for (const QString& format : formats) {
        if (format.contains(QLatin1String("dddd")))
            continue;
        if (!format.contains(QLatin1String("MMMM")))
            continue;
        if (format.contains(QLatin1String("yyyy")))
            return format;
        // Overwritten by each later match: of "d MMMM yy" and "MMMM d" the second is returned.
        remembered = format;
    }
    if (!remembered.isEmpty())
        return remembered;
    return formats.isEmpty() ? QString() : formats.first();
}

QString LocaleDisplayNameOf(const LocaleFacts& facts)
{
    // The limit of 127 characters holds for the language name alone; the country is added after
    // the cut.
    QString name = facts.languageName.left(127);
    if (!facts.countryName.isEmpty())
        name += QStringLiteral(" (") + facts.countryName + QLatin1Char(')');
    return name;
}

void ApplyLongDateFormat(const LocaleFacts& facts)
{
    LongDateFormat = ChooseLongDateFormatFrom(facts.longDateFormats);
}

void ApplyLocaleConventions(const LocaleFacts& facts)
{
    LocaleDisplayName = LocaleDisplayNameOf(facts);
    CurrencySymbol = facts.currencySymbol;
    DecimalPoint = facts.decimalPoint;
    MonetaryDecimalPoint = facts.monetaryDecimalPoint;
}

void ChooseLongDateFormat()
{
    ApplyLongDateFormat(ReadSystemLocaleFacts());
}

void ReadLocaleConventions()
{
    ApplyLocaleConventions(ReadSystemLocaleFacts());
    ResetNumericLocale();
}
