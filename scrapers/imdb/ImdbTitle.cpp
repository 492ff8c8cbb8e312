#include "scrapers/imdb/ImdbTitle.h"

#include "app/AppSettings.h"
#include "scrapers/imdb/ImdbAwardsAndChart.h"
#include "scrapers/imdb/ImdbChartPage.h"
#include "scrapers/imdb/ImdbCredits.h"
#include "scrapers/imdb/ImdbRequests.h"
#include "vocabulary/CountryTables.h"

namespace {

constexpr int kUnitedStates = 37;

QString CountryName(int country)
{
    return country >= 0 && country < CountryCount ? CountryNames[country].toString() : QString();
}

} // namespace

ImdbTitle CombineImdbTitle(const ImdbTitlePages& pages, const QString& id, const ImdbTitleOptions& options,
                           const QString& siteUrl)
{
    ImdbTitle title;
    title.imdbId = id;
    ImdbTitlePageValues values = ReadImdbTitlePage(pages.title, options, siteUrl);
    title.parsed = values.hasJsonLd;
    title.plot = values.plot;
    if (options.storyLineType == 1) {
        const QString summary = ReadImdbPlotSummary(pages.plotSummary);
        if (!summary.isEmpty())
            title.plot = summary;
    }
    title.coverUrl = values.coverUrl;
    title.tvSeries = values.series ? 1 : 0;
    title.genreCodes = values.genreCodes;
    title.directors = values.directors;
    title.runningTime = values.runningTime;
    title.rating = values.rating;
    title.voteCount = values.votes;
    title.tags = values.tags;
    title.country = values.country;
    title.year = values.year;
    title.languages = values.languages;
    title.colorCode = values.colorCode;
    title.tagline = ReadImdbTagline(pages.taglines);
    title.trailerUrl = values.trailerUrl;
    title.homepage = values.homepage;
    title.metascore = values.metascore;
    title.top250Rank = ReadImdbTop250Rank(pages.chart, id);

    title.writers = ReadImdbWriters(pages.fullCredits, options.writersToImport);
    title.composers = ReadImdbComposers(pages.fullCredits);
    const ImdbCast cast = ReadImdbCast(pages.fullCredits, options.actorsToImport, options.actorsWithPictureFirst);
    title.castNames = cast.names;
    title.castIds = cast.ids;
    title.castPhotoUrls = cast.photoUrls;
    title.characters = cast.characters;

    title.certification = values.certificationCandidate;
    if (options.country != kUnitedStates) {
        const QString rating = ReadImdbCertification(pages.parentalGuide, CountryName(options.country));
        if (!rating.isEmpty())
            title.certification = rating;
    }
    title.studio = ReadImdbStudio(pages.companyCredits);
    // Fewer directors than asked for: the full credits' list replaces them,
    // unless it has none (a credits page that failed or lists nobody).
    if (values.needDirectors) {
        const QStringList credited = ReadImdbDirectors(pages.fullCredits, options.directorsToImport);
        if (!credited.isEmpty())
            title.directors = credited;
    }

    if (options.language != 0)
        ApplyImdbEnglishPage(pages.englishTitle, values.countryCode, values.titles);
    const ImdbChosenTitles chosen = ChooseImdbTitles(values.titles, options);
    title.title = chosen.title;
    title.englishTitle = chosen.englishTitle;
    title.alternativeTitle = chosen.alternativeTitle;
    title.alternativeTitleType = chosen.alternativeTitleType;
    if (IsImdbAwardsPage(pages.awards))
        title.awardsText = ImdbAwardsCode(pages.awards);
    return title;
}

