#pragma once
// Date values in the system's variant form: days since 30 December 1899 as a
// double, the fraction being the time of day (for days before the base the
// fraction still counts forward from midnight: -1.25 is 29 December 1899,
// 06:00). Values are wall-clock local time.
#include <QDate>
#include <QDateTime>

double ToOleDate(const QDateTime& local);
double ToOleDate(const QDate& date);
// Rounded to the millisecond; an invalid QDateTime for a value outside the
// supported range (years 100 to 9999).
QDateTime FromOleDate(double value);
QDate DateFromOleDate(double value);

// The current local date and time.
double CurrentOleDate();

// The whole days from one value to another: the difference rounded to the
// nearest second, then truncated toward zero.
int WholeDaysBetween(double from, double to);
