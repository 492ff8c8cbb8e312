// The current movie beside the list (cover, link buttons, loan, Play
// button), the selection and the window title.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SharedTexts.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "search/SearchRequest.h"
#include "mainwindow/details/CDetailsPanel.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/model/CurrentMovieDisplay.h"
#include "mainwindow/model/DatabaseSwitching.h"
#include "mainwindow/editing/LoanCommands.h"
#include "mainwindow/commands/SearchCommands.h"
#include "ui/SkinIcons.h"
#include "mainwindow/model/WindowTitle.h"
#include "ui/CCover.h"
#include "vocabulary/MediaTables.h"
#include "ui/CFancyImage.h"
#include "ui/CIMDbButton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <utility>

// Keeps the current movie number, the controls that depend on it and the window title in step. A
// selection change stores the number in m_currentMovie and runs ShowCurrentMovie, which compares
// it with m_shownMovie and then refreshes link buttons, cover, details panel, loan fields and Play
// button. A row that stands for a collection passes -1 to the link, loan and Play steps, so these
// show no single movie's data, while cover and details still get the real number. UpdateTitle
// gathers its facts afresh from settings, views, list and search at each call.
void MainDialog::OnCurrentMovieChanged(int movie)
{
    m_currentMovie = movie;
    ShowCurrentMovie(false);
    UpdateTitle();
}

// Moves the selection to a row and forces a redraw, since after a reload the same movie number can
// stand for other data. A row past the end is pulled back to the last one: with 5 rows, row 9
// becomes 4. A negative row, or an empty list, leaves -1 as the current movie.
void MainDialog::SelectRow(int row)
{
    const int rows = m_list->ListModel()->rowCount();
    if (rows > 0) {
        row = std::min(row, rows - 1);
        m_list->SelectRow(row);
        m_currentMovie = row < 0 ? -1 : m_list->CurrentMovie();
    } else {
        m_list->SelectRow(-1);
        m_currentMovie = -1;
    }
    ShowCurrentMovie(true);
}

void MainDialog::ShowCurrentMovie(bool force)
{
    RestartIdleTimer();
    // A number kept from before the store shrank would index past its arrays, so it falls back to
    // no movie.
    if (m_currentMovie >= Store().SlotCount())
        m_currentMovie = -1;
    if (!force && m_currentMovie == m_shownMovie)
        return;
    m_shownMovie = m_currentMovie;
    const AppSettings& settings = Settings();
    const int movie = m_currentMovie;
    const bool collectionRow = movie >= 0 && IsCollectionRow(movie);

    // Visibility and widths must be settled first, because the arranging step skips hidden buttons
    // and adds up the widths.
    UpdateLinkButtons(collectionRow ? -1 : movie);
    ArrangeLinkButtons();

    m_cover->SetCropToFrontCover(settings.PosterMode != 0);
    m_cover->SetDisplayMode(CCover::Fit, 100);
    m_cover->SetBorder(true);
    m_hasCover = !LoadThumbnail(m_cover, movie, false).isEmpty();
    m_cover->Refresh();

    m_detailsPanel->SetMovie(movie);
    UpdateLoanControls(collectionRow ? -1 : movie, collectionRow);
    UpdatePlayButton(collectionRow ? -1 : movie);
    if (QToolButton* insert = ToolbarButton(Cmd::Insert))
        insert->setEnabled(movie != -1 && Dispatch().IsAvailable(Cmd::Insert));
    update();
}

void MainDialog::UpdateLinkButtons(int movie)
{
    const AppSettings& settings = Settings();
    const LinkButtonsShown shown =
        LinkButtonsFor(movie, settings.ShowMovieDetails != 0, settings.ShowTomatoMeterScore != 0);
    m_imdbButton->SetSource(shown.tmdbLogo ? 1 : 0);
    m_imdbButton->SetTooltip(ImdbButtonTooltip(GetText(SharedText::ShowMovieOnImdb), shown.tmdbLogo), 300, 5000);
    FitLinkButtonToPicture(m_imdbButton);
    // Store().trailer is indexed only when the trailer button is shown, so movie -1 must not come
    // with shown.trailer set.
    if (shown.trailer) {
        const TrailerForm trailer = TrailerFor(Store().trailer[movie]);
        m_trailer->LoadResourceImages(trailer.pictureName);
        m_trailer->SetTooltip(GetText(trailer.tooltipNumber), 300, 5000);
        FitLinkButtonToPicture(m_trailer);
    }
    ApplyLinkCursors();
    SetItemVisible(ImdbButtonId, shown.imdb);
    SetItemVisible(TomatoId, shown.tomato);
    SetItemVisible(TrailerId, shown.trailer);
    SetItemVisible(WebLinkId, shown.webLink);
}

