/*
 * Lets the user add films and TV series from disk folders or single files, running the scan and
 * the later web lookup on a worker while the dialog goes on handling events. The controls are
 * copied into plain members, from these come the lookup choices, and from both come the scan
 * options, so a command must prepare them in that order before its worker starts. The scanner, the
 * lookup and the series job share one log and one atomic abort flag. SetBusy brackets a command
 * and clears that flag at both ends, so the result has to be logged before the dialog is set idle
 * again.
 */
#include "media/widgets/CAddFromHardDiskDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "media/CMediaInfo.h"
#include "media/KnownMediaList.h"
#include "media/harddisk/MediaItemNames.h"
#include "media/widgets/ScanLogView.h"
#include "platform/UiThread.h"
#include "scrapers/http/WebIds.h"
#include "ui/CFancyImage.h"
#include "ui/CFancyProgressBar.h"
#include "ui/ControlIds.h"
#include "ui/FileChoosers.h"
#include "ui/MessagePump.h"
#include "platform/picture/Picture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kChooseFolderText = 1123; // "Select the folder containing movies to add ..."

// Separated by semicolons here; OnAddSingleMovie turns them into spaces, because a Qt name filter
// separates its patterns by spaces.
const QString kSupportedPatterns = QStringLiteral(
    "*.avi;*.mpg;*.mov;*.flv;*.ifo;*.mkv;*.wmv;*.vob;*.mp4;*.m4v;*.iso;*.ogv;*.ogm;*.ogg;*.m3u;*.mpls;*.pls;"
    "*.m2ts;*.divx;*.rm;*.rmvb;*.ts; *.webm");

// The hook is a function-local static, so it exists from its first use, whatever the order in
// which other static objects are set up. RunLookup reads it at each call, so a runner set later
// also serves a dialog that is already open.
CAddFromHardDiskDialog::LookupRunner& LookupHook()
{
    static CAddFromHardDiskDialog::LookupRunner runner;
    return runner;
}

SeriesDialogRunner& SeriesDialogHook()
{
    static SeriesDialogRunner runner;
    return runner;
}

QString ChooseFolderWithDialog(QWidget* parent, const QString& title, const QString& folder)
{
    return ChooseFolderToRead(parent, title, folder);
}

// Unlike the two hooks above, this one is read in the constructor and copied into the dialog, so a
// change leaves open dialogs with the chooser they were made with.
CAddFromHardDiskDialog::FolderChooser& DefaultFolderChooser()
{
    static CAddFromHardDiskDialog::FolderChooser chooser;
    return chooser;
}

QString ChooseFileWithDialog(QWidget* parent, const QString& start, const QString& filter)
{
    return ChooseFileToRead(parent, QString(), start, filter);
}

// MediaInfoPath, or the program on the PATH when the setting is empty.
bool MediaInfoProgramExists()
{
    return !CMediaInfo::ProgramPath().isEmpty();
}

QCheckBox* Check(QWidget* parent, int id, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    SetControlId(box, id);
    return box;
}

QPushButton* Button(QWidget* parent, int id, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    SetControlId(button, id);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in the limit or
    // keyword edit would then press one of the buttons and could start a command.
    button->setAutoDefault(false);
    return button;
}

