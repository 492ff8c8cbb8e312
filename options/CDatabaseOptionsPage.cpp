/*
 * Builds a settings page for a set of movie databases and carries out what its controls ask for.
 * The constructor lays out the widgets and connects them, and OnInitPage then fills m_location,
 * m_names and m_current from the store and settings. Handlers do their folder work first, change
 * those members only if it succeeded, and then pass through ApplyList or AdoptBaseLocation, which
 * store the new state and write it out. Row 0 of the list is the main database and m_current the
 * open one. Moving and merging run on a worker while this thread keeps a progress window alive.
 */
#include "options/CDatabaseOptionsPage.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "app/SettingsStore.h"
#include "app/SharedTexts.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MergeDatabase.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "options/DatabaseFolderJobs.h"
#include "options/OptionsChanges.h"
#include "options/OptionsJobHold.h"
#include "platform/UiThread.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/CRatingQuestionDialog.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"
#include "ui/MessagePump.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Each pair is a control id and the number of the text that TranslateControls gives it. The
// captions set in the constructor stand until that has run.
const int kTranslations[][2] = {
    {CDatabaseOptionsPage::IdLocationGroup, 5164}, {CDatabaseOptionsPage::IdDefaultLocation, 1058},
    {CDatabaseOptionsPage::IdMergeGroup, 5107}, {CDatabaseOptionsPage::IdMerge, 5108},
    {CDatabaseOptionsPage::IdAllowDuplicates, 5557}, {CDatabaseOptionsPage::IdSaveSelection, 5109},
    {CDatabaseOptionsPage::IdMaintenanceGroup, 1316}, {CDatabaseOptionsPage::IdRemoveUnusedActors, 1317},
    {CDatabaseOptionsPage::IdRemoveUnusedDirectors, 1318}, {CDatabaseOptionsPage::IdRemoveUnusedComposers, 5503},
    {CDatabaseOptionsPage::IdRemoveUnusedWriters, 5545}, {CDatabaseOptionsPage::IdFixDuplicateActors, 5524},
    {CDatabaseOptionsPage::IdFixDuplicateDirectors, 5575}, {CDatabaseOptionsPage::IdSwapMovies, 1033},
    {CDatabaseOptionsPage::IdRemoveUnusedImages, 5090}, {CDatabaseOptionsPage::IdFindDuplicateMovies, 5106},
    {CDatabaseOptionsPage::IdClearDatabase, 1339}, {CDatabaseOptionsPage::IdAlsoClearArtwork, 5129},
    {CDatabaseOptionsPage::IdRemoveMissingMedia, 5207}, {CDatabaseOptionsPage::IdRemoveReserved, 5214},
    {CDatabaseOptionsPage::IdRenumberBySort, 5596}, {CDatabaseOptionsPage::IdFixDuplicateThumbnails, 5686},
    {CDatabaseOptionsPage::IdDatabasesGroup, 5165}, {CDatabaseOptionsPage::IdAdd, 1069},
    {CDatabaseOptionsPage::IdRemove, 1070}, {CDatabaseOptionsPage::IdUp, 1115}, {CDatabaseOptionsPage::IdDown, 1116},
    {CDatabaseOptionsPage::IdNameLabel, 5166},
};

// The maintenance buttons in their places: two columns, then the two with
// the longest captions across the group.
struct JobButton {
    int id;
    const char* caption;
};
// The order of this array is the layout, since the constructor works out each position from the
// index. An entry added before the last two shifts the later buttons and also needs the limit of
// 12 in that loop to change.
const JobButton kJobButtons[] = {
    {CDatabaseOptionsPage::IdRemoveUnusedActors, "Remove unused Actors"},
    {CDatabaseOptionsPage::IdRemoveUnusedDirectors, "Remove unused Directors"},
    {CDatabaseOptionsPage::IdRemoveUnusedComposers, "Remove unused Composers"},
    {CDatabaseOptionsPage::IdRemoveUnusedWriters, "Remove unused Writers"},
    {CDatabaseOptionsPage::IdFixDuplicateActors, "Fix duplicate Actors and IMDb Ids"},
    {CDatabaseOptionsPage::IdFixDuplicateDirectors, "Fix duplicate Directors"},
    {CDatabaseOptionsPage::IdSwapMovies, "Swap Movies"},
    {CDatabaseOptionsPage::IdRemoveUnusedImages, "Remove unused Images"},
    {CDatabaseOptionsPage::IdFindDuplicateMovies, "Find Duplicate Movies"},
    {CDatabaseOptionsPage::IdFixDuplicateThumbnails, "Fix duplicate Thumbnails"},
    {CDatabaseOptionsPage::IdRemoveReserved, "Remove reserved entries"},
    {CDatabaseOptionsPage::IdClearDatabase, "Clear database"},
    {CDatabaseOptionsPage::IdRemoveMissingMedia, "Remove entries with removed media files"},
    {CDatabaseOptionsPage::IdRenumberBySort, "Renumber all entries based on the current sort order"},
};

