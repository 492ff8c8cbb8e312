// The main window's life cycle: initialisation, timers, the start-up load,
// saving and destruction.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/ProgramOwnTexts.h"
#include "app/SettingsStore.h"
#include "app/SharedTexts.h"
#include "app/StartupTimeline.h"
#include "collection/DatabaseReadAhead.h"
#include "collection/DeferredRelease.h"
#include "collection/DatabaseWriter.h"
#include "collection/LegacyCustomNames.h"
#include "collection/MovieClipboard.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/RecoveryCopies.h"
#include "collection/StoreClock.h"
#include "mainwindow/startup/CLoadingDialog.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/dialog/CaseDrawingServices.h"
#include "mainwindow/startup/CNotificationDialog.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/frame/MainMenus.h"
#include "mainwindow/commands/MainWindowKeyFilter.h"
#include "mainwindow/model/MainWindowTypeAhead.h"
#include "mainwindow/dialog/MainDialogWorkers.h"
#include "mainwindow/editing/MediaTransferCommands.h"
#include "mainwindow/model/WindowIconAndFont.h"
#include "options/OptionsChanges.h"
#include "mainwindow/model/RandomMoviePick.h"
#include "mainwindow/startup/RecoveryWindow.h"
#include "mainwindow/commands/KeyboardCommands.h"
#include "mainwindow/commands/SearchCommands.h"
#include "mainwindow/model/SortOrders.h"
#include "platform/SafeFileCopy.h"
#include "platform/UpdaterArguments.h"
#include "platform/WebLibraryHold.h"
#include "scrapers/update/HomePageAnnouncements.h"
#include "scrapers/update/UpdateCheck.h"
#include "search/KeptIndexLists.h"
#include "search/LoweredTexts.h"
#include "ui/CRatingQuestionDialog.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"
#include "ui/MessagePump.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString kSettings = QStringLiteral("Settings");

MainDialog::RecoveryAnswer AskWithRecoveryDialog(QWidget* parent)
{
    CRecoveryDialog dialog(parent);
    // Going back to the previous program version is the updater's job: the
    // choice is offered only when the updater lies beside the program.
    if (QWidget* revert = dialog.Control(1033))
        revert->setEnabled(QFileInfo(UpdaterProgramPath()).isExecutable());
    dialog.exec();
    MainDialog::RecoveryAnswer answer;
    answer.choice = dialog.GetChoice();
    if (answer.choice == CRecoveryDialog::SelectBackup) {
        const QString folder = Settings().Backups;
        answer.backupFile = ChooseFileToRead(
            parent, QString(), folder,
            QStringLiteral("Backups (backup*.dat);;All databases (*.dat)"));
    }
    return answer;
}

MainDialog::RecoveryChooser& RecoveryChooserHook()
{
    static MainDialog::RecoveryChooser chooser = &AskWithRecoveryDialog;
    return chooser;
}

MainDialog::InitialisedHook& InitialisedHookSlot()
{
    static MainDialog::InitialisedHook hook;
    return hook;
}

// A copy of "kivo.dat" kept before the user starts with an empty database;
// its path, or an empty text when there is no "kivo.dat" to keep. False when
// the copy could not be made.
bool KeepCopyBeforeEmptyStart(QString& copy)
{
    copy.clear();
    const QString file = CurrentDatabaseFile();
    if (!QFileInfo::exists(file))
        return true;
    const QString stamp = StoreNow().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    copy = QFileInfo(file).absolutePath() + QStringLiteral("/kivo-before-empty-") + stamp + QStringLiteral(".dat");
    FileCopyOptions options;
    options.atTarget = FileCopyOptions::AtTarget::Keep;
    return CopyRegularFile(file, copy, options).Ok();
}

int& ScreenHeightOverride()
{
    static int height = 0;
    return height;
}

MainDialog::DatabaseOpener& DatabaseOpenerHook()
{
    static MainDialog::DatabaseOpener opener = &OpenDatabaseFiles;
    return opener;
}

} // namespace

void MainDialog::SetRecoveryChooser(RecoveryChooser chooser)
{
    RecoveryChooserHook() = chooser ? std::move(chooser) : RecoveryChooser(&AskWithRecoveryDialog);
}

void MainDialog::SetInitialisedHook(InitialisedHook hook)
{
    InitialisedHookSlot() = std::move(hook);
}

void MainDialog::SetScreenHeightOverride(int height)
{
    ScreenHeightOverride() = std::max(0, height);
}

