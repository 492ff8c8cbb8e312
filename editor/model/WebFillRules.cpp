#include "editor/model/WebFillRules.h"

#include "editor/model/EditorControlIds.h"
#include "editor/model/MovieEditorModel.h"

#include "app/AppSettings.h"
#include "batch/TitleFieldUpdate.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "collection/TitleTexts.h"
#include "scrapers/core/ScraperFields.h"
#include "scrapers/http/WebIds.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/VideoTables.h"

#include <algorithm>

using namespace EditorId;

namespace {

constexpr int kTvMovieEdition = 13;
constexpr int kRatingOffsetOfImdb = 1000; // an IMDb rating of a TheMovieDb title

// The field takes the text only when it is not empty.
void TakeText(MovieEditorModel& m, const QString& value, QString (MovieEditorModel::*get)() const,
              void (MovieEditorModel::*set)(const QString&))
{
    QString stored = (m.*get)();
    if (TakeNonEmptyText(stored, value))
        (m.*set)(stored);
}

// A Metascore out of range (none) leaves the stored one.
void SetScoresMetascore(MovieEditorModel& m, int metascore)
{
    if (const int score = ScrapedMetascore(metascore); score > 0)
        m.SetScores(m.GetScores() / 1000 * 1000 + static_cast<quint32>(score));
}

// An awards code and a Top-250 rank only when the answer gave them.
void TakeAwardsAndRank(MovieEditorModel& m, const ScraperFields& s, bool awards)
{
    if (awards && !s.awardsText.isEmpty())
        m.SetAwardCode(s.awardsText);
    if (s.top250Rank >= 0)
        m.SetTop250(s.top250Rank);
}

void FillGenres(MovieEditorModel& m, const ScraperFields& s)
{
    if (s.tvMovie != 0 && RowOfValue(EditorCombo::Version, m.Rows(EditorCombo::Version), kTvMovieEdition) >= 0)
        m.SetVersion(kTvMovieEdition);
    QString codes = m.GetGenres();
    if (!s.genreCodes.isEmpty())
        codes = s.genreCodes;
    const bool series = s.tvSeries != 0 || m.Checked(TVSeries);
    codes.remove(TVSeriesGenreCode);
    if (series)
        codes += TVSeriesGenreCode;
    m.SetGenres(codes);
}

} // namespace

bool IsBarcodeSearch(const QString& title, const QString& idEdit)
{
    return idEdit.isEmpty() && IsEanCode(title);
}

QString BarcodeLookupCode(const QString& title)
{
    return title.size() == 11 ? QStringLiteral("0") + title : title;
}

QString BarcodeSearchTitle(const QString& answer)
{
    QString title = answer;
    const qsizetype round = title.indexOf(QLatin1Char('('));
    const qsizetype square = title.indexOf(QLatin1Char('['));
    qsizetype cut = round < 0 ? square : (square < 0 ? round : std::min(round, square));
    if (cut >= 0)
        title.truncate(cut);
    while (!title.isEmpty() && (title.back() == QLatin1Char(' ') || title.back() == QLatin1Char('-')))
        title.chop(1);
    return title;
}

WebSearchStart ChooseSearchId(MovieEditorModel& m, bool theMovieDb)
{
    WebSearchStart start;
    start.searchId = theMovieDb ? m.GetTmdbId() : m.GetImdbId();
    if (!theMovieDb)
        m.SetTmdbId(QString());
    start.update = !start.searchId.isEmpty();
    const QString title = m.GetTitle();
    if (theMovieDb ? IsTmdbIdText(title) : IsImdbIdText(title)) {
        start.searchId = title;
        start.titleIsId = true;
    }
    if (!start.titleIsId)
        start.searchId.remove(QStringLiteral("tt"));
    return start;
}

QString LoadIdForSource(const QString& searchId, bool theMovieDb, bool tvSeries)
{
    if (!theMovieDb || searchId.startsWith(QLatin1String("movie/")) || searchId.startsWith(QLatin1String("tv/")))
        return searchId;
    return (tvSeries ? QStringLiteral("tv/") : QStringLiteral("movie/")) + searchId;
}

