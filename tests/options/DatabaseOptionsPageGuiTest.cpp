// The Database page offscreen, on a temporary base location: adding,
// renaming (names that would point at another folder refused), removing
// after the question and reordering databases with their folders; moving
// the base location (refused into itself, a failing copy keeps the old
// location) and adopting a database found there; merging another database
// file and saving the shown results as a new database; texts that fit and
// screenshots.
#include "options/CDatabaseOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SafeFileJobs.h"
#include "app/SettingsStore.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "options/OptionsChanges.h"
#include "tests/options/support/FileFixtures.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/options/support/ScriptedMessageBoxes.h"
#include "ui/FancyMessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cerrno>
#include <map>

namespace {

using Page = CDatabaseOptionsPage;

// Drives the real page with clicks and typed text and compares four places after each step: the
// page's own list, the Settings, kivo.cfg and the folders on disk. Choosers and message boxes are
// scripted. A test fills chosenFolder or chosenFile and answers, clicks, and then reads what was
// asked.
class DatabaseOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    // The base class sets up first, and then the list is cut down to "*", the first database, as
    // the current one. Tests that need more entries add them before Open, so that the page starts
    // with them.
    void SetUp() override
    {
        PageRoundTripTest::SetUp();
        QDir().mkpath(DataFolder() + QStringLiteral("/Databases"));
        Store().databaseNames.clear();
        Store().databaseNames.append(QStringLiteral("*"));
        Settings().CurrentDatabase = 0;
    }
    // The copy hook and the pending changes are shared by the whole process, so they are reset
    // before the base class takes its own state down.
    void TearDown() override
    {
        SetFileJobCopyHook({});
        PendingOptionsChanges() = OptionsChanges();
        PageRoundTripTest::TearDown();
    }

