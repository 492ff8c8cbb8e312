#include "scrapers/imdb/ImdbCredits.h"

#include "collection/HtmlCoding.h"
#include "scrapers/imdb/ImdbPageData.h"
#include "scrapers/imdb/PageCuts.h"

namespace {

struct ListBounds {
    qsizetype start = -1;
    qsizetype end = -1;
};

// The list after the first marker found (else the second), ending at the next
// "</ul>" or, when that is missing, the end of the text.
ListBounds NewerList(QStringView text, QStringView marker, QStringView otherMarker)
{
    ListBounds list;
    list.start = text.indexOf(marker);
    if (list.start < 0)
        list.start = text.indexOf(otherMarker);
    if (list.start < 0)
        return list;
    list.end = FindFrom(text, u"</ul>", list.start);
    if (list.end < 0)
        list.end = text.size();
    return list;
}

void AddName(QStringList& names, QString name, bool unique)
{
    DecodeHtmlEntities(name);
    if (name.isEmpty() || (unique && names.contains(name)))
        return;
    names.append(name);
}

// The names of the items of a newer-layout list, up to limit.
QStringList NewerListNames(QStringView text, ListBounds list, int limit, bool unique)
{
    QStringList names;
    qsizetype at = list.start;
    while (at >= 0 && at < list.end && names.size() < limit) {
        const qsizetype item = FindFrom(text, u"<li", at);
        if (item < 0 || item >= list.end)
            break;
        const qsizetype link = FindFrom(text, u"/name/nm", item);
        if (link < 0)
            break;
        AddName(names, TextBetween(text, u">", u"<", link), unique);
        at = link + 1;
    }
    return names;
}

ListBounds OlderTable(QStringView text, QStringView heading, QStringView otherHeading, QStringView endMarker)
{
    ListBounds table;
    table.start = text.indexOf(heading);
    if (table.start < 0)
        table.start = text.indexOf(otherHeading);
    if (table.start < 0)
        return table;
    table.end = FindFrom(text, endMarker, table.start);
    if (table.end < 0)
        table.end = text.size();
    return table;
}

QString DigitsOrEmpty(const QString& id)
{
    return IsDigitsText(id) ? id : QString();
}

struct Member {
    QString name, id, photoUrl, character;
};

class CastTaker
{
public:
    CastTaker(int limit, bool photosFirst) : m_limit(limit), m_photosFirst(photosFirst) {}

    bool full() const { return m_cast.count() >= m_limit; }

    void offer(Member member)
    {
        if (member.name.isEmpty())
            return;
        if (!IsDigitsText(member.id))
            member.photoUrl.clear();
        if (m_photosFirst && member.photoUrl.isEmpty())
            m_reserve.append(member);
        else
            add(member);
    }

    ImdbCast finish()
    {
        for (qsizetype i = 0; i < m_reserve.size() && !full(); ++i)
            add(m_reserve[i]);
        return m_cast;
    }

private:
    void add(const Member& member)
    {
        m_cast.names.append(member.name);
        m_cast.ids.append(member.id);
        m_cast.photoUrls.append(member.photoUrl);
        m_cast.characters.append(member.character);
    }

