/*
 * Cuts values out of JSON-shaped text by plain searches for key patterns, counting braces only to
 * find the end of the enclosing object. The getters take the first occurrence of the key at or
 * after the start, whatever its nesting level, so the caller has to pass a start inside the wanted
 * object; JsonFindPageObject can supply one. A start outside the text counts as "not found" here,
 * whereas JsonFindKey throws.
 */
#include "collection/JsonPageSearch.h"

#include "collection/JsonEscapes.h"

namespace {
QString KeyPattern(QStringView key, QStringView after)
{
    QString pattern;
    pattern.reserve(key.size() + 3 + after.size());
    pattern += u'"';
    pattern += key;
    pattern += QLatin1String("\":");
    pattern += after;
    return pattern;
}

bool ValidStart(QStringView text, qsizetype start)
{
    return start >= 0 && start <= text.size();
}

// p, and the end of the value found at p by the page getter; -1 when the
// value has no end.
qsizetype PageValueEnd(QStringView text, qsizetype p)
{
    // The caller must have checked that p lies inside the text. An object ends at the first "}",
    // so it is taken to hold no other object.
    const QChar first = text[p];
    if (first == u'{')
        return text.indexOf(u'}', p + 1);
    if (first == u'"')
        return text.indexOf(u'"', p + 1);
    const qsizetype brace = text.indexOf(u'}', p);
    return brace >= 0 ? brace : text.indexOf(u',', p);
}
} // namespace

qsizetype JsonFindObjectEnd(QStringView text, qsizetype start)
{
    if (!ValidStart(text, start))
        return -1;
    // Depth 0 stands for the object that start lies in, so start has to be behind its "{". In
    // "a":{"b":1},"c":2} from 0 the brace at 10 closes the inner object and 17 is returned.
    int depth = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] == u'{') {
            ++depth;
        } else if (text[i] == u'}') {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

qsizetype JsonFindPageObject(QStringView text, QStringView key, qsizetype start)
{
    if (!ValidStart(text, start))
        return -1;
    const qsizetype end = JsonFindObjectEnd(text, start);
    const qsizetype pos = text.indexOf(KeyPattern(key, u"{"), start);
    // An end of -1, for an object that is not closed, is below every match, so that case gives -1
    // too.
    if (pos < 0 || end < pos)
        return -1;
    return pos;
}

QString JsonGetText(QStringView text, QStringView key, qsizetype start)
{
    QString result;
    const QString pattern = KeyPattern(key, {});
    const qsizetype pos = ValidStart(text, start) ? text.indexOf(pattern, start) : -1;
    if (pos >= 0) {
        const qsizetype p = pos + pattern.size();
        const qsizetype nextKey = text.indexOf(QLatin1String(",\""), p);
        const qsizetype objectEnd = JsonFindObjectEnd(text, p);
        // The value has to end before the nearer of the next key and the object's end. In
        // "id":5,"name":"A"} with key id, p is 5 and the limit 6; the quote at 7 lies beyond it,
        // so the value is bare and gives "5".
        qsizetype limit = nextKey < 0 ? objectEnd : (objectEnd < 0 ? nextKey : qMin(nextKey, objectEnd));
        if (limit < 0)
            limit = text.size();
        const qsizetype quote = text.indexOf(u'"', p);
        if (quote >= 0 && quote < limit) {
            const qsizetype closing = text.indexOf(u'"', quote + 1);
            if (closing >= 0 && closing < limit)
                result = text.mid(quote + 1, closing - quote - 1).toString();
        } else {
            const qsizetype comma = text.indexOf(u',', p);
            if (comma >= 0)
                result = text.mid(p, qMin(comma, limit) - p).trimmed().toString();
        }
    }
    // Done after the cut, since a real double-quote character inside the value would have ended it
    // early. The bracket tags stay as they are.
    result.replace(QLatin1String("<DQ>"), QLatin1String("\""));
    if (result == QLatin1String("null"))
        result.clear();
    DecodeUnicodeEscapes(result);
    // Matches the four characters backslash, r, backslash, n, not a real line break.
    result.replace(QLatin1String("\\r\\n"), QLatin1String("|"));
    return result;
}

QString JsonGetPageValue(QStringView text, QStringView key, qsizetype start)
{
    QString result;
    const QString pattern = KeyPattern(key, {});
    const qsizetype pos = ValidStart(text, start) ? text.indexOf(pattern, start) : -1;
    const qsizetype p = pos + pattern.size();
    if (pos >= 0 && p < text.size()) {
        const qsizetype end = PageValueEnd(text, p);
        if (end >= 0)
            result = text.mid(p, end - p + 1).toString();
    }
    result.replace(QLatin1String("&apos;"), QLatin1String("'"));
    qsizetype first = 0;
    qsizetype last = result.size();
    // Takes off the quotes that the cut includes; for a value of two quotes alone, first reaches
    // last and the result is empty.
    while (first < last && result[first] == u'"')
        ++first;
    while (last > first && result[last - 1] == u'"')
        --last;
    return result.mid(first, last - first);
}

int JsonGetPageArray(QStringView text, QStringView key, QStringList& list, qsizetype start)
{
    list.clear();
    const QString pattern = KeyPattern(key, {});
    const qsizetype pos = ValidStart(text, start) ? text.indexOf(pattern, start) : -1;
    if (pos < 0)
        return 0;
    const qsizetype after = pos + pattern.size();
    qsizetype open = text.indexOf(u'[', after);
    const qsizetype close = text.indexOf(u']', after);
    if (open < 0 || close < 0)
        return 0;
    while (true) {
        const qsizetype object = text.indexOf(u'{', open + 1);
        if (object < 0 || object >= close)
            break;
        const qsizetype end = text.indexOf(u'}', object + 1);
        if (end < 0)
            break;
        list.append(text.mid(object, end - object + 1).toString());
        open = object;
    }
    return int(list.size());
}
