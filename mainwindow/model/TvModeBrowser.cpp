/*
 * Moves one cursor through nested lists of movies, seasons and episodes, and carries out playing
 * and seen marking at the cursor. SetStartPosition has to run first, because it copies the main
 * window's rows that later calls work on. Activate and GoBack change the level, Select moves
 * within it, and m_position is read differently at each level. On the movie level FollowMovie
 * turns the position into m_movie and loads its series, so the deeper levels work on m_series.
 * Seen changes stay in memory until SaveSeriesIfModified writes them.
 */
#include "mainwindow/model/TvModeBrowser.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "media/MediaPaths.h"
#include "media/PlayMedia.h"

#include <algorithm>
#include <random>

namespace {

const QString kUp = QStringLiteral("..");

// Series are loaded and saved by this stored number, whereas the row lists, m_movie and
// m_seriesMovie hold store indexes.
int MovieNumber(int movie)
{
    return static_cast<int>(Store().movieId[movie]);
}

bool ValidMovie(int movie)
{
    return movie >= 0 && movie < Store().SlotCount();
}

// Gives -1 for an invalid index as well as for a movie without a collection, so callers can pass
// the result of MovieAt unchecked.
qint32 CollectionOf(int movie)
{
    return ValidMovie(movie) ? Store().collectionId.Signed(movie) : -1;
}

} // namespace

QString TvModeSeasonName(const TVSeason& season)
{
    // Season 0 is recognized by its number field, but the text of other seasons comes from the
    // name field.
    if (season.number == 0)
        return GetText(SharedText::Specials);
    QString number = season.name;
    while (number.startsWith(u'0'))
        number.remove(0, 1);
    // More than three characters left after stripping zeros stand alone without the label: "2010"
    // stays "2010", while "03" becomes the label followed by 3.
    if (number.size() > 3)
        return number;
    return GetText(SharedText::SeasonLabel, true) + QLatin1Char(' ') + number;
}

TvModeBrowser::TvModeBrowser() = default;

// An opened collection is ignored here, as these are the rows to return to when it is left.
std::vector<int> TvModeBrowser::BaseRows()
{
    const MovieViews& views = Views();
    const RowArray& rows = views.ShowResultRows ? views.ResultRows : views.AllMovieRows;
    std::vector<int> titled;
    titled.reserve(static_cast<std::size_t>(rows.size()));
    for (const int movie : rows)
        if (ValidMovie(movie) && !Store().title[movie].isEmpty())
            titled.push_back(movie); // free slots have nothing to show
    return titled;
}

void TvModeBrowser::SetStartPosition(int row)
{
    m_baseRows = BaseRows();
    const MovieViews& views = Views();
    // The row counts in the main window's list, where untitled records may take up rows. The start
    // is therefore carried over as a movie and searched for in the filtered list.
    const int startMovie = GetMovieOfRow(std::max(0, row));
    if (views.ShowCollectionRows) {
        m_drill = true;
        m_drillId = views.OpenCollectionId;
        // The -1 holds index 0 for "..", so the members start at position 1. They keep the order
        // of CollectionRows.
        m_drillRows.assign(1, -1);
        for (const int movie : views.CollectionRows)
            if (ValidMovie(movie) && !Store().title[movie].isEmpty())
                m_drillRows.push_back(movie);
    }
    m_level = Level::Movies;
    const std::vector<int>& rows = MovieRows();
    const auto at = std::find(rows.begin(), rows.end(), startMovie);
    // A movie not found falls back to the first member in a collection (1) or to the first row
    // (0). The clamp after it covers lists too short for that.
    m_position = at == rows.end() ? (m_drill ? 1 : 0) : static_cast<int>(at - rows.begin());
    m_position = std::clamp(m_position, 0, std::max(0, LastPosition()));
    FollowMovie();
    // The starting title counts as already picked, so SelectRandomRow does not choose it until the
    // marks are cleared.
    if (m_movie >= 0)
        m_randomMarks.insert(m_movie);
    KeepSelectionInList(false);
}

