#pragma once
// Locale-aware comparison of texts as the user expects lists to be ordered:
// the collation of UserLocale(), case-insensitive, with runs of digits
// compared as numbers. A QCollator is never shared between threads: callers
// make their own with MakeUserCollator, or use CompareTextUserLocale, which
// keeps one per thread.
#include <QCollator>
#include <QString>

QCollator MakeUserCollator();
// The same collation for a given locale.
QCollator MakeUserCollator(const QLocale& locale);
// -1, 0 or 1.
int CompareTextUserLocale(const QString& a, const QString& b);
