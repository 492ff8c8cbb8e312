/*
 * Converts between UTF-16 text and bytes in UTF-8, Latin-1 and Windows-1252. On the way out,
 * surrogate pairs are joined into code points and appendCodePoint writes their bytes; on the way
 * in, Utf8Lead sizes each sequence and appendUnitOrPair writes the units. The code page functions
 * choose a conversion by number and treat any number other than the two single-byte pages as
 * UTF-8. No state is kept between calls, so a surrogate pair or byte sequence split over two calls
 * is not joined.
 */
#include "app/TextFileEncodings.h"

#include <QStringDecoder>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Each byte after the first carries six bits, the lead byte the rest: U+20AC gives E2 82 AC.
// Surrogate values are not filtered here and come out as three bytes.
void appendCodePoint(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

void appendUnitOrPair(QString& out, char32_t cp)
{
    // A four-byte sequence can carry 21 bits, up to 0x1FFFFF, but a surrogate pair reaches only
    // 0x10FFFF.
    if (cp > 0x10FFFF)
        cp = 0x10FFFF;
    if (cp > 0xFFFF) {
        // The 20 bits left are split in two halves of ten: U+1F600 leaves 0xF600, which gives D83D
        // and DE00.
        cp -= 0x10000;
        out.append(QChar(char16_t(0xD800 + (cp >> 10))));
        out.append(QChar(char16_t(0xDC00 + (cp & 0x3FF))));
    } else {
        out.append(QChar(char16_t(cp)));
    }
}

// Windows-1252 bytes 0x80-0x9F; the five undefined bytes keep their code.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252ToUnicode(uchar byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t(byte);
}

// Gives -1 for a unit that has no byte. U+20AC is entry 0 of the table and gives 0x80; U+0081 is
// found as itself, while U+0080 is not in the table and gives -1.
int unicodeToWindows1252(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252High[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

void AppendUtf8(QByteArray& out, QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // At the end of the text the 0 fails the low surrogate test, so a final high surrogate
            // is replaced too.
            const char16_t next = i + 1 < n ? text[i + 1].unicode() : 0;
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                appendCodePoint(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (next - 0xDC00));
                ++i;
            } else {
                appendCodePoint(out, kReplacement);
            }
        } else {
            appendCodePoint(out, unit);
        }
    }
}

QByteArray ToUtf8(QStringView text)
{
    QByteArray out;
    // The extra quarter is only a guess that saves reallocations; the array still grows when the
    // text needs more.
    out.reserve(text.size() + text.size() / 4);
    AppendUtf8(out, text);
    return out;
}

QString WithLoneSurrogatesReplaced(QString text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A whole pair is stepped over at once, or its low half would be taken for a lone one in
        // the next round. In D83D D83D DE00 only the first unit is replaced.
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// Bytes 0x80-0xBF also count as leads of two-byte sequences. When the result is false, both
// outputs are left unset.
bool Utf8Lead(uchar lead, int& continuationBytes, char32_t& bits)
{
    if (lead < 0x80) {
        continuationBytes = 0;
        bits = lead;
    } else if (lead < 0xE0) {
        continuationBytes = 1;
        bits = lead & 0x1F;
    } else if (lead < 0xF0) {
        continuationBytes = 2;
        bits = lead & 0x0F;
    } else if (lead <= 0xF7) {
        continuationBytes = 3;
        bits = lead & 0x07;
    } else {
        return false;
    }
    return true;
}

void AppendDecodedUtf8(QString& out, QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar lead = uchar(bytes[i]);
        int more;
        char32_t cp;
        if (!Utf8Lead(lead, more, cp)) {
            out.append(QChar(char16_t(kReplacement)));
            ++i;
            continue;
        }
        // The last byte needed is at i + more. One U+FFFD stands for all that is left: E2 82 at
        // the end gives a single replacement, not two.
        if (i + more >= n) {
            out.append(QChar(char16_t(kReplacement)));
            return;
        }
        // Each byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        for (int k = 1; k <= more; ++k)
            cp = (cp << 6) | (uchar(bytes[i + k]) & 0x3F);
        // Continuation bytes are not checked, so C0 8A decodes to a line
        // feed; a line never holds one.
        if (cp == U'\n')
            cp = kReplacement;
        appendUnitOrPair(out, cp);
        i += more + 1;
    }
}

QString DecodeCodePage(QByteArrayView bytes, int codePage)
{
    switch (codePage) {
    case TextCodePage::Latin1:
        return QString::fromLatin1(bytes);
    case TextCodePage::Windows1252: {
        // One byte gives exactly one unit, so the size is final and the loop fills every
        // uninitialized place.
        QString out(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = QChar(windows1252ToUnicode(uchar(bytes[i])));
        return out;
    }
    default:
        return QString::fromUtf8(bytes);
    }
}

// Works unit by unit, so a character above U+FFFF gives the default twice. usedDefault may be
// null; it is never set to false here, so the caller must do that first.
QByteArray EncodeCodePage(QStringView text, int codePage, const QByteArray& defaultChar, bool* usedDefault)
{
    if (codePage != TextCodePage::Latin1 && codePage != TextCodePage::Windows1252)
        return ToUtf8(text);
    const QByteArray fallback = defaultChar.isEmpty() ? QByteArray("?") : defaultChar;
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const int byte = codePage == TextCodePage::Latin1 ? (unit <= 0xFF ? int(unit) : -1)
                                                          : unicodeToWindows1252(unit);
        if (byte >= 0) {
            out.append(char(byte));
        } else {
            out.append(fallback);
            if (usedDefault)
                *usedDefault = true;
        }
    }
    return out;
}

QString DecodeUtf8OrLatin1(QByteArrayView bytes)
{
    // Stateless makes a sequence cut short at the end an error instead of something kept for a
    // next call. ConvertInitialBom keeps a leading byte-order mark as a character, so callers that
    // don't want it must remove it first.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decoding runs when the result becomes a QString, so hasError is meaningful only after
    // this line.
    QString text = decoder.decode(bytes);
    // One invalid sequence turns the whole input to Latin-1: 63 61 66 E9 reads as "café".
    if (decoder.hasError())
        return QString::fromLatin1(bytes);
    return text;
}
