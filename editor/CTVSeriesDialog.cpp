/*
 * Lets the user view and edit the TV series of one movie record, import it from TheTVDB and match
 * it with the files of a folder. The caller uses the setters first, then exec(), which claims the
 * shared current series, loads it and fills the controls. Handlers change that shared series
 * directly and refresh the window through LoadFromSeries(), OnSeasonChanged() and
 * OnEpisodeChanged(), each of which leads to the next. Whether a control is usable is collected in
 * m_allowed and put into effect by ApplyEnabledStates(). OnOk() saves the series and fills
 * m_taken, the values meant for the caller.
 */
#include "editor/CTVSeriesDialog.h"
#include "editor/CTVSeriesDialogIds.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "platform/picture/ResourcePictures.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "scrapers/tvdb/TvdbSeriesImport.h"
#include "scraperviews/DialogResultPicker.h"
#include "ui/CCover.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"
#include "ui/FittingWidths.h"
#include "ui/MessagePump.h"
#include "ui/ProgressWindow.h"
#include "vocabulary/MediaTables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using namespace TVSeriesDialogIds;

// Controls a locked season disables (edits: made read-only).
constexpr int kLockSet[] = {IdRemoveSeason, IdSeenSeason,  IdSingleSeason, IdAddEpisode,   IdRemoveEpisode,
                            IdSeasonPoster, IdBrowseMedia, IdSeenEpisode,  IdEpisodeTitle, IdFirstAired,
                            IdEpisodeOverview, IdMediaFile, IdSeenDatePicker};
// Controls the read-only state disables.
constexpr int kReadOnlySet[] = {IdAddSeason, IdRemoveSeason, IdSingleSeason, IdComplete, IdSeenSeason,
                                IdSeenSeries, IdAddEpisode, IdRemoveEpisode, IdBrowseMedia, IdSeenEpisode,
                                IdImport, IdLanguage, IdSeasonPoster, IdScanFolder, IdStatus, IdChangeBanner,
                                IdYear, IdRuntime, IdOverview, IdEpisodeTitle, IdEpisodeOverview, IdFirstAired,
                                IdMediaFile, IdTvdbId, IdSeenDatePicker};
// Serves three purposes: the banner's height, both sides of the square logo, and the height taken
// off the window when the two are hidden.
constexpr int kBannerHeight = 140;
constexpr int kFullHeight = 760;
// Step numbers handed to RunAutoStep(). The waiting is done by QTimer::singleShot, so they are not
// ids of running timers.
constexpr int kTimerImport = 12345;
constexpr int kTimerScan = 12346;

bool Contains(const int* begin, const int* end, int id) { return std::find(begin, end, id) != end; }
template <std::size_t N> bool InSet(const int (&set)[N], int id) { return Contains(set, set + N, id); }

// Takes its text by value because replace() changes it in place: "a|b" becomes two lines, and the
// caller's stored string stays as it is.
QString FromStored(QString text) { return text.replace(QLatin1Char('|'), QStringLiteral("\r\n")); }

// Shows a stored text ("|" for line breaks) without it counting as the
// user's edit.
void ShowStoredText(QPlainTextEdit* edit, const QString& stored)
{
    // Holds back the edit's own signals, textChanged among them, while the text is replaced. The
    // document is a separate object with its own modified mark, which is why that mark is cleared
    // explicitly below.
    const QSignalBlocker block(edit);
    edit->setPlainText(FromStored(stored));
    edit->document()->setModified(false);
}

// "%0*d": two digits below 100, else four.
QString SeasonDigits(int number) { return QStringLiteral("%1").arg(number, number < 100 ? 2 : 4, 10, QLatin1Char('0')); }
}

// Keeps the claim on the current series as a member of the dialog. exec() creates it at its first
// call and the destructor deletes it, so it also covers the time after exec() returns in which the
// caller reads the results.
struct CTVSeriesDialog::Claim
{
    CurrentTVSeriesClaim claim{"TV series dialog"};
};

// The controls exist from here on, but without captions or data. Prepare() supplies both later, so
// the setters can be called in between.
CTVSeriesDialog::CTVSeriesDialog(QWidget* parent)
    : CTabbedDialog(parent), m_picker(std::make_shared<DialogResultPicker>())
{
    BuildControls();
}

// The delete has to stand in this source file, where Claim is a complete type. If exec() was never
// called the pointer is null and nothing happens.
CTVSeriesDialog::~CTVSeriesDialog() { delete m_claim; }

// The dialog works on the shared object and holds no copy, so a handler's change is visible at
// once to other code that uses the current series. OnOk() writes it to storage.
TVSeries& CTVSeriesDialog::Series() const { return CurrentTVSeries(); }

// A movie number of -1 means there is no stored series: Prepare() then loads nothing and OnOk()
// saves nothing. The index is the record's slot in the movie store, and it is checked against the
// slot count wherever it is used here.
void CTVSeriesDialog::SetMovie(int movieNumber, int movieIndex)
{
    m_movieNumber = movieNumber;
    m_movieIndex = movieIndex;
}

// "!" is the stored mark for a complete series. m_taken keeps the raw mark, so a cancelled dialog
// hands back what it was given, while m_ownedSeasons gets the readable text for display.
void CTVSeriesDialog::SetOwnedSeasons(const QString& text)
{
    m_taken.ownedSeasons = text;
    m_ownedSeasons = text;
    if (text == QLatin1String("!")) {
        m_ownedSeasons = GetText(SharedText::CompleteSeries);
        m_completeSeries = true;
    }
}

