// The main window's frame: its controls, the anchored layout, the toolbar
// with its colours and icons, the panel toggles, the background and the
// texts of the current language.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/frame/CCaption.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/list/CollectionListViewCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/SearchCommands.h"
#include "mainwindow/model/DatabaseSwitching.h"
#include "mainwindow/frame/MainMenus.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/frame/ToolbarRow.h"
#include "ui/SkinIcons.h"
#include "ui/CCover.h"
#include "ui/CFancyImage.h"
#include "ui/CIMDbButton.h"
#include "ui/CToggleButton.h"
#include "platform/UiColors.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Design sizes of the template (pixels at 96 dots per inch).
constexpr int kTemplateWidth = 1024;
constexpr int kTemplateHeight = 720;
constexpr int kHeaderHeight = 56;
// For the toolbar this is a lower limit: FitToolbarRow scales it and widens a button whose caption
// needs more.
constexpr int kButtonWidth = 68;
constexpr int kButtonHeight = 60;
constexpr int kButtonGap = 1;
constexpr int kChevronWidth = 22;
constexpr int kLinkButtonSize = 32;

// Commands of the frame that this window runs itself.
constexpr int kHideDetails = 32805;
constexpr int kShowDetails = 32841;

// Turns a stored colour number into the "#rrggbb" text that a style sheet accepts.
QString ColourName(int colorRef)
{
    return ColorFromColorRef(static_cast<unsigned>(colorRef)).name();
}

} // namespace