QString ChooseFolder(QWidget* parent, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

QString ChooseDatabaseFile(QWidget* parent)
{
    return ChooseFileToRead(parent, QString(), QString(),
                            QStringLiteral("KIVO Database file (*.dat);;All Files (*)"));
}

// The function-local static is made on first use and returned by reference, so SetDefaultChoosers
// can assign to it. An empty std::function tests as false, which is how callers tell that no
// default is set.
CDatabaseOptionsPage::FolderChooser& DefaultFolderChooser()
{
    static CDatabaseOptionsPage::FolderChooser chooser;
    return chooser;
}

CDatabaseOptionsPage::FileChooser& DefaultFileChooser()
{
    static CDatabaseOptionsPage::FileChooser chooser;
    return chooser;
}

QString CleanFolder(const QString& folder)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

// Whether the file lies in the database folder, judged by the folders'
// identity: the folder it is named in, and the folder of the file it leads
// to when it is a link, against the database folder (a link to that folder,
// another spelling or a bind mount of it is that folder).
bool LiesInDatabaseFolder(const QString& file, const QString& databaseFolder)
{
    // The cheap comparison of cleaned paths comes first and ignores case. Only when the spellings
    // differ are the folders themselves compared.
    const QString named = CleanFolder(GetFolderOfPath(QDir::fromNativeSeparators(file)));
    if (named.compare(CleanFolder(databaseFolder), Qt::CaseInsensitive) == 0
        || RelateFolders(named, databaseFolder) == FolderRelation::Same)
        return true;
    // canonicalFilePath resolves links and returns an empty string for a file that does not exist,
    // so a missing file is judged by its named folder alone.
    const QString target = QFileInfo(QDir::fromNativeSeparators(file)).canonicalFilePath();
    return !target.isEmpty() && RelateFolders(QFileInfo(target).path(), databaseFolder) == FolderRelation::Same;
}

} // namespace

