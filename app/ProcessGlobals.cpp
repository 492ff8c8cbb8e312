/*
 * Defines the process-wide values with the defaults that hold until start-up replaces them.
 */
#include "app/ProcessGlobals.h"

int ProgramVersion = 540;
double LayoutScale = 1.0;
double DpiRatio = 1.0;
int CompareFlags = 9;
QString LongDateFormat;
QString LocaleDisplayName;
QString CurrencySymbol;
QString DecimalPoint = QStringLiteral(".");
QString MonetaryDecimalPoint = QStringLiteral(".");
QString ProductTitle = QStringLiteral("KIVO Movie Catalogue");
QString CaptionFontName = QStringLiteral("Britannic Bold");
int CaptionFontPoints = 32;
int CaptionScalePercent = 76;
QString StartupMessage;
int RestoreNoticeShown = 0;

QString ProductShortName()
{
    // "KIVO Movie Catalogue" gives "KIVO"; a title under four characters comes back whole.
    return ProductTitle.left(4);
}
