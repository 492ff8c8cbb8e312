// The main window's commands that use the current movie rather than edit
// it: the double-click action (list row, shelf case, Enter), the cover
// click, Play (a playlist for several selected video files), the media
// file's folder, the link buttons and the web search.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/posters/CBackdropDialog.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/model/CurrentMovieDisplay.h"
#include "mainwindow/model/MovieActivation.h"
#include "mainwindow/editing/TVSeriesDriver.h"
#include "mainwindow/editing/MovieEditorDriver.h"
#include "mainwindow/commands/SearchCommands.h"
#include "mainwindow/model/SortOrders.h"
#include "ui/MovieWebAddresses.h"
#include "media/PlayMedia.h"
#include "media/widgets/TrailerLink.h"
#include "platform/PrivateTempFolder.h"
#include "ui/FancyMessageBox.h"
#include "ui/MonitorList.h"
#include "ui/WebLinks.h"
#include "vocabulary/OtherTables.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr int kPlayKeyCommand = 32831;
constexpr int kOpenLocationKeyCommand = 32965;

// Commands of this file that the main window's command table does not list
// yet (context-menu entries) are left to the menu that adds them.
void RegisterIfListed(CommandDispatch& dispatch, int id, CommandDispatch::Handler handler)
{
    if (FindCommand(id))
        dispatch.Register(id, std::move(handler));
}

bool OpenUrl(const QUrl& url)
{
    return !url.isEmpty() && OpenWebAddress(url.toString(QUrl::FullyEncoded));
}

} // namespace

void MainDialog::RegisterActivationCommands()
{
    CommandDispatch& dispatch = *m_dispatch;
    const auto doubleClick = [this](int) {
        RunDoubleClickAction();
        RestartIdleTimer();
    };
    RegisterIfListed(dispatch, Cmd::EnterKey, [this, doubleClick](int id) {
        // Enter right after typing into the quick-search box acts on what
        // the typing asked for, not on the movie shown before it.
        if (m_search)
            m_search->RunPendingQuickSearch();
        doubleClick(id);
    });
    connect(m_list, &CollectionListView::rowActivated, this, [doubleClick] { doubleClick(0); });
    if (auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf))
        connect(shelf, &CBookShelf::ItemDoubleClicked, this, [doubleClick] { doubleClick(0); });

    RegisterIfListed(dispatch, Cmd::Play, [this](int) { OnPlay(); });
    RegisterIfListed(dispatch, Cmd::ContextPlay, [this](int) { OnPlay(); });
    // The main window itself runs modally; only a dialog or menu over it
    // keeps these keys from acting.
    RegisterIfListed(dispatch, kPlayKeyCommand, [this](int) {
        if (m_dispatch->NoPopupOpen() && !QApplication::activePopupWidget())
            OnPlay();
    });
    RegisterIfListed(dispatch, CoverId, [this](int) {
        if (m_currentMovie < 0)
            return;
        switch (ChooseCoverClickAction(Settings().DoubleClickThumbnailMode, m_playable)) {
        case DoubleClickAction::Play: OnPlay(); break;
        case DoubleClickAction::ShowPoster: ShowPoster(); break;
        default: break;
        }
    });
    RegisterIfListed(dispatch, Cmd::ShowPoster, [this](int) { ShowPoster(); });
    RegisterIfListed(dispatch, Cmd::PosterSlideShow, [this](int) { StartPosterSlideShow(); });
    const auto openLocation = [this](int) {
        if (m_currentMovie >= 0)
            ShowInExplorer(Store().location[m_currentMovie]);
    };
    RegisterIfListed(dispatch, Cmd::OpenMediaLocation, openLocation);
    RegisterIfListed(dispatch, kOpenLocationKeyCommand, [this, openLocation](int id) {
        if (m_dispatch->NoPopupOpen() && !QApplication::activePopupWidget())
            openLocation(id);
    });
    RegisterIfListed(dispatch, Cmd::SearchWebForTitle, [this](int) {
        if (m_currentMovie >= 0)
            OpenUrl(WebSearchUrl(Settings(), Store().title[m_currentMovie]));
    });
    RegisterIfListed(dispatch, ImdbButtonId, [this](int) {
        if (m_currentMovie >= 0)
            OpenUrl(TitlePageUrl(Settings(), Store().tmdbId[m_currentMovie], Store().imdbId[m_currentMovie],
                                 IsTVSeries(m_currentMovie)));
    });
    RegisterIfListed(dispatch, TomatoId, [this](int) {
        if (m_currentMovie >= 0)
            OpenUrl(ReviewPageUrl(Settings(), Store().tomatoesLink[m_currentMovie]));
    });
    RegisterIfListed(dispatch, TrailerId, [this](int) {
        if (m_currentMovie >= 0)
            ::OpenTrailer(Store().trailer[m_currentMovie]);
    });
    RegisterIfListed(dispatch, WebLinkId, [this](int) {
        if (m_currentMovie >= 0 && !Store().webLink[m_currentMovie].isEmpty())
            OpenWebAddress(Store().webLink[m_currentMovie]);
    });
}

