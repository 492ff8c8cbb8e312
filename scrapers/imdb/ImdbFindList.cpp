#include "scrapers/imdb/ImdbFindList.h"

#include "scrapers/imdb/PageCuts.h"

namespace {

constexpr QStringView kRowStart = u"<tr class=\"findResult";

// The first "(dddd" of the text after the link, its four digits.
QString YearAfterLink(QStringView details)
{
    for (qsizetype at = details.indexOf(u'('); at >= 0 && at + 4 < details.size(); at = details.indexOf(u'(', at + 1)) {
        const QStringView digits = details.mid(at + 1, 4);
        if (IsDigitsText(digits))
            return digits.toString();
    }
    return {};
}

// What follows the name, without the parentheses around it.
QString KnownFor(QString details)
{
    if (details.startsWith(u'(') && details.endsWith(u')'))
        details = details.mid(1, details.size() - 2).trimmed();
    return details;
}

} // namespace

ImdbSearchRows ReadImdbFindList(const QString& page, bool peopleSearch)
{
    ImdbSearchRows rows;
    const QStringView text(page);
    const qsizetype tableAt = text.indexOf(u"<table class=\"findList\"");
    if (tableAt < 0)
        return rows;
    ForEachImdbResultRow(text, tableAt, u"</table", kRowStart, peopleSearch, rows, [&](QStringView row) {
        const qsizetype photoAt = row.indexOf(u"class=\"primary_photo\"");
        const QString image = photoAt < 0 ? QString() : TextBetween(row, u"<img src=\"", u"\"", photoAt);
        const qsizetype cellAt = row.indexOf(u"class=\"result_text\"");
        const qsizetype linkAt = FindFrom(row, u"<a ", cellAt);
        const QString title = linkAt < 0 ? QString() : DecodedBetween(row, u">", u"<", linkAt);
        // The text after the link up to the cell's end or its "aka" line.
        const qsizetype linkEnd = FindFrom(row, u"</a>", linkAt);
        const QString details = DecodedUpTo(row, linkEnd < 0 ? -1 : linkEnd + 4, u"</td>", u"<br");

        AppendImdbSearchRow(rows, TextBetween(row, peopleSearch ? u"/name/nm" : u"/title/tt", u"/"), title,
                            peopleSearch ? KnownFor(details) : YearAfterLink(details), image, peopleSearch);
    });
    return rows;
}
