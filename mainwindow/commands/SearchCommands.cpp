/*
 * Fills the shared result rows with a start set, lets the search engine reduce them in place, and
 * then either shows the outcome or puts the earlier rows back. Filter commands, the search sheet,
 * the quick-search box and person searches share this path and differ in their start set and in
 * how they treat an empty result. Which list is visible depends on the flags in Views():
 * collection rows, result rows, or neither for all movies. Back undoes one such level at a time.
 * The flags and rows must be set before ShowShownList, which sorts and redraws what they select.
 */
#include "mainwindow/commands/SearchCommands.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/TextUtilities.h"
#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "mainwindow/model/SortOrders.h"
#include "ui/FancyMessageBox.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

// Filter codes whose command does nothing while its filter is shown.
bool RunsOnce(int code)
{
    // OnFilterCommand ignores these codes while they are the current filter; any other code runs
    // again on a repeated command.
    switch (code) {
    case 30: case 45: case 54: case 49: case 32: case 38: case 39: case 48: case 41:
        return true;
    default:
        return false;
    }
}

// One matching criterion that is switched on is enough. Comparisons are case-sensitive and differ
// in kind: marks 1 to 3 may stand anywhere in the certification, 4 and 5 test its first letter, 6
// to 8 need the whole text. With on[5], "R-18" matches and "PG" does not.
bool IsAdult(int movie, const AppSettings& settings)
{
    const MovieStore& s = Store();
    const QString& certification = s.certification[movie];
    const auto& on = settings.AdultCriteria;
    if (on[0] && s.genres[movie].contains(QChar('X')))
        return true;
    for (int mark = 1; mark <= 3; ++mark) {
        if (on[mark] && certification.contains(QString::fromUtf16(AdultMarks[mark])))
            return true;
    }
    if ((on[4] && certification.startsWith(QChar('X'))) || (on[5] && certification.startsWith(QChar('R'))))
        return true;
    if ((on[6] && certification == QLatin1String("D")) || (on[7] && certification == QLatin1String("Z")))
        return true;
    if (on[8] && certification == QLatin1String("TV-MA"))
        return true;
    // An empty setting is skipped, or it would equal the certification of every movie that has
    // none.
    return !settings.AdultCertification.isEmpty() && certification == settings.AdultCertification;
}

} // namespace

SearchCommands::SearchCommands(CollectionListView& list, CollectionListViewCommands& listCommands,
                               CommandDispatch& dispatch, QLineEdit& quickSearch, QObject* parent)
    : QObject(parent),
      m_list(list),
      m_listCommands(listCommands),
      m_dispatch(dispatch),
      m_quickSearch(quickSearch)
{
    // The destructor repeats this condition to unregister the same entries, so the two must change
    // together.
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.kind == CommandKind::Command && entry.source == CommandSource::FilterMenu && entry.argument >= 30) {
            // The filter code is captured by value, because the handler's own argument is not used
            // and would not supply it.
            const int code = entry.argument;
            m_dispatch.Register(entry.id, [this, code](int) { OnFilterCommand(code, RunsOnce(code)); });
        }
    }
    m_dispatch.Register(Cmd::HideAdult, [this](int) { OnToggleHideAdult(); });
    m_dispatch.Register(Cmd::Back, [this](int) { OnBack(); });
    m_dispatch.Register(Cmd::EscapeKey, [this](int) { OnEscape(); });
    m_dispatch.Register(Cmd::ClearQuickSearch, [this](int) { OnClearQuickSearch(); });
    m_dispatch.Register(Cmd::RepeatLastSearch, [this](int) { RepeatLastSearch(); });

    // Starting a running single-shot timer restarts it, so the search runs once,
    // QuickSearchDelayMs after the last typed letter.
    m_quickTimer = new QTimer(this);
    m_quickTimer->setSingleShot(true);
    m_quickTimer->setInterval(QuickSearchDelayMs);
    connect(m_quickTimer, &QTimer::timeout, this, [this] {
        // Typed while a database loads: the search waits for the load's end.
        if (CollectionInputHeld())
            m_quickTimer->start();
        else
            QuickTitleSearch();
    });
    // Only the user's typing starts the timer; the clear button and Back
    // set the text themselves.
    connect(&m_quickSearch, &QLineEdit::textEdited, this, [this] { m_quickTimer->start(); });
    m_quickSearch.setEnabled(true);
}

