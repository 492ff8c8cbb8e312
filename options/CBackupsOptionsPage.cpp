/*
 * Lists the backups found in a chosen folder and creates, restores or deletes them. SetFolder is
 * the one place that changes the folder after it is loaded, and it refills m_backups and the list
 * together; each row carries its position in m_backups, which the buttons use to find their entry.
 * Creating and restoring run on a worker while messages are pumped, with a progress window fed by
 * StepsInto. A successful restore also adopts the restored database list, marks the collection in
 * memory as unmodified and ends the sheet so that the database is reloaded. The folder and the
 * automatic backup choice reach the settings only in StoreSettings.
 */
#include "options/CBackupsOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "app/SettingsStore.h"
#include "app/SharedTexts.h"
#include "collection/DatabaseWriter.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "options/DatabaseFolderJobs.h"
#include "options/OptionsChanges.h"
#include "options/OptionsJobHold.h"
#include "platform/UiThread.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

const int kTranslations[][2] = {
    {CBackupsOptionsPage::IdFolderLabel, 5514}, {CBackupsOptionsPage::IdDefaultFolder, 1058},
    {CBackupsOptionsPage::IdListLabel, 5515}, {CBackupsOptionsPage::IdAllDatabases, 5590},
    {CBackupsOptionsPage::IdCreate, 1367}, {CBackupsOptionsPage::IdRestore, 1364},
    {CBackupsOptionsPage::IdDelete, 3215}, {CBackupsOptionsPage::IdAutomaticLabel, 1361},
};
// The position in this array is the value kept in AutoBackup (0 to 3) as well as the row in the
// combo box, so reordering it would change what stored settings mean.
const int kAutomaticTexts[] = {1362, 1363, 1366, 1368};
// The backup list's column headers.
constexpr int kNameHeaderText = 5518, kTypeHeaderText = 5519, kSizeHeaderText = 5520;

QString ChooseFolder(QWidget* parent, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

// Holds the chooser set for all pages. It stays empty until SetDefaultFolderChooser is called, and
// OnChooseFolder then falls back to the system's folder dialog.
CBackupsOptionsPage::FolderChooser& DefaultChooser()
{
    static CBackupsOptionsPage::FolderChooser chooser;
    return chooser;
}

QString DefaultBackupFolder()
{
    return GetMyDocumentsFolder() + QStringLiteral("/KIVO/Backups");
}

// The progress window of a job; its lines follow the job's steps, and a
// step's line gets the ending (" Done.", " OK.") once the next one begins.
BackupStep StepsInto(CImportingProgressDialog& progress, const QString& ending)
{
    // The flag says whether the last line still waits for its ending. It is shared because the
    // returned function may be copied, and the copies must agree on it. The progress window is
    // held by reference and must outlive them all.
    auto open = std::make_shared<bool>(false);
    return [&progress, ending, open](int percent, int textNumber) {
        // Text number 0 moves only the bar. With the ending " OK.", steps A and B give "A", then
        // "A OK." followed by "B". Text 3258 leaves the flag off, so nothing is appended to its
        // line; CreateBackup finishes that one itself.
        if (textNumber != 0) {
            if (*open)
                progress.AppendToLastLine(ending);
            progress.AddLine(GetText(textNumber));
            *open = textNumber != 3258;
        }
        progress.SetProgress(percent);
    };
}

} // namespace

CBackupsOptionsPage::CBackupsOptionsPage(QWidget* parent)
    : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Backups"));

    Place(new QLabel(QStringLiteral("Backup Folder:"), this), IdFolderLabel, 7, 9, 70, 8);
    auto* folder = Place(new QLineEdit(this), IdFolder, 80, 7, 290, 13);
    folder->setReadOnly(true);
    auto* choose = Place(new QPushButton(QStringLiteral("..."), this), IdChooseFolder, 374, 6, 22, 14);
    auto* byDefault = Place(new QPushButton(QStringLiteral("Default"), this), IdDefaultFolder, 400, 6, 60, 14);
    Place(new QLabel(QStringLiteral("Available Database Backups:"), this), IdListLabel, 7, 27, 200, 8);
    auto* list = Place(new QTreeWidget(this), IdList, 7, 38, 453, 158);
    list->setColumnCount(3);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    Place(new QCheckBox(QStringLiteral("Create Backups for all Databases."), this), IdAllDatabases, 7, 201, 250, 10);
    auto* create = Place(new QPushButton(QStringLiteral("Create"), this), IdCreate, 7, 215, 70, 14);
    auto* restore = Place(new QPushButton(QStringLiteral("Restore"), this), IdRestore, 81, 215, 70, 14);
    auto* remove = Place(new QPushButton(QStringLiteral("Delete"), this), IdDelete, 155, 215, 70, 14);
    // Nothing is selected yet; UpdateButtons enables both buttons once a row is.
    restore->setEnabled(false);
    remove->setEnabled(false);
    Place(new QLabel(QStringLiteral("Automatic Backups:"), this), IdAutomaticLabel, 7, 238, 90, 8);
    Place(new QComboBox(this), IdAutomatic, 100, 236, 160, 13);

    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(choose, &QPushButton::clicked, this, [this] { OnChooseFolder(); });
    connect(byDefault, &QPushButton::clicked, this, [this] { OnDefaultFolder(); });
    connect(create, &QPushButton::clicked, this, [this] { CreateBackup(); });
    connect(restore, &QPushButton::clicked, this, [this] { RestoreBackup(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteBackup(); });
}

