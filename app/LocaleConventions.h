#pragma once
// The locale values that start-up reads once into the process globals
// (LongDateFormat, LocaleDisplayName, CurrencySymbol, DecimalPoint,
// MonetaryDecimalPoint).
#include <QString>
#include <QStringList>

struct LocaleFacts;

// The choice among the locale's long date formats: a format naming the
// weekday (dddd) is skipped; the first with both MMMM and yyyy is taken at
// once; else the last with MMMM; else the first format; empty for none.
QString ChooseLongDateFormatFrom(const QStringList& formats);

// "English (United States)": the English language name, then the English
// country name in parentheses when there is one.
QString LocaleDisplayNameOf(const LocaleFacts& facts);

// Set the globals from the given facts.
void ApplyLongDateFormat(const LocaleFacts& facts);
void ApplyLocaleConventions(const LocaleFacts& facts);

// Set the globals from the user's locale. ReadLocaleConventions ends by
// putting the numeric category of the C library back to "C".
void ChooseLongDateFormat();
void ReadLocaleConventions();
