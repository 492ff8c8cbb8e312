#include "scrapers/imdb/ImdbTitlePage.h"

#include "collection/HtmlCoding.h"
#include "collection/JsonPageSearch.h"
#include "scrapers/imdb/PageCuts.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"

#include <algorithm>
#include <limits>

namespace {

constexpr QStringView kJsonLdTag = u"<script type=\"application/ld+json\">";

QString Decoded(QString text)
{
    DecodeHtmlEntities(text);
    return text;
}

void ReadCandidates(QStringView jsonLd, int language, ImdbTitleCandidates& titles)
{
    const QString name = JsonGetPageValue(jsonLd, u"name", 0);
    const QString alternateName = JsonGetPageValue(jsonLd, u"alternateName", 0);
    if (language == 0) {
        titles.original = name;
        titles.english = alternateName;
        if (alternateName.isEmpty()) {
            titles.english = name;
            titles.original.clear();
        }
    } else {
        titles.original = name;
        titles.english = name;
        titles.local = alternateName.isEmpty() ? name : alternateName;
    }
    DecodeHtmlEntities(titles.original);
    DecodeHtmlEntities(titles.english);
    DecodeHtmlEntities(titles.local);
}

int RunningTime(QStringView jsonLd)
{
    const qsizetype first = jsonLd.indexOf(u"duration");
    const qsizetype second = FindFrom(jsonLd, u"duration", first < 0 ? -1 : first + 1);
    if (second < 1)
        return 0;
    return ImdbDurationMinutes(JsonGetPageValue(jsonLd, u"duration", second - 1));
}

void ReadAggregateRating(QStringView jsonLd, double& rating, double& votes)
{
    const QString aggregate = JsonGetPageValue(jsonLd, u"aggregateRating", 0);
    votes = LeadingNumber(JsonGetPageValue(aggregate, u"ratingCount", 0));
    rating = LeadingDecimal(JsonGetPageValue(aggregate, u"ratingValue", 0));
}

int Metascore(QStringView page)
{
    const qsizetype blockAt = page.indexOf(u"{\"metascore\":{");
    const qsizetype scoreAt = FindFrom(page, u"\"score\":", blockAt);
    if (scoreAt < 0 || scoreAt - blockAt >= 100)
        return 0;
    return LeadingNumber(TextBetween(page, u"\"score\":", u",\"", scoreAt));
}

QStringList Tags(QStringView page)
{
    QStringList tags;
    const qsizetype areaAt = page.indexOf(u"<div class=\"ipc-chip-list__scroller");
    if (areaAt < 0)
        return tags;
    qsizetype areaEnd = FindFrom(page, u"class=\"ipc-chip-list__arrow", areaAt);
    if (areaEnd < 0)
        areaEnd = page.size();
    for (qsizetype chip = FindFrom(page, u"<span class=\"ipc-chip__text", areaAt); chip >= 0 && chip < areaEnd;
         chip = FindFrom(page, u"<span class=\"ipc-chip__text", chip + 1))
        tags.append(DecodedBetween(page, u">", u"<", chip));
    return tags;
}

QString ReadGenreCodes(QStringView page, const QStringList& overridden)
{
    QString codes;
    const qsizetype blockAt = page.indexOf(u"type=\"application/json\">");
    if (blockAt < 0)
        return codes;
    qsizetype blockEnd = FindFrom(page, u"</script>", blockAt);
    if (blockEnd < 0)
        blockEnd = page.size();
    const QStringView block = page.mid(blockAt, blockEnd - blockAt);
    const QString genres = TextBetween(block, u"{\"genres\":", u"]");
    for (qsizetype idAt = genres.indexOf(u"\"id\""); idAt >= 0; idAt = genres.indexOf(u"\"id\"", idAt + 1)) {
        const QString id = TextBetween(genres, u"\"", u"\"", idAt + 4);
        for (int genre = 0; genre < BuiltInGenreCount; ++genre) {
            if (GenreNames[genre] == id && overridden.value(genre).isEmpty())
                codes += GenreCodes[genre];
        }
    }
    return codes;
}

void ReadCountry(QStringView page, ImdbTitlePageValues& values)
{
    const qsizetype markerAt = page.indexOf(u"/search/title/?country_of_origin");
    if (markerAt < 0)
        return;
    QString code = TextBetween(page, u"=", u"&", markerAt + 7);
    if (code == u"SUHH")
        code = QStringLiteral("UA");
    values.countryCode = code;
    const int country = FindCountryByCode(code, -1);
    values.country = country >= 0 ? QString(CountryCodeMarker) + CountryCodes[country].toString() : code;
}

QString Year(QStringView page)
{
    const qsizetype markerAt = page.indexOf(u"ref_=tt_ov_rdat");
    if (markerAt < 0)
        return {};
    return DecodedBetween(page, u">", u"<", markerAt + 16).left(4);
}

QString Languages(QStringView page)
{
    QString languages;
    const qsizetype detailsAt = page.indexOf(u"data-testid=\"title-details-languages\"");
    const qsizetype listAt = FindFrom(page, u"<ul", detailsAt);
    qsizetype listEnd = FindFrom(page, u"</ul>", listAt);
    if (listAt < 0)
        return languages;
    if (listEnd < 0)
        listEnd = page.size();
    for (qsizetype at = FindFrom(page, u"primary_language=", listAt); at >= 0 && at < listEnd;
         at = FindFrom(page, u"primary_language=", at + 1)) {
        const QString code = TextBetween(page, u"primary_language=", u"&", at);
        const int language = FindLanguageByImdbCode(code);
        if (language >= 0)
            languages += LanguageCodes[language];
    }
    return languages;
}

int ColorCode(QStringView page)
{
    const qsizetype markerAt = page.indexOf(u"ref_=tt_spec_att");
    if (markerAt < 0)
        return 0;
    const QString colour = TextBetween(page, u">", u"<", markerAt);
    if (colour == u"Color")
        return 1;
    if (colour == u"Black and White")
        return 2;
    return 0;
}

QString TrailerUrl(QStringView page, const QString& siteUrl)
{
    const qsizetype overlayAt = page.indexOf(u"<a data-testid=\"videos-slate-overlay");
    const qsizetype hrefAt = FindFrom(page, u"href=\"", overlayAt);
    const qsizetype refAt = FindFrom(page, u"?ref_=tt_vids_vi", hrefAt);
    if (refAt < 0)
        return {};
    const qsizetype pathAt = hrefAt + 6;
    return siteUrl + page.mid(pathAt, refAt + 8 - pathAt).toString();
}

// The older layout's trailer and home page, searched from the start of the
// title page; they only fill values that are still empty.
void ReadOlderLayoutLinks(QStringView page, const QString& siteUrl, ImdbTitlePageValues& values)
{
    const qsizetype slateAt = page.indexOf(u"<div class=\"slate\">");
    if (values.trailerUrl.isEmpty() && slateAt >= 0) {
        const QString path = DecodedBetween(page, u"<a href=\"", u"\"", slateAt);
        if (!path.isEmpty())
            values.trailerUrl = siteUrl + path;
    }
    const qsizetype linksAt = page.indexOf(u"detailsExternalLinks");
    if (values.homepage.isEmpty() && linksAt >= 0)
        values.homepage = DecodedBetween(page, u"url\":\"", u"\"", linksAt);
}

} // namespace