    // Installs the choosers before the page is shown. They read the members when they are called,
    // so a test may change chosenFolder or chosenFile after Open. A failed ASSERT in here ends
    // Open but not the calling test.
    void Open()
    {
        shown.Make()->SetFolderChooser([this](QWidget*, const QString&) { return chosenFolder; });
        shown.page->SetFileChooser([this](QWidget*) { return chosenFile; });
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    QListWidget* List() const { return Item<QListWidget>(*page, Page::IdList); }
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < List()->count(); ++row)
            rows << List()->item(row)->text();
        return rows;
    }
    void SelectRow(int row) { List()->setCurrentRow(row); }
    // A name pasted into the name edit: one change of its text.
    void Paste(const QString& name)
    {
        auto* edit = Item<QLineEdit>(*page, Page::IdName);
        edit->selectAll();
        edit->insert(name);
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    // Without an argument this is the Databases folder itself, with no trailing slash.
    QString Databases(const QString& relative = QString()) const
    {
        return DataFolder() + QStringLiteral("/Databases") + (relative.isEmpty() ? QString() : QLatin1Char('/') + relative);
    }
    static QStringList SubFolders(const QString& folder)
    {
        // Hidden folders are listed too, so a leftover working folder would show up in the
        // comparisons. The sorting by name gives them a fixed order.
        return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    static void Write(const QString& path, const QByteArray& bytes) { WriteFixtureFile(path, bytes); }
    // A setting as a new start finds it in kivo.cfg on disk.
    static QString StoredOnDisk(const QString& key)
    {
        ResetSettingsStore();
        // The fallback text keeps a key that is absent apart from one stored with an empty value,
        // which matters for the default location.
        return GetSettingString(QStringLiteral("Settings"), key, QStringLiteral("(none)"));
    }
    static QByteArray Read(const QString& path) { return ReadFixtureFile(path); }

    PageInSheet<Page> shown;
    // Points into the sheet helper and owns nothing. Open sets it, so it is null until then.
    Page* page = nullptr;
    QString chosenFolder;
    QString chosenFile;
    // Answers message boxes in place of a user. An answer is looked up by a piece of the message
    // text, and the messages shown are collected in order.
    ScriptedMessageBoxes boxes;
    // A short name for the member of boxes. It must stay declared after boxes, because members are
    // initialised in the order of their declaration.
    std::map<QString, int>& answers = boxes.answers;
    QStringList& asked = boxes.asked;
};

TEST_F(DatabaseOptionsPageGuiTest, AddRenameRemoveWithTheirFolders)
{
    Open();
    // The stored name "*" appears as "Default", and the row adds the roles: Main for entry 0 and
    // Current for the open database.
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("Default  - Main, Current")});
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(page->GetDlgItem(Page::IdAdd), Qt::LeftButton);
    EXPECT_EQ(page->DatabaseNames(), (QStringList{QStringLiteral("*"), QStringLiteral("New Database"),
                                                  QStringLiteral("New Database (1)"), QStringLiteral("New Database (2)")}));
    EXPECT_EQ(SubFolders(Databases()), (QStringList{QStringLiteral("New_Database"), QStringLiteral("New_Database_(1)"),
                                                    QStringLiteral("New_Database_(2)")}));
    // The names are stored in one string joined by "|", so a name containing that character would
    // split into two entries when read back.
    EXPECT_EQ(Settings().Databases, QStringLiteral("*|New Database|New Database (1)|New Database (2)"));
    // The folders exist now, so kivo.cfg lists them now, not only at exit.
    EXPECT_EQ(StoredOnDisk(QStringLiteral("Databases")), Settings().Databases);
    EXPECT_TRUE(PendingOptionsChanges().DatabaseListChanged);
    // The selection moves to the entry just added, the last of four.
    EXPECT_EQ(List()->currentRow(), 3);
    EXPECT_TRUE(Enabled(Page::IdRemove));

    // Names that would give the folder of another database, of
    // "Databases" itself or of the base location are refused, and the
    // folders stay as they were.
    Write(Databases("New_Database_(1)/kivo.dat"), "second");
    SelectRow(1);
    // Taken after the three adds, so comparing with it reveals a renamed, removed or additional
    // folder.
    const QStringList before = SubFolders(Databases());
    // "NEW DATABASE (1)" is the name of the entry in row 2 in another case, while row 1 is being
    // edited. The 300 characters exceed what a folder name may have.
    for (const QString& name : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a|b"),
                                QStringLiteral("NEW DATABASE (1)"), QString(300, QLatin1Char('n'))}) {
        Paste(name);
        EXPECT_FALSE(page->NameRefusal().isEmpty()) << name.toStdString();
        EXPECT_EQ(page->DatabaseNames()[1], QStringLiteral("New Database")) << name.toStdString();
        EXPECT_EQ(SubFolders(Databases()), before) << name.toStdString();
    }
    // Typed, the folder follows each keystroke; a "|" is refused where it
    // comes, so the name stops before it.
    Type(*page, Page::IdName, QStringLiteral("Fi|"));
    // After "F" and "Fi" the third keystroke is refused, so the list and the folder both stay at
    // the last accepted name.
    EXPECT_EQ(page->DatabaseNames()[1], QStringLiteral("Fi"));
    EXPECT_TRUE(QFileInfo::exists(Databases("Fi")));
    Type(*page, Page::IdName, QStringLiteral("Films"));
    // An accepted name also clears the refusal left by the earlier one.
    EXPECT_TRUE(page->NameRefusal().isEmpty()) << page->NameRefusal().toStdString();
    EXPECT_EQ(page->DatabaseNames()[1], QStringLiteral("Films"));
    EXPECT_TRUE(QFileInfo::exists(Databases("Films")));
    // The folder was renamed and not created anew, so the first one must be gone.
    EXPECT_FALSE(QFileInfo::exists(Databases("New_Database")));

    // Remove asks first; No keeps everything.
    SelectRow(2);
    answers[QStringLiteral("Are you sure to completely remove")] = FancyResultNo;
    QTest::mouseClick(page->GetDlgItem(Page::IdRemove), Qt::LeftButton);
    // Refusing the question leaves all four entries, and the file in the folder keeps its bytes.
    EXPECT_EQ(page->DatabaseNames().size(), 4);
    EXPECT_EQ(Read(Databases("New_Database_(1)/kivo.dat")), "second");
    // Overwrites the answer given above for the same question, so the next click goes through with
    // the removal.
    answers[QStringLiteral("Are you sure to completely remove")] = FancyResultYes;
    QTest::mouseClick(page->GetDlgItem(Page::IdRemove), Qt::LeftButton);
    EXPECT_EQ(page->DatabaseNames(), (QStringList{QStringLiteral("*"), QStringLiteral("Films"),
                                                  QStringLiteral("New Database (2)")}));
    EXPECT_FALSE(QFileInfo::exists(Databases("New_Database_(1)")));
    EXPECT_TRUE(QFileInfo::exists(DataFolder() + QStringLiteral("/Databases/Films")));
    // The removed entry was in row 2. The one behind it moves up into that row and becomes the
    // selected one.
    EXPECT_EQ(List()->currentRow(), 2);

    // Row 0 only changes its name; an empty name is the default one.
    SelectRow(0);
    // Entry 0 is the first database, whose data lies directly in the base location, so it cannot
    // be removed like the others.
    EXPECT_FALSE(Enabled(Page::IdRemove));
    Paste(QStringLiteral("Movies"));
    EXPECT_EQ(page->DatabaseNames()[0], QStringLiteral("Movies"));
    Type(*page, Page::IdName, QString());
    // Clearing the name does not leave an empty entry: "*" is stored again and the row shows
    // "Default". For the other rows an empty name is refused.
    EXPECT_EQ(page->DatabaseNames()[0], QStringLiteral("*"));
    EXPECT_EQ(Rows()[0], QStringLiteral("Default  - Main, Current"));
}