int TvModeBrowser::LastPosition() const
{
    switch (m_level) {
    case Level::Seasons:
        // No 1 is subtracted, because ".." takes position 0: three seasons stand at positions 1 to
        // 3.
        return m_series.GetSeasonCount();
    case Level::Episodes: {
        const TVSeason* season = m_series.GetSeason(m_season);
        return season ? season->GetEpisodeCount() : 0;
    }
    case Level::Movies:
        break;
    }
    // This is -1 for an empty list, which is why callers wrap it in max(0, ...) before clamping.
    return static_cast<int>(MovieRows().size()) - 1;
}

const TVSeason* TvModeBrowser::CurrentSeason() const
{
    return m_level == Level::Movies ? nullptr : m_series.GetSeason(SeasonIndex());
}

const TVEpisode* TvModeBrowser::CurrentEpisode() const
{
    // The cast only shares the look-up; the other overload changes no member.
    return const_cast<TvModeBrowser*>(this)->CurrentEpisode();
}

TVEpisode* TvModeBrowser::CurrentEpisode()
{
    if (m_level != Level::Episodes)
        return nullptr;
    const TVSeason* season = m_series.GetSeason(m_season);
    return season ? season->GetEpisode(m_position - 1) : nullptr;
}

int TvModeBrowser::MovieAt(int position) const
{
    const std::vector<int>& rows = MovieRows();
    if (position < 0 || position >= static_cast<int>(rows.size()))
        return -1;
    return ValidMovie(rows[static_cast<std::size_t>(position)]) ? rows[static_cast<std::size_t>(position)] : -1;
}

// In an opened collection only ".." stands for the group, since its members are shown one by one.
// Elsewhere a row does so if its movie has a collection and no results are shown.
bool TvModeBrowser::IsCollectionItemAt(int position) const
{
    if (m_level != Level::Movies || !Settings().ShowCollections)
        return false;
    if (m_drill)
        return position == 0;
    return !Views().ShowResultRows && CollectionOf(MovieAt(position)) != -1;
}

bool TvModeBrowser::IsCollectionItem() const
{
    return IsCollectionItemAt(m_position);
}

int TvModeBrowser::PictureCollectionId() const
{
    if (m_level != Level::Movies)
        return -1;
    // Position 0 holds no movie, so the collection id is taken from the first member at position
    // 1.
    if (m_drill)
        return m_position == 0 ? CollectionOf(MovieAt(1)) : -1;
    if (Settings().ShowCollections && !Views().ShowResultRows)
        return CollectionOf(m_movie);
    return -1;
}

QString TvModeBrowser::RowText(int position) const
{
    switch (m_level) {
    case Level::Seasons: {
        const TVSeason* season = m_series.GetSeason(position - 1);
        return position == 0 || !season ? kUp : TvModeSeasonName(*season);
    }
    case Level::Episodes: {
        const TVSeason* season = m_series.GetSeason(m_season);
        const TVEpisode* episode = season ? season->GetEpisode(position - 1) : nullptr;
        if (position == 0 || !episode)
            return kUp;
        // The number shown is the place in the list, not a number stored with the episode.
        return QStringLiteral("%1. %2").arg(position).arg(episode->title);
    }
    case Level::Movies:
        break;
    }
    if (m_drill && position == 0)
        return kUp;
    const int movie = MovieAt(position);
    if (movie < 0)
        return QString();
    if (IsCollectionItemAt(position))
        return GetCollectionName(CollectionOf(movie));
    return Store().title[movie];
}

bool TvModeBrowser::RowSeen(int position) const
{
    switch (m_level) {
    case Level::Seasons: {
        const TVSeason* season = m_series.GetSeason(position - 1);
        return season && season->seen;
    }
    case Level::Episodes: {
        const TVSeason* season = m_series.GetSeason(m_season);
        const TVEpisode* episode = season ? season->GetEpisode(position - 1) : nullptr;
        return episode && episode->seen;
    }
    case Level::Movies:
        break;
    }
    // The ".." row gives -1 here and so counts as not seen.
    const int movie = MovieAt(position);
    if (movie < 0)
        return false;
    return IsCollectionItemAt(position) ? IsCollectionWatched(movie) : IsWatched(movie);
}