// The number at the start of the text (0 when there is none), as the
// C library reads it.
int LeadingNumber(const QString& text)
{
    // A sign and the ASCII digits after it are cut off and converted: "25 films" gives 25 and
    // "-3x" gives -3. A text without digits, a lone sign or a number too large for an int fails
    // the conversion and gives 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    // isDigit also accepts the decimal digits of other scripts, so the code limit of 128 keeps the
    // run to 0 to 9.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// The scanner gets the log and the abort flag while it is built; both are declared before it in
// the class, so they already exist here and outlive it.
CAddFromHardDiskDialog::CAddFromHardDiskDialog(QWidget* parent)
    : QDialog(parent), m_scanner(m_log, m_abortRequested),
      m_chooseFolder(DefaultFolderChooser() ? DefaultFolderChooser() : ChooseFolderWithDialog),
      m_chooseFile(ChooseFileWithDialog)
{
    // The options become members of the dialog, so they can be changed and then dropped again:
    // apart from the limit spin and the two checks that ReadControls stores, the settings stay as
    // they are until StoreOptions.
    const AppSettings& settings = Settings();
    m_queryWeb = settings.BrowseQueryIMDB != 0;
    m_singleMatchFirst = settings.BrowsePosponeSelection != 0;
    m_useNfo = settings.BrowseUseNFO != 0;
    m_createNfo = settings.BrowseCreateNFO != 0;
    m_useCover = settings.BrowseUseCover != 0;
    m_useFirstEntry = settings.BrowseUseFirstEntry != 0;
    m_limitOn = settings.LimitNumberOfMoviesToAdd != 0;
    m_limitText = QString::number(settings.NrLimitNumberOfMoviesToAdd);
    m_ignoreDriveLetters = settings.IgnoreDriveLetters != 0;
    m_ignoreKeywordsOn = settings.IgnoreKeywords != 0;
    m_ignoreKeywordsText = KeywordListForDisplay(settings.IgnoreKeywordsString);
    m_removeKeywordsOn = settings.RemoveKeywords != 0;
    m_removeKeywordsText = KeywordListForDisplay(settings.RemoveKeywordsString);
    // With no program to run, the setting itself is switched off. This comes before BuildControls,
    // which sets the MediaInfo check from the setting, so the check starts cleared as well as
    // disabled.
    if (!MediaInfoProgramExists())
        UpdateSettings([](AppSettings& live) { live.UseMediaInfo = 0; });

    // The controls come first: the log listener posts to m_logView, and the translation and the
    // enabling work on widgets that must exist by then.
    BuildControls();
    // The worker's lines reach the list in batches; it does not wait for them.
    m_log.SetListener([this](const ScanLog::Change& change) { m_logView->Post(change); });
    TranslateControls();
    UpdateDependentControls();
}

CAddFromHardDiskDialog::~CAddFromHardDiskDialog()
{
    // The listener holds this dialog's pointer and posts to a child widget, so it is taken off
    // before the members and the children are destroyed.
    m_log.SetListener({});
}

void CAddFromHardDiskDialog::BuildControls()
{
    setWindowTitle(QStringLiteral("Add Movies from Hard Disk"));
    m_addMultipleMovies = Button(this, IdAddMultipleMovies, "Add Multiple Movies");
    m_addSingleMovie = Button(this, IdAddSingleMovie, "Add a single Movie");
    m_addTVSeries = Button(this, IdAddTVSeries, "Add a TV Series");
    m_addMultipleTVSeries = Button(this, IdAddMultipleTVSeries, "Add Multiple TV Series");
    m_abort = Button(this, IdAbort, "Abort");
    m_exit = Button(this, IdExit, "Exit");
    m_queryWebCheck = Check(this, IdQueryWeb, "Query IMDB for all found movies.");
    m_singleMatchFirstCheck = Check(this, IdSingleMatchFirst, "Process all movies with a single match first.");
    m_useFirstEntryCheck = Check(this, IdUseFirstEntry, "Use first entry for multiple results.");
    m_useNfoCheck = Check(this, IdUseNfo, "Use NFO file if found (naming should be moviename.avi and moviename.nfo).");
    m_createNfoCheck = Check(this, IdCreateNfo, "Create NFO file when adding a movie.");
    m_useCoverCheck = Check(this, IdUseCover, "Use cover if found in folder (moviename.jpg, folder.jpg  or cover.jpg).");
    m_limitOnCheck = Check(this, IdLimitOn, "Limit the number of movies added at once:");
    m_limitEdit = new QLineEdit(this);
    SetControlId(m_limitEdit, IdLimitText);
    m_limitEdit->setMaximumWidth(60);
    m_limitSpin = new QWidget(this);
    SetControlId(m_limitSpin, IdLimitSpin);
    auto* spinLayout = new QVBoxLayout(m_limitSpin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    auto* up = new QToolButton(m_limitSpin);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(m_limitSpin);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up, down}) {
        arrow->setFixedSize(18, 11);
        spinLayout->addWidget(arrow);
    }
    // The vertical spin steps down its range with the up arrow: a negative step.
    connect(up, &QToolButton::clicked, this, [this] { OnLimitSpin(-1); });
    connect(down, &QToolButton::clicked, this, [this] { OnLimitSpin(1); });
    m_ignoreDriveLettersCheck = Check(this, IdIgnoreDriveLetters, "Ignore drive letters in check for existing media files.");
    m_ignoreKeywordsCheck = Check(this, IdIgnoreKeywordsOn, "Ignore media files containing one or more of the following keywords:");
    m_ignoreKeywordsEdit = new QLineEdit(this);
    SetControlId(m_ignoreKeywordsEdit, IdIgnoreKeywords);
    m_removeKeywordsCheck = Check(this, IdRemoveKeywordsOn, "Words to remove from the file name when querying IMDb (case insensitive):");
    m_removeKeywordsEdit = new QPlainTextEdit(this);
    SetControlId(m_removeKeywordsEdit, IdRemoveKeywords);
    m_removeKeywordsEdit->setFixedHeight(48);
    m_useMediaInfoCheck = Check(this, IdUseMediaInfo, "Use MediaInfo to retrieve properties from media files.");
    m_scanSubFoldersCheck = Check(this, IdScanSubFolders, "Scan sub folders too.");
    m_logView = new ScanLogView(this);
    SetControlId(m_logView, IdLog);
    m_logView->setMinimumHeight(160);
    m_progress = new CFancyProgressBar(this);
    SetControlId(m_progress, IdProgress);
    m_progress->setFixedHeight(14);
    // rgb() carries the alpha value in its top byte; the mask leaves the plain colour, for example
    // 0xFFF0F0F0 becomes 0xF0F0F0.
    m_progress->SetCornerColor(static_cast<unsigned>(palette().color(QPalette::Button).rgb() & 0xFFFFFF));
    m_progress->SetBusy(false); // the bar runs only while the web lookup does
    m_picture = new CFancyImage(this);
    SetControlId(m_picture, IdPicture);
    m_picture->setFixedSize(64, 64);
    m_picture->LoadResourceImages(QStringLiteral("IDP_HARDDISK"));
    m_picture->SetScaleMode(1);

    // The controls are filled before the toggled signals are connected at the end. Connected
    // earlier, the first setChecked that changed a box would run ReadControls, which would
    // overwrite the members with the still empty controls below it.
    m_queryWebCheck->setChecked(m_queryWeb);
    m_singleMatchFirstCheck->setChecked(m_singleMatchFirst);
    m_useFirstEntryCheck->setChecked(m_useFirstEntry);
    m_useNfoCheck->setChecked(m_useNfo);
    m_createNfoCheck->setChecked(m_createNfo);
    m_useCoverCheck->setChecked(m_useCover);
    m_limitOnCheck->setChecked(m_limitOn);
    m_limitEdit->setText(m_limitText);
    m_ignoreDriveLettersCheck->setChecked(m_ignoreDriveLetters);
    m_ignoreKeywordsCheck->setChecked(m_ignoreKeywordsOn);
    m_ignoreKeywordsEdit->setText(m_ignoreKeywordsText);
    m_removeKeywordsCheck->setChecked(m_removeKeywordsOn);
    m_removeKeywordsEdit->setPlainText(m_removeKeywordsText);
    m_useMediaInfoCheck->setChecked(Settings().UseMediaInfo != 0);
    m_scanSubFoldersCheck->setChecked(Settings().ScanSubFolders != 0);

    auto* options = new QGridLayout;
    int row = 0;
    options->addWidget(m_queryWebCheck, row++, 0, 1, 3);
    // The lambda is called on the spot and yields the finished layout. The left margin of 20 sets
    // these two checks under the web query check, which enables and disables them.
    auto* indented = [&] {
        auto* box = new QVBoxLayout;
        box->setContentsMargins(20, 0, 0, 0);
        box->addWidget(m_singleMatchFirstCheck);
        box->addWidget(m_useFirstEntryCheck);
        return box;
    }();
    options->addLayout(indented, row++, 0, 1, 3);
    for (QCheckBox* box : {m_useNfoCheck, m_createNfoCheck, m_useCoverCheck})
        options->addWidget(box, row++, 0, 1, 3);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(m_limitOnCheck);
    limitRow->addWidget(m_limitEdit);
    limitRow->addWidget(m_limitSpin);
    limitRow->addStretch(1);
    options->addLayout(limitRow, row++, 0, 1, 3);
    options->addWidget(m_ignoreDriveLettersCheck, row++, 0, 1, 3);
    options->addWidget(m_ignoreKeywordsCheck, row++, 0, 1, 3);
    options->addWidget(m_ignoreKeywordsEdit, row++, 0, 1, 3);
    options->addWidget(m_removeKeywordsCheck, row++, 0, 1, 3);
    options->addWidget(m_removeKeywordsEdit, row++, 0, 1, 3);
    options->addWidget(m_useMediaInfoCheck, row++, 0, 1, 3);
    options->addWidget(m_scanSubFoldersCheck, row++, 0, 1, 3);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_picture, 0, Qt::AlignHCenter);
    for (QPushButton* button : {m_addMultipleMovies, m_addSingleMovie, m_addTVSeries, m_addMultipleTVSeries})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_abort);
    buttons->addWidget(m_exit);

    auto* top = new QHBoxLayout;
    top->addLayout(options, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_logView, 1);
    layout->addWidget(m_progress);
    // Shown only while a command runs; SetBusy changes its visibility.
    m_abort->hide();

    connect(m_addMultipleMovies, &QPushButton::clicked, this, &CAddFromHardDiskDialog::OnAddMultipleMovies);
    connect(m_addSingleMovie, &QPushButton::clicked, this, &CAddFromHardDiskDialog::OnAddSingleMovie);
    connect(m_addTVSeries, &QPushButton::clicked, this, &CAddFromHardDiskDialog::OnAddTVSeries);
    connect(m_addMultipleTVSeries, &QPushButton::clicked, this, &CAddFromHardDiskDialog::OnAddMultipleTVSeries);
    connect(m_abort, &QPushButton::clicked, this, &CAddFromHardDiskDialog::OnAbort);
    connect(m_exit, &QPushButton::clicked, this, &CAddFromHardDiskDialog::OnExit);
    // These are the checks that enable other controls or are settings themselves. The remaining
    // checks and the edits have no such effect, so their state is picked up at the next
    // ReadControls, which a command, Exit or the limit spin calls.
    for (QCheckBox* box : {m_queryWebCheck, m_limitOnCheck, m_ignoreKeywordsCheck, m_removeKeywordsCheck,
                           m_useMediaInfoCheck, m_scanSubFoldersCheck})
        connect(box, &QCheckBox::toggled, this, [this] {
            ReadControls();
            UpdateDependentControls();
        });
}

