/*
 * Takes the Add, Insert and Edit commands into the modal editor and turns the editor's end code
 * into changes of the store, the row views and the list. The handlers registered in the
 * constructor pick a movie and a mode and meet in OpenMovieEditor; editing several movies and
 * opening a grouped collection branch off before it. After the run the order matters: the record
 * is made or picked, its fields are written, the sorted views take it in, and then the list is
 * re-sorted, refreshed, selected and saved. The views and globals such as EditorResortNeeded are
 * shared with other code, so the flag is cleared before a run and read after it.
 */
#include "mainwindow/editing/MovieEditorDriver.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/SortKeys.h"
#include "editor/CAddDialog.h"
#include "editor/CEditMultipleMoviesDialog.h"
#include "editor/model/EditorSharedState.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "mainwindow/model/SortOrders.h"
#include "mainwindow/model/SortedInsertion.h"
#include "media/NfoFile.h"
#include "ui/FancyMessageBox.h"

#include <QPointer>
#include <QWidget>

namespace {

constexpr int kAddKey = 32794, kEditKey = 32796;
constexpr int kCollectionsFilter = 50;

// A QPointer turns null by itself when the dialog is destroyed, so OpenEditor cannot give out a
// dangling pointer.
QPointer<CAddDialog> g_openEditor;

// Clears the open-editor pointer however the run ends.
struct OpenEditorMark
{
    explicit OpenEditorMark(CAddDialog& editor) { g_openEditor = &editor; }
    ~OpenEditorMark() { g_openEditor = nullptr; }
};

// Insert does not count as editing: like Add it starts from no stored record and ends with a new
// one.
bool IsEditing(EditorMode mode)
{
    return mode == EditorMode::Edit || mode == EditorMode::EditFromCard;
}

} // namespace

MovieEditorDriver::MovieEditorDriver(QWidget& window, CollectionListView& list,
                                     CollectionListViewCommands& listCommands, CommandDispatch& dispatch,
                                     QObject* parent)
    : QObject(parent), m_window(window), m_list(list), m_listCommands(listCommands), m_dispatch(dispatch)
{
    // The writer captures nothing, so it does not depend on this driver's lifetime, unlike the
    // handlers below, which hold this.
    SetNfoFileWriter([](int movie) { WriteNfoFile(movie); });
    const auto add = [this](int) { OnAdd(); };
    const auto edit = [this](int) { OnEdit(); };
    const auto insert = [this](int) { OnInsert(); };
    // Several command ids share one handler, which ignores its argument. An id that is not in the
    // command table is left unregistered.
    for (auto [id, handler] : {std::pair{int(Cmd::Add), CommandDispatch::Handler(add)},
                               std::pair{kAddKey, CommandDispatch::Handler(add)},
                               std::pair{int(Cmd::ContextAdd), CommandDispatch::Handler(add)},
                               std::pair{int(Cmd::Edit), CommandDispatch::Handler(edit)},
                               std::pair{int(Cmd::ContextEdit), CommandDispatch::Handler(edit)},
                               std::pair{kEditKey, CommandDispatch::Handler([this](int) { OnEditKey(); })},
                               std::pair{int(Cmd::Insert), CommandDispatch::Handler(insert)},
                               std::pair{int(Cmd::ContextInsert), CommandDispatch::Handler(insert)}})
        if (FindCommand(id))
            m_dispatch.Register(id, handler);
}

MovieEditorDriver::~MovieEditorDriver() = default;

CAddDialog* MovieEditorDriver::OpenEditor()
{
    return g_openEditor.data();
}

void MovieEditorDriver::OnAdd()
{
    OpenMovieEditor(-1, EditorMode::Add);
}

void MovieEditorDriver::OnInsert()
{
    // The current movie gives the place to insert at; without one there is nothing to insert
    // before.
    const int movie = currentMovie();
    if (movie >= 0)
        OpenMovieEditor(movie, EditorMode::Insert);
}

void MovieEditorDriver::EditFromMovieCard()
{
    const int movie = currentMovie();
    if (movie >= 0)
        OpenMovieEditor(movie, EditorMode::EditFromCard);
}

void MovieEditorDriver::OnEditKey()
{
    const int movie = currentMovie();
    if (movie >= 0 && IsTVSeries(movie))
        m_dispatch.Dispatch(Cmd::Play);
    else
        OnEdit();
}

