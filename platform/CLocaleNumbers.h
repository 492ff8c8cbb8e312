#pragma once
// Numbers in the C locale: printf-style formatting and parsing that always
// use "." whatever the user's locale, as the program's files and settings
// expect. The user's decimal point replaces "." only for display.
#include <QString>

// printf-style formatting ("%d", "%f", "%02X", "%-*d", "%0.*f", ...) in the C
// locale. The format is the caller's constant, never a table text; "%s"
// takes UTF-8 bytes.
QString FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The leading number of the text in the C locale, as strtod/strtol read it
// (white space skipped, trailing text ignored); 0 with ok false when the text
// does not start with a number.
double ParseCDouble(const QString& text, bool* ok = nullptr);
long long ParseCInteger(const QString& text, bool* ok = nullptr);

// Puts the process's numeric category back to "C" after the user interface
// library has set every category from the environment.
void ResetNumericLocale();
