#pragma once
// The catalogue's main window: its life from the initialisation to the
// destruction (crash marker, recovery offer, placement, the start-up load
// behind the splash, the save when it closes), its frame (header strip,
// toolbar, list, cover and link buttons, details area), the display of the
// current movie with the list's columns and the window title, and the
// switch and reload of databases.
//
// The bookshelf, the details panel, the searches, the editor and the TV
// mode are the window's own parts (see the MainDialog*.cpp files).
#include "ui/CResizableDialog.h"

#include "collection/SortKeys.h"
#include "mainwindow/model/DatabaseOpening.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class BookshelfTooltips;
class CBookShelf;
class CCaption;
class CDetailsPanel;
class CCover;
class CFancyImage;
class CIMDbButton;
class CLoadingDialog;
class CNotificationDialog;
class CToggleButton;
class CollectionListView;
class CollectionEditCommands;
class CollectionListViewCommands;
class CommandDispatch;
class MainMenus;
class MainWindowKeyFilter;
class MainWindowTypeAhead;
class MediaTransferCommands;
class QDateEdit;
class QElapsedTimer;
class QLineEdit;
class QPainter;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
struct ToolbarMenuState;
struct UpdateCheckPlan;
struct MediaScanResult;
class SearchCommands;
class ToolbarOverflow;
class KeyboardCommands;
class LoanCommands;
class MovieEditorDriver;
struct MediaScanWorker;
struct HomePageRead;
struct UpdateCheckWorker;

class MainDialog : public CResizableDialog
{
    Q_OBJECT
public:
    // Control numbers that code reaches.
    enum Control : int {
        ListId = 1002,
        BookshelfId = 1218,
        ShelfScrollId = 1219,
        HeaderStripId = 1487,
        QuickSearchId = 1486,
        ClearSearchId = 1468,
        ToolbarToggleId = 1467,
        DetailsToggleId = 1176,
        CoverId = 1028,
        ImdbButtonId = 128,
        TrailerId = 130,
        TomatoId = 138,
        WebLinkId = 139,
        LoanNameId = 1007,
        LoanDatePickerId = 1427,
        LoanDateTextId = 1042,
        LoanButtonId = 1001,
        HistoryButtonId = 1003,
        ToolbarOverflowId = 1469, // the chevron at the end of the toolbar row
    };
    // Timer ids of the window.
    enum Timer : int {
        IdleTimer = 2,
        StartupLoadTimer = 7,
        TypeAheadTimer = 12321,
        UpdateCheckTimer = 12341,
        MediaScanTimer = 12347,
        AddFoundMediaTimer = 12348,
        DeleteRemovedMediaTimer = 12349,
        ShelfTooltipTimer = 12351,
    };

    explicit MainDialog(QWidget* parent = nullptr);
    ~MainDialog() override;

    // Stored before the window exists; shown by the initialisation.
    void SetStartupMessage(const QString& text, int durationMs);
    // The splash is kept up at least this long (the home page may change it).
    void SetSplashMinimumDuration(int milliseconds);

    // Runs the initialisation once and the window modally.
    int exec() override;

    // The stored placement fitted into a screen's available area: a size
    // larger than the area is cut to it (never below the minimum), and a
    // window that would leave the area is moved back into it.
    static QRect PlacementOnScreen(const QRect& stored, const QSize& minimum, const QRect& area);

    // The recovery question; tests answer it. Returns the choice 0-4 and,
    // for choice 2, the chosen backup file.
    struct RecoveryAnswer
    {
        int choice = 0;
        QString backupFile;
    };
    using RecoveryChooser = std::function<RecoveryAnswer(QWidget* parent)>;
    static void SetRecoveryChooser(RecoveryChooser chooser);

    // How the database's files are opened (OpenDatabaseFiles, on the loading
    // worker); tests put in their own. An empty one restores it.
    using DatabaseOpener = std::function<DatabaseOpenOutcome(const DatabaseOpenRequest&)>;
    static void SetDatabaseOpener(DatabaseOpener opener);

