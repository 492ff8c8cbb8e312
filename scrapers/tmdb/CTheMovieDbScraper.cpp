#include "scrapers/tmdb/CTheMovieDbScraper.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/NameLookups.h"
#include "platform/picture/Picture.h"
#include "platform/picture/ThumbnailShrink.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/tmdb/TmdbJson.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "vocabulary/LanguageTables.h"

#include <algorithm>

namespace {

constexpr int kMaxPagesPerKind = 5;
constexpr int kActorPhotoHeight = 400;

QString Get(const QJsonObject& object, QStringView key)
{
    return TmdbText(object.value(key));
}

QString CultureCode()
{
    return EntryOrEmpty(CultureCodes, SettingsSnapshot().ScraperLanguage).toString();
}

bool IsDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

} // namespace

void CTheMovieDbScraper::Initialise()
{
    if (HasTmdbApiKey())
        InitialiseTmdbTables(m_stop);
}

QString CTheMovieDbScraper::GetGenreCodeByTmdbId(const QString& id) const
{
    return TmdbTablesSnapshot()->GenreCodeById(id);
}

unsigned CTheMovieDbScraper::SortKey(const QString& title, const QString& query, bool hasPoster, bool hasOverview)
{
    unsigned key = 5;
    if (hasPoster) {
        const QString t = title.toLower();
        const QString q = query.toLower();
        key = t == q ? 15 : t.startsWith(q) ? 10 : t.contains(q) ? 8 : 5;
    }
    return hasOverview ? key : key - 5;
}

void CTheMovieDbScraper::AddResult(const QJsonObject& element, bool series)
{
    const auto tables = TmdbTablesSnapshot();
    const QString id = Get(element, u"id");
    QString title = Get(element, u"title");
    const bool isSeries = series || title.isEmpty();
    if (title.isEmpty())
        title = Get(element, u"name");
    const QString overview = Get(element, u"overview");
    const QString poster = Get(element, u"poster_path");
    QString year = Get(element, isSeries ? u"first_air_date" : u"release_date").left(4);
    if (isSeries) {
        if (!year.isEmpty())
            year += QLatin1Char(' ');
        year += GetText(1411);
    }
    QString codes;
    for (const QJsonValue& genreId : element.value(u"genre_ids").toArray())
        codes += tables->GenreCodeById(TmdbText(genreId));

    const unsigned key = SortKey(title, m_query, !poster.isEmpty(), !overview.isEmpty());
    // After every result with an equal or greater key.
    const auto at = std::find_if(m_results.sortKeys.begin(), m_results.sortKeys.end(),
                                 [key](std::uint32_t other) { return other < key; });
    const qsizetype i = at - m_results.sortKeys.begin();
    m_results.sortKeys.insert(at, key);
    m_results.titles.insert(i, title);
    m_results.ids.insert(i, (isSeries ? QStringLiteral("tv/") : QStringLiteral("movie/")) + id);
    m_results.years.insert(i, year);
    m_results.descriptions.insert(i, overview);
    m_results.imageUrls.insert(i, poster.isEmpty() ? QString() : tables->smallPosterPrefix + poster);
    m_results.genres.insert(i, GenreCodesToText(codes));
    m_results.alsoKnownAs.insert(i, QString());
    m_results.extras.insert(i, QString());
    m_results.seriesMarkers.insert(i, QString());
}

void CTheMovieDbScraper::AddSearchPage(const QJsonObject& page, bool series)
{
    for (const QJsonValue& element : page.value(u"results").toArray())
        if (element.isObject())
            AddResult(element.toObject(), series);
}