TEST_F(DatabaseOptionsPageGuiTest, ReorderKeepsTheCurrentDatabaseAndRemoveFollowsIt)
{
    // Both halves are needed: the list entry, and the folder that the page will work on.
    for (const char* name : {"A", "B", "C"}) {
        Store().databaseNames.append(QString::fromLatin1(name));
        QDir().mkpath(Databases(QString::fromLatin1(name)));
    }
    Settings().CurrentDatabase = 2;
    Open();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Default  - Main"), QStringLiteral("A"), QStringLiteral("B  - Current"),
                                   QStringLiteral("C")}));
    SelectRow(2);
    // The current database can be neither removed nor renamed while it is open, so both controls
    // are disabled for its row.
    EXPECT_FALSE(Enabled(Page::IdRemove));
    EXPECT_FALSE(Enabled(Page::IdName));
    SelectRow(3);
    EXPECT_FALSE(Enabled(Page::IdDown));
    // Moves C from row 3 to row 2, in front of B. B is the current database, so its index goes
    // from 2 to 3 although another row was moved.
    QTest::mouseClick(page->GetDlgItem(Page::IdUp), Qt::LeftButton);
    EXPECT_EQ(page->CurrentIndex(), 3);
    // The setting changes together with the list. Until both agree, the old index 2 would name C.
    EXPECT_EQ(Settings().CurrentDatabase, 3);
    EXPECT_EQ(Rows()[3], QStringLiteral("B  - Current"));
    // The selection stays with the entry that was moved and not with the row number.
    EXPECT_EQ(List()->currentRow(), 2);

    SelectRow(1);
    // Row 1 is the highest place a further database can have, as entry 0 stays first.
    EXPECT_FALSE(Enabled(Page::IdUp));
    answers[QStringLiteral("Are you sure to completely remove")] = FancyResultYes;
    QTest::mouseClick(page->GetDlgItem(Page::IdRemove), Qt::LeftButton);
    // Removing A at row 1 shifts B from 3 to 2, and the index has to follow.
    EXPECT_EQ(page->CurrentIndex(), 2);
    EXPECT_EQ(page->DatabaseNames(), (QStringList{QStringLiteral("*"), QStringLiteral("C"), QStringLiteral("B")}));
    // Looks the name up through the global function, which shows that the rest of the program also
    // still sees B as the open database.
    EXPECT_EQ(GetDatabaseName(), QStringLiteral("B"));
}