int SearchKindFor(bool theMovieDb, const QString& imdbId, bool tvSeries)
{
    if (!theMovieDb || imdbId.isEmpty())
        return 0;
    return tvSeries ? 2 : 1;
}

void FillEditorFields(MovieEditorModel& m, const ScraperFields& s, const AppSettings& set, bool update)
{
    const auto gate = [update](int option) { return !update || option != 0; };
    if (gate(set.UpdateTitle)) {
        QString title = s.title;
        if (set.FixTitlePrefix != 0)
            ApplyTitlePrefixRule(title, true);
        TakeText(m, title, &MovieEditorModel::GetTitle, &MovieEditorModel::SetTitle);
    }
    TakeText(m, s.imdbId, &MovieEditorModel::GetImdbId, &MovieEditorModel::SetImdbId);
    TakeText(m, s.tmdbId, &MovieEditorModel::GetTmdbId, &MovieEditorModel::SetTmdbId);
    TakeText(m, s.homepage, &MovieEditorModel::GetWebLink, &MovieEditorModel::SetWebLink);
    if (gate(set.UpdateTrailer))
        TakeText(m, s.trailerUrl, &MovieEditorModel::GetTrailer, &MovieEditorModel::SetTrailer);
    if (gate(set.UpdateCountry))
        TakeText(m, s.country, &MovieEditorModel::GetCountry, &MovieEditorModel::SetCountry);
    if (gate(set.UpdateYear))
        TakeText(m, s.year, &MovieEditorModel::GetYear, &MovieEditorModel::SetYear);
    if (gate(set.UpdateStudio))
        TakeText(m, s.studio, &MovieEditorModel::GetStudio, &MovieEditorModel::SetStudio);
    TakeAwardsAndRank(m, s, gate(set.UpdateAwards));
    if (gate(set.UpdateColor) && s.colorCode > 0)
        m.SetColorAndFrameRate(m.GetColorAndFrameRate() / 100 * 100 + s.colorCode);
    if (gate(set.UpdateAspectRatio) && s.aspectRatioCode > 0
        && std::ranges::find(AspectRatioOrder, s.aspectRatioCode) != AspectRatioOrder.end())
        m.SetAspectRatio(s.aspectRatioCode);
    if (gate(set.UpdateLanguages))
        TakeText(m, s.languages, &MovieEditorModel::GetSpokenLanguages, &MovieEditorModel::SetSpokenLanguages);
    if (gate(set.UpdateDuration) && s.runningTime > 0)
        m.SetRunningTime(s.runningTime);
    if (gate(set.UpdateAlternativeTitle))
        m.SetAlsoKnownAs(s.alternativeTitleType + s.alternativeTitle);
    MovieStore& store = Store();
    if (gate(set.UpdateDirectors))
        m.SetDirectors(PersonIndexList(s.directors, store.directorNames));
    if (gate(set.UpdateComposers))
        m.SetComposers(PersonIndexList(s.composers, store.composerNames));
    if (gate(set.UpdateWriters))
        m.SetWriters(PersonIndexList(s.writers, store.writerNames));
    if (gate(set.UpdateRating)) {
        if (const int tenths = ScrapedRatingTenths(s.rating); tenths >= 0)
            m.SetImdbRating(tenths);
        if (const int votes = ScrapedVoteCount(s.voteCount); votes >= 0)
            m.SetImdbVotes(votes);
    }
    if (gate(set.UpdateStoryline))
        TakeText(m, s.plot, &MovieEditorModel::GetPlot, &MovieEditorModel::SetPlot);
    if (gate(set.UpdateTagline))
        TakeText(m, s.tagline, &MovieEditorModel::GetTagline, &MovieEditorModel::SetTagline);
    if (gate(set.UpdateGenres))
        FillGenres(m, s);
    if (m.Text(SeasonLabel).isEmpty())
        m.SetSeasonInfo(QStringLiteral("1"));
    if (gate(set.UpdateCertification))
        TakeText(m, s.certification, &MovieEditorModel::GetCertification, &MovieEditorModel::SetCertification);
    SetScoresMetascore(m, s.metascore);
}

