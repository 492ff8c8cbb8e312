#include "scrapers/tmdb/TmdbTitleParse.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "scrapers/tmdb/TmdbJson.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"

#include <QLocale>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <climits>

namespace {

// The parsed answers of one title.
struct Answers {
    bool series = false;
    QJsonObject localized, details, credits, ratings;
};

QString Get(const QJsonObject& object, QStringView key)
{
    return TmdbText(object.value(key));
}

QJsonArray Elements(const QJsonObject& object, QStringView key)
{
    return object.value(key).toArray();
}

QString LocalizedElseEnglish(QStringView key, const Answers& a)
{
    const QString localized = Get(a.localized, key);
    return localized.isEmpty() ? Get(a.details, key) : localized;
}

bool IsDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Adds name to list unless the person (their id, else their name) is in it
// or the list is full.
void AddCrewMember(QStringList& list, QStringList& people, const QString& person, const QString& name, int limit)
{
    if (list.size() >= limit || people.contains(person))
        return;
    list << name;
    people << person;
}

// A movie's crew lists a person once per job, a series' crew (its aggregate
// credits) once with every job: each job is read, and a person credited for
// two jobs of one list (screenplay and novel) is listed once.
void ReadCrew(const QJsonObject& credits, bool series, const TmdbParseOptions& o, ScraperFields& f)
{
    QStringList directors, writers, composers;
    for (const QJsonValue& value : Elements(credits, u"crew")) {
        if (f.directors.size() >= o.directors && f.writers.size() >= o.writers && f.composers.size() >= o.writers)
            break;
        const QJsonObject member = value.toObject();
        const QString name = Get(member, u"name");
        const QString id = Get(member, u"id");
        const QString person = id.isEmpty() ? QStringLiteral("name:") + name : id;
        QStringList jobs;
        if (series) {
            for (const QJsonValue& job : Elements(member, u"jobs"))
                jobs << Get(job.toObject(), u"job");
        } else {
            jobs << Get(member, u"job");
        }
        for (const QString& job : jobs) {
            if (job == QLatin1String("Director"))
                AddCrewMember(f.directors, directors, person, name, o.directors);
            else if (job == QLatin1String("Writer") || job == QLatin1String("Screenplay") || job == QLatin1String("Novel"))
                AddCrewMember(f.writers, writers, person, name, o.writers);
            else if (job == QLatin1String("Original Music Composer"))
                AddCrewMember(f.composers, composers, person, name, o.writers);
        }
    }
}

void ReadCast(const QJsonObject& credits, bool series, const TmdbParseOptions& o, ScraperFields& f)
{
    for (const QJsonValue& value : Elements(credits, u"cast")) {
        if (f.castNames.size() >= o.actors)
            break;
        const QJsonObject member = value.toObject();
        const QString id = Get(member, u"id");
        QString name = Get(member, u"name");
        QString photo = Get(member, u"profile_path");
        // The id names the photo file: anything but digits gets no photo.
        if (!IsDigits(id))
            photo.clear();
        QString character;
        QString episodes;
        if (series) {
            const QJsonObject role = Elements(member, u"roles").at(0).toObject();
            character = Get(role, u"character");
            episodes = Get(role, u"episode_count");
        } else {
            character = Get(member, u"character");
        }
        character.replace(QLatin1Char('#'), QLatin1String("/#"));
        if (const qsizetype voice = character.indexOf(QLatin1String(" (voice)")); voice >= 0) {
            character.truncate(voice);
            name += QLatin1Char('*');
        }
        if (!episodes.isEmpty())
            character += QLatin1Char('#') + episodes;
        f.castNames << name;
        f.castIds << QStringLiteral("tmdb-") + id;
        f.castPhotoUrls << photo;
        f.characters << character;
    }
}

// TheMovieDb's release types 3 (theatrical) and 2 (limited theatrical)
// come before the premieres, digital, physical and TV releases.
int ReleasePreference(const QJsonObject& release)
{
    const int type = TmdbInteger(release.value(u"type"));
    return type == 3 ? 0 : type == 2 ? 1 : 2;
}

// The certification of the country's releases: the first release with a
// certification among the theatrical ones, else among all of them.
QString MovieCertification(const QJsonArray& releases)
{
    QString best;
    int bestPreference = INT_MAX;
    for (const QJsonValue& value : releases) {
        const QJsonObject release = value.toObject();
        const QString certification = Get(release, u"certification").trimmed();
        const int preference = ReleasePreference(release);
        if (!certification.isEmpty() && preference < bestPreference) {
            best = certification;
            bestPreference = preference;
        }
    }
    return best;
}

void ReadCertification(const Answers& a, const TmdbParseOptions& o, ScraperFields& f)
{
    const QString code = EntryOrEmpty(CountryCodes, o.country).toString();
    if (code.isEmpty())
        return;
    for (const QJsonValue& value : Elements(a.ratings, u"results")) {
        const QJsonObject country = value.toObject();
        if (Get(country, u"iso_3166_1") != code)
            continue;
        f.certification =
            a.series ? Get(country, u"rating") : MovieCertification(Elements(country, u"release_dates"));
        return;
    }
}

// The country where a language is mostly spoken ("US" for "en", "DE" for
// "de", "BR" for "pt"); empty for a code that names no language.
QString HomeCountryOf(const QString& language)
{
    if (language.size() != 2)
        return {};
    const QLocale locale(language);
    if (locale.language() == QLocale::C)
        return {};
    return QLocale::territoryToCode(locale.territory());
}

void ReadCountry(const Answers& a, ScraperFields& f)
{
    const QString language = Get(a.details, u"original_language");
    QString code = TmdbText(Elements(a.details, u"origin_country").at(0));
    if (code.isEmpty()) {
        // The production countries come in the order of their codes: the
        // home country of the original language goes before them.
        const QJsonArray countries = Elements(a.details, u"production_countries");
        const QString home = HomeCountryOf(language);
        for (const QJsonValue& country : countries) {
            if (!home.isEmpty() && Get(country.toObject(), u"iso_3166_1") == home) {
                code = home;
                break;
            }
        }
        if (code.isEmpty())
            code = Get(countries.at(0).toObject(), u"iso_3166_1");
    }
    if (code.isEmpty())
        code = Get(Elements(a.details, u"production_companies").at(0).toObject(), u"origin_country");
    if (code.isEmpty()) {
        code = language.toUpper();
        if (code == QLatin1String("EN"))
            code = QStringLiteral("US");
        else if (code == QLatin1String("JA"))
            code = QStringLiteral("JP");
    }
    if (!code.isEmpty())
        f.country = QLatin1Char('#') + code;
}

void ReadStudio(const Answers& a, ScraperFields& f)
{
    int smallest = INT_MAX;
    for (const QJsonValue& value : Elements(a.details, a.series ? u"networks" : u"production_companies")) {
        const QJsonObject company = value.toObject();
        bool ok = false;
        const int id = Get(company, u"id").toInt(&ok);
        if (ok && id < smallest) {
            smallest = id;
            f.studio = Get(company, u"name");
        }
    }
}

void ReadLanguages(const Answers& a, ScraperFields& f)
{
    for (const QJsonValue& language : Elements(a.details, u"spoken_languages")) {
        const int index = FindLanguageByTmdbCode(Get(language.toObject(), u"iso_639_1"));
        if (index >= 0)
            f.languages += LanguageCodes[index].toString();
    }
}

// The first "source" of the "youtube" list of the answer's "trailers".
QString MovieTrailerKey(const QJsonObject& details)
{
    for (const QJsonValue& trailer : Elements(details.value(u"trailers").toObject(), u"youtube")) {
        const QString source = Get(trailer.toObject(), u"source");
        if (!source.isEmpty())
            return source;
    }
    return {};
}

void ReadTrailer(const Answers& a, const TmdbParseOptions& o, ScraperFields& f)
{
    QString key;
    if (a.series) {
        for (const QJsonValue& value : Elements(a.details.value(u"videos").toObject(), u"results")) {
            const QJsonObject video = value.toObject();
            if (Get(video, u"site") == QLatin1String("YouTube") && Get(video, u"type") == QLatin1String("Trailer")
                && !Get(video, u"key").isEmpty()) {
                key = Get(video, u"key");
                break;
            }
        }
    } else {
        key = MovieTrailerKey(a.localized);
        if (key.isEmpty())
            key = MovieTrailerKey(a.details);
    }
    if (key.isEmpty() || o.videoSite.isEmpty())
        return;
    QUrl url(JoinWebAddress(o.videoSite, QStringLiteral("/watch")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QString::fromLatin1(QUrl::toPercentEncoding(key)));
    url.setQuery(query);
    f.trailerUrl = url.toString(QUrl::FullyEncoded);
}

QString Prefixed(const QString& prefix, const QString& path)
{
    return path.isEmpty() ? QString() : prefix + path;
}

Answers Parsed(const TmdbAnswers& answers)
{
    Answers a;
    a.series = answers.series;
    a.localized = ParseTmdbObject(answers.localized);
    a.details = ParseTmdbObject(answers.details);
    a.credits = ParseTmdbObject(answers.series ? answers.aggregateCredits : answers.credits);
    a.ratings = ParseTmdbObject(answers.ratings);
    return a;
}

void ReadImageUrls(const Answers& a, const TmdbTables& tables, ScraperFields& f)
{
    f.collectionCoverUrl.clear();
    f.collectionBackdropUrl.clear();
    f.coverUrl = Prefixed(tables.largePosterPrefix, LocalizedElseEnglish(u"poster_path", a));
    f.largeCoverUrl.clear();
    f.backdropUrl = Prefixed(tables.fullSizePrefix, LocalizedElseEnglish(u"backdrop_path", a));
}

} // namespace

TmdbParseOptions TmdbParseOptionsFromSettings()
{
    const AppSettings s = SettingsSnapshot();
    TmdbParseOptions o;
    o.titleType = s.TitleType;
    o.alternativeTitleType = s.AlternativeTitleType;
    o.country = s.ScraperCountry;
    o.actors = s.NuberOfActorsToImport;
    o.writers = s.NuberOfWritersToImport;
    o.directors = s.NuberOfDirectorsToImport;
    o.videoSite = s.VideoSite;
    return o;
}

int ParseTmdbTitle(const TmdbAnswers& answers, const TmdbTables& tables, const TmdbParseOptions& o,
                   ScraperFields& f, const std::atomic<bool>& stop)
{
    // Step 1: a fresh set of fields; the imdb id, awards and extra text stay.
    ScraperFields kept;
    kept.awardsText = f.awardsText;
    kept.extraText = f.extraText;
    kept.tvSeries = answers.series ? 1 : 0;
    f = kept;
    const Answers a = Parsed(answers);

    const QStringView titleKey = a.series ? u"name" : u"title";
    f.imdbId = Get(a.series ? a.details.value(u"external_ids").toObject() : a.details, u"imdb_id");
    f.imdbId.remove(QLatin1String("tt"));
    f.tmdbId = Get(a.details, u"id");
    // A negative running time is a broken answer: no running time.
    f.runningTime = std::max(0, TmdbInteger(a.details.value(a.series ? u"episode_run_time" : u"runtime")));

    const QString localizedTitle = Get(a.localized, titleKey);
    const QString originalTitle = Get(a.details, a.series ? u"original_name" : u"original_title");
    f.englishTitle = Get(a.details, titleKey);
    f.title = o.titleType == 0 ? originalTitle : o.titleType == 1 ? f.englishTitle : localizedTitle;
    switch (o.alternativeTitleType) {
    case 0:
        f.alternativeTitle = originalTitle;
        f.alternativeTitleType = QStringLiteral("#O");
        break;
    case 1:
        f.alternativeTitle = f.englishTitle;
        f.alternativeTitleType = QStringLiteral("#E");
        break;
    case 2:
        f.alternativeTitle = localizedTitle;
        if (localizedTitle != f.title)
            f.alternativeTitleType = QStringLiteral("#L") + CountryLanguageCode(o.country).toString();
        break;
    default:
        break;
    }
    if (f.alternativeTitle == f.title) {
        f.alternativeTitle.clear();
        f.alternativeTitleType.clear();
    }
    const QString date = Get(a.details, a.series ? u"first_air_date" : u"release_date");
    f.year = date.left(4);
    f.rating = Get(a.details, u"vote_average").toDouble();
    f.voteCount = Get(a.details, u"vote_count").toInt();
    if (stop)
        return 0;

    ReadCrew(a.credits, a.series, o, f);
    ReadCast(a.credits, a.series, o, f);
    if (stop)
        return 0;

    for (const QJsonValue& genre : Elements(a.details, u"genres")) {
        const QString id = Get(genre.toObject(), u"id");
        if (id == QLatin1String("10770"))
            f.tvMovie = 1;
        else
            f.genreCodes += tables.GenreCodeById(id);
    }
    f.plot = LocalizedElseEnglish(u"overview", a);
    f.tagline = LocalizedElseEnglish(u"tagline", a);
    ReadCertification(a, o, f);
    ReadCountry(a, f);
    ReadStudio(a, f);
    ReadLanguages(a, f);
    ReadImageUrls(a, tables, f);
    f.homepage = LocalizedElseEnglish(u"homepage", a);
    ReadTrailer(a, o, f);
    return stop ? 0 : 1;
}

void ReadTmdbImageUrls(const TmdbAnswers& answers, const TmdbTables& tables, ScraperFields& f)
{
    ReadImageUrls(Parsed(answers), tables, f);
}

void ReadTmdbCollection(const TmdbAnswers& answers, const TmdbTables& tables, ScraperFields& f)
{
    QJsonObject collection = ParseTmdbObject(answers.localized).value(u"belongs_to_collection").toObject();
    if (collection.isEmpty())
        collection = ParseTmdbObject(answers.details).value(u"belongs_to_collection").toObject();
    f.hasCollection = collection.isEmpty() ? 0 : 1;
    f.collectionName = Get(collection, u"name");
    f.collectionId = TmdbInteger(collection.value(u"id"));
    f.collectionCoverUrl = Prefixed(tables.largePosterPrefix, Get(collection, u"poster_path"));
    f.collectionBackdropUrl = Prefixed(tables.fullSizePrefix, Get(collection, u"backdrop_path"));
}