void MainDialog::SetDatabaseOpener(DatabaseOpener opener)
{
    DatabaseOpenerHook() = opener ? std::move(opener) : DatabaseOpener(&OpenDatabaseFiles);
}

MainDialog::MainDialog(QWidget* parent)
    : CResizableDialog(parent)
{
    setWindowTitle(ProductTitle);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);
    Views().ShowCollectionRows = false;
    Views().ShowResultRows = false;
    Views().ResultsFiltered = false;
    InstallCaseDrawingServices();
    CreateControls();
    InstallKeyFilter();
}

MainDialog::~MainDialog()
{
    OnDestroy();
    delete m_keyFilter;
    m_keyFilter = nullptr;
    // The commands leave the dispatch point before it goes.
    delete m_keyboard;
    m_keyboard = nullptr;
    delete m_search;
    m_search = nullptr;
    delete m_listCommands;
    m_listCommands = nullptr;
    delete m_menus;
    m_menus = nullptr;
}

void MainDialog::SetStartupMessage(const QString& text, int durationMs)
{
    m_startupMessage = text;
    m_startupMessageDuration = durationMs;
}

void MainDialog::SetSplashMinimumDuration(int milliseconds)
{
    m_splashMinimumMs = std::max(0, milliseconds);
}

int MainDialog::exec()
{
    if (!m_initialised)
        OnInitDialog();
    return QDialog::exec();
}

int MainDialog::Scaled(int designPixels) const
{
    return static_cast<int>(designPixels / (DpiRatio > 0 ? DpiRatio : 1.0));
}

void MainDialog::OnInitDialog()
{
    m_initialised = true;
    if (InitialisedHookSlot())
        InitialisedHookSlot()(*this);
    AppSettings& settings = Settings();

    // Step 4: the details area, smaller on a low screen.
    m_detailsHeight = Scaled(400);
    m_collapsedHeight = CollapsedStripHeight();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight =
        ScreenHeightOverride() > 0 ? ScreenHeightOverride() : (screen ? screen->geometry().height() : 0);
    if (screenHeight > 0 && screenHeight < 768) {
        resize(width(), 550);
        m_detailsHeight = Scaled(312);
    }
    // Step 5: the template size is the smallest the window gets.
    setMinimumSize(size());

    AddLayoutEntries();

    // Step 7.
    setWindowIcon(ApplicationIcon());

    // Step 8: the toggle's command inverts the setting back and applies it.
    settings.ShowToolBar = settings.ShowToolBar ? 0 : 1;
    OnToggleToolbar();
    DatabaseModified = 0;

    // Step 11: the list in the screen font.
    m_list->setFont(ListFont(settings.ScreenFont, settings.ScreenFontSize));
    // Step 12: the View Mode command steps the stored mode back on.
    settings.Bookshelf = settings.Bookshelf - 1;
    OnViewMode();

    FillDatabaseMenu();
    SetToolbarColours();
    LoadToolbarIcons();

    // Step 14: the previous run did not end through the exit.
    if (settings.SuccessfullyEnded == 0)
        OfferRecovery();

    RestorePlacement();

    // Step 17: a crash from here on leaves the marker at 0 for the next start.
    settings.SuccessfullyEnded = 0;
    SetSettingInt(kSettings, QStringLiteral("SuccessfullyEnded"), 0);
    SaveSettingsFile();

    // Step 16: what the maker announces (the page is read on a worker while
    // the window starts; the splash and the update check take it). The
    // worker reads the settings: it starts once this thread has written them.
    ReadHomePage();
    StartTimer(ShelfTooltipTimer, 100);

    if (GetSettingInt(kSettings, QStringLiteral("WindowState"), 0) == 1)
        setWindowState(windowState() | Qt::WindowMaximized);

    // Step 20.
    ArrangeLayout();
    FitToolbarRow();
    RebuildColumns();
    TranslateWindow();
    ApplyColumnWidths();

    MarkStartupStep("window set up");
    // The load starts as soon as the window's first events are handled: it
    // pumps them itself while it runs.
    StartTimer(StartupLoadTimer, 0);
    if (settings.StartFullScreen) {
        m_suppressFullScreenHint = true;
        OnFullScreen();
    }
    m_sizeRefreshPending = false;
    // The maker's page can switch the start-up notification off.
    if (!m_startupMessage.isEmpty() && CurrentAnnouncements().featureToggle != 0)
        ShowNotification(m_startupMessage, m_startupMessageDuration);
    RestartIdleTimer();
}

