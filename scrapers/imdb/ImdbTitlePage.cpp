#include "scrapers/imdb/ImdbTitlePage.h"

#include "collection/HtmlCoding.h"
#include "scrapers/imdb/ImdbPageData.h"
#include "scrapers/imdb/ImdbTitleData.h"
#include "scrapers/imdb/PageCuts.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void ReadCandidates(const QJsonObject& jsonLd, int language, ImdbTitleCandidates& titles)
{
    const QString name = ImdbJsonText(jsonLd.value(u"name"));
    const QString alternateName = ImdbJsonText(jsonLd.value(u"alternateName"));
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
}

// A number written as a JSON number or as a text ("8.7"); 0 when neither.
double JsonNumber(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    return LeadingDecimal(value.toString());
}

void ReadAggregateRating(const QJsonObject& jsonLd, double& rating, double& votes)
{
    const QJsonObject aggregate = jsonLd.value(u"aggregateRating").toObject();
    votes = std::clamp(std::floor(JsonNumber(aggregate.value(u"ratingCount"))), 0.0, 1e9);
    rating = std::max(JsonNumber(aggregate.value(u"ratingValue")), 0.0);
}

// The directors of the JSON-LD block: an array of people or a single one.
QStringList Directors(const QJsonObject& jsonLd, int limit)
{
    const QJsonValue value = jsonLd.value(u"director");
    const QJsonArray people = value.isArray() ? value.toArray() : QJsonArray{value};
    QStringList directors;
    for (const QJsonValue& person : people) {
        if (directors.size() >= limit)
            break;
        const QString name = ImdbJsonText(person.toObject().value(u"name"));
        if (!name.isEmpty())
            directors.append(name);
    }
    return directors;
}

// The Metascore of the page's JSON data ("metascore":{"score":73}); an older
// page without it is searched for the marker "{\"metascore\":{".
int Metascore(QStringView page, const QJsonObject& data)
{
    const QJsonValue metascore = FindJsonMember(data, u"metascore", [](const QJsonValue& value) {
        return value.toObject().value(u"score").isDouble();
    });
    if (metascore.isObject())
        return std::clamp(metascore.toObject().value(u"score").toInt(), 0, 100);
    const qsizetype blockAt = page.indexOf(u"{\"metascore\":{");
    const qsizetype scoreAt = FindFrom(page, u"\"score\":", blockAt);
    if (scoreAt < 0 || scoreAt - blockAt >= 100)
        return 0;
    return LeadingNumber(TextBetween(page, u"\"score\":", u",\"", scoreAt));
}

// The genre chips: in the scrolling list of the pages of late 2022 on, else
// in the plain chip list (data-testid="genres") of the pages of early 2022,
// which ends at its "</div>".
QStringList Tags(QStringView page)
{
    QStringList tags;
    qsizetype areaAt = page.indexOf(u"<div class=\"ipc-chip-list__scroller");
    QStringView areaClose = u"class=\"ipc-chip-list__arrow";
    if (areaAt < 0) {
        areaAt = page.indexOf(u"data-testid=\"genres\"");
        areaClose = u"</div>";
    }
    if (areaAt < 0)
        return tags;
    qsizetype areaEnd = FindFrom(page, areaClose, areaAt);
    if (areaEnd < 0)
        areaEnd = page.size();
    for (qsizetype chip = FindFrom(page, u"<span class=\"ipc-chip__text", areaAt); chip >= 0 && chip < areaEnd;
         chip = FindFrom(page, u"<span class=\"ipc-chip__text", chip + 1))
        tags.append(DecodedBetween(page, u">", u"<", chip));
    return tags;
}

// The genre ids of the page's JSON data ("genres":{"genres":[{"id":"Action"}]}),
// each compared exactly with the built-in genres' English names.
QString ReadGenreCodes(const QJsonObject& data, const QStringList& overridden)
{
    QString codes;
    const QJsonValue genres = FindJsonMember(data, u"genres", [](const QJsonValue& value) {
        return value.toObject().value(u"genres").isArray();
    });
    const QJsonArray list = genres.toObject().value(u"genres").toArray();
    for (const QJsonValue& genre : list) {
        const QString id = genre.toObject().value(u"id").toString();
        for (int index = 0; index < BuiltInGenreCount; ++index) {
            if (GenreNames[index] == id && overridden.value(index).isEmpty())
                codes += GenreCodes[index];
        }
    }
    return codes;
}

// The country of origin: the code of the page's first country link, else
// the first country of the page's JSON data.
void ReadCountry(QStringView page, const QString& dataCode, ImdbTitlePageValues& values)
{
    const qsizetype markerAt = page.indexOf(u"/search/title/?country_of_origin");
    QString code = markerAt < 0 ? dataCode : TextBetween(page, u"=", u"&", markerAt + 7);
    if (code.isEmpty())
        return;
    if (code == u"SUHH")
        code = QStringLiteral("UA");
    values.countryCode = code;
    const int country = FindCountryByCode(code, -1);
    values.country = country >= 0 ? QString(CountryCodeMarker) + CountryCodes[country].toString() : code;
}