void CBackupsOptionsPage::SetDefaultFolderChooser(FolderChooser chooser)
{
    DefaultChooser() = std::move(chooser);
}

QTreeWidget* CBackupsOptionsPage::List() const
{
    return qobject_cast<QTreeWidget*>(GetDlgItem(IdList));
}

void CBackupsOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();
    m_folder = settings.Backups;
    qobject_cast<QCheckBox*>(GetDlgItem(IdAllDatabases))->setChecked(settings.CreateBackupsForAllDatabases != 0);
    QTreeWidget* list = List();
    list->setColumnWidth(0, 325);
    list->setColumnWidth(1, 225);
    list->setHeaderLabels({GetText(kNameHeaderText), GetText(kTypeHeaderText), GetText(kSizeHeaderText)});
    auto* automatic = qobject_cast<QComboBox*>(GetDlgItem(IdAutomatic));
    for (int text : kAutomaticTexts)
        automatic->addItem(GetText(text));
    // A stored value outside the four choices is pulled to the nearest one: 7 selects row 3, and
    // -1 selects row 0.
    automatic->setCurrentIndex(std::clamp(settings.AutoBackup, 0, 3));
    // Both branches end in SetFolder, which fills the edit and the list; with no stored folder the
    // default one is created first.
    if (m_folder.isEmpty())
        OnDefaultFolder();
    else
        SetFolder(m_folder);
}

// The folder is read again each time the page comes to the front, so backups added or removed
// meanwhile show up. This drops the selection.
bool CBackupsOptionsPage::OnSetActive()
{
    const bool active = COptionsPage::OnSetActive();
    FillBackupList();
    return active;
}

void CBackupsOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 5513);
    TranslateControlTable(kTranslations);
    List()->setHeaderLabels({GetText(kNameHeaderText), GetText(kTypeHeaderText), GetText(kSizeHeaderText)});
    auto* automatic = qobject_cast<QComboBox*>(GetDlgItem(IdAutomatic));
    // The texts are replaced in place, which keeps the user's current choice; clearing and
    // refilling the combo box would lose it. Before OnInitPage the box has no items and the loop
    // does nothing.
    for (int i = 0; i < automatic->count(); ++i)
        automatic->setItemText(i, GetText(kAutomaticTexts[i]));
}

// Keeps m_folder in Qt's form and shows the native one: on Windows "D:\Films\Backups\" is kept as
// "D:/Films/Backups". It does not check whether the folder may hold backups; OnChooseFolder,
// FillBackupList and CreateBackup do that.
void CBackupsOptionsPage::SetFolder(const QString& folder)
{
    m_folder = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    qobject_cast<QLineEdit*>(GetDlgItem(IdFolder))->setText(QDir::toNativeSeparators(m_folder));
    FillBackupList();
}

