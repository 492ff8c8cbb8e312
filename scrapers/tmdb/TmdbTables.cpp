#include "scrapers/tmdb/TmdbTables.h"

#include "app/AppSettings.h"
#include "scrapers/tmdb/TmdbJson.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "vocabulary/GenreTables.h"

#include <mutex>

namespace {

std::mutex g_initMutex; // one initialisation at a time
std::mutex g_snapshotMutex;
std::shared_ptr<const TmdbTables> g_tables = std::make_shared<TmdbTables>();

void ReadCountries(const QString& answer, TmdbTables& tables)
{
    // The answer is an array of objects.
    for (const QJsonValue& value : ParseTmdbArray(answer)) {
        const QJsonObject country = value.toObject();
        tables.countryCodes << TmdbText(country.value(u"iso_3166_1"));
        tables.countryNames << TmdbText(country.value(u"english_name"));
    }
}

// Adds the genres of a genre list whose ids are not in the map yet (the
// series list repeats most movie genres under the same ids). False when the
// answer holds no genre list.
bool ReadGenres(const QString& answer, TmdbTables& tables, const QStringList& overridden)
{
    const QJsonValue genres = ParseTmdbObject(answer).value(u"genres");
    for (const QJsonValue& value : genres.toArray()) {
        const QJsonObject genre = value.toObject();
        const QString id = TmdbText(genre.value(u"id"));
        const QString code = TmdbGenreCodeOfName(TmdbText(genre.value(u"name")), overridden);
        if (id.isEmpty() || code.isEmpty() || tables.genreIds.contains(id))
            continue;
        tables.genreIds << id;
        tables.genreCodes << code;
    }
    return genres.isArray();
}

QString BuiltInGenreCode(QStringView englishName, const QStringList& overridden)
{
    for (int i = 0; i < BuiltInGenreCount; ++i)
        if (GenreNames[i] == englishName && overridden.value(i).isEmpty())
            return GenreCodes[i].toString();
    return {};
}

} // namespace

QString TmdbTables::GenreCodeById(const QString& id) const
{
    const qsizetype i = genreIds.indexOf(id);
    return i < 0 ? QString() : genreCodes.at(i);
}

QString TmdbGenreCodeOfName(const QString& name, const QStringList& overridden)
{
    const auto codeOf = [](QStringView genre) { return GenreCodes[FindEntryIndex(GenreNames, genre)].toString(); };
    if (name == QLatin1String("Science Fiction"))
        return codeOf(u"Sci-Fi");
    if (name == QLatin1String("Reality"))
        return codeOf(u"Reality-TV");
    if (name == QLatin1String("Talk"))
        return codeOf(u"Talk-Show");
    // The series genres pair two genres: "Action & Adventure",
    // "Sci-Fi & Fantasy", "War & Politics" take the codes of the parts that
    // are catalogue genres, in their order.
    if (const qsizetype and_ = name.indexOf(QLatin1String(" & ")); and_ > 0) {
        QString codes;
        for (const QStringView part : {QStringView(name).left(and_), QStringView(name).mid(and_ + 3)}) {
            const int index = FindEntryIndex(GenreNames, part);
            if (index >= 0 && index < BuiltInGenreCount)
                codes += GenreCodes[index].toString();
        }
        return codes;
    }
    return BuiltInGenreCode(name, overridden);
}

void ReadTmdbPictureSizes(const QString& configuration, TmdbTables& tables)
{
    const QJsonObject images = ParseTmdbObject(configuration).value(u"images").toObject();
    const QString base = TmdbText(images.value(u"secure_base_url"));
    QString largest, smallest, profile;
    int largestWidth = -1, smallestWidth = 99999, profileWidth = 99999;
    for (const QJsonValue& size : images.value(u"poster_sizes").toArray()) {
        const QString name = TmdbText(size);
        if (!name.startsWith(QLatin1Char('w')))
            continue;
        bool ok = false;
        const int width = name.mid(1).toInt(&ok);
        if (!ok)
            continue;
        if (width > largestWidth) { largestWidth = width; largest = name; }
        if (width < smallestWidth) { smallestWidth = width; smallest = name; }
        if (width > 300 && width < profileWidth) { profileWidth = width; profile = name; }
    }
    tables.secureBase = base;
    tables.largePosterPrefix = base + largest;
    tables.fullSizePrefix = base + QStringLiteral("original");
    tables.smallPosterPrefix = base + smallest;
    tables.profilePrefix = base + profile;
    tables.configured = !images.isEmpty();
}

void InitialiseTmdbTables(const std::atomic<bool>* stop)
{
    const std::lock_guard initLock(g_initMutex);
    TmdbTables tables = *TmdbTablesSnapshot();
    QString answer;
    if (tables.countryCodes.isEmpty()
        && FetchTmdbAnswer(QStringLiteral("/3/configuration/countries"), QStringLiteral("countries.json"), answer,
                           stop))
        ReadCountries(answer, tables);
    const QStringList overridden = SettingsSnapshot().OverriddenGenres;
    if (!tables.movieGenresRead
        && FetchTmdbAnswer(QStringLiteral("/3/genre/movie/list"), QStringLiteral("genres.json"), answer, stop))
        tables.movieGenresRead = ReadGenres(answer, tables, overridden);
    if (!tables.seriesGenresRead
        && FetchTmdbAnswer(QStringLiteral("/3/genre/tv/list"), QStringLiteral("genres-tv.json"), answer, stop))
        tables.seriesGenresRead = ReadGenres(answer, tables, overridden);
    if (!tables.configured
        && FetchTmdbAnswer(QStringLiteral("/3/configuration"), QStringLiteral("configuration.json"), answer, stop))
        ReadTmdbPictureSizes(answer, tables);
    const std::lock_guard lock(g_snapshotMutex);
    g_tables = std::make_shared<const TmdbTables>(std::move(tables));
}

std::shared_ptr<const TmdbTables> TmdbTablesSnapshot()
{
    const std::lock_guard lock(g_snapshotMutex);
    return g_tables;
}

void ResetTmdbTables()
{
    const std::lock_guard initLock(g_initMutex);
    const std::lock_guard lock(g_snapshotMutex);
    g_tables = std::make_shared<const TmdbTables>();
}