void CAddFromHardDiskDialog::TranslateControls()
{
    LanguageTable& texts = LanguageTable::Instance();
    // Pairs of control id and language text number. An id for which no control is found is passed
    // over, so an entry without a control does no harm.
    static const int kTexts[][2] = {
        {IdAddMultipleMovies, 4106}, {IdAddSingleMovie, 4107}, {IdAddTVSeries, 4117}, {IdAddMultipleTVSeries, 4125},
        {IdAbort, 3218},             {IdExit, 3224},           {IdQueryWeb, 4102},    {IdSingleMatchFirst, 4103},
        {IdUseFirstEntry, 4111},     {IdUseNfo, 4104},         {IdCreateNfo, 4119},   {IdUseCover, 4105},
        {IdLimitOn, 4110},           {IdIgnoreDriveLetters, 4112}, {IdIgnoreKeywordsOn, 4113},
        {IdRemoveKeywordsOn, 4118},  {IdUseMediaInfo, 4116},   {IdScanSubFolders, 4127},
    };
    for (const auto& entry : kTexts)
        if (QWidget* control = Control(entry[0]))
            texts.TranslateControl(control, entry[1]);
    // In English the title set in BuildControls stays.
    if (texts.IsNotEnglish())
        texts.TranslateControl(this, 4100);
    // Done after the translation, since it rewords whatever caption the check then shows; done
    // before, the translation would put the old wording back. The text is taken out and set again
    // because the function changes the string it is given.
    if (Settings().CurrentScraper == 0) {
        for (QCheckBox* box : {m_queryWebCheck, m_removeKeywordsCheck}) {
            QString text = box->text();
            ImdbToTmdbWording(text, true);
            box->setText(text);
        }
    }
}

