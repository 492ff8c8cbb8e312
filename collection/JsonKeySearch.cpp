/*
 * Finds a quoted key by plain text search and cuts out the value behind it. A lookup runs from
 * JsonFindKey, which can rule out nested matches, through JsonCutValueAt, which picks the value's
 * end by its first character, to JsonValueText, which reverses the escapes. JsonGetArray splits
 * such a value into elements. A quoted stretch ends at the next double-quote character, even after
 * a backslash, so text with backslash-quotes has to pass EscapeJsonQuotes first. The cut functions
 * return views into the caller's text, which must outlive them.
 */
#include "collection/JsonKeySearch.h"

#include "collection/JsonEscapes.h"
#include "collection/ParallelParts.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// The colon must follow the closing quote directly; a key with a blank before its colon is not
// found.
QString KeyPattern(QStringView key)
{
    QString pattern;
    pattern.reserve(key.size() + 3);
    pattern += u'"';
    pattern += key;
    pattern += QLatin1String("\":");
    return pattern;
}

void RequirePosition(qsizetype position, QStringView text, const char* operation)
{
    if (position < 0 || position > text.size())
        throw std::invalid_argument(std::string(operation) + ": position " + std::to_string(position)
                                    + " outside the text of " + std::to_string(text.size())
                                    + " characters");
}

// End of a bare value (number, true, false, null): the nearest ",", CR LF,
// "}" or "]" at or after p, else the end of the text.
qsizetype BareValueEnd(QStringView text, qsizetype p)
{
    for (qsizetype i = p; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',' || c == u'}' || c == u']')
            return i;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            return i;
    }
    return text.size();
}

// The text with every CR LF pair taken out.
QString WithoutCrLf(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}
} // namespace

qsizetype JsonIndexOf(QStringView text, QStringView pattern, qsizetype from)
{
    constexpr qsizetype kFirstStretch = qsizetype(1) << 16;
    if (pattern.isEmpty() || text.size() - from <= kFirstStretch)
        return text.indexOf(pattern, from);
    const qsizetype near = text.left(from + kFirstStretch + pattern.size() - 1).indexOf(pattern, from);
    if (near >= 0)
        return near;
    from += kFirstStretch;
    const qsizetype length = text.size() - from;
    const int parts = ParallelPartCount(length >> 10);
    if (parts < 2)
        return text.indexOf(pattern, from);
    std::vector<qsizetype> found(size_t(parts), -1);
    RunParallelParts(parts, length, [&](int part, qsizetype begin, qsizetype end) {
        const qsizetype first = from + begin;
        // The overlap lets the part where a match starts see it whole. With a 5-character pattern
        // and a part that ends at 1000, the search reads up to 1004: it finds a match at 999 and
        // leaves one at 1000 to the next part. Each part writes only its own slot of found, so no
        // lock is needed.
        const qsizetype last = std::min(text.size(), from + end + pattern.size() - 1);
        const qsizetype at = text.mid(first, last - first).indexOf(pattern);
        if (at >= 0)
            found[size_t(part)] = first + at;
    });
    for (const qsizetype at : found)
        if (at >= 0)
            return at;
    return -1;
}

qsizetype JsonFindNextOpening(qsizetype start, QStringView text)
{
    for (qsizetype i = qMax<qsizetype>(start, 0); i < text.size(); ++i)
        if (text[i] == u'{' || text[i] == u'[')
            return i;
    return -1;
}

qsizetype JsonFindClosingBracket(qsizetype position, QStringView text)
{
    RequirePosition(position, text, "JsonFindClosingBracket");
    if (position == text.size() || (text[position] != u'{' && text[position] != u'[')) {
        position = JsonFindNextOpening(position, text);
        if (position < 0)
            return -1;
    }
    const QChar open = text[position];
    const QChar close = open == u'{' ? QChar(u'}') : QChar(u']');
    // In {"a":[1,{"b":2}]} from 0 the depth rises to 2 at 8, falls to 1 at 14 and to 0 at 16,
    // which is returned; the square brackets are not counted.
    int depth = 1;
    for (qsizetype i = position + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            // A quoted stretch is skipped whole; an unclosed one hides every
            // bracket after it.
            i = text.indexOf(u'"', i + 1);
            if (i < 0)
                return -1;
        } else if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            return i;
        }
    }
    return -1;
}

