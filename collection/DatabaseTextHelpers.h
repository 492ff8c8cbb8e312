#pragma once
// Text helpers that the database loader shares with its neighbours: free
// date texts read into the stored eight-digit form, and a comparison that
// ignores case. No state; any thread.
#include <QString>

// Reads a date written in the user's locale or in English (United States),
// Dutch, Spanish, German, French or Portuguese (Brazil), tried in that
// order: numeric dates ("3/12/2003", "12.03.2003", "2003-03-12") and dates
// with month names ("12 maart 2003", "March 12, 2003"); a weekday name and a
// time of day are allowed and ignored. When it parses, the text becomes
// "%04d%02d%02d" of the date and the result is true; otherwise the text is
// left unchanged and the result is false.
bool ParseDateText(QString& text);

// -1, 0 or 1 as a is before, equal to or after b, ignoring case.
int CompareTextNoCase(const QString& a, const QString& b);
