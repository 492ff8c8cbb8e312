/*
 * Collects the options of a web-site export, runs the generator with them and reports the outcome.
 * The constructor builds the controls, fills them from the settings and lists the template sets
 * and patch starts; UpdateControlStates then derives what is enabled. Generate copies the controls
 * into an options value, hands it to GenerateHtmlSite through RunWorkerWhilePumping and shows the
 * progress meanwhile. m_running marks that time and blocks a second run as well as closing. Most
 * settings are written back only when the dialog closes through reject.
 */
#include "exchange/widgets/CGenerateHTMLDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "exchange/widgets/CExportDialog.h"
#include "platform/ShellOpen.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionText = 6400;      // "Generate HTML"
constexpr int kOutputFolderText = 6409; // "Output folder:"

QString TextOr(int number, const char16_t* english)
{
    const QString text = GetText(number);
    return text.isEmpty() ? QString::fromUtf16(english) : text;
}

QString TemplatesFolder()
{
    return GetResourcesFolder() + QStringLiteral("/templates");
}

// A number box that beeps when a step would leave its range.
class BeepingSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;
    // Counts in 64 bits, so that a large step cannot overflow before the comparison. The base
    // class still does the step and stops at the limit: quality 95 with one step of 10 wants 105,
    // so it beeps and becomes 100.
    void stepBy(int steps) override
    {
        const qint64 wanted = qint64(value()) + qint64(steps) * singleStep();
        if (wanted < minimum() || wanted > maximum())
            QApplication::beep();
        QSpinBox::stepBy(steps);
    }
};

QCheckBox* Check(int number, const char16_t* english, QWidget* parent)
{
    return new QCheckBox(TextOr(number, english), parent);
}

} // namespace

CGenerateHTMLDialog::CGenerateHTMLDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(TextOr(kCaptionText, u"Generate HTML"));
    // The order matters: the later calls use the controls made here. Checking boxes in
    // LoadSettings already triggers UpdateControlStates while both lists are still empty, so the
    // last call is needed to enable the buttons that depend on them.
    BuildControls();
    LoadSettings();
    FillTemplates();
    FillPatchList();
    UpdateControlStates();
}

CGenerateHTMLDialog::~CGenerateHTMLDialog() = default;