CDatabaseOptionsPage::CDatabaseOptionsPage(QWidget* parent)
    : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    // The minimum leaves room for the outermost group boxes: the right edge lies at 7 + 453 = 460
    // of 467, the bottom one at 73 + 180 = 253 of 256.
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Database"));

    Place(new QGroupBox(QStringLiteral("Databases base location"), this), IdLocationGroup, 7, 3, 453, 32);
    auto* location = Place(new QLineEdit(this), IdLocation, 14, 15, 330, 13);
    location->setReadOnly(true);
    auto* choose = Place(new QPushButton(QStringLiteral("..."), this), IdChooseLocation, 348, 14, 22, 14);
    auto* byDefault = Place(new QPushButton(QStringLiteral("Default"), this), IdDefaultLocation, 374, 14, 78, 14);

    Place(new QGroupBox(QStringLiteral("Merge another database / Create new database from the current Search or "
                                       "Filter results"),
                        this),
          IdMergeGroup, 7, 38, 453, 32);
    auto* merge = Place(new QPushButton(QStringLiteral("Merge"), this), IdMerge, 14, 50, 70, 14);
    Place(new QCheckBox(QStringLiteral("Allow duplicates."), this), IdAllowDuplicates, 90, 52, 150, 10);
    auto* saveSelection = Place(new QPushButton(QStringLiteral("Save Selection to new DataBase"), this),
                                IdSaveSelection, 282, 50, 170, 14);

    Place(new QGroupBox(QStringLiteral("Multiple databases"), this), IdDatabasesGroup, 7, 73, 170, 180);
    auto* list = Place(new QListWidget(this), IdList, 14, 85, 156, 104);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* add = Place(new QPushButton(QStringLiteral("Add"), this), IdAdd, 14, 193, 37, 14);
    auto* remove = Place(new QPushButton(QStringLiteral("Remove"), this), IdRemove, 53, 193, 39, 14);
    auto* up = Place(new QPushButton(QStringLiteral("Up"), this), IdUp, 94, 193, 37, 14);
    auto* down = Place(new QPushButton(QStringLiteral("Down"), this), IdDown, 133, 193, 37, 14);
    Place(new QLabel(QStringLiteral("Database Name:"), this), IdNameLabel, 14, 213, 156, 8);
    auto* name = Place(new QLineEdit(this), IdName, 14, 224, 156, 13);

    Place(new QGroupBox(QStringLiteral("Maintenance on the current database"), this), IdMaintenanceGroup, 182, 73,
          278, 180);
    int i = 0;
    for (const JobButton& job : kJobButtons) {
        // Entries 0 to 11 fill six rows of two, 17 units apart, and odd ones move to the right
        // column. Entry 7 gives y = 85 + 3 * 17 = 136 and x = 322. Entries 12 and 13 get a
        // full-width row each: entry 12 gives y = 85 + 6 * 17 = 187 and entry 13 gives 204, which
        // ends at 218, just above the check box at 224.
        int x = 189, y = 85 + (i / 2) * 17, width = 131;
        if (i >= 12) {
            y = 85 + (6 + (i - 12)) * 17;
            width = 264;
        } else if (i % 2 == 1) {
            x = 322;
        }
        auto* button = Place(new QPushButton(QString::fromLatin1(job.caption), this), job.id, x, y, width, 14);
        // Buttons start disabled; UpdateJobButtons only visits ids found in m_jobs, so a button
        // without an entry there keeps this state.
        button->setEnabled(false);
        const int id = job.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            // The job is looked up at the time of the click, so a later SetJob takes effect
            // without reconnecting. It is also a copy, which stays valid if the job itself
            // replaces its entry in m_jobs.
            if (const Job job = m_jobs.value(id)) {
                job(this);
                // A job can change what the button states depend on, for example by emptying the
                // collection, so they are worked out again afterwards.
                UpdateJobButtons();
            }
        });
        ++i;
    }
    Place(new QCheckBox(QStringLiteral("Also remove all artwork."), this), IdAlsoClearArtwork, 189, 224, 264, 10);

    connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(up, &QPushButton::clicked, this, [this] { OnUp(); });
    connect(down, &QPushButton::clicked, this, [this] { OnDown(); });
    // textEdited is emitted for typing but not for setText, so filling the box from code does not
    // rename anything.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { OnNameEdited(text); });
    connect(choose, &QPushButton::clicked, this, [this] { OnChooseLocation(); });
    connect(byDefault, &QPushButton::clicked, this, [this] { OnDefaultLocation(); });
    connect(merge, &QPushButton::clicked, this, [this] { MergeAnotherDatabase(); });
    connect(saveSelection, &QPushButton::clicked, this, [this] { SaveSelectionAsDatabase(); });
}

void CDatabaseOptionsPage::SetDefaultChoosers(FolderChooser folder, FileChooser file)
{
    DefaultFolderChooser() = std::move(folder);
    DefaultFileChooser() = std::move(file);
}

// The id must be that of a control on this page, because UpdateJobButtons looks it up and enables
// it. A second call with the same id replaces the job, and an empty job disables the button.
void CDatabaseOptionsPage::SetJob(int controlId, Job job)
{
    m_jobs.insert(controlId, std::move(job));
    UpdateJobButtons();
}

void CDatabaseOptionsPage::UpdateJobButtons()
{
    // This loop enables by job alone. The two checks after it can only disable, so they have to
    // come later or the loop would undo them.
    for (const auto& [id, job] : m_jobs.asKeyValueRange())
        GetDlgItem(id)->setEnabled(bool(job));
    const MovieViews& views = Views();
    if (views.ShowResultRows || views.ShowCollectionRows)
        GetDlgItem(IdRenumberBySort)->setEnabled(false);
    if (Store().SlotCount() == 0)
        GetDlgItem(IdClearDatabase)->setEnabled(false);
}

QListWidget* CDatabaseOptionsPage::List() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(IdList));
}

// Built from m_location on each call, so it follows a change of the base location. The main
// database does not live here: its kivo.dat lies directly in the base location, and only the
// entries from row 1 on have a folder below this one.
QString CDatabaseOptionsPage::DatabasesFolder() const
{
    return m_location + QStringLiteral("/Databases");
}