QString ImdbJsonLdText(const QString& page, bool* found)
{
    const qsizetype tagAt = page.indexOf(kJsonLdTag);
    if (found)
        *found = tagAt >= 0;
    if (tagAt < 0)
        return {};
    return TextBetween(page, kJsonLdTag, u"}</script>", tagAt);
}

int ImdbDurationMinutes(const QString& duration)
{
    QString rest = duration;
    rest.remove(QStringLiteral("PT"));
    const qsizetype hoursAt = rest.indexOf(u'H');
    if (hoursAt < 0)
        return LeadingNumber(rest);
    // Hours past any real running time give the largest number, not an overflow.
    const long long minutes = LeadingNumber(QStringView(rest).mid(hoursAt + 1)) + 60LL * LeadingNumber(rest);
    return static_cast<int>(std::min<long long>(minutes, std::numeric_limits<int>::max()));
}

ImdbTitlePageValues ReadImdbTitlePage(const QString& rawPage, const ImdbTitleOptions& options,
                                      const QString& siteUrl)
{
    ImdbTitlePageValues values;
    const QString page = WithoutLineBreaks(rawPage);
    const QString jsonLd = ImdbJsonLdText(page, &values.hasJsonLd);
    if (values.hasJsonLd) {
        ReadCandidates(jsonLd, options.language, values.titles);
        values.plot = Decoded(JsonGetPageValue(jsonLd, u"description", 0));
        values.coverUrl = JsonGetPageValue(jsonLd, u"image", 0);
        if (JsonGetPageValue(jsonLd, u"@type", 0) == u"TVSeries") {
            values.series = true;
            values.genreCodes = TVSeriesGenreCode;
        }
        QStringList people;
        JsonGetPageArray(jsonLd, u"director", people, 0);
        for (const QString& person : people) {
            if (values.directors.size() >= options.directorsToImport)
                break;
            values.directors.append(JsonGetPageValue(person, u"name", 0));
        }
        values.needDirectors = values.directors.size() < options.directorsToImport;
        values.runningTime = RunningTime(jsonLd);
        ReadAggregateRating(jsonLd, values.rating, values.votes);
        values.certificationCandidate = JsonGetPageValue(jsonLd, u"contentRating", 0);
        if (options.importTags)
            values.tags = Tags(page);
        values.genreCodes += ReadGenreCodes(page, options.overriddenGenres);
        ReadCountry(page, values);
        values.year = Year(page);
        values.languages = Languages(page);
        values.colorCode = ColorCode(page);
        values.trailerUrl = TrailerUrl(page, siteUrl);
        values.metascore = Metascore(page);
    }
    ReadOlderLayoutLinks(page, siteUrl, values);
    return values;
}