// Takes effect in Prepare(): a seen series marks its seasons and episodes as seen, and the last
// played date fills in for episodes that have no date of their own.
void CTVSeriesDialog::SetSeenState(bool seen, const QString& lastPlayed)
{
    m_seenSeries = seen;
    m_lastPlayed = lastPlayed;
}

// Creates the controls, lays them out and connects them, in that order. A control registered under
// an id can be found by GetDlgItem(), which TranslateTexts() and ApplyEnabledStates() rely on.
// Buttons without a member of their own are created in the layout part, so it must run before the
// connections that look them up.
void CTVSeriesDialog::BuildControls()
{
    const auto reg = [this](int id, QWidget* w) {
        RegisterControl(id, w);
        return w;
    };
    // reg() returns the pointer it was given, so casting back to the type just created is valid.
    // Each call makes a new widget: call these helpers once per id and use GetDlgItem()
    // afterwards.
    const auto button = [&](int id) { return static_cast<QPushButton*>(reg(id, new QPushButton(this))); };
    const auto check = [&](int id) { return static_cast<QCheckBox*>(reg(id, new QCheckBox(this))); };
    const auto edit = [&](int id) { return static_cast<QLineEdit*>(reg(id, new QLineEdit(this))); };
    const auto label = [&](int id) { return static_cast<QLabel*>(reg(id, new QLabel(this))); };

    m_banner = new CCover(this);
    reg(IdBanner, m_banner);
    m_banner->setFixedHeight(kBannerHeight);
    m_logo = button(IdLogo);
    m_logo->setFixedSize(kBannerHeight, kBannerHeight);
    m_logo->setCursor(Qt::PointingHandCursor);
    m_year = edit(IdYear);
    m_statusBox = static_cast<QComboBox*>(reg(IdStatus, new QComboBox(this)));
    m_episodeCount = label(IdEpisodeCount);
    m_runtime = edit(IdRuntime);
    m_tvdbId = edit(IdTvdbId);
    m_overview = static_cast<QPlainTextEdit*>(reg(IdOverview, new QPlainTextEdit(this)));
    m_overview->setMinimumHeight(60);
    m_import = button(IdImport);
    m_language = static_cast<QComboBox*>(reg(IdLanguage, new QComboBox(this)));
    m_cancelLanguages = button(IdCancelLanguages);
    m_cancelLanguages->setText(QStringLiteral("Cancel"));
    m_cancelLanguages->hide();
    m_complete = check(IdComplete);
    m_seenSeriesBox = check(IdSeenSeries);
    m_seasons = edit(IdSeasons);
    m_seasons->setReadOnly(true);
    m_seasonBox = static_cast<QComboBox*>(reg(IdSeasonCombo, new QComboBox(this)));
    m_lockSeason = check(IdLockSeason);
    m_seenSeason = check(IdSeenSeason);
    m_singleSeason = check(IdSingleSeason);
    m_singleHint = label(IdSingleHint);
    m_singleHint->setWordWrap(true);
    m_episodes = static_cast<QTreeWidget*>(reg(IdEpisodeList, new QTreeWidget(this)));
    m_episodes->setColumnCount(3);
    m_episodes->setRootIsDecorated(false);
    m_episodes->setAlternatingRowColors(true);
    m_episodes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_episodes->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_seasonPoster = new CCover(this);
    reg(IdPoster, m_seasonPoster);
    m_seasonPoster->setFixedSize(100, 140);
    m_episodeGroup = static_cast<QGroupBox*>(reg(IdEpisodeGroup, new QGroupBox(QStringLiteral("S00E00:"), this)));
    m_episodeTitle = edit(IdEpisodeTitle);
    m_firstAired = edit(IdFirstAired);
    m_episodeOverview = static_cast<QPlainTextEdit*>(reg(IdEpisodeOverview, new QPlainTextEdit(this)));
    m_episodeOverview->setMinimumHeight(60);
    m_mediaFile = edit(IdMediaFile);
    m_seenEpisode = check(IdSeenEpisode);
    m_seenDate = edit(IdSeenDate);
    m_seenDate->setReadOnly(true);
    m_seenDate->setMinimumWidth(LineEditWidthFor(*m_seenDate, LongDateSamples()));
    m_seenDatePicker = static_cast<QDateEdit*>(reg(IdSeenDatePicker, new QDateEdit(this)));
    m_seenDatePicker->setCalendarPopup(true);

    // Series block.
    auto* series = new QGridLayout;
    int row = 0;
    // Uses the current value of row, captured by reference, so ++row moves the following calls one
    // line down. The label goes to col and the field to its right: with col 2 the status label is
    // in column 2 and its box in column 3.
    const auto labelled = [&](int labelId, QWidget* field, int col = 0) {
        series->addWidget(label(labelId), row, col);
        series->addWidget(field, row, col + 1);
    };
    labelled(1030, m_year);
    labelled(1185, m_statusBox, 2);
    ++row;
    labelled(1217, m_episodeCount);
    labelled(1136, m_runtime, 2);
    series->addWidget(label(1137), row, 4);
    ++row;
    labelled(65003, m_tvdbId);
    series->addWidget(m_import, row, 2, 1, 3);
    ++row;
    series->addWidget(label(1089), row, 0);
    // The combo shares one grid cell with the Cancel button, which is hidden except while the
    // language list loads. The combo takes the whole width when the button is gone.
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(m_language, 1);
    languageRow->addWidget(m_cancelLanguages);
    series->addLayout(languageRow, row, 1);
    series->addWidget(m_complete, row, 2);
    series->addWidget(m_seenSeriesBox, row, 3, 1, 2);
    ++row;
    series->addWidget(label(1143), row, 0, Qt::AlignTop);
    series->addWidget(m_overview, row, 1, 1, 4);
    ++row;
    labelled(1524, m_seasons);

    auto* seasonRow = new QHBoxLayout;
    seasonRow->addWidget(label(1216));
    seasonRow->addWidget(m_seasonBox);
    seasonRow->addWidget(m_lockSeason);
    seasonRow->addWidget(m_seenSeason);
    seasonRow->addWidget(m_singleSeason);
    seasonRow->addWidget(button(IdAddSeason));
    seasonRow->addWidget(button(IdRemoveSeason));
    seasonRow->addStretch();

    auto* episodeButtons = new QGridLayout;
    const int buttonIds[] = {IdAddEpisode, IdRemoveEpisode, IdPlayEpisode, IdPlaySeason,
                             IdSeasonPoster, IdChangeBanner, IdScanFolder, IdRemoveMissing};
    // Fills two columns row by row: index 5, Change Banner, goes to row 5 / 2 = 2 and column 5 % 2
    // = 1. The limit of 8 must match the number of ids in buttonIds.
    for (int i = 0; i < 8; ++i)
        episodeButtons->addWidget(button(buttonIds[i]), i / 2, i % 2);

    auto* details = new QGridLayout(m_episodeGroup);
    details->addWidget(label(1032), 0, 0);
    details->addWidget(m_episodeTitle, 0, 1, 1, 2);
    details->addWidget(label(1033), 1, 0);
    details->addWidget(m_firstAired, 1, 1, 1, 2);
    details->addWidget(label(1141), 2, 0, Qt::AlignTop);
    details->addWidget(m_episodeOverview, 2, 1, 1, 2);
    details->addWidget(label(1138), 3, 0);
    details->addWidget(m_mediaFile, 3, 1);
    details->addWidget(button(IdBrowseMedia), 3, 2);
    details->addWidget(m_seenEpisode, 4, 0);
    details->addWidget(m_seenDate, 4, 1);
    details->addWidget(m_seenDatePicker, 4, 2);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_episodes, 4);
    auto* posterColumn = new QVBoxLayout;
    posterColumn->addWidget(m_seasonPoster);
    posterColumn->addLayout(episodeButtons);
    posterColumn->addStretch();
    middle->addLayout(posterColumn);
    middle->addWidget(m_episodeGroup, 3);

    auto* top = new QHBoxLayout;
    top->addWidget(m_banner, 1);
    top->addWidget(m_logo);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_singleHint, 1);
    bottom->addWidget(button(IdOk));
    // Has no id and is not registered, so its caption stays fixed and the enabled rules never
    // reach it: the dialog can be cancelled in the read-only state too.
    auto* cancel = new QPushButton(this);
    cancel->setText(QStringLiteral("Cancel"));
    bottom->addWidget(cancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(series);
    root->addLayout(seasonRow);
    root->addLayout(middle, 1);
    root->addLayout(bottom);
    resize(980, kFullHeight);

    connect(m_seasonBox, &QComboBox::currentIndexChanged, this, [this] { OnSeasonChanged(); });
    // Clearing and refilling the list moves the current item. m_listUpdating keeps those moves
    // from running the episode handler on a half-filled list.
    connect(m_episodes, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_listUpdating)
            OnEpisodeChanged();
    });
    // clicked is sent for the user's clicks and not for setChecked(), so showing another season's
    // lock state does not come back here as a change.
    connect(m_lockSeason, &QCheckBox::clicked, this, [this] { OnLockSeason(); });
    connect(m_complete, &QCheckBox::clicked, this, [this] { OnCompleteSeries(); });
    // The combo reports -1 when it has no entry, which is stored as status 0.
    connect(m_statusBox, &QComboBox::currentIndexChanged, this, [this](int i) { m_status = std::max(0, i); });
    // textEdited is sent for typing but not for setText(), so loading a series does not run this.
    // The caption follows the typed text before the series itself has the id.
    connect(m_tvdbId, &QLineEdit::textEdited, this, [this](const QString& t) { SetImportCaption(!t.isEmpty(), true); });
    connect(m_import, &QPushButton::clicked, this, [this] { ImportFromTheTVDB(); });
    connect(static_cast<QPushButton*>(GetDlgItem(IdScanFolder)), &QPushButton::clicked, this,
            [this] { ScanFolderForEpisodes(false); });
    connect(static_cast<QPushButton*>(GetDlgItem(IdRemoveMissing)), &QPushButton::clicked, this,
            [this] { OnRemoveMissingEpisodes(); });
    connect(static_cast<QPushButton*>(GetDlgItem(IdOk)), &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cancelLanguages, &QPushButton::clicked, this, [this] { m_languageFetch.Cancel(); });
    ConnectCommands();
}

