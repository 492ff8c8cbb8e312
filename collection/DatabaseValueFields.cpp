#include "collection/DatabaseValueFields.h"

#include "collection/DatabaseNumberText.h"
#include "collection/JsonEscapes.h"
#include "collection/RepeatedTexts.h"

bool ValueMayHoldEscapes(QStringView value)
{
    for (const QChar c : value)
        if (c == u'<' || c == u'\\')
            return true;
    return false;
}

QString ValueUnescaped(QStringView value, bool escaped)
{
    QString text = value.toString();
    if (escaped)
        UnescapeDbTags(text);
    return text;
}

QString ValueDecoded(QString unescaped, bool escaped)
{
    if (escaped)
        DecodeUnicodeEscapes(unescaped);
    return unescaped;
}

// Every tag begins with "<": a value without one is its own unescaped text.
bool ValueUnescapedIs(QStringView value, bool escaped, QLatin1StringView text)
{
    if (!escaped || !value.contains(u'<'))
        return value == text;
    return ValueUnescaped(value, escaped) == text;
}

// A tag stands for a character other than "<", so only a value that begins
// with "<" can begin with another character once unescaped.
bool ValueUnescapedStartsWith(QStringView value, bool escaped, QChar c)
{
    if (!escaped || !value.startsWith(u'<'))
        return value.startsWith(c);
    return ValueUnescaped(value, escaped).startsWith(c);
}

QString ValueText(QStringView value, bool escaped)
{
    if (!escaped || !ValueMayHoldEscapes(value))
        return value.toString();
    return ValueDecoded(ValueUnescaped(value, escaped), escaped);
}

ValueFields::ValueFields(QStringView value, QChar separator, bool escaped) : m_escaped(escaped)
{
    if (value.isEmpty())
        return;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = value.indexOf(separator, start);
        if (end < 0) {
            m_fields.push_back(value.mid(start));
            break;
        }
        m_fields.push_back(value.mid(start, end - start));
        start = end + 1;
    }
}

QStringView ValueFields::Raw(int n) const
{
    return n >= 0 && n < m_fields.size() ? m_fields[n] : QStringView();
}

QString ValueFields::Unescaped(int n) const
{
    return ValueUnescaped(Raw(n), m_escaped);
}

bool ValueFields::UnescapedIs(int n, QLatin1StringView text) const
{
    return ValueUnescapedIs(Raw(n), m_escaped, text);
}

bool ValueFields::UnescapedStartsWith(int n, QChar c) const
{
    return ValueUnescapedStartsWith(Raw(n), m_escaped, c);
}

QString ValueFields::Text(int n) const
{
    return ValueText(Raw(n), m_escaped);
}

QString ValueFields::Text(int n, RepeatedTexts& repeated) const
{
    const QStringView raw = Raw(n);
    if (m_escaped && ValueMayHoldEscapes(raw))
        return ValueText(raw, m_escaped);
    return repeated.Text(raw);
}

// A number's digits are never escaped by the writer; only a backslash-u
// escape could make one, so only then is the text decoded first.
qint32 ValueFields::Number(int n) const
{
    const QStringView raw = Raw(n);
    return raw.contains(u'\\') ? ReadLeadingInt(Text(n), 10) : ReadLeadingInt(raw, 10);
}

qint32 ValueFields::Hex(int n) const
{
    const QStringView raw = Raw(n);
    return raw.contains(u'\\') ? ReadLeadingInt(Text(n), 16) : ReadLeadingInt(raw, 16);
}