bool MainDialog::OfferRecovery()
{
    const RecoveryAnswer answer = RecoveryChooserHook()(this);
    Settings().LastUsedSearchTab = 0;
    switch (answer.choice) {
    case CRecoveryDialog::LoadPreviousVersion:
        m_skipMainFile = true;
        break;
    case CRecoveryDialog::SelectBackup:
        m_loadOverridePath = answer.backupFile;
        break;
    case CRecoveryDialog::RevertProgram:
        // The updater exchanges the program file with its previous version
        // once this run has ended, and starts the catalogue again. The
        // setting only notes that a restore was asked for: the next start
        // tells what the updater's result file says became of it (that it
        // never ran, when there is none).
        m_endingForUpdater = true;
        QTimer::singleShot(0, this, [this] {
            StartUpdater(kUpdaterArgumentRestore);
            Settings().RestoredPreviousVersion = 1;
            OnExit();
        });
        break;
    case CRecoveryDialog::EmptyDatabase: {
        // The present database is kept as a dated copy before the empty one
        // can be saved over it; without that copy the database is loaded as
        // usual.
        QString copy;
        if (!KeepCopyBeforeEmptyStart(copy)) {
            ShowFancyMessageBox(QStringLiteral("The database %1 could not be copied to %2, so KIVO does not start "
                                               "with an empty database. The database is opened as usual.")
                                    .arg(CurrentDatabaseFile(), copy),
                                FancyIconError);
            break;
        }
        m_startEmpty = true;
        break;
    }
    default:
        break;
    }
    return true;
}

void MainDialog::StartTimer(int id, int milliseconds)
{
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    timer->start(milliseconds);
}

bool MainDialog::IsTimerPending(int id) const
{
    const QTimer* timer = m_timers.value(id);
    return timer && timer->isActive();
}

void MainDialog::RestartIdleTimer()
{
    if (QTimer* idle = m_timers.value(IdleTimer))
        idle->stop();
    // The poster slideshow starts after that many seconds without activity.
    const AppSettings& settings = Settings();
    if (settings.PosterSlideShow)
        StartTimer(IdleTimer, std::max(1, settings.PosterSlideShowDelay) * 1000);
}

void MainDialog::OnTimer(int id)
{
    if (QTimer* timer = m_timers.value(id))
        timer->stop();
    switch (id) {
    case StartupLoadTimer:
        if (m_endingForUpdater)
            break;
        LoadDatabaseAtStartup();
        StartTimer(UpdateCheckTimer, 50);
        if (Settings().StartInTVMode)
            OpenTVMode();
        break;
    case UpdateCheckTimer:
        RunUpdateCheck();
        break;
    case MediaScanTimer:
        StartMediaScan();
        break;
    case AddFoundMediaTimer:
        OnAddFromHardDisk(std::exchange(m_foundMedia, {}), std::exchange(m_foundEpisodeFiles, {}));
        if (Settings().ScanForRemovedMedia) {
            m_removedMediaOnly = true;
            StartTimer(MediaScanTimer, 500);
        }
        break;
    case DeleteRemovedMediaTimer:
        DeleteTickedRemovedMedia();
        break;
    case TypeAheadTimer:
        m_typeAhead->ClearText();
        break;
    case ShelfTooltipTimer:
        EnableShelfTooltips();
        break;
    case IdleTimer:
        if (Settings().Bookshelf != 2)
            StartPosterSlideShow();
        RestartIdleTimer();
        break;
    default:
        break;
    }
    // The list takes the keys back, unless the user is typing a quick search.
    if (m_list && isEnabled() && focusWidget() != m_quickSearch)
        m_list->setFocus();
}

