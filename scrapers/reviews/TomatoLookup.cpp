#include "scrapers/reviews/TomatoLookup.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "collection/HtmlCoding.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/http/WebSources.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

const QString kSite = QStringLiteral("RottenTomatoes");

// The text after marker up to the next double quote, looked for in
// [from, end); empty when missing.
QString QuotedAfter(const QString& page, const QString& marker, qsizetype from, qsizetype end)
{
    const qsizetype at = page.indexOf(marker, from);
    if (at < 0 || at >= end)
        return {};
    const qsizetype start = at + marker.size();
    const qsizetype quote = page.indexOf(QLatin1Char('"'), start);
    if (quote < 0)
        return {};
    return page.mid(start, quote - start);
}

// The first of markers found at or after from; -1 when none is.
qsizetype FindFirstOf(const QString& page, const QStringList& markers, qsizetype from = 0)
{
    for (const QString& marker : markers) {
        const qsizetype at = page.indexOf(marker, from);
        if (at >= 0)
            return at;
    }
    return -1;
}

// One pass over a result section. The section is found by the first of its
// type markers; a row's year follows the first of the year markers found in
// the row.
QString FindInPass(const QString& page, const QStringList& typeMarkers, const QStringList& yearMarkers,
                   const QString& title, const QString& year)
{
    const qsizetype type = FindFirstOf(page, typeMarkers);
    const qsizetype list = type < 0 ? -1 : page.indexOf(QLatin1String("<ul slot=\"list\">"), type);
    const qsizetype listEnd = list < 0 ? -1 : page.indexOf(QLatin1String("</ul>"), list);
    if (listEnd < 0)
        return {};
    for (qsizetype position = list; position < listEnd;) {
        const qsizetype row = page.indexOf(QLatin1String("<search-page-media-row"), position);
        if (row < 0 || row >= listEnd)
            break;
        const qsizetype rowEnd = page.indexOf(QLatin1String("</search-page-media-row"), row);
        if (rowEnd < 0)
            break;
        position = rowEnd;
        QString rowYear;
        for (const QString& marker : yearMarkers) {
            const qsizetype yearAt = page.indexOf(marker, row);
            if (yearAt >= 0 && yearAt < rowEnd) {
                rowYear = page.mid(yearAt + marker.size(), 4);
                break;
            }
        }
        if (rowYear.isEmpty())
            continue;
        // The name as the row writes it, entities decoded ("&amp;", "&#39;").
        QString name = QuotedAfter(page, QStringLiteral("alt=\""), row, rowEnd);
        DecodeHtmlEntities(name);
        name = name.toLower();
        const QString link = QuotedAfter(page, QStringLiteral("<a href=\""), row, rowEnd);
        if (name.contains(title) && rowYear == year)
            return link;
    }
    return {};
}

// A score 0 to 100 at the start of text ("87", "87%"); NoScore otherwise.
int LeadingScore(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && digits < 4 && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    if (digits == 0)
        return NoScore;
    const int score = text.left(digits).toInt();
    return score <= 100 ? score : NoScore;
}

// The start of the score button of either slot name: the site's older pages
// write "<rt-button slot=\"criticsScoreIcon\"", today's pages name the slot
// "critics-score-icon" (with the button's other attributes in any order).
qsizetype FindScoreButton(const QString& page, const QStringList& slotNames)
{
    for (const QString& slot : slotNames) {
        const qsizetype button = page.indexOf(QStringLiteral("<rt-button slot=\"%1\"").arg(slot));
        if (button >= 0)
            return button;
        const qsizetype attribute = page.indexOf(QStringLiteral("slot=\"%1\"").arg(slot));
        if (attribute >= 0)
            return attribute;
    }
    return -1;
}

// The score of the button: the text of its first <rt-text> element, when
// that comes before the first </rt-text>; NoScore unless it is a number 0
// to 100.
int ReadScore(const QString& page, qsizetype button)
{
    if (button < 0)
        return NoScore;
    const qsizetype close = page.indexOf(QLatin1String("</rt-text>"), button);
    const qsizetype open = page.indexOf(QLatin1String("<rt-text"), button);
    if (open < 0 || close < 0 || open > close)
        return NoScore;
    const qsizetype textStart = page.indexOf(QLatin1Char('>'), open);
    const qsizetype textEnd = textStart < 0 ? -1 : page.indexOf(QLatin1Char('<'), textStart);
    if (textEnd < 0)
        return NoScore;
    return LeadingScore(page.mid(textStart + 1, textEnd - textStart - 1).trimmed());
}

bool ReadCertified(const QString& page, qsizetype button, const QString& endMarker)
{
    const qsizetype end = button < 0 ? -1 : page.indexOf(endMarker, button);
    if (end < 0)
        return false;
    const qsizetype certified = page.indexOf(QLatin1String("certified=\"true"), button);
    return certified >= 0 && certified < end;
}