void CTVSeriesDialog::TranslateTexts()
{
    // Each control's text from the text table; an empty entry keeps the
    // window's own English caption.
    struct Caption
    {
        int id;
        int number;
        const char* english;
    };
    const Caption captions[] = {
        {IdOk, 6114, "Ok"}, {1030, 1012, "Year:"}, {1185, 3214, "Status:"},
        {1217, 6126, "Number of Episodes:"}, {1136, 6101, "Runtime:"}, {1137, 1025, "minutes"},
        {65003, 6139, "TheTVDB Id:"}, {1143, 6102, "Overview:"}, {1089, 6104, "Preferred Language:"},
        {IdComplete, 1074, "Complete Series"}, {IdSeenSeries, 6131, "Seen Series"}, {1524, 3245, "Seasons:"},
        {1216, 1046, "Season:"}, {IdLockSeason, 6137, "Lock Season"}, {IdSeenSeason, 6130, "Seen Season"},
        {IdSingleSeason, 6116, "Single Season"},
        {IdSingleHint, 6117, "(The currently selected season will be used as single season)"},
        {IdAddSeason, 6105, "Add Season"}, {IdRemoveSeason, 6106, "Remove Season"},
        {IdAddEpisode, 6110, "Add Episode"}, {IdRemoveEpisode, 6111, "Remove Episode"},
        {IdPlayEpisode, 6109, "Play Episode"}, {IdPlaySeason, 6136, "Play Season"},
        {IdSeasonPoster, 6112, "Change Season Poster"}, {IdChangeBanner, 6135, "Change Banner"},
        {IdScanFolder, 6122, "Scan Folder for Episodes"}, {IdRemoveMissing, 6141, "Remove missing Episodes"},
        {1032, 6108, "Title:"}, {1033, 6121, "First Aired:"}, {1141, 6102, "Overview:"}, {1138, 6113, "Media File:"},
    };
    // Buttons and check boxes share QAbstractButton, so one cast covers both. An id that finds no
    // widget, or a widget of another kind, is passed over.
    for (const Caption& c : captions) {
        QString text = GetText(c.number);
        if (text.isEmpty())
            text = QString::fromLatin1(c.english);
        QWidget* w = GetDlgItem(c.id);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
    }
    static_cast<QPushButton*>(GetDlgItem(IdBrowseMedia))->setText(QStringLiteral("..."));
    m_seenEpisode->setText(GetText(SharedText::SeenLabel, true));
    m_episodes->setHeaderLabels({GetText(6107), GetText(6108), GetText(SharedText::SeenLabel)});
    UpdateCaption();
}

