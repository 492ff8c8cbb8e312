#include "scrapers/imdb/ImdbSearchPage.h"

#include "collection/HtmlCoding.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/imdb/ImdbFindData.h"
#include "scrapers/imdb/ImdbFindList.h"
#include "scrapers/imdb/PageCuts.h"

namespace {

constexpr QStringView kTitleSection = u"data-testid=\"find-results-section-title\"";
constexpr QStringView kNameSection = u"data-testid=\"find-results-section-name\"";
constexpr QStringView kRowStart = u"<li class=\"ipc-metadata-list-summary-item";
constexpr QStringView kTitleLink = u"class=\"ipc-metadata-list-summary-item__t\"";
constexpr QStringView kInlineItem = u"class=\"ipc-metadata-list-summary-item__li";

// The start of the <section> tag that carries the marker among its
// attributes (in whatever order they come); -1 when there is none.
qsizetype SectionAt(QStringView text, QStringView marker)
{
    for (qsizetype at = text.indexOf(marker); at >= 0; at = FindFrom(text, marker, at + 1)) {
        const qsizetype tagAt = text.lastIndexOf(u'<', at);
        if (tagAt >= 0 && text.mid(tagAt, at - tagAt).startsWith(u"<section ")
            && !text.mid(tagAt, at - tagAt).contains(u'>'))
            return tagAt;
    }
    return -1;
}

QString RowImage(QStringView row)
{
    const qsizetype imageAt = row.indexOf(u"class=\"ipc-image");
    return imageAt < 0 ? QString() : TextBetween(row, u"src=\"", u"\"", imageAt);
}

// The row's name: the heading of the rows of 2023 on, else the text of the
// title link of the rows of 2022 and 2023.
QString RowTitle(QStringView row)
{
    qsizetype at = row.indexOf(u"<h3 class=\"ipc-title__text");
    if (at < 0)
        at = row.indexOf(kTitleLink);
    return at < 0 ? QString() : DecodedBetween(row, u">", u"<", at).trimmed();
}

// The metadata of a heading row (its first "cli-title-metadata-item"); of a
// title-link row, the first item of its inline list for a title, and every
// item of its inline lists, joined by ", ", for a person ("Actor, The Matrix
// (1999)").
QString RowMetadata(QStringView row, bool peopleSearch)
{
    const qsizetype metadataAt = row.indexOf(u"cli-title-metadata");
    if (metadataAt >= 0) {
        const qsizetype itemAt = FindFrom(row, u"cli-title-metadata-item", metadataAt);
        return itemAt < 0 ? QString() : TextBetween(row, u">", u"<", itemAt).trimmed();
    }
    QStringList items;
    for (qsizetype at = row.indexOf(kInlineItem); at >= 0; at = FindFrom(row, kInlineItem, at + 1)) {
        const QString item = DecodedBetween(row, u">", u"<", at).trimmed();
        if (!item.isEmpty())
            items.append(item);
        if (!peopleSearch)
            break;
    }
    return items.join(QStringLiteral(", "));
}

// The rows of the results section of the pages of 2022 on (the section's
// attributes in any order, the blanks around a row's texts dropped). A
// people search reads the titles section as a title search does and,
// without one, the names section.
ImdbSearchRows ReadResultsSection(QStringView text, bool peopleSearch)
{
    ImdbSearchRows rows;
    qsizetype sectionAt = SectionAt(text, kTitleSection);
    if (sectionAt < 0 && peopleSearch)
        sectionAt = SectionAt(text, kNameSection);
    if (sectionAt < 0)
        return rows;
    ForEachImdbResultRow(text, sectionAt, u"</section", kRowStart, peopleSearch, rows, [&](QStringView row) {
        AppendImdbSearchRow(rows, TextBetween(row, peopleSearch ? u"/name/nm" : u"/title/tt", u"/"), RowTitle(row),
                            RowMetadata(row, peopleSearch), RowImage(row), peopleSearch);
    });
    return rows;
}

} // namespace

QString ImdbSearchPath(const QString& query, bool peopleSearch)
{
    QString text = query.left(ImdbQueryLength);
    UrlEncodeReserved(text);
    UrlEncodeUtf8(text);
    return (peopleSearch ? QStringLiteral("/find?s=nm&q=") : QStringLiteral("/find?s=tt&q=")) + text;
}

ImdbSearchRows ReadImdbSearchPage(const QString& page, bool peopleSearch)
{
    ImdbSearchRows rows = ReadImdbFindData(page, peopleSearch);
    if (rows.count() == 0)
        rows = ReadResultsSection(page, peopleSearch);
    if (rows.count() == 0)
        rows = ReadImdbFindList(page, peopleSearch);
    return rows;
}

bool IsImdbSeriesYear(const QString& year)
{
    return year.contains(QChar(0x2013));
}

bool IsSkippedImdbRow(QStringView text, bool peopleSearch)
{
    if (peopleSearch)
        return !(text.contains(u"Actor") || text.contains(u"Actress"));
    return text.contains(u"Video Game");
}

void ForEachImdbResultRow(QStringView page, qsizetype areaAt, QStringView areaEnd, QStringView rowStart,
                          bool peopleSearch, const ImdbSearchRows& rows,
                          const std::function<void(QStringView row)>& take)
{
    qsizetype end = FindFrom(page, areaEnd, areaAt);
    if (end < 0)
        end = page.size();
    qsizetype rowAt = FindFrom(page, rowStart, areaAt);
    while (rowAt >= 0 && rowAt < end && rows.count() < MaxImdbResults) {
        const qsizetype nextRow = FindFrom(page, rowStart, rowAt + 1);
        const qsizetype rowEnd = (nextRow >= 0 && nextRow < end) ? nextRow : end;
        const QStringView row = page.mid(rowAt, rowEnd - rowAt);
        rowAt = nextRow;
        if (!IsSkippedImdbRow(row, peopleSearch))
            take(row);
    }
}

void AppendImdbSearchRow(ImdbSearchRows& rows, const QString& id, const QString& title, QString metadata,
                         QString imageUrl, bool peopleSearch)
{
    if (imageUrl.contains(u"_V1_"))
        ResizeImdbImageUrl(imageUrl, peopleSearch ? 98 : 71, 98);
    else
        imageUrl.clear();
    rows.imageUrls.append(imageUrl);
    rows.ids.append(id);
    rows.titles.append(title);
    if (peopleSearch) {
        metadata.remove(QStringLiteral("Actor, "));
        metadata.remove(QStringLiteral("Actress, "));
        rows.descriptions.append(metadata);
        rows.years.append(QString());
    } else {
        rows.years.append(metadata);
        rows.descriptions.append(QStringLiteral(" "));
    }
}
