/*
 * Builds the startup page, fills it from the settings and writes the user's choices back by two
 * routes. The boxes listed in kStoredBoxes are loaded by OnInitPage and saved by StoreSettings.
 * The TV mode and sub folder boxes go through StoreDirectBoxes, which the three button commands
 * call before their own work. The folder lists exist twice, in the list widgets and in the
 * settings, and adding or removing changes both at the same position. A Scan Now overwrites scan
 * settings and emits a signal, so StoreSettings must run later to restore what the boxes say.
 */
#include "options/CStartupOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CStartupOptionsPage::IdStartupGroup, 1313}, {CStartupOptionsPage::IdUseLastSort, 1315},
    {CStartupOptionsPage::IdUseLastFilter, 5102}, {CStartupOptionsPage::IdCheckForUpdates, 1383},
    {CStartupOptionsPage::IdStartFullScreen, 5285}, {CStartupOptionsPage::IdScanForNewMedia, 5287},
    {CStartupOptionsPage::IdScanForRemovedMedia, 5290}, {CStartupOptionsPage::IdScanForMovedMedia, 5601},
    {CStartupOptionsPage::IdStartInTVMode, 5661}, {CStartupOptionsPage::IdScanForNewTVSeries, 5677},
    {CStartupOptionsPage::IdScanSubFolders, 4127}, {CStartupOptionsPage::IdScanForNewEpisodes, 5679},
    {CStartupOptionsPage::IdMovieFoldersLabel, 5288}, {CStartupOptionsPage::IdAddMovieFolder, 1069},
    {CStartupOptionsPage::IdRemoveMovieFolder, 1070}, {CStartupOptionsPage::IdScanMoviesNow, 5678},
    {CStartupOptionsPage::IdSeriesFoldersLabel, 5289}, {CStartupOptionsPage::IdAddSeriesFolder, 1069},
    {CStartupOptionsPage::IdRemoveSeriesFolder, 1070}, {CStartupOptionsPage::IdScanSeriesNow, 5678},
};

// The boxes that the page keeps until StoreSettings, with their settings.
struct StoredBox
{
    int id;
    int AppSettings::*setting;
};
// StartInTVMode and ScanSubFolders are not here because StoreDirectBoxes writes them. An entry
// added here is loaded and saved without further code, but its box must be created in the
// constructor.
const StoredBox kStoredBoxes[] = {
    {CStartupOptionsPage::IdUseLastSort, &AppSettings::UseLastSort},
    {CStartupOptionsPage::IdUseLastFilter, &AppSettings::UseLastFilter},
    {CStartupOptionsPage::IdCheckForUpdates, &AppSettings::CheckForUpdates},
    {CStartupOptionsPage::IdStartFullScreen, &AppSettings::StartFullScreen},
    {CStartupOptionsPage::IdScanForNewMedia, &AppSettings::ScanForNewMedia},
    {CStartupOptionsPage::IdScanForNewTVSeries, &AppSettings::ScanForNewTVSeries},
    {CStartupOptionsPage::IdScanForNewEpisodes, &AppSettings::ScanForNewEpisodes},
    {CStartupOptionsPage::IdScanForRemovedMedia, &AppSettings::ScanForRemovedMedia},
    {CStartupOptionsPage::IdScanForMovedMedia, &AppSettings::ScanForMovedMedia},
};

QString ChooseFolder(QWidget* parent, const QString& start)
{
    return ChooseFolderToRead(parent, QString(), start);
}

// Page geometry in dialog units.
constexpr int LeftX = 7;
constexpr int RightX = 240;
// Two lists of 220 units fit side by side: the left spans 7 to 227, the right 240 to 460, which is
// also the right edge of the group box above (7 + 453).
constexpr int ListWidth = 220;
constexpr int ListTop = 120;
constexpr int ListHeight = 110;
constexpr int ButtonTop = ListTop + ListHeight + 4;

} // namespace