    // The removed-media checklist (the movies whose file has gone): the
    // entries the user ticked, empty when cancelled. Tests answer it.
    using RemovedMediaChooser = std::function<QList<int>(QWidget* parent, const QList<int>& movies)>;
    static void SetRemovedMediaChooser(RemovedMediaChooser chooser);
    // The media-folder scan is running on its worker.
    bool IsMediaScanRunning() const;
    // The scan has ended and its findings wait to be applied.
    bool AreMediaScanFindingsWaiting() const;
    // How many scans have ended and been applied in this window.
    int MediaScansApplied() const { return m_mediaScansApplied; }

    // Called for every main window as it initialises, before the start-up
    // load; the test build of the program hangs its script runner here.
    using InitialisedHook = std::function<void(MainDialog&)>;
    static void SetInitialisedHook(InitialisedHook hook);
    // The screen height the initialisation sizes the window for (0, the
    // default: the primary screen's); tests start it as on a low screen.
    static void SetScreenHeightOverride(int height);

    // The life cycle.
    void LoadDatabaseAtStartup();
    void OpenDatabase();
    // Writes the current database's "kivo.dat"; false (after telling the
    // user) when it was not written.
    bool SaveDatabase();
    void RestartIdleTimer();
    void StartTimer(int id, int milliseconds);
    // The timer was started and has not fired (nor been stopped) since.
    bool IsTimerPending(int id) const;
    void ShowNotification(const QString& text, int durationMs);
    bool IsEditFocused() const;
    void OnExit();

    // Databases.
    void ReloadDatabase(bool switching);
    void OnDatabaseMenu(int commandId);
    void FillDatabaseMenu();

    // The frame.
    void OnToggleToolbar();
    void OnToggleDetails();
    void SetDetailsShown(bool shown);
    void FitToolbarRow();
    void SetToolbarColours();
    void LoadToolbarIcons();
    void SetToolbarIcon(int buttonId, const QString& iconFile, int iconResource);
    void TranslateWindow();
    // Bookshelf or list ("Bookshelf" 0 or 1, stepped on by one).
    void OnViewMode();
    // The TV mode screen, run modally from a row of the shown view; returns
    // the row it ended on. The TV mode window (CKodiDialog) unless tests
    // install another; an empty runner puts that window back.
    using TvModeRunner = std::function<int(QWidget* parent, int startRow)>;
    static void SetTvModeRunner(TvModeRunner runner);
    // F10 and the TV Mode button: nothing for an empty view; else the TV
    // mode runs from the current movie's row with "Bookshelf" 2 and the
    // bookshelf set aside, the view of before comes back and the row the TV
    // mode ended on is selected.
    void OpenTVMode();
    // Full screen on or off (F11); Esc also leaves it.
    void OnFullScreen();
    bool IsFullScreen() const { return m_fullScreen; }

    // Keys taken before the controls (MainWindowKeyFilter): the online help
    // page in the browser (false when it was not opened), select all, and
    // the type-ahead's search of the shown list (text lower-cased; repeat
    // for F3).
    static bool OnHelp();
    void SelectAll();
    void TypeAheadSearch(const QString& text, bool repeat);

    // The options sheet (on a page, -1: the last one shown), then what it
    // changed applied to the window; returns the sheet's end code.
    int OnOptions(int startPage = -1);

    // The current movie, the columns and the title.
    void ShowCurrentMovie(bool force);
    void SelectRow(int row);
    void UpdateTitle();
    // The title says how many movies went to the movie clipboard until the
    // next title update, which shows the list's counts again.
    void AnnounceClipboard(int count);
    void RebuildColumns();
    void AutoSizeColumns();
    void ApplyColumnWidths();
    void StoreColumnWidths();
    // After the user resized the window: the last column takes or gives the
    // room, or all columns are scaled when it would get too narrow.
    void FitColumnsToWidth();
    // Sets the widths, the number column widened to its texts first.
    void SetColumnWidths(QVector<int> widths);
    void SortByColumn(int column, bool keepDirection, bool force);