QWidget* CAddFromHardDiskDialog::Control(int id) const
{
    return FindControl(this, id);
}

QStringList CAddFromHardDiskDialog::LogLines() const
{
    return m_logView->Lines();
}

// Works from the members, not from the controls, so after a click ReadControls has to run first.
// The MediaInfo check is the exception: it depends on whether the program is found at this moment.
void CAddFromHardDiskDialog::UpdateDependentControls()
{
    m_singleMatchFirstCheck->setEnabled(m_queryWeb);
    m_useFirstEntryCheck->setEnabled(m_queryWeb);
    m_limitEdit->setEnabled(m_limitOn);
    m_limitSpin->setEnabled(m_limitOn);
    m_ignoreKeywordsEdit->setEnabled(m_ignoreKeywordsOn);
    m_removeKeywordsEdit->setEnabled(m_removeKeywordsOn);
    m_useMediaInfoCheck->setEnabled(MediaInfoProgramExists());
}

// Copies every option in one go, on the user-interface thread, since it touches widgets. The
// worker gets its values from the copies made afterwards by TakeLookupChoices and ScanOptions.
void CAddFromHardDiskDialog::ReadControls()
{
    m_queryWeb = m_queryWebCheck->isChecked();
    m_singleMatchFirst = m_singleMatchFirstCheck->isChecked();
    m_useFirstEntry = m_useFirstEntryCheck->isChecked();
    m_useNfo = m_useNfoCheck->isChecked();
    m_createNfo = m_createNfoCheck->isChecked();
    m_useCover = m_useCoverCheck->isChecked();
    m_limitOn = m_limitOnCheck->isChecked();
    m_limitText = m_limitEdit->text();
    m_ignoreDriveLetters = m_ignoreDriveLettersCheck->isChecked();
    m_ignoreKeywordsOn = m_ignoreKeywordsCheck->isChecked();
    m_ignoreKeywordsText = m_ignoreKeywordsEdit->text();
    m_removeKeywordsOn = m_removeKeywordsCheck->isChecked();
    m_removeKeywordsText = m_removeKeywordsEdit->toPlainText();
    // These two are the settings themselves.
    const int useMediaInfo = m_useMediaInfoCheck->isChecked() ? 1 : 0;
    const int scanSubFolders = m_scanSubFoldersCheck->isChecked() ? 1 : 0;
    // Stored at once, so these two keep their new value even when the dialog is left by Escape.
    // ScanOptions and TakeLookupChoices read the MediaInfo choice back from the settings, and so
    // need this call before them.
    UpdateSettings([&](AppSettings& settings) {
        settings.UseMediaInfo = useMediaInfo;
        settings.ScanSubFolders = scanSubFolders;
    });
}