// Creates the controls with English captions but no values. OnInitPage loads the values, and
// TranslateControls replaces the captions.
CStartupOptionsPage::CStartupOptionsPage(QWidget* parent) : COptionsPage(parent), m_chooseFolder(ChooseFolder)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Startup"));

    // lower() puts the frame beneath its sibling widgets, so it neither covers the check boxes nor
    // takes their clicks.
    Place(new QGroupBox(QStringLiteral("On startup:"), this), IdStartupGroup, 7, 7, 453, 90)->lower();
    AddCheck(IdUseLastSort, "Remember last used sort order.", 14, 20);
    AddCheck(IdUseLastFilter, "Remember last applied filter.", 14, 32);
    AddCheck(IdCheckForUpdates, "Check for updates.", 14, 44);
    AddCheck(IdStartFullScreen, "Start Full Screen.", 14, 56);
    AddCheck(IdStartInTVMode, "Start in TV Mode.", 14, 68);
    AddCheck(IdScanForNewMedia, "Scan for new Movies.", 237, 20);
    AddCheck(IdScanForRemovedMedia, "Scan for removed Movies.", 237, 32);
    AddCheck(IdScanForMovedMedia, "Scan for moved Movies.", 237, 44);
    AddCheck(IdScanSubFolders, "Scan sub folders too.", 237, 56);
    AddCheck(IdScanForNewTVSeries, "Scan for new TV Series.", 237, 68);
    AddCheck(IdScanForNewEpisodes, "Scan for new Episodes of existing TV Series entries.", 237, 80);

    // The lambdas below capture series by value, because the loop variable is gone when a button
    // is clicked.
    for (bool series : {false, true}) {
        const int x = series ? RightX : LeftX;
        Place(new QLabel(series ? QStringLiteral("Folders containing TV Series:")
                                : QStringLiteral("Folders containing Movies:"),
                         this),
              series ? IdSeriesFoldersLabel : IdMovieFoldersLabel, x, ListTop - 10, ListWidth, 8);
        auto* list = Place(new QListWidget(this), series ? IdSeriesFolders : IdMovieFolders, x, ListTop, ListWidth,
                           ListHeight);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setTextElideMode(Qt::ElideMiddle);
        auto* add = Place(new QPushButton(QStringLiteral("Add"), this),
                          series ? IdAddSeriesFolder : IdAddMovieFolder, x, ButtonTop, 64, 14);
        auto* remove = Place(new QPushButton(QStringLiteral("Remove"), this),
                             series ? IdRemoveSeriesFolder : IdRemoveMovieFolder, x + 68, ButtonTop, 64, 14);
        remove->setEnabled(false);
        auto* scan = Place(new QPushButton(QStringLiteral("Scan Now"), this),
                           series ? IdScanSeriesNow : IdScanMoviesNow, x + ListWidth - 76, ButtonTop, 76, 14);
        connect(add, &QPushButton::clicked, this, [this, series] { OnAddFolder(series); });
        connect(remove, &QPushButton::clicked, this, [this, series] { OnRemoveFolder(series); });
        connect(scan, &QPushButton::clicked, this, [this, series] { OnScanNow(series); });
        // Fires for selections made by code as well, so setCurrentRow in OnAddFolder is enough to
        // enable Remove.
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateRemoveButtons(); });
    }

    // clicked is not emitted by setChecked, so loading the boxes in OnInitPage does not run these
    // slots. OnInitPage therefore calls the update methods itself.
    for (int id : {IdScanForNewMedia, IdScanForMovedMedia})
        connect(Box(id), &QCheckBox::clicked, this, [this] { UpdateMovieGroup(); });
    for (int id : {IdScanForNewTVSeries, IdScanForNewEpisodes})
        connect(Box(id), &QCheckBox::clicked, this, [this] { UpdateSeriesGroup(); });
    for (int id : {IdStartInTVMode, IdScanSubFolders})
        connect(Box(id), &QCheckBox::clicked, this, [this] { StoreDirectBoxes(); });
}

void CStartupOptionsPage::AddCheck(int id, const char* text, int x, int y)
{
    Place(new QCheckBox(QString::fromUtf8(text), this), id, x, y, 216, 10);
}

QCheckBox* CStartupOptionsPage::Box(int id) const
{
    return qobject_cast<QCheckBox*>(GetDlgItem(id));
}

QListWidget* CStartupOptionsPage::List(bool series) const
{
    return qobject_cast<QListWidget*>(GetDlgItem(series ? IdSeriesFolders : IdMovieFolders));
}

// Boxes and lists are filled first, because the update methods derive the enabled states from the
// checked boxes and the number of listed folders.
void CStartupOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();
    for (const StoredBox& box : kStoredBoxes)
        Box(box.id)->setChecked(settings.*box.setting != 0);
    Box(IdStartInTVMode)->setChecked(settings.StartInTVMode != 0);
    Box(IdScanSubFolders)->setChecked(settings.ScanSubFolders != 0);
    // addItems appends, so a second run would list the folders twice and break the match between
    // list rows and settings positions that OnRemoveFolder relies on.
    List(false)->addItems(settings.MoviesFolders);
    List(true)->addItems(settings.TVSeriesFolders);
    UpdateMovieGroup();
    UpdateSeriesGroup();
    UpdateRemoveButtons();
    TranslateControls();
}

void CStartupOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1300);
    TranslateControlTable(kTranslations);
}

// Before OnInitPage the boxes are still unchecked, and storing them then would write 0 to both
// settings whatever they held.
bool CStartupOptionsPage::OnKillActive()
{
    if (IsInitialized())
        StoreDirectBoxes();
    return true;
}

// Writes both settings even if only one box was clicked. It does not test for an initialised page;
// OnKillActive and StoreSettings do that before calling it.
void CStartupOptionsPage::StoreDirectBoxes()
{
    const int tvMode = IsChecked(IdStartInTVMode) ? 1 : 0;
    const int subFolders = IsChecked(IdScanSubFolders) ? 1 : 0;
    UpdateSettings([&](AppSettings& settings) {
        settings.StartInTVMode = tvMode;
        settings.ScanSubFolders = subFolders;
    });
}