SearchCommands::~SearchCommands()
{
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.kind == CommandKind::Command && entry.source == CommandSource::FilterMenu && entry.argument >= 30)
            m_dispatch.Unregister(entry.id);
    }
    // Cmd::Search and 32793 are in the list although OfferSearchCommand, which registers them, may
    // not have been called.
    for (const int id : {int(Cmd::HideAdult), int(Cmd::Back), int(Cmd::EscapeKey), int(Cmd::ClearQuickSearch),
                         int(Cmd::RepeatLastSearch), int(Cmd::Search), 32793})
        m_dispatch.Unregister(id);
}

// Separate from the constructor, so the search commands have no handler until this is called.
void SearchCommands::OfferSearchCommand()
{
    m_dispatch.Register(Cmd::Search, [this](int) { OnSearch(); });
    m_dispatch.Register(32793, [this](int) { OnSearch(); }); // Ctrl+F
}

// Rows are slot numbers in ascending order, and an empty title marks an unused slot: titles "A",
// "", "B" give rows 0 and 2.
void SearchCommands::ResetResultsToAll()
{
    const MovieStore& s = Store();
    RowArray& rows = Views().ResultRows;
    rows.clear();
    rows.reserve(s.SlotCount());
    for (int movie = 0; movie < s.SlotCount(); ++movie) {
        if (!s.title[movie].isEmpty())
            rows.append(movie);
    }
}

// Prepares the views for the saved filter and tells whether it did. It neither sorts nor redraws,
// which is left to the caller. When the filter finds nothing, it returns before the show flags are
// touched, so all movies stay the shown list.
bool SearchCommands::ApplyStartupFilter()
{
    const AppSettings& settings = Settings();
    const int code = settings.LastUsedFilter;
    if (!settings.UseLastFilter || code == SearchType::AllMovies)
        return false;
    MovieViews& views = Views();
    ResetResultsToAll();
    RunSearch(SearchRequest{code, QString(), 0});
    if (views.ResultRows.isEmpty())
        return false;
    views.ShowResultRows = true;
    views.ShowCollectionRows = false;
    // OnBack leaves a list marked this way by its own branch, which also rebuilds the sort order.
    views.ResultsFiltered = code == SearchType::Collections;
    m_previousFilter = m_currentFilter;
    m_currentFilter = code;
    if (setBackEnabled)
        setBackEnabled(true);
    return true;
}

// Fills ResultRows with the rows to search and returns true when they are the results already on
// show. An open collection is searched within itself but returns false, so callers then treat the
// outcome as a fresh result. In the remaining case the search starts from all titled movies.
bool SearchCommands::ChooseStartList()
{
    MovieViews& views = Views();
    if (views.ShowCollectionRows) {
        views.ResultRows = views.CollectionRows;
        return false;
    }
    if (views.ShowResultRows && Settings().SearchOnSearch)
        return true;
    ResetResultsToAll();
    return false;
}

// The search has just emptied ResultRows, so the earlier rows are put back while the question is
// open. They are cleared again afterwards: on no, the caller sees an empty result and takes its
// no-match path; on yes, it refills them.
bool SearchCommands::AskToSearchAllMovies(int textNumber, const RowArray& shownBefore)
{
    MovieViews& views = Views();
    views.ResultRows = shownBefore;
    const bool yes = ShowFancyMessageBoxById(textNumber, FancyButtonsYesNo | FancyIconQuestion) == FancyResultYes;
    views.ResultRows.clear();
    return yes;
}

// Works on ResultRows in place, so the start rows must be in it beforehand. The saved rows go
// along for filters that refer to the previous result.
void SearchCommands::RunSearch(const SearchRequest& request)
{
    MovieViews& views = Views();
    RunSearchRequest(views.ResultRows, request, m_engine, views.SavedResultRows);
    if (restartIdleTimer)
        restartIdleTimer();
}