void CBackupsOptionsPage::FillBackupList()
{
    QTreeWidget* list = List();
    if (!list)
        return;
    list->clear();
    // A folder that may not hold backups (the data itself) lists nothing,
    // so nothing of it can be restored over the data or deleted.
    m_backups = BackupFolderRefusal(m_folder, GetDataFolder()).isEmpty() ? ListBackups(m_folder)
                                                                       : std::vector<BackupEntry>();
    for (int i = 0; i < int(m_backups.size()); ++i) {
        const BackupEntry& entry = m_backups[i];
        auto* row = new QTreeWidgetItem;
        row->setText(0, QStringLiteral("  ") + entry.name);
        row->setText(1, QStringLiteral("  ") + GetText(entry.folder ? 5517 : 5516));
        // The size is turned from bytes into units of 1048576 before formatting, so 5242880 bytes
        // are passed on as 5.0.
        row->setText(2, QStringLiteral("  ") + FormatFileSize(double(entry.size) / double(1 << 20)));
        // Rows stand in reverse order, so the row number is not the position in m_backups: of
        // three entries, row 0 shows entry 2. The position is therefore stored in the row.
        row->setData(0, Qt::UserRole, i);
        // The last found is the first row: named by date, newest first.
        list->insertTopLevelItem(0, row);
    }
    // The last column takes what the first two (325 + 225 = 550) leave, but at least 60: a
    // viewport of 700 gives 150, one of 580 gives 60.
    list->setColumnWidth(2, std::max(60, list->viewport()->width() - 550));
    UpdateButtons();
}

// Gives the position in m_backups, not the row, or -1 when nothing is selected or the stored
// position is out of range. Callers must test for -1 before indexing.
int CBackupsOptionsPage::SelectedBackup() const
{
    const QList<QTreeWidgetItem*> selected = List()->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int position = selected.first()->data(0, Qt::UserRole).toInt();
    return position >= 0 && position < int(m_backups.size()) ? position : -1;
}

// The name must match exactly, including its case. When no row matches, the selection stays as it
// was.
bool CBackupsOptionsPage::SelectBackup(const QString& name)
{
    QTreeWidget* list = List();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const int position = item->data(0, Qt::UserRole).toInt();
        if (position >= 0 && position < int(m_backups.size()) && m_backups[position].name == name) {
            list->setCurrentItem(item);
            item->setSelected(true);
            list->scrollToItem(item);
            return true;
        }
    }
    return false;
}

void CBackupsOptionsPage::UpdateButtons()
{
    const bool selected = SelectedBackup() >= 0;
    GetDlgItem(IdRestore)->setEnabled(selected);
    GetDlgItem(IdDelete)->setEnabled(selected);
}

void CBackupsOptionsPage::ShowFailure(const QString& intro, const FileJobReport& report)
{
    // The message box takes '|' as a line break. Bars inside the report are therefore turned into
    // slashes first and its line feeds into bars afterwards; the other way round, the new breaks
    // would become slashes too. A report without errors adds nothing to the intro.
    QString text = intro;
    if (!report.Ok())
        text += QStringLiteral("||") + report.Text().replace(QLatin1Char('|'), QLatin1Char('/')).replace(QLatin1Char('\n'), QLatin1Char('|'));
    ShowFancyMessageBox(text, FancyButtonsOk | FancyIconError);
}

void CBackupsOptionsPage::OnChooseFolder()
{
    // The page's own chooser wins over the one set for all pages, and the system dialog comes
    // last. The expression yields a temporary, which the const reference keeps alive until the
    // method ends.
    const FolderChooser& choose = m_chooseFolder     ? m_chooseFolder
                                  : DefaultChooser() ? DefaultChooser()
                                                     : FolderChooser(ChooseFolder);
    const QString chosen = choose(this, m_folder);
    if (chosen.isEmpty())
        return;
    // The refusal is a text saying why, and an empty one means the folder is accepted. A refused
    // folder leaves m_folder and the list unchanged.
    if (const QString why = BackupFolderRefusal(chosen, GetDataFolder()); !why.isEmpty()) {
        ShowFancyMessageBox(why, FancyButtonsOk | FancyIconError);
        return;
    }
    SetFolder(chosen);
}

void CBackupsOptionsPage::OnDefaultFolder()
{
    QDir().mkpath(DefaultBackupFolder());
    SetFolder(DefaultBackupFolder());
}