// Builds the child widgets at their places for the 1024 by 720 template and registers each under
// the id by which AddLayoutEntries anchors it. An offset changed here usually has its counterpart
// there: the search box ends at 812 + 132 = 944, which is the Scaled(-80) from the right edge.
void MainDialog::CreateControls()
{
    resize(kTemplateWidth, kTemplateHeight);
    // paintEvent fills the whole client area itself, so Qt need not clear it first.
    setAutoFillBackground(false);

    m_caption = new CCaption(this);
    m_caption->setGeometry(0, 0, kTemplateWidth - 250, kHeaderHeight);
    RegisterControl(HeaderStripId, m_caption);

    m_quickSearch = new QLineEdit(this);
    m_quickSearch->setFont(QFont(QStringLiteral("Verdana"), 12));
    m_quickSearch->setFrame(false);
    m_quickSearch->setGeometry(kTemplateWidth - 212, 16, 132, 24);
    RegisterControl(QuickSearchId, m_quickSearch);

    m_clearSearch = new CFancyImage(this);
    m_clearSearch->LoadResourceImages(QStringLiteral("IDP_CLOSE_ICON"));
    m_clearSearch->SetScaleMode(CFancyImage::NaturalMode);
    m_clearSearch->SetBackgroundColor(0xFFFFFF);
    m_clearSearch->setGeometry(kTemplateWidth - 78, 20, 16, 16);
    RegisterControl(ClearSearchId, m_clearSearch);

    m_toolbarToggle = new CToggleButton(this);
    m_toolbarToggle->setGeometry(kTemplateWidth - 24, 40, 20, 14);
    RegisterControl(ToolbarToggleId, m_toolbarToggle);

    CreateToolbar();

    m_list = new CollectionListView(this);
    m_list->setGeometry(6, kHeaderHeight + kButtonHeight + 4, kTemplateWidth - 12, 200);
    RegisterControl(ListId, m_list);

    CreateDetailsPanel();

    m_bookshelf = new CBookShelf(this);
    // List and bookshelf share one place, as they are alternative views of the collection; the
    // shelf and its scroll bar start hidden.
    m_bookshelf->setGeometry(m_list->geometry());
    m_bookshelf->hide();
    RegisterControl(BookshelfId, m_bookshelf);
    m_shelfScroll = new QScrollBar(Qt::Vertical, this);
    m_shelfScroll->setGeometry(kTemplateWidth - 26, m_list->y(), 20, 200);
    m_shelfScroll->hide();
    RegisterControl(ShelfScrollId, m_shelfScroll);
    ConnectBookshelf();

    m_detailsToggle = new CToggleButton(this);
    m_detailsToggle->SetTransparent(true);
    m_detailsToggle->setGeometry(0, 0, 24, 12);
    RegisterControl(DetailsToggleId, m_detailsToggle);

    m_webLink = new CFancyImage(this);
    m_imdbButton = new CIMDbButton(this);
    m_trailer = new CFancyImage(this);
    m_tomato = new CFancyImage(this);
    m_webLink->LoadResourceImages(QStringLiteral("IDP_WEB_LINK"));
    m_trailer->LoadResourceImages(QStringLiteral("IDP_YOUTUBE"));
    m_tomato->LoadResourceImages(QStringLiteral("IDP_ROTTEN_BUTTON"));
    m_tomato->SetTooltip(GetText(3239), 300, 5000);
    m_webLink->SetTooltip(GetText(3281), 300, 5000);
    const std::pair<int, QWidget*> links[] = {
        {WebLinkId, m_webLink}, {ImdbButtonId, m_imdbButton}, {TrailerId, m_trailer}, {TomatoId, m_tomato}};
    // The 32-pixel square is a starting size. It remains for a button whose picture is not valid,
    // because FitLinkButtonToPicture then leaves the size alone.
    for (const auto& [id, button] : links) {
        button->setGeometry(0, 0, kLinkButtonSize, kLinkButtonSize);
        button->hide();
        RegisterControl(id, button);
    }
    // The cast gives the braced list a single element type; without it CIMDbButton* and
    // CFancyImage* would not deduce to one list.
    for (CFancyImage* button : {static_cast<CFancyImage*>(m_imdbButton), m_webLink, m_trailer, m_tomato})
        FitLinkButtonToPicture(button);

    m_cover = new CCover(this);
    m_cover->SetDisplayMode(CCover::Fit, 100);
    m_cover->SetBorder(true);
    m_cover->setGeometry(0, 0, 180, 270);
    RegisterControl(CoverId, m_cover);

    // The loan controls show the current loan; lending and the history
    // belong to the loans, which this build lacks.
    m_loanName = new QLineEdit(this);
    m_loanName->setGeometry(100, 500, 150, 22);
    m_loanName->setReadOnly(true);
    m_loanDatePicker = new QDateEdit(this);
    m_loanDatePicker->setGeometry(255, 500, 24, 22);
    m_loanDatePicker->setEnabled(false);
    m_loanDateText = new QLineEdit(this);
    m_loanDateText->setGeometry(284, 500, 130, 22);
    m_loanDateText->setReadOnly(true);
    m_loanButton = new QPushButton(QStringLiteral("Loan"), this);
    m_loanButton->setGeometry(100, 526, 74, 24);
    m_loanButton->setEnabled(false);
    m_historyButton = new QPushButton(QStringLiteral("History"), this);
    m_historyButton->setGeometry(180, 526, 74, 24);
    m_historyButton->setEnabled(false);
    // Enter belongs to the list (the double-click action), never to a loan button.
    m_loanButton->setAutoDefault(false);
    m_historyButton->setAutoDefault(false);
    RegisterControl(LoanNameId, m_loanName);
    RegisterControl(LoanDatePickerId, m_loanDatePicker);
    RegisterControl(LoanDateTextId, m_loanDateText);
    RegisterControl(LoanButtonId, m_loanButton);
    RegisterControl(HistoryButtonId, m_historyButton);

    // Comes after the controls, because it connects their signals and sets the state of buttons,
    // link pictures and cover. CreateShelfTooltips must follow it in turn, since it connects to
    // the dispatcher that is created here.
    RegisterCommands();
    CreateShelfTooltips();
    // Widgets created later are stacked above earlier ones; this brings the search box back to the
    // top.
    m_quickSearch->raise();
}