void TvModeBrowser::Select(int position)
{
    // Callers may pass positions outside the list; an empty list leads to 0.
    position = std::clamp(position, 0, std::max(0, LastPosition()));
    const bool changed = position != m_position;
    m_position = position;
    if (changed) {
        if (m_level == Level::Movies) {
            // Saving has to come before FollowMovie changes m_movie. EnsureSeriesLoaded saves only
            // when another series is loaded, so a move to a plain movie would otherwise leave the
            // changes unsaved.
            SaveSeriesIfModified();
            FollowMovie();
            // Positions 0 and 1 of a collection share the same m_movie but show different
            // pictures, so the movie alone would not reveal the change.
            PicturesNeeded(m_drill && position <= 1);
        } else if (m_level == Level::Seasons) {
            PicturesNeeded(false);
        }
    }
    KeepSelectionInList(false);
}

void TvModeBrowser::Next()
{
    if (m_position < LastPosition())
        Select(m_position + 1);
}

void TvModeBrowser::Previous()
{
    if (m_position > 0)
        Select(m_position - 1);
}

void TvModeBrowser::PageDown()
{
    // Window and selection move by the same 21 rows, so the selection keeps its line in the
    // window: top 0 and position 5 become 21 and 26 in a list of 100. Select then corrects the top
    // near the end of the list.
    m_top += kListRows;
    Select(std::min(LastPosition(), m_position + kListRows));
}

void TvModeBrowser::PageUp()
{
    m_top -= kListRows;
    Select(std::max(0, m_position - kListRows));
}

void TvModeBrowser::SetTop(int top)
{
    m_top = top;
    // With clampOnly the selection may scroll out of the window; the next Select brings it back.
    KeepSelectionInList(true);
}

void TvModeBrowser::KeepSelectionInList(bool clampOnly)
{
    const int last = LastPosition();
    if (!clampOnly) {
        if (m_position >= m_top + kListRows)
            m_top = m_position - (kListRows - 1);
        if (m_position < m_top)
            m_top = m_position;
    }
    // The last window ends on the last row: with last = 29 the top is at most 9. Lists shorter
    // than the window give a negative limit, which becomes 0.
    m_top = std::max(0, std::min(m_top, last - (kListRows - 1)));
}

void TvModeBrowser::FollowMovie()
{
    if (m_level != Level::Movies)
        return;
    // On ".." the first member is followed, so m_movie still names a movie of the collection.
    const int p = m_drill && m_position == 0 ? 1 : m_position;
    // When the position lies beyond the list, m_movie keeps its former value.
    if (p <= LastPosition())
        m_movie = MovieAt(p);
    if (m_movie >= 0 && IsTVSeries(m_movie))
        EnsureSeriesLoaded(m_movie);
}

void TvModeBrowser::EnsureSeriesLoaded(int movie)
{
    // Loading again would overwrite changes in m_series that are not saved yet.
    if (m_seriesMovie == movie)
        return;
    // Changes that could not be saved are kept aside, not dropped.
    if (!SaveSeriesIfModified() && m_seriesModified && m_seriesMovie >= 0) {
        // A failed save may concern only a series kept aside earlier; m_seriesModified tells
        // whether the loaded one still has changes to keep.
        m_unsavedSeries[m_seriesMovie] = std::move(m_series);
        m_series = TVSeries();
    }
    // The old series must be stored under its own index before this line. A series is thus either
    // loaded or in m_unsavedSeries, not both.
    m_seriesMovie = movie;
    if (const auto kept = m_unsavedSeries.find(movie); kept != m_unsavedSeries.end()) {
        // Its changes are newer than its file.
        m_series = std::move(kept->second);
        m_unsavedSeries.erase(kept);
        // These changes have not reached the file, so the next save must include them.
        m_seriesModified = true;
        return;
    }
    m_seriesModified = false;
    m_series.Load(MovieNumber(movie));
    // A changed season order counts as a modification and is written at once.
    if (m_series.SortSeasons()) {
        m_seriesModified = true;
        SaveSeriesIfModified();
    }
}

