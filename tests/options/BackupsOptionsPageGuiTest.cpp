// The Backups page offscreen: the backups of the folder newest first, a
// folder that is or holds the data refused, creating full backups (two in
// one minute stay two), restoring and deleting them after the question,
// failures shown with what failed while the live data stays whole, the
// settings it stores, texts that fit and screenshots.
#include "options/CBackupsOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SafeFileJobs.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "options/OptionsChanges.h"
#include "platform/UiThread.h"
#include "tests/options/support/FileFixtures.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/options/support/ScriptedMessageBoxes.h"
#include "ui/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <cerrno>
#include <map>

namespace {

using Page = CBackupsOptionsPage;

// Drives the page through its buttons and list as a user would, with real files behind it. Message
// boxes are answered by a script and the folder dialog is replaced by a stored path, so nothing
// waits for input. The tests then compare the questions asked, the list and the files on disk.
class BackupsOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    // The store's list of names starts with "*", the entry for the default database, and the
    // setting points to the backup folder before a page is made, because the page takes its folder
    // from there.
    void SetUp() override
    {
        PageRoundTripTest::SetUp();
        QDir().mkpath(DataFolder());
        AddMovie(QStringLiteral("Alien"));
        ASSERT_EQ(SaveDatabase(DataFolder() + QStringLiteral("/kivo.dat"), false, false), 1);
        Write(DataFolder() + QStringLiteral("/Covers/000000.jpg"), "cover");
        Write(DataFolder() + QStringLiteral("/Actors/nm0000244.jpg"), "photo");
        Store().databaseNames.clear();
        Store().databaseNames.append(QStringLiteral("*"));
        Settings().Backups = Backups();
        QDir().mkpath(Backups());
    }
    // The hook and the pending changes are shared by the whole program, so they are reset here for
    // the tests that follow.
    void TearDown() override
    {
        SetFileJobCopyHook({});
        PendingOptionsChanges() = OptionsChanges();
        PageRoundTripTest::TearDown();
    }