void CAddFromHardDiskDialog::TakeLookupChoices()
{
    // Starting from a fresh request drops what an earlier command left. The records and the mode
    // stay unset here; RunLookup fills them in a copy for each call.
    m_lookupChoices = HardDiskLookupRequest();
    m_lookupChoices.singleMatchFirst = m_singleMatchFirst;
    m_lookupChoices.useFirstEntry = m_useFirstEntry;
    m_lookupChoices.createNfo = m_createNfo;
    m_lookupChoices.useMediaInfo = Settings().UseMediaInfo != 0;
    // Pointers into this dialog, not copies: Abort reaches a running lookup through the flag, and
    // the request is usable only as long as the dialog lives.
    m_lookupChoices.abortRequested = &m_abortRequested;
    m_lookupChoices.log = &m_log;
    m_lookupOn = m_queryWeb;
}

// Called in pairs around a command. While busy, the command buttons and Exit are disabled, and
// reject and closeEvent refuse to close the dialog, so the worker does not lose the log, scanner
// and flag it uses.
void CAddFromHardDiskDialog::SetBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton* button : {m_addMultipleMovies, m_addSingleMovie, m_exit, m_addTVSeries, m_addMultipleTVSeries})
        button->setEnabled(!busy);
    // OnAbort disables the button after one press, so it has to be enabled again for the next
    // command.
    m_abort->setEnabled(true);
    m_abort->setVisible(busy);
    // Cleared at the start so that an old abort does not stop the new command, and at the end too.
    // Code that asks whether the command was aborted must therefore do so before SetBusy(false).
    m_abortRequested = false;
}

// Builds on the stored settings and lays the dialog's current choices over them. It reads
// m_lookupOn, so TakeLookupChoices must have run for this command; otherwise the choice of the
// previous one would decide about the analysis.
HardDiskScanOptions CAddFromHardDiskDialog::ScanOptions(int mode, bool useLimit) const
{
    HardDiskScanOptions options = HardDiskScanOptions::FromSettings();
    options.mode = mode;
    options.limitOn = useLimit && m_limitOn;
    options.limit = LeadingNumber(m_limitText);
    options.useNfo = m_useNfo;
    options.useCover = m_useCover;
    // With the check off the scan gets an empty list, while the text stays in the edit and is
    // still stored on Exit.
    options.ignoreWords = m_ignoreKeywordsOn ? SplitKeywordList(NormaliseKeywordList(m_ignoreKeywordsText)) : QStringList();
    options.removeWords = m_removeKeywordsOn ? SplitKeywordList(NormaliseKeywordList(m_removeKeywordsText)) : QStringList();
    // The scan analyses the media only when no lookup is wanted; with the lookup on, the MediaInfo
    // choice travels in its request instead.
    options.analyseMedia = Settings().UseMediaInfo != 0 && !m_lookupOn;
    return options;
}

// Returns only when the work has ended, which lets the commands pass lambdas that refer to their
// local variables and read the results straight afterwards.
void CAddFromHardDiskDialog::RunOnWorker(const std::function<void()>& work)
{
    try {
        RunWorkerWhilePumping(work);
    } catch (...) {
        // The command is abandoned: the dialog must close again afterwards
        // (Exit, Escape, the end of the program), so it is busy no more.
        m_progress->SetBusy(false);
        SetBusy(false);
        throw;
    }
}