bool TvModeBrowser::SaveSeriesIfModified()
{
    bool saved = true;
    // Series kept aside are tried first. One that fails stays in the map and does not stop the
    // others from being tried.
    for (auto it = m_unsavedSeries.begin(); it != m_unsavedSeries.end();) {
        if (it->second.Save(MovieNumber(it->first))) {
            it = m_unsavedSeries.erase(it);
        } else {
            ReportSaveFailure(it->second.LastError());
            saved = false;
            ++it;
        }
    }
    if (m_seriesModified && m_seriesMovie >= 0) {
        if (m_series.Save(MovieNumber(m_seriesMovie))) {
            // The flag is cleared only after a successful save, so a failed one is repeated by the
            // next call.
            m_seriesModified = false;
        } else {
            ReportSaveFailure(m_series.LastError());
            saved = false;
        }
    }
    // Told once; the changes stay and are tried again on the next save.
    if (saved)
        m_saveFailureReported = false;
    return saved;
}

bool TvModeBrowser::ChangeSeriesOf(int movie, const std::function<bool(TVSeries&)>& change)
{
    if (movie == m_seriesMovie) {
        if (!change(m_series))
            return false;
        // The loaded series is only marked here; it is written with its next save.
        m_seriesModified = true;
        return true;
    }
    if (const auto kept = m_unsavedSeries.find(movie); kept != m_unsavedSeries.end()) {
        if (!change(kept->second))
            return false;
        // The changed copy stays in the map if this save fails, so the answer is true either way.
        // The call may erase the entry, so kept must not be used after it.
        SaveSeriesIfModified();
        return true;
    }
    TVSeries series;
    if (!series.Load(MovieNumber(movie)) || !change(series))
        return false;
    if (!series.Save(MovieNumber(movie))) {
        ReportSaveFailure(series.LastError());
        // The change itself was made, so the result stays true and the series waits here for
        // another save.
        m_unsavedSeries[movie] = std::move(series);
    }
    return true;
}

void TvModeBrowser::ReportSaveFailure(const QString& error)
{
    if (!m_saveFailureReported)
        ShowAppMessageBox(error, MessageStyleError);
    m_saveFailureReported = true;
}

void TvModeBrowser::PicturesNeeded(bool force)
{
    if (onPicturesNeeded)
        onPicturesNeeded(force);
}

// Members come in store order, unlike those of a collection already open at the start, which keep
// the main window's order.
void TvModeBrowser::BuildCollectionView(qint32 collectionId)
{
    m_drillRows.assign(1, -1);
    const MovieStore& store = Store();
    for (int movie = 0; movie < store.SlotCount(); ++movie)
        if (store.collectionId.Signed(movie) == collectionId && !store.title[movie].isEmpty())
            m_drillRows.push_back(movie);
}

void TvModeBrowser::OpenCollection()
{
    // Position and top are noted before they are overwritten, so that LeaveCollection can restore
    // the same view.
    m_rememberedPosition = m_position;
    m_rememberedTop = m_top;
    m_top = 0;
    m_drill = true;
    // m_movie still names the row being opened; FollowMovie replaces it further down.
    m_drillId = CollectionOf(m_movie);
    BuildCollectionView(m_drillId);
    // The cursor starts on the first member, or on ".." when the collection has no titled one.
    m_position = std::min(1, LastPosition());
    FollowMovie();
    PicturesNeeded(true);
    KeepSelectionInList(false);
}