TEST_F(DatabaseOptionsPageGuiTest, MovingTheBaseLocation)
{
    AddMovie(QStringLiteral("Alien"));
    ASSERT_EQ(SaveDatabase(DataFolder() + QStringLiteral("/kivo.dat"), false, false), 1);
    Write(DataFolder() + QStringLiteral("/Covers/000000.jpg"), "cover");
    Write(Databases("Films/kivo.dat"), "films");
    // The exact bytes are kept so that both the failed and the successful move can be compared
    // with them.
    const QByteArray database = Read(DataFolder() + QStringLiteral("/kivo.dat"));
    // A copy of the path, because the base location changes below while the old folder still has
    // to be examined.
    const QString old = DataFolder();
    Open();

    // The same folder, a folder inside, a folder holding it: nothing moves.
    chosenFolder = old;
    QTest::mouseClick(page->GetDlgItem(Page::IdChooseLocation), Qt::LeftButton);
    // value(0) yields an empty string when nothing was asked, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(asked.value(0), QStringLiteral("Your database is / are already on this location."));
    // The first folder lies inside the old location, and the second is the root of the test tree,
    // which holds it.
    for (const QString& inside : {Databases("x"), tree->path()}) {
        asked.clear();
        chosenFolder = inside;
        QTest::mouseClick(page->GetDlgItem(Page::IdChooseLocation), Qt::LeftButton);
        // One message means that the refusal came at once, without the question whether to move.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("The databases cannot move"))) << asked[0].toStdString();
        EXPECT_EQ(page->BaseLocation(), old);
    }

    // A copy that fails: the message says what, the old location stays.
    answers[QStringLiteral("Are you sure to move")] = FancyResultYes;
    // Fails the copy of the cover with the error for a full disk and lets the other files through,
    // so the move breaks off with part of the work done.
    SetFileJobCopyHook([](const QString& from, const QString&) { return from.endsWith("000000.jpg") ? ENOSPC : 0; });
    asked.clear();
    chosenFolder = tree->path(QStringLiteral("moved"));
    QTest::mouseClick(page->GetDlgItem(Page::IdChooseLocation), Qt::LeftButton);
    // The first message is the question and the second the report of the failure.
    ASSERT_EQ(asked.size(), 2) << asked.join(" / ").toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("could not be moved"))) << asked[1].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("No space left on device")));
    EXPECT_EQ(page->BaseLocation(), old);
    // The program's own idea of the data folder must not have switched either, or later saves
    // would go to a place without the data.
    EXPECT_EQ(GetDataFolder(), old);
    EXPECT_EQ(Read(old + QStringLiteral("/kivo.dat")), database);
    EXPECT_EQ(Read(old + QStringLiteral("/Covers/000000.jpg")), "cover");
    SetFileJobCopyHook({});

    // The move that works.
    asked.clear();
    // Repeats the move to the same folder that just failed. It can succeed only if the failed
    // attempt left nothing behind that gets in the way.
    QTest::mouseClick(page->GetDlgItem(Page::IdChooseLocation), Qt::LeftButton);
    // Just the question this time: success shows no message, and no leftover kivo.dat led to the
    // question about an existing database.
    ASSERT_EQ(asked.size(), 1) << asked.join(" / ").toStdString();
    EXPECT_EQ(page->BaseLocation(), chosenFolder);
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdLocation)->text(), chosenFolder);
    EXPECT_EQ(GetDataFolder(), chosenFolder);
    EXPECT_EQ(Read(chosenFolder + QStringLiteral("/kivo.dat")), database);
    EXPECT_EQ(Read(chosenFolder + QStringLiteral("/Covers/000000.jpg")), "cover");
    EXPECT_EQ(Read(chosenFolder + QStringLiteral("/Databases/Films/kivo.dat")), "films");
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("/kivo.dat")));
    // The old location keeps a copy of the database under another name, so it is not completely
    // empty after the move.
    EXPECT_TRUE(QFileInfo::exists(old + QStringLiteral("/old.dat")));
    // A kill now starts the program at the new location.
    EXPECT_EQ(StoredOnDisk(QStringLiteral("DatabasePath")), chosenFolder);

    page->StoreSettings();
    EXPECT_EQ(Settings().DatabasePath, chosenFolder);

    // Default moves it to the default location, which is stored as none.
    asked.clear();
    QTest::mouseClick(page->GetDlgItem(Page::IdDefaultLocation), Qt::LeftButton);
    EXPECT_EQ(page->BaseLocation(), GetDefaultDataFolder()) << asked.join(" / ").toStdString();
    EXPECT_EQ(Read(GetDefaultDataFolder() + QStringLiteral("/Covers/000000.jpg")), "cover");
    // An empty path stands for the default location, so the folder's full path is not stored.
    EXPECT_EQ(StoredOnDisk(QStringLiteral("DatabasePath")), QString());
    page->StoreSettings();
    EXPECT_EQ(Settings().DatabasePath, QString());
    // The override must be empty as well after the move back, so that the folder in use and the
    // stored setting agree.
    EXPECT_EQ(GetDatabasePathOverride(), QString());
    asked.clear();
    QTest::mouseClick(page->GetDlgItem(Page::IdDefaultLocation), Qt::LeftButton);
    // The page recognises the default location as the present one, and a second click moves
    // nothing.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Your database is / are already on this location.")});
}