// Either movie scan, new or moved, allows adding folders; Scan Now also needs at least one listed
// folder. The removed-movies box has no influence here.
void CStartupOptionsPage::UpdateMovieGroup()
{
    const bool scanning = IsChecked(IdScanForNewMedia) || IsChecked(IdScanForMovedMedia);
    GetDlgItem(IdAddMovieFolder)->setEnabled(scanning);
    GetDlgItem(IdMovieFoldersLabel)->setEnabled(scanning);
    GetDlgItem(IdScanMoviesNow)->setEnabled(scanning && List(false)->count() > 0);
}

// Adding folders depends on the new-series box alone, while Scan Now also accepts the new-episodes
// box. With only new episodes checked and two folders listed, Add is disabled and Scan Now
// enabled.
void CStartupOptionsPage::UpdateSeriesGroup()
{
    GetDlgItem(IdAddSeriesFolder)->setEnabled(IsChecked(IdScanForNewTVSeries));
    GetDlgItem(IdSeriesFoldersLabel)->setEnabled(IsChecked(IdScanForNewTVSeries));
    const bool scanning = IsChecked(IdScanForNewTVSeries) || IsChecked(IdScanForNewEpisodes);
    GetDlgItem(IdScanSeriesNow)->setEnabled(scanning && List(true)->count() > 0);
}

void CStartupOptionsPage::UpdateRemoveButtons()
{
    GetDlgItem(IdRemoveMovieFolder)->setEnabled(!List(false)->selectedItems().isEmpty());
    GetDlgItem(IdRemoveSeriesFolder)->setEnabled(!List(true)->selectedItems().isEmpty());
}

void CStartupOptionsPage::OnAddFolder(bool series)
{
    StoreDirectBoxes();
    const QString folder = m_chooseFolder(this, Settings().BrowseHD);
    if (folder.isEmpty())
        return;
    // The folder lists are kept joined by "|" in "kivo.cfg".
    if (folder.contains(QLatin1Char('|'))) {
        ShowFancyMessageBox(QStringLiteral("This folder cannot be watched: its path holds a vertical bar."),
                            FancyButtonsOk | FancyIconExclamation);
        return;
    }
    // Both copies get the folder at the end, so its list row equals its position in the settings.
    UpdateSettings([&](AppSettings& settings) {
        (series ? settings.TVSeriesFolders : settings.MoviesFolders).append(folder);
    });
    QListWidget* list = List(series);
    list->addItem(folder);
    list->setCurrentRow(list->count() - 1);
    series ? UpdateSeriesGroup() : UpdateMovieGroup();
}

void CStartupOptionsPage::OnRemoveFolder(bool series)
{
    StoreDirectBoxes();
    QListWidget* list = List(series);
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    // The row doubles as the index into the settings list, so it is taken before the item is
    // removed.
    const int row = list->row(selected.first());
    UpdateSettings([&](AppSettings& settings) {
        QStringList& folders = series ? settings.TVSeriesFolders : settings.MoviesFolders;
        if (row < folders.size())
            folders.removeAt(row);
    });
    // takeItem hands ownership to the caller, so the item must be deleted here.
    delete list->takeItem(row);
    // Selects a neighbour, so that Remove can be pressed repeatedly: taking row 2 of three leaves
    // two rows, and min(2, 1) selects row 1.
    if (list->count() > 0)
        list->setCurrentRow(qMin(row, list->count() - 1));
    series ? UpdateSeriesGroup() : UpdateMovieGroup();
    UpdateRemoveButtons();
}

void CStartupOptionsPage::OnScanNow(bool series)
{
    StoreDirectBoxes();
    // Only the boxes of the requested group count. With series false and just the new-movies box
    // checked the four values are 1, 0, 0, 0; series boxes are ignored even when checked.
    const int newMovies = !series && IsChecked(IdScanForNewMedia) ? 1 : 0;
    const int movedMovies = !series && IsChecked(IdScanForMovedMedia) ? 1 : 0;
    const int newSeries = series && IsChecked(IdScanForNewTVSeries) ? 1 : 0;
    const int newEpisodes = series && IsChecked(IdScanForNewEpisodes) ? 1 : 0;
    if (newMovies + movedMovies + newSeries + newEpisodes == 0)
        return;
    // The scan reads its choices from the settings; StoreSettings puts the
    // page's own back when the sheet closes.
    UpdateSettings([&](AppSettings& settings) {
        // A Scan Now does not look for removed media, whatever that box says.
        settings.ScanForRemovedMedia = 0;
        settings.ScanForNewMedia = newMovies;
        settings.ScanForMovedMedia = movedMovies;
        settings.ScanForNewTVSeries = newSeries;
        settings.ScanForNewEpisodes = newEpisodes;
    });
    // Emitted after the settings are written, because the scan takes its choices from there.
    emit scanNowRequested();
}

// A page that was never initialised has only unchecked boxes, and saving those would clear the
// nine settings of the table.
void CStartupOptionsPage::StoreSettings()
{
    if (!IsInitialized())
        return;
    StoreDirectBoxes();
    UpdateSettings([this](AppSettings& settings) {
        for (const StoredBox& box : kStoredBoxes)
            settings.*box.setting = IsChecked(box.id) ? 1 : 0;
    });
}