void TvModeBrowser::LeaveCollection()
{
    // This must be read while m_drill is set, because MovieAt would look in the base rows
    // afterwards.
    const int firstMember = MovieAt(1);
    m_drill = false;
    m_drillId = -1;
    if (m_rememberedPosition >= 0) {
        m_position = m_rememberedPosition;
        m_top = m_rememberedTop;
    } else {
        // Opened before the TV mode started: back to the row of its first member.
        const auto at = std::find(m_baseRows.begin(), m_baseRows.end(), firstMember);
        m_position = at == m_baseRows.end() ? 0 : static_cast<int>(at - m_baseRows.begin());
    }
    m_rememberedPosition = -1;
    m_position = std::clamp(m_position, 0, std::max(0, LastPosition()));
    FollowMovie();
    PicturesNeeded(true);
    KeepSelectionInList(true);
    KeepSelectionInList(false);
}

namespace {

// The first unseen entry's position (index + 1); 1 when all are seen; 0
// when there are none.
template <typename IsSeen>
int FirstUnseenPosition(int count, IsSeen seen)
{
    if (count == 0)
        return 0;
    for (int i = 0; i < count; ++i)
        if (!seen(i))
            return i + 1;
    return 1;
}

} // namespace

void TvModeBrowser::EnterSeasons()
{
    // m_series must belong to the current movie before its seasons are counted.
    EnsureSeriesLoaded(m_movie);
    m_seriesReturnPosition = m_position;
    m_seriesReturnTop = m_top;
    m_top = 0;
    m_level = Level::Seasons;
    // The cursor lands on the season to watch next: with the first two seen and the third unseen,
    // on position 3. Without seasons it stays on "..".
    m_position = FirstUnseenPosition(m_series.GetSeasonCount(), [&](int i) { return m_series.GetSeason(i)->seen; });
    m_season = m_position - 1;
    PicturesNeeded(true);
    KeepSelectionInList(false);
}

void TvModeBrowser::EnterEpisodes()
{
    // The season is taken from m_position before that becomes an episode position; from then on
    // m_season keeps the index.
    const TVSeason* season = m_series.GetSeason(m_position - 1);
    if (!season)
        return;
    m_season = m_position - 1;
    m_level = Level::Episodes;
    m_top = 0;
    m_position = FirstUnseenPosition(season->GetEpisodeCount(), [&](int i) { return season->GetEpisode(i)->seen; });
    KeepSelectionInList(false);
}

void TvModeBrowser::LeaveEpisodes()
{
    m_level = Level::Seasons;
    // Back to the row of the season just left: index 2 is position 3.
    m_position = std::clamp(m_season + 1, 0, LastPosition());
    PicturesNeeded(false);
    KeepSelectionInList(false);
}

void TvModeBrowser::LeaveSeasons()
{
    SaveSeriesIfModified();
    // The level changes before the clamp, so that LastPosition counts movie rows rather than
    // seasons.
    m_level = Level::Movies;
    m_season = -1;
    m_position = std::clamp(m_seriesReturnPosition, 0, std::max(0, LastPosition()));
    m_top = m_seriesReturnTop;
    FollowMovie();
    PicturesNeeded(true);
    KeepSelectionInList(true);
    KeepSelectionInList(false);
}

void TvModeBrowser::ToMovieLevel()
{
    // The order matters: leaving the episodes sets the season level, which the next test then
    // leaves too.
    if (m_level == Level::Episodes)
        LeaveEpisodes();
    if (m_level == Level::Seasons)
        LeaveSeasons();
}

void TvModeBrowser::PlayAndMark(const QString& path)
{
    const int result = m_hooks.play ? m_hooks.play(path) : PlayMovieFile(path);
    // Only a result above 32 counts as started. ToggleSeen(true) marks and does not unmark, so
    // playing a seen title again leaves it seen, and on the episode level it applies to the
    // episode under the cursor.
    if (result > 32 && Settings().MarkAsSeenWhenPlaying)
        ToggleSeen(true);
}