// Does nothing when the lookup is off, no runner is installed or there are no records. The bar is
// a widget and this runs on the worker, so its changes are passed to the user-interface thread. If
// the runner throws, the second change is skipped and RunOnWorker stops the bar.
void CAddFromHardDiskDialog::RunLookup(const QVector<int>& movies, int mode)
{
    const LookupRunner runner = LookupHook();
    if (!m_lookupOn || !runner || movies.isEmpty())
        return;
    HardDiskLookupRequest request = m_lookupChoices;
    request.movies = movies;
    request.mode = mode;
    RunOnUiThread([this] { m_progress->SetBusy(true); });
    runner(request);
    RunOnUiThread([this] { m_progress->SetBusy(false); });
}

void CAddFromHardDiskDialog::ProcessSeries(const QVector<int>& movies)
{
    SeriesFolderJob job;
    job.log = &m_log;
    job.abortRequested = &m_abortRequested;
    // Each call looks up a single record, with the scanner's mode at that moment: 1 for one
    // series, 2 for several. The commands therefore reset the mode only after the worker has
    // finished.
    job.lookup = [this](int movie) { RunLookup({movie}, m_scanner.options.mode); };
    job.runDialog = SeriesDialogHook();
    ProcessTVSeriesFolders(movies, job);
}

void CAddFromHardDiskDialog::OnAddMultipleMovies()
{
    // A cancelled choice returns before the log, the settings or the busy state has been touched.
    const QString folder = m_chooseFolder(this, GetText(kChooseFolderText), Settings().BrowseHD);
    if (folder.isEmpty())
        return;
    UpdateSettings([&](AppSettings& settings) { settings.BrowseHD = folder; });
    m_log.SetLogging(Settings().EnableLogging != 0);
    m_log.ResetLog();
    m_log.AddLogFormat(4332, folder);
    m_log.AddLogLine(QString());
    m_log.StartDebugLog();
    SetBusy(true);
    BuildKnownMediaList();
    ReadControls();
    TakeLookupChoices();
    m_scanner.options = ScanOptions(0, true);
    m_scanner.BeginCommand();
    RunOnWorker([&] {
        // NewMovies is read after the scan, so the lookup gets all records of this command in one
        // request. An aborted scan comes this way too, with the records made up to then.
        m_scanner.ScanFolder(folder);
        RunLookup(m_scanner.NewMovies(), 0);
    });
    if (m_scanner.NewMovies().isEmpty()) {
        m_log.AddLogLine(QString());
        m_log.AddLogText(4037);
    } else {
        DatabaseModified = 1;
        m_anythingAdded = true;
        m_log.AddLogLine(QString());
        // An aborted command that made records still counts as one that added something; only the
        // closing line differs.
        m_log.AddLogText(m_abortRequested ? 4081 : 4038);
    }
    // Files found at a new place change existing records without making new ones. This too must
    // make Exit return IdOk, so that the caller takes notice.
    if (m_scanner.MovedFilesUpdated())
        m_anythingAdded = true;
    SetBusy(false);
}

void CAddFromHardDiskDialog::OnAddSingleMovie()
{
    ReadControls();
    TakeLookupChoices();
    // Gives a filter of the form "name (*.avi *.mpg ...);;name (*)", where two semicolons part the
    // entries. The patterns are copied first because replace works in place and the constant must
    // stay unchanged.
    const QString filter = GetText(SharedText::AllSupportedFiles) + QStringLiteral(" (")
                           + QString(kSupportedPatterns).replace(QLatin1Char(';'), QLatin1Char(' '))
                           + QStringLiteral(");;") + GetText(SharedText::AllFiles) + QStringLiteral(" (*)");
    const QString file = m_chooseFile(this, Settings().BrowseHD + QStringLiteral("/*.*"), filter);
    if (file.isEmpty())
        return;
    m_log.SetLogging(Settings().EnableLogging != 0);
    m_log.ResetLog();
    BuildKnownMediaList();
    SetBusy(true);
    m_scanner.options = ScanOptions(0, false);
    // ScanOptions leaves the limit off here, and the user's own limit is not used; exactly one
    // file was chosen, so the limit is set to 1.
    m_scanner.options.limitOn = true;
    m_scanner.options.limit = 1;
    m_scanner.BeginCommand();
    // Written on the worker and read below once RunOnWorker has returned, so the two threads do
    // not touch it at the same time.
    bool created = false;
    RunOnWorker([&] {
        created = m_scanner.AnalyseMediaFile(file);
        if (created)
            RunLookup(m_scanner.NewMovies(), 0);
    });
    if (created) {
        m_log.AddLogLine(QString());
        m_log.AddLogText(m_abortRequested ? 4081 : 4038);
        DatabaseModified = 1;
        m_anythingAdded = true;
    } else {
        m_log.AddLogText(4037);
    }
    if (m_scanner.MovedFilesUpdated())
        m_anythingAdded = true;
    SetBusy(false);
}

