#include "collection/JsonEscapes.h"

namespace {
bool IsUpperHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F');
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    return u <= u'9' ? u - u'0' : u - u'A' + 10;
}
} // namespace

bool IsHexText(QStringView text)
{
    for (QChar c : text)
        if (!IsUpperHexDigit(c))
            return false;
    return true;
}

namespace {
bool HasUnicodeEscape(QStringView text)
{
    for (qsizetype q = text.indexOf(u'\\'); q >= 0; q = text.indexOf(u'\\', q + 1))
        if (q + 1 < text.size() && text[q + 1] == u'u')
            return true;
    return false;
}
} // namespace

void DecodeUnicodeEscapes(QString& text)
{
    if (!HasUnicodeEscape(text))
        return;
    // One pass with a read and a write position over the same buffer. A
    // decoded character is put back into the unread part, at the last
    // position of its escape, and read again from there: that is where the
    // search for the next escape goes on.
    QChar* data = text.data();
    const qsizetype length = text.size();
    qsizetype read = 0;
    qsizetype write = 0;
    while (read < length) {
        if (data[read] == u'\\' && read + 1 < length && data[read + 1] == u'u') {
            const qsizetype digitsStart = read + 2;
            qsizetype digitsEnd = digitsStart;
            while (digitsEnd < length && digitsEnd < digitsStart + 4)
                ++digitsEnd;
            bool hex = digitsEnd > digitsStart;
            for (qsizetype i = digitsStart; hex && i < digitsEnd; ++i)
                hex = IsUpperHexDigit(data[i]);
            if (hex) {
                char16_t code = 0;
                for (qsizetype i = digitsStart; i < digitsEnd; ++i)
                    code = char16_t(code * 16 + HexDigitValue(data[i]));
                read = digitsEnd - 1;
                data[read] = QChar(code);
                continue;
            }
        }
        data[write++] = data[read++];
    }
    text.truncate(write);
}

void EscapeJsonQuotes(QString& text)
{
    text.replace(QLatin1String("\\\""), QLatin1String("<DQ>"));
}

void UnescapeDbTags(QString& text)
{
    qsizetype read = text.indexOf(u'<');
    if (read < 0)
        return;
    // One pass with a read and a write position: every tag is longer than
    // the character it stands for. A tag runs from "<" to the next ">" and
    // holds neither, and no character put back belongs to a tag, so this
    // gives what replacing each tag in turn over the whole text gives.
    struct Tag
    {
        QLatin1StringView text;
        char16_t character;
    };
    static constexpr Tag kTags[] = {
        {QLatin1StringView("<DQ>"), u'"'},  {QLatin1StringView("<CB>"), u'{'}, {QLatin1StringView("<CCB>"), u'}'},
        {QLatin1StringView("<SC>"), u'['},  {QLatin1StringView("<SCB>"), u']'},
    };
    QChar* data = text.data();
    const qsizetype length = text.size();
    qsizetype write = read;
    while (read < length) {
        if (data[read] == u'<') {
            const QStringView rest(data + read, length - read);
            const Tag* found = nullptr;
            for (const Tag& tag : kTags) {
                if (rest.startsWith(tag.text)) {
                    found = &tag;
                    break;
                }
            }
            if (found) {
                data[write++] = QChar(found->character);
                read += found->text.size();
                continue;
            }
        }
        data[write++] = data[read++];
    }
    text.truncate(write);
}