void TvModeBrowser::Activate()
{
    if (m_level == Level::Movies) {
        if (m_drill && m_position == 0) {
            LeaveCollection();
            return;
        }
        // This comes before the series test, so a series in a collection first opens the
        // collection and is entered from there.
        if (!m_drill && IsInCollection(m_movie)) {
            OpenCollection();
            return;
        }
    }
    if (m_movie >= 0 && IsTVSeries(m_movie)) {
        switch (m_level) {
        case Level::Movies:
            EnterSeasons();
            break;
        case Level::Seasons:
            if (m_position > 0)
                EnterEpisodes();
            else
                LeaveSeasons();
            break;
        case Level::Episodes:
            if (m_position == 0)
                LeaveEpisodes();
            else if (const TVEpisode* episode = CurrentEpisode(); episode && !episode->mediaFile.isEmpty())
                PlayAndMark(episode->mediaFile);
            break;
        }
        return;
    }
    if (m_level == Level::Movies && m_movie >= 0 && MovieHasVideoFile(m_movie))
        PlayAndMark(Store().location[m_movie]);
}

// Each call goes up one step: from an episode list inside a collection to the seasons, then to the
// collection, then to the base rows, and the next call returns false.
bool TvModeBrowser::GoBack()
{
    switch (m_level) {
    case Level::Episodes:
        LeaveEpisodes();
        return true;
    case Level::Seasons:
        LeaveSeasons();
        return true;
    case Level::Movies:
        break;
    }
    if (!m_drill)
        return false;
    LeaveCollection();
    return true;
}

void TvModeBrowser::SetEpisodeSeen(int season, int episode, bool state, bool noPropagate)
{
    TVSeason* s = m_series.GetSeason(season);
    TVEpisode* e = s ? s->GetEpisode(episode) : nullptr;
    if (!e)
        return;
    // The new state is stored first, because the check of all episodes below includes this one.
    e->seen = state;
    if (state) {
        // noPropagate is set when SetSeasonSeen is already going through the episodes; without it
        // the two methods would keep calling each other.
        if (!noPropagate) {
            bool all = true;
            for (int i = 0; i < s->GetEpisodeCount(); ++i)
                all = all && s->GetEpisode(i)->seen;
            // The last unseen episode completes its season. The second true keeps SetSeasonSeen
            // from going down to the episodes again.
            if (all)
                SetSeasonSeen(season, true, true);
        }
        // An episode that already has a date keeps it when it is marked again.
        if (e->seenDate.isEmpty())
            e->seenDate = GetTodayText(false);
    } else {
        // One unseen episode makes its season, the series and the movie unseen. The season flag is
        // set directly, since SetSeasonSeen with propagation would clear the other episodes too.
        SetWatchedState(m_movie, false);
        m_series.seen = false;
        s->seen = false;
        e->seenDate.clear();
    }
}

void TvModeBrowser::SetSeasonSeen(int season, bool state, bool noPropagate)
{
    TVSeason* s = m_series.GetSeason(season);
    if (!s)
        return;
    s->seen = state;
    if (!state) {
        SetWatchedState(m_movie, false);
        m_series.seen = false;
    } else {
        // The series becomes seen only with its last season: with two of three seen, marking the
        // third also sets the movie's watched state.
        bool all = true;
        for (int i = 0; i < m_series.GetSeasonCount(); ++i)
            all = all && m_series.GetSeason(i)->seen;
        if (all) {
            SetWatchedState(m_movie, true);
            m_series.seen = true;
        }
    }
    // The season's state goes down to each episode, which sets missing dates or clears them. The
    // true stops the episodes from reporting back up.
    if (!noPropagate)
        for (int i = 0; i < s->GetEpisodeCount(); ++i)
            SetEpisodeSeen(season, i, state, true);
}

