#pragma once
// The main window's commands that run search requests and decide which row
// list a request starts from, what the list shows afterwards and how the
// user goes back: the Search command with its sheet, the Filter menu with
// "Hide Adult content", the quick-search box (700 ms after the last
// keystroke), its clear button, Back and Esc. A search or filter over shown
// results narrows them when "SearchOnSearch" is on. Registered with the
// dispatch point at construction; user-interface thread only.
#include "search/SearchEngine.h"
#include "search/SearchRequest.h"

#include <QObject>
#include <functional>

class CollectionListView;
class CollectionListViewCommands;
class CommandDispatch;
class QLineEdit;
class QTimer;

class SearchCommands : public QObject
{
    Q_OBJECT
public:
    // Timer of the quick search and its delay after the last keystroke.
    static constexpr int QuickSearchTimerId = 12350;
    static constexpr int QuickSearchDelayMs = 700;

    SearchCommands(CollectionListView& list, CollectionListViewCommands& listCommands,
                   CommandDispatch& dispatch, QLineEdit& quickSearch, QObject* parent = nullptr);
    ~SearchCommands() override;

    // What the list shows: 34 all movies, a filter code or a search type.
    int CurrentFilter() const { return m_currentFilter; }
    int PreviousFilter() const { return m_previousFilter; }
    const SearchEngineState& EngineState() const { return m_engine; }
    const SearchRequest& LastRequest() const { return m_lastRequest; }
    // The last banner text shown for a quick search without a match.
    const QString& LastBanner() const { return m_lastBanner; }

    // Narrows ResultRows with one request.
    void RunSearch(const SearchRequest& request);
    // A filter command: "once" commands do nothing when their filter is
    // already shown; others remember the shown filter and apply theirs.
    void OnFilterCommand(int code, bool once);
    // Code 34 shows all movies; any other filter runs over the start list.
    void ApplyFilter(int code);
    // Removes the adult titles from the list when "HideAdultContent" is on.
    void HideAdultMovies(RowArray& rows) const;
    void OnToggleHideAdult();
    // The Search command: the sheet, then its request.
    void OnSearch();
    // Runs the quick-search text as a title search over all movies.
    void QuickTitleSearch();
    // Runs at once a quick search still waiting for the typing to pause;
    // false when none waits.
    bool RunPendingQuickSearch();
    // The timer that runs the quick search once the typing pauses.
    const QTimer& QuickSearchTimer() const { return *m_quickTimer; }
    void OnClearQuickSearch();
    void OnBack();
    void OnEscape();
    // Runs the last request again over ResultRows (no list refresh).
    void RepeatLastSearch();
    // ResultRows := every movie with a title, in index order.
    static void ResetResultsToAll();
    // The filter of the last run, at start-up: with "UseLastFilter" on and
    // "LastUsedFilter" not 34, that filter runs over all movies; when it
    // keeps any, its results are shown (filter 50 marks them filtered) and
    // it becomes the current filter. True when results are shown; the list
    // is neither sorted nor refreshed here.
    bool ApplyStartupFilter();
    // Every movie of one person (name and key joined by "|"), exact match,
    // shown as results from row 0 with no movie current before.
    void ShowPersonSearch(const QString& person);

    // Hooks of the main window; all optional but the first four.
    std::function<void(int row)> selectRow;
    std::function<void()> updateTitle;
    std::function<void()> restartIdleTimer;
    std::function<void(bool enabled)> setBackEnabled;
    std::function<void(bool enabled)> setFilterButtonEnabled;
    // The search sheet: true when it ended with OK, the request filled in.
    // Without a sheet the Search command is not offered.
    std::function<bool(SearchRequest& request)> runSearchSheet;
    // The bookshelf's banner (text, milliseconds) and its tooltip.
    std::function<void(const QString& text, int milliseconds)> showBanner;
    std::function<void()> hideShelfTooltip;
    // Leaves full screen; false when the window was not in full screen.
    std::function<bool()> leaveFullScreen;
    // The collection view was opened by a collection search (type 17).
    std::function<void()> collectionViewOpened;
    std::function<void()> beep;

    // Makes the Search command available now that a sheet is set.
    void OfferSearchCommand();

private:
    // The list a search or filter starts from: the collection view's rows,
    // the shown results when narrowing ("SearchOnSearch"), else all movies.
    // True when the shown results are narrowed.
    bool ChooseStartList();
    // Asks question textNumber whether to search all movies again; the list
    // shows shownBefore until the answer and no results after it.
    bool AskToSearchAllMovies(int textNumber, const RowArray& shownBefore);
    void ShowShownList(bool selectFirst);
    void ClearRandomHistoryAndIdle();

    CollectionListView& m_list;
    CollectionListViewCommands& m_listCommands;
    CommandDispatch& m_dispatch;
    QLineEdit& m_quickSearch;
    QTimer* m_quickTimer = nullptr;
    int m_currentFilter = 34;
    int m_previousFilter = 34;
    SearchRequest m_lastRequest;
    SearchEngineState m_engine;
    QString m_lastBanner;
};