void MainDialog::LoadDatabaseAtStartup()
{
    // What the load's sorts give up is freed once the list is on the
    // screen, not on the way to it.
    OpenReleaseDeferral();
    const auto closeDeferral = qScopeGuard([] {
        constexpr int kAfterFirstPaintMs = 100;
        QTimer::singleShot(kAfterFirstPaintMs, QCoreApplication::instance(), &CloseReleaseDeferral);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SelectRow(-1);

    CLoadingDialog splash(this);
    QElapsedTimer shown;
    shown.start();
    TakeHomePage();
    const HomePageAnnouncements announced = CurrentAnnouncements();
    splash.SetSplash(announced.splashColor, announced.splashImage, announced.splashImage2);
    splash.Create(this, GetText(SharedText::LoadingDatabase));
    MarkStartupStep("splash shown");
    if (!announced.splashMessage.isEmpty()) {
        splash.SetMessage(announced.splashMessage, announced.splashMessageOverlay != 0);
        PumpMessagesFor(static_cast<unsigned>(std::clamp(announced.splashMessageDuration, 0, 10000)));
    }

    if (!m_startEmpty) {
        // The window's input stays away from the store from before the read
        // to the worker's end (CollectionInputHold.h).
        std::optional<LoadingDatabaseHold> hold(std::in_place);
        m_list->ListModel()->Refresh();
        try {
            RunWorkerWhilePumping([this] {
                OpenDatabase();
                MarkStartupStep("database opened");
                if (m_lastOpen.loaded)
                    m_startupRanks = RankMoviesAhead(Settings().SortColumn, false);
                MarkStartupStep("ranks");
            });
            MarkStartupStep("worker joined");
        } catch (...) {
            hold.reset();
            DropDatabaseReadAhead();
            AbandonLoad();
            throw;
        }
    } else {
        // No load makes threads: the web requests go at once.
        ReleaseWebLibraryLoad();
        m_lastOpen = DatabaseOpenOutcome();
        DatabaseModified = 1;
    }
    // A load that made no threads beside its part threads (a file of an
    // older form, one that could not be read) lets them go now.
    ReleaseWebLibraryLoad();
    // A read-ahead of a file the load did not read is of no more use.
    DropDatabaseReadAhead();
    // The custom names of a configuration from before 5.03 move into the
    // collection, which keeps them from now on.
    if (TakeLegacyCustomNames())
        DatabaseModified = 1;
    // A move of media files that a kill ended half-way is finished now.
    if (m_lastOpen.loaded)
        m_mediaTransfer->FinishKilledRun();

    splash.SetMessage(GetText(SharedText::Sorting), false);
    // Filling the list gives it the keyboard; a user who clicked into the
    // quick-search box while the database loaded goes on typing there, also
    // while the splash still shows.
    const bool typingQuickSearch = focusWidget() == m_quickSearch;
    SortAfterLoad(true);
    if (typingQuickSearch)
        m_quickSearch->setFocus(Qt::OtherFocusReason);
    MarkStartupStep("sort and views");

    WaitForSplashMinimum(shown);
    MarkStartupStep("splash minimum");
    splash.close();
    QApplication::restoreOverrideCursor();

    ApplyOpenOutcome();
    m_startupLoadDone = true;
    MarkStartupStep("list shown");
    emit databaseShown();
}

void MainDialog::WaitForSplashMinimum(const QElapsedTimer& shown)
{
    // The home page is read beside the start: one that arrives while the
    // splash is up sets its minimum as one read before the load would have.
    constexpr qint64 kHomePagePollMs = 20;
    while (true) {
        TakeHomePage();
        const qint64 left = m_splashMinimumMs - shown.elapsed();
        if (left <= 0)
            return;
        if (IsHomePageRead()) {
            PumpMessagesFor(static_cast<unsigned>(left));
            return;
        }
        PumpMessagesFor(static_cast<unsigned>(std::min(left, kHomePagePollMs)));
    }
}

void MainDialog::OpenDatabase()
{
    DatabaseOpenRequest request;
    request.folder = QFileInfo(CurrentDatabaseFile()).absolutePath();
    request.skipMainFile = m_skipMainFile;
    request.readInstead = m_loadOverridePath;
    request.lastRanVersion = GetSettingInt(kSettings, QStringLiteral("LastRanVersion"), 0);
    request.databasesFolder = GetDataFolder() + QStringLiteral("/Databases");
    // Asked on the user-interface thread while this worker waits.
    request.askRatingQuestion = [this] { return AskRatingQuestion(this); };
    m_lastOpen = DatabaseOpenerHook()(request);
    // A chosen backup is written back as "kivo.dat" by the next save.
    if (m_lastOpen.loaded && !m_loadOverridePath.isEmpty())
        DatabaseModified = 1;
    m_skipMainFile = false;
    m_loadOverridePath.clear();
}

void MainDialog::AbandonLoad()
{
    // What the loader filled in part is no collection: it is neither shown
    // nor saved, and a later save asks before it replaces the file.
    ClearAllRecords();
    DatabaseModified = 0;
    m_lastOpen = DatabaseOpenOutcome();
    m_askBeforeReplacingMainFile = true;
    m_list->ListModel()->Refresh();
    UpdateTitle();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    m_startupLoadDone = true;
    emit databaseShown();
}

void MainDialog::SortAfterLoad(bool startup)
{
    // What the search kept of the collection before is of no more use.
    ClearLoweredTexts();
    ClearKeptIndexLists();
    Views().ShowResultRows = false;
    Views().ShowCollectionRows = false;
    ClearRandomPickHistory();
    if (startup)
        KeepMovieRanksAhead(std::exchange(m_startupRanks, MovieRanksAhead()));
    RebuildSortOrder();
    if (startup) {
        m_search->HideAdultMovies(Views().AllMovieRows);
        // All movies stay built and sorted under the filter's results, for Back.
        if (m_search->ApplyStartupFilter())
            SortRows(Views().AllMovieRows, Settings().SortColumn, true, true);
    }
    CountMovies();
    // The title counts the movies as soon as the list shows them.
    UpdateTitle();
    m_list->ListModel()->Refresh();
    SortByColumn(Settings().SortColumn, true, true);
    SelectRow(0);
    ApplyColumnWidths();
    UpdateTitle();
}

void MainDialog::ApplyOpenOutcome()
{
    if (!m_lastOpen.message.isEmpty())
        ShowFancyMessageBox(m_lastOpen.message, FancyIconError);
    m_askBeforeReplacingMainFile = m_lastOpen.mainFileUnusable;
    if (m_lastOpen.mainFileUnusable) {
        QString text = FormatText(ProgramText::DatabaseUnreadable, QStringLiteral("%s"), CurrentDatabaseFile());
        if (!m_lastOpen.keptCopy.isEmpty())
            text += QLatin1Char('|') + FormatText(ProgramText::DatabaseCopyKept, QStringLiteral("%s"), m_lastOpen.keptCopy);
        ShowFancyMessageBox(text, FancyIconExclamation);
    }
}

bool MainDialog::SaveDatabase()
{
    const QString path = CurrentDatabaseFile();
    if (m_askBeforeReplacingMainFile && QFileInfo::exists(path)) {
        const int answer =
            ShowFancyMessageBox(FormatText(ProgramText::ReplaceUnreadableDatabase, QStringLiteral("%s"), path),
                                FancyButtonsYesNo | FancyIconQuestion);
        if (answer != FancyResultYes)
            return false;
    }
    const DatabaseSaveStatus status = WriteDatabase(path, false, false);
    if (status == DatabaseSaveStatus::Saved) {
        m_askBeforeReplacingMainFile = false;
        return true;
    }
    QString message = DatabaseSaveMessage(status);
    if (message.isEmpty())
        message = FormatText(ProgramText::DatabaseNotWritten, QStringLiteral("%s"), path);
    ShowFancyMessageBox(message, FancyIconError);
    return false;
}

void MainDialog::ShowNotification(const QString& text, int durationMs)
{
    if (!m_notification)
        m_notification = std::make_unique<CNotificationDialog>();
    m_notification->Show(this, text, durationMs);
}

bool MainDialog::IsEditFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == m_quickSearch || focus == m_loanName);
}

void MainDialog::OnExit()
{
    accept();
}

void MainDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter runs the double-click action and Esc leaves full screen, views
    // and searches; neither closes the window.
    if (event->key() == Qt::Key_Escape && m_fullScreen) {
        OnFullScreen();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CResizableDialog::keyPressEvent(event);
}

void MainDialog::done(int result)
{
    // The placement kept is the window's own, not the monitor's.
    if (m_fullScreen)
        OnFullScreen();
    SavePlacement();
    QDialog::done(result);
}

void MainDialog::OnDestroy()
{
    if (m_destroyed || !m_initialised)
        return;
    m_destroyed = true;
    for (QTimer* timer : std::as_const(m_timers))
        timer->stop();
    // The scan's worker ends before the collection is saved and goes.
    StopMediaScan();
    StopHomePageRead();
    m_updateCheck.reset();
    SetMediaScanRequestHandler({});
    if (DatabaseModified)
        SaveDatabase();
    // The clipboard's folder goes while the folder getters still work.
    TheMovieClipboard().RemoveAll();
    StoreColumnWidths();
    if (m_fullScreen)
        OnFullScreen();
    SavePlacement();
}