void CBackupsOptionsPage::CreateBackup()
{
    // Checked again here because a folder loaded from the settings has not passed through
    // OnChooseFolder.
    if (const QString why = BackupFolderRefusal(m_folder, GetDataFolder()); !why.isEmpty()) {
        ShowFancyMessageBox(why, FancyButtonsOk | FancyIconError);
        return;
    }
    const bool all = qobject_cast<QCheckBox*>(GetDlgItem(IdAllDatabases))->isChecked();
    // The backup holds the database as it is now.
    if (SaveDatabase(GetDatabaseFolder() + QStringLiteral("/kivo.dat"), false, false) != 1) {
        ShowFancyMessageBox(QStringLiteral("Unable to write database ") + GetDatabaseFolder()
                                + QStringLiteral("/kivo.dat"),
                            FancyButtonsOk | FancyIconError);
        return;
    }
    // The suffix tells backups apart only when there is more than one database: one named "Kids"
    // gives "_Kids", all together give "_ALL_DATABASES", and a single database gets none.
    QString suffix;
    if (GetDatabaseCount() > 1)
        suffix = all ? QStringLiteral("_ALL_DATABASES") : QLatin1Char('_') + GetDatabaseName();
    FullBackupRequest request;
    request.backupFolder = m_folder;
    request.sourceFolder = all ? GetDataFolder() : GetDatabaseFolder();
    request.allDatabases = all;
    request.name = FullBackupName(QDateTime::currentDateTime(), suffix);
    // A database name can make the backup's name unfit as a plain name; it is then built again
    // from the time alone.
    if (!IsPlainName(request.name))
        request.name = FullBackupName(QDateTime::currentDateTime(), QString());

    // Override cursors stack, so each way out from here on has to restore exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CImportingProgressDialog progress;
    progress.SetBusy(false);
    progress.SetImage(QStringLiteral("IDP_RED_CLOCK"), 75);
    progress.Open(this);
    progress.AddLineById(5626);
    progress.SetProgress(30);
    FileJobReport report;
    QString made;
    const BackupStep step = StepsInto(progress, QLatin1Char(' ') + GetText(SharedText::Done) + QLatin1Char('.'));
    {
        // The hold lasts just for this block and ends before any message is shown. The worker
        // writes made and report through references, and they are read only after the call has
        // returned.
        const OptionsJobHold hold(this);
        RunWorkerWhilePumping([&] { made = CreateFullBackup(request, report, step); });
    }
    // An empty path means that no backup was made. The progress window and the wait cursor go
    // first, so that neither stands over the message.
    if (made.isEmpty()) {
        progress.DestroyWindow();
        QApplication::restoreOverrideCursor();
        ShowFailure(GetText(ProgramText::BackupNotMade), report);
        FillBackupList();
        return;
    }
    // StepsInto left the line of text 3258 without an ending, so it is completed here with a full
    // stop.
    progress.ReplaceLastLine(GetText(3258) + QLatin1Char('.'));
    QApplication::restoreOverrideCursor();
    // Leaves the finished progress visible for a moment while the window keeps handling its
    // messages.
    PumpMessagesFor(m_finishPause);
    progress.DestroyWindow();
    ShowFancyMessageBoxById(4009, FancyButtonsOk | FancyIconInformation);
    FillBackupList();
    // SelectBackup compares case too, so the last part of the path is put in upper case before the
    // search.
    SelectBackup(QDir(made).dirName().toUpper());
}

void CBackupsOptionsPage::RestoreBackup()
{
    const int position = SelectedBackup();
    if (position < 0)
        return;
    // Planned before the question is asked, because the plan decides whether the user is warned
    // about all databases or about one. It later picks the closing text in the same way.
    const RestorePlan plan = PlanRestore(m_backups[position], GetDataFolder(), GetDatabaseFolder());
    if (ShowFancyMessageBoxById(plan.allDatabases ? 4351 : 4007, FancyButtonsYesNo | FancyIconExclamation)
        != FancyResultYes)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    CImportingProgressDialog progress;
    progress.SetBusy(false);
    progress.SetImage(QStringLiteral("IDP_RED_CLOCK"), 85);
    progress.Open(this, GetText(SharedText::HoldOn));
    FileJobReport report;
    bool restored = false;
    QString kept;
    const BackupStep step = StepsInto(progress, QLatin1Char(' ') + GetText(SharedText::Ok) + QLatin1Char('.'));
    // The restored folders are what the list now names, written while the
    // job's journal still holds the restore.
    const auto adoptDatabaseList = [this] {
        // The restore job calls this from the worker, but the settings and the database list
        // belong to the UI thread. The write comes last so that it covers both the reset
        // CurrentDatabase and the new list.
        RunOnUiThread([this] {
            Settings().CurrentDatabase = 0;
            SetSettingInt(QStringLiteral("Settings"), QStringLiteral("CurrentDatabase"), 0);
            AdoptRestoredDatabaseList();
            WriteSettingsNow();
        });
    };
    {
        const OptionsJobHold hold(this);
        // The leading :: picks the free function that does the work; without it the name would
        // mean this method.
        RunWorkerWhilePumping([&] { restored = ::RestoreBackup(plan, report, step, &kept, adoptDatabaseList); });
    }
    progress.DestroyWindow();
    QApplication::restoreOverrideCursor();
    // After a failed restore the sheet stays open, and the collection in memory keeps its modified
    // state.
    if (!restored) {
        ShowFailure(GetText(ProgramText::BackupNotRestored), report);
        return;
    }
    // The collection in memory is the old one: it must not be written over
    // what was restored.
    DatabaseModified = 0;
    // Where the replaced data really went, and what went wrong keeping it.
    QString text = GetText(plan.allDatabases ? 4352 : 4353);
    if (!kept.isEmpty())
        text += QStringLiteral("||") + FormatText(ProgramText::RestoreSafetyCopyKept, QStringLiteral("%s"), kept);
    if (!report.Ok())
        text += QStringLiteral("||") + report.Text();
    // A restore can succeed and still report trouble; the message then carries the exclamation
    // icon instead of the information one.
    ShowFancyMessageBox(text, FancyButtonsOk | (report.Ok() ? FancyIconInformation : FancyIconExclamation));
    EndOptionsSheet(this, OptionsEndReloadDatabase);
}

