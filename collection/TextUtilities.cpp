/*
 * Turns lists into separated text and back, reads and writes numbers, and reshapes line breaks,
 * path labels and identifiers. The functions keep no state between calls; some return a new text,
 * others change the argument in place. Splitting into ids parses each piece with the integer
 * reader, which reports no errors: text without a number becomes 0. Stripping a drive label relies
 * on the lookup of that label, so both agree on what counts as one.
 */
#include "collection/TextUtilities.h"

#include <charconv>
#include <climits>
#include <string>

QString JoinIds(const RowArray& ids, QChar separator)
{
    QString text;
    for (int i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += separator;
        text += QString::number(ids[i]);
    }
    return text;
}

QString JoinTexts(const TextArray& texts, QChar separator)
{
    QString text;
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += texts[i];
    }
    return text;
}

// Empty pieces are kept: with a comma, "a,,b" gives three items and "a," gives "a" and an empty
// one. An empty text gives no items at all, not one empty item.
int SplitText(const QString& text, TextArray& items, QChar separator)
{
    items.clear();
    if (text.isEmpty())
        return 0;
    int start = 0;
    for (;;) {
        const int next = text.indexOf(separator, start);
        if (next < 0) {
            items.append(text.mid(start));
            break;
        }
        items.append(text.mid(start, next - start));
        start = next + 1;
    }
    return items.size();
}

// Unlike SplitText, this skips empty pieces: "3,,5" gives 3 and 5. A piece that holds no number
// still adds an id of 0.
int SplitToIdArray(const QString& text, RowArray& ids, QChar separator)
{
    ids.clear();
    if (text.isEmpty())
        return 0;
    int start = 0;
    const int length = static_cast<int>(text.size());
    while (start <= length) {
        int next = text.indexOf(separator, start);
        if (next < 0)
            next = length;
        if (next > start)
            ids.append(TextToInt(QStringView(text).mid(start, next - start).toString()));
        start = next + 1;
    }
    return ids.size();
}