void CDatabaseOptionsPage::OnInitPage()
{
    m_location = GetDataFolder();
    m_names.clear();
    const TextArray& stored = Store().databaseNames;
    for (int i = 0; i < stored.size(); ++i)
        m_names.append(stored[i]);
    // "*" stands for a main database without a name of its own. Adding it also guarantees at least
    // one entry, which the clamp below relies on: with an empty list its upper bound would be -1,
    // below the lower one.
    if (m_names.isEmpty())
        m_names.append(QStringLiteral("*"));
    // A stored number that no longer fits the list is pulled into range: 5 with three names
    // becomes 2, and a negative one becomes 0.
    m_current = std::clamp(Settings().CurrentDatabase, 0, int(m_names.size()) - 1);

    qobject_cast<QLineEdit*>(GetDlgItem(IdLocation))->setText(m_location);
    qobject_cast<QCheckBox*>(GetDlgItem(IdAlsoClearArtwork))->setChecked(Settings().AlsoClearThumbnails != 0);
    qobject_cast<QCheckBox*>(GetDlgItem(IdAllowDuplicates))->setChecked(false);
    const MovieViews& views = Views();
    // Saving a selection needs search or filter results on show; the state is read once here, when
    // the page is set up.
    GetDlgItem(IdSaveSelection)->setEnabled(views.ShowResultRows);
    UpdateJobButtons();
    FillList();
    // m_quiet is off again by now, so the selection signal reaches OnSelectionChanged and puts the
    // open database's name into the edit box.
    SelectRow(m_current);
    GetDlgItem(IdRemove)->setEnabled(false);
}

bool CDatabaseOptionsPage::OnSetActive()
{
    const bool active = COptionsPage::OnSetActive();
    // The captions contain translated words that TranslateControls does not set, so they are
    // composed afresh whenever the page comes to the front.
    RefreshCaptions();
    return active;
}

void CDatabaseOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1359);
    TranslateControlTable(kTranslations);
}

// Adds blank rows first and leaves the wording to RefreshCaptions, which needs as many rows as
// there are names. m_quiet keeps OnSelectionChanged from touching the edit box while the rows are
// replaced.
void CDatabaseOptionsPage::FillList()
{
    m_quiet = true;
    QListWidget* list = List();
    list->clear();
    for (int i = 0; i < m_names.size(); ++i)
        list->addItem(QString());
    RefreshCaptions();
    m_quiet = false;
}

void CDatabaseOptionsPage::RefreshCaptions()
{
    QListWidget* list = List();
    // While names and rows are out of step, item(i) could be null or the wrong row, so nothing is
    // written. Callers that add or remove an entry must update both the list widget and m_names
    // before calling this.
    if (!list || list->count() != m_names.size())
        return;
    const QString main = GetText(5509);
    const QString current = GetText(5172);
    for (int i = 0; i < m_names.size(); ++i) {
        QString caption = m_names[i];
        // Row 0 carries the "main" text and, when it is open, the "current" text after a comma. A
        // later row gets a suffix only when it is the open one, and otherwise shows its bare name.
        if (i == 0) {
            caption = (m_names[0] == QLatin1String("*") ? GetText(SharedText::DefaultDatabase) : m_names[0])
                      + QStringLiteral("  - ") + main;
            if (m_current == 0)
                caption += QStringLiteral(", ") + current;
        } else if (i == m_current) {
            caption += QStringLiteral("  - ") + current;
        }
        list->item(i)->setText(caption);
    }
}

// Selects a row, or clears the selection when the row is out of range. A changed selection also
// triggers OnSelectionChanged unless m_quiet is set. UpdateButtons is called directly as well,
// because the signal may be muted or, when the row was already selected, not sent at all.
void CDatabaseOptionsPage::SelectRow(int row)
{
    QListWidget* list = List();
    if (row < 0 || row >= list->count()) {
        list->clearSelection();
        UpdateButtons();
        return;
    }
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
    UpdateButtons();
}

void CDatabaseOptionsPage::OnSelectionChanged()
{
    if (m_quiet)
        return;
    UpdateButtons();
    const int row = List()->currentRow();
    auto* name = qobject_cast<QLineEdit*>(GetDlgItem(IdName));
    // The refusal belonged to the name typed for the previous row, so it goes together with its
    // tooltip.
    m_refusal.clear();
    name->setToolTip(QString());
    // currentRow can stay set after the selection is cleared, hence the separate test of
    // selectedItems. For row 0 a stored "*" is shown as the translated default name.
    if (row >= 0 && row < m_names.size() && !List()->selectedItems().isEmpty())
        name->setText(m_names[row] == QLatin1String("*") && row == 0 ? GetText(SharedText::DefaultDatabase)
                                                                     : m_names[row]);
}