void CBackupsOptionsPage::AdoptRestoredDatabaseList()
{
    // The restored "Databases" decides which databases there are: a listed
    // one that is gone would come back empty, a restored one not listed
    // could not be opened.
    QStringList names;
    // The present names are handed over along with the restored folder, and the result replaces
    // them. The same list then goes to the store, the settings and the database list, which must
    // agree; in the settings it is one text, such as "Movies|Kids".
    for (int i = 0; i < Store().databaseNames.size(); ++i)
        names.append(Store().databaseNames[i]);
    names = DatabaseListForFolders(names, GetDataFolder() + QStringLiteral("/Databases"));
    TextArray& stored = Store().databaseNames;
    stored.clear();
    for (const QString& name : std::as_const(names))
        stored.append(name);
    Settings().Databases = names.join(QLatin1Char('|'));
    SetSettingString(QStringLiteral("Settings"), QStringLiteral("Databases"), Settings().Databases);
    // Index 0 matches the CurrentDatabase of 0 that RestoreBackup set just before. The folder
    // cache is reset after this, once the new list is in place.
    SetDatabaseList(names, 0);
    ResetFolderCache();
    PendingOptionsChanges().DatabaseListChanged = true;
}

void CBackupsOptionsPage::DeleteBackup()
{
    const int position = SelectedBackup();
    if (position < 0)
        return;
    // A copy, not a reference: the message box handles messages while it is open, and a refill of
    // m_backups would leave a reference dangling.
    const BackupEntry entry = m_backups[position];
    if (ShowFancyMessageBox(FormatText(ProgramText::DeleteBackupQuestion, QStringLiteral("%s"), entry.name),
                            FancyButtonsYesNo | FancyIconExclamation)
        != FancyResultYes)
        return;
    FileJobReport report;
    if (!::DeleteBackup(entry, m_folder, report)) {
        ShowFailure(GetText(ProgramText::BackupNotDeleted), report);
        // A failed deletion may have changed the folder, so the list is read again rather than
        // trusted.
        FillBackupList();
        return;
    }
    // Only the row goes; the entry stays in m_backups. The positions stored in the other rows thus
    // remain right without a refill.
    QTreeWidget* list = List();
    const int row = list->indexOfTopLevelItem(list->selectedItems().value(0));
    // takeTopLevelItem hands the item over to the caller, who has to delete it.
    delete list->takeTopLevelItem(row);
    // Selects the row that moved up, or the new last one: with four rows, deleting row 1 selects
    // row 1 and deleting row 3 selects row 2. After the only row it gives -1, and nothing is
    // selected.
    const int next = std::min(row, list->topLevelItemCount() - 1);
    if (next >= 0) {
        list->setCurrentItem(list->topLevelItem(next));
        list->topLevelItem(next)->setSelected(true);
        list->scrollToItem(list->topLevelItem(next));
    }
    UpdateButtons();
}

void CBackupsOptionsPage::StoreSettings()
{
    // A page that was never opened has an empty m_folder and an unfilled combo box; storing those
    // would overwrite the user's settings.
    if (!IsInitialized())
        return;
    AppSettings& settings = Settings();
    // A combo box without a selection reports -1, which is stored as 0.
    settings.AutoBackup = std::max(0, qobject_cast<QComboBox*>(GetDlgItem(IdAutomatic))->currentIndex());
    settings.Backups = m_folder;
    settings.CreateBackupsForAllDatabases = qobject_cast<QCheckBox*>(GetDlgItem(IdAllDatabases))->isChecked() ? 1 : 0;
}
