#include "collection/DatabaseFormat.h"

#include <array>
#include <charconv>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
bool IsUpperHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F');
}

// Compares case-sensitively with the tags TagOf gives, so a "<DQ>" that is part of the text is
// found and "<dq>" is not. "<br/>" counts only for the LineBreaks kind.
bool StartsTag(QStringView text, qsizetype i, DbTextKind kind)
{
    const QStringView rest = text.mid(i);
    for (QLatin1StringView tag : {QLatin1StringView("<DQ>"), QLatin1StringView("<CB>"), QLatin1StringView("<CCB>"),
                                  QLatin1StringView("<SC>"), QLatin1StringView("<SCB>")})
        if (rest.startsWith(tag))
            return true;
    return kind == DbTextKind::LineBreaks && rest.startsWith(QLatin1StringView("<br/>"));
}

// What a character of a value needs: a tag in its place, or perhaps a
// protection (the characters 30, 29, CR and LF always; a backslash or a "<"
// depending on what follows).
enum CharNeed : unsigned char { PlainChar, TagChar, ProtectionChar };

constexpr std::array<CharNeed, 128> MakeCharNeeds()
{
    // The empty braces fill the table with zeros, so PlainChar must stay the first enumerator.
    std::array<CharNeed, 128> needs{};
    for (char c : {'"', '{', '}', '[', ']'})
        needs[size_t(c)] = TagChar;
    for (char c : {'\\', '<', char(30), char(29), '\r', '\n'})
        needs[size_t(c)] = ProtectionChar;
    return needs;
}
constexpr std::array<CharNeed, 128> kCharNeeds = MakeCharNeeds();

CharNeed NeedOf(char16_t u)
{
    // Units from 128 up are plain, and the test keeps them from indexing past the table.
    return u < 128 ? kCharNeeds[u] : PlainChar;
}

QLatin1StringView TagOf(char16_t u)
{
    switch (u) {
    case u'"':
        return QLatin1StringView("<DQ>");
    case u'{':
        return QLatin1StringView("<CB>");
    case u'}':
        return QLatin1StringView("<CCB>");
    case u'[':
        return QLatin1StringView("<SC>");
    // Stands for "]". Callers must pass only characters that NeedOf gives as TagChar, since
    // anything else would get this tag too.
    default:
        return QLatin1StringView("<SCB>");
    }
}

// The first index at or after from whose character NeedOf may give as
// other than PlainChar (the caller asks NeedOf), else the text's size:
// eight characters looked at a time where the processor can.
qsizetype FindMaybeSpecial(QStringView text, qsizetype from)
{
    const char16_t* p = text.utf16();
    const qsizetype size = text.size();
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // Subtracting this with saturation leaves 0 for every unit up to 0x1F. A tab is therefore
    // reported although NeedOf calls it plain, which is why callers ask NeedOf again.
    const __m128i lastControl = _mm_set1_epi16(0x1F);
    const __m128i openBracket = _mm_set1_epi16('[');
    const __m128i two = _mm_set1_epi16(2);
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i angle = _mm_set1_epi16('<');
    const __m128i openBrace = _mm_set1_epi16('{');
    const __m128i closeBrace = _mm_set1_epi16('}');
    // Runs only while eight units remain, so the load stays inside the text; the loop below takes
    // the rest.
    for (; from + 8 <= size; from += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        // Control characters, and "[", "\\" and "]" (three in a row).
        __m128i hit = _mm_cmpeq_epi16(_mm_subs_epu16(v, lastControl), zero);
        // Moved down by "[", the three characters become 0, 1 and 2, and taking off 2 with
        // saturation gives 0 for just these. Smaller units wrap round to large numbers and do not
        // match: "A" becomes 0xFFE6.
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, openBracket), two), zero));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, quote));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, angle));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, openBrace));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, closeBrace));
        // The mask has two bits for each 16-bit unit, so the bit number is halved: a first hit in
        // unit 3 sets bits 6 and 7, and 6 >> 1 is 3.
        if (const int mask = _mm_movemask_epi8(hit))
            return from + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    for (; from < size; ++from)
        if (NeedOf(p[from]) != PlainChar)
            return from;
    return size;
}

