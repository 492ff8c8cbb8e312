#include "collection/DatabaseFormat.h"

namespace {
bool IsUpperHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F');
}

bool StartsTag(QStringView text, qsizetype i, DbTextKind kind)
{
    const QStringView rest = text.mid(i);
    for (QLatin1StringView tag : {QLatin1StringView("<DQ>"), QLatin1StringView("<CB>"), QLatin1StringView("<CCB>"),
                                  QLatin1StringView("<SC>"), QLatin1StringView("<SCB>")})
        if (rest.startsWith(tag))
            return true;
    return kind == DbTextKind::LineBreaks && rest.startsWith(QLatin1StringView("<br/>"));
}

bool NeedsProtection(QStringView text, DbTextKind kind)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'<' || u == 30 || u == 29 || u == u'\r' || u == u'\n')
            return true;
    }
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
    if (!NeedsProtection(text, kind))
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

void AppendProtectedDbText(QString& out, QStringView text, DbTextKind kind)
{
    if (NeedsProtection(text, kind))
        out += ProtectDbText(text, kind);
    else
        out += text;
}

void AppendEscapedDbText(QString& out, QStringView text)
{
    out += u'"';
    // Runs of characters that need no tag are appended whole.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QLatin1StringView tag;
        switch (text[i].unicode()) {
        case u'"':
            tag = QLatin1StringView("<DQ>");
            break;
        case u'{':
            tag = QLatin1StringView("<CB>");
            break;
        case u'}':
            tag = QLatin1StringView("<CCB>");
            break;
        case u'[':
            tag = QLatin1StringView("<SC>");
            break;
        case u']':
            tag = QLatin1StringView("<SCB>");
            break;
        default:
            continue;
        }
        out += text.mid(run, i - run);
        out += tag;
        run = i + 1;
    }
    out += text.mid(run);
    out += u'"';
}

QString EscapeDbText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    AppendEscapedDbText(out, text);
    return out;
}

QString JsonKeyText(QStringView key)
{
    QString out;
    out.reserve(key.size() + 4);
    out += u'"';
    out += key;
    out += QLatin1StringView("\": ");
    return out;
}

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
    return QString::number(static_cast<qint32>(value));
}

QString DbHexText(quint32 value)
{
    QString text = QString::number(value, 16).toUpper();
    if (text.size() < 2)
        text.prepend(u'0');
    return text;
}