// -1 failed, 0 not found (the text search goes on), 1 found and loaded.
int CTheMovieDbScraper::FindByImdbId()
{
    QString imdbId = m_fields.imdbId;
    if (!imdbId.startsWith(QLatin1String("tt")))
        imdbId.prepend(QLatin1String("tt"));
    m_fields.imdbId = imdbId;
    if (!IsImdbIdText(imdbId))
        return 0;
    QString answer;
    if (!Fetch(QStringLiteral("/3/find/") + imdbId + QStringLiteral("?external_source=imdb_id"), QString(),
                         answer))
        return -1;
    const QJsonObject found = ParseTmdbObject(answer);
    bool series = false;
    QJsonObject hit = found.value(u"movie_results").toArray().at(0).toObject();
    if (hit.isEmpty()) {
        hit = found.value(u"tv_results").toArray().at(0).toObject();
        series = true;
    }
    if (!IsDigits(Get(hit, u"id")))
        return 0;
    // The hit becomes result 0, so the current-result getters work after it.
    AddResult(hit, series);
    m_currentResult = 0;
    LoadCurrentResult();
    return 1;
}

int CTheMovieDbScraper::Search(const QString& query, int kind)
{
    m_error.clear();
    m_query = query;
    m_results.clear();
    m_currentResult = -1;
    if (!HasTmdbApiKey()) {
        m_error = NoTmdbKeyText();
        return -1;
    }
    if (!m_fields.imdbId.isEmpty()) {
        const int found = FindByImdbId();
        if (found != 0)
            return found;
        m_results.clear();
    }
    const QString encoded = TmdbEncode(query);
    const QString adult =
        SettingsSnapshot().IncludeAdultResults != 0 ? QStringLiteral("&include_adult=true") : QString();
    const QString language = TmdbEncode(CultureCode());
    QStringList kinds;
    if (kind != SearchSeries)
        kinds << QStringLiteral("movie");
    if (kind != SearchMovies)
        kinds << QStringLiteral("tv");
    for (const QString& word : kinds) {
        const bool series = word == QLatin1String("tv");
        const QString path = QStringLiteral("/3/search/") + word + QStringLiteral("?language=") + language
                             + QStringLiteral("&query=") + encoded + adult;
        const QString dump = QStringLiteral("query-%1-page%2.json").arg(word);
        QString answer;
        if (!Fetch(path, dump.arg(1), answer))
            return -1;
        QJsonObject page = ParseTmdbObject(answer);
        if (Get(page, u"total_results") == QLatin1String("0"))
            break;
        const int pages = std::min(TmdbInteger(page.value(u"total_pages")), kMaxPagesPerKind);
        for (int n = 1; n <= pages; ++n) {
            if (n > 1) {
                Fetch(path + QStringLiteral("&page=") + QString::number(n), dump.arg(n), answer);
                page = ParseTmdbObject(answer);
            }
            AddSearchPage(page, series);
        }
    }
    if (m_results.count() == 1) {
        m_currentResult = 0;
        LoadCurrentResult();
    }
    return std::min(m_results.count(), 2);
}

int CTheMovieDbScraper::LoadTitle(const QString& id)
{
    m_error.clear();
    m_answers = TmdbAnswers();
    m_answers.series = id.startsWith(QLatin1String("tv"));
    m_fields.tvSeries = m_answers.series ? 1 : 0;
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    if (!IsTmdbIdText(id) || slash < 0 || slash + 1 >= id.size())
        return 0;
    if (!HasTmdbApiKey()) {
        m_error = NoTmdbKeyText();
        return 0;
    }
    const QString path = QStringLiteral("/3/") + id;
    const QString appended =
        m_answers.series ? QStringLiteral("videos,external_ids") : QStringLiteral("trailers");
    // An answer counts only when it is JSON: a page of some other kind that
    // came with status 200 (a proxy's or a service's notice) is no answer.
    const auto fetchJson = [this](const QString& pathAndQuery, const QString& dumpName, QString& text) {
        if (Fetch(pathAndQuery, dumpName, text) && IsJsonAnswerText(text))
            return true;
        text.clear();
        return false;
    };
    bool any = fetchJson(path + QStringLiteral("?language=") + TmdbEncode(CultureCode())
                             + QStringLiteral("&append_to_response=") + appended,
                         QStringLiteral("details-localized.json"), m_answers.localized);
    any |= fetchJson(path + QStringLiteral("?append_to_response=") + appended, QStringLiteral("details.json"),
                     m_answers.details);
    any |= fetchJson(path + QStringLiteral("/credits"), QStringLiteral("credits.json"), m_answers.credits);
    if (m_answers.series)
        any |= fetchJson(path + QStringLiteral("/aggregate_credits"), QStringLiteral("aggregate_credits.json"),
                         m_answers.aggregateCredits);
    any |= m_answers.series ? fetchJson(path + QStringLiteral("/content_ratings"),
                                        QStringLiteral("content-ratings.json"), m_answers.ratings)
                            : fetchJson(path + QStringLiteral("/release_dates"),
                                        QStringLiteral("release-dates.json"), m_answers.ratings);
    return any ? 1 : 0;
}