// Creates one button for each table entry, in table order. m_toolbar finds a button by its command
// id, while m_toolbarOrder keeps the order from left to right. The places set here are provisional
// (x = 4, 73, 142 and so on, in steps of 68 + 1) until FitToolbarRow measures the captions.
void MainDialog::CreateToolbar()
{
    int x = 4;
    const int y = kHeaderHeight + 2;
    for (const ToolbarButtonEntry& entry : ToolbarButtons()) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("toolbar%1").arg(entry.id));
        button->setText(QString::fromUtf16(entry.caption));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setIconSize(QSize(32, 32));
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        button->setFont(font);
        // A click on the toolbar leaves the keyboard focus where it was, for example in the list.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, y, kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonGap;
        m_toolbar.insert(entry.id, button);
        m_toolbarOrder << entry.id;
        RegisterControl(entry.id, button);
    }
    m_overflow = new ToolbarOverflow(this);
    m_overflow->Button()->setGeometry(x, y, kChevronWidth, kButtonHeight);
    RegisterControl(ToolbarOverflowId, m_overflow->Button());
}

// Creates the dispatcher first, as the menus and the list commands are built on it. The handlers
// are registered before the buttons are wired, because a button's first enabled state is read from
// IsAvailable. A command registered after that loop reaches its button only through
// availabilityChanged.
void MainDialog::RegisterCommands()
{
    m_dispatch = new CommandDispatch(this, this);
    m_menus = new MainMenus(*m_dispatch, this);
    m_listCommands = new CollectionListViewCommands(*m_list, *m_dispatch, this);
    m_listCommands->listRefreshed = [this] {
        UpdateTitle();
        FitColumnsToWidth(); // the number column follows the collection
    };
    m_listCommands->restartIdleTimer = [this] { RestartIdleTimer(); };
    m_listCommands->showDetailsForRandom = [this] { SetDetailsShown(true); };

    m_dispatch->Register(Cmd::ToggleToolbar, [this](int) { OnToggleToolbar(); });
    m_dispatch->Register(Cmd::ToggleDetails, [this](int) { OnToggleDetails(); });
    // Unlike ToggleDetails, these two ask for a fixed state, so running one twice leaves the panel
    // as it was after the first time.
    m_dispatch->Register(kHideDetails, [this](int) { SetDetailsShown(false); });
    m_dispatch->Register(kShowDetails, [this](int) { SetDetailsShown(true); });
    m_dispatch->Register(Cmd::Exit, [this](int) { OnExit(); });
    m_dispatch->Register(Cmd::ViewMode, [this](int) { OnViewMode(); });
    m_dispatch->Register(Cmd::FullScreen, [this](int) { OnFullScreen(); });
    m_dispatch->Register(Cmd::DatabaseFirst, [this](int id) { OnDatabaseMenu(id); });
    CreateSearchCommands();
    CreateKeyboardCommands();
    CreateExportAndPrintCommands();
    CreateEditorDriver();
    RegisterActivationCommands();
    CreateEditCommands();
    RegisterTvModeCommands();
    CreateHardDiskCommand();
    CreateOptionsCommands();
    m_menus->InstallAccelerators(this);

    // The toggles go through the dispatcher instead of calling the handlers directly, so that its
    // dispatching signal also closes an open bookshelf tooltip.
    connect(m_toolbarToggle, &QAbstractButton::clicked, this, [this] { m_dispatch->Dispatch(Cmd::ToggleToolbar); });
    connect(m_detailsToggle, &QAbstractButton::clicked, this, [this] { m_dispatch->Dispatch(Cmd::ToggleDetails); });
    connect(m_list, &CollectionListView::currentMovieChanged, this, [this](int movie) { OnCurrentMovieChanged(movie); });
    connect(m_list, &CollectionListView::selectionChanged, this, [this] { UpdateTitle(); });
    connect(m_list, &CollectionListView::columnClicked, this,
            [this](int columnId) { SortByColumn(columnId, false, false); });

    // A button with a menu opens it on a press and runs no command of its own, so it skips the
    // enabling and the click connection below.
    for (const int id : std::as_const(m_toolbarOrder)) {
        QToolButton* button = m_toolbar.value(id);
        if (QMenu* menu = m_menus->MenuOfButton(id)) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
            ToolbarOverflow::ReleaseAfterMenu(button, menu);
            // The check marks are worked out each time the menu opens, so changes of filter,
            // sorting or database need not be pushed to the menus.
            connect(menu, &QMenu::aboutToShow, this, [this, id] { m_menus->UpdateCheckMarks(id, MenuState()); });
            continue;
        }
        button->setEnabled(m_dispatch->IsAvailable(id));
        connect(button, &QToolButton::clicked, this, [this, id] { m_dispatch->Dispatch(id); });
    }
    // Edit and Delete are left to UpdateEditDeleteButtons, because they also depend on the list
    // having something to act on. Menu buttons stay as they are. An id without a toolbar button,
    // such as a link picture's, gives null here and only has its cursor refreshed.
    connect(m_dispatch, &CommandDispatch::availabilityChanged, this, [this](int id, bool available) {
        if (id == Cmd::Edit || id == Cmd::Delete)
            UpdateEditDeleteButtons();
        else if (QToolButton* button = m_toolbar.value(id); button && !button->menu())
            button->setEnabled(available);
        ApplyLinkCursors();
    });
    // A list that empties (a reload, a switch, the last movie deleted)
    // leaves nothing to edit or delete.
    connect(m_list->ListModel(), &QAbstractItemModel::modelReset, this, [this] { UpdateEditDeleteButtons(); });
    // The signals connected above report later changes only, so the starting state is set by hand.
    UpdateEditDeleteButtons();
    ApplyLinkCursors();
    // Back is offered while results or a collection view are shown.
    m_toolbar.value(Cmd::Back)->setEnabled(false);
}