// Lays out the visible link buttons one after another with a gap of 6, so a hidden one leaves no
// hole. If Scaled returns 386 and the first two visible buttons are 60 and 50 wide, they get x
// -446 and -502: 386 + 60, then 446 + 6 + 50.
void MainDialog::ArrangeLinkButtons()
{
    if (FindItem(ImdbButtonId) < 0)
        return;
    int e = Scaled(Settings().PosterMode ? 196 : 386);
    for (const int id : {int(ImdbButtonId), int(TomatoId), int(TrailerId), int(WebLinkId)}) {
        if (!IsItemVisible(id))
            continue;
        e += GetDlgItem(id)->width();
        SetItemX(id, -e);
        ArrangeItem(id);
        e += 6;
    }
}

void MainDialog::UpdateLoanControls(int movie, bool collectionRow)
{
    for (const int id : {int(LoanNameId), int(LoanDateTextId), int(LoanDatePickerId), int(LoanButtonId),
                         int(HistoryButtonId)})
        if (FindItem(id) >= 0 && Settings().ShowMovieDetails)
            SetItemVisible(id, !collectionRow);
    // With movie -1 the store is not read and the form's defaults overwrite the borrower and date
    // of the movie shown before.
    LoanForm loan;
    if (movie >= 0)
        loan = LoanFor(Store().loan[movie], Settings().ShowLoanDuration != 0);
    m_loanName->setText(loan.borrower);
    m_loanDateText->setText(loan.dateText);
    if (m_loans)
        m_loans->UpdateLoanButton();
}

void MainDialog::UpdatePlayButton(int movie)
{
    QToolButton* play = ToolbarButton(Cmd::Play);
    if (!play)
        return;
    PlayButtonForm form;
    if (movie >= 0)
        form = PlayButtonFor(Store().location[movie], IsTVSeries(movie));
    m_playable = form.playable;
    play->setText(GetText(form.textNumber));
    // The text number chosen by PlayButtonFor also picks the icon resource: 1108 gives 202, 1084
    // gives 283 and other texts give 268.
    const int resource = form.textNumber == 1108 ? 202 : form.textNumber == 1084 ? 283 : 268;
    play->setIcon(ToolbarIcon(Settings().Skin, form.iconFile.isEmpty() ? QStringLiteral("play.ico") : form.iconFile,
                              resource));
    // The button is enabled only while the Play command has a handler.
    play->setEnabled(form.enabled && Dispatch().IsAvailable(Cmd::Play));
}

void MainDialog::AnnounceClipboard(int count)
{
    m_clipboardNotice = count;
    UpdateTitle();
}

void MainDialog::UpdateTitle()
{
    const AppSettings& settings = Settings();
    const MovieViews& views = Views();
    WindowTitleFacts facts;
    facts.productTitle = ProductTitle;
    facts.version = ProgramVersion;
    facts.currentDatabase = settings.CurrentDatabase;
    facts.databaseNames = StoreDatabaseNames();
    // The clipboard count is handed over once and set back to 0: after AnnounceClipboard(3) the
    // title facts carry 3, at the next update 0.
    facts.clipboardCount = std::exchange(m_clipboardNotice, 0);
    facts.selectedRows = m_list ? static_cast<int>(m_list->SelectedRows().size()) : 0;
    // A collection's row in the grouped list counts every movie of it.
    facts.selectedCount = m_editing ? m_editing->SelectedMovieCount() : facts.selectedRows;
    facts.movieCount = MovieCount;
    facts.collectionShown = views.ShowCollectionRows;
    if (views.ShowCollectionRows) {
        const MovieStore& store = Store();
        for (int i = 0; i < store.collectionIds.size(); ++i)
            if (static_cast<qint32>(store.collectionIds[i]) == views.OpenCollectionId && i < store.collectionNames.size())
                facts.collectionName = store.collectionNames[i];
        facts.collectionRowCount = views.CollectionRows.size();
    }
    facts.resultsShown = views.ShowResultRows;
    facts.currentFilter = m_search->CurrentFilter();
    facts.lastActorSearch = LastActorSearch;
    facts.mediumNames = m_search->EngineState().lastMediumNames;
    const int edition = m_search->EngineState().lastVersionSearched;
    // Built-in editions take their name from consecutive language texts, custom ones from the
    // store: FirstCustomEdition maps to customVersions[0]. Values outside both ranges leave the
    // name unset.
    if (edition >= 0 && edition < FirstCustomEdition)
        facts.editionName = GetText(EditionTexts.textBase + edition);
    else if (edition >= FirstCustomEdition && edition < FirstCustomEdition + CustomEditionCount)
        facts.editionName = Store().customVersions[edition - FirstCustomEdition];
    if (m_search->CurrentFilter() == 24)
        facts.borrowers = m_search->LastRequest().text;
    facts.resultCount = views.ResultRows.size();
    setWindowTitle(BuildWindowTitle(facts));
}