void MovieEditorDriver::OnEdit()
{
    const MovieViews& views = Views();
    const AppSettings& settings = Settings();
    int selectedMovies = 0;
    // A grouped collection row counts once here, while selectedMoviesOfRows expands it. One
    // selected collection row of five movies therefore counts 1 and goes on to the collection
    // view; that row plus a single movie counts 2 and hands six movies to the multiple-movies
    // editor.
    for (int row : m_list.SelectedRows())
        selectedMovies += GetMovieOfRow(row) >= 0 ? 1 : 0;
    // Several movies go to the multiple-movies editor; one grouped collection
    // row opens its collection's view instead.
    const int movie = currentMovie();
    if (selectedMovies > 1) {
        const QList<int> movies = selectedMoviesOfRows ? selectedMoviesOfRows() : QList<int>();
        if (movies.size() > 1) {
            EditMultipleMovies(movies);
            if (restartIdleTimer)
                restartIdleTimer();
            return;
        }
    }
    if (selectedMovies <= 1 && movie >= 0) {
        const bool collectionsFilter = currentFilter && currentFilter() == kCollectionsFilter;
        // A row stands for a whole collection only in the grouped list or under the collections
        // filter. Inside an open collection, or in other results, the row is the movie itself and
        // is edited directly.
        const bool openView = settings.ShowCollections && !views.ShowCollectionRows
                              && (!views.ShowResultRows || collectionsFilter) && IsInCollection(movie);
        if (openView)
            OpenCollectionView(Store().collectionId.Signed(movie));
        else
            OpenMovieEditor(movie, EditorMode::Edit);
    }
    if (restartIdleTimer)
        restartIdleTimer();
}