void MainDialog::RunDoubleClickAction()
{
    if (m_currentMovie < 0) {
        QApplication::beep();
        return;
    }
    const DoubleClickAction action = ChooseDoubleClickAction(Settings().DoubleClickMode, IsCollectionRow(m_currentMovie));
    if ((action == DoubleClickAction::Edit || action == DoubleClickAction::View) && IsTVSeries(m_currentMovie)) {
        OpenTVSeries(action == DoubleClickAction::View);
        return;
    }
    switch (action) {
    case DoubleClickAction::Play: OnPlay(); break;
    case DoubleClickAction::Edit:
        m_dispatch->Dispatch(Cmd::Edit);
        break;
    case DoubleClickAction::View:
        // The editor opens with every control disabled.
        m_editor->SetReadOnlyViewing(true);
        m_dispatch->Dispatch(Cmd::Edit);
        m_editor->SetReadOnlyViewing(false);
        break;
    case DoubleClickAction::OpenCollection: OpenCollectionView(Store().collectionId.Signed(m_currentMovie)); break;
    case DoubleClickAction::ShowPoster: ShowPoster(); break;
    case DoubleClickAction::Nothing: break;
    }
}

void MainDialog::OpenTVSeries(bool readOnly)
{
    const int movie = m_currentMovie;
    const bool watched = movie >= 0 && movie < Store().SlotCount() && IsWatched(movie);
    if (!OpenTVSeriesWindow(this, movie, readOnly)) {
        // The window keeps the movie's watched state in step with the
        // series also when it is cancelled: show a changed one.
        if (movie >= 0 && movie < Store().SlotCount() && IsWatched(movie) != watched) {
            m_listCommands->RefreshList();
            ShowCurrentMovie(true);
        }
        return;
    }
    DatabaseModified = 1;
    m_listCommands->RefreshList();
    ShowCurrentMovie(true);
}

void MainDialog::OpenCollectionView(qint32 collectionId)
{
    MovieViews& views = Views();
    views.OpenCollectionId = collectionId;
    BuildCollectionList();
    views.ShowCollectionRows = true;
    SortRows(views.CollectionRows, -1, true, true);
    m_listCommands->RefreshList();
    SelectRow(0);
    if (QToolButton* back = m_toolbar.value(Cmd::Back))
        back->setEnabled(true);
    UpdateTitle();
}

void MainDialog::ShowPoster()
{
    RunPosterViewer(false);
    RestartIdleTimer();
}

void MainDialog::StartPosterSlideShow()
{
    if (isActiveWindow() && GetRowCount() > 0)
        RunPosterViewer(true);
    RestartIdleTimer();
}

void MainDialog::RunPosterViewer(bool slideshow)
{
    // The monitor that holds the window; its screen before the monitor
    // list was made.
    QRect screen;
    if (CurrentMonitorList().Count() > 0)
        GetMonitorRect(GetMonitorIndexOfWindow(this), screen);
    else if (const QScreen* own = this->screen())
        screen = own->geometry();
    CBackdropDialog viewer(this);
    viewer.SetScreenRect(screen);
    if (slideshow)
        viewer.SetSlideShow(1);
    viewer.SetStartRow(std::max(0, GetRowOfMovie(m_currentMovie >= 0 ? m_currentMovie : 0)));
    viewer.exec();
    const int row = viewer.GetStartRow();
    m_currentMovie = GetMovieOfRow(row);
    SelectRow(row);
}

void MainDialog::OnPlay()
{
    PlayRequest request;
    for (const int row : m_list->SelectedRows())
        request.selectedMovies.append(GetMovieOfRow(row));
    request.currentMovie = m_currentMovie;
    request.currentPlayable = m_playable;
    request.playlistFolder = PrivateTempFolder();
    request.askPlaylist = [] {
        return ShowFancyMessageBox(GetText(4343), FancyButtonsYesNo | FancyIconQuestion) == FancyResultYes;
    };
    const PlayResult played = PlaySelection(request);
    if (played == PlayResult::Started && m_currentMovie >= 0)
        ShowCurrentMovie(true);
    // Nothing to play: a TV series shows its seasons and episodes instead.
    else if (played == PlayResult::Nothing && m_currentMovie >= 0 && IsTVSeries(m_currentMovie))
        OpenTVSeries(false);
}