    // The page is made first and shown afterwards, so that the chooser and the pause of zero are
    // in place before it is used. The chooser reads chosenFolder at the moment of the click, so a
    // test can set it after Open(). A failed ASSERT in here leaves this function, not the test
    // that called it.
    void Open()
    {
        shown.Make()->SetFolderChooser([this](QWidget*, const QString&) { return chosenFolder; });
        shown.page->SetFinishPause(0);
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    QString Backups(const QString& relative = QString()) const
    {
        const QString folder = tree->path(QStringLiteral("backups"));
        return relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
    }
    QTreeWidget* List() const { return Item<QTreeWidget>(*page, Page::IdList); }
    // Reads the rows as the list shows them, from the top. Cells are trimmed, so spaces used for
    // padding don't count in comparisons.
    QStringList Rows(int column = 0) const
    {
        QStringList rows;
        for (int row = 0; row < List()->topLevelItemCount(); ++row)
            rows << List()->topLevelItem(row)->text(column).trimmed();
        return rows;
    }
    // Sets both the current item and the selection, which Qt keeps apart. The row must exist,
    // because topLevelItem() returns null for one that doesn't.
    void SelectRow(int row)
    {
        List()->setCurrentItem(List()->topLevelItem(row));
        List()->topLevelItem(row)->setSelected(true);
    }
    // Sends a mouse click rather than calling the slot, so a disabled button does nothing, as for
    // the user. The tests check results straight after it, so the page must have finished its job
    // and shown its messages by the time this returns.
    void Click(int id) { QTest::mouseClick(page->GetDlgItem(id), Qt::LeftButton); }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    static void Write(const QString& path, const QByteArray& bytes) { WriteFixtureFile(path, bytes); }
    static QByteArray Read(const QString& path) { return ReadFixtureFile(path); }
    // Reads the file anew at each call, so a state to compare with later has to be kept in a
    // variable.
    QByteArray LiveDatabase() const { return Read(DataFolder() + QStringLiteral("/kivo.dat")); }

    PageInSheet<Page> shown;
    Page* page = nullptr;
    QString chosenFolder;
    // The two references below are short names for members of this object, so it must stay
    // declared above them: members are set up in the order of their declaration.
    ScriptedMessageBoxes boxes;
    std::map<QString, int>& answers = boxes.answers;
    QStringList& asked = boxes.asked;
};

TEST_F(BackupsOptionsPageGuiTest, ListsBackupsNewestFirstAndRefusesTheDataAsBackupFolder)
{
    Write(Backups("KIVO_BACKUP_20240101_0900/kivo.dat"), LiveDatabase());
    QDir().mkpath(Backups("KIVO_BACKUP_20240101_0900/Covers"));
    Write(Backups("KIVO_BACKUP_20240301_0900/kivo.dat"), LiveDatabase());
    // 3 << 20 is 3,145,728 bytes, so the size shown for this backup must count the cover in the
    // subfolder and not just the small database.
    Write(Backups("KIVO_BACKUP_20240301_0900/Covers/big.jpg"), QByteArray(3 << 20, 'x'));
    Write(Backups("AUTO_BACKUP_20240510.dat"), "auto");
    Write(Backups("readme.txt"), "a text file");
    Write(Backups("without covers/kivo.dat"), "x");
    Open();
    // The two full backups come newest first, the reverse of the order in ListBackups. The
    // automatic one stands last although its date is the latest, so the dates decide only between
    // names of the same form.
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("KIVO_BACKUP_20240301_0900"), QStringLiteral("KIVO_BACKUP_20240101_0900"),
                                   QStringLiteral("AUTO_BACKUP_20240510")}));
    // The second column tells the kinds apart: text 5517 for a full backup, 5516 for a data-only
    // one.
    EXPECT_EQ(Rows(1), (QStringList{GetText(5517), GetText(5517), GetText(5516)}));
    EXPECT_TRUE(Rows(2)[0].startsWith(QStringLiteral("3."))) << Rows(2)[0].toStdString();
    // Nothing is selected after opening, so there is nothing to restore or delete until a row is
    // chosen.
    EXPECT_FALSE(Enabled(Page::IdRestore));
    EXPECT_FALSE(Enabled(Page::IdDelete));
    SelectRow(1);
    EXPECT_TRUE(Enabled(Page::IdRestore));
    EXPECT_TRUE(Enabled(Page::IdDelete));

    // The data folder, a folder inside it, and a folder holding a database
    // are refused; the folder stays.
    Write(tree->path(QStringLiteral("another data/kivo.dat")), "x");
    for (const QString& folder : {DataFolder(), DataFolder() + QStringLiteral("/Covers"),
                                  tree->path(QStringLiteral("another data"))}) {
        // The list is cleared for each folder, so exactly one message per refusal can be counted.
        asked.clear();
        chosenFolder = folder;
        Click(Page::IdChooseFolder);
        ASSERT_EQ(asked.size(), 1) << folder.toStdString();
        EXPECT_EQ(page->BackupFolder(), Backups());
    }
    // An accepted folder takes effect at once: it is the page's folder after the click, and the
    // list is read again and is empty, without a message.
    chosenFolder = tree->path(QStringLiteral("elsewhere"));
    QDir().mkpath(chosenFolder);
    Click(Page::IdChooseFolder);
    EXPECT_EQ(page->BackupFolder(), chosenFolder);
    EXPECT_TRUE(Rows().isEmpty());

    // A stored folder that holds the data lists nothing of it.
    Settings().Backups = DataFolder();
    // The chooser never sees a folder that comes from the settings, so the page has to check it on
    // its own when it opens. A second page is needed because the first has read its folder
    // already.
    PageInSheet<Page> onData;
    EXPECT_EQ(onData.Show()->Backups().size(), 0u);
}