// The value of the attribute name="..." inside the start tag [tag, tagEnd);
// empty when the tag has none.
QString AttributeIn(const QString& page, qsizetype tag, qsizetype tagEnd, const QString& name)
{
    static const QRegularExpression attribute(QStringLiteral("\\s([a-z-]+)=\"([^\"]*)\""));
    QRegularExpressionMatchIterator it = attribute.globalMatch(page.mid(tag, tagEnd - tag));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) == name)
            return match.captured(2);
    }
    return {};
}

// The scores of the score board that the site's pages carried before the
// score buttons: <score-board tomatometerscore="61" tomatometerstate="fresh"
// audiencescore="85" audiencestate="upright" ...> (later named
// score-board-deprecated). A critics state "certified-fresh" is certified.
ReviewScores ScoreBoardScores(const QString& page)
{
    ReviewScores scores;
    const qsizetype board = page.indexOf(QLatin1String("<score-board"));
    const qsizetype boardEnd = board < 0 ? -1 : page.indexOf(QLatin1Char('>'), board);
    if (boardEnd < 0)
        return scores;
    scores.critics = LeadingScore(AttributeIn(page, board, boardEnd, QStringLiteral("tomatometerscore")));
    scores.audience = LeadingScore(AttributeIn(page, board, boardEnd, QStringLiteral("audiencescore")));
    scores.criticsCertified = scores.critics != NoScore
                              && AttributeIn(page, board, boardEnd, QStringLiteral("tomatometerstate"))
                                     == QLatin1String("certified-fresh");
    return scores;
}

const QStringList kCriticsSlots = {QStringLiteral("criticsScoreIcon"), QStringLiteral("critics-score-icon")};
const QStringList kAudienceSlots = {QStringLiteral("audienceScoreIcon"), QStringLiteral("audience-score-icon")};

} // namespace

QString TomatoLookup::AddressOnSite(const QString& link)
{
    const QString site = SettingsSnapshot().RottenTomatoesSite.trimmed();
    if (link.trimmed().isEmpty() || site.isEmpty())
        return {};
    const QString address = QUrl(site).resolved(QUrl(link.trimmed())).toString(QUrl::FullyEncoded);
    return IsOnService(address, site) ? address : QString();
}

QString TomatoLookup::FindTitleLink(const QString& page, const QString& title, const QString& year)
{
    const QString lowerTitle = title.toLower();
    const QString movie = FindInPass(page, {QStringLiteral("type=\"movie")},
                                     {QStringLiteral("release-year=\""), QStringLiteral("releaseyear=\"")}, lowerTitle,
                                     year);
    if (!movie.isEmpty())
        return movie;
    return FindInPass(page, {QStringLiteral("type=\"tvSeries"), QStringLiteral("type=\"tv\"")},
                      {QStringLiteral("start-year=\""), QStringLiteral("startyear=\"")}, lowerTitle, year);
}

ReviewScores TomatoLookup::ParseScores(const QString& page)
{
    ReviewScores scores;
    const qsizetype critics = FindScoreButton(page, kCriticsSlots);
    const qsizetype audience = FindScoreButton(page, kAudienceSlots);
    if (critics < 0 && audience < 0)
        return ScoreBoardScores(page);
    scores.critics = ReadScore(page, critics);
    scores.audience = ReadScore(page, audience);
    scores.criticsCertified =
        scores.critics != NoScore && ReadCertified(page, critics, QStringLiteral("</score-icon-critics>"));
    scores.audienceCertified =
        scores.audience != NoScore && ReadCertified(page, audience, QStringLiteral("</score-icon-audience>"));
    return scores;
}

int TomatoLookup::Search(const QString& title, const QString& year)
{
    m_scores = ReviewScores();
    m_pageUrl.clear();
    if (title.trimmed().isEmpty())
        return 0;
    const QString term = QString::fromLatin1(QUrl::toPercentEncoding(title));
    const FetchedText fetched = FetchScraperPage(
        JoinWebAddress(SettingsSnapshot().RottenTomatoesSite, QStringLiteral("/search?search=") + term), kSite,
        QStringLiteral("query.html"), m_stop);
    if (!fetched.ok)
        return 0;
    m_pageUrl = AddressOnSite(FindTitleLink(fetched.text, title, year));
    return m_pageUrl.isEmpty() ? 0 : 1;
}

int TomatoLookup::FetchScores(const QString& address)
{
    m_scores = ReviewScores();
    QString base = SettingsSnapshot().RottenTomatoesSite;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    m_pageUrl = address;
    if (!base.isEmpty())
        m_pageUrl.remove(base);
    const QString onSite = AddressOnSite(address);
    if (onSite.isEmpty())
        return 0;
    const FetchedText fetched = FetchScraperPage(onSite, kSite, QStringLiteral("movie.htm"), m_stop);
    if (!fetched.ok)
        return 0;
    m_scores = ParseScores(fetched.text);
    return m_scores.critics != NoScore || m_scores.audience != NoScore ? 1 : 0;
}