// Uses whatever m_yearText holds at the moment. LoadFromSeries() therefore calls it again after
// taking over the loaded year range.
void CTVSeriesDialog::UpdateCaption()
{
    QString caption = GetText(6100) + QStringLiteral(": ") + m_seriesTitle;
    if (!m_yearText.isEmpty())
        caption += QStringLiteral(" (") + m_yearText + QLatin1Char(')');
    setWindowTitle(caption);
}

void CTVSeriesDialog::FitToScreenHeight(int availableHeight)
{
    // With 767 pixels available the banner and logo are hidden and the window becomes 760 - 140 =
    // 620 high; with 768 it keeps 760.
    const bool compact = availableHeight < 768;
    m_banner->setVisible(!compact);
    m_logo->setVisible(!compact);
    // Makes the layout take note of the hidden widgets now. Otherwise the old minimum height could
    // still be in force and hold the resize back.
    layout()->activate();
    resize(width(), compact ? kFullHeight - kBannerHeight : kFullHeight);
}

int CTVSeriesDialog::exec()
{
    if (!m_claim)
        m_claim = new Claim;
    // Without the claim the dialog must not touch the shared series, so it returns before
    // Prepare() loads anything into it.
    if (!m_claim->claim.Held())
        return QDialog::Rejected;
    Prepare();
    // Mode 1 imports, then scans and closes with OK; mode 2 scans and closes; mode 3 only imports
    // and stays open. The timers fire once the dialog's event loop runs, so the steps work in an
    // open window.
    if (m_autoRunMode == 1 || m_autoRunMode == 3)
        QTimer::singleShot(50, this, [this] { RunAutoStep(kTimerImport); });
    else if (m_autoRunMode == 2)
        QTimer::singleShot(50, this, [this] { RunAutoStep(kTimerScan); });
    return CTabbedDialog::exec();
}

// Both accept() and reject() end here, so a running language fetch is stopped whichever way the
// dialog closes. The combo then gets the known languages in place of its loading text.
void CTVSeriesDialog::done(int result)
{
    if (m_languageFetch.IsRunning()) {
        m_languageFetch.Stop();
        ShowLanguagesWaiting(false);
        ShowTvdbLanguages(*m_language);
    }
    CTabbedDialog::done(result);
}

// Runs once, so the setters must be called before it and a second exec() does not load the series
// again. LoadFromSeries() has to come before SelectFirstUnseen(), which searches the season combo
// that it fills.
void CTVSeriesDialog::Prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    if (QScreen* s = screen())
        FitToScreenHeight(s->availableGeometry().height());
    Picture placeholder;
    if (LoadResourcePicture(QStringLiteral("IDJ_BANNER"), placeholder))
        m_banner->SetImage(placeholder);
    m_banner->SetDisplayMode(2);
    m_seasonPoster->SetDisplayMode(2);

    TVSeries& series = Series();
    if (m_movieNumber != -1) {
        series.movieNumber = m_movieNumber;
        series.Load(m_movieNumber);
        // The record's seen state overrides what was stored per season and episode. Seen dates
        // already present are kept; only empty ones take the last played date.
        if (m_seenSeries) {
            series.seen = true;
            for (int s = 0; s < series.GetSeasonCount(); ++s) {
                TVSeason* season = series.GetSeason(s);
                season->seen = true;
                for (int e = 0; e < season->GetEpisodeCount(); ++e) {
                    TVEpisode* episode = season->GetEpisode(e);
                    episode->seen = true;
                    if (episode->seenDate.isEmpty())
                        episode->seenDate = m_lastPlayed;
                }
            }
        }
    }
    // Until OK the caller keeps its own values, with the loaded counts.
    m_taken.episodeCount = series.GetEpisodeTotal();
    // Every episode counts with the series' runtime: 24 episodes of 45 minutes give 1080.
    m_taken.totalRuntime = series.GetEpisodeTotal() * series.runtime;

    TranslateTexts();
    LoadFromSeries();
    SelectFirstUnseen();
    FillLanguages();
    {
        // Filling the combo must not overwrite the caller's status.
        const QSignalBlocker block(m_statusBox);
        m_statusBox->clear();
        for (int status = 0; status <= 4; ++status)
            m_statusBox->addItem(GetText(SeriesStatusTexts.textBase + status));
        // Entries are added in status order, so an entry's index is the status value. An m_status
        // outside 0 to 4 shows the nearest entry but keeps its own value, as the handler is
        // blocked here: 7 shows entry 4 and stays 7.
        m_statusBox->setCurrentIndex(std::clamp(m_status, 0, 4));
    }
    m_seasonsText = m_ownedSeasons;
    m_complete->setChecked(m_completeSeries);
    m_seenSeriesBox->setChecked(m_seenSeries);
    UpdateButtons();
    // LoadFromSeries() wrote the seasons text before the Complete Series box was set. This second
    // call is what shows a complete series as such.
    UpdateSeasonsText();
}