TEST_F(BackupsOptionsPageGuiTest, CreateTwiceInOneMinuteGivesTwoBackups)
{
    Open();
    // While the copy runs on its worker, the sheet takes no input.
    bool heldWhileCopying = true;
    SetFileJobCopyHook([&](const QString&, const QString&) {
        // The hook runs on the worker, and widgets may be touched only on the UI thread, so the
        // question is passed over there. This needs the page to go on handling events while it
        // waits for the copy. The && keeps the first false, so one moment with the sheet enabled
        // is enough to fail.
        heldWhileCopying = heldWhileCopying && RunOnUiThreadWithResult([&] { return !page->window()->isEnabled(); });
        return 0;
    });
    Click(Page::IdCreate);
    // The hook refers to a local variable and to the page, so it is removed as soon as the copy it
    // watches is done.
    SetFileJobCopyHook({});
    EXPECT_TRUE(heldWhileCopying);
    EXPECT_TRUE(page->window()->isEnabled());
    Click(Page::IdCreate);
    ASSERT_EQ(page->Backups().size(), 2u);
    EXPECT_EQ(asked, (QStringList{GetText(4009), GetText(4009)}));
    // The name depends on the clock, so the first one is read back and the second is compared with
    // it. Both clicks have to fall into the same minute for the "_2".
    const QString first = page->Backups()[0].name;
    EXPECT_TRUE(first.startsWith(QStringLiteral("KIVO_BACKUP_")));
    EXPECT_EQ(page->Backups()[1].name, first + QStringLiteral("_2"));
    // The new one is selected.
    EXPECT_EQ(page->SelectedBackup(), 1);
    EXPECT_EQ(Read(page->Backups()[1].path + QStringLiteral("/kivo.dat")), LiveDatabase());
    EXPECT_EQ(Read(page->Backups()[1].path + QStringLiteral("/Actors/nm0000244.jpg")), "photo");

    // With two databases and the all-databases flag cleared, the name says
    // which database it holds.
    Store().databaseNames.append(QStringLiteral("Films"));
    SetDatabaseList({QStringLiteral("*"), QStringLiteral("Films")}, 0);
    Item<QCheckBox>(*page, Page::IdAllDatabases)->setChecked(false);
    Click(Page::IdCreate);
    ASSERT_EQ(page->Backups().size(), 3u);
    // The suffix shows in capitals because the list gives backup names in capitals.
    EXPECT_TRUE(page->Backups()[2].name.endsWith(QStringLiteral("_DEFAULT"))) << page->Backups()[2].name.toStdString();
}