    // Shows the members of one collection, sorted by the group sort, with
    // row 0 selected and Back enabled.
    void OpenCollectionView(qint32 collectionId);
    // The poster viewer over the main window's monitor from the current
    // movie's row; afterwards that row is selected again.
    void ShowPoster();
    // The same as a slideshow, only while the window is the active one and
    // the shown list has rows (also the idle timer's command).
    void StartPosterSlideShow();

    // For the program's own tests and the test script.
    CollectionListView* List() const { return m_list; }
    CBookShelf* Bookshelf() const;
    CommandDispatch& Dispatch() const { return *m_dispatch; }
    SearchCommands& Search() const { return *m_search; }
    KeyboardCommands& Keyboard() const { return *m_keyboard; }
    CollectionEditCommands& Editing() const { return *m_editing; }
    LoanCommands& Loans() const { return *m_loans; }
    MovieEditorDriver& Editor() const { return *m_editor; }
    QToolButton* ToolbarButton(int id) const { return m_toolbar.value(id); }
    ToolbarOverflow& Overflow() const { return *m_overflow; }
    bool IsStartupLoadDone() const { return m_startupLoadDone; }
    // The update check has asked and done what it decided.
    bool IsUpdateCheckDone() const { return m_updateCheckDone; }
    // The turns the update check has waited for another window of the
    // program to leave the front.
    int UpdateCheckWindowWaits() const { return m_updateCheckWindowWaits; }
    int CurrentMovie() const { return m_currentMovie; }
    const DatabaseOpenOutcome& LastOpenOutcome() const { return m_lastOpen; }
    int DetailsHeight() const { return m_detailsHeight; }
    // The strip under the list while the details are hidden: it holds the
    // details toggle and the size grip, at least a line of text high.
    int CollapsedStripHeight() const;
    const MainWindowTypeAhead& TypeAhead() const { return *m_typeAhead; }
    CDetailsPanel& DetailsPanel() const { return *m_detailsPanel; }
    BookshelfTooltips* ShelfTooltips() const { return m_shelfTooltips; }
    // The cast of the movie card: the card's movie becomes the current one
    // and the editor is asked for on its second page.
    void EditFromMovieCard(int movie);
    // Where the details panel stands in the client area (empty while hidden).
    QRect DetailsPanelRect() const;

signals:
    // The start-up load (or a reload) has ended and the list is filled.
    void databaseShown();
    // The movie editor is asked for the movie in the mode (4: from the
    // cast, on its second page); the editor's driver answers it.
    void movieEditorRequested(int movie, int mode);

protected:
    void done(int result) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The hot spots of the details panel: hand cursor and clicks.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnInitDialog();
    void OnDestroy();
    void CreateControls();
    void CreateToolbar();
    void AddLayoutEntries();
    void RegisterCommands();
    void InstallKeyFilter();
    static void FitLinkButtonToPicture(CFancyImage* button);
    void ApplyLinkCursors();
    // What the check marks of the toolbar's menus show, from the window's state.
    ToolbarMenuState MenuState() const;
    bool OfferRecovery();
    // The maker's home page, read once as the window initialises
    // (MainDialogUpdateCheck.cpp), and the update check after the load.
    void ReadHomePage();
    bool IsHomePageRead() const;
    // What the page announces, once it has arrived.
    void TakeHomePage();
    // Keeps the start-up splash up for its minimum, counted from its showing.
    void WaitForSplashMinimum(const QElapsedTimer& shown);
    void StopHomePageRead();
    void RunUpdateCheck();
    void FinishUpdateCheck(const UpdateCheckPlan& plan);
    // A window of the program other than this one is modal in front.
    bool IsAnotherWindowInFront() const;
    // What the check decided, asked and done in order; false when the
    // program ends for the updater.
    bool ActOnUpdateCheck(const UpdateCheckPlan& plan);
    // Starts the updater; when it cannot be started, tells the user.
    bool StartUpdaterOrTell(const QString& argument);
    void RestorePlacement();
    static QRect AvailableAreaFor(const QRect& stored);
    void SavePlacement();
    void OnTimer(int id);
    void ApplyOpenOutcome();
    // The lists after a load: at start-up with the filter of the last run
    // ("UseLastFilter"), all movies otherwise; sorted, row 0 selected.
    void SortAfterLoad(bool startup);
    // After a load's worker threw: an empty collection that is not saved
    // (a later save asks before it replaces the file), shown as the load's
    // end.
    void AbandonLoad();
    void UpdateLinkButtons(int movie);
    void ArrangeLinkButtons();
    void UpdateLoanControls(int movie, bool collectionRow);
    void UpdatePlayButton(int movie);
    void OnCurrentMovieChanged(int movie);
    void UpdateShelfScrollBar();
    void ConnectBookshelf();
    // The double-click action, Play, the link buttons and the web search.
    void RegisterActivationCommands();
    void RunDoubleClickAction();
    // The series window on the current title; after OK the record is updated.
    void OpenTVSeries(bool readOnly);
    void OnPlay();
    void RunPosterViewer(bool slideshow);
    int ListAvailableWidth(bool lessFour) const;
    int Scaled(int designPixels) const;
    // The searches, filters, quick search, Back and Esc (MainDialogSearch.cpp).
    void CreateSearchCommands();
    // Key forwarding, zoom and type-ahead (MainDialogKeyboard.cpp).
    void CreateKeyboardCommands();
    // The navigation and zoom keys drive the bookshelf while it is the view.
    void ConnectBookshelfKeys();
    // Export and Print (MainDialogExport.cpp).
    void CreateExportAndPrintCommands();
    // The details panel and its hot spots (MainDialogDetails.cpp).
    void CreateDetailsPanel();
    void PaintDetailsPanel(QPainter& painter);
    // The loan controls on the panel's loan lines, sized to their fonts.
    void ArrangeLoanControls();
    // The panel's hot spot under a client point: 1 cast, 2 Metascore, 0 none.
    int DetailsHotSpotAt(const QPoint& point) const;
    // The bookshelf's tooltips and movie card (MainDialogMovieCard.cpp).
    void CreateShelfTooltips();
    void EnableShelfTooltips();
    // Delete, the movie clipboard, the toggles and the context menu
    // (MainDialogEditing.cpp).
    void CreateEditCommands();
    void OnContextMenuMessage(const QPoint& globalPosition);
    void UpdateSelectionButtons();
    // Edit needs a current movie; Delete a selection of unlocked movies
    // with "EnableDelete" on. Also when the list empties or a command's
    // availability changes.
    void UpdateEditDeleteButtons();
    // F10 and the TV Mode button (MainDialogTvMode.cpp).
    void RegisterTvModeCommands();
    // Add, Insert and Edit through the movie editor (MainDialogEditor.cpp).
    void CreateEditorDriver();
    // The Hard Disk command and the scan's TV-series dialog (MainDialogHardDisk.cpp).
    // With dropped media the dialog adds them at once (its found-files run).
    void CreateHardDiskCommand();
    void OnAddFromHardDisk(const QStringList& droppedMedia = {}, const QStringList& episodeFiles = {});
    // The once-per-run scan of the media folders (MainDialogMediaScan.cpp):
    // started on a worker by timer 12347 (and by the Startup page's Scan
    // Now), its findings applied here when it has ended.
    void StartMediaScan();
    void DeliverMediaScan(const MediaScanResult& result);
    void ApplyMediaScan(const MediaScanResult& result);
    void OnNewEpisodes(const QStringList& titles);
    void AskAboutRemovedMedia(const QVector<int>& removed);
    // The titles ticked in the removed media's checklist go and the
    // collection is saved at once; only then their pictures go to the trash.
    void DeleteTickedRemovedMedia();
    void StopMediaScan();
    // Options, Statistics and About (MainDialogOptions.cpp).
    void CreateOptionsCommands();
    void ApplyOptionsChanges(bool posterModeChanged, bool reloadDatabase, bool sortOrderChanged, bool zoomChanged,
                             bool languageChanged);
    // Options > Data sources, asked for by a notice shown over a window of
    // its own (the editor, a lookup): opened once that window has closed.
    void OpenDataSourcesWhenFree();
    QTimer* m_dataSourcesWait = nullptr;