CBaseScraper::ParseJob CTheMovieDbScraper::MakeParseJob() const
{
    // Nothing loaded (a single search result whose answers all failed):
    // nothing to parse, so the parse fails instead of giving empty fields.
    if (m_answers.empty())
        return {};
    return [answers = m_answers, tables = TmdbTablesSnapshot(), options = TmdbParseOptionsFromSettings(),
            kept = m_fields](ScraperFields& fields, const std::atomic<bool>& stop) {
        fields = kept;
        return ParseTmdbTitle(answers, *tables, options, fields, stop);
    };
}

void CTheMovieDbScraper::GetImageUrls()
{
    ReadTmdbImageUrls(m_answers, *TmdbTablesSnapshot(), m_fields);
}

void CTheMovieDbScraper::GetCollection()
{
    ReadTmdbCollection(m_answers, *TmdbTablesSnapshot(), m_fields);
}

bool CTheMovieDbScraper::Fetch(const QString& pathAndQuery, const QString& dumpName, QString& text)
{
    FetchedText outcome;
    const bool fetched = FetchTmdbAnswer(pathAndQuery, dumpName, text, m_stop, &outcome);
    m_failure = outcome.failure;
    m_failureStatus = outcome.status;
    return fetched;
}

int CTheMovieDbScraper::LoadCollection(const QString& collectionId)
{
    m_collectionAnswer.clear();
    if (!IsDigits(collectionId))
        return 0;
    return Fetch(QStringLiteral("/3/collection/") + collectionId, QStringLiteral("collection.json"),
                           m_collectionAnswer)
               ? 1
               : 0;
}

void CTheMovieDbScraper::FillCollectionBackdropUrl()
{
    const QString path = Get(ParseTmdbObject(m_collectionAnswer), u"backdrop_path");
    if (!path.isEmpty())
        m_fields.collectionBackdropUrl = TmdbTablesSnapshot()->fullSizePrefix + path;
}

QString CTheMovieDbScraper::ActorPhotoAddress(int index) const
{
    const QString path = GetCastPhotoUrl(index);
    return path.isEmpty() ? QString() : TmdbTablesSnapshot()->profilePrefix + path;
}

CBaseScraper::PhotoFinish CTheMovieDbScraper::MakePhotoFinish() const
{
    return [](const QString& fileName) {
        Picture picture;
        if (picture.Load(fileName) && ShrinkImageToHeight(picture, kActorPhotoHeight))
            picture.SaveJpeg(fileName);
    };
}

PickerRequest CTheMovieDbScraper::MakePickerRequest(const QString& query, int withSkip, int stored, int folderFlag,
                                                    const QString& fileName) const
{
    PickerRequest request = CBaseScraper::MakePickerRequest(query, withSkip, stored, folderFlag, fileName);
    request.theMovieDb = true;
    for (PickerRow& row : request.rows)
        if (row.description.isEmpty() && row.footer.isEmpty() && row.subtitle.isEmpty())
            row.description = GetText(SharedText::NoDetailedInformation);
    return request;
}

void CTheMovieDbScraper::TakeChosenRow(int row)
{
    CBaseScraper::TakeChosenRow(row);
    m_fields.tmdbId = m_results.ids.at(row).section(QLatin1Char('/'), 1);
}
