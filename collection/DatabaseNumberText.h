#pragma once
// Numbers read from the texts of the database file and of web pages the way
// the C library's wide-text conversion to a 32-bit long reads them.
#include <QStringView>
#include <QtGlobal>

// The integer at the start of the text in the given base (10 or 16): leading
// white space skipped, an optional sign, for base 16 an optional "0x", then
// the digits as far as they go. No digits give 0; a value outside the 32-bit
// range is clamped to its nearest end.
qint32 ReadLeadingInt(QStringView text, int base);

// The number of field n (from 0) of the text cut at the separator, read as
// ReadLeadingInt reads it; 0 for an empty or missing field.
qint32 GetDelimitedNumber(QStringView text, int n, QChar separator, int base);
