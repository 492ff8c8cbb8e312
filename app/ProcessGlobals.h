#pragma once
// Values that start-up sets once and the rest of the program only reads.
#include <QString>

extern int ProgramVersion;            // 540 for "5.40"
extern double LayoutScale;            // 1.0; layout sizes are divided by it
extern double DpiRatio;               // 96 / logical pixels per inch
extern int CompareFlags;              // 9: ignore case, digits as numbers
extern QString LongDateFormat;        // the user's long date format
extern QString LocaleDisplayName;     // "English (United States)"
extern QString CurrencySymbol;
extern QString DecimalPoint;          // the user's decimal point, for display
extern QString MonetaryDecimalPoint;
extern QString ProductTitle;          // first four characters: the short name
extern QString CaptionFontName;
extern int CaptionFontPoints;
extern int CaptionScalePercent;
extern QString StartupMessage;        // backup notice for the main window
extern int RestoreNoticeShown;

// The short product name that replaces "*IVO" in user-interface texts.
QString ProductShortName();
