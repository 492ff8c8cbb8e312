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

// One pass over the value cuts it at its separators and sees whether any
// sub-field may hold an escape: when none does, every sub-field is taken as
// it stands, as in the sectioned form.
ValueFields::ValueFields(QStringView value, QChar separator, bool escaped)
{
    const char16_t* data = value.utf16();
    const qsizetype size = value.size();
    const char16_t cut = separator.unicode();
    bool mayHoldEscapes = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c == cut) {
            m_fields.push_back(value.sliced(start, i - start));
            start = i + 1;
        } else if (c == u'<' || c == u'\\') {
            mayHoldEscapes = true;
        }
    }
    if (size > 0)
        m_fields.push_back(value.sliced(start));
    m_escaped = escaped && mayHoldEscapes;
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
    return m_escaped && raw.contains(u'\\') ? ReadLeadingInt(Text(n), 10) : ReadLeadingInt(raw, 10);
}

qint32 ValueFields::Hex(int n) const
{
    const QStringView raw = Raw(n);
    return m_escaped && raw.contains(u'\\') ? ReadLeadingInt(Text(n), 16) : ReadLeadingInt(raw, 16);
}