// Registers how each control follows the window. The first argument is the group: the link
// buttons, cover and loan controls are in group 1, which HideGroup shows or hides together with
// the details panel. A new control of that panel belongs in group 1 as well.
void MainDialog::AddLayoutEntries()
{
    const AppSettings& settings = Settings();
    // The space kept free below the list and the bookshelf. Both entries take it as a negative
    // height, the same form OnToggleDetails uses when it changes them.
    const int details = settings.ShowMovieDetails ? m_detailsHeight : m_collapsedHeight;
    const int coverWidth = settings.PosterMode ? 180 : 370;
    const int keep = LayoutKeepPosition;
    const int keepSize = LayoutKeepSize;

    AddItem(0, HeaderStripId, LayoutDialog, keep, keep, Scaled(-250), keepSize);
    AddItem(0, QuickSearchId, LayoutDialog, Scaled(-80), keep, Scaled(132), keepSize);
    AddItem(0, ClearSearchId, QuickSearchId, 2, keep, keepSize, keepSize);
    AddItem(0, ToolbarToggleId, LayoutDialog, -4, keep, keepSize, keepSize);
    // The row's buttons stand where FitToolbarRow puts them.
    for (const int id : std::as_const(m_toolbarOrder))
        if (id != Cmd::Exit)
            AddItem(0, id, LayoutDialog, keep, keep, keepSize, keepSize);
    AddItem(0, ToolbarOverflowId, LayoutDialog, keep, keep, keepSize, keepSize);
    AddItem(0, Cmd::Exit, LayoutDialog, Scaled(-7), keep, keepSize, keepSize);
    // Leaves room at the right for the scroll bar, which is attached to the shelf's edge with
    // offset 0. The 20 is scaled separately so that the gap equals the bar's own Scaled(20) width.
    AddItem(2, BookshelfId, LayoutDialog, keep, keep, Scaled(-6) - Scaled(20), -details);
    AddItem(2, ShelfScrollId, BookshelfId, 0, LayoutTopOfReference, Scaled(20), LayoutReferenceHeight);
    AddItem(3, ListId, LayoutDialog, keep, keep, Scaled(-6), -details);
    // Hangs 2 pixels below the list and so moves with it when the details open or close.
    AddItem(0, DetailsToggleId, ListId, LayoutCentreInDialog, 2, keepSize, keepSize);
    for (const int id : {int(WebLinkId), int(ImdbButtonId), int(TrailerId), int(TomatoId)})
        AddItem(1, id, ListId, -1, Scaled(14), keepSize, keepSize);
    // The offset grows with the picture: 10 + 180 = 190 in poster mode, otherwise 10 + 370 = 380,
    // before scaling.
    AddItem(1, CoverId, ListId, Scaled(-(10 + coverWidth)), Scaled(14), Scaled(coverWidth), keepSize);
    // The loan controls stand on the details panel's loan lines (ArrangeLoanControls).
    for (const int id : {int(LoanNameId), int(LoanDatePickerId), int(LoanDateTextId), int(LoanButtonId),
                         int(HistoryButtonId)})
        AddItem(1, id, LayoutDialog, keep, keep, keepSize, keepSize);

    HideGroup(1, !settings.ShowMovieDetails);
    m_detailsToggle->SetToggled(settings.ShowMovieDetails ? 1 : 0);
}