ImdbRatingValues ReadImdbRatings(const QString& page)
{
    ImdbRatingValues values;
    bool found = false;
    const QString jsonLd = ImdbJsonLdText(page, &found);
    if (found)
        ReadAggregateRating(jsonLd, values.rating, values.votes);
    values.metascore = Metascore(page);
    return values;
}

QString ReadImdbCoverUrl(const QString& page)
{
    const QStringView text(page);
    const qsizetype tagAt = text.indexOf(kJsonLdTag);
    const qsizetype endAt = FindFrom(text, u"}</script>", tagAt);
    const qsizetype imageAt = FindFrom(text, u"\"image\":", tagAt);
    if (endAt < 0 || imageAt < 0 || imageAt > endAt)
        return {};
    const qsizetype open = FindFrom(text, u"\"", imageAt + 8);
    const qsizetype close = FindFrom(text, u"\"", open < 0 ? -1 : open + 1);
    if (open < 0 || close < 0 || close > endAt)
        return {};
    return text.mid(open + 1, close - open - 1).toString();
}

QString ReadImdbPlotSummary(const QString& page)
{
    const QStringView text(page);
    const qsizetype listAt = text.indexOf(u"<ul class=\"ipl-zebra-list\"");
    const qsizetype listEnd = FindFrom(text, u"</ul", listAt);
    const qsizetype firstItem = FindFrom(text, u"<li", listAt);
    const qsizetype secondItem = FindFrom(text, u"<li", firstItem < 0 ? -1 : firstItem + 1);
    if (secondItem < 0 || listEnd < 0 || secondItem >= listEnd)
        return {};
    return DecodedBetween(text, u"<p>", u"</p>", secondItem);
}

