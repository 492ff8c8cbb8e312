#include "scrapers/tvdb/TVDbClient.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/Folders.h"
#include "collection/TextUtilities.h"
#include "platform/picture/ThumbnailShrink.h"
#include "scrapers/core/ResultPicker.h"
#include "scrapers/http/FetchUrlText.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/PageDumps.h"
#include "scrapers/tvdb/TvdbAnswers.h"
#include "scrapers/tvdb/TvdbLanguages.h"

#include <QRegularExpression>
#include <QUrl>

#include <set>

namespace {

const QString kSite = QStringLiteral("TheTVDB");
const QString kEnglish = QStringLiteral("eng");

// The longest service answer shown in the message box.
constexpr int kShownAnswerChars = 300;
// The longest name searched for, and the searches one call makes at most
// (the picker's "search again" starts another).
constexpr int kMaxSearchedNameChars = 200;
constexpr int kMaxNameSearches = 10;
// Pages of episodes read at most, whatever the answers say (a page holds
// hundreds of episodes; a series has a few pages at the most).
constexpr int kMaxEpisodePages = 1000;

// "tt" and digits or digits alone: the digits; empty for anything else.
QString ImdbDigits(const QString& imdbId)
{
    static const QRegularExpression id(QStringLiteral("^(?:tt)?([0-9]{1,10})$"));
    const QRegularExpressionMatch match = id.match(imdbId.trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

QString PictureFileName(int movie)
{
    return QString::asprintf("/%06d.jpg", movie);
}

bool DownloadPicture(Picture& picture, const QString& url)
{
    Picture downloaded;
    if (DownloadImage(downloaded, url) != 1 || !downloaded.IsValid())
        return false;
    picture = downloaded;
    return true;
}

} // namespace

TVDbClient::TVDbClient(TVSeries& series) : m_series(series) {}

bool TVDbClient::IsConfigured()
{
    const AppSettings settings = SettingsSnapshot();
    return !settings.TvdbApi.trimmed().isEmpty() && !settings.TvdbApiKey.trimmed().isEmpty();
}

void TVDbClient::SetSeriesId(const QString& id)
{
    m_seriesId = id;
    m_answer.clear();
    m_preferredCopy.Clear();
    m_englishCopy.Clear();
}

void TVDbClient::SetLanguage(const QString& abbreviation)
{
    m_language = TvdbLanguageCode(abbreviation);
}

TVDbClient::Reply TVDbClient::Request(const QString& path, const QString& language) const
{
    Reply reply;
    reply.language = language;
    if (!IsConfigured())
        return reply;
    FetchTextOptions options;
    options.tvdbLanguage = language;
    options.stop = m_stop;
    FetchedText fetched = FetchUrlText(JoinWebAddress(SettingsSnapshot().TvdbApi, path), options);
    reply.arrived = fetched.ok;
    reply.text = std::move(fetched.text);
    reply.ok = fetched.ok && !TvdbAnswerFailed(reply.text);
    return reply;
}

TVDbClient::Reply TVDbClient::RequestRepeatingInEnglish(const std::function<QString(const QString&)>& path,
                                                        const QString& language) const
{
    Reply reply = Request(path(language), language);
    if (!reply.ok && language != kEnglish && !(m_stop && m_stop->load()))
        reply = Request(path(kEnglish), kEnglish);
    return reply;
}

QString TVDbClient::SeriesPath() const
{
    return QStringLiteral("/series/") + QString::fromLatin1(QUrl::toPercentEncoding(m_seriesId));
}

QString TVDbClient::ArtworkAddress(const QString& path) const
{
    return JoinWebAddress(SettingsSnapshot().TvdbArtwork, path);
}

QString TVDbClient::LanguageOrPreferred(const QString& language) const
{
    return language.isEmpty() ? m_language : TvdbLanguageCode(language);
}

void TVDbClient::ShowSearchFailure(const QString& text) const
{
    if (m_showFailures)
        ShowAppMessageBox(text, MessageStyleInformation);
}

std::optional<std::vector<TvdbSeriesMatch>> TVDbClient::SearchByName(const QString& name)
{
    const QString path = QStringLiteral("/search?query=%1&type=series")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(name)));
    Reply reply = Request(path, QString());
    if (m_stop && m_stop->load())
        return std::nullopt;
    if (!reply.ok || !TvdbSearchAnswerReadable(reply.text)) {
        DumpOrReplayPage(kSite, QStringLiteral("search_series_by_name-ERROR.json"), reply.text);
        QString shown = TvdbFailureMessage(reply.text);
        if (!shown.isEmpty())
            shown = QStringLiteral("TheTVDB: %1").arg(shown.left(kShownAnswerChars));
        else if (reply.arrived)
            shown = QStringLiteral("TheTVDB's answer to the search for \"%1\" could not be read.").arg(name);
        else
            shown = QStringLiteral("TheTVDB did not answer the search for \"%1\".").arg(name);
        ShowSearchFailure(shown);
        return std::nullopt;
    }
    DumpOrReplayPage(kSite, QStringLiteral("search_series_by_name.json"), reply.text);
    return ParseTvdbSeriesSearch(reply.text, m_language);
}

