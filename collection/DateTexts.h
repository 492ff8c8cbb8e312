#pragma once
// Date and loan texts of the movie columns: stored dates are eight digits,
// year, month, day ("%04d%02d%02d"); a loan text holds entries joined by "|",
// the first being "borrower/date" with an optional "\" and more after the
// date. Every function returns a new text; any thread under the store's rule.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The date of an eight-digit text at midnight; invalid when the digits do not
// form a calendar date.
QDate DateFromYmdText(const QString& text);
// Whole days from a to b: the difference in days, plus half a second when
// positive (minus when negative), truncated toward zero.
int WholeDaysBetween(const QDateTime& from, const QDateTime& to);

// "" for an empty text, "Unknown." for an invalid date, "Today" and
// "Yesterday" unless absolute, otherwise the date in the long date format.
QString FormatDateText(const QString& date, bool absolute);
// The same where the long form does not fit: the long date format without
// its weekday and with the month's short name ("Sep 27, 2023") unless
// shortest, else the locale's short date format ("9/27/23").
QString FormatShorterDateText(const QString& date, bool absolute, bool shortest);
// The day of a text FormatDateText gave (the relative words of today and
// yesterday included): what it wrote reads back as the same day, whatever
// the year; an invalid date for any other text.
QDate DateFromDateText(const QString& text);
// Today as "%04d%s%02d%s%02d", the separator "-" with dashes, else none.
QString GetTodayText(bool withDashes);
// "3 weeks", "1 year, 1 month" ... from one date text to another (or now).
QString FormatElapsedTime(const QString& from, const std::optional<QString>& to = std::nullopt);

QString GetLoanedTo(const QString& loan);
QString GetLoanDate(const QString& loan);
QString GetLoanDateText(const QString& loan);
