#include "scrapers/imdb/CIMDbScraper.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/imdb/ImdbAwardsAndChart.h"
#include "scrapers/imdb/ImdbChartPage.h"
#include "scrapers/imdb/ImdbCredits.h"
#include "scrapers/imdb/ImdbRequests.h"
#include "scrapers/imdb/ImdbSearchPage.h"
#include "scrapers/imdb/ImdbTitle.h"

namespace {

constexpr int kPhotoWidth = 290;
constexpr int kPhotoHeight = 400;

} // namespace

CIMDbScraper::CIMDbScraper() : m_chart(std::make_shared<ImdbChartPage>()) {}

CIMDbScraper::~CIMDbScraper() = default;

ImdbRequester CIMDbScraper::Requester(const std::atomic<bool>* stop) const
{
    const AppSettings s = SettingsSnapshot();
    ImdbRequester requester;
    requester.site = s.ImdbSite;
    requester.language = s.ScraperLanguage;
    requester.country = s.ScraperCountry;
    requester.stop = stop != nullptr ? stop : m_stop;
    return requester;
}

void CIMDbScraper::Initialise()
{
    m_fields.largeCoverUrl.clear();
}

int CIMDbScraper::Search(const QString& query, int kind)
{
    m_peopleSearch = kind == SearchPeople;
    m_results.clear();
    m_currentResult = -1;
    const FetchedText page = Requester().fetchSearchPage(query, m_peopleSearch);
    m_failure = page.failure;
    m_failureStatus = page.status;
    if (!page.ok)
        return -1;
    m_page = page.text;
    m_loadedTitleId.clear();
    const ImdbSearchRows rows = ReadImdbSearchPage(page.text, m_peopleSearch);
    m_results.titles = rows.titles;
    m_results.ids = rows.ids;
    m_results.years = rows.years;
    m_results.imageUrls = rows.imageUrls;
    m_results.descriptions = rows.descriptions;
    const QStringList empty(rows.count(), QString());
    m_results.alsoKnownAs = empty;
    m_results.genres = empty;
    m_results.extras = empty;
    m_results.seriesMarkers = empty;
    if (rows.count() == 0)
        return 0;
    if (rows.count() > 1)
        return 2;
    if (!m_peopleSearch)
        LoadFirstResult();
    return 1;
}

int CIMDbScraper::LoadTitle(const QString& id)
{
    m_page.clear();
    m_loadedTitleId.clear();
    QString digits;
    const FetchedText page = Requester().fetchTitlePage(id, &digits);
    if (!page.ok)
        return 0;
    m_fields.imdbId = digits;
    m_loadedTitleId = digits;
    m_page = page.text;
    return 1;
}

int CIMDbScraper::ChooseResult(const QString& query, int withSkip, int stored, int folderFlag,
                               const QString& fileName)
{
    for (int i = 0; i < m_results.count(); ++i) {
        if (m_results.seriesMarkers.value(i).isEmpty() && IsImdbSeriesYear(m_results.years.value(i)))
            m_results.seriesMarkers[i] = QLatin1Char(' ') + GetText(1084);
    }
    return CBaseScraper::ChooseResult(query, withSkip, stored, folderFlag, fileName);
}

PickerRequest CIMDbScraper::MakePickerRequest(const QString& query, int withSkip, int stored, int folderFlag,
                                              const QString& fileName) const
{
    PickerRequest request = CBaseScraper::MakePickerRequest(query, withSkip, stored, folderFlag, fileName);
    request.person = m_peopleSearch;
    for (int i = 0; i < static_cast<int>(request.rows.size()); ++i) {
        PickerRow& row = request.rows[static_cast<size_t>(i)];
        const QString aka = m_results.alsoKnownAs.value(i);
        if (!aka.isEmpty())
            row.description = m_peopleSearch ? aka : GetText(1409) + QLatin1Char(' ') + aka;
        if (row.description.isEmpty() && row.footer.isEmpty() && row.subtitle.isEmpty())
            row.description = GetText(SharedText::NoDetailedInformation);
    }
    return request;
}

CBaseScraper::ParseJob CIMDbScraper::MakeParseJob() const
{
    if (m_loadedTitleId.isEmpty())
        return {};
    return [requester = Requester(), id = m_loadedTitleId, page = m_page, options = ImdbTitleOptionsFromSettings(),
            chart = m_chart, kept = m_fields](ScraperFields& fields, const std::atomic<bool>& stop) {
        ImdbRequester asking = requester;
        asking.stop = &stop;
        const ImdbTitle title =
            CombineImdbTitle(FetchImdbTitlePages(asking, id, page, options, chart.get()), id, options, asking.site);
        fields = title;
        // What a title parse does not read stays as it was.
        fields.largeCoverUrl = kept.largeCoverUrl;
        fields.backdropUrl = kept.backdropUrl;
        fields.tmdbId = kept.tmdbId;
        fields.extraText = kept.extraText;
        fields.collectionCoverUrl = kept.collectionCoverUrl;
        fields.collectionBackdropUrl = kept.collectionBackdropUrl;
        fields.collectionName = kept.collectionName;
        fields.collectionId = kept.collectionId;
        return title.parsed ? 1 : 0;
    };
}