// True when the kind's own marker stands in the text.
bool HoldsKindMarker(QStringView text, DbTextKind kind)
{
    // ProtectDbText tests the same markers, so a change here needs the same change there.
    // NoLeadingAngle has no case because ProtectedAt finds its "<".
    switch (kind) {
    case DbTextKind::Title:
        return text == QLatin1StringView("#A");
    case DbTextKind::Resolution:
        return text.startsWith(u'@');
    case DbTextKind::Season:
        return text == QLatin1StringView("0");
    case DbTextKind::ImdbId:
        return text.startsWith(QLatin1StringView("tt")) || text.contains(u'|');
    default:
        return false;
    }
}

// Whether ProtectDbText changes the character at i, one that NeedOf gives
// as ProtectionChar, when the kind's marker does not stand in the text.
bool ProtectedAt(QStringView text, qsizetype i, DbTextKind kind)
{
    switch (text[i].unicode()) {
    // The change falls on the next character but is reported at the backslash, because a "u" is
    // plain and FindMaybeSpecial does not stop at it.
    case u'\\':
        // The "u" after it is escaped before an upper-case hexadecimal digit.
        return i + 2 < text.size() && text[i + 1] == u'u' && IsUpperHexDigit(text[i + 2]);
    case u'<':
        return (i == 0 && kind == DbTextKind::NoLeadingAngle) || StartsTag(text, i, kind);
    default:
        return true;
    }
}

// True when the text holds a character that protection may change, or the
// kind's marker: the protection then looks at the text character by
// character.
bool MayNeedProtection(QStringView text, DbTextKind kind)
{
    // A coarse test: a yes for a harmless "<" or backslash only costs ProtectDbText a pass that
    // copies the text as it is.
    for (QChar c : text)
        if (NeedOf(c.unicode()) == ProtectionChar)
            return true;
    return HoldsKindMarker(text, kind);
}

// True when ProtectDbText changes the text.
bool NeedsProtection(QStringView text, DbTextKind kind)
{
    // The exact test, which spares AppendProtectedEscapedDbText a copy when nothing changes. It
    // must say yes wherever ProtectDbText would change a character, or that change is lost.
    if (HoldsKindMarker(text, kind))
        return true;
    for (qsizetype i = FindMaybeSpecial(text, 0); i < text.size(); i = FindMaybeSpecial(text, i + 1))
        if (NeedOf(text[i].unicode()) == ProtectionChar && ProtectedAt(text, i, kind))
            return true;
    return false;
}

} // namespace

void AppendEscapedDbTextBody(QString& out, QStringView text)
{
    // Runs of characters that need no tag are appended whole.
    qsizetype run = 0;
    // The search also stops at characters that need no tag, such as a backslash; they stay in the
    // run. For a"b the run "a" is written, then the tag, and the next run starts at "b".
    for (qsizetype i = FindMaybeSpecial(text, 0); i < text.size(); i = FindMaybeSpecial(text, i + 1)) {
        const char16_t u = text[i].unicode();
        if (NeedOf(u) != TagChar)
            continue;
        out += text.mid(run, i - run);
        out += TagOf(u);
        run = i + 1;
    }
    // Writes what follows the last tag, or the whole text when there was none.
    out += text.mid(run);
}