void FillEditorTags(MovieEditorModel& m, const QStringList& tags, const AppSettings& set)
{
    if (set.ImportTags == 0)
        return;
    QStringList ids = m.GetTags().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& tag : tags) {
        const QString id = QString::number(GetTagIdByName(tag, static_cast<quint32>(set.LabelsColor)));
        if (!ids.contains(id))
            ids.append(id);
    }
    m.SetTags(ids.join(QLatin1Char(',')));
}

CastMergeResult FillEditorCast(MovieEditorModel& m, const ScraperFields& s, const AppSettings& set,
                               const QString& actorsFolder)
{
    CastMergeResult merged = MergeCast(s, set, actorsFolder);
    m.SetCast(merged.cast);
    m.SetCharacters(merged.characters);
    return merged;
}

void FillImdbExtras(MovieEditorModel& m, const ScraperFields& imdb, const AppSettings& set)
{
    if (set.UseIMDbRatings != 0) {
        if (const int tenths = ScrapedRatingTenths(imdb.rating); tenths >= 0)
            m.SetImdbRating(tenths + kRatingOffsetOfImdb);
        if (const int votes = ScrapedVoteCount(imdb.voteCount); votes >= 0)
            m.SetImdbVotes(votes);
    }
    if (set.ImportIMDbExclusives != 0) {
        TakeAwardsAndRank(m, imdb, true);
        SetScoresMetascore(m, imdb.metascore);
    }
}

void FillReviewScores(MovieEditorModel& m, int packedReview, const QString& pageUrl)
{
    m.SetScores(m.GetScores() % 1000 + static_cast<quint32>(packedReview) * 1000);
    if (!pageUrl.isEmpty())
        m.SetTomatoesLink(pageUrl);
}

void FillEditorCollection(MovieEditorModel& m, int collectionId, const QString& name)
{
    RegisterCollection(collectionId, name);
    m.ChangeCollectionId(collectionId);
}

bool ShouldRetrieveSeries(const MovieEditorModel& m, const AppSettings& set, bool update)
{
    return m.Checked(TVSeries) && set.AutoRetrieveTVSeries != 0 && !update && !m.GetImdbId().isEmpty();
}

SeriesRetrievalRequest MakeSeriesRequest(const MovieEditorModel& m)
{
    SeriesRetrievalRequest r;
    r.movieId = m.MovieId();
    // Only a stored record has an index: a title being added passes -1, so
    // the series window never writes into a free slot.
    const bool stored = m.EditMode() == 1 && m.Row() != -1 && m.GetMovieIndex() >= 0
                        && m.GetMovieIndex() < Store().SlotCount();
    r.movieIndex = stored ? m.GetMovieIndex() : -1;
    const QString info = m.GetSeasonInfo(); // seasons@status@episodes
    r.ownedSeasons = GetDelimitedField(info, 0, QChar('@'));
    r.status = GetDelimitedField(info, 1, QChar('@')).toInt();
    r.seen = (m.GetCollectionFlags() >> 8) > 0;
    r.lastPlayed = m.GetLastPlayed();
    r.title = m.GetTitle();
    r.year = m.GetYear();
    r.imdbId = m.GetImdbId();
    return r;
}

void TakeSeriesResult(MovieEditorModel& m, const SeriesRetrievalRequest& request, const SeriesRetrievalResult& result)
{
    m.SetSeasonInfo(result.ownedSeasons + QChar('@') + QString::number(result.status) + QChar('@')
                    + QString::number(result.episodeCount));
    if (result.totalRuntime > 0)
        m.SetRunningTime(result.totalRuntime);
    if (request.movieIndex != -1)
        m.SetCollectionFlags(Store().flags[request.movieIndex]);
}
