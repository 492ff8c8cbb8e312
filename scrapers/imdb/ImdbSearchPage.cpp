#include "scrapers/imdb/ImdbSearchPage.h"

#include "collection/HtmlCoding.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/imdb/PageCuts.h"

namespace {

constexpr QStringView kSectionStart = u"<section data-testid=\"find-results-section-title";
constexpr QStringView kRowStart = u"<li class=\"ipc-metadata-list-summary-item";

QString RowImage(QStringView row, bool peopleSearch)
{
    const qsizetype imageAt = row.indexOf(u"class=\"ipc-image");
    if (imageAt < 0)
        return {};
    QString url = TextBetween(row, u"src=\"", u"\"", imageAt);
    if (!url.contains(u"_V1_"))
        return {};
    ResizeImdbImageUrl(url, peopleSearch ? 98 : 71, 98);
    return url;
}

QString RowMetadata(QStringView row)
{
    const qsizetype metadataAt = row.indexOf(u"cli-title-metadata");
    const qsizetype itemAt = FindFrom(row, u"cli-title-metadata-item", metadataAt);
    if (itemAt < 0)
        return {};
    return TextBetween(row, u">", u"<", itemAt);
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
    ImdbSearchRows rows;
    const QStringView text(page);
    const qsizetype sectionAt = text.indexOf(kSectionStart);
    if (sectionAt < 0)
        return rows;
    qsizetype sectionEnd = FindFrom(text, u"</section", sectionAt);
    if (sectionEnd < 0)
        sectionEnd = text.size();

    qsizetype rowAt = FindFrom(text, kRowStart, sectionAt);
    while (rowAt >= 0 && rowAt < sectionEnd && rows.count() < MaxImdbResults) {
        qsizetype nextRow = FindFrom(text, kRowStart, rowAt + 1);
        const qsizetype rowEnd = (nextRow >= 0 && nextRow < sectionEnd) ? nextRow : sectionEnd;
        const QStringView row = text.mid(rowAt, rowEnd - rowAt);
        rowAt = nextRow;

        if (peopleSearch ? !(row.contains(u"Actor") || row.contains(u"Actress")) : row.contains(u"Video Game"))
            continue;

        rows.imageUrls.append(RowImage(row, peopleSearch));
        rows.ids.append(TextBetween(row, peopleSearch ? u"/name/nm" : u"/title/tt", u"/"));
        const qsizetype headingAt = row.indexOf(u"<h3 class=\"ipc-title__text");
        rows.titles.append(headingAt < 0 ? QString() : DecodedBetween(row, u">", u"<", headingAt));
        QString metadata = RowMetadata(row);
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
    return rows;
}

bool IsImdbSeriesYear(const QString& year)
{
    return year.contains(QChar(0x2013));
}