// A link of the page on the site: a path is put after the site's address, an
// address that is already absolute is kept.
QString SiteLink(const QString& siteUrl, const QString& link)
{
    if (link.startsWith(u"http://") || link.startsWith(u"https://"))
        return link;
    return siteUrl + link;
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

// The trailer: the link of the first video slate, whose reference is
// "?ref_=tt_vids_vi..." in the older pages and "?ref_=tt_vi_i_..." since
// 2022; the address runs through "?ref_=tt".
QString TrailerUrl(QStringView page, const QString& siteUrl)
{
    const qsizetype overlayAt = page.indexOf(u"<a data-testid=\"videos-slate-overlay");
    const qsizetype hrefAt = FindFrom(page, u"href=\"", overlayAt);
    if (hrefAt < 0)
        return {};
    const QString path = TextBetween(page, u"href=\"", u"\"", hrefAt);
    qsizetype refAt = path.indexOf(u"?ref_=tt_vids_vi");
    if (refAt < 0)
        refAt = path.indexOf(u"?ref_=tt_vi_i_");
    if (refAt < 0)
        return {};
    return SiteLink(siteUrl, path.left(refAt + 8));
}

// True for a label of the official site ("Official site", "Official Movie
// Site", "Disney's Official Site"), not of a fan site or a social page.
bool IsOfficialSiteLabel(const QString& label)
{
    static const QRegularExpression words(QStringLiteral("[^a-z]+"));
    const QStringList parts = label.toLower().split(words, Qt::SkipEmptyParts);
    return parts.contains(QStringLiteral("official")) && parts.contains(QStringLiteral("site"));
}

// The home page from the external links of the page's JSON data: the first
// link labelled as the official site. Returns false when the data has no
// external links at all (an older page).
bool ReadHomepage(const QJsonObject& data, QString& homepage)
{
    const QJsonValue links = FindJsonMember(data, u"detailsExternalLinks", [](const QJsonValue& value) {
        return value.isObject();
    });
    if (!links.isObject())
        return false;
    const QJsonArray edges = links.toObject().value(u"edges").toArray();
    for (const QJsonValue& edge : edges) {
        const QJsonObject node = edge.toObject().value(u"node").toObject();
        const QString url = node.value(u"url").toString();
        if (IsOfficialSiteLabel(node.value(u"label").toString())
            && (url.startsWith(u"http://") || url.startsWith(u"https://"))) {
            homepage = url;
            break;
        }
    }
    return true;
}

// The older layout's trailer and home page, searched from the start of the
// title page; they only fill values that are still empty, the home page only
// when the page's JSON data has no external links.
void ReadOlderLayoutLinks(QStringView page, const QString& siteUrl, bool readHomepage, ImdbTitlePageValues& values)
{
    const qsizetype slateAt = page.indexOf(u"<div class=\"slate\">");
    if (values.trailerUrl.isEmpty() && slateAt >= 0) {
        const QString path = DecodedBetween(page, u"<a href=\"", u"\"", slateAt);
        if (!path.isEmpty())
            values.trailerUrl = SiteLink(siteUrl, path);
    }
    const qsizetype linksAt = page.indexOf(u"detailsExternalLinks");
    if (readHomepage && values.homepage.isEmpty() && linksAt >= 0)
        values.homepage = DecodedBetween(page, u"url\":\"", u"\"", linksAt);
}

} // namespace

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
    const QJsonObject jsonLd = ImdbJsonLd(page, &values.hasJsonLd);
    bool dataUnreadable = false;
    const QJsonObject data = ImdbPageData(page, &dataUnreadable);
    if (values.hasJsonLd) {
        ReadCandidates(jsonLd, options.language, values.titles);
        const ImdbTitleDataValues dataValues = ReadImdbTitleData(data);
        values.plot = WholeImdbPlot(ImdbJsonText(jsonLd.value(u"description")), dataValues.plot);
        values.coverUrl = jsonLd.value(u"image").toString();
        if (jsonLd.value(u"@type").toString() == u"TVSeries") {
            values.series = true;
            values.genreCodes = TVSeriesGenreCode;
        }
        values.directors = Directors(jsonLd, options.directorsToImport);
        values.needDirectors = values.directors.size() < options.directorsToImport;
        // The block's own duration; a trailer's duration is inside its video object.
        const QJsonValue duration = jsonLd.value(u"duration");
        values.runningTime = duration.isString() ? ImdbDurationMinutes(duration.toString()) : dataValues.runningTime;
        ReadAggregateRating(jsonLd, values.rating, values.votes);
        values.certificationCandidate = jsonLd.value(u"contentRating").toString();
        if (options.importTags)
            values.tags = Tags(page);
        values.genreCodes += ReadGenreCodes(data, options.overriddenGenres);
        ReadCountry(page, dataValues.countryCode, values);
        values.year = Year(page);
        values.languages = Languages(page);
        values.colorCode = ColorCode(page);
        values.trailerUrl = TrailerUrl(page, siteUrl);
        values.metascore = Metascore(page, data);
    }
    // A page whose JSON data is cut short gives no home page: its text
    // would lead the older layout's search to whatever link follows.
    const bool dataHasLinks = ReadHomepage(data, values.homepage);
    ReadOlderLayoutLinks(page, siteUrl, !dataHasLinks && !dataUnreadable, values);
    return values;
}

ImdbRatingValues ReadImdbRatings(const QString& page)
{
    ImdbRatingValues values;
    bool found = false;
    const QJsonObject jsonLd = ImdbJsonLd(page, &found);
    if (found)
        ReadAggregateRating(jsonLd, values.rating, values.votes);
    values.metascore = Metascore(page, ImdbPageData(page));
    return values;
}

QString ReadImdbCoverUrl(const QString& page)
{
    return ImdbJsonLd(page).value(u"image").toString();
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
    const QJsonObject jsonLd = ImdbJsonLd(englishPage, &found);
    if (!found)
        return;
    const QString name = ImdbJsonText(jsonLd.value(u"name"));
    const QString alternateName = ImdbJsonText(jsonLd.value(u"alternateName"));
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