namespace {
void AppendEscape(QString& out, char16_t code)
{
    static const char digits[] = "0123456789ABCDEF";
    out += QLatin1StringView("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QLatin1Char(digits[(code >> shift) & 15]);
}
} // namespace

QString ProtectDbText(QStringView text, DbTextKind kind)
{
    if (!MayNeedProtection(text, kind))
        return text.toString();
    QString out;
    out.reserve(text.size() + 12);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        const bool marker = i == 0
                            && ((kind == DbTextKind::Title && text == QLatin1StringView("#A"))
                                || (kind == DbTextKind::Resolution && u == u'@')
                                || (kind == DbTextKind::Season && text == QLatin1StringView("0"))
                                || (kind == DbTextKind::NoLeadingAngle && u == u'<')
                                || (kind == DbTextKind::ImdbId && text.startsWith(QLatin1StringView("tt"))));
        const bool escapedU = u == u'u' && i > 0 && text[i - 1] == u'\\' && i + 1 < text.size()
                              && IsUpperHexDigit(text[i + 1]);
        if (marker || escapedU || (kind == DbTextKind::ImdbId && u == u'|') || u == 30 || u == 29 || u == u'\r' || u == u'\n'
            || (u == u'<' && StartsTag(text, i, kind)))
            AppendEscape(out, u);
        else
            out += c;
    }
    return out;
}

// Quotes inside the value become tags, so the two added here are the only ones. Protection is not
// applied: a text that needs it must go through ProtectDbText first.
void AppendEscapedDbText(QString& out, QStringView text)
{
    out += u'"';
    AppendEscapedDbTextBody(out, text);
    out += u'"';
}

// Adds no quotes around the value, unlike AppendEscapedDbText.
void AppendProtectedEscapedDbText(QString& out, QStringView text, DbTextKind kind)
{
    if (NeedsProtection(text, kind))
        AppendEscapedDbTextBody(out, ProtectDbText(text, kind));
    else
        AppendEscapedDbTextBody(out, text);
}

QString EscapeDbText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    AppendEscapedDbText(out, text);
    return out;
}

// The key is copied as it stands, without tags or protection, so it must hold no quotes or other
// special characters.
QString JsonKeyText(QStringView key)
{
    QString out;
    out.reserve(key.size() + 4);
    out += u'"';
    out += key;
    out += QLatin1StringView("\": ");
    return out;
}

// Only the value is escaped. Neither a comma nor a line end is written, so the caller adds what
// stands between pairs. Level 2 indents by eight spaces, level 0 by none.
void AppendJsonPair(QString& out, QStringView key, QStringView value, int level)
{
    for (int i = 0; i < level * 4; ++i)
        out += u' ';
    out += u'"';
    out += key;
    out += QLatin1StringView("\": ");
    AppendEscapedDbText(out, value);
}

QString JsonPairText(QStringView key, QStringView value, int level)
{
    QString out;
    AppendJsonPair(out, key, value, level);
    return out;
}

QString DbNumberText(quint32 value)
{
    QString text;
    AppendDbNumber(text, value);
    return text;
}

QString DbHexText(quint32 value)
{
    QString text;
    AppendDbHex(text, value);
    return text;
}

void AppendDbNumber(QString& out, quint32 value)
{
    char digits[12];
    // The value is written as signed: 4294967295 gives -1. The longest result, -2147483648, has 11
    // characters, so the buffer is large enough. to_chars writes no final zero, so the length
    // comes from end.ptr.
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, static_cast<qint32>(value));
    out += QLatin1StringView(digits, end.ptr);
}

void AppendDbHex(QString& out, quint32 value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    char digits[8];
    int count = 0;
    // Digits are filled in from the end of the buffer, lowest first, and eight hold any 32-bit
    // value. The loop body runs at least once, so 0 still gives a digit.
    do {
        digits[7 - count++] = kDigits[value & 15];
        value >>= 4;
    } while (value != 0);
    // Ensures two digits: 10 gives 0A and 0 gives 00, while 300 gives 12C. One zero is enough, as
    // count is at least 1 here.
    if (count < 2)
        digits[7 - count++] = '0';
    out += QLatin1StringView(digits + 8 - count, count);
}