int TVDbClient::ChooseMatch(const std::vector<TvdbSeriesMatch>& matches, const QString& name, const QString& year,
                            TvdbNameSearch& ended, QString& searchAgain)
{
    if (matches.size() == 1)
        return 0;
    const QString wantedYear = year.trimmed().left(4);
    int sameYear = -1;
    for (int i = 0; i < static_cast<int>(matches.size()) && !wantedYear.isEmpty(); ++i) {
        if (matches[i].year.left(4) != wantedYear)
            continue;
        if (sameYear >= 0) {
            sameYear = -1;
            break;
        }
        sameYear = i;
    }
    if (sameYear >= 0)
        return sameYear;
    if (m_severalSeries == TvdbSeveralSeries::TakeFirst)
        return 0;
    if (m_severalSeries == TvdbSeveralSeries::Skip || !m_picker) {
        ended = m_severalSeries == TvdbSeveralSeries::Skip ? TvdbNameSearch::Skipped : TvdbNameSearch::Cancelled;
        return -1;
    }
    PickerRequest request;
    request.query = name;
    request.sourceName = QStringLiteral("TheTVDB");
    for (const TvdbSeriesMatch& match : matches) {
        PickerRow row;
        row.title = match.name;
        row.year = match.year;
        row.description = match.overview;
        row.footer = match.network;
        if (!match.imagePath.isEmpty())
            row.imageUrl = ArtworkAddress(match.imagePath);
        request.rows.push_back(row);
    }
    const PickerAnswer answer = m_picker->Pick(request);
    if (answer.endCode == PickerChosen && answer.selectedRow >= 0
        && answer.selectedRow < static_cast<int>(matches.size()))
        return answer.selectedRow;
    if (answer.endCode != PickerChosen && answer.endCode != PickerCancelled && !answer.searchText.trimmed().isEmpty())
        searchAgain = answer.searchText.trimmed();
    ended = TvdbNameSearch::Cancelled;
    return -1;
}

TvdbNameSearch TVDbClient::FindSeriesByName(const QString& name, const QString& year)
{
    QString searched = name.trimmed().left(kMaxSearchedNameChars);
    if (searched.isEmpty() || !IsConfigured())
        return searched.isEmpty() ? TvdbNameSearch::NoneFound : TvdbNameSearch::Failed;
    for (int round = 0; round < kMaxNameSearches; ++round) {
        const std::optional<std::vector<TvdbSeriesMatch>> matches = SearchByName(searched);
        if (!matches)
            return TvdbNameSearch::Failed;
        if (matches->empty())
            return TvdbNameSearch::NoneFound;
        TvdbNameSearch ended = TvdbNameSearch::Found;
        QString searchAgain;
        const int chosen = ChooseMatch(*matches, searched, year, ended, searchAgain);
        if (chosen >= 0) {
            m_seriesId = (*matches)[static_cast<size_t>(chosen)].id;
            return TvdbNameSearch::Found;
        }
        if (searchAgain.isEmpty() || (m_stop && m_stop->load()))
            return ended;
        searched = searchAgain.left(kMaxSearchedNameChars);
    }
    return TvdbNameSearch::Cancelled;
}

bool TVDbClient::FindSeriesByImdbId(const QString& imdbId)
{
    const QString digits = ImdbDigits(imdbId);
    if (digits.isEmpty() || !IsConfigured())
        return false;
    Reply reply = Request(QStringLiteral("/search/remoteid/tt") + digits, QString());
    if (!reply.ok) {
        if (m_stop && m_stop->load())
            return false;
        QString shown = reply.text.left(kShownAnswerChars);
        DumpOrReplayPage(kSite, QStringLiteral("search_series_by_imdb_id-ERROR.json"), reply.text);
        if (!m_showFailures)
            return false;
        if (shown.isEmpty())
            shown = QStringLiteral("TheTVDB did not answer the search for tt%1.").arg(digits);
        ShowAppMessageBox(shown, MessageStyleInformation);
        return false;
    }
    DumpOrReplayPage(kSite, QStringLiteral("search_series_by_imdb_id.json"), reply.text);
    m_seriesId = TvdbRemoteSearchSeriesId(reply.text);
    return !m_seriesId.isEmpty();
}