// Fetches the list in the background only when none is held yet and the client is configured, so
// the dialog opens without waiting for the network. In the other cases the combo is filled at once
// from what is known.
void CTVSeriesDialog::FillLanguages()
{
    if (TVDbLanguageIds().isEmpty() && TVDbClient::IsConfigured()) {
        ShowLanguagesWaiting(true);
        m_languageFetch.Start(this, [this] {
            ShowLanguagesWaiting(false);
            ShowTvdbLanguages(*m_language);
        });
        return;
    }
    ShowTvdbLanguages(*m_language);
}

// Ending the wait does not remove the loading entry from the combo. The callers follow up with
// ShowTvdbLanguages(), which has to come after this call.
void CTVSeriesDialog::ShowLanguagesWaiting(bool waiting)
{
    if (waiting) {
        m_language->clear();
        m_language->addItem(GetText(SharedText::Loading));
    }
    m_cancelLanguages->setVisible(waiting);
    // The combo's rule: nothing to choose while the languages load.
    m_allowed[IdLanguage] = !waiting;
    ApplyEnabledStates();
}

// Brings the whole window in line with the series. It is also the way to refresh after an import
// or a removal, when the season indices kept in the combo may no longer fit.
void CTVSeriesDialog::LoadFromSeries()
{
    TVSeries& series = Series();
    {
        // The first item inserted into an empty combo becomes current and would run the season
        // handler before the combo is full. The handler is called once below instead.
        const QSignalBlocker block(m_seasonBox);
        m_seasonBox->clear();
        for (int s = 0; s < series.GetSeasonCount(); ++s)
            InsertSeasonItem(series.GetSeason(s)->name, s);
        // Prefers season "01" to whatever sorts first: with "00", "01" and "02" the window opens
        // on "01". Without a "01" the first entry is taken, and an empty combo gets -1.
        const int first = m_seasonBox->findText(QStringLiteral("01"));
        m_seasonBox->setCurrentIndex(first >= 0 ? first : (m_seasonBox->count() ? 0 : -1));
    }
    UpdateSeasonsText();
    OnSeasonChanged();
    // A series without a banner leaves the picture already on show, at first the placeholder from
    // Prepare().
    if (series.Banner().IsValid())
        m_banner->SetImage(series.Banner());
    m_singleSeason->setChecked(series.singleSeason);
    ShowStoredText(m_overview, series.overview);
    m_yearText = series.yearRange;
    m_year->setText(m_yearText);
    m_tvdbId->setText(series.tvdbId);
    UpdateCaption();
    m_runtime->setText(QString::number(series.runtime));
    m_episodeCount->setText(QString::number(series.GetEpisodeTotal()));
    SetImportCaption(!series.tvdbId.isEmpty(), true);
    ApplyEnabledStates();
}

// The combo is sorted by name, so a position in it need not be the season's index in the series;
// the index is kept as the item's data. Returns null when nothing is selected, which callers must
// check.
TVSeason* CTVSeriesDialog::SelectedSeason() const
{
    if (m_seasonBox->currentIndex() < 0)
        return nullptr;
    return Series().GetSeason(m_seasonBox->currentData().toInt());
}

// Returns -1 when no row is current. OnEpisodeChanged() and UpdateButtons() pass that on to
// GetEpisode() and then test the episode for null.
int CTVSeriesDialog::SelectedEpisodeRow() const
{
    QTreeWidgetItem* item = m_episodes->currentItem();
    return item ? m_episodes->indexOfTopLevelItem(item) : -1;
}