// Flips the stored setting first, because FitToolbarRow reads it again to decide what is visible.
void MainDialog::OnToggleToolbar()
{
    AppSettings& settings = Settings();
    settings.ShowToolBar = settings.ShowToolBar ? 0 : 1;
    const bool shown = settings.ShowToolBar != 0;
    // This toggle counts as toggled while the toolbar is hidden; the details toggle works the
    // other way round and is toggled while its panel is shown.
    m_toolbarToggle->SetToggled(shown ? 0 : 1);
    const int a = m_caption->height() + 2;
    // The list's top with and without the row. With a header of 56 and buttons of 60, a is 58 and
    // b is 58 + 60 + 2 = 120, the same top that CreateControls gives the list.
    const int b = a + m_toolbar.value(Cmd::Add)->height() + 2;
    SetItemY(ListId, shown ? b : a);
    SetItemY(BookshelfId, shown ? b : a);
    for (const int id : std::as_const(m_toolbarOrder))
        HideItem(id, !shown);
    // Must follow the loop, which would otherwise leave buttons visible that do not fit in the
    // row.
    FitToolbarRow();
    ArrangeLayout();
    RestartIdleTimer();
}

// Sizes the buttons to their captions, places them from left to right up to Exit, and hands those
// that do not fit to the overflow chevron. It does nothing until the chevron has its layout entry.
// The table must hold at least one button besides Exit, as the row starts from its first one.
void MainDialog::FitToolbarRow()
{
    QToolButton* exitButton = m_toolbar.value(Cmd::Exit);
    if (!exitButton || FindItem(ToolbarOverflowId) < 0)
        return;
    // Full screen hides the row without touching the user's setting.
    const bool shown = Settings().ShowToolBar != 0 && !m_fullScreen;
    // Every button as wide as its caption; Exit first, at the right edge.
    const int minimum = Scaled(kButtonWidth);
    exitButton->resize(ToolbarButtonWidth(*exitButton, minimum), exitButton->height());
    // Exit has just changed its width, so it is anchored again before its x is used as the limit
    // of the row.
    ArrangeItem(Cmd::Exit);
    QVector<int> row;
    QVector<int> widths;
    for (const int id : std::as_const(m_toolbarOrder))
        if (id != Cmd::Exit) {
            row << id;
            widths << ToolbarButtonWidth(*m_toolbar.value(id), minimum);
        }
    const int left = m_toolbar.value(row.first())->x();
    // The leading :: selects the free function; the plain name would find this method. The limit
    // stays 2 pixels short of Exit: with Exit at x = 949 the row may reach 947.
    const ToolbarRowFit fit = ::FitToolbarRow(widths, left, exitButton->x() - 2, kButtonGap, Scaled(kChevronWidth));
    QVector<QToolButton*> hidden;
    for (int i = 0; i < row.size(); ++i) {
        QToolButton* button = m_toolbar.value(row[i]);
        button->setGeometry(fit.lefts[i], button->y(), widths[i], button->height());
        // fit.count is the number of buttons that stay. With 12 buttons and a count of 9, indexes
        // 0 to 8 remain and 9 to 11 go to the chevron. Hidden buttons still receive a geometry, so
        // fit.lefts needs an entry for every button.
        HideItem(row[i], !shown || i >= fit.count);
        if (i >= fit.count)
            hidden << button;
    }
    QToolButton* chevron = m_overflow->Button();
    // A negative chevronLeft means that no place was assigned, so the chevron keeps its old
    // geometry.
    if (fit.chevronLeft >= 0)
        chevron->setGeometry(fit.chevronLeft, exitButton->y(), Scaled(kChevronWidth), exitButton->height());
    m_overflow->SetHiddenButtons(hidden);
    HideItem(ToolbarOverflowId, !shown || hidden.isEmpty());
    HideItem(Cmd::Exit, !shown);
}

