#pragma once
// What the program reads of the user's locale at start-up, taken from
// QLocale. Date formats are given in the Windows picture form that the rest
// of the program uses (d, dd, ddd, dddd, M..MMMM, yy, yyyy, '...').
#include <QLocale>
#include <QString>
#include <QStringList>

struct LocaleFacts {
    QStringList longDateFormats; // in the order the locale offers them
    QString languageName;        // English name of the language
    QString countryName;         // English name of the country; empty when none
    QString currencySymbol;
    QString decimalPoint;
    QString monetaryDecimalPoint;
};

// The facts of one locale. Its long date format is offered as it is and,
// when it names the weekday, a second time without the weekday. The
// monetary decimal point is the decimal point.
LocaleFacts ReadLocaleFacts(const QLocale& locale);

// The facts of the user's locale (en_US when the system locale is C or
// POSIX); the monetary decimal point comes from the C library's monetary
// category, set from the environment.
LocaleFacts ReadSystemLocaleFacts();

// A Qt date format in the Windows picture form.
QString ToWindowsDatePicture(const QString& qtFormat);

// The picture with its weekday (ddd or dddd) and the separator that joins it
// to the rest removed; unchanged when it names no weekday.
QString WithoutWeekday(const QString& picture);