void CTVSeriesDialog::OnSeasonChanged()
{
    TVSeason* season = SelectedSeason();
    if (!season) {
        m_episodes->clear();
        OnEpisodeChanged();
        return;
    }
    m_seenSeason->setChecked(season->seen);
    m_lockSeason->setChecked(season->locked);
    Picture poster = season->Poster();
    // A season without a poster of its own shows the placeholder. It goes into the local picture
    // only, so the season stays without one.
    if (!poster.IsValid())
        LoadResourcePicture(QStringLiteral("IDJ_THUMBNAIL"), poster);
    m_seasonPoster->SetImage(poster);
    m_listUpdating = true;
    m_episodes->clear();
    for (int e = 0; e < season->GetEpisodeCount(); ++e) {
        const TVEpisode* episode = season->GetEpisode(e);
        auto* item = new QTreeWidgetItem(m_episodes);
        // The number is the row's position plus one, padded to two digits: the first episode shows
        // as 01.
        item->setText(0, QStringLiteral("  %1").arg(e + 1, 2, 10, QLatin1Char('0')));
        item->setText(1, QStringLiteral("  ") + episode->title);
        item->setToolTip(1, episode->title);
        item->setText(2, QStringLiteral("  ") + FormatDateText(episode->seenDate, false));
    }
    m_listUpdating = false;
    if (m_episodes->topLevelItemCount())
        m_episodes->setCurrentItem(m_episodes->topLevelItem(0));
    // Selecting the first row may already have run this through the signal. With an empty list no
    // row is selected, and this call is what clears the details.
    OnEpisodeChanged();
    SetColumnWidths();
    // The box was set from this season above, so writing it back changes nothing. The call is
    // there to apply the season's lock to the controls.
    OnLockSeason();
}