bool TVDbClient::FetchSeries(const QString& language)
{
    const QString wanted = LanguageOrPreferred(language);
    Reply reply = Request(SeriesPath() + QStringLiteral("/extended?meta=translations"), wanted);
    if (!reply.ok)
        return false;
    const QString file = wanted == kEnglish ? QStringLiteral("seriesdetails.json")
                                            : QStringLiteral("seriesdetails-%1.json").arg(wanted);
    DumpOrReplayPage(kSite, file, reply.text);
    m_answer = std::move(reply.text);
    m_answerLanguage = wanted;
    return true;
}

bool TVDbClient::ParseSeries(bool fillGaps)
{
    const TvdbSeriesDetails details = ParseTvdbSeries(m_answer, m_answerLanguage);
    m_statusIndex = details.statusIndex;
    m_overview = details.overview;
    m_runtime = details.runtime;
    if (!fillGaps || m_series.overview.isEmpty())
        m_series.overview = m_overview;
    if (!fillGaps || m_series.runtime == 0)
        m_series.runtime = m_runtime;
    m_posterPath = details.posterPath;
    m_bannerPath = details.bannerPath;
    return true;
}

bool TVDbClient::FetchEpisodes(const QString& language, bool intoCopies)
{
    const QString wanted = LanguageOrPreferred(language);
    TVSeries& target = !intoCopies ? m_series : (wanted == kEnglish ? m_englishCopy : m_preferredCopy);
    const bool ok = FetchEpisodesInto(target, wanted, intoCopies);
    if (!ok)
        return false;
    if (intoCopies && wanted != kEnglish)
        FetchEpisodesInto(m_englishCopy, kEnglish, true);
    return true;
}

bool TVDbClient::FetchEpisodesInto(TVSeries& target, const QString& language, bool intoCopies)
{
    TvdbYearSpan years;
    TvdbEpisodeRules rules;
    rules.createSeasons = intoCopies || !target.singleSeason;
    rules.preferredLanguage = m_language;
    for (int page = 0; page < kMaxEpisodePages; ++page) {
        Reply reply = RequestRepeatingInEnglish(
            [&](const QString& in) {
                return SeriesPath() + QStringLiteral("/episodes/official/%1?page=%2").arg(in).arg(page);
            },
            language);
        if (!reply.ok)
            return false;
        DumpOrReplayPage(kSite, QStringLiteral("episodes-page-%1-%2.json").arg(page).arg(reply.language),
                         reply.text);
        m_answer = std::move(reply.text);
        rules.pageLanguage = reply.language;
        if (!ApplyTvdbEpisodesPage(m_answer, target, rules, years))
            break;
    }
    if (!years.Empty())
        target.yearRange = years.Text();
    return true;
}

TVEpisode* TVDbClient::GetEpisode(int season, int index, const QString& language)
{
    TVSeries& copy = TvdbLanguageCode(language) == kEnglish ? m_englishCopy : m_preferredCopy;
    if (season < 0 || season > kTvdbMaxSeasonNumber)
        return nullptr;
    return copy.FindOrAddSeason(season, false)->GetEpisode(index);
}

bool TVDbClient::FetchImages(int movie, int season)
{
    const AppSettings settings = SettingsSnapshot();
    if (season == -1 && settings.UseTVDbThumbnailAsMain && !m_posterPath.isEmpty() && movie >= 0) {
        Picture poster;
        if (DownloadPicture(poster, ArtworkAddress(m_posterPath))) {
            if (settings.ImportPosters)
                poster.SaveJpeg(GetPostersFolder() + PictureFileName(movie));
            ShrinkImageToThumbnail(poster, settings.ThumbnailQuality);
            poster.SaveJpeg(GetCoversFolder() + PictureFileName(movie));
        }
    }
    if (!m_bannerPath.isEmpty()) {
        Picture banner;
        if (DownloadPicture(banner, ArtworkAddress(m_bannerPath)))
            m_series.SetBanner(banner);
    }

    Reply reply = Request(SeriesPath() + QStringLiteral("/extended"), m_language);
    if (!reply.ok)
        return false;
    DumpOrReplayPage(kSite, QStringLiteral("season-posters.json"), reply.text);
    std::set<int> done;
    for (const TvdbSeasonPoster& entry : ParseTvdbSeasonPosters(reply.text, m_language)) {
        TVSeason* target = m_series.FindOrAddSeason(entry.season, true);
        if (!target)
            continue;
        if (entry.season != season && (target->locked || done.count(entry.season)))
            continue;
        Picture poster;
        if (DownloadPicture(poster, ArtworkAddress(entry.path))) {
            done.insert(entry.season);
            target->SetPoster(poster);
        }
    }
    return true;
}

void TVDbClient::FetchLanguages()
{
    FillTVDbLanguagesOnce([this] {
        Reply reply = Request(QStringLiteral("/languages"), QString());
        if (!reply.ok)
            return std::vector<TvdbLanguage>();
        DumpOrReplayPage(kSite, QStringLiteral("languages.json"), reply.text);
        return ParseTvdbLanguages(reply.text);
    });
}