void CDatabaseOptionsPage::UpdateButtons()
{
    QListWidget* list = List();
    // No selection counts as row -1, which leaves Remove, Up and Down disabled.
    const int row = list->selectedItems().isEmpty() ? -1 : list->currentRow();
    // An entry other than the main and the open one. Only such an entry may be removed or have its
    // folder renamed, so the open database keeps its folder. Row 0 can still be renamed, since its
    // name is only a label.
    const bool other = row > 0 && row != m_current;
    const bool movable = row > 0;
    GetDlgItem(IdName)->setEnabled(row <= 0 || other);
    GetDlgItem(IdRemove)->setEnabled(other);
    // Row 1 cannot go up, because it would take the place of the main database in row 0. With four
    // names, row 2 can move both ways, row 3 only up, and row 0 not at all. The open database may
    // be moved, as that changes only the order.
    GetDlgItem(IdUp)->setEnabled(movable && row >= 2);
    GetDlgItem(IdDown)->setEnabled(movable && row < m_names.size() - 1);
}

// Copies m_names and m_current to every place that holds them: the store, the settings in memory,
// the settings store and the folder lookup. Each change to either member has to be followed by
// this call. The names are joined into one string with '|' between them, such as "*|Kids|Old".
void CDatabaseOptionsPage::ApplyList()
{
    TextArray& stored = Store().databaseNames;
    stored.clear();
    for (const QString& name : std::as_const(m_names))
        stored.append(name);
    AppSettings& settings = Settings();
    settings.Databases = m_names.join(QLatin1Char('|'));
    settings.CurrentDatabase = m_current;
    SetSettingString(QStringLiteral("Settings"), QStringLiteral("Databases"), settings.Databases);
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("CurrentDatabase"), m_current);
    SetDatabaseList(m_names, m_current);
    // Comes after SetDatabaseList, so that folders looked up from here on are worked out from the
    // new list.
    ResetFolderCache();
    PendingOptionsChanges().DatabaseListChanged = true;
    // The list names the databases' folders, which have just changed.
    WriteSettingsNow();
}

void CDatabaseOptionsPage::ShowFailure(const QString& intro, const QString& details)
{
    QString text = intro;
    // The message box takes '|' as a line break. A '|' inside the details must therefore become
    // '/' before the newlines become '|'; the other way round, the new breaks would be replaced
    // too. "a|b\nc" turns into "a/b|c".
    if (!details.isEmpty())
        text += QStringLiteral("||") + QString(details).replace(QLatin1Char('|'), QLatin1Char('/'))
                                           .replace(QLatin1Char('\n'), QLatin1Char('|'));
    ShowFancyMessageBox(text, FancyButtonsOk | FancyIconError);
}

void CDatabaseOptionsPage::AppendDatabase(const QString& name)
{
    // Name, row and captions are updated in this order because RefreshCaptions compares the two
    // counts. The open database stays the same: the new entry is selected in the list but
    // m_current is not touched.
    m_names.append(name);
    ApplyList();
    m_quiet = true;
    List()->addItem(name);
    m_quiet = false;
    RefreshCaptions();
    SelectRow(int(m_names.size()) - 1);
    OnSelectionChanged();
}

void CDatabaseOptionsPage::OnAdd()
{
    const QString name = NewDatabaseName(GetText(5171), m_names, DatabasesFolder());
    FileJobReport report;
    // With an empty name the folder step is skipped, and the failure is shown with a report
    // nothing has been written to.
    if (name.isEmpty() || !CreateDatabaseFolder(DatabasesFolder(), name, report)) {
        ShowFailure(GetText(ProgramText::DatabaseFolderNotMade), report.Text());
        return;
    }
    AppendDatabase(name);
}

void CDatabaseOptionsPage::OnRemove()
{
    const int row = List()->currentRow();
    // Repeats the rule behind the Remove button, because this method is public and can be called
    // without it: the main and the open database stay.
    if (row <= 0 || row == m_current || row >= m_names.size())
        return;
    if (ShowFancyMessageBoxById(5281, FancyButtonsYesNo | FancyIconExclamation) != FancyResultYes)
        return;
    FileJobReport report;
    if (!DeleteDatabaseFolder(DatabasesFolder(), m_names[row], report)) {
        // The entry stays, so that what is left can be removed later.
        ShowFailure(GetText(ProgramText::DatabaseFolderNotRemoved), report.Text());
        return;
    }
    // m_current goes along because it is an index: when row 1 is removed while row 3 is open, the
    // open database is then at 2.
    RemoveDatabaseEntry(m_names, m_current, row);
    ApplyList();
    m_quiet = true;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete List()->takeItem(row);
    m_quiet = false;
    RefreshCaptions();
    // Selects the entry that moved into the gap, or the last one if the end was removed: of four
    // names with row 3 gone, min(3, 2) gives 2. Row 0 cannot be removed, so there is a row left to
    // select.
    SelectRow(std::min(row, int(m_names.size()) - 1));
    OnSelectionChanged();
}

