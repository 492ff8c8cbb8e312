/*
 * Edits template pages in place by searching for text markers, and turns data and finished pages
 * into valid HTML text. The functions keep no state between calls; they work on the caller's
 * string. The replacing and inserting ones put values in unchanged, so plain data has to pass
 * through Escape first. EncodePage belongs at the end: it leaves ASCII markup alone and therefore
 * cannot take the place of Escape.
 */
#include "exchange/html/HtmlTemplateText.h"

#include "vocabulary/GenreTables.h"

#include <algorithm>

namespace HtmlTemplate {

namespace {
const QString kListEnd = QStringLiteral("</ul>");
} // namespace

// Returns the text between the first pair of markers. With remove set, every such section goes,
// not just the first. An empty result means either a missing marker or an empty section, and in
// both cases the text stays as it was.
QString CutSection(QString& text, const QString& start, const QString& end, bool remove)
{
    const qsizetype begin = text.indexOf(start);
    if (begin < 0)
        return QString();
    const qsizetype inner = begin + start.size();
    const qsizetype close = text.indexOf(end, inner);
    if (close < 0)
        return QString();
    const QString cut = text.mid(inner, close - inner);
    if (remove && !cut.isEmpty())
        RemoveSections(text, start, end);
    return cut;
}

void RemoveSections(QString& text, const QString& start, const QString& end)
{
    if (start.isEmpty() || end.isEmpty())
        return;
    qsizetype from = 0;
    for (;;) {
        const qsizetype begin = text.indexOf(start, from);
        if (begin < 0)
            return;
        const qsizetype close = text.indexOf(end, begin + start.size());
        // A start marker without an end stays in place, so the rest of the page is not lost.
        if (close < 0)
            return;
        text.remove(begin, close + end.size() - begin);
        // The join may form a start marker that begins a little earlier.
        from = std::max<qsizetype>(0, begin - start.size() + 1);
    }
}

void KeepOrRemoveSection(QString& text, const QString& start, const QString& end, bool keep)
{
    // Keeping a section removes only its markers, everywhere in the text, and leaves what stands
    // between them.
    if (keep) {
        RemoveMarker(text, start);
        RemoveMarker(text, end);
    } else {
        RemoveSections(text, start, end);
    }
}

void RemoveMarker(QString& text, const QString& marker)
{
    if (!marker.isEmpty())
        text.remove(marker);
}

void ReplaceMarker(QString& text, const QString& marker, const QString& value)
{
    // An empty marker would match at every position, so it is ignored.
    if (!marker.isEmpty())
        text.replace(marker, value);
}

bool ReplaceFirst(QString& text, const QString& marker, const QString& value)
{
    const qsizetype at = marker.isEmpty() ? -1 : text.indexOf(marker);
    if (at < 0)
        return false;
    text.replace(at, marker.size(), value);
    return true;
}

// The anchor itself is replaced, so a later call needs another occurrence of it.
bool InsertAtAnchor(QString& text, const QString& anchor, const QString& entries)
{
    const qsizetype at = anchor.isEmpty() ? -1 : text.indexOf(anchor);
    if (at < 0)
        return false;
    text.replace(at, anchor.size(), entries);
    return true;
}

bool InsertBeforeListEnd(QString& text, qsizetype from, const QString& entries)
{
    // QString counts a negative start from the end of the text, so it is refused here.
    if (from < 0 || from > text.size())
        return false;
    const qsizetype at = text.indexOf(kListEnd, from);
    if (at < 0)
        return false;
    text.insert(at, entries);
    return true;
}

// Turns a link whose opening tag contains the marker into its plain link text. Only the first
// occurrence of the marker is handled.
void RemoveLinkAround(QString& text, const QString& marker)
{
    const qsizetype at = marker.isEmpty() ? -1 : text.indexOf(marker);
    if (at < 0)
        return;
    const qsizetype open = text.lastIndexOf(QLatin1String("<a "), at, Qt::CaseInsensitive);
    const qsizetype openEnd = text.indexOf(u'>', at);
    // A closing bracket between the tag's start and the marker means the marker stands outside
    // that tag, so nothing is removed.
    if (open < 0 || openEnd < 0 || text.lastIndexOf(u'>', at) > open)
        return;
    const QString closeTag = QStringLiteral("</a>");
    const qsizetype close = text.indexOf(closeTag, openEnd, Qt::CaseInsensitive);
    if (close < 0)
        return;
    // The closing tag goes first; removing the opening one first would shift its position.
    text.remove(close, closeTag.size());
    text.remove(open, openEnd + 1 - open);
}

QString Escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // A single pass, so the ampersands it writes are not escaped again. The hash sign is replaced
    // too, because markers such as #VERSION_START# use it and inserted data must not form one.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        case '#': out += QLatin1String("&#35;"); break;
        default: out += c;
        }
    }
    return out;
}

