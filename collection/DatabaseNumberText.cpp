/*
 * Parses in one forward pass without reporting errors: unreadable text gives 0, and text after the
 * number is ignored, so "12abc" gives 12 in base 10.
 */
#include "collection/DatabaseNumberText.h"

#include <limits>

namespace {
int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    // Above either base, so a sign, blank or separator ends the digits.
    return 99;
}

bool IsCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}
} // namespace

qint32 ReadLeadingInt(QStringView text, int base)
{
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (base == 16 && i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')
        && DigitValue(text[i + 2]) < 16)
        i += 2;
    qint64 value = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            break;
        // Growth stops once the value passes 2147483648, so a long run of digits can't overflow 64
        // bits; the clamps below still see it as out of range.
        if (value <= limit)
            value = value * base + digit;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

qint32 GetDelimitedNumber(QStringView text, int n, QChar separator, int base)
{
    qsizetype start = 0;
    // For field 2 of "7|12|30", start moves from 0 to 2 to 5, and "30" is read.
    for (int field = 0; field < n; ++field) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return 0;
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    // A length of -1 takes the rest of the text, for the last field.
    return ReadLeadingInt(text.mid(start, end < 0 ? -1 : end - start), base);
}