    // State of the window.
    int m_currentMovie = -1;
    int m_clipboardNotice = 0; // movies just copied, for the next title only
    int m_shownMovie = -1;
    int m_detailsHeight = 400;
    int m_collapsedHeight = 14;
    bool m_sizeRefreshPending = true;
    bool m_reloading = false;
    bool m_playable = false;
    bool m_hasCover = false;
    int m_splashMinimumMs = 2000;
    QString m_startupMessage;
    int m_startupMessageDuration = 0;
    bool m_initialised = false;
    bool m_destroyed = false;
    bool m_startupLoadDone = false;
    bool m_updateCheckDone = false;
    int m_updateCheckWindowWaits = 0;
    // The recovery asked the updater for the previous version: this run
    // ends before it loads anything.
    bool m_endingForUpdater = false;
    std::unique_ptr<HomePageRead> m_homePage;
    std::unique_ptr<UpdateCheckWorker> m_updateCheck;
    // The media-folder scan: its worker, stop flag and the second pass.
    std::unique_ptr<MediaScanWorker> m_mediaScan;
    bool m_removedMediaOnly = false;
    QStringList m_foundMedia;
    QStringList m_foundEpisodeFiles;
    QList<int> m_removedToDelete;
    int m_mediaScansApplied = 0;
    bool m_fullScreen = false;
    bool m_suppressFullScreenHint = false;
    QRect m_geometryBeforeFullScreen;
    QSize m_minimumSizeBeforeFullScreen;
    QPoint m_shelfTopLeftBeforeFullScreen;
    QPoint m_listTopLeftBeforeFullScreen;

