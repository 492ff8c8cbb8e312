// The main window's Options command (also Statistics and About, which open
// the sheet on their pages): the options sheet, then what its pages changed
// is applied to the window without a restart, and the settings are copied
// into the configuration store.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/DatabaseList.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/bookshelf/BookshelfTooltips.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/editing/CSwapDialog.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/SearchCommands.h"
#include "mainwindow/model/SortOrders.h"
#include "options/COptionsSheet.h"
#include "options/OptionsChanges.h"
#include "scraperviews/SearchFailureNotice.h"
#include "search/sheet/CSearchSheet.h"
#include "ui/CasePictureCache.h"

#include <QTimer>


namespace {

// The settings whose change the window follows after the sheet.
struct ComparedSettings
{
    int posterMode;
    int showCollections;
    int showReservedPositions;
    int coverAspectMode;
    int language;
    int zoomFactor;

    static ComparedSettings Now()
    {
        const AppSettings& s = Settings();
        return {s.PosterMode, s.ShowCollections, s.ShowReservedPositions, s.CoverAspectMode,
                LanguageTable::Instance().GetCurrentLanguage(), s.ZoomFactor};
    }
};

} // namespace

void MainDialog::CreateOptionsCommands()
{
    m_dispatch->Register(Cmd::Options, [this](int) { OnOptions(); });
    m_dispatch->Register(Cmd::Statistics, [this](int) { OnOptions(StatisticsPage); });
    m_dispatch->Register(Cmd::About, [this](int) { OnOptions(AboutPage); });
    m_dataSourcesWait = new QTimer(this);
    m_dataSourcesWait->setInterval(250);
    connect(m_dataSourcesWait, &QTimer::timeout, this, [this] {
        if (!m_dispatch->NoPopupOpen() || CollectionInputHeld() || !isEnabled())
            return;
        m_dataSourcesWait->stop();
        OnOptions(DataSourcesPage);
    });
    // The notice may come from a lookup's worker: the timer starts on the
    // window's own thread.
    SetDataSourcesPageOpener(
        [this] { QMetaObject::invokeMethod(this, [this] { OpenDataSourcesWhenFree(); }, Qt::QueuedConnection); });
    connect(this, &QObject::destroyed, [] { SetDataSourcesPageOpener({}); });
}

void MainDialog::OpenDataSourcesWhenFree()
{
    m_dataSourcesWait->start();
}

int MainDialog::OnOptions(int startPage)
{
    OptionsPageContext context;
    context.selectedRows = m_list->SelectedRows();
    context.runSwapDialog = [](QWidget* parent) {
        CSwapDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    };
    context.saveCollection = [this] { return SaveDatabase(); };

    // The widths the user gave the columns are what the Columns page keeps.
    StoreColumnWidths();
    const ComparedSettings before = ComparedSettings::Now();
    OptionsChanges& changes = PendingOptionsChanges();
    changes = OptionsChanges();
    SearchCurrentMovie = m_currentMovie;
    if (m_shelfTooltips)
        m_shelfTooltips->HideTooltip();
    ReleaseCaseImages();

    int result = OptionsEndClosed;
    {
        COptionsSheet sheet(std::move(context), this, startPage);
        result = sheet.DoModalWithFont(Settings().ScreenFont, Settings().ScreenFontSize);
    }
    RestartIdleTimer();
    ReleaseCaseImages();
    const bool quitForUpdate = changes.QuitForUpdate;
    ApplyOptionsChanges(before.posterMode != Settings().PosterMode, result == OptionsEndReloadDatabase,
                        before.showCollections != Settings().ShowCollections ||
                            before.showReservedPositions != Settings().ShowReservedPositions ||
                            before.coverAspectMode != Settings().CoverAspectMode,
                        before.zoomFactor != Settings().ZoomFactor,
                        before.language != LanguageTable::Instance().GetCurrentLanguage());
    // The About page started the updater: the program ends for it.
    if (quitForUpdate)
        OnExit();
    return result;
}

void MainDialog::ApplyOptionsChanges(bool posterModeChanged, bool reloadDatabase, bool sortOrderChanged,
                                     bool zoomChanged, bool languageChanged)
{
    OptionsChanges& changes = PendingOptionsChanges();
    const AppSettings& settings = Settings();
    if (posterModeChanged) {
        const int coverWidth = settings.PosterMode ? 180 : 370;
        SetItemX(CoverId, Scaled(-(10 + coverWidth)));
        SetItemWidthFromX(CoverId, Scaled(coverWidth));
        ArrangeLayout();
    }
    if (reloadDatabase) {
        SelectCurrentDatabase();
        ReloadDatabase(false);
        TranslateWindow();
    }
    // The movie shown before the sheet: pages that add rows (an import puts
    // its movies at the top) move it to another row, so it is found again by
    // its record, not by the row it was on.
    const int keptMovie = m_currentMovie;
    if (changes.ReapplyFilter)
        m_search->ApplyFilter(settings.LastUsedFilter);
    if (sortOrderChanged) {
        const MovieViews& views = Views();
        if (!views.ShowCollectionRows && !views.ShowResultRows)
            RebuildSortOrder();
        m_listCommands->SortCurrentView();
        m_listCommands->RefreshList();
    }
    if (zoomChanged) {
        if (CBookShelf* shelf = Bookshelf())
            shelf->SetZoom(settings.ZoomFactor / 100.0);
        UpdateShelfScrollBar();
    }
    CountMovies();
    UpdateTitle();
    if (MovieCount == 0)
        m_currentMovie = -1;
    if (changes.BookshelfCoversChanged) {
        if (CBookShelf* shelf = Bookshelf())
            shelf->ClearCache();
    }
    if (changes.SkinIconsChanged)
        LoadToolbarIcons();
    if (changes.MainColumnsChanged) {
        // The columns that stayed keep the widths the Columns page stored
        // for them; the title column takes what the others leave.
        RebuildColumns();
        if (settings.AutoColumnWidth)
            AutoSizeColumns();
        else
            ApplyColumnWidths();
        ViewsChanged = true;
    }
    if (languageChanged)
        TranslateWindow();
    if (changes.DatabaseListChanged) {
        FillDatabaseMenu();
        UpdateTitle();
    }
    if (ViewsChanged) {
        m_listCommands->OnRefresh();
        if (keptMovie >= 0 && keptMovie < Store().SlotCount() && !Store().title[keptMovie].isEmpty())
            if (const int row = GetRowOfMovie(keptMovie); row >= 0)
                SelectRow(row);
        m_shownMovie = -1;
        SetToolbarColours();
        update();
        ViewsChanged = false;
    }
    changes = OptionsChanges();
    // "EnableDelete" and the collection may have changed in the sheet.
    UpdateEditDeleteButtons();
    ShowCurrentMovie(true);
    SaveSettings();
    m_list->setFocus();
}