// Starts from all movies whatever is on show, and shows an empty result as it is, without a
// question or a return to the old rows.
void SearchCommands::ShowPersonSearch(const QString& person)
{
    ResetResultsToAll();
    RunSearch(SearchRequest{SearchType::Actor, person, 1});
    m_previousFilter = m_currentFilter;
    m_currentFilter = SearchType::Actor;
    Views().ShowResultRows = true;
    if (selectRow)
        selectRow(-1);
    ShowShownList(true);
}

// m_lastRequest comes from the search sheet and the quick search; filters and person searches
// leave it alone. The start rows are whatever ResultRows holds now.
void SearchCommands::RepeatLastSearch()
{
    RunSearch(m_lastRequest);
}

// Removes matching rows in place and keeps the order of the rest. With the setting off the rows
// stay untouched.
void SearchCommands::HideAdultMovies(RowArray& rows) const
{
    const AppSettings& settings = Settings();
    if (!settings.HideAdultContent)
        return;
    std::vector<qint32>& items = rows.items();
    std::erase_if(items, [&settings](qint32 movie) { return IsAdult(movie, settings); });
}

void SearchCommands::ClearRandomHistoryAndIdle()
{
    ClearRandomPickHistory();
    if (restartIdleTimer)
        restartIdleTimer();
}

// Sorting comes before the redraw, and the first row is selected after it, so that row 0 means the
// first row of the new order.
void SearchCommands::ShowShownList(bool selectFirst)
{
    m_listCommands.SortCurrentView();
    m_listCommands.RefreshList();
    if (updateTitle)
        updateTitle();
    if (selectFirst && selectRow)
        selectRow(0);
    if (setBackEnabled)
        setBackEnabled(Views().ShowResultRows || Views().ShowCollectionRows);
}

void SearchCommands::OnFilterCommand(int code, bool once)
{
    if (once && code == m_currentFilter)
        return;
    // Remembered because ApplyFilter returns to this code when the new filter finds nothing.
    m_previousFilter = m_currentFilter;
    m_currentFilter = code;
    ApplyFilter(code);
}

void SearchCommands::ApplyFilter(int code)
{
    MovieViews& views = Views();
    AppSettings& settings = Settings();
    // All movies needs no search: both show flags go off and the master order is rebuilt. Adult
    // titles are taken out after the rebuild, so that switching the hiding off can bring them
    // back.
    if (code == SearchType::AllMovies) {
        views.ShowCollectionRows = false;
        views.ShowResultRows = false;
        settings.LastUsedFilter = 34;
        RebuildSortOrder();
        HideAdultMovies(views.AllMovieRows);
        ShowShownList(true);
        ClearRandomHistoryAndIdle();
        return;
    }
    // Must precede ChooseStartList, which may overwrite ResultRows. This copy serves the engine,
    // the question and the way back after no match.
    views.SavedResultRows = views.ResultRows;
    bool narrowing = ChooseStartList();
    HideAdultMovies(views.ResultRows);
    const SearchRequest request{code, QString(), 0};
    RunSearch(request);
    // Asks when a filter within the shown results left nothing. If 12 results are shown and none
    // fits, yes runs the same request over all movies.
    if (views.ResultRows.isEmpty() && views.ShowResultRows && settings.SearchOnSearch) {
        if (AskToSearchAllMovies(4344, views.SavedResultRows)) {
            // Again over the rows a filter of all movies starts from (every
            // titled movie, collection members included, no empty slot), so
            // that the invert filter shows exactly what the last one left out.
            ResetResultsToAll();
            HideAdultMovies(views.ResultRows);
            narrowing = false;
            RunSearch(request);
        }
    }
    if (!views.ResultRows.isEmpty()) {
        views.ShowResultRows = true;
        // The results are shown in place of a collection view.
        views.ShowCollectionRows = false;
        // Results narrowed from a Collections list keep their ResultsFiltered mark, so Back still
        // leaves them by that branch; a run that did not narrow clears it.
        if (code == SearchType::Collections) {
            settings.ShowCollections = 1;
            views.ResultsFiltered = true;
        } else if (!narrowing) {
            views.ResultsFiltered = false;
        }
        m_currentFilter = code;
        settings.LastUsedFilter = code;
        // Run over all movies, the results no longer come from a quick search.
        if (!narrowing)
            m_quickSearch.clear();
        ShowShownList(true);
        if (setFilterButtonEnabled)
            setFilterButtonEnabled(true);
    } else {
        ShowFancyMessageBoxById(SharedText::NoMatchesFound, FancyIconInformation);
        // The show flags were not changed on this path, so restoring the rows and the filter code
        // brings back the former list.
        views.ResultRows = views.SavedResultRows;
        m_currentFilter = m_previousFilter;
    }
    ClearRandomHistoryAndIdle();
}

