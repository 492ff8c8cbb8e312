#pragma once
// What the TV mode shows and where its cursor stands, without widgets: the
// movie level (the rows of the main window's view, or an opened collection
// whose position 0 is ".."), a TV series' seasons and a season's episodes,
// the 21-row list window, activation (open, enter, play, go back), the seen
// toggles with their propagation between episodes, seasons and the series,
// and the two random picks. It keeps its own row lists, so the main
// window's views are never changed under it. User-interface thread only:
// it reads and writes the store and the series file.
#include "collection/CheckedArray.h"
#include "collection/tvseries/TVSeries.h"

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

// A season's name in the list and the title: "Specials" for season 0,
// else "Season" and its number without leading zeros.
QString TvModeSeasonName(const TVSeason& season);

class TvModeBrowser
{
public:
    enum class Level { Movies, Seasons, Episodes };
    static constexpr int kListRows = 21;

    // Ways out of the browser that tests replace.
    struct Hooks
    {
        std::function<int(const QString& path)> play; // PlayMovieFile when empty
        std::function<int(int n)> draw;               // 0 .. n-1, uniform random when empty
        std::function<void()> beep;                   // silent when empty (the window sets the beep)
    };

    TvModeBrowser();
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Starts on a row of the main window's current view; an opened
    // collection there becomes the browser's drill-down with ".." before it.
    void SetStartPosition(int row);

    Level GetLevel() const { return m_level; }
    int Position() const { return m_position; }
    int Top() const { return m_top; }
    int LastPosition() const;
    bool CollectionOpen() const { return m_drill; }
    // The movie of the movie-level position (while inside a series: the
    // series); for ".." the collection's first member.
    int CurrentMovie() const { return m_movie; }
    int SeasonIndex() const { return m_level == Level::Seasons ? m_position - 1 : m_season; }
    int EpisodeIndex() const { return m_level == Level::Episodes ? m_position - 1 : -1; }
    const TVSeason* CurrentSeason() const;
    const TVEpisode* CurrentEpisode() const;
    TVEpisode* CurrentEpisode();
    const TVSeries& Series() const { return m_series; }
    // The series loaded for the current movie (-1 for none).
    int SeriesMovie() const { return m_seriesMovie; }
    // An episode of the loaded series; null outside it.
    TVEpisode* EpisodeAt(int season, int episode)
    {
        const TVSeason* s = m_series.GetSeason(season);
        return s ? s->GetEpisode(episode) : nullptr;
    }

    // Movie of a movie-level position: -1 for ".." and outside the list.
    int MovieAt(int position) const;
    // The current title stands for its whole collection (collections shown,
    // none opened, no search result shown, the movie in a collection), or
    // the ".." of an opened collection.
    bool IsCollectionItem() const;
    bool IsCollectionItemAt(int position) const;
    // The list text and seen state of a position of the current level.
    QString RowText(int position) const;
    bool RowSeen(int position) const;
    // The picture id of the current title: a collection id for a collection
    // item (and for ".."), else -1 for the movie's own pictures.
    int PictureCollectionId() const;

    // Moving; each ends with the selection inside the list window.
    void Select(int position);
    void Next();
    void Previous();
    void Home() { Select(0); }
    void End() { Select(LastPosition()); }
    void PageDown();
    void PageUp();
    // Sets the list's first row (the scroll bar), clamped.
    void SetTop(int top);
    void KeepSelectionInList(bool clampOnly);

    // Enter, Space, P and double click.
    void Activate();
    // Esc: false when it closes the TV mode (movie level, no collection open).
    bool GoBack();

    void ToggleSeen(bool markOnly);
    // R: a random row of the shown results or all movies, unseen ones only
    // when "OnlyUnseenRandom" is on, leaving series and collections. False
    // (with a beep) when no row can be picked.
    bool SelectRandomUnseen();
    // F7: a random titled row of the movie-level list not yet picked by F7
    // since its marks were last cleared; all marks clear when none is left.
    void SelectRandomRow();
    bool IsRandomMarked(int movie) const { return m_randomMarks.count(movie) != 0; }

    // Saves the series when seen states changed, and those kept aside;
    // false when that failed (the user is told once, the changes are kept
    // for the next try).
    bool SaveSeriesIfModified();
    bool SeriesModified() const { return m_seriesModified; }
    // Series of other titles whose save failed when the user moved on: kept
    // here, shown again when their title is, and tried again at each save.
    bool HasUnsavedSeries() const { return !m_unsavedSeries.empty(); }
    // Changes the series of a title, wherever it is: the loaded one (saved
    // with it), one kept aside, or else its file, loaded and saved at once
    // (kept aside when that fails, the user told once as above). change
    // answers whether it changed anything; false when it did not or the
    // file could not be read.
    bool ChangeSeriesOf(int movie, const std::function<bool(TVSeries&)>& change);
    void SetSeriesModified() { m_seriesModified = true; }

    // The row of the main window's current view to select after the TV
    // mode: the current title's row, 0 when the view does not show it.
    int FinalRow() const;

    // Called when the pictures of the current title (or season) are to be
    // loaded again; force when the same movie shows other pictures.
    std::function<void(bool force)> onPicturesNeeded;

private:
    const std::vector<int>& MovieRows() const { return m_drill ? m_drillRows : m_baseRows; }
    static std::vector<int> BaseRows();
    void BuildCollectionView(qint32 collectionId);
    void OpenCollection();
    void LeaveCollection();
    void EnterSeasons();
    void EnterEpisodes();
    void LeaveSeasons();
    void LeaveEpisodes();
    void ToMovieLevel();
    void FollowMovie();
    void EnsureSeriesLoaded(int movie);
    void ReportSaveFailure(const QString& error);
    void PicturesNeeded(bool force);
    void PlayAndMark(const QString& path);
    void SetEpisodeSeen(int season, int episode, bool state, bool noPropagate);
    void SetSeasonSeen(int season, bool state, bool noPropagate);
    int Draw(int n) const;
    void Beep() const;

    Hooks m_hooks;
    Level m_level = Level::Movies;
    int m_position = 0;
    int m_top = 0;
    int m_movie = -1;
    int m_season = -1;
    // Where the movie level stood before a collection was opened (-1: it
    // was open when the TV mode started) and before a series was entered.
    int m_rememberedPosition = -1;
    int m_rememberedTop = 0;
    int m_seriesReturnPosition = 0;
    int m_seriesReturnTop = 0;
    bool m_drill = false;
    qint32 m_drillId = -1;
    std::vector<int> m_baseRows;
    std::vector<int> m_drillRows;
    TVSeries m_series;
    int m_seriesMovie = -1;
    bool m_seriesModified = false;
    bool m_saveFailureReported = false;
    std::map<int, TVSeries> m_unsavedSeries;
    std::set<int> m_randomMarks;
};