    int m_limit;
    bool m_photosFirst;
    ImdbCast m_cast;
    QList<Member> m_reserve;
};

Member NewerCastItem(QStringView item)
{
    Member member;
    const qsizetype imageAt = item.indexOf(u"class=\"ipc-image\"");
    if (imageAt >= 0)
        member.photoUrl = TextBetween(item, u"src=\"", u"\"", imageAt);
    const qsizetype firstLink = item.indexOf(u"/name/nm");
    const qsizetype secondLink = FindFrom(item, u"/name/nm", firstLink < 0 ? -1 : firstLink + 1);
    if (secondLink >= 0) {
        qsizetype idEnd = -1;
        member.id = TextBetween(item, u"/nm", u"/?", secondLink, &idEnd);
        if (idEnd < item.size())
            member.name = DecodedBetween(item, u">", u"<", idEnd);
    }
    const qsizetype characterAt = item.indexOf(u"/characters/nm");
    if (characterAt >= 0)
        member.character = TextBetween(item, u">", u"<", characterAt);
    if (item.contains(u"(voice)") && !member.name.isEmpty())
        member.name += u'*';
    return member;
}

ImdbCast NewerCast(QStringView text, qsizetype castAt, int limit, bool photosFirst)
{
    CastTaker taker(limit, photosFirst);
    qsizetype listEnd = FindFrom(text, u"</ul>", castAt);
    if (listEnd < 0)
        listEnd = text.size();
    qsizetype at = castAt;
    bool onSecondList = false;
    while (!taker.full()) {
        const qsizetype item = FindFrom(text, u"<li", at);
        if (item < 0 || item >= listEnd) {
            const qsizetype restAt = text.indexOf(u"Rest of cast listed alphabetically");
            if (onSecondList || restAt < 0)
                break;
            onSecondList = true;
            listEnd = FindFrom(text, u"</ul>", restAt);
            if (listEnd < 0)
                listEnd = text.size();
            at = restAt;
            continue;
        }
        qsizetype itemEnd = FindFrom(text, u"</li", item);
        if (itemEnd < 0 || itemEnd > listEnd)
            itemEnd = listEnd;
        taker.offer(NewerCastItem(text.mid(item, itemEnd - item)));
        at = itemEnd > item ? itemEnd : item + 1;
    }
    return taker.finish();
}

QString OlderCharacter(QString cell)
{
    const qsizetype characterLink = cell.indexOf(u"/characters/nm");
    QString character = TextBetween(cell, u">", u"<", characterLink >= 0 ? characterLink : 0);
    QString episodeNote;
    const qsizetype noteLink = cell.indexOf(u"<a href=\"#");
    if (noteLink >= 0) {
        episodeNote = DecodedBetween(cell, u">", u"<", noteLink);
        const qsizetype linkEnd = FindFrom(cell, u"</a>", noteLink);
        cell.remove(noteLink, linkEnd < 0 ? cell.size() - noteLink : linkEnd + 4 - noteLink);
    }
    const qsizetype linkEnd = cell.indexOf(u"</a>");
    const qsizetype open = FindFrom(cell, u"(", linkEnd);
    const qsizetype close = FindFrom(cell, u")", open);
    if (linkEnd >= 0 && open >= 0 && close >= 0)
        character += u' ' + cell.mid(open, close + 1 - open);
    const qsizetype voiceAt = character.indexOf(u"(voice)");
    if (voiceAt >= 0)
        character.truncate(voiceAt);
    DecodeHtmlEntities(character);
    const qsizetype slashAt = character.indexOf(u"/ ");
    if (slashAt >= 0)
        character.truncate(slashAt);
    while (character.contains(u"  "))
        character.replace(QStringLiteral("  "), QStringLiteral(" "));
    character = character.trimmed();
    if (!episodeNote.isEmpty())
        character += QStringLiteral(", ") + episodeNote;
    character.replace(QStringLiteral("#"), QStringLiteral("/#"));
    return character;
}

Member OlderCastRow(QStringView row)
{
    Member member;
    const qsizetype linkAt = row.indexOf(u"<a href=\"/name");
    if (linkAt >= 0 && linkAt + 17 <= row.size()) {
        const qsizetype idEnd = FindFrom(row, u"/?", linkAt + 17);
        member.id = row.mid(linkAt + 17, (idEnd < 0 ? row.size() : idEnd) - (linkAt + 17)).toString();
    }
    const qsizetype photoAt = row.indexOf(u"loadlate=\"");
    if (photoAt >= 0)
        member.photoUrl = TextBetween(row, u"loadlate=\"", u"\"", photoAt);
    const qsizetype secondLink = FindFrom(row, u"<a href=\"/name", linkAt < 0 ? -1 : linkAt + 1);
    if (secondLink >= 0)
        member.name = DecodedBetween(row, u">", u"</td", secondLink);
    if (row.contains(u"(voice)") && !member.name.isEmpty())
        member.name += u'*';
    const qsizetype cellAt = row.indexOf(u"<td class=\"character\">");
    if (cellAt >= 0) {
        const qsizetype cellEnd = FindFrom(row, u"</td", cellAt);
        const qsizetype cellStop = cellEnd < 0 ? row.size() : cellEnd + 4;
        member.character = OlderCharacter(row.mid(cellAt, cellStop - cellAt).toString());
    }
    return member;
}

// The rows of the older layout's tables in page order. Each kind of row is
// looked for again only once the walk has passed the one found, and a kind
// that is missing is never looked for again, so a walk over every row reads
// the page about twice (looking for both kinds from each row read it once
// per row: a table of n rows of one kind cost n times the page).
class OlderRows
{
public:
    explicit OlderRows(QStringView text) : m_text(text) {}