void CGenerateHTMLDialog::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(new QLabel(TextOr(6401, u"Template:"), this));
    m_templates = new QComboBox(this);
    m_templates->setMinimumWidth(220);
    templateRow->addWidget(m_templates, 1);
    layout->addLayout(templateRow);

    auto* sections = new QGroupBox(TextOr(3107, u"Site"), this);
    sections->setTitle(QString());
    auto* grid = new QGridLayout(sections);
    m_latest = Check(6405, u"Include latest additions", sections);
    m_latestLabel = new QLabel(TextOr(6404, u"Number of latest additions"), sections);
    m_latestCount = new BeepingSpinBox(sections);
    // LoadSettings clamps the stored number to the same limits, so a change of range has to be
    // made in both places. The same goes for quality and height below.
    m_latestCount->setRange(1, 999);
    m_allMovies = Check(6406, u"Include list of all movies", sections);
    m_ascending = new QRadioButton(TextOr(6407, u"Ascending"), sections);
    m_descending = new QRadioButton(TextOr(6408, u"Descending"), sections);
    m_favorites = Check(6437, u"Include favorites", sections);
    m_genres = Check(6424, u"Include genres", sections);
    m_years = Check(6428, u"Include years", sections);
    m_collections = Check(6434, u"Include collections", sections);
    m_3d = Check(6425, u"Include 3D movies", sections);
    m_thumbnails = Check(6423, u"Use thumbnails", sections);
    m_yearInTitle = Check(6426, u"Add year to title", sections);
    m_castPhotos = Check(6430, u"Show actor photos", sections);
    m_player = Check(6435, u"Include player", sections);
    m_tomatometer = Check(6436, u"Include Tomatometer", sections);
    m_showResult = Check(1326, u"Show result", sections);
    // Neither LoadSettings nor StoreSettings touches this box or the next one. Both start
    // unchecked in each new dialog, and a tick holds only for the runs made from it.
    m_publishLoans = new QCheckBox(GetText(ProgramText::SitePublishLoans), sections);
    m_publishLocations = new QCheckBox(GetText(ProgramText::SitePublishLocations), sections);
    // The left cell uses row as it is and the right cell moves it on, so a new pair of controls
    // has to keep that order to share a line.
    int row = 0;
    grid->addWidget(m_latest, row, 0);
    auto* latestRow = new QHBoxLayout;
    latestRow->addWidget(m_latestLabel);
    latestRow->addWidget(m_latestCount);
    latestRow->addStretch();
    grid->addLayout(latestRow, row++, 1);
    grid->addWidget(m_allMovies, row, 0);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(m_ascending);
    orderRow->addWidget(m_descending);
    orderRow->addStretch();
    grid->addLayout(orderRow, row++, 1);
    grid->addWidget(m_favorites, row, 0);
    grid->addWidget(m_thumbnails, row++, 1);
    grid->addWidget(m_genres, row, 0);
    grid->addWidget(m_yearInTitle, row++, 1);
    grid->addWidget(m_years, row, 0);
    grid->addWidget(m_castPhotos, row++, 1);
    grid->addWidget(m_collections, row, 0);
    grid->addWidget(m_player, row++, 1);
    grid->addWidget(m_3d, row, 0);
    grid->addWidget(m_tomatometer, row++, 1);
    grid->addWidget(m_publishLoans, row, 0);
    grid->addWidget(m_publishLocations, row++, 1);
    grid->addWidget(m_showResult, row++, 0);
    layout->addWidget(sections);

    auto* pictures = new QGridLayout;
    m_customQuality = Check(6410, u"Custom JPEG quality", this);
    m_quality = new BeepingSpinBox(this);
    m_quality->setRange(10, 100);
    m_quality->setSingleStep(10);
    m_defaultQuality = new QPushButton(TextOr(SharedText::Default, u"Default"), this);
    m_resize = Check(6431, u"Resize covers to height", this);
    m_height = new QSpinBox(this);
    m_height->setRange(50, 2000);
    m_height->setSingleStep(10);
    m_defaultHeight = new QPushButton(TextOr(SharedText::Default, u"Default"), this);
    pictures->addWidget(m_customQuality, 0, 0);
    pictures->addWidget(m_quality, 0, 1);
    pictures->addWidget(m_defaultQuality, 0, 2);
    pictures->addWidget(m_resize, 1, 0);
    pictures->addWidget(m_height, 1, 1);
    pictures->addWidget(m_defaultHeight, 1, 2);
    pictures->setColumnStretch(3, 1);
    layout->addLayout(pictures);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(TextOr(kOutputFolderText, u"Output folder:"), this));
    m_folder = new QLineEdit(this);
    m_folder->setReadOnly(true);
    m_folder->setMinimumWidth(320);
    folderRow->addWidget(m_folder, 1);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_defaultFolder = new QPushButton(TextOr(SharedText::Default, u"Default"), this);
    folderRow->addWidget(m_browse);
    folderRow->addWidget(m_defaultFolder);
    layout->addLayout(folderRow);

    m_backup = Check(6421, u"Create a backup of the database", this);
    layout->addWidget(m_backup);
    m_backupNote = new QLabel(this);
    m_backupNote->setWordWrap(true);
    m_backupNote->setIndent(20);
    layout->addWidget(m_backupNote);

    auto* patchRow = new QHBoxLayout;
    m_patchLabel = new QLabel(TextOr(6411, u"Create patch folder starting from:"), this);
    m_patchList = new QComboBox(this);
    m_patchList->setMinimumWidth(260);
    patchRow->addWidget(m_patchLabel);
    patchRow->addWidget(m_patchList, 1);
    layout->addLayout(patchRow);

    m_status = new QLabel(this);
    m_status->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Keeps the height of one text line plus 6 pixels free even while no status has been shown.
    m_status->setMinimumHeight(m_status->fontMetrics().height() + 6);
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    m_full = new QPushButton(TextOr(6402, u"Generate Full Website"), this);
    m_patch = new QPushButton(TextOr(6422, u"Generate Patch for New Updates"), this);
    m_exit = new QPushButton(TextOr(3224, u"Exit"), this);
    buttons->addWidget(m_full);
    buttons->addWidget(m_patch);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);

    // These are the boxes on which other controls or the backup note depend. A new box that
    // enables something must join this list, or its dependents change only at the next update from
    // elsewhere.
    for (QCheckBox* box : {m_latest, m_allMovies, m_customQuality, m_resize, m_backup})
        connect(box, &QCheckBox::toggled, this, &CGenerateHTMLDialog::UpdateControlStates);
    // This default and the 350 below must lie within the ranges set above, or the box would cut
    // them to its limit.
    connect(m_defaultQuality, &QPushButton::clicked, this, [this] { m_quality->setValue(90); });
    connect(m_defaultHeight, &QPushButton::clicked, this, [this] { m_height->setValue(350); });
    connect(m_browse, &QPushButton::clicked, this, &CGenerateHTMLDialog::BrowseOutputFolder);
    connect(m_defaultFolder, &QPushButton::clicked, this, &CGenerateHTMLDialog::DefaultOutputFolder);
    connect(m_full, &QPushButton::clicked, this, [this] { Generate(false); });
    connect(m_patch, &QPushButton::clicked, this, [this] { Generate(true); });
    // Goes through reject, so leaving with Exit stores the settings.
    connect(m_exit, &QPushButton::clicked, this, &CGenerateHTMLDialog::reject);
    // The patch start is written at once, unlike the other options, which wait for StoreSettings.
    // Without a current entry the stored start stays.
    connect(m_patchList, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_patchList->currentIndex() >= 0)
            Settings().CreateHTMLPatchFrom = m_patchList->currentData().toInt();
    });
}

