#pragma once
// Marker searches shared by the IMDb page readers. Every search is exact
// (case, quotes and blanks count) and never reads outside the text; a
// position of -1 means "not found" and is accepted as a start, giving -1.
#include <QString>
#include <QStringView>

// The position of marker at or after from; -1 when from is -1 or the marker
// is missing.
qsizetype FindFrom(QStringView text, QStringView marker, qsizetype from);

// The text after the first open found from `from` up to the next close (to
// the end of the text when close is missing). Empty when open is missing.
// When end is given it receives the position of close (or the text length),
// or -1 when open is missing.
QString TextBetween(QStringView text, QStringView open, QStringView close, qsizetype from = 0,
                    qsizetype* end = nullptr);

// As TextBetween, with the HTML entities of the result decoded.
QString DecodedBetween(QStringView text, QStringView open, QStringView close, qsizetype from = 0);

// The text from `from` up to the first end or stop after it (to the end of
// the text when neither follows), HTML entities decoded and tags removed.
// Empty when from is -1.
QString DecodedUpTo(QStringView text, qsizetype from, QStringView end, QStringView stop);

// The leading decimal digits of text (after leading blanks) read as a number;
// 0 when there are none.
int LeadingNumber(QStringView text);

// True for a text of one or more ASCII digits.
bool IsDigitsText(QStringView text);

// The leading decimal number of text ("8.7}" gives 8.7); 0 when none.
double LeadingDecimal(QStringView text);

// The text with every line feed, carriage return and tab removed.
QString WithoutLineBreaks(const QString& text);