    // What the recovery choice asks of the first load.
    bool m_skipMainFile = false;
    QString m_loadOverridePath;
    bool m_startEmpty = false;
    DatabaseOpenOutcome m_lastOpen;
    // The first sort's collation, worked out by the loading worker so that
    // the sort after the load does not hold up the window.
    MovieRanksAhead m_startupRanks;
    // "kivo.dat" could not be read: ask before a save replaces it.
    bool m_askBeforeReplacingMainFile = false;

    // Controls.
    CommandDispatch* m_dispatch = nullptr;
    MainMenus* m_menus = nullptr;
    CollectionListView* m_list = nullptr;
    CollectionListViewCommands* m_listCommands = nullptr;
    SearchCommands* m_search = nullptr;
    KeyboardCommands* m_keyboard = nullptr;
    CollectionEditCommands* m_editing = nullptr;
    MediaTransferCommands* m_mediaTransfer = nullptr;
    LoanCommands* m_loans = nullptr;
    MovieEditorDriver* m_editor = nullptr;
    CCaption* m_caption = nullptr;
    QLineEdit* m_quickSearch = nullptr;
    CFancyImage* m_clearSearch = nullptr;
    CToggleButton* m_toolbarToggle = nullptr;
    CToggleButton* m_detailsToggle = nullptr;
    QWidget* m_bookshelf = nullptr;
    QScrollBar* m_shelfScroll = nullptr;
    CCover* m_cover = nullptr;
    CIMDbButton* m_imdbButton = nullptr;
    CFancyImage* m_trailer = nullptr;
    CFancyImage* m_tomato = nullptr;
    CFancyImage* m_webLink = nullptr;
    QLineEdit* m_loanName = nullptr;
    QDateEdit* m_loanDatePicker = nullptr;
    QLineEdit* m_loanDateText = nullptr;
    QPushButton* m_loanButton = nullptr;
    QPushButton* m_historyButton = nullptr;
    QHash<int, QToolButton*> m_toolbar;
    QVector<int> m_toolbarOrder;
    ToolbarOverflow* m_overflow = nullptr;
    std::unique_ptr<CNotificationDialog> m_notification;
    QHash<int, QTimer*> m_timers;
    std::unique_ptr<MainWindowTypeAhead> m_typeAhead;
    MainWindowKeyFilter* m_keyFilter = nullptr;
    CDetailsPanel* m_detailsPanel = nullptr;
    BookshelfTooltips* m_shelfTooltips = nullptr;
};