TEST_F(BackupsOptionsPageGuiTest, FailedCreateSaysWhatFailedAndLeavesNoBackup)
{
    Open();
    // The database itself is let through and only the cover fails, so the job has to clean up
    // after a copy that had partly succeeded.
    SetFileJobCopyHook([](const QString& from, const QString&) { return from.endsWith("000000.jpg") ? ENOSPC : 0; });
    Click(Page::IdCreate);
    // One box means that the failure is told once and no success message follows it.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("The backup could not be made"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("No space left on device")));
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Covers/000000.jpg")));
    EXPECT_TRUE(page->Backups().empty());
    // An empty list could hide a half-made folder, so the folder itself must be empty, hidden
    // entries included.
    EXPECT_TRUE(QDir(Backups()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_EQ(Read(DataFolder() + QStringLiteral("/Covers/000000.jpg")), "cover");
}

TEST_F(BackupsOptionsPageGuiTest, RestoreAfterTheQuestionAndFailuresThatChangeNothing)
{
    Open();
    Click(Page::IdCreate);
    // Taken right after the backup, so it equals the database inside it; "later" below is what the
    // restore replaces.
    const QByteArray saved = LiveDatabase();
    // Later changes: another cover, another database file.
    Write(DataFolder() + QStringLiteral("/Covers/000001.jpg"), "later cover");
    Store().title[0] = QStringLiteral("Aliens");
    ASSERT_EQ(SaveDatabase(DataFolder() + QStringLiteral("/kivo.dat"), false, false), 1);
    const QByteArray later = LiveDatabase();
    SelectRow(0);

    // No: nothing happens.
    answers[GetText(4007)] = FancyResultNo;
    Click(Page::IdRestore);
    EXPECT_EQ(LiveDatabase(), later);

    // A failing copy: the message says what, the live data stays.
    answers[GetText(4007)] = FancyResultYes;
    SetFileJobCopyHook([](const QString& from, const QString&) { return from.endsWith("nm0000244.jpg") ? EIO : 0; });
    asked.clear();
    Click(Page::IdRestore);
    // The first box is the question and the second tells the result.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("The backup could not be restored"))) << asked[1].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("Input/output error")));
    EXPECT_EQ(LiveDatabase(), later);
    EXPECT_EQ(Read(DataFolder() + QStringLiteral("/Covers/000001.jpg")), "later cover");
    SetFileJobCopyHook({});

    // Earlier restores left their safety copies: they stay, and the message
    // names the folder this restore really kept the replaced data in.
    Write(DataFolder() + QStringLiteral("/before_restore/kivo.dat"), "first safety copy");
    Write(DataFolder() + QStringLiteral("/before_restore_2/kivo.dat"), "second safety copy");
    DatabaseModified = 1;
    asked.clear();
    // The row isn't selected again: the selection has to survive both the refused question and the
    // failed attempt.
    Click(Page::IdRestore);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].startsWith(GetText(4353))) << asked[1].toStdString();
    // With "before_restore" and "before_restore_2" taken, the next free name ends in "_3". The
    // full stop belongs to the search text, so a longer name or a path inside that folder would
    // not match.
    EXPECT_TRUE(asked[1].contains(DataFolder() + QStringLiteral("/before_restore_3."))) << asked[1].toStdString();
    EXPECT_EQ(LiveDatabase(), saved);
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + QStringLiteral("/Covers/000001.jpg")));
    EXPECT_EQ(Read(DataFolder() + QStringLiteral("/before_restore_3/Covers/000001.jpg")), "later cover");
    EXPECT_EQ(Read(DataFolder() + QStringLiteral("/before_restore_3/kivo.dat")), later);
    EXPECT_EQ(Read(DataFolder() + QStringLiteral("/before_restore/kivo.dat")), "first safety copy");
    EXPECT_EQ(Read(DataFolder() + QStringLiteral("/before_restore_2/kivo.dat")), "second safety copy");
    // Set to 1 before the click, so the 0 shows that the restore clears the mark: changes in
    // memory belong to the database that was just replaced and must not be saved over the restored
    // one.
    EXPECT_EQ(DatabaseModified.load(), 0);
}

TEST_F(BackupsOptionsPageGuiTest, RestoreOfAllDatabasesBringsTheListOfTheRestoredDatabases)
{
    Write(DataFolder() + QStringLiteral("/Databases/Films/kivo.dat"), LiveDatabase());
    Store().databaseNames.append(QStringLiteral("Films"));
    SetDatabaseList({QStringLiteral("*"), QStringLiteral("Films")}, 0);
    Open();
    Item<QCheckBox>(*page, Page::IdAllDatabases)->setChecked(true);
    Click(Page::IdCreate);
    ASSERT_EQ(page->Backups().size(), 1u);
    // Later: Films removed, Series added.
    QDir(DataFolder() + QStringLiteral("/Databases/Films")).removeRecursively();
    Write(DataFolder() + QStringLiteral("/Databases/Series/kivo.dat"), LiveDatabase());
    Store().databaseNames.clear();
    Store().databaseNames.append(QStringLiteral("*"));
    Store().databaseNames.append(QStringLiteral("Series"));
    // Index 1 is "Series", which the restore takes away. Kept as it is, the index would point to
    // "Films", a different database, so the page has to go back to 0.
    Settings().CurrentDatabase = 1;

    SelectRow(0);
    // Restoring all databases asks with text 4351 and not with 4007, since it replaces more than
    // the current one.
    answers[GetText(4351)] = FancyResultYes;
    asked.clear();
    Click(Page::IdRestore);
    ASSERT_EQ(asked.size(), 2) << asked.join(" / ").toStdString();
    EXPECT_TRUE(asked[1].startsWith(GetText(4352))) << asked[1].toStdString();
    EXPECT_TRUE(QFileInfo::exists(DataFolder() + QStringLiteral("/Databases/Films/kivo.dat")));
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + QStringLiteral("/Databases/Series")));
    // The restored databases have to appear in each place that holds the list: the setting, joined
    // by "|", the store's names and the count. The pending change then reports that the list is a
    // new one.
    EXPECT_EQ(Settings().Databases, QStringLiteral("*|Films"));
    ASSERT_EQ(Store().databaseNames.size(), 2);
    EXPECT_EQ(Store().databaseNames[1], QStringLiteral("Films"));
    EXPECT_EQ(Settings().CurrentDatabase, 0);
    EXPECT_EQ(GetDatabaseCount(), 2);
    EXPECT_TRUE(PendingOptionsChanges().DatabaseListChanged);
}

