/*
 * Rewrites text in place between its web form and its plain form. DecodeHtmlEntities is a chain in
 * which later steps also work on what earlier ones produced, so their order decides the result.
 * UrlEncodeReserved must run before UrlEncodeUtf8: the other way round the "%" signs of "%C3%A9"
 * would be escaped again, giving "%25C3%25A9".
 */
#include "collection/HtmlCoding.h"

#include "collection/DatabaseNumberText.h"

namespace {
// Decodes the entities by number. The search starts again just before the
// inserted character, since that character may complete a new "&#".
void DecodeNumericEntities(QString& text)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype p = text.indexOf(QLatin1String("&#"), from);
        if (p < 0)
            return;
        const qsizetype semicolon = text.indexOf(u';', p);
        if (semicolon < 0)
            return;
        const bool hex = p + 2 < text.size() && text[p + 2] == u'x';
        const qint32 code = hex ? ReadLeadingInt(QStringView(text).mid(p + 3), 16)
                                : ReadLeadingInt(QStringView(text).mid(p + 2), 10);
        text.replace(p, semicolon - p + 1, QChar(char16_t(quint32(code) & 0xFFFF)));
        // One character back is enough: in "&&#35;233;" the entity at 1 becomes "#", and the
        // search from 0 finds the new "&#233;". Each pass shortens the text by at least two
        // characters, so the loop ends.
        from = qMax<qsizetype>(p - 1, 0);
    }
}

void RemoveTags(QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close >= 0) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    text = out;
}
} // namespace

void DecodeHtmlEntities(QString& text, bool keepTags)
{
    text.remove(u'\n');
    text.remove(u'\r');
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // Must come before RemoveTags, which leaves no blank and would join the words on both sides.
    text.replace(QLatin1String("<br/>"), QLatin1String(" "));
    // Runs after "&amp;" is decoded, so "&amp;#233;" also ends as "é", and before RemoveTags, so
    // "&#60;i&#62;" becomes a tag and is removed like one.
    DecodeNumericEntities(text);
    if (!keepTags)
        RemoveTags(text);
    text = text.trimmed();
}

void EncodeHtmlEntities(QString& text)
{
    const QString trimmed = text.trimmed();
    QString out;
    out.reserve(trimmed.size());
    for (QChar c : trimmed) {
        const char16_t code = c.unicode();
        if (code >= 160)
            out += QLatin1String("&#") + QString::number(code) + u';';
        else if (code < 140)
            out += c;
        // 140 to 159 are dropped.
    }
    text = out;
}

void UrlEncodeReserved(QString& text)
{
    // The later replacements insert "%" themselves; done last, this one would turn the "%26" of an
    // "&" into "%2526".
    text.replace(QLatin1String("%"), QLatin1String("%25"));
    text.replace(QLatin1String(" "), QLatin1String("+"));
    text.replace(QLatin1String("&"), QLatin1String("%26"));
    text.replace(QLatin1String("'"), QLatin1String("%27"));
    text.replace(QLatin1String("?"), QLatin1String("%3F"));
    text.replace(QLatin1String("!"), QLatin1String("%21"));
    text.replace(QLatin1String("\""), QLatin1String("%22"));
    text.replace(QLatin1String("#"), QLatin1String("%23"));
}

void UrlEncodeUtf8(QString& text)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    for (QChar c : std::as_const(text)) {
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        // One code unit on its own: a lone surrogate has no UTF-8 form and
        // converts to the replacement character.
        const QByteArray bytes = c.isSurrogate() ? QByteArray("\xEF\xBF\xBD") : QString(c).toUtf8();
        for (char byte : bytes) {
            // A plain char may be signed, and a byte such as 0xC3 could then give a negative
            // index. As 195 it gives digits[12] and digits[3], so "%C3".
            const auto b = static_cast<unsigned char>(byte);
            out += u'%';
            out += QLatin1Char(digits[b >> 4]);
            out += QLatin1Char(digits[b & 15]);
        }
    }
    text = out;
}