QString ReadImdbTagline(const QString& page)
{
    const qsizetype divAt = page.indexOf(u"div class=\"ipc-html-content-inner-div");
    if (divAt < 0)
        return {};
    return DecodedBetween(page, u">", u"<", divAt);
}

QString ReadImdbCertification(const QString& page, const QString& countryName)
{
    const QStringView text(page);
    const qsizetype listAt = text.indexOf(u"certificates\":[");
    const qsizetype listEnd = FindFrom(text, u"]}]}]", listAt);
    const qsizetype countryAt = FindFrom(text, QString(QStringLiteral("{\"country\":\"") + countryName), listAt);
    if (countryAt < 0 || listEnd < 0 || countryAt >= listEnd)
        return {};
    const qsizetype ratingAt = FindFrom(text, u"rating\":", countryAt);
    if (ratingAt < 0)
        return {};
    return TextBetween(text, u":\"", u"\"", ratingAt);
}

QString ReadImdbStudio(const QString& page)
{
    if (!page.contains(u"<span id=\"production"))
        return {};
    const qsizetype labelAt = page.indexOf(u"<a class=\"ipc-metadata-list-item__label");
    if (labelAt < 0)
        return {};
    QString studio = TextBetween(page, u">", u"<", labelAt);
    if (studio.contains(u'('))
        studio = TextBetween(studio, u"(", u")");
    DecodeHtmlEntities(studio);
    return studio;
}

void ApplyImdbEnglishPage(const QString& englishPage, const QString& countryCode, ImdbTitleCandidates& titles)
{
    bool found = false;
    const QString jsonLd = ImdbJsonLdText(WithoutLineBreaks(englishPage), &found);
    if (!found)
        return;
    const QString name = Decoded(JsonGetPageValue(jsonLd, u"name", 0));
    const QString alternateName = Decoded(JsonGetPageValue(jsonLd, u"alternateName", 0));
    const bool englishSpeaking = countryCode == u"US" || countryCode == u"GB";
    titles.english = englishSpeaking ? name : alternateName;
    titles.original = englishSpeaking ? alternateName : name;
}

ImdbChosenTitles ChooseImdbTitles(const ImdbTitleCandidates& titles, const ImdbTitleOptions& options)
{
    ImdbChosenTitles chosen;
    chosen.englishTitle = titles.english;
    const auto firstOf = [](const QString& a, const QString& b, const QString& c) {
        return !a.isEmpty() ? a : !b.isEmpty() ? b : c;
    };
    if (options.titleType == 0)
        chosen.title = firstOf(titles.original, titles.english, titles.local);
    else if (options.titleType == 1)
        chosen.title = firstOf(titles.english, titles.original, titles.local);
    else
        chosen.title = firstOf(titles.local, titles.original, titles.english);

    switch (options.alternativeTitleType) {
    case 0:
        chosen.alternativeTitle = !titles.original.isEmpty() ? titles.original : titles.english;
        if (!chosen.alternativeTitle.isEmpty())
            chosen.alternativeTitleType = QStringLiteral("#O");
        break;
    case 1:
        if (!titles.english.isEmpty()) {
            chosen.alternativeTitle = titles.english;
            chosen.alternativeTitleType = QStringLiteral("#E");
        }
        break;
    case 2:
        if (!titles.local.isEmpty()) {
            chosen.alternativeTitle = titles.local;
            chosen.alternativeTitleType = QStringLiteral("#L") + CountryLanguageCode(options.country).toString();
        }
        break;
    default:
        break;
    }
    if (chosen.alternativeTitle == chosen.title) {
        chosen.alternativeTitle.clear();
        chosen.alternativeTitleType.clear();
    }
    return chosen;
}