// Switches the panel and gives its space to the list and bookshelf, or takes it back.
// UpdateLinkButtons follows HideGroup because showing the group does not consider which links the
// current movie has. The link and loan controls are placed after ArrangeLayout, in the same order
// as on a resize.
void MainDialog::OnToggleDetails()
{
    AppSettings& settings = Settings();
    settings.ShowMovieDetails = settings.ShowMovieDetails ? 0 : 1;
    const bool shown = settings.ShowMovieDetails != 0;
    const int height = shown ? -m_detailsHeight : -m_collapsedHeight;
    SetItemHeight(BookshelfId, height);
    SetItemHeight(ListId, height);
    HideGroup(1, !shown);
    m_detailsToggle->SetToggled(shown ? 1 : 0);
    UpdateLinkButtons(m_currentMovie);
    ArrangeLayout();
    ArrangeLinkButtons();
    ArrangeLoanControls();
    // The panel is painted by paintEvent rather than by a widget, so the window itself has to be
    // redrawn.
    update();
    RestartIdleTimer();
}

int MainDialog::CollapsedStripHeight() const
{
    const int toggle = m_detailsToggle ? m_detailsToggle->height() + 4 : 0;
    // The tallest of the three needs wins. With a toggle of 12 pixels (12 + 4 = 16), a text height
    // of 15 (15 + 6 = 21) and a scale of 1, the strip is 21 high. Before the toggle exists it
    // counts as 0.
    return std::max({Scaled(14), fontMetrics().height() + 6, toggle});
}

void MainDialog::SetDetailsShown(bool shown)
{
    // Stores the opposite on purpose, as OnToggleDetails flips it: for shown = true, 0 is written
    // here and becomes 1 there. The layout therefore runs again even if the panel already had the
    // wanted state.
    Settings().ShowMovieDetails = shown ? 0 : 1;
    OnToggleDetails();
}

void MainDialog::SetToolbarColours()
{
    const AppSettings& settings = Settings();
    const QString sheet = QStringLiteral(
                              "QToolButton { background: %1; color: %2; border: none; padding: 2px; }"
                              "QToolButton:hover { background: %3; }"
                              "QToolButton:disabled { color: #a0a8ad; }"
                              "QToolButton::menu-indicator { image: none; }")
                              .arg(ColourName(settings.BackgroundColor), ColourName(settings.TextColor),
                                   ColourName(settings.ToolbarButtonColor));
    for (QToolButton* button : std::as_const(m_toolbar))
        button->setStyleSheet(sheet);
    // The chevron is not in m_toolbar, so the loop does not reach it.
    m_overflow->Button()->setStyleSheet(sheet);
    update();
}

void MainDialog::LoadToolbarIcons()
{
    for (const ToolbarButtonEntry& entry : ToolbarButtons())
        SetToolbarIcon(entry.id, QString::fromUtf16(entry.iconFile), entry.iconResource);
}

void MainDialog::SetToolbarIcon(int buttonId, const QString& iconFile, int iconResource)
{
    // An id without a button is ignored. The skin is read at each call, so a changed skin shows
    // once the icons are loaded again.
    if (QToolButton* button = m_toolbar.value(buttonId))
        button->setIcon(ToolbarIcon(Settings().Skin, iconFile, iconResource));
}