qsizetype JsonFindKey(QStringView key, QStringView text, qsizetype start, JsonKeyMatch match)
{
    if (start == -1)
        start = 0;
    RequirePosition(start, text, "JsonFindKey");
    if (start < text.size() && text[start] == u'{')
        ++start;
    const QString pattern = KeyPattern(key);
    qsizetype pos = JsonIndexOf(text, pattern, start);
    if (pos < 0 || match == JsonKeyMatch::FirstFound)
        return pos;

    // Walk the objects and arrays that open between the start and the
    // match; a match inside one of them is passed over.
    qsizetype s = start;
    // In {"a":{"id":1},"id":2} with key id and start 0, the first match at 6 lies in the object
    // from 5 to 12, so the search goes on from 12 and finds 14. No other object opens before that,
    // and 14 is returned.
    while (pos > s) {
        const qsizetype open = JsonFindNextOpening(s + 1, text);
        if (open < 0 || open >= pos)
            break;
        const qsizetype close = JsonFindClosingBracket(open, text);
        if (close < 0)
            break;
        if (close > pos) {
            pos = text.indexOf(pattern, close);
            if (pos < 0)
                return -1;
        }
        s = close;
    }
    return pos;
}

QStringView JsonCutValue(QStringView key, QStringView text, qsizetype start, JsonKeyMatch match)
{
    const qsizetype pos = JsonFindKey(key, text, start, match);
    if (pos < 0)
        return {};
    // The 3 counts the two quotes and the colon of the pattern: for the key id the value begins 5
    // characters after the match.
    return JsonCutValueAt(text, pos + key.size() + 3);
}

QStringView JsonCutValueAt(QStringView text, qsizetype p)
{
    while (p < text.size() && text[p] == u' ')
        ++p;
    const QChar first = p < text.size() ? text[p] : QChar();
    if (first == u'"') {
        const qsizetype end = text.indexOf(u'"', p + 1);
        return end >= 0 ? text.mid(p + 1, end - p - 1) : QStringView();
    }
    if (first == u'[' || first == u'{') {
        const qsizetype end = JsonFindClosingBracket(p, text);
        return end >= 0 ? text.mid(p, end - p + 1) : QStringView();
    }
    // Blanks between a bare value and its end character stay in the result.
    return text.mid(p, BareValueEnd(text, p) - p);
}

QString JsonGetValue(QStringView key, QStringView text, qsizetype start, bool raw, JsonKeyMatch match)
{
    return JsonValueText(JsonCutValue(key, text, start, match), raw);
}

QString JsonValueText(QStringView cut, bool raw)
{
    // The cut has lost its quotes, so a quoted "null" gives an empty text as well.
    if (cut == QLatin1String("null"))
        return {};
    QString value = cut.toString();
    if (!raw)
        UnescapeDbTags(value);
    DecodeUnicodeEscapes(value);
    return value;
}

int JsonGetArray(QStringView key, QStringList& list, QStringView text, qsizetype start, JsonKeyMatch match,
                 bool raw)
{
    list.clear();
    const QString value = raw ? JsonCutValue(key, text, start, match).toString()
                              : JsonGetValue(key, text, start, false, match);
    qsizetype p = 0;
    while (p < value.size() && value[p].isSpace())
        ++p;
    if (p >= value.size() || value[p] != u'[')
        return 0;
    while (p < value.size() && value[p] == u'[')
        ++p;
    // The pairs inside quoted elements go too. After this only blanks can be skipped before the
    // first element.
    const QString v = WithoutCrLf(QStringView(value).mid(p));
    p = 0;
    while (p < v.size() && v[p] == u' ')
        ++p;
    if (p >= v.size())
        return 0;

    // The first element decides the kind for the whole array; an array of numbers matches neither
    // branch and gives 0.
    if (v[p] == u'"') {
        while (true) {
            const qsizetype open = v.indexOf(u'"', p);
            if (open < 0)
                break;
            const qsizetype close = v.indexOf(u'"', open + 1);
            if (close < 0)
                break;
            list.append(v.mid(open + 1, close - open - 1));
            p = close + 1;
        }
    } else if (v[p] == u'{') {
        while (true) {
            const qsizetype open = v.indexOf(u'{', p);
            if (open < 0)
                break;
            const qsizetype close = JsonFindClosingBracket(open, v);
            if (close < 0)
                break;
            // The element is left as an unclosed object. JsonFindKey steps past its "{", and a
            // bare value in last place runs to the end of the text.
            list.append(v.mid(open, close - open));
            p = close;
        }
    }
    return int(list.size());
}