void CGenerateHTMLDialog::LoadSettings()
{
    const AppSettings& s = Settings();
    m_showResult->setChecked(s.ShowHTMLResult);
    m_backup->setChecked(s.CreateBackupWhenExportingHTML);
    m_thumbnails->setChecked(s.UseThumbnailsInHtmlExport);
    m_yearInTitle->setChecked(s.AddYearToTitleInHtmlExport);
    m_latest->setChecked(s.IncludeLatestAdditions);
    // A stored number outside the range moves to the nearer limit: 0 shows as 1 and 5000 as 999.
    m_latestCount->setValue(std::clamp(s.NumberOfLatestAdditions, 1, 999));
    m_allMovies->setChecked(s.IncludeAllMovies);
    (s.HTMLSortOrder ? m_descending : m_ascending)->setChecked(true);
    m_genres->setChecked(s.IncludeGenresInHtmlExport);
    m_3d->setChecked(s.Include3DInHtmlExport);
    m_years->setChecked(s.IncludeYearsInHtmlExport);
    m_castPhotos->setChecked(s.ShowCastPhotosInHtmlExport);
    m_collections->setChecked(s.IncludeCollectionsInHtmlExport);
    m_player->setChecked(s.IncludePlayerInHtmlExport);
    m_tomatometer->setChecked(s.IncludeTomatometerInHtmlExport);
    m_favorites->setChecked(s.IncludeFavorites);
    m_customQuality->setChecked(s.UseCustomJPEGQualityInHtmlExport);
    m_quality->setValue(std::clamp(s.CustomJPEGQualityInHtmlExport, 10, 100));
    m_resize->setChecked(s.ResizeThumbnailsInHtmlExport);
    m_height->setValue(std::clamp(s.ThumbnailHeightInHtmlExport, 50, 2000));
    // An empty stored path means that no folder was chosen yet, so the default one is taken.
    if (s.OutputPath.isEmpty())
        DefaultOutputFolder();
    else
        m_outputPath = s.OutputPath;
    ShowOutputFolder();
}

// Called by reject only. The patch start is missing here on purpose of the flow: the patch list
// and a successful run write it themselves.
void CGenerateHTMLDialog::StoreSettings()
{
    AppSettings& s = Settings();
    s.ShowHTMLResult = m_showResult->isChecked();
    s.CreateBackupWhenExportingHTML = m_backup->isChecked();
    s.UseThumbnailsInHtmlExport = m_thumbnails->isChecked();
    s.AddYearToTitleInHtmlExport = m_yearInTitle->isChecked();
    s.IncludeLatestAdditions = m_latest->isChecked();
    s.NumberOfLatestAdditions = m_latestCount->value();
    s.IncludeAllMovies = m_allMovies->isChecked();
    s.HTMLSortOrder = m_descending->isChecked() ? 1 : 0;
    s.IncludeGenresInHtmlExport = m_genres->isChecked();
    s.Include3DInHtmlExport = m_3d->isChecked();
    s.IncludeYearsInHtmlExport = m_years->isChecked();
    s.ShowCastPhotosInHtmlExport = m_castPhotos->isChecked();
    s.IncludeCollectionsInHtmlExport = m_collections->isChecked();
    s.IncludePlayerInHtmlExport = m_player->isChecked();
    s.IncludeTomatometerInHtmlExport = m_tomatometer->isChecked();
    s.IncludeFavorites = m_favorites->isChecked();
    s.UseCustomJPEGQualityInHtmlExport = m_customQuality->isChecked();
    s.CustomJPEGQualityInHtmlExport = m_quality->value();
    s.ResizeThumbnailsInHtmlExport = m_resize->isChecked();
    s.ThumbnailHeightInHtmlExport = m_height->value();
    // Stored without the "/HTML" that OutputFolder appends; storing the shown folder instead would
    // add one more level with each opening.
    s.OutputPath = m_outputPath;
    // With no template set the index is -1, and the earlier choice is kept.
    if (m_templates->currentIndex() >= 0)
        s.LastUsedTemplate = m_templates->currentIndex();
}