void CAddFromHardDiskDialog::OnAddTVSeries()
{
    const QString folder = m_chooseFolder(this, GetText(kChooseFolderText), Settings().BrowseHD);
    if (folder.isEmpty())
        return;
    SetBusy(true);
    m_log.SetLogging(Settings().EnableLogging != 0);
    m_log.ResetLog();
    UpdateSettings([&](AppSettings& settings) { settings.BrowseHD = folder; });
    ReadControls();
    TakeLookupChoices();
    // The series commands add every series they find: no limit.
    m_scanner.options = ScanOptions(1, false);
    m_scanner.BeginCommand();
    m_log.AddLogText(4078);
    RunOnWorker([&] {
        const int result = m_scanner.ScanFolder(folder);
        // The records are completed only when the scan stopped with at least one of them. A series
        // already known gets its own message; any other result, including a stop without a record,
        // gets the general one.
        if (result == ScanStopped && !m_scanner.NewMovies().isEmpty())
            ProcessSeries(m_scanner.NewMovies());
        else
            m_log.AddLogText(result == ScanSeriesKnown ? 4333 : 4079);
    });
    if (!m_scanner.NewMovies().isEmpty())
        m_anythingAdded = true;
    if (m_scanner.MovedFilesUpdated())
        m_anythingAdded = true;
    m_log.AddLogLine(QString());
    m_log.AddLogText(4038);
    // Back to the film mode, after the worker, because the lookups made by ProcessSeries read the
    // mode from here.
    m_scanner.options.mode = 0;
    SetBusy(false);
}

void CAddFromHardDiskDialog::OnAddMultipleTVSeries()
{
    const QString folder = m_chooseFolder(this, GetText(kChooseFolderText), Settings().BrowseHD);
    if (folder.isEmpty())
        return;
    SetBusy(true);
    ReadControls();
    TakeLookupChoices();
    m_scanner.options = ScanOptions(2, false);
    m_scanner.BeginCommand();
    m_log.SetLogging(Settings().EnableLogging != 0);
    m_log.ResetLog();
    m_log.AddLogFormat(4332, folder);
    m_log.AddLogLine(QString());
    RunOnWorker([&] {
        m_scanner.ScanFolder(folder);
        // Every series record the walk made is completed, whatever code the
        // last folder of the walk answered.
        if (!m_scanner.NewMovies().isEmpty()) {
            ProcessSeries(m_scanner.NewMovies());
            m_log.AddLogText(4038);
        } else {
            m_log.AddLogText(4126);
        }
    });
    if (!m_scanner.NewMovies().isEmpty() || m_scanner.MovedFilesUpdated())
        m_anythingAdded = true;
    UpdateSettings([&](AppSettings& settings) { settings.BrowseHD = folder; });
    m_scanner.options.mode = 0;
    SetBusy(false);
}

// Only raises the flag and returns at once; the work ends when the running code next looks at it.
// Until then the dialog stays busy, and the disabled button keeps the message from being logged
// twice.
void CAddFromHardDiskDialog::OnAbort()
{
    m_abortRequested = true;
    m_log.AddLogLine(QString());
    m_log.AddLogText(4080);
    m_log.AddLogLine(QString());
    m_abort->setEnabled(false);
}

// The options are stored in both cases; the end code only tells the caller whether the collection
// changed.
void CAddFromHardDiskDialog::OnExit()
{
    StoreOptions(m_anythingAdded ? IdOk : IdCancel);
}

void CAddFromHardDiskDialog::OnLimitSpin(int step)
{
    ReadControls();
    // The step starts from the number in the edit (the stored one when the
    // edit holds none).
    bool typed = false;
    // The whole text must be a number here, so "12 films" falls back to the stored limit.
    int value = m_limitText.trimmed().toInt(&typed);
    if (!typed)
        value = Settings().NrLimitNumberOfMoviesToAdd;
    // From 20, the up arrow (-1) gives 25 and the down arrow (1) gives 15. From 5, down would give
    // 0, which is raised to 5 again, so the spin does not go below 5.
    value += step < 0 ? 5 : -5;
    if (value <= 0)
        value = 5;
    // Stored with each step, so this number remains even if the dialog is then left by Escape.
    UpdateSettings([value](AppSettings& settings) { settings.NrLimitNumberOfMoviesToAdd = value; });
    m_limitText = QString::number(value);
    m_limitEdit->setText(m_limitText);
}

