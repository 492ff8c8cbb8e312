#include "scrapers/tmdb/TmdbTables.h"

#include "app/AppSettings.h"
#include "collection/JsonKeySearch.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "vocabulary/GenreTables.h"

#include <mutex>

namespace {

std::mutex g_initMutex; // one initialisation at a time
std::mutex g_snapshotMutex;
std::shared_ptr<const TmdbTables> g_tables = std::make_shared<TmdbTables>();

QString ValueIn(const QString& key, const QString& object)
{
    return JsonGetValue(key, object, 0, false, JsonKeyMatch::SameLevel);
}

void ReadCountries(const QString& answer, TmdbTables& tables)
{
    // The answer is an array of objects.
    QString wrapped = QStringLiteral("{\"list\":") + answer + QLatin1Char('}');
    QStringList elements;
    JsonGetArray(u"list", elements, wrapped, 0, JsonKeyMatch::SameLevel, true);
    for (const QString& element : elements) {
        tables.countryCodes << ValueIn(QStringLiteral("iso_3166_1"), element);
        tables.countryNames << ValueIn(QStringLiteral("english_name"), element);
    }
}

void ReadGenres(const QString& answer, TmdbTables& tables, const QStringList& overridden)
{
    QStringList elements;
    JsonGetArray(u"genres", elements, answer, 0, JsonKeyMatch::SameLevel, true);
    for (const QString& element : elements) {
        const QString id = ValueIn(QStringLiteral("id"), element);
        const QString code = TmdbGenreCodeOfName(ValueIn(QStringLiteral("name"), element), overridden);
        if (id.isEmpty() || code.isEmpty())
            continue;
        tables.genreIds << id;
        tables.genreCodes << code;
    }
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
    if (name == QLatin1String("Science Fiction"))
        return GenreCodes[FindEntryIndex(GenreNames, u"Sci-Fi")].toString();
    if (name == QLatin1String("Action & Adventure"))
        return GenreCodes[FindEntryIndex(GenreNames, u"Action")].toString()
               + GenreCodes[FindEntryIndex(GenreNames, u"Adventure")].toString();
    return BuiltInGenreCode(name, overridden);
}

void ReadTmdbPictureSizes(const QString& configuration, TmdbTables& tables)
{
    const QString images = ValueIn(QStringLiteral("images"), configuration);
    const QString base = ValueIn(QStringLiteral("secure_base_url"), images);
    const QString sizes = ValueIn(QStringLiteral("poster_sizes"), images);
    QString largest, smallest, profile;
    int largestWidth = -1, smallestWidth = 99999, profileWidth = 99999;
    for (qsizetype w = sizes.indexOf(QLatin1Char('w')); w >= 0; w = sizes.indexOf(QLatin1Char('w'), w + 1)) {
        qsizetype end = sizes.indexOf(QLatin1Char('"'), w);
        if (end < 0)
            end = sizes.size();
        const QString name = sizes.mid(w, end - w);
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
                           true, stop))
        ReadCountries(answer, tables);
    if (tables.genreIds.isEmpty()
        && FetchTmdbAnswer(QStringLiteral("/3/genre/movie/list"), QStringLiteral("genres.json"), answer, true, stop))
        ReadGenres(answer, tables, SettingsSnapshot().OverriddenGenres);
    if (!tables.configured
        && FetchTmdbAnswer(QStringLiteral("/3/configuration"), QStringLiteral("configuration.json"), answer, true,
                           stop))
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