ImdbTitlePages FetchImdbTitlePages(const ImdbRequester& requester, const QString& id, const QString& titlePage,
                                   const ImdbTitleOptions& options, ImdbChartPage* chart)
{
    ImdbTitlePages pages;
    pages.title = titlePage;
    const QString base = QStringLiteral("/title/tt") + id;
    const auto stopped = [&requester] { return requester.stop && requester.stop->load(); };
    const auto fetch = [&](const QString& path, const QString& dumpName, bool english, bool showErrors) {
        if (stopped())
            return QString();
        const FetchedText page = requester.fetch(path, dumpName, english, showErrors);
        return page.ok ? page.text : QString();
    };

    if (options.storyLineType == 1)
        pages.plotSummary = fetch(base + QStringLiteral("/plotsummary"), QStringLiteral("plotsummary.htm"), false, false);
    pages.taglines = fetch(base + QStringLiteral("/taglines"), QStringLiteral("taglines.htm"), false, false);
    if (chart == nullptr)
        pages.chart = fetch(QStringLiteral("/chart/top"), QStringLiteral("imdb-top-250.htm"), false, false);
    else if (!stopped())
        pages.chart = chart->get(requester, QStringLiteral("imdb-top-250.htm"));
    pages.fullCredits = fetch(base + QStringLiteral("/fullcredits"), QStringLiteral("fullcredits.htm"), true, false);
    if (options.country != kUnitedStates)
        pages.parentalGuide =
            fetch(base + QStringLiteral("/parentalguide"), QStringLiteral("certification.htm"), false, true);
    pages.companyCredits =
        fetch(base + QStringLiteral("/companycredits"), QStringLiteral("companycredits.htm"), false, true);
    if (pages.fullCredits.isEmpty() && ReadImdbTitlePage(titlePage, options, QString()).needDirectors)
        pages.fullCredits = fetch(base + QStringLiteral("/fullcredits"), QStringLiteral("fullcredits.htm"), false, true);
    if (options.language != 0)
        pages.englishTitle = fetch(base, QStringLiteral("movie_english.htm"), true, true);
    pages.awards = fetch(base + QStringLiteral("/awards"), QStringLiteral("awards.htm"), true, true);
    return pages;
}

ImdbRatings FetchImdbRatings(const ImdbRequester& requester, const QString& id, const QString& titlePage,
                             ImdbChartPage* chart)
{
    ImdbRatings ratings;
    const ImdbRatingValues values = ReadImdbRatings(titlePage);
    ratings.rating = values.rating;
    ratings.voteCount = values.votes;
    ratings.metascore = values.metascore;
    if (chart != nullptr) {
        ratings.top250Rank = ReadImdbTop250Rank(chart->get(requester, QStringLiteral("imdb-top-250.htm")), id);
    } else {
        const FetchedText page = requester.fetch(QStringLiteral("/chart/top"), QStringLiteral("imdb-top-250.htm"));
        if (page.ok)
            ratings.top250Rank = ReadImdbTop250Rank(page.text, id);
    }
    if (requester.stop && requester.stop->load())
        return ratings;
    const FetchedText awards = requester.fetch(QStringLiteral("/title/tt") + id + QStringLiteral("/awards"),
                                               QStringLiteral("awards.htm"), true, true);
    if (awards.ok && IsImdbAwardsPage(awards.text))
        ratings.awardsText = ImdbAwardsCode(awards.text);
    return ratings;
}

ImdbTitleOptions ImdbTitleOptionsFromSettings()
{
    const AppSettings s = SettingsSnapshot();
    ImdbTitleOptions o;
    o.language = s.ScraperLanguage;
    o.country = s.ScraperCountry;
    o.titleType = s.TitleType;
    o.alternativeTitleType = s.AlternativeTitleType;
    o.storyLineType = s.StoryLineType;
    o.importTags = s.ImportTags != 0;
    o.directorsToImport = s.NuberOfDirectorsToImport;
    o.writersToImport = s.NuberOfWritersToImport;
    o.actorsToImport = s.NuberOfActorsToImport;
    o.actorsWithPictureFirst = s.UseActorsWithPictureFirst != 0;
    o.overriddenGenres = s.OverriddenGenres;
    return o;
}