void TvModeBrowser::ToggleSeen(bool markOnly)
{
    DatabaseModified = 1;
    const int movie = m_movie;
    // Locked movies keep their seen states, including those of their seasons and episodes.
    if (movie < 0 || IsLocked(movie))
        return;
    switch (m_level) {
    case Level::Seasons: {
        const TVSeason* season = CurrentSeason();
        if (m_position == 0 || !season)
            return;
        m_seriesModified = true;
        // markOnly forces the state to seen; otherwise it is flipped. The false lets the change
        // reach the episodes.
        SetSeasonSeen(m_position - 1, markOnly || !season->seen, false);
        return;
    }
    case Level::Episodes: {
        const TVEpisode* episode = CurrentEpisode();
        if (m_position == 0 || !episode)
            return;
        m_seriesModified = true;
        SetEpisodeSeen(m_season, m_position - 1, markOnly || !episode->seen, false);
        return;
    }
    case Level::Movies:
        break;
    }
    if (m_drill && m_position == 0)
        return;
    if (IsCollectionItemAt(m_position)) {
        SetCollectionWatched(CollectionOf(movie), !IsCollectionWatched(movie));
        return;
    }
    const bool state = markOnly || !IsWatched(movie);
    if (IsTVSeries(movie)) {
        EnsureSeriesLoaded(movie);
        m_seriesModified = true;
        m_series.seen = state;
        // Each season passes the state on to its episodes, so the whole series ends up alike.
        for (int i = 0; i < m_series.GetSeasonCount(); ++i)
            SetSeasonSeen(i, state, false);
    }
    // For a series without seasons the loop does nothing, so the movie's own state is set here in
    // any case.
    SetWatchedState(movie, state);
}

bool TvModeBrowser::SelectRandomUnseen()
{
    // The copy keeps the order of m_baseRows, so the row picked is also a position in the movie
    // level once no collection is open.
    RowArray rows;
    rows.reserve(static_cast<int>(m_baseRows.size()));
    for (const int movie : m_baseRows)
        rows.append(movie);
    const RandomPick pick = PickRandomRow(rows, Settings().OnlyUnseenRandom != 0, {}, m_hooks.draw);
    if (pick.outcome != RandomPickOutcome::Picked) {
        Beep();
        return false;
    }
    // Levels are left only after a successful pick; a failed one leaves the cursor where it was.
    // Leaving the seasons also saves the series.
    ToMovieLevel();
    if (m_drill) {
        // The collection is left without going back to where it was opened.
        m_drill = false;
        m_drillId = -1;
        m_rememberedPosition = -1;
        m_position = -1; // so that the pick counts as a change
    }
    Select(pick.row);
    return true;
}

void TvModeBrowser::SelectRandomRow()
{
    ToMovieLevel();
    const auto candidates = [this] {
        std::vector<int> open;
        const std::vector<int>& rows = MovieRows();
        for (int p = 0; p < static_cast<int>(rows.size()); ++p) {
            const int movie = MovieAt(p);
            // The ".." row yields -1 and drops out here, so it is not picked.
            if (movie >= 0 && !Store().title[movie].isEmpty() && !IsRandomMarked(movie))
                open.push_back(p);
        }
        return open;
    };
    std::vector<int> open = candidates();
    if (open.empty()) {
        // Each titled row has had its turn, so a new round begins. The marks are cleared for all
        // lists, not just the one shown.
        m_randomMarks.clear();
        open = candidates();
    }
    // Still nothing after clearing means that the list has no titled movie.
    if (open.empty()) {
        Select(0);
        return;
    }
    const int p = open[static_cast<std::size_t>(Draw(static_cast<int>(open.size())))];
    m_randomMarks.insert(MovieAt(p));
    Select(p);
}

int TvModeBrowser::FinalRow() const
{
    if (m_movie < 0)
        return 0;
    // A negative row, for a movie that the view does not show, becomes 0.
    return std::max(0, GetRowOfMovie(m_movie));
}

int TvModeBrowser::Draw(int n) const
{
    // The result is used as an index, so a hook's value is limited to 0 to n - 1. n must be at
    // least 1, which SelectRandomRow ensures by handling an empty list first.
    if (m_hooks.draw)
        return std::clamp(m_hooks.draw(n), 0, n - 1);
    // The generator is static, so it is seeded once and continues its sequence over later calls.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

void TvModeBrowser::Beep() const
{
    if (m_hooks.beep)
        m_hooks.beep();
}