// Fields count from 0, so n = 1 in "a,b,c" gives "b". A field that does not exist and one that is
// empty both return an empty text.
QString GetDelimitedField(const QString& text, int n, QChar separator)
{
    if (n < 0)
        return {};
    int start = 0;
    for (int field = 0; field < n; ++field) {
        const int next = text.indexOf(separator, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    const int end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

int CopyDWordArray(const RowArray& source, RowArray& target)
{
    target = source;
    return source.size();
}

void CopyStringArray(const TextArray& source, TextArray& target)
{
    target = source;
}

QString MakeCharPair(QChar first, QChar second)
{
    return QString(first) + second;
}

int FindInDWordArray(qint32 value, const RowArray& list, int defaultIndex)
{
    const int index = list.indexOf(value);
    return index < 0 ? defaultIndex : index;
}

int FindInDWordArray(quint32 value, const NumberArray& list, int defaultIndex)
{
    const int index = list.indexOf(value);
    return index < 0 ? defaultIndex : index;
}

int FindInStringArray(const QString& text, const TextArray& list, int defaultIndex)
{
    const int index = list.indexOf(text);
    return index < 0 ? defaultIndex : index;
}

void NormalizeLineBreaks(QString& text)
{
    // The mark holds the place of each break until the end, so a finished "\r\n" is not matched
    // again by the single-character steps. Pairs go first, or they would count as two breaks. A
    // "<br/>" already in the text also becomes a line break.
    const QString mark = QStringLiteral("<br/>");
    text.replace(QStringLiteral("\r\n"), mark);
    text.replace(QStringLiteral("\n\r"), mark);
    text.replace(QChar('\r'), mark);
    text.replace(QChar('\n'), mark);
    text.replace(mark, QStringLiteral("\r\n"));
}

void LineBreaksToSpaces(QString& text)
{
    text.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar('\r'), QChar(' '));
    text.replace(QChar('\n'), QChar(' '));
}

// In Qt label text a single ampersand marks the shortcut letter, while a doubled one is shown as
// itself.
QString EscapeAmpersands(const QString& text)
{
    QString result = text;
    result.replace(QChar('&'), QStringLiteral("&&"));
    return result;
}

QString IntToPaddedText(int number, int width)
{
    if (width < 0) // printf's "%0*d" with a negative width: left-aligned, blanks after
        return QString::number(number).leftJustified(-width, QChar(' '));
    // Sorting builds one of these per row: one allocation, the text's own.
    char16_t digits[20];
    int first = 20;
    // Widened to 64 bits before qAbs because the magnitude of INT_MIN does not fit an int. The
    // loop tests for zero after storing a digit, so 0 still yields "0".
    for (quint64 value = static_cast<quint64>(qAbs(static_cast<qint64>(number)));;) {
        digits[--first] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
        if (value == 0)
            break;
    }
    const int count = 20 - first;
    const int sign = number < 0 ? 1 : 0;
    // The sign counts towards the width: -42 at width 5 gives "-0042". A number longer than the
    // width is not cut.
    const int zeros = qMax(0, width - count - sign);
    QString text(sign + zeros + count, Qt::Uninitialized);
    QChar* out = text.data();
    if (sign)
        *out++ = QChar('-');
    for (int i = 0; i < zeros; ++i)
        *out++ = QChar('0');
    for (int i = first; i < 20; ++i)
        *out++ = QChar(digits[i]);
    return text;
}

qint32 TextToInt(const QString& text)
{
    return TextToInt(QStringView(text));
}

// Reads leading spaces, one optional sign and then digits up to the first other character: " -7x"
// gives -7.
qint32 TextToInt(QStringView text)
{
    int i = 0;
    const int length = static_cast<int>(text.size());
    while (i < length && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < length && (text[i] == QChar('+') || text[i] == QChar('-'))) {
        negative = text[i] == QChar('-');
        ++i;
    }
    qint64 value = 0;
    bool any = false;
    while (i < length && text[i] >= QChar('0') && text[i] <= QChar('9')) {
        any = true;
        // Stops growing once past 2147483648, so a long run of digits cannot overflow 64 bits, and
        // the result is clamped to the int range below.
        if (value <= qint64(INT_MAX) + 1)
            value = value * 10 + (text[i].unicode() - '0');
        ++i;
    }
    if (!any)
        return 0;
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<qint32>(value);
}

double TextToDouble(const QString& text)
{
    int i = 0;
    const int length = static_cast<int>(text.size());
    while (i < length && text[i].isSpace())
        ++i;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped first.
    // It ignores the locale: the decimal mark is a point, and "1,5" gives 1.
    std::string digits;
    if (i < length && text[i] == QChar('+'))
        ++i;
    for (; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F)
            break;
        digits.push_back(static_cast<char>(c));
    }
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

// Tests only length and ASCII digits; no check digit is computed.
bool IsEanCode(const QString& text)
{
    if (text.size() < 11 || text.size() > 13)
        return false;
    for (QChar c : text)
        if (c < QChar('0') || c > QChar('9'))
            return false;
    return true;
}

namespace {
int FirstSeparator(const QString& path)
{
    const int backslash = path.indexOf(QChar('\\'));
    const int slash = path.indexOf(QChar('/'));
    if (backslash < 0)
        return slash;
    if (slash < 0)
        return backslash;
    return qMin(backslash, slash);
}
} // namespace

// "[Disk 1]\Films" gives "Disk 1". Only the part before the first separator is searched, and its
// last bracket closes the label, so a label may itself contain "]".
QString GetDriveLabelOfPath(const QString& path)
{
    if (!path.startsWith(QChar('[')))
        return {};
    const int separator = FirstSeparator(path);
    const QString head = separator < 0 ? path : path.left(separator);
    const int close = head.lastIndexOf(QChar(']'));
    if (close < 1)
        return {};
    return head.mid(1, close - 1);
}

void StripDriveLabel(QString& path)
{
    const QString label = GetDriveLabelOfPath(path);
    // The 2 covers the brackets: "[Disk 1]\Films" becomes "\Films". With an empty label, as in
    // "[]", the path stays unchanged.
    if (!label.isEmpty())
        path.remove(0, label.size() + 2);
}

QString& ToIdentifierText(QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == QChar(' '))
            c = QChar('_');
        // Lowercasing comes before the test, which lets capitals through as small letters. Other
        // characters are dropped: "Sci-Fi & Fun" becomes "sci-fi__fun".
        c = c.toLower();
        const char16_t u = c.unicode();
        if (u == '-' || u == '.' || u == '/' || u == '_' || (u >= '0' && u <= '9')
            || (u >= 'a' && u <= 'z'))
            result += c;
    }
    text = result;
    return text;
}

// Looking for a comma in "x,y",z with those quotes in the text skips the quoted one and returns 5.
int FindOutsideQuotes(const QString& what, const QString& text, int start)
{
    for (;;) {
        if (start < 0 || start > text.size())
            return -1;
        const int quote = text.indexOf(QChar('"'), start);
        const int found = text.indexOf(what, start);
        if (found < 0)
            return -1;
        // A match starting at the quote itself counts as outside, so what may begin with a quote.
        if (quote < 0 || quote >= found)
            return found;
        const int closing = text.indexOf(QChar('"'), quote + 1);
        // An unclosed quote hides everything after it.
        if (closing < 0)
            return -1;
        start = closing + 1;
    }
}