// Keeps the combo in name order regardless of case, provided it was sorted before; an equal name
// goes after those present. Inserting "02" between "01" and "03" passes "01", stops at "03" and
// returns 1.
int CTVSeriesDialog::InsertSeasonItem(const QString& name, int seasonIndex)
{
    int at = 0;
    while (at < m_seasonBox->count() && QString::compare(m_seasonBox->itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    m_seasonBox->insertItem(at, name, seasonIndex);
    return at;
}

void CTVSeriesDialog::SetColumnWidths()
{
    // Every column as wide as its texts in the list's font: a list narrower
    // than its texts scrolls sideways rather than cut a title or a date.
    QHeaderView* header = m_episodes->header();
    // A tree's header stretches its last column by default, which would override the content width
    // of the date column.
    header->setStretchLastSection(false);
    for (int column = 0; column < 3; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void CTVSeriesDialog::OnEpisodeChanged()
{
    TVSeason* season = SelectedSeason();
    const int row = SelectedEpisodeRow();
    // The list is filled in episode order, so the row number is also the episode's index in the
    // season.
    const TVEpisode* episode = season ? season->GetEpisode(row) : nullptr;
    if (!episode) {
        for (QLineEdit* e : {m_episodeTitle, m_firstAired, m_mediaFile, m_seenDate})
            e->clear();
        ShowStoredText(m_episodeOverview, QString());
        m_episodeGroup->setTitle(QString());
        m_seenEpisode->setChecked(false);
    } else {
        // The season's own number is used, but the episode's position: season 1 with row 2
        // selected gives "S01E03: ".
        m_episodeGroup->setTitle(QStringLiteral("S%1E%2: ").arg(SeasonDigits(season->number))
                                     .arg(row + 1, 2, 10, QLatin1Char('0')));
        m_episodeTitle->setText(episode->title);
        ShowStoredText(m_episodeOverview, episode->overview);
        m_firstAired->setText(episode->firstAired);
        m_mediaFile->setText(episode->mediaFile);
        // Puts the cursor at the end, so that a path too long for the field shows its file name
        // rather than its beginning.
        m_mediaFile->end(false);
        m_seenEpisode->setChecked(episode->seen);
        m_seenDate->setText(FormatDateText(episode->seenDate, false));
        const QDate seenOn = DateFromYmdText(episode->seenDate);
        // Without the block, moving the picker would send dateChanged as though the user had
        // picked a day. An episode without a valid date makes the picker start at today, while the
        // text field beside it shows the stored date.
        const QSignalBlocker block(m_seenDatePicker);
        m_seenDatePicker->setDate(seenOn.isValid() ? seenOn : DateFromYmdText(GetTodayText(false)));
    }
    UpdateButtons();
}

// Goes through the seasons in the series' own order, not the combo's. If everything has been seen,
// the selection made by LoadFromSeries() stays.
void CTVSeriesDialog::SelectFirstUnseen()
{
    TVSeries& series = Series();
    for (int s = 0; s < series.GetSeasonCount(); ++s) {
        TVSeason* season = series.GetSeason(s);
        for (int e = 0; e < season->GetEpisodeCount(); ++e) {
            if (season->GetEpisode(e)->seen)
                continue;
            m_seasonBox->setCurrentIndex(m_seasonBox->findData(s)); // runs the season handler
            // setCurrentIndex() sends no signal when that season is already selected, so the list
            // is rebuilt explicitly before row e is chosen in it.
            OnSeasonChanged();
            m_episodes->setCurrentItem(m_episodes->topLevelItem(e));
            return;
        }
    }
}

// Gives a range without regard to gaps: seasons 0, 1 and 3 give "01-03", season 2 alone gives
// "02", and season 0 alone gives the specials text. m_seasonsText is what OnOk() hands over unless
// the series is complete.
void CTVSeriesDialog::UpdateSeasonsText()
{
    TVSeries& series = Series();
    QString text;
    if (series.GetSeasonCount() == 0)
        text.clear();
    else if (m_complete->isChecked() || (!m_prepared && m_completeSeries))
        text = GetText(SharedText::CompleteSeries);
    else if (series.GetSeasonCount() == 1 && series.GetSeason(0)->number == 0)
        text = GetText(SharedText::Specials);
    else {
        // -1 means that no numbered season has been met yet. Season 0 is skipped so that it does
        // not become the lower end, and if only such seasons exist the text stays empty.
        int low = -1, high = -1;
        for (int s = 0; s < series.GetSeasonCount(); ++s) {
            const int n = series.GetSeason(s)->number;
            if (n == 0)
                continue;
            low = low < 0 ? n : std::min(low, n);
            high = std::max(high, n);
        }
        if (low > 0) {
            text = SeasonDigits(low);
            if (high != low)
                text += QLatin1Char('-') + SeasonDigits(high);
        }
    }
    m_seasonsText = text;
    m_seasons->setText(text);
}

// forUpdate decides first; editChanged only chooses between the two captions used when there is no
// id.
void CTVSeriesDialog::SetImportCaption(bool forUpdate, bool editChanged)
{
    m_import->setText(GetText(forUpdate ? 6115 : (editChanged ? 6140 : 6103)));
}

// Only records the rules in m_allowed; the lock and the read-only state are added by
// ApplyEnabledStates(). Without a selected season it returns early and the earlier rules stay in
// force.
void CTVSeriesDialog::UpdateButtons()
{
    TVSeason* season = SelectedSeason();
    if (!season)
        return;
    const TVEpisode* episode = season->GetEpisode(SelectedEpisodeRow());
    // Play Season needs just one episode with a media file, not a file for every episode.
    bool anyFile = false;
    for (int e = 0; e < season->GetEpisodeCount(); ++e)
        anyFile = anyFile || !season->GetEpisode(e)->mediaFile.isEmpty();
    const bool hasSeasons = Series().GetSeasonCount() > 0;
    m_allowed[IdPlayEpisode] = episode && !episode->mediaFile.isEmpty();
    m_allowed[IdPlaySeason] = anyFile;
    m_allowed[IdScanFolder] = hasSeasons;
    m_allowed[IdSingleSeason] = hasSeasons;
    m_allowed[IdRemoveSeason] = true;
    m_allowed[IdAddEpisode] = true;
    for (int id : {IdRemoveEpisode, IdBrowseMedia, IdSeasonPoster})
        m_allowed[id] = episode != nullptr;
    SetImportCaption(!Series().tvdbId.isEmpty(), false);
    ApplyEnabledStates();
}

void CTVSeriesDialog::OnLockSeason()
{
    if (TVSeason* season = SelectedSeason())
        season->locked = m_lockSeason->isChecked();
    ApplyEnabledStates();
}

void CTVSeriesDialog::OnCompleteSeries()
{
    m_completeSeries = m_complete->isChecked();
    if (m_completeSeries)
        UpdateButtons();
    UpdateSeasonsText();
}

void CTVSeriesDialog::ApplyEnabledStates()
{
    const TVSeason* season = SelectedSeason();
    const bool locked = season && season->locked;
    // Single Season permits one season, so Add Season is barred as soon as one exists. With none
    // yet it stays usable even when the box is ticked.
    m_allowed[IdAddSeason] = !(m_singleSeason->isChecked() && Series().GetSeasonCount() > 0);
    m_singleHint->setVisible(!m_singleSeason->isChecked());
    const auto apply = [&](int id) {
        QWidget* w = GetDlgItem(id);
        if (!w)
            return;
        const auto rule = m_allowed.find(id);
        // A control without a rule counts as allowed. Looking it up with find() matters, since the
        // map's [] would add a missing entry as false. The read-only state and the lock can only
        // switch a control off, never back on.
        bool on = rule == m_allowed.end() || rule->second;
        if (m_readOnly && InSet(kReadOnlySet, id))
            on = false;
        if (locked && InSet(kLockSet, id))
            on = false;
        // Text fields become read-only rather than disabled, so their text can still be selected
        // and copied.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(!on);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            t->setReadOnly(!on);
        else
            w->setEnabled(on);
    };
    // The lock set has no loop of its own because its ids are all in kReadOnlySet as well. An id
    // added to kLockSet alone would never be applied. The Lock Season box is in neither set, so a
    // locked season can be unlocked again.
    for (int id : kReadOnlySet)
        apply(id);
    for (int id : {IdPlayEpisode, IdPlaySeason, IdRemoveMissing})
        apply(id);
}

// Passes the seen state to the store at once, without waiting for OK. A record without a valid
// slot is passed over.
void CTVSeriesDialog::SyncWatchedState()
{
    if (m_movieIndex >= 0 && m_movieIndex < Store().SlotCount())
        SetWatchedState(m_movieIndex, m_seenSeries);
}

void CTVSeriesDialog::ImportFromTheTVDB()
{
    TvdbSeriesImportInput input;
    input.tvdbId = m_tvdbId->text().trimmed();
    input.imdbId = m_imdbId;
    input.seriesTitle = m_seriesTitle;
    input.year = m_yearText;
    input.movieNumber = m_movieNumber;
    const int languageId = Settings().TVDBLanguageId;
    // Without either id the series is searched by its title.
    if (input.tvdbId.isEmpty() && input.imdbId.isEmpty() && input.seriesTitle.trimmed().isEmpty()) {
        ShowFancyMessageBoxById(6132, FancyButtonsOk | FancyIconError);
        return;
    }
    // A language list still loading gives way: the import fetches the list
    // itself, under its own Abort, to know the preferred language's code.
    m_languageFetch.Stop();
    // The worker alone touches the series until it ends; the dialog takes
    // no input meanwhile, but the progress window's Abort button ends the
    // import's transfers.
    setEnabled(false);
    CImportingProgressDialog progress(this);
    progress.SetImage(QStringLiteral("IDP_THETVDB_LOGO"), 100);
    progress.KeepAbortButton();
    progress.Open(this, GetText(6129));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TvdbSeriesImportOutcome outcome;
    TVDbClient client(Series());
    client.SetStopFlag(progress.AbortFlag());
    client.SetResultPicker(m_picker);
    // The worker uses locals of this method by reference, so the call must not return before the
    // worker has ended. The languages are fetched first because the preferred language's code is
    // looked up in that list.
    RunWorkerWhilePumping([&] {
        client.FetchLanguages();
        input.language = TVDbLanguageAbbreviation(languageId);
        // The progress window takes its lines from the worker itself.
        outcome = ImportSeriesFromTvdb(client, Series(), input,
                                       [&progress](int text) { progress.AddLineById(text); });
    });
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    // After an abort no error is shown, since the user ended the import.
    if (outcome.failureText && !progress.IsAborted())
        ShowFancyMessageBoxById(outcome.failureText, FancyButtonsOk | FancyIconError);
    // Keeps the progress window up a little longer, still responding, so that its last lines can
    // be read.
    PumpMessagesFor(m_importPause);
    progress.DestroyWindow();
    if (outcome.detailsRead) {
        m_status = outcome.statusIndex;
        // The signal is not blocked here: when the entry changes, the handler stores the clamped
        // index as m_status.
        m_statusBox->setCurrentIndex(std::clamp(m_status, 0, 4));
    }
    // The import may have brought other seasons, so the complete mark is dropped. This must come
    // before LoadFromSeries(), which works out the seasons text from the box.
    m_completeSeries = false;
    m_complete->setChecked(false);
    // The fetch stopped above may have left the loading entry and its Cancel button on show, so
    // the combo is filled again after a failed import too.
    ShowLanguagesWaiting(false);
    ShowTvdbLanguages(*m_language);
    LoadFromSeries();
}

void CTVSeriesDialog::ScanFolderForEpisodes(bool autoScan)
{
    // An automatic scan uses the location already set and shows no result messages. Otherwise the
    // user chooses the folder, starting from the record's stored location, and an empty choice
    // ends the scan without changes.
    QString folder = m_location;
    if (!autoScan) {
        QString start;
        if (m_movieIndex >= 0 && m_movieIndex < Store().SlotCount())
            start = Store().location[m_movieIndex];
        folder = ChooseFolderToRead(this, QString(), start);
        if (folder.isEmpty())
            return;
    }
    UpdateSettings([&folder](AppSettings& s) { s.BrowseHD = folder; });
    const bool portable = Settings().UseRelativePathsForPlayingMovies != 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EpisodeScanResult result = ScanEpisodeFolder(Series(), folder, portable);
    QApplication::restoreOverrideCursor();
    m_matchedFiles = result.matchedFiles;
    // Episodes of a season just found have not been watched, so the series no longer counts as
    // seen as a whole.
    if (result.newSeasonFound) {
        m_seenSeries = false;
        m_seenSeriesBox->setChecked(false);
        SyncWatchedState();
    }
    // The scan may have given the selected episode a media file, so its details and the play
    // buttons are refreshed.
    OnEpisodeChanged();
    // Location and size are taken over only when a file matched, so a fruitless scan leaves the
    // earlier values. They reach the caller through m_taken when OK succeeds.
    if (m_matchedFiles > 0) {
        m_location = portable ? ToPortablePath(folder) : folder;
        m_fileSizeMB = static_cast<int>(GetFolderSize(folder, true));
        m_locationScanned = true;
        if (!autoScan)
            ShowFancyMessageBox(GetText(6124).replace(QStringLiteral("%d"), QString::number(m_matchedFiles)), FancyButtonsOk | FancyIconInformation);
    } else if (!autoScan) {
        ShowFancyMessageBoxById(6125, FancyButtonsOk | FancyIconExclamation);
    }
}

void CTVSeriesDialog::OnRemoveMissingEpisodes()
{
    RemoveMissingEpisodes(Series());
    // Episodes may be gone, so the combo's indices and the list's rows are rebuilt before anything
    // uses them again.
    LoadFromSeries();
}

// The import step starts the scan through a new timer in mode 1 and otherwise leaves the dialog
// open. The scan step ends with OnOk(), so the dialog closes by itself unless saving fails.
void CTVSeriesDialog::RunAutoStep(int step)
{
    if (step == kTimerImport) {
        ImportFromTheTVDB();
        if (m_autoRunMode == 1)
            QTimer::singleShot(50, this, [this] { RunAutoStep(kTimerScan); });
        return;
    }
    ScanFolderForEpisodes(true);
    RemoveMissingEpisodes(Series());
    LoadFromSeries();
    OnOk();
}

void CTVSeriesDialog::OnOk()
{
    // Brings m_seasonsText up to date with the present seasons before it is handed over below.
    UpdateSeasonsText();
    TVSeries& series = Series();
    // Without a stored title there is no series file to write.
    if (m_movieNumber != -1 && !series.Save(m_movieNumber)) {
        // A failed save keeps the dialog open and returns before m_taken is touched, so the user
        // can try again or cancel with the caller's values intact.
        ShowFancyMessageBox(series.LastError(), FancyButtonsOk | FancyIconError);
        return;
    }
    // Writes the same "!" mark that SetOwnedSeasons() reads, not the translated text shown in the
    // window.
    m_taken.ownedSeasons = m_complete->isChecked() ? QStringLiteral("!") : m_seasonsText;
    m_taken.status = m_status;
    m_taken.episodeCount = series.GetEpisodeTotal();
    m_taken.totalRuntime = series.GetEpisodeTotal() * series.runtime;
    m_taken.locationScanned = m_locationScanned;
    m_taken.location = m_location;
    m_taken.fileSizeMB = m_fileSizeMB;
    // Comes last, so that the results are complete by the time exec() returns to the caller.
    accept();
}