// Returns an escaped http or https address, or an empty string. An address with a barred character
// is refused whole rather than repaired.
QString SafeWebLink(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QString();
    const qsizetype afterScheme = trimmed.indexOf(QLatin1String("//")) + 2;
    if (afterScheme >= trimmed.size())
        return QString();
    for (const QChar c : trimmed)
        if (c.unicode() <= 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'\'' || c == u'`'
            || c == u'\\' || c.unicode() == 0x7F)
            return QString();
    return Escape(trimmed);
}

namespace {

// A character an HTML page may not hold, raw or as a reference: the control
// characters but tab, line feed and carriage return, and the
// non-characters (U+FDD0 to U+FDEF and the last two of every plane).
bool IsBarredFromPages(char32_t point)
{
    if (point < 0x20)
        return point != u'\t' && point != u'\n' && point != u'\r';
    if (point >= 0x7F && point < 0xA0)
        return true;
    // The mask ignores the plane and the lowest bit, so 0x1FFFE and 0x1FFFF both match.
    return (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
}

} // namespace

QString EncodePage(const QString& page)
{
    const QString text = page.trimmed();
    QString out;
    out.reserve(text.size() + text.size() / 4);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text.at(i).unicode();
        char32_t point = unit;
        // A surrogate pair is one character and must give one reference: D83D DE00 becomes 128512.
        // A lone half would be invalid and becomes U+FFFD.
        if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            point = QChar::surrogateToUcs4(unit, text.at(i + 1).unicode());
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            point = 0xFFFD;
        }
        if (IsBarredFromPages(point))
            continue;
        if (point < 0x80) {
            out += QChar(unit);
            continue;
        }
        out += QLatin1String("&#");
        out += QString::number(quint32(point));
        out += QLatin1Char(';');
    }
    return out;
}

// Reads the template version and cuts its section out of the page. If a marker is missing or the
// section is empty, the version is 2 and the page stays unchanged.
int ReadVersion(QString& indexPage)
{
    static const QString start = QStringLiteral("#VERSION_START#");
    static const QString end = QStringLiteral("#VERSION_END#");
    const qsizetype begin = indexPage.indexOf(start);
    if (begin < 0)
        return 2;
    const qsizetype inner = begin + start.size();
    const qsizetype close = indexPage.indexOf(end, inner);
    if (close < 0)
        return 2;
    const QString number = indexPage.mid(inner, close - inner);
    if (number.isEmpty())
        return 2;
    int version = 0;
    for (const QChar c : number) {
        // Reading stops at the first character that is no digit, so "1.5" gives 1 and "x" gives 0.
        // The limit stops a long number before it can overflow.
        if (c < u'0' || c > u'9' || version > 100000)
            break;
        version = version * 10 + (c.unicode() - '0');
    }
    indexPage.remove(begin, close + end.size() - begin);
    return version;
}

QString PageExtension(int version)
{
    return version < 2 ? QStringLiteral(".htm") : QStringLiteral(".html");
}

QString GenrePageName(int genre)
{
    if (genre < 0 || genre >= int(GenreNames.size()))
        return QString();
    QString name = GenreNames[genre].toString().toLower();
    // Must come before the general rule, which would turn " #10" into "010"; " #3" becomes "03".
    name.replace(QLatin1String(" #10"), QLatin1String("10"));
    name.replace(QLatin1String(" #"), QLatin1String("0"));
    return name;
}

// Accepts a single name only; separators and the two dot names could lead out of the folder it is
// joined to.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > 200 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'/' || c == u'\\')
            return false;
    return true;
}

} // namespace HtmlTemplate