TEST_F(DatabaseOptionsPageGuiTest, MovingWithUnsavedChangesOfAFurtherDatabaseSavesThemIntoItsOwnFile)
{
    // The store holds the open database "Films" with a change not yet saved;
    // the first database's file holds other data.
    Store().databaseNames.append(QStringLiteral("Films"));
    Settings().CurrentDatabase = 1;
    // Plain text instead of a real database: if the store were saved into this file by mistake,
    // the comparison below would notice.
    Write(DataFolder() + QStringLiteral("/kivo.dat"), "first");
    Write(Databases("Films/kivo.dat"), "films before the change");
    AddMovie(QStringLiteral("Unsaved change"));
    // Marks the movie just added as not yet saved, which makes the move write the store first.
    DatabaseModified = 1;
    Open();
    answers[QStringLiteral("Are you sure to move")] = FancyResultYes;
    chosenFolder = tree->path(QStringLiteral("moved"));
    QTest::mouseClick(page->GetDlgItem(Page::IdChooseLocation), Qt::LeftButton);
    ASSERT_EQ(page->BaseLocation(), chosenFolder) << asked.join(" / ").toStdString();
    // The first database was not the open one, so its file has to arrive with its bytes unchanged.
    EXPECT_EQ(Read(chosenFolder + QStringLiteral("/kivo.dat")), "first");
    // The open database's own file got the changes and moved with its folder.
    const QString films = chosenFolder + QStringLiteral("/Databases/Films/kivo.dat");
    EXPECT_NE(Read(films), "films before the change");
    // Being different from before is not enough; the file must also load as a database.
    EXPECT_EQ(ProbeDatabaseFile(films), DatabaseLoadStatus::Loaded);
    // The change is on disk now, so the flag has to be cleared.
    EXPECT_EQ(DatabaseModified.load(), 0);
}

TEST_F(DatabaseOptionsPageGuiTest, AdoptingADatabaseFoundAtTheNewLocation)
{
    Store().databaseNames.append(QStringLiteral("Films"));
    Settings().CurrentDatabase = 1;
    const QString found = tree->path(QStringLiteral("found"));
    AddMovie(QStringLiteral("Someone's movie"));
    QDir().mkpath(found);
    // Writes the store's present content to the other folder, which gives a real database to be
    // found there.
    ASSERT_EQ(WriteDatabase(found + QStringLiteral("/kivo.dat"), true, false), DatabaseSaveStatus::Saved);
    const QByteArray someones = Read(found + QStringLiteral("/kivo.dat"));
    Open();
    answers[QStringLiteral("Found an existing database")] = FancyResultYes;
    chosenFolder = found;
    QTest::mouseClick(page->GetDlgItem(Page::IdChooseLocation), Qt::LeftButton);
    EXPECT_EQ(page->BaseLocation(), found);
    // The old list does not apply to the adopted location: Films had its folder at the old one.
    // The list starts again with "*", and the current index goes back to 0 with it.
    EXPECT_EQ(page->DatabaseNames(), QStringList{QStringLiteral("*")});
    EXPECT_EQ(page->CurrentIndex(), 0);
    EXPECT_EQ(Settings().Databases, QStringLiteral("*"));
    EXPECT_EQ(GetDataFolder(), found);
    EXPECT_TRUE(asked.contains(GetText(4337))) << asked.join(" / ").toStdString();
    // Nothing was copied over what was found.
    EXPECT_EQ(Read(found + QStringLiteral("/kivo.dat")), someones);
}