    qsizetype Next(qsizetype from)
    {
        const qsizetype odd = Kind(m_odd, u"<tr class=\"odd", from);
        const qsizetype even = Kind(m_even, u"<tr class=\"even", from);
        if (odd < 0)
            return even;
        if (even < 0)
            return odd;
        return qMin(odd, even);
    }

private:
    struct Found
    {
        qsizetype at = -1;
        bool searched = false;
    };
    qsizetype Kind(Found& found, QStringView marker, qsizetype from)
    {
        if (from < 0)
            return -1;
        if (!found.searched || (found.at >= 0 && found.at < from)) {
            found.at = FindFrom(m_text, marker, from);
            found.searched = true;
        }
        return found.at;
    }

    QStringView m_text;
    Found m_odd;
    Found m_even;
};

ImdbCast OlderCast(QStringView text, int limit, bool photosFirst)
{
    CastTaker taker(limit, photosFirst);
    qsizetype tableAt = text.indexOf(u"<table class=\"cast_list\">");
    if (tableAt < 0)
        tableAt = text.indexOf(u">Cast<");
    if (tableAt < 0)
        tableAt = text.indexOf(u"<h4> name=\"cast");
    if (tableAt < 0 || limit <= 0)
        return taker.finish();
    OlderRows rows(text);
    for (qsizetype row = rows.Next(tableAt); row >= 0 && !taker.full(); row = rows.Next(row + 1)) {
        const qsizetype rowEnd = FindMatchingCloseTag(text, row);
        const qsizetype rowStop = rowEnd < 0 ? text.size() : rowEnd;
        taker.offer(OlderCastRow(text.mid(row, rowStop - row)));
    }
    return taker.finish();
}

} // namespace

int ImdbCast::findByName(const QString& name) const
{
    return static_cast<int>(names.indexOf(name));
}

qsizetype FindMatchingCloseTag(QStringView text, qsizetype start)
{
    if (start < 0 || start >= text.size() || text[start] != u'<')
        return -1;
    qsizetype nameEnd = start + 1;
    while (nameEnd < text.size() && text[nameEnd] != u' ' && text[nameEnd] != u'>')
        ++nameEnd;
    const QStringView name = text.mid(start + 1, nameEnd - start - 1);
    if (name.isEmpty() || nameEnd >= text.size())
        return -1;
    const QString opening = u'<' + name.toString();
    const QString closing = QStringLiteral("</") + name.toString();
    int depth = 1;
    qsizetype at = FindFrom(text, u">", nameEnd);
    while (at >= 0) {
        const qsizetype open = FindFrom(text, opening, at);
        const qsizetype close = FindFrom(text, closing, at);
        if (close < 0)
            return -1;
        if (open >= 0 && open < close) {
            ++depth;
            at = open + 1;
            continue;
        }
        if (--depth == 0)
            return FindFrom(text, u">", close);
        at = close + 1;
    }
    return -1;
}

QStringList ReadImdbWriters(const QString& credits, int limit)
{
    const QStringView text(credits);
    const ListBounds list = NewerList(text, u"Writer</span", u">Writers</span");
    if (list.start >= 0)
        return NewerListNames(text, list, limit, true);

    QStringList writers;
    const ListBounds table = OlderTable(text, u"class=\"dataHeaderWithBorder\">Writing Credits",
                                        u"class=\"dataHeaderWithBorder\">Series Writing Credits", u"</table>");
    for (qsizetype row = FindFrom(text, u"<tr>", table.start); row >= 0 && row < table.end && writers.size() < limit;
         row = FindFrom(text, u"<tr>", row + 1)) {
        const qsizetype rowEnd = FindMatchingCloseTag(text, row);
        const QStringView element = text.mid(row, (rowEnd < 0 ? text.size() : rowEnd) - row);
        const qsizetype link = element.indexOf(u"<a href=\"/name/nm");
        if (link >= 0)
            AddName(writers, TextBetween(element, u">", u"</a", link), true);
    }
    return writers;
}