void CDatabaseOptionsPage::MoveSelected(bool up)
{
    const int row = List()->currentRow();
    // An unchanged row number means that the entry could not move, and then nothing is stored or
    // written.
    const int moved = MoveDatabaseEntry(m_names, m_current, row, up);
    if (moved == row)
        return;
    ApplyList();
    RefreshCaptions();
    // The edit box already shows the moved entry's name, so OnSelectionChanged is muted. SelectRow
    // still updates the buttons, which depend on the new row.
    m_quiet = true;
    SelectRow(moved);
    m_quiet = false;
}

void CDatabaseOptionsPage::OnUp()
{
    MoveSelected(true);
}

void CDatabaseOptionsPage::OnDown()
{
    MoveSelected(false);
}

// Runs on every keystroke, so a folder is renamed step by step while the user types. An empty text
// is ignored for a row with a folder, and the last accepted name stays. For row 0 it means a
// return to the default name. A refused or failed rename leaves m_names as it was and puts the
// reason into the tooltip instead of a message box.
void CDatabaseOptionsPage::OnNameEdited(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IdName));
    const int row = List()->selectedItems().isEmpty() ? -1 : List()->currentRow();
    if ((text.isEmpty() && row != 0) || row < 0 || row >= m_names.size())
        return;
    m_refusal = DatabaseNameRefusal(text, m_names, row);
    edit->setToolTip(m_refusal);
    if (!m_refusal.isEmpty())
        return;
    if (row > 0) {
        FileJobReport report;
        if (!RenameDatabaseFolder(DatabasesFolder(), m_names[row], text, report)) {
            m_refusal = report.Text();
            edit->setToolTip(m_refusal);
            return;
        }
        m_names[row] = text;
    } else {
        // The translated default name is stored as "*" too, so that the shown name follows the
        // language instead of being fixed in the one in use now.
        m_names[0] = text.isEmpty() || text == GetText(SharedText::DefaultDatabase) ? QStringLiteral("*") : text;
        if (text.isEmpty()) {
            m_quiet = true;
            edit->setText(GetText(SharedText::DefaultDatabase));
            m_quiet = false;
        }
    }
    ApplyList();
    RefreshCaptions();
}

void CDatabaseOptionsPage::OnChooseLocation()
{
    // The page's own chooser comes first, then the shared default, then the system dialog. The
    // expression yields a temporary copy, which the const reference keeps alive to the end of the
    // method.
    const FolderChooser& choose = m_chooseFolder           ? m_chooseFolder
                                  : DefaultFolderChooser() ? DefaultFolderChooser()
                                                           : FolderChooser(ChooseFolder);
    const QString chosen = choose(this, m_location);
    if (!chosen.isEmpty())
        ChangeDatabaseLocation(m_location, CleanFolder(chosen));
}

void CDatabaseOptionsPage::OnDefaultLocation()
{
    ChangeDatabaseLocation(m_location, GetDefaultDataFolder());
}