// The list goes by the ending alone, so "notes.dat" is offered as a backup. What is in the file is
// checked only when it is to be restored.
TEST_F(BackupsOptionsPageGuiTest, DataOnlyRestoreRefusesWhatIsNoDatabase)
{
    Write(Backups("notes.dat"), "a text file, not a database");
    Open();
    SelectRow(0);
    answers[GetText(4007)] = FancyResultYes;
    const QByteArray live = LiveDatabase();
    Click(Page::IdRestore);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains(QStringLiteral("not a whole database file"))) << asked[1].toStdString();
    EXPECT_EQ(LiveDatabase(), live);
    // No safety copy exists, which shows that the refusal comes before the live database is moved
    // aside.
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + QStringLiteral("/before_restore.dat")));
}

TEST_F(BackupsOptionsPageGuiTest, DeleteOnlyAfterTheQuestion)
{
    Write(Backups("AUTO_BACKUP_20240510.dat"), "auto");
    Write(Backups("AUTO_BACKUP_20240517.dat"), "auto");
    Open();
    // The newest is on top, so row 0 is the backup of the 17th. It stays selected after the "No",
    // and the second click acts on the same one.
    SelectRow(0);
    const QString question = QStringLiteral("Delete the backup");
    answers[question] = FancyResultNo;
    Click(Page::IdDelete);
    EXPECT_TRUE(QFileInfo::exists(Backups("AUTO_BACKUP_20240517.dat")));
    answers[question] = FancyResultYes;
    Click(Page::IdDelete);
    EXPECT_FALSE(QFileInfo::exists(Backups("AUTO_BACKUP_20240517.dat")));
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("AUTO_BACKUP_20240510")});
    // After the deletion the remaining backup is selected, so the buttons still have an entry to
    // work on.
    EXPECT_EQ(page->SelectedBackup(), 0);
    EXPECT_TRUE(QFileInfo::exists(DataFolder() + QStringLiteral("/kivo.dat")));
}

TEST_F(BackupsOptionsPageGuiTest, StoresItsSettings)
{
    // The starting values differ from the ones stored at the end, so a page that stored nothing
    // would fail. The value of AutoBackup is the index in the combo box: 2 is shown as the entry
    // at index 2, and choosing index 3 stores 3.
    Settings().AutoBackup = 2;
    Settings().CreateBackupsForAllDatabases = 1;
    Open();
    auto* automatic = Item<QComboBox>(*page, Page::IdAutomatic);
    EXPECT_EQ(automatic->currentIndex(), 2);
    ChooseItem(automatic, 3);
    Item<QCheckBox>(*page, Page::IdAllDatabases)->setChecked(false);
    page->StoreSettings();
    EXPECT_EQ(Settings().AutoBackup, 3);
    EXPECT_EQ(Settings().CreateBackupsForAllDatabases, 0);
    EXPECT_EQ(Settings().Backups, Backups());
    EXPECT_EQ(SavedSetting(QStringLiteral("AutoBackup")), QStringLiteral("3"));
}

TEST_F(BackupsOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    // One backup of each kind, so the list has both sorts of row when the texts are measured.
    Write(Backups("KIVO_BACKUP_20240301_0900/kivo.dat"), LiveDatabase());
    QDir().mkpath(Backups("KIVO_BACKUP_20240301_0900/Covers"));
    Write(Backups("AUTO_BACKUP_20240510.dat"), "auto");
    ExpectTextsFit(QStringLiteral("backups"), [] { return std::make_unique<Page>(); });
}

} // namespace