void MovieEditorDriver::EditMultipleMovies(const QList<int>& movies)
{
    if (hideShelfTooltip)
        hideShelfTooltip();
    CEditMultipleMoviesDialog dialog(&m_window);
    dialog.SetSelection(movies);
    const int result = runMultipleMoviesEditor ? runMultipleMoviesEditor(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    // The edited fields may be sort keys or collection membership, so the rows are rebuilt before
    // they are sorted, and the list is refreshed only after both.
    if (Views().ShowCollectionRows)
        BuildCollectionList();
    else
        RebuildSortOrder();
    SortAllRows();
    m_listCommands.RefreshList();
    if (selectRow)
        selectRow(0);
    DatabaseModified = 1;
    if (refreshCovers)
        refreshCovers();
}

void MovieEditorDriver::OpenCollectionView(qint32 collectionId)
{
    if (openCollectionView)
        openCollectionView(collectionId);
}

// Sorts the main list by the user's column and direction; the rows of an open collection are left
// as they are.
void MovieEditorDriver::SortAllRows()
{
    const AppSettings& settings = Settings();
    SortMovies(Views().AllMovieRows, settings.SortColumn, settings.SortDirection, false);
}

void MovieEditorDriver::OpenMovieEditor(int movie, EditorMode mode)
{
    MovieViews& views = Views();
    const AppSettings& settings = Settings();
    CAddDialog editor(&m_window);
    MovieEditorModel& model = editor.Model();
    if (movie == -1)
        movie = FindFreeMovieSlot();
    if (m_readOnlyViewing)
        model.SetReadOnly(1);
    if (settings.Bookshelf == 0 && hideShelfTooltip)
        hideShelfTooltip();
    model.SetMovieIndex(movie);
    model.SetEditMode(IsEditing(mode) ? 1 : 0);
    if (mode == EditorMode::Add)
        model.EnableAddAndContinue();
    if (IsEditing(mode)) {
        // The model's index comes from currentMovie() but the fields from movie, so both must name
        // the same record, as OnEdit and EditFromMovieCard make sure.
        model.SetCollectionId(views.OpenCollectionId);
        model.SetMovieIndex(currentMovie());
        model.RecordToControls(movie);
        model.SetMovieId(Store().movieId.Signed(movie));
        if (mode == EditorMode::EditFromCard)
            model.SetStartOnSecondTab(1);
    } else {
        // This is only the id the editor works with until a record exists: with LastMovieId 120 it
        // is 121, and LastMovieId itself is not advanced here.
        model.SetMovieId(LastMovieId + 1);
        model.SetCollectionId(views.OpenCollectionId);
    }
    // Taken before the run as the fallback selection; movies added during the run replace it
    // below.
    int toSelect = currentMovie();

    editor.Prepare();
    EditorResortNeeded = 0;
    int raw;
    {
        // The block keeps the mark to the run itself, so OpenEditor gives null again before the
        // end code is handled.
        OpenEditorMark mark(editor);
        raw = runEditor ? runEditor(editor) : editor.exec();
    }
    if (raw == EditorEnd::Nothing) {
        // Persons deleted in the editor's person dialogs stay deleted after
        // a Cancel: the current movie is shown again.
        if (showCurrentMovieAgain)
            showCurrentMovieAgain();
        return;
    }
    // A click on a person adds ActorClicked to the ordinary end code. ActorClicked + Changed gives
    // code Changed here, while raw keeps the click for the test further down.
    const int code = raw > EditorEnd::ActorClicked ? raw - EditorEnd::ActorClicked : raw;

    bool reusedSlot = false;
    if (code == EditorEnd::Added && mode == EditorMode::Insert) {
        // The new record takes the index of the current movie, so the old movie 5 becomes 6. The
        // views hold indexes and must be corrected before the new movie is put into them.
        InsertRecord(movie);
        FixViewsAfterInsert(movie);
        // Drawn rows name other movies now.
        ClearRandomPickHistory();
    } else if (code == EditorEnd::Added || code == EditorEnd::AddedAfterContinue) {
        // An unchanged slot count tells that a free slot was filled: 200 before and 200 after
        // means reused, 201 means appended. When reserved positions are shown, a reused slot is
        // not inserted into the views again.
        const int slotsBefore = Store().SlotCount();
        movie = AddMovieRecord();
        reusedSlot = Store().SlotCount() == slotsBefore;
    } else if (code == EditorEnd::Changed || code == EditorEnd::CancelledAfterStoring) {
        // The movie shown last (stepping) or stored last (Add and Continue).
        movie = model.GetMovieIndex();
    }
    // CancelledAfterStoring is left out on purpose: the controls then hold an entry the user gave
    // up, and writing it would overwrite the movie stored last.
    const bool stored =
        code == EditorEnd::Added || code == EditorEnd::AddedAfterContinue || code == EditorEnd::Changed;
    if (stored)
        model.ControlsToRecord(movie);

    const bool reservedShown = settings.ShowReservedPositions != 0;
    // Movies kept by Add and Continue are in the store already but not yet in the sorted views.
    // The last of them becomes the selection unless the closing entry was added too.
    for (int i = 0; i < model.GetAddedMovieCount(); ++i) {
        const int added = model.GetAddedMovie(i);
        if (!(model.GetAddedMovieReusedSlot(i) && reservedShown))
            InsertIntoSortedViews(added, false);
        toSelect = added;
    }
    if (code == EditorEnd::Added || code == EditorEnd::AddedAfterContinue) {
        toSelect = movie;
        if (!(reusedSlot && reservedShown))
            InsertIntoSortedViews(movie, false);
    }

    // The person's search results take the place of the list, so this path returns before the
    // re-sort and the selection, and has to save by itself.
    if (raw > EditorEnd::ActorClicked) {
        if (views.ShowCollectionRows) {
            const int answer =
                ShowFancyMessageBox(GetText(SharedText::SearchInsideCollection),
                                    FancyButtonsYesNo | FancyIconQuestion | FancyCloseBox, QString(),
                                    GetText(SharedText::AllMovies), GetText(SharedText::CollectionOnly));
            if (answer == FancyResultNo)
                views.ShowCollectionRows = false;
        }
        if (showPersonSearch)
            showPersonSearch(PersonSearchText);
        if (stored && saveDatabase)
            saveDatabase();
        return;
    }

    // Must come before the EditorResortNeeded test, because it may rebuild the order itself and
    // clear the flag.
    if (!IsEditing(mode))
        AfterAddOrInsert(movie);
    if (EditorResortNeeded) {
        if (views.ShowCollectionRows)
            BuildCollectionList();
        else
            RebuildSortOrder();
        SortAllRows();
    }
    m_listCommands.RefreshList();
    SelectAfterwards(toSelect);
    // Also reached after CancelledAfterStoring, where the movies stored before the Cancel still
    // have to be written.
    saveDatabase();
    if (refreshCovers)
        refreshCovers();
    if (updateTitle)
        updateTitle();
}

// Switches the list to a view that can show the new movie. With collection 7 open and a movie
// stored in collection 9, the first step leaves 7 and the second, if collections are grouped,
// opens 9; a movie without a collection ends in the main list. A result list is left in either
// case.
void MovieEditorDriver::AfterAddOrInsert(int movie)
{
    MovieViews& views = Views();
    const AppSettings& settings = Settings();
    // An index outside the store is treated as a movie without a collection, so the arrays are not
    // read with it.
    const bool stored = movie >= 0 && movie < Store().SlotCount();
    const bool inCollection = stored && IsInCollection(movie);
    const qint32 collection = stored ? Store().collectionId.Signed(movie) : -1;
    if (views.ShowCollectionRows && (!inCollection || collection != views.OpenCollectionId)) {
        views.ShowCollectionRows = false;
        if (settings.ShowCollections) {
            RebuildSortOrder();
            // The order has just been rebuilt, so the caller need not do it a second time.
            EditorResortNeeded = 0;
        }
        SortAllRows();
        m_listCommands.RefreshList();
    }
    if (settings.ShowCollections && inCollection) {
        views.ShowResultRows = false;
        views.ShowCollectionRows = true;
        views.OpenCollectionId = collection;
        BuildCollectionList();
        SortRows(views.CollectionRows, -1, true, true);
        SortAllRows();
        m_listCommands.RefreshList();
        if (setBackEnabled)
            setBackEnabled(true);
    }
    if (views.ShowResultRows) {
        views.ShowResultRows = false;
        m_listCommands.RefreshList();
    }
}

void MovieEditorDriver::SelectAfterwards(int movie)
{
    int row = -1;
    // A collection named by the editor goes before the movie. If it has no row, the movie's row is
    // used, and -1 is passed on when there is no movie either.
    if (EditorCollectionToSelect != -1)
        row = FirstRowOfCollection(EditorCollectionToSelect);
    if (row < 0)
        row = movie < 0 ? -1 : GetRowOfMovie(movie);
    selectRow(row);
}