// Checks first and asks later: the same folder or a refused one ends here, a readable database at
// the target may be adopted, and only after a second question is the data moved. Answering no to
// adoption leads on to the move question and does not cancel.
void CDatabaseOptionsPage::ChangeDatabaseLocation(QString oldLocation, QString newLocation)
{
    if (oldLocation == newLocation || RelateFolders(oldLocation, newLocation) == FolderRelation::Same) {
        ShowFancyMessageBoxById(5162, FancyButtonsOk | FancyIconInformation);
        return;
    }
    if (const QString why = BaseLocationRefusal(oldLocation, newLocation); !why.isEmpty()) {
        ShowFailure(why, QString());
        return;
    }
    const QString found = newLocation + QStringLiteral("/kivo.dat");
    const bool foundDatabase = QFileInfo(found).isFile();
    // A file there that this program cannot read is not offered; a move
    // keeps it in "before_move" there.
    const DatabaseLoadStatus foundStatus =
        foundDatabase ? ProbeDatabaseFile(found) : DatabaseLoadStatus::Unreadable;
    if (foundDatabase && foundStatus != DatabaseLoadStatus::Loaded) {
        const QString why = DatabaseLoadMessage(foundStatus);
        ShowFancyMessageBox(FormatText(ProgramText::FoundDatabaseUnusable, QStringLiteral("%s"), found)
                                + (why.isEmpty() ? QString() : QStringLiteral("||") + why),
                            FancyButtonsOk | FancyIconExclamation);
    }
    if (foundStatus == DatabaseLoadStatus::Loaded
        && ShowFancyMessageBoxById(4026, FancyButtonsYesNo | FancyIconQuestion) == FancyResultYes) {
        // The database found there becomes the one of this program; the
        // main window loads it when the sheet has closed.
        m_names = {QStringLiteral("*")};
        m_current = 0;
        AdoptBaseLocation(newLocation);
        ApplyList();
        FillList();
        qobject_cast<QLineEdit*>(GetDlgItem(IdLocation))->setText(m_location);
        ShowFancyMessageBoxById(4337, FancyButtonsOk | FancyIconInformation);
        EndOptionsSheet(this, OptionsEndReloadDatabase);
        return;
    }
    if (ShowFancyMessageBoxById(5161, FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    CImportingProgressDialog progress;
    progress.SetBusy(true);
    progress.SetImage(QStringLiteral("IDP_RED_CLOCK"), 85);
    progress.Open(this, GetText(4088));
    BaseLocationWrites writes;
    // The worker reads the store while this thread waits behind the
    // progress window; the unsaved-changes flag is cleared here afterwards.
    const bool modified = DatabaseModified != 0;
    if (modified) {
        writes.saveDatabase = [](const QString& path) {
            return WriteDatabase(path, true, false) == DatabaseSaveStatus::Saved;
        };
        // The changes belong to the open database, which need not be the first.
        const QString openFolder =
            m_current > 0 && m_current < m_names.size() ? DatabaseFolderPath(DatabasesFolder(), m_names[m_current]) : QString();
        if (!openFolder.isEmpty()) {
            QDir().mkpath(openFolder);
            writes.databaseFile = openFolder + QStringLiteral("/kivo.dat");
        }
    }
    writes.saveOldCopy = [](const QString& path) {
        return WriteDatabase(path, true, false) == DatabaseSaveStatus::Saved;
    };
    // The new location is stored (and kivo.cfg written) as soon as the data
    // is there, before the old copy goes.
    writes.adoptNewLocation = [this, &newLocation] {
        // This callback is called from the worker, but AdoptBaseLocation changes page members and
        // settings, so it is passed to the UI thread and its result returned. Capturing
        // newLocation by reference is fine because the worker ends before this method does.
        return RunOnUiThreadWithResult([this, &newLocation] { return AdoptBaseLocation(newLocation); });
    };
    FileJobReport report;
    bool moved = false;
    bool cleanupFailed = false;
    {
        // The hold covers just the worker's run; the block ends it before the progress window
        // closes and any message appears.
        const OptionsJobHold hold(this);
        RunWorkerWhilePumping(
            [&] { moved = MoveBaseLocation(oldLocation, newLocation, writes, report, &cleanupFailed); });
    }
    // The window and the wait cursor go before the outcome is examined, so that they do not remain
    // on any of the paths below. Each setOverrideCursor needs its own restore.
    progress.DestroyWindow();
    QApplication::restoreOverrideCursor();
    if (!moved) {
        ShowFailure(FormatText(ProgramText::DatabasesNotMoved, QStringLiteral("%s"), oldLocation), report.Text());
        return;
    }
    // Cleared only after a successful move. After a failed one the changes still count as unsaved.
    if (modified)
        DatabaseModified = 0;
    // Catches a move that succeeded without the callback having set the location.
    if (m_location != newLocation)
        AdoptBaseLocation(newLocation);
    qobject_cast<QLineEdit*>(GetDlgItem(IdLocation))->setText(m_location);
    // Leftovers at the old place do not undo the move: the new location stays in use and the
    // message only tells what remained.
    if (cleanupFailed)
        ShowFailure(FormatText(ProgramText::DatabasesMovedWithLeftovers, QStringLiteral("%s"), newLocation),
                    report.Text());
}

bool CDatabaseOptionsPage::AdoptBaseLocation(const QString& location)
{
    m_location = location;
    // The default folder is stored as an empty path, so the setting holds a path only when the
    // user chose another place. The comparison is by text, so another spelling of the default
    // folder is stored as a path of its own.
    const QString stored = m_location == GetDefaultDataFolder() ? QString() : m_location;
    Settings().DatabasePath = stored;
    SetDatabasePathOverride(m_location);
    ResetFolderCache();
    return WriteSettingsNow();
}

void CDatabaseOptionsPage::MergeAnotherDatabase()
{
    if (ShowFancyMessageBoxById(4039, FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes)
        return;
    const FileChooser& choose = m_chooseFile           ? m_chooseFile
                                : DefaultFileChooser() ? DefaultFileChooser()
                                                       : FileChooser(ChooseDatabaseFile);
    const QString path = choose(this);
    if (path.isEmpty())
        return;
    // Read before the worker starts, since widgets may only be used on the UI thread.
    const bool allowDuplicates = qobject_cast<QCheckBox*>(GetDlgItem(IdAllowDuplicates))->isChecked();
    // Keeps the open database from being merged into itself, also when the chosen file is a link
    // into its folder.
    if (LiesInDatabaseFolder(path, GetDatabaseFolder())) {
        ShowFancyMessageBoxById(5238, FancyButtonsOk | FancyIconError);
        return;
    }
    CImportingProgressDialog progress;
    progress.SetBusy(true);
    progress.Open(this, QStringLiteral("Merging Databases..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DatabaseLoadResult result;
    {
        const OptionsJobHold hold(this);
        RunWorkerWhilePumping(
            [&] { result = MergeDatabase(path, allowDuplicates, [] { return AskRatingQuestion(); }); });
    }
    QApplication::restoreOverrideCursor();
    progress.DestroyWindow();
    ResetFolderCache();
    // The report is shown either way, but only a successful merge marks the database as modified
    // and asks for the views and covers to be refreshed.
    const bool merged = result.status == DatabaseLoadStatus::Loaded;
    ShowFancyMessageBox(MergeReportText(result), FancyButtonsOk | (merged ? FancyIconInformation : FancyIconError));
    if (!merged)
        return;
    DatabaseModified = 1;
    ViewsChanged = true;
    PendingOptionsChanges().BookshelfCoversChanged = true;
}

// The folder is made first, then the file, and the list entry comes last. If writing fails, the
// new folder is deleted again and the list remains unchanged, so it does not name a database
// without a file.
void CDatabaseOptionsPage::SaveSelectionAsDatabase()
{
    const QString name = SelectionDatabaseName(m_names, DatabasesFolder());
    FileJobReport report;
    if (name.isEmpty() || !CreateDatabaseFolder(DatabasesFolder(), name, report)) {
        ShowFailure(GetText(ProgramText::DatabaseFolderNotMade), report.Text());
        return;
    }
    const QString folder = DatabaseFolderPath(DatabasesFolder(), name);
    const QString file = folder + QStringLiteral("/kivo.dat");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = SaveDatabase(file, true, true) == 1;
    QApplication::restoreOverrideCursor();
    if (!written) {
        // A separate report, so that the message lists only what went wrong while the folder was
        // being deleted.
        FileJobReport cleanup;
        DeleteInside(folder, DatabasesFolder(), cleanup);
        ShowFailure(QStringLiteral("Unable to write database ") + file, cleanup.Text());
        return;
    }
    AppendDatabase(name);
    ShowFancyMessageBox(FormatText(4042, QStringLiteral("%s"), name), FancyButtonsOk | FancyIconInformation);
}

void CDatabaseOptionsPage::StoreSettings()
{
    // Before OnInitPage has run, m_location is empty and the check box holds no stored value, so
    // storing them would overwrite the user's settings.
    if (!IsInitialized())
        return;
    AppSettings& settings = Settings();
    settings.AlsoClearThumbnails = qobject_cast<QCheckBox*>(GetDlgItem(IdAlsoClearArtwork))->isChecked() ? 1 : 0;
    const QString location = m_location == GetDefaultDataFolder() ? QString() : m_location;
    settings.DatabasePath = location;
    SetDatabasePathOverride(location);
    // value(0) gives an empty string for an empty list, where operator[] would be out of range. A
    // main name equal to the translated default is turned back into "*" and stored again.
    if (m_names.value(0) == GetText(SharedText::DefaultDatabase)) {
        m_names[0] = QStringLiteral("*");
        ApplyList();
    }
}