void SearchCommands::OnToggleHideAdult()
{
    AppSettings& settings = Settings();
    settings.HideAdultContent = settings.HideAdultContent ? 0 : 1;
    // Calls ApplyFilter directly, since OnFilterCommand could refuse to run the current filter
    // again. Searches do not set LastUsedFilter, so this applies the last filter and not the last
    // search.
    ApplyFilter(settings.LastUsedFilter);
}

void SearchCommands::OnSearch()
{
    MovieViews& views = Views();
    AppSettings& settings = Settings();
    if (!runSearchSheet)
        return;
    if (settings.Bookshelf == 0 && hideShelfTooltip)
        hideShelfTooltip();
    // Taken by reference, so the sheet edits the stored request itself.
    SearchRequest& request = SheetSearchRequest();
    if (!runSearchSheet(request)) {
        m_list.setFocus();
        ClearRandomHistoryAndIdle();
        return;
    }
    // Kept because the answer below may clear the flag, and a search without matches has to reopen
    // the collection.
    const bool wasCollectionShown = views.ShowCollectionRows;
    if (views.ShowCollectionRows) {
        const int answer =
            ShowFancyMessageBox(GetText(SharedText::SearchInsideCollection),
                                FancyButtonsYesNo | FancyIconQuestion | FancyCloseBox, QString(),
                                GetText(SharedText::AllMovies), GetText(SharedText::CollectionOnly));
        // Esc or the close box cancels the search.
        if (answer != FancyResultYes && answer != FancyResultNo) {
            ClearRandomHistoryAndIdle();
            return;
        }
        if (answer == FancyResultNo)
            views.ShowCollectionRows = false;
    }
    WaitCursor wait;
    // Copied before ChooseStartList replaces the rows; used for the question and to restore the
    // list.
    const RowArray before = views.ResultRows;
    bool narrowing = ChooseStartList();
    m_lastRequest = request;
    RunSearch(request);
    bool declined = false;
    if (views.ResultRows.isEmpty() && (views.ShowCollectionRows || views.ShowResultRows) && settings.SearchOnSearch) {
        if (AskToSearchAllMovies(4345, before)) {
            ResetResultsToAll();
            narrowing = false;
            RunSearch(request);
        } else {
            declined = true;
        }
    }
    if (!views.ResultRows.isEmpty()) {
        // A search of this type opens its result as a collection. The request text carries the
        // collection's number, so "12" opens collection 12, and OnBack later uses it to find the
        // row to select.
        if (request.type == SearchType::Collection) {
            views.ShowCollectionRows = true;
            views.ShowResultRows = false;
            views.CollectionRows = views.ResultRows;
            views.OpenCollectionId = TextToInt(request.text);
            if (collectionViewOpened)
                collectionViewOpened();
        } else {
            views.ShowCollectionRows = false;
            views.ShowResultRows = true;
            if (!narrowing)
                views.ResultsFiltered = false;
        }
        m_currentFilter = request.type;
        if (!narrowing)
            m_quickSearch.clear();
        ShowShownList(true);
        if (setFilterButtonEnabled)
            setFilterButtonEnabled(true);
    } else {
        // After a no to searching all movies the user already knows that nothing matched, so the
        // message is left out.
        if (!declined)
            ShowFancyMessageBoxById(SharedText::NoMatchesFound, FancyIconInformation);
        views.ResultRows = before;
        views.ShowCollectionRows = wasCollectionShown;
        m_currentFilter = m_previousFilter;
    }
    ClearRandomHistoryAndIdle();
}