TEST_F(DatabaseOptionsPageGuiTest, ADamagedDatabaseAtTheNewLocationIsNotAdoptedButKept)
{
    AddMovie(QStringLiteral("Alien"));
    ASSERT_EQ(SaveDatabase(DataFolder() + QStringLiteral("/kivo.dat"), false, false), 1);
    const QString found = tree->path(QStringLiteral("found"));
    Write(found + QStringLiteral("/kivo.dat"), "{\n\"version\": 80,\n\"movies\": [\n");
    Open();
    // An answer is ready for the adoption question too, so if it were asked the test would adopt
    // the file and fail the checks below.
    answers[QStringLiteral("Found an existing database")] = FancyResultYes;
    answers[QStringLiteral("Are you sure to move")] = FancyResultYes;
    chosenFolder = found;
    QTest::mouseClick(page->GetDlgItem(Page::IdChooseLocation), Qt::LeftButton);
    ASSERT_GE(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("cannot be read"))) << asked[0].toStdString();
    // Adoption must not even be offered for a file that does not load, since the program would
    // then open a location it cannot read.
    EXPECT_FALSE(asked.join(u' ').contains(QStringLiteral("Found an existing database")));
    // The data moved there; the damaged file is kept.
    EXPECT_EQ(page->BaseLocation(), found);
    EXPECT_EQ(page->DatabaseNames(), QStringList{QStringLiteral("*")});
    EXPECT_EQ(Read(found + QStringLiteral("/before_move/kivo.dat")), "{\n\"version\": 80,\n\"movies\": [\n");
    // The damaged text is 29 bytes long, so a file of more than 100 bytes cannot be that one left
    // in place.
    EXPECT_TRUE(Read(found + QStringLiteral("/kivo.dat")).size() > 100);
}

TEST_F(DatabaseOptionsPageGuiTest, MergeAnotherDatabaseAndSaveTheSelection)
{
    AddMovie(QStringLiteral("Alien"));
    ASSERT_EQ(SaveDatabase(DataFolder() + QStringLiteral("/kivo.dat"), false, false), 1);
    // The bytes before the merge, to be compared later with the copy that the merge makes.
    const QByteArray before = Read(DataFolder() + QStringLiteral("/kivo.dat"));
    // Another database with two other movies, in a folder of its own.
    Store().title[0] = QStringLiteral("Brazil");
    AddMovie(QStringLiteral("Casablanca"));
    const QString other = tree->path(QStringLiteral("other/kivo.dat"));
    QDir().mkpath(QFileInfo(other).absolutePath());
    // The store now holds Brazil and Casablanca, and they are written to the other file without
    // touching the current one.
    ASSERT_EQ(WriteDatabase(other, true, false), DatabaseSaveStatus::Saved);
    // Empties the store and adds Alien again, so that the open database has one movie that the
    // other file does not contain.
    ClearAllRecords();
    AddMovie(QStringLiteral("Alien"));
    Open();

    answers[QStringLiteral("Are you sure to merge")] = FancyResultYes;
    // A file in the current database's own folder is refused.
    chosenFile = DataFolder() + QStringLiteral("/copy.dat");
    // copy.dat was not created, so the refusal depends on the folder of the chosen path and not on
    // the content of a file.
    QTest::mouseClick(page->GetDlgItem(Page::IdMerge), Qt::LeftButton);
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("You can't merge two databases")));
    EXPECT_EQ(Store().title.size(), 1);

    chosenFile = other;
    QTest::mouseClick(page->GetDlgItem(Page::IdMerge), Qt::LeftButton);
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("Merging complete."))) << asked.last().toStdString();
    EXPECT_TRUE(asked.last().contains(QStringLiteral("Added 2 Movies"))) << asked.last().toStdString();
    // One movie of its own and two added make three.
    ASSERT_EQ(Store().title.size(), 3);
    // The copy holds the database file as it was before the merge, so the merge can be undone by
    // hand.
    EXPECT_EQ(Read(DataFolder() + QStringLiteral("/before_merge.dat")), before);
    EXPECT_TRUE(DatabaseModified != 0);
    EXPECT_TRUE(ViewsChanged);

    // The shown results become a database of their own, twice.
    shown.sheet.close();
    MovieViews& views = Views();
    views.ResultRows.clear();
    // Row 2 is the third movie, one of the two that the merge brought in.
    views.ResultRows.append(2);
    views.ShowResultRows = true;
    // A second sheet is opened with the result rows already set, as the button depends on them.
    PageInSheet<Page> again;
    page = again.Show();
    ASSERT_TRUE(Enabled(Page::IdSaveSelection));
    QTest::mouseClick(page->GetDlgItem(Page::IdSaveSelection), Qt::LeftButton);
    // The second click finds "Selection" in the list and on disk, so it has to count up instead of
    // writing over the first.
    QTest::mouseClick(page->GetDlgItem(Page::IdSaveSelection), Qt::LeftButton);
    EXPECT_EQ(page->DatabaseNames(), (QStringList{QStringLiteral("*"), QStringLiteral("Selection"),
                                                  QStringLiteral("Selection (1)")}));
    EXPECT_EQ(asked.last(), QStringLiteral("Selection successfully saved to Selection (1)"));
    EXPECT_TRUE(QFileInfo(Databases("Selection/kivo.dat")).isFile());
    EXPECT_TRUE(QFileInfo(Databases("Selection_(1)/kivo.dat")).isFile());
    // The views are shared state that outlives the test, so the result rows set above are put back
    // to their defaults.
    views = MovieViews();
}