void CGenerateHTMLDialog::FillTemplates()
{
    const QStringList sets = ListTemplateSets(TemplatesFolder());
    m_templates->addItems(sets);
    // The setting is a position in the list and not a name, so it depends on the order in which
    // ListTemplateSets returns the sets.
    int position = Settings().LastUsedTemplate;
    // A position that no longer fits falls back to the set called "default" in any letter case,
    // then to the first set. With no sets at all it stays -1, which keeps Generate from starting.
    if (position < 0 || position >= sets.size()) {
        position = -1;
        for (int i = 0; i < sets.size(); ++i)
            if (sets[i].compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
                position = i;
        if (position < 0 && !sets.isEmpty())
            position = 0;
    }
    m_templates->setCurrentIndex(position);
}

void CGenerateHTMLDialog::FillPatchList()
{
    const MovieStore& store = Store();
    const int last = store.SlotCount() - 1;
    // In an empty store last is -1; the inner max keeps the upper limit at 0, since clamp must not
    // get a limit below its lower one.
    int from = std::clamp(Settings().CreateHTMLPatchFrom, 0, std::max(0, last));
    // The first item added to an empty combo box becomes current and sends currentIndexChanged.
    // Unblocked, the handler from BuildControls would overwrite the stored patch start with the
    // highest movie while the list is being filled.
    QSignalBlocker block(m_patchList);
    int selected = -1;
    // Runs downwards, so the highest slot stands first and the first entry at or below the patch
    // start is also the nearest one.
    for (int movie = last; movie >= 0; --movie) {
        if (store.title[movie].isEmpty())
            continue;
        // The text counts from 1 while the item data keeps the slot counted from 0: slot 4 reads
        // "5 - " and its title. The title is put in last, so a "%1" within it is not replaced.
        m_patchList->addItem(QStringLiteral("%1 - %2").arg(movie + 1).arg(store.title[movie]), movie);
        // The entry of the patch start, else the nearest titled movie below it.
        if (selected < 0 && movie <= from)
            selected = m_patchList->count() - 1;
    }
    // No titled movie lies at or below the start, so the lowest one is taken. With titles in slots
    // 9, 7 and 4, a start of 8 selects 7 in the loop, while a start of 2 ends here with 4.
    if (selected < 0 && m_patchList->count() > 0)
        selected = m_patchList->count() - 1;
    m_patchList->setCurrentIndex(selected);
}

// Works out every dependent state anew from the boxes, the lists, m_running and ExportResultsOnly,
// and changes no option. It can therefore be called after any change and in any order.
void CGenerateHTMLDialog::UpdateControlStates()
{
    m_latestLabel->setEnabled(m_latest->isChecked());
    m_latestCount->setEnabled(m_latest->isChecked());
    m_ascending->setEnabled(m_allMovies->isChecked());
    m_descending->setEnabled(m_allMovies->isChecked());
    m_quality->setEnabled(m_customQuality->isChecked());
    m_defaultQuality->setEnabled(m_customQuality->isChecked());
    m_height->setEnabled(m_resize->isChecked());
    m_defaultHeight->setEnabled(m_resize->isChecked());
    // An export of the shown results only is always a full one; CurrentOptions applies the same
    // rule to the options.
    const bool patchOffered = ExportResultsOnly == 0;
    m_patchLabel->setEnabled(patchOffered);
    m_patchList->setEnabled(patchOffered && !m_running);
    const bool templates = m_templates->count() > 0;
    m_full->setEnabled(templates && !m_running);
    // Needs an entry in the patch list too, so a store without titled movies offers the full site
    // only.
    m_patch->setEnabled(templates && patchOffered && !m_running && m_patchList->count() > 0);
    // The folder named in the note is derived from the output folder, which is why
    // ShowOutputFolder also ends in this method.
    m_backupNote->setText(FormatText(ProgramText::SiteBackupNote, QStringLiteral("%s"),
                                     QDir::toNativeSeparators(HtmlBackupFolderFor(OutputFolder()))));
    m_backupNote->setEnabled(m_backup->isChecked());
}

void CGenerateHTMLDialog::EnableRunControls(bool enable)
{
    // Must be set before UpdateControlStates, which reads it for the two generate buttons and the
    // patch list. The three buttons in the loop are not handled there, so they are switched here.
    m_running = !enable;
    for (QPushButton* button : {m_exit, m_browse, m_defaultFolder})
        button->setEnabled(enable);
    UpdateControlStates();
}

QString CGenerateHTMLDialog::OutputFolder() const
{
    // m_outputPath is the parent folder; the site goes into "HTML" below it, so "D:/Site" gives
    // "D:/Site/HTML".
    return m_outputPath + QStringLiteral("/HTML");
}

void CGenerateHTMLDialog::ShowOutputFolder()
{
    const QString shown = QDir::toNativeSeparators(OutputFolder());
    m_folder->setText(shown);
    m_folder->setToolTip(shown);
    // The field grows with the path, plus 24 pixels of room, but stays between 320 and 720; a
    // longer path can be read in full in the tool tip.
    m_folder->setMinimumWidth(std::clamp(m_folder->fontMetrics().horizontalAdvance(shown) + 24, 320, 720));
    if (m_backupNote)
        UpdateControlStates();
}

void CGenerateHTMLDialog::DefaultOutputFolder()
{
    m_outputPath = GetMyDocumentsFolder() + QStringLiteral("/KIVO");
    ShowOutputFolder();
}

void CGenerateHTMLDialog::BrowseOutputFolder()
{
    QString chosen;
    // A picker that has been set replaces the system's folder dialog and gets the same starting
    // folder.
    if (m_folderPicker)
        chosen = m_folderPicker(m_outputPath);
    else
        chosen = QFileDialog::getExistingDirectory(this, TextOr(kOutputFolderText, u"Output folder:"), m_outputPath);
    // An empty answer means the choice was cancelled, and the old folder stays.
    if (chosen.isEmpty())
        return;
    // Drops separators at the end, so that OutputFolder does not double them: "D:/Site/" becomes
    // "D:/Site". The size check leaves a lone "/" standing, as an empty path would count as not
    // chosen in LoadSettings.
    while (chosen.size() > 1 && (chosen.endsWith(u'/') || chosen.endsWith(u'\\')))
        chosen.chop(1);
    m_outputPath = chosen;
    ShowOutputFolder();
}

HtmlSiteOptions CGenerateHTMLDialog::CurrentOptions(bool patch) const
{
    const QString set = m_templates->currentText();
    // Starts from the stored settings and then overwrites what the dialog has a control for.
    // Changes not yet stored therefore count for the run, while fields without a control keep
    // their stored value.
    HtmlSiteOptions o = HtmlSiteOptionsFromSettings(TemplatesFolder() + u'/' + set, OutputFolder(), ExportResultsOnly != 0);
    // Checked again here because Generate can be called with patch set without going through the
    // disabled button.
    o.patchMode = patch && ExportResultsOnly == 0;
    // The item data is the slot number and not the row in the list; with an empty list the stored
    // start is used.
    o.patchFrom = m_patchList->currentIndex() >= 0 ? m_patchList->currentData().toInt() : Settings().CreateHTMLPatchFrom;
    o.createBackup = m_backup->isChecked();
    o.useThumbnails = m_thumbnails->isChecked();
    o.addYearToTitle = m_yearInTitle->isChecked();
    o.includeLatestAdditions = m_latest->isChecked();
    o.numberOfLatestAdditions = m_latestCount->value();
    o.includeAllMovies = m_allMovies->isChecked();
    o.sortOrder = m_descending->isChecked() ? 1 : 0;
    o.includeFavorites = m_favorites->isChecked();
    o.includeGenres = m_genres->isChecked();
    o.include3D = m_3d->isChecked();
    o.includeYears = m_years->isChecked();
    o.includeCollections = m_collections->isChecked();
    o.showCastPhotos = m_castPhotos->isChecked();
    o.includePlayer = m_player->isChecked();
    o.includeTomatometer = m_tomatometer->isChecked();
    o.useCustomJpegQuality = m_customQuality->isChecked();
    o.jpegQuality = m_quality->value();
    o.resizeCovers = m_resize->isChecked();
    o.coverHeight = m_height->value();
    o.publishLoans = m_publishLoans->isChecked();
    o.publishLocations = m_publishLocations->isChecked();
    return o;
}

// Runs one export from start to message and returns its result. The calling thread stays in this
// method until the worker is done, but it handles events meanwhile, so other slots of the dialog
// can run in between. A refused call returns an untouched result and shows nothing.
HtmlSiteResult CGenerateHTMLDialog::Generate(bool patch)
{
    HtmlSiteResult result;
    if (m_running || m_templates->currentIndex() < 0)
        return result;
    Settings().LastUsedTemplate = m_templates->currentIndex();
    // Taken once before the run starts. The option boxes stay usable during the run, but a change
    // there affects only the next one, and the generator has no need to read widgets.
    const HtmlSiteOptions options = CurrentOptions(patch);
    // Has to come before any events are handled, or a second click could start another run.
    EnableRunControls(false);

    CImportingProgressDialog progress;
    progress.KeepAbortButton();
    progress.Open(this, TextOr(kCaptionText, u"Generate HTML"));
    HtmlSiteProgress hooks;
    hooks.stop = progress.AbortFlag();
    // Captures progress by reference, so that object has to outlive the run. The hook may be
    // called on the worker's thread while a widget may be changed only on the GUI thread, so the
    // label's text is queued instead of set directly.
    hooks.status = [this, &progress](const QString& text) {
        progress.AddLine(text);
        QMetaObject::invokeMethod(m_status, "setText", Qt::QueuedConnection, Q_ARG(QString, text));
    };
    // The worker writes result through the reference and the code below reads it without a lock,
    // which relies on this call returning only after the worker has finished.
    RunWorkerWhilePumping([&] { result = GenerateHtmlSite(options, hooks); });
    progress.DestroyWindow();
    // Delivers the status texts still queued for the label. Without this a late one would arrive
    // after the final text below and overwrite it.
    QCoreApplication::processEvents();

    // A run that could not write every file is a failure: the patch start
    // stays, so the next patch writes those movies again.
    const bool succeeded = result.completed && result.error.isEmpty();
    if (succeeded)
        Settings().CreateHTMLPatchFrom = result.nextPatchFrom;
    // An abort goes before an error text, and an error before "Done.", so a stopped run shows as
    // aborted even if it also left an error.
    m_status->setText(result.aborted ? TextOr(1279, u"Aborted") : !result.error.isEmpty() ? result.error
                                                                                          : TextOr(6420, u"Done."));
    // Ends the running state before the handler or a message box takes over, so the dialog can be
    // closed again from then on.
    EnableRunControls(true);
    // A handler that has been set takes the place of the messages and of opening the page; the
    // settings and the status line are updated either way.
    if (m_resultHandler) {
        m_resultHandler(result);
    } else if (succeeded) {
        // The box as it is now: the setting is stored only when the dialog closes.
        if (m_showResult->isChecked())
            OpenWithShell(result.indexPage);
        else
            ShowFancyMessageBox(TextOr(6403, u"HTML Pages successfully created..."), FancyIconInformation);
    } else if (!result.aborted) {
        // Reached only by a failed run that was not aborted; after an abort the status line is the
        // only message.
        ShowFancyMessageBox(result.error, FancyIconError);
    }
    return result;
}

QPushButton* CGenerateHTMLDialog::Button(int id) const
{
    switch (id) {
    case FullSiteId: return m_full;
    case PatchId: return m_patch;
    case ExitId: return m_exit;
    case BrowseId: return m_browse;
    case DefaultFolderId: return m_defaultFolder;
    case DefaultQualityId: return m_defaultQuality;
    case DefaultHeightId: return m_defaultHeight;
    default: return nullptr;
    }
}

// Exit, the Escape key and the window's close button all end up here, so this is the one place
// where the options are stored. During a run it does nothing, because Generate still uses the
// dialog and its controls.
void CGenerateHTMLDialog::reject()
{
    if (m_running)
        return;
    StoreSettings();
    QDialog::reject();
}

void CGenerateHTMLDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open during a run. Otherwise the base class calls reject
    // for a visible dialog, which stores the settings before it closes.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