// Sets the texts of the current language on title, buttons, column headers and menus. It may run
// before the window is initialised; then only the texts change and the fitting is left out.
void MainDialog::TranslateWindow()
{
    UpdateTitle();
    LanguageTable& table = LanguageTable::Instance();
    for (const ToolbarButtonEntry& entry : ToolbarButtons())
        if (QToolButton* button = m_toolbar.value(entry.id))
            table.TranslateControl(button, entry.textNumber);
    table.TranslateControl(m_historyButton, 1039);
    table.TranslateControl(m_loanButton, 1026);
    // Captions change widths: the row and the loan lines are fitted again.
    if (m_initialised) {
        FitToolbarRow();
        ArrangeLoanControls();
    }
    m_list->ListModel()->HeadersChanged();
    m_menus->Retranslate(StoreDatabaseNames());
}

void MainDialog::resizeEvent(QResizeEvent* event)
{
    // The base class comes first: it moves the anchored controls, and the fitting below starts
    // from their new places.
    CResizableDialog::resizeEvent(event);
    if (!m_initialised)
        return;
    if (!m_sizeRefreshPending)
        ShowCurrentMovie(true);
    FitToolbarRow();
    ArrangeLinkButtons();
    ArrangeLoanControls();
    // The columns follow the new width at once (the window system tells no
    // end of a resize here).
    if (event->size().width() != event->oldSize().width())
        FitColumnsToWidth();
    update();
}

// Paints from back to front: background, header band, search field, details panel. The band and
// the field are drawn only while their controls are visible.
void MainDialog::paintEvent(QPaintEvent*)
{
    const AppSettings& settings = Settings();
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromColorRef(static_cast<unsigned>(settings.BackgroundColor)));
    // The white band right of the header strip, with its dark bottom line.
    const QRect strip = m_caption->geometry();
    if (m_caption->isVisible()) {
        // QRect::right() is the last pixel inside. A header strip 774 wide ends at 773, so in a
        // window of 1024 the band starts at 774 and is 250 wide. Its height stops one row above
        // strip.bottom(), where the dark line goes.
        painter.fillRect(QRect(strip.right() + 1, 0, width() - strip.right() - 1, strip.bottom()), Qt::white);
        painter.setPen(QColor(105, 105, 105));
        painter.drawLine(strip.right() + 1, strip.bottom(), width() - 1, strip.bottom());
    }
    // The quick-search box sits in a rounded white field.
    if (m_quickSearch->isVisible()) {
        // The extra 28 pixels at the left hold the magnifier. The 22 at the right hold the clear
        // picture, which starts 2 pixels after the box and is 16 wide, leaving a margin of 4.
        const QRect box = m_quickSearch->geometry().adjusted(-28, -4, 22, 4);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(190, 196, 202));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 6, 6);
        // A magnifier in front of the box.
        painter.setPen(QPen(QColor(120, 130, 140), 2));
        painter.setBrush(Qt::NoBrush);
        const QPoint centre(box.left() + 12, box.center().y() - 2);
        painter.drawEllipse(centre, 5, 5);
        painter.drawLine(centre + QPoint(4, 4), centre + QPoint(8, 8));
    }
    // Gets the painter as it stands: after the search field was drawn, antialiasing, the
    // magnifier's pen and the empty brush are still set.
    PaintDetailsPanel(painter);
}

// Collects what the menus need for their check marks at the moment one opens. Most values come
// from the settings, but the filter comes from m_search, which must exist by then, and the results
// flag from the views.
ToolbarMenuState MainDialog::MenuState() const
{
    const AppSettings& settings = Settings();
    ToolbarMenuState state;
    state.currentFilter = m_search->CurrentFilter();
    state.resultsShown = Views().ShowResultRows;
    state.hideAdultContent = settings.HideAdultContent != 0;
    state.sortColumn = settings.SortColumn;
    state.sortDirection = settings.SortDirection;
    state.sortSecondaryColumn = settings.SortSecondaryColumn != 0;
    state.currentDatabase = settings.CurrentDatabase;
    state.useGroupsWhenSortingTitles = settings.UseGroupsWhenSortingTitles != 0;
    state.sortInGroupsMode = settings.SortInGroupsMode;
    return state;
}