void CIMDbScraper::GetImageUrls()
{
    const QString cover = ReadImdbCoverUrl(m_page);
    if (!cover.isEmpty())
        m_fields.coverUrl = cover;
}

QString CIMDbScraper::ActorPhotoAddress(int index) const
{
    QString address = GetCastPhotoUrl(index);
    if (!address.isEmpty())
        ResizeImdbImageUrl(address, kPhotoWidth, kPhotoHeight);
    return address;
}

int CIMDbScraper::DownloadActorPhoto(int index, int synchronous)
{
    m_actorIndex = index;
    m_photoWorker = synchronous != 0 ? 0 : 1;
    const int ended = CBaseScraper::DownloadActorPhoto(index, synchronous);
    if (ended != 0)
        m_photoWorker = 0;
    return ended;
}

void CIMDbScraper::LoadRatings(int pump)
{
    m_fields.awardsText.clear();
    m_fields.metascore = 0;
    m_fields.top250Rank = -1;
    m_fields.rating = 0;
    m_fields.voteCount = 0;
    if (m_loadedTitleId.isEmpty())
        return;
    // The worker fills its own value; it is joined before that is read, also
    // when it was late and had to be stopped.
    auto found = std::make_shared<ImdbRatings>();
    RunBounded(
        [requester = Requester(), id = m_loadedTitleId, page = m_page, chart = m_chart,
         found](const std::atomic<bool>& stop) {
            ImdbRequester asking = requester;
            asking.stop = &stop;
            *found = FetchImdbRatings(asking, id, page, chart.get());
        },
        m_ratingsWait, pump != 0, true);
    m_fields.rating = found->rating;
    m_fields.voteCount = found->voteCount;
    m_fields.metascore = found->metascore;
    m_fields.top250Rank = found->top250Rank;
    m_fields.awardsText = found->awardsText;
}

int CIMDbScraper::LoadTop250Rank()
{
    const QString id = ImdbTitleDigits(m_fields.imdbId);
    m_fields.top250Rank =
        id.isEmpty() ? 0 : ReadImdbTop250Rank(m_chart->get(Requester(), QStringLiteral("imdb-top-250.htm")), id);
    return m_fields.top250Rank;
}

void CIMDbScraper::LoadAwardsText()
{
    m_fields.awardsText.clear();
    const QString id = ImdbTitleDigits(m_fields.imdbId);
    if (id.isEmpty())
        return;
    const FetchedText page = Requester().fetch(QStringLiteral("/title/tt") + id + QStringLiteral("/awards"),
                                               QStringLiteral("awards.htm"), true, true);
    if (page.ok && IsImdbAwardsPage(page.text))
        m_fields.awardsText = ImdbAwardsCode(page.text);
}

int CIMDbScraper::LoadTop250List()
{
    m_top250 = ReadImdbTop250List(m_chart->get(Requester(), QStringLiteral("imdb-top250.htm")));
    return 1;
}

int CIMDbScraper::FindInTop250List(const QString& id) const
{
    return ::FindInTop250List(m_top250, id);
}

int CIMDbScraper::LoadFullCredits(const QString& id)
{
    m_loadedTitleId.clear();
    const FetchedText page = Requester().fetchFullCredits(id);
    m_page = page.ok ? page.text : QString();
    return page.ok ? 1 : 0;
}

void CIMDbScraper::ParseCastList()
{
    const ImdbCast cast = ReadImdbCastTable(m_page);
    m_fields.castNames = cast.names;
    m_fields.castIds = cast.ids;
    m_fields.castPhotoUrls = cast.photoUrls;
    // The lists run in parallel: every member has a character, empty here.
    m_fields.characters = QStringList(cast.count(), QString());
}

int CIMDbScraper::FindCastByName(const QString& name) const
{
    return static_cast<int>(m_fields.castNames.indexOf(name));
}

bool CIMDbScraper::HasCastPhoto(int index) const
{
    return !m_fields.castPhotoUrls.value(index).isEmpty();
}

int CIMDbScraper::LoadActorPage(const QString& personId)
{
    m_results.clear();
    m_currentResult = -1;
    const QString digits = ImdbPersonDigits(personId);
    if (digits.isEmpty())
        return 0;
    m_results.ids << digits;
    const FetchedText page = Requester().fetchPersonPage(digits);
    const ImdbPerson person = page.ok ? ReadImdbPersonPage(page.text) : ImdbPerson();
    if (person.found)
        m_results.titles << person.name;
    m_results.imageUrls << person.photoUrl;
    return person.found ? 1 : 0;
}