// The database's own folder is refused under every name that leads to it.
TEST_F(DatabaseOptionsPageGuiTest, MergingTheOwnFolderThroughALinkIsRefused)
{
    AddMovie(QStringLiteral("Alien"));
    ASSERT_EQ(SaveDatabase(DataFolder() + QStringLiteral("/kivo.dat"), false, false), 1);
    QDir().mkpath(tree->path(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(DataFolder(), tree->path(QStringLiteral("alias"))));
    // This link is to the file and not to its folder. The folder of the chosen path is unrelated,
    // so the link itself has to be resolved to notice the clash.
    ASSERT_TRUE(QFile::link(DataFolder() + QStringLiteral("/kivo.dat"), tree->path(QStringLiteral("elsewhere/current.dat"))));
    Open();
    answers[QStringLiteral("Are you sure to merge")] = FancyResultYes;
    // Three spellings of one file: through a linked folder, through a linked file, and through
    // ".." out of the folder and back in.
    for (const QString& file : {tree->path(QStringLiteral("alias/kivo.dat")), tree->path(QStringLiteral("elsewhere/current.dat")),
                                DataFolder() + QStringLiteral("/../") + QFileInfo(DataFolder()).fileName() + QStringLiteral("/kivo.dat")}) {
        SCOPED_TRACE(file.toStdString());
        chosenFile = file;
        QTest::mouseClick(page->GetDlgItem(Page::IdMerge), Qt::LeftButton);
        EXPECT_TRUE(asked.last().startsWith(QStringLiteral("You can't merge two databases"))) << asked.last().toStdString();
        EXPECT_EQ(Store().title.size(), 1);
    }
    // The copy made before a merge is missing, so the refusals came before anything was written.
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + QStringLiteral("/before_merge.dat")));
}

TEST_F(DatabaseOptionsPageGuiTest, JobButtonsWithoutAJobStayDisabled)
{
    int runs = 0;
    // The job is attached before the page is shown. Open calls Make again and has to get the same
    // page, or the job would be lost.
    shown.Make()->SetJob(Page::IdRemoveUnusedActors, [&](Page*) { ++runs; });
    Open();
    EXPECT_TRUE(Enabled(Page::IdRemoveUnusedActors));
    // No job was attached for this button, so it stays disabled and cannot be clicked to no
    // effect.
    EXPECT_FALSE(Enabled(Page::IdClearDatabase));
    QTest::mouseClick(page->GetDlgItem(Page::IdRemoveUnusedActors), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

TEST_F(DatabaseOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    Store().databaseNames.append(QStringLiteral("Films"));
    Store().databaseNames.append(QStringLiteral("TV Series"));
    Settings().CurrentDatabase = 1;
    // Passes a factory instead of a page, so the helper can make a page when it needs one and owns
    // it.
    ExpectTextsFit(QStringLiteral("database"), [] {
        auto page = std::make_unique<Page>();
        // Empty jobs are enough to enable these three buttons, so they appear in the screenshots
        // in their normal state.
        for (const int id : {Page::IdRemoveUnusedActors, Page::IdSwapMovies, Page::IdClearDatabase})
            page->SetJob(id, [](Page*) {});
        return page;
    });
}

} // namespace