// A running timer means typed text that has not been searched yet. It is searched at once, and the
// result tells the caller whether there was any.
bool SearchCommands::RunPendingQuickSearch()
{
    if (!m_quickTimer->isActive())
        return false;
    QuickTitleSearch();
    return true;
}

// Searches all movies anew each time, so deleting a letter widens the result again. No match
// leaves an empty list with a beep and a banner instead of a message box, which would interrupt
// the typing.
void SearchCommands::QuickTitleSearch()
{
    // When called ahead of the timer, this prevents a second run for the same text.
    m_quickTimer->stop();
    const QString text = m_quickSearch.text();
    // An emptied box means leaving the results, so it acts like Back and returns the focus to the
    // box.
    if (text.isEmpty()) {
        OnBack();
        m_quickSearch.setFocus();
        return;
    }
    MovieViews& views = Views();
    {
        WaitCursor wait;
        ResetResultsToAll();
        m_lastRequest = SearchRequest{SearchType::Title, text, SearchFlag::AlternativeTitles};
        RunSearch(m_lastRequest);
        // The quick search always shows its results, also over a collection view.
        views.ShowResultRows = true;
        views.ShowCollectionRows = false;
        views.ResultsFiltered = false;
        m_currentFilter = SearchType::Title;
        ShowShownList(true);
        ClearRandomPickHistory();
        if (views.ResultRows.isEmpty()) {
            if (beep)
                beep();
            else
                QApplication::beep();
            m_lastBanner = GetText(4347);
            if (showBanner)
                showBanner(m_lastBanner, 1500);
            if (selectRow)
                selectRow(-1);
        }
        if (setBackEnabled)
            setBackEnabled(true);
    }
    m_quickSearch.setFocus();
    m_quickSearch.update();
}

// Clearing by code does not emit textEdited, so the timer would not start; the direct call takes
// the empty-text path into OnBack.
void SearchCommands::OnClearQuickSearch()
{
    m_quickSearch.clear();
    QuickTitleSearch();
}

// Undoes one level per call: first an open collection, then a list marked as filtered, then plain
// results. With none of them shown it just clears the quick search and the random history and
// updates the title.
void SearchCommands::OnBack()
{
    MovieViews& views = Views();
    AppSettings& settings = Settings();
    if (views.ShowCollectionRows) {
        // Read before the reset to -1, because the number is needed to select the collection's row
        // in the list returned to.
        const qint32 collection = views.OpenCollectionId;
        views.ShowCollectionRows = false;
        views.OpenCollectionId = -1;
        m_listCommands.RefreshList();
        // A collection that is not in that list gives a negative row, which becomes 0.
        if (selectRow)
            selectRow(std::max(0, FirstRowOfCollection(collection)));
    } else if (views.ResultsFiltered) {
        views.ResultsFiltered = false;
        views.ShowResultRows = false;
        m_currentFilter = 34;
        settings.LastUsedFilter = 34;
        RebuildSortOrder();
        m_listCommands.SortCurrentView();
        m_listCommands.RefreshList();
    } else if (views.ShowResultRows) {
        m_previousFilter = m_currentFilter;
        m_currentFilter = 34;
        settings.LastUsedFilter = 34;
        views.ShowResultRows = false;
        m_listCommands.RefreshList();
        m_quickSearch.clear();
        if (selectRow)
            selectRow(0);
    }
    // If results are still shown beneath a closed collection, the button keeps its state, as there
    // is another level to leave.
    if (!views.ShowResultRows && setBackEnabled)
        setBackEnabled(views.ShowCollectionRows);
    m_quickSearch.clear();
    ClearRandomPickHistory();
    if (updateTitle)
        updateTitle();
}

void SearchCommands::OnEscape()
{
    const MovieViews& views = Views();
    if (Settings().Bookshelf == 0 && hideShelfTooltip)
        hideShelfTooltip();
    // Esc does one thing at a time: leaving full screen uses up the key, and the next Esc goes
    // back a level.
    if (leaveFullScreen && leaveFullScreen())
        return;
    if (views.ShowCollectionRows || views.ShowResultRows)
        OnBack();
}