void CAddFromHardDiskDialog::StoreOptions(int endCode)
{
    ReadControls();
    UpdateSettings([this](AppSettings& settings) {
        settings.BrowseQueryIMDB = m_queryWeb;
        settings.BrowsePosponeSelection = m_singleMatchFirst;
        settings.BrowseUseNFO = m_useNfo;
        settings.BrowseCreateNFO = m_createNfo;
        settings.BrowseUseCover = m_useCover;
        settings.LimitNumberOfMoviesToAdd = m_limitOn;
        settings.BrowseUseFirstEntry = m_useFirstEntry;
        settings.IgnoreDriveLetters = m_ignoreDriveLetters;
        // Stored as the number the scan would use: "10x" becomes 10, and a text that does not
        // start with a number becomes 0.
        settings.NrLimitNumberOfMoviesToAdd = LeadingNumber(m_limitText);
        settings.IgnoreKeywordsString = NormaliseKeywordList(m_ignoreKeywordsText);
        settings.IgnoreKeywords = m_ignoreKeywordsOn;
        settings.RemoveKeywordsString = NormaliseKeywordList(m_removeKeywordsText);
        settings.RemoveKeywords = m_removeKeywordsOn;
    });
    done(endCode);
}

// Only keeps the lists. The run is started by exec(), so a dialog merely shown does not process
// them.
void CAddFromHardDiskDialog::SetAutoProcessMode(bool on, const QStringList& newMediaFiles,
                                                const QStringList& newEpisodeFiles)
{
    m_autoProcess = on;
    m_autoMediaFiles = newMediaFiles;
    m_autoEpisodeFiles = newEpisodeFiles;
}

void CAddFromHardDiskDialog::SetLookupRunner(LookupRunner runner)
{
    LookupHook() = std::move(runner);
}

void CAddFromHardDiskDialog::SetDefaultFolderChooser(FolderChooser chooser)
{
    DefaultFolderChooser() = std::move(chooser);
}

void CAddFromHardDiskDialog::SetSeriesDialogRunner(SeriesDialogRunner runner)
{
    SeriesDialogHook() = std::move(runner);
}

int CAddFromHardDiskDialog::exec()
{
    // The timer fires inside the event loop that QDialog::exec starts on the next line, so the run
    // begins with the dialog already open and able to handle Abort.
    if (m_autoProcess)
        QTimer::singleShot(100, this, &CAddFromHardDiskDialog::RunAutoProcess);
    return QDialog::exec();
}

void CAddFromHardDiskDialog::RunAutoProcess()
{
    SetBusy(true);
    m_log.SetLogging(Settings().EnableLogging != 0);
    // The controls are not read here: the run uses the options loaded from the settings in the
    // constructor, as changed by any check toggled since.
    TakeLookupChoices();
    // The whole run adds everything it is given: no limit.
    m_scanner.options = ScanOptions(0, false);
    m_scanner.BeginCommand();
    RunOnWorker([&] {
        // A folder among them (dropped on the bookshelf) is walked as Add
        // Multiple Movies walks its folder; a link to a folder is not.
        for (const QString& file : m_autoMediaFiles) {
            const QFileInfo item(file);
            if (item.isDir() && !item.isSymLink())
                m_scanner.ScanFolder(file);
            else
                m_scanner.AnalyseMediaFile(file);
        }
        // The films are looked up before the episodes are analysed, so this request holds no
        // series records.
        RunLookup(m_scanner.NewMovies(), 0);
        // The scanner goes on collecting into the same list. Without this, ProcessSeries would get
        // the films again and treat them as series; the mode is changed at the same point so that
        // the episodes are taken as series.
        m_scanner.ClearNewMovies();
        m_scanner.options.mode = 2;
        for (const QString& file : m_autoEpisodeFiles)
            m_scanner.AnalyseMediaFile(file);
        ProcessSeries(m_scanner.NewMovies());
    });
    SetBusy(false);
    // Closes the dialog by itself with IdOk, whether or not anything was added. If the work
    // throws, this is not reached and the dialog stays open, no longer busy.
    StoreOptions(IdOk);
}

// Escape comes here directly and the window's close through QDialog::closeEvent, so both end with
// the same code.
void CAddFromHardDiskDialog::reject()
{
    if (m_busy)
        return; // only Abort ends a running command
    // Escape or the window's close keep the options as they were, but titles
    // already added are in the collection: the caller must still show and
    // save them.
    done(m_anythingAdded ? IdOk : IdCancel);
}

void CAddFromHardDiskDialog::closeEvent(QCloseEvent* event)
{
    // The close is refused here, before the base class sees it, because the worker is still using
    // this dialog's members.
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
