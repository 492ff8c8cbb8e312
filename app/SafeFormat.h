#pragma once
// Filling a user-interface text with values. A text of the text table is
// never handed to printf: the caller names its placeholders ("%s%d"), and
// only those are filled, in that order, with the caller's values. Every
// other "%" of the text stays as it is. Numbers are formatted in the C
// locale ("." as the decimal point).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The caller's placeholder list cut into pieces, each from a "%" up to the
// next "%" or the end: "%s, %d" gives "%s, " and "%d".
QStringList SplitPlaceholderList(const QString& placeholders);

// The printf conversion that begins a piece ("%02d" of "%02d:"), empty when
// the piece does not begin with one.
QString LeadingConversion(const QString& piece);

// Every printf conversion of a text in order ("%%" is not one): the
// placeholders a printf of the text would consume.
QStringList FindConversions(const QString& text);

// Fills the caller's placeholders of the format with the values: the k-th
// conversion of the list is looked for after the (k-1)-th filled one and
// replaced by the k-th value. A conversion that is not found, or has no value,
// is left as written. Supported: d i u o x X c s f F e E g G a A with flags,
// width and precision; "%n", "%p" and "*" widths are never filled.
QString SafeFormatList(const QString& format, const QString& placeholders, const QVariantList& values);

template <typename... Values>
QString SafeFormat(const QString& format, const QString& placeholders, const Values&... values)
{
    return SafeFormatList(format, placeholders, QVariantList{QVariant(values)...});
}
