// Fuzz target: web-site template pages. The input is a template page (UTF-8)
// followed, after the first NUL byte, by a text that stands for a stored
// value. The page goes through the generator's text operations in the
// generator's order: version, entry templates cut out, letter templates
// copied, sections kept or removed, entries inserted at anchors and list
// ends, the value inserted escaped and as a web link, the page encoded.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - a section whose start marker is followed by its end marker never
//   survives RemoveSections;
// - an escaped value holds none of & < > " ' # except as the start of an
//   entity, and a web link is empty or an http(s) address without a quote;
// - an encoded page holds no character from 128 up, except in entities, and
//   no control character but tab, line feed and carriage return (which no
//   HTML page may hold).
#include "exchange/html/HtmlTemplateText.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

using namespace HtmlTemplate;

namespace {

bool HasSectionLeft(const QString& text, const QString& start, const QString& end)
{
    const qsizetype at = text.indexOf(start);
    return at >= 0 && text.indexOf(end, at + start.size()) >= 0;
}

void Remove(QString& page, const QString& start, const QString& end)
{
    RemoveSections(page, start, end);
    FuzzCheck(!HasSectionLeft(page, start, end), "no complete section survives its removal");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    QString page = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString value = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

    const int version = ReadVersion(page);
    FuzzCheck(version >= 0, "a version is never negative");
    if (version == 1)
        page.replace(QLatin1String(".html"), QLatin1String(".htm"));

    const QString thumbnail = CutSection(page, QStringLiteral("#THUMBNAIL_TEMPLATE_START#"), QStringLiteral("#THUMBNAIL_TEMPLATE_END#"), true);
    Remove(page, QStringLiteral("#YEAR_TEMPLATE_START#"), QStringLiteral("#YEAR_TEMPLATE_END#"));

    const QString escaped = Escape(value);
    for (const QChar c : escaped)
        FuzzCheck(c != u'<' && c != u'>' && c != u'"' && c != u'\'', "an escaped value holds no markup character");
    for (qsizetype i = 0; i < escaped.size(); ++i)
        if (escaped[i] == u'#')
            FuzzCheck(i >= 1 && escaped[i - 1] == u'&', "a \"#\" of an escaped value starts an entity");
    const QString link = SafeWebLink(value);
    FuzzCheck(link.isEmpty() || link.startsWith(QLatin1String("http"), Qt::CaseInsensitive), "a web link is an http(s) address");
    FuzzCheck(!link.contains(u'"') && !link.contains(u'<'), "a web link cannot leave its attribute");

    QString entry = thumbnail;
    ReplaceMarker(entry, QStringLiteral("#TITLE#"), escaped);
    ReplaceMarker(entry, QStringLiteral("#INDEX#"), QStringLiteral("1"));
    ReplaceMarker(entry, QStringLiteral("#RELATIVE_PATH#"), QStringLiteral("../"));
    ReplaceMarker(entry, QStringLiteral("#COVER#"), link);
    entry = entry.left(4096);

    // Letters: copies of the two templates, then each letter's sections.
    const QString menuBegin = QStringLiteral("#MENU_LETTER_TEMPLATE_BEGIN#"), menuEnd = QStringLiteral("#MENU_LETTER_TEMPLATE_END#");
    const QString moviesBegin = QStringLiteral("#MOVIES_LETTER_TEMPLATE_BEGIN#"), moviesEnd = QStringLiteral("#MOVIES_LETTER_TEMPLATE_END#");
    const QString menu = CutSection(page, menuBegin, menuEnd, false).left(4096);
    const QString movies = CutSection(page, moviesBegin, moviesEnd, false).left(4096);
    for (char16_t letter : {u'A', u'M', u'Z'}) {
        QString m = menu, l = movies;
        ReplaceMarker(m, QStringLiteral("#LETTER_UPPERCASE#"), QString(QChar(letter)));
        ReplaceMarker(l, QStringLiteral("#LETTER_UPPERCASE#"), QString(QChar(letter)));
        const qsizetype at = page.indexOf(moviesBegin);
        if (at >= 0)
            page.insert(at, l);
        const qsizetype menuAt = page.indexOf(menuBegin);
        if (menuAt >= 0)
            page.insert(menuAt, m);
        const QString start = QStringLiteral("#MOVIES_%1_BEGIN#").arg(QChar(letter));
        const qsizetype list = page.indexOf(start);
        if (list >= 0 && !InsertBeforeListEnd(page, list, entry))
            Remove(page, start, QStringLiteral("#MOVIES_%1_END#").arg(QChar(letter)));
    }
    Remove(page, menuBegin, menuEnd);
    Remove(page, moviesBegin, moviesEnd);

    KeepOrRemoveSection(page, QStringLiteral("#FAVORITES_START#"), QStringLiteral("#FAVORITES_END#"), value.size() % 2 == 0);
    KeepOrRemoveSection(page, QStringLiteral("#GENRES_BEGIN#"), QStringLiteral("#GENRES_END#"), value.size() % 3 == 0);
    InsertAtAnchor(page, QStringLiteral("#FAVORITES#"), entry);
    InsertAtAnchor(page, QStringLiteral("#MOVIES_ALL#"), entry);
    const qsizetype threeD = page.indexOf(QLatin1String("#MOVIES_3D_BEGIN#"));
    InsertBeforeListEnd(page, threeD, entry);
    ReplaceFirst(page, QStringLiteral("#GENRE#"), GenrePageName(int(size % 41) - 1));
    ReplaceMarker(page, QStringLiteral("#COMMENTS#"), escaped);

    const QString encoded = EncodePage(page);
    for (const QChar c : encoded) {
        FuzzCheck(c.unicode() < 128, "an encoded page holds no character from 128 up");
        FuzzCheck((c.unicode() >= 0x20 && c.unicode() != 0x7F) || c == u'\t' || c == u'\n' || c == u'\r',
                  "an encoded page holds no control character but tab and line ends");
    }
    IsPlainFileName(value);
    return 0;
}
