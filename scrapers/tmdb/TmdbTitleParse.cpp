#include "scrapers/tmdb/TmdbTitleParse.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "collection/JsonKeySearch.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <climits>

namespace {

// A key of the object that starts the text (or a top-level key of an answer).
QString Get(const QString& key, QStringView object)
{
    return JsonGetValue(key, object, 0, false, JsonKeyMatch::SameLevel);
}

QStringList Elements(const QString& key, QStringView object)
{
    QStringList list;
    JsonGetArray(key, list, object, 0, JsonKeyMatch::SameLevel, true);
    return list;
}

QString LocalizedElseEnglish(const QString& key, const TmdbAnswers& a)
{
    const QString localized = Get(key, a.localized);
    return localized.isEmpty() ? Get(key, a.details) : localized;
}

// The first number of a value that may be a list ("[45,50]" gives 45).
int FirstInteger(QString value)
{
    value.remove(QLatin1Char('['));
    return value.section(QLatin1Char(','), 0, 0).trimmed().toInt();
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
void ReadCrew(const QString& credits, bool series, const TmdbParseOptions& o, ScraperFields& f)
{
    QStringList directors, writers, composers;
    for (const QString& member : Elements(QStringLiteral("crew"), credits)) {
        if (f.directors.size() >= o.directors && f.writers.size() >= o.writers && f.composers.size() >= o.writers)
            break;
        const QString name = Get(QStringLiteral("name"), member);
        const QString id = Get(QStringLiteral("id"), member);
        const QString person = id.isEmpty() ? QStringLiteral("name:") + name : id;
        QStringList jobs;
        if (series) {
            for (const QString& job : Elements(QStringLiteral("jobs"), member))
                jobs << Get(QStringLiteral("job"), job);
        } else {
            jobs << Get(QStringLiteral("job"), member);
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

void ReadCast(const QString& credits, bool series, const TmdbParseOptions& o, ScraperFields& f)
{
    for (const QString& member : Elements(QStringLiteral("cast"), credits)) {
        if (f.castNames.size() >= o.actors)
            break;
        const QString id = Get(QStringLiteral("id"), member);
        QString name = Get(QStringLiteral("name"), member);
        QString photo = Get(QStringLiteral("profile_path"), member);
        // The id names the photo file: anything but digits gets no photo.
        if (!IsDigits(id))
            photo.clear();
        QString character;
        QString episodes;
        if (series) {
            const QStringList roles = Elements(QStringLiteral("roles"), member);
            if (!roles.isEmpty()) {
                character = Get(QStringLiteral("character"), roles.first());
                episodes = Get(QStringLiteral("episode_count"), roles.first());
            }
        } else {
            character = Get(QStringLiteral("character"), member);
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

void ReadCertification(const TmdbAnswers& a, const TmdbParseOptions& o, ScraperFields& f)
{
    const QString code = EntryOrEmpty(CountryCodes, o.country).toString();
    if (code.isEmpty())
        return;
    const qsizetype at = a.ratings.indexOf(QStringLiteral("\"iso_3166_1\":\"") + code + QLatin1Char('"'));
    if (at < 0)
        return;
    if (a.series) {
        f.certification = JsonGetValue(u"rating", a.ratings, at, false, JsonKeyMatch::FirstFound);
        return;
    }
    const qsizetype brace = a.ratings.indexOf(QLatin1Char('{'), at + 1);
    if (brace >= 0)
        f.certification = JsonGetValue(u"certification", a.ratings, brace, false, JsonKeyMatch::FirstFound);
}

void ReadCountry(const TmdbAnswers& a, ScraperFields& f)
{
    QString code = Elements(QStringLiteral("origin_country"), a.details).value(0);
    if (code.isEmpty())
        code = Get(QStringLiteral("iso_3166_1"), Elements(QStringLiteral("production_countries"), a.details).value(0));
    if (code.isEmpty())
        code = Get(QStringLiteral("origin_country"),
                   Elements(QStringLiteral("production_companies"), a.details).value(0));
    if (code.isEmpty()) {
        code = Get(QStringLiteral("original_language"), a.details).toUpper();
        if (code == QLatin1String("EN"))
            code = QStringLiteral("US");
        else if (code == QLatin1String("JA"))
            code = QStringLiteral("JP");
    }
    if (!code.isEmpty())
        f.country = QLatin1Char('#') + code;
}

void ReadStudio(const TmdbAnswers& a, ScraperFields& f)
{
    int smallest = INT_MAX;
    for (const QString& company :
         Elements(a.series ? QStringLiteral("networks") : QStringLiteral("production_companies"), a.details)) {
        bool ok = false;
        const int id = Get(QStringLiteral("id"), company).toInt(&ok);
        if (ok && id < smallest) {
            smallest = id;
            f.studio = Get(QStringLiteral("name"), company);
        }
    }
}

void ReadLanguages(const TmdbAnswers& a, ScraperFields& f)
{
    for (const QString& language : Elements(QStringLiteral("spoken_languages"), a.details)) {
        const int index = FindLanguageByTmdbCode(Get(QStringLiteral("iso_639_1"), language));
        if (index >= 0)
            f.languages += LanguageCodes[index].toString();
    }
}

void ReadTrailer(const TmdbAnswers& a, const TmdbParseOptions& o, ScraperFields& f)
{
    QString key;
    if (a.series) {
        for (const QString& video : Elements(QStringLiteral("results"), Get(QStringLiteral("videos"), a.details))) {
            if (Get(QStringLiteral("site"), video) == QLatin1String("YouTube")
                && Get(QStringLiteral("type"), video) == QLatin1String("Trailer")
                && !Get(QStringLiteral("key"), video).isEmpty()) {
                key = Get(QStringLiteral("key"), video);
                break;
            }
        }
    } else {
        // "youtube" is a list of objects: the first "source" in it.
        key = JsonGetValue(u"source", Get(QStringLiteral("youtube"), Get(QStringLiteral("trailers"), a.localized)), 0,
                           false, JsonKeyMatch::FirstFound);
        if (key.isEmpty())
            key = JsonGetValue(u"source",
                               Get(QStringLiteral("youtube"), Get(QStringLiteral("trailers"), a.details)), 0, false,
                               JsonKeyMatch::FirstFound);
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

int ParseTmdbTitle(const TmdbAnswers& a, const TmdbTables& tables, const TmdbParseOptions& o, ScraperFields& f,
                   const std::atomic<bool>& stop)
{
    // Step 1: a fresh set of fields; the imdb id, awards and extra text stay.
    ScraperFields kept;
    kept.awardsText = f.awardsText;
    kept.extraText = f.extraText;
    kept.tvSeries = a.series ? 1 : 0;
    f = kept;

    const QString titleKey = a.series ? QStringLiteral("name") : QStringLiteral("title");
    f.imdbId = Get(QStringLiteral("imdb_id"), a.series ? Get(QStringLiteral("external_ids"), a.details) : a.details);
    f.imdbId.remove(QLatin1String("tt"));
    f.tmdbId = Get(QStringLiteral("id"), a.details);
    // A negative running time is a broken answer: no running time.
    f.runningTime = std::max(0, FirstInteger(Get(a.series ? QStringLiteral("episode_run_time") : QStringLiteral("runtime"), a.details)));

    const QString localizedTitle = Get(titleKey, a.localized);
    const QString originalTitle =
        Get(a.series ? QStringLiteral("original_name") : QStringLiteral("original_title"), a.details);
    f.englishTitle = Get(titleKey, a.details);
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
    const QString date = Get(a.series ? QStringLiteral("first_air_date") : QStringLiteral("release_date"), a.details);
    f.year = date.left(4);
    f.rating = Get(QStringLiteral("vote_average"), a.details).toDouble();
    f.voteCount = Get(QStringLiteral("vote_count"), a.details).toInt();
    if (stop)
        return 0;

    const QString& credits = a.series ? a.aggregateCredits : a.credits;
    ReadCrew(credits, a.series, o, f);
    ReadCast(credits, a.series, o, f);
    if (stop)
        return 0;

    for (const QString& genre : Elements(QStringLiteral("genres"), a.details)) {
        const QString id = Get(QStringLiteral("id"), genre);
        if (id == QLatin1String("10770"))
            f.tvMovie = 1;
        else
            f.genreCodes += tables.GenreCodeById(id);
    }
    f.plot = LocalizedElseEnglish(QStringLiteral("overview"), a);
    f.tagline = LocalizedElseEnglish(QStringLiteral("tagline"), a);
    ReadCertification(a, o, f);
    ReadCountry(a, f);
    ReadStudio(a, f);
    ReadLanguages(a, f);
    ReadTmdbImageUrls(a, tables, f);
    f.homepage = LocalizedElseEnglish(QStringLiteral("homepage"), a);
    ReadTrailer(a, o, f);
    return stop ? 0 : 1;
}

void ReadTmdbImageUrls(const TmdbAnswers& a, const TmdbTables& tables, ScraperFields& f)
{
    f.collectionCoverUrl.clear();
    f.collectionBackdropUrl.clear();
    f.coverUrl = Prefixed(tables.largePosterPrefix, LocalizedElseEnglish(QStringLiteral("poster_path"), a));
    f.largeCoverUrl.clear();
    f.backdropUrl = Prefixed(tables.fullSizePrefix, LocalizedElseEnglish(QStringLiteral("backdrop_path"), a));
}

void ReadTmdbCollection(const TmdbAnswers& a, const TmdbTables& tables, ScraperFields& f)
{
    QString collection = Get(QStringLiteral("belongs_to_collection"), a.localized);
    if (collection.isEmpty())
        collection = Get(QStringLiteral("belongs_to_collection"), a.details);
    f.hasCollection = collection.isEmpty() ? 0 : 1;
    f.collectionName = Get(QStringLiteral("name"), collection);
    f.collectionId = Get(QStringLiteral("id"), collection).toInt();
    f.collectionCoverUrl = Prefixed(tables.largePosterPrefix, Get(QStringLiteral("poster_path"), collection));
    f.collectionBackdropUrl = Prefixed(tables.fullSizePrefix, Get(QStringLiteral("backdrop_path"), collection));
}