QStringList ReadImdbComposers(const QString& credits)
{
    const QStringView text(credits);
    const ListBounds list = NewerList(text, u">Composer</span", u">Music Department</span");
    if (list.start >= 0)
        return NewerListNames(text, list, 1, false);

    QStringList composers;
    const ListBounds table = OlderTable(text, u"class=\"dataHeaderWithBorder\">Music by",
                                        u"class=\"dataHeaderWithBorder\">Series Music by", u"</table>");
    for (qsizetype row = FindFrom(text, u"<tr>", table.start); row >= 0 && row < table.end;
         row = FindFrom(text, u"<tr>", row + 1)) {
        qsizetype rowEnd = FindFrom(text, u"<tr>", row + 1);
        if (rowEnd < 0 || rowEnd > table.end)
            rowEnd = table.end;
        const qsizetype link = FindFrom(text, u"<a href=\"/name/nm", row);
        if (link >= 0 && link < rowEnd)
            AddName(composers, TextBetween(text, u">", u"</a", link), false);
    }
    return composers;
}

QStringList ReadImdbDirectors(const QString& credits, int limit)
{
    const QStringView text(credits);
    const ListBounds list = NewerList(text, u">Director</span", u">Directors</span");
    if (list.start >= 0)
        return NewerListNames(text, list, limit, false);

    QStringList directors;
    const ListBounds table = OlderTable(text, u">Series Directed by", u">Directed by", u"</table");
    for (qsizetype link = FindFrom(text, u"<a href=\"/name/", table.start);
         link >= 0 && link < table.end && directors.size() < limit; link = FindFrom(text, u"<a href=\"/name/", link + 1))
        AddName(directors, TextBetween(text, u">", u"<", link), false);
    return directors;
}

ImdbCast ReadImdbCast(const QString& credits, int limit, bool photosFirst)
{
    const QStringView text(credits);
    if (limit <= 0)
        return {};
    const qsizetype castAt = text.indexOf(u">Cast</span");
    if (castAt >= 0)
        return NewerCast(text, castAt, limit, photosFirst);
    return OlderCast(text, limit, photosFirst);
}

ImdbCast ReadImdbCastTable(const QString& credits)
{
    ImdbCast cast;
    const QStringView text(credits);
    const qsizetype tableAt = text.indexOf(u"<table class=\"cast_list\">");
    const qsizetype tableEnd = FindFrom(text, u"</table>", tableAt);
    if (tableAt < 0 || tableEnd < 0)
        return cast;
    OlderRows rows(text);
    qsizetype row = rows.Next(tableAt);
    for (int read = 0; row >= 0 && row < tableEnd && read < kMaxImdbCastTableRows; ++read) {
        const qsizetype next = rows.Next(row + 1);
        const qsizetype rowEnd = (next >= 0 && next < tableEnd) ? next : tableEnd;
        const QStringView element = text.mid(row, rowEnd - row);
        const qsizetype link = element.indexOf(u"<a href=\"/name/nm");
        if (link >= 0) {
            qsizetype idEnd = -1;
            const QString id = TextBetween(element, u"<a href=\"/name/nm", u"/", link, &idEnd);
            QString photo;
            const qsizetype photoAt = element.indexOf(u"loadlate=\"");
            if (photoAt >= 0 && IsDigitsText(id))
                photo = TextBetween(element, u"loadlate=\"", u"\"", photoAt);
            const qsizetype nameLink = FindFrom(element, u"<a href=\"/name/nm", idEnd);
            const QString name = nameLink >= 0 ? DecodedBetween(element, u">", u"</a>", nameLink)
                                               : DecodedBetween(element, u">", u"</a>", link);
            cast.names.append(name);
            cast.ids.append(id);
            cast.photoUrls.append(photo);
        }
        row = next >= 0 && next < tableEnd ? next : -1;
    }
    return cast;
}

ImdbPerson ReadImdbPersonPage(const QString& page)
{
    ImdbPerson person;
    const QStringView text(page);
    const QJsonObject jsonLd = ImdbJsonLd(text);
    if (jsonLd.value(u"@type").toString() == u"Person") {
        person.name = ImdbJsonText(jsonLd.value(u"name"));
        person.found = !person.name.isEmpty();
    }
    const qsizetype posterAt = text.indexOf(u"ipc-poster--baseAlt");
    if (posterAt >= 0)
        person.photoUrl = TextBetween(text, u"src=\"", u"\"", posterAt);
    return person;
}

QString ImdbPersonDigits(const QString& key)
{
    return DigitsOrEmpty(key.startsWith(u"nm") ? key.mid(2) : key);
}
