// The options sheet offscreen: its tree of 26 pages, the page it opens on,
// the end codes, what reaches the settings and "kivo.cfg" however it closes
// (nothing from a page never shown), the language switch while it is open,
// and screenshots of every page in English and in a translation.
#include "options/COptionsSheet.h"

#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "options/OptionsChanges.h"
#include "options/OptionsJobHold.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "ui/CPropertyPage.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Indexed by page number, so the order must be that of the page constants: Database sits at 12,
// the value saved for it as the last page, and About at 25. A caption left out at the end would be
// a null pointer and fail the comparison with the tree.
constexpr const char16_t* kCaptions[OptionsPageCount] = {
    u"General", u"Startup", u"Bookshelf", u"Batch Update", u"Data sources", u"MediaInfo",
    u"Export / Printing", u"File Import", u"Initial Values", u"Skins", u"Columns", u"Backups",
    u"Database", u"Custom Properties", u"Loan Tracking", u"Internet Settings", u"Thumbnails / Posters",
    u"Title Sorting", u"Collections", u"Rename Media Files", u"Media Files", u"Adult Content",
    u"Statistics", u"What's New?", u"Logging", u"About",
};

// The ways a user can end the sheet. Ok yields OptionsEndOk, the other two yield OptionsEndClosed,
// yet what the pages store is expected to be the same for all three.
enum class Close { Ok, CloseBox, Escape };

// Port 1 on the loopback address, where a connection is expected to be refused at once, so showing
// the What's New page needs no network and does not wait for one.
const QString kClosedSite = QStringLiteral("https://127.0.0.1:1");

class OptionsSheetGuiTest : public StoreTest
{
protected:
    // The base class goes first, since the settings and the temporary tree used by these tests
    // come from it. The store and the pending changes outlive a single test, so both are emptied
    // here before a sheet can read them.
    void SetUp() override
    {
        StoreTest::SetUp();
        ResetSettingsStore();
        PendingOptionsChanges() = OptionsChanges();
        // The What's New page reads the update script when it is shown: from
        // a closed loopback port, never the internet.
        Settings().MakerSite = kClosedSite;
    }
    void TearDown() override
    {
        // The language table is one instance for the whole program. Without the switch back to
        // English, a test that picked language 3 would leave its captions to the tests after it.
        LanguageTable::Instance().SelectLanguage(0);
        ResetSettingsStore();
        StoreTest::TearDown();
    }

    // Ends the sheet the way a user would and returns the dialog's result code. It expects the
    // sheet to be gone afterwards, so it cannot be used while a job holds the sheet.
    static int CloseSheet(COptionsSheet& sheet, Close how)
    {
        switch (how) {
        case Close::Ok:
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
            break;
        case Close::CloseBox:
            // close() sends the same close event as the window's own close box, so it runs the
            // sheet's handling of that event instead of ending the dialog directly.
            sheet.close();
            break;
        case Close::Escape:
            QTest::keyClick(&sheet, Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(sheet.isVisible());
        return sheet.result();
    }

    // Shows the page by clicking its tree item.
    static CPropertyPage* ShowByTree(COptionsSheet& sheet, int index)
    {
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the tree. Scrolling comes first because a row outside the visible part has its
        // rectangle outside the viewport, and the click would miss it. The sheet has to be shown
        // for this to work.
        QTreeWidget* tree = sheet.PageTree();
        QTreeWidgetItem* item = tree->topLevelItem(index);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        EXPECT_EQ(sheet.GetActiveIndex(), index);
        return sheet.GetPage(index);
    }

    // The value of a key as "kivo.cfg" holds it after the settings were
    // saved and the file written and read again.
    static QString SavedKey(const QString& section, const QString& key)
    {
        // The order matters: settings into the store, store into the file, then the store is
        // dropped, so that the value read back comes from the file and not from memory. The
        // default "<missing>" tells an absent key from one saved as an empty text.
        SaveSettings();
        EXPECT_TRUE(SaveSettingsFile());
        ResetSettingsStore();
        return GetSettingString(section, key, QStringLiteral("<missing>"));
    }

    static void SaveShot(QWidget& widget, const QString& name)
    {
        // grab() renders the widget without a screen. A failed ASSERT here returns from this
        // helper alone; the calling test is marked as failed but goes on to its next page.
        const QImage shot = widget.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QString folder = ScreenshotFolder(QStringLiteral("options"));
        EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

TEST_F(OptionsSheetGuiTest, TreeListsTheTwentySixPagesInOrderAndMakesEachOnlyWhenShown)
{
    // The sheet is examined before show(): the tree is filled and the start page made by the
    // constructor already.
    COptionsSheet sheet;
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(sheet.OkButton()->text(), QStringLiteral("OK"));
    ASSERT_EQ(sheet.PageTree()->topLevelItemCount(), OptionsPageCount);
    for (int index = 0; index < OptionsPageCount; ++index) {
        QTreeWidgetItem* item = sheet.PageTree()->topLevelItem(index);
        EXPECT_EQ(item->text(0), QString::fromUtf16(kCaptions[index])) << index;
        EXPECT_FALSE(item->icon(0).isNull()) << index;
        // The tree is flat, which is what lets the helpers use a page number directly as a top
        // level row.
        EXPECT_EQ(item->childCount(), 0);
        // Only the start page is made.
        EXPECT_EQ(sheet.GetPage(index) != nullptr, index == 0) << index;
    }
    sheet.show();
    // Going backwards makes each click a real change of page: the sheet starts on page 0, so the
    // first click leads to page 25, and page 0 comes last.
    for (int index = OptionsPageCount - 1; index >= 0; --index) {
        CPropertyPage* page = ShowByTree(sheet, index);
        ASSERT_NE(page, nullptr) << index;
        EXPECT_TRUE(page->isVisible()) << index;
    }
    // Showing a page again keeps the page made first.
    CPropertyPage* columns = sheet.GetPage(ColumnsPage);
    // The sheet is on the General page by now, so this click really returns to Columns. A page
    // made anew would lose what the user had entered on it.
    ShowByTree(sheet, ColumnsPage);
    EXPECT_EQ(sheet.GetPage(ColumnsPage), columns);
    CloseSheet(sheet, Close::Ok);
}

TEST_F(OptionsSheetGuiTest, OpensOnTheLastPageAndRemembersThePageItClosedOn)
{
    // A requested page of -1 means that none is asked for and the stored one counts. Stored 40
    // lies past the last page, 25, and -3 before the first, so both fall back to General. A
    // requested page wins over the stored one: Database stored and About requested opens About.
    struct Case
    {
        int stored;
        int requested;
        int expected;
    };
    const Case cases[] = {
        {0, -1, GeneralPage}, {DatabasePage, -1, DatabasePage}, {40, -1, GeneralPage},
        {-3, -1, GeneralPage}, {DatabasePage, AboutPage, AboutPage}, {0, StatisticsPage, StatisticsPage},
    };
    for (const Case& c : cases) {
        Settings().LastOptionsPage = c.stored;
        COptionsSheet sheet(OptionsPageContext(), nullptr, c.requested);
        EXPECT_EQ(sheet.GetActiveIndex(), c.expected) << c.stored << " " << c.requested;
        EXPECT_EQ(sheet.PageTree()->currentItem(), sheet.PageTree()->topLevelItem(c.expected));
    }

    for (const Close how : {Close::Ok, Close::CloseBox, Close::Escape}) {
        // Set back for each way of closing, so that finding the Database page afterwards proves
        // that this closing stored it and not the one before.
        Settings().LastOptionsPage = 0;
        {
            COptionsSheet sheet;
            sheet.show();
            ShowByTree(sheet, DatabasePage);
            CloseSheet(sheet, how);
        }
        EXPECT_EQ(Settings().LastOptionsPage, DatabasePage);
        // The page is saved as its number, and Database is number 12.
        EXPECT_EQ(SavedKey(QStringLiteral("Settings"), QStringLiteral("Last Options Page")), QStringLiteral("12"));
        COptionsSheet again;
        EXPECT_EQ(again.GetActiveIndex(), DatabasePage);
        // The page made by the constructor must sit in the stack that shows the pages, not merely
        // exist.
        EXPECT_TRUE(qobject_cast<QStackedWidget*>(again.GetPage(DatabasePage)->parentWidget()) != nullptr);
    }
}

TEST_F(OptionsSheetGuiTest, EndCodes)
{
    {
        COptionsSheet sheet;
        sheet.show();
        EXPECT_EQ(CloseSheet(sheet, Close::Ok), OptionsEndOk);
    }
    for (const Close how : {Close::CloseBox, Close::Escape}) {
        COptionsSheet sheet;
        sheet.show();
        EXPECT_EQ(CloseSheet(sheet, how), OptionsEndClosed);
    }
    // A page ends the sheet with a code of its own, through the modal run.
    COptionsSheet sheet(OptionsPageContext(), nullptr, BackupsPage);
    // DoModalWithFont blocks in its own event loop, so the steps inside the sheet are queued
    // beforehand and run once that loop turns. Moving from Backups to Internet first shows that
    // the page remembered is the one active at the end, not the one opened on.
    QTimer::singleShot(0, &sheet, [&sheet] {
        ShowByTree(sheet, InternetPage);
        EndOptionsSheet(sheet.GetPage(InternetPage), OptionsEndReloadDatabase);
    });
    // The code handed to EndOptionsSheet by the page comes out as the result of the modal run.
    EXPECT_EQ(sheet.DoModalWithFont(QString(), 0), OptionsEndReloadDatabase);
    EXPECT_EQ(Settings().LastOptionsPage, InternetPage);
    // A widget outside any sheet asks nothing.
    QWidget loose;
    // Both functions look for the sheet that a widget belongs to. With none to be found they must
    // return quietly; getting past these two calls is the whole check.
    EndOptionsSheet(&loose, OptionsEndOk);
    RetranslateOptionsSheet(&loose);
}

// While a page's job holds the sheet no way of closing ends it (the job
// runs under the sheet and its pages); once the job is over it closes as
// ever.
TEST_F(OptionsSheetGuiTest, AHeldSheetEndsOnlyAfterTheJob)
{
    // The two kinds of hold are expected to look the same from the sheet's side: OK button, tree
    // and page are disabled under either.
    for (const bool wholeWindow : {true, false}) {
        SCOPED_TRACE(wholeWindow ? "whole window" : "page and choices");
        COptionsSheet sheet(OptionsPageContext(), nullptr, BackupsPage);
        sheet.show();
        CPropertyPage* page = sheet.GetPage(BackupsPage);
        ASSERT_NE(page, nullptr);
        {
            // The hold lasts as long as this object: it begins here and its destructor releases
            // the sheet at the closing brace, which is why the block is needed.
            const OptionsJobHold hold(page, wholeWindow ? OptionsJobHold::WholeWindow : OptionsJobHold::PageAndChoices);
            EXPECT_TRUE(sheet.IsHeld());
            EXPECT_FALSE(sheet.OkButton()->isEnabled());
            EXPECT_FALSE(sheet.PageTree()->isEnabled());
            EXPECT_FALSE(page->isEnabled());
            // Four ways to end are tried in turn: the close box, Escape, a page's own request, and
            // done(), to which a dialog's other ends normally lead. One that got through would
            // hide the sheet and fail the check after them.
            sheet.close();
            QTest::keyClick(&sheet, Qt::Key_Escape);
            EndOptionsSheet(page, OptionsEndReloadDatabase);
            sheet.done(OptionsEndOk);
            EXPECT_TRUE(sheet.isVisible());
        }
        EXPECT_FALSE(sheet.IsHeld());
        EXPECT_TRUE(sheet.OkButton()->isEnabled());
        EXPECT_TRUE(sheet.PageTree()->isEnabled());
        EXPECT_TRUE(page->isEnabled());
        // The attempts made during the hold are dropped and not kept for later. Had the page's
        // request been remembered, the result here could be OptionsEndReloadDatabase.
        EXPECT_EQ(CloseSheet(sheet, Close::CloseBox), OptionsEndClosed);
    }
}

// Per page: a control set through the real sheet reaches the setting and
// its key in "kivo.cfg", whichever way the sheet closes; leaving the page
// first or closing on it makes no difference.
TEST_F(OptionsSheetGuiTest, SettingsRoundTripThroughTheSheet)
{
    // One row sets one control. A typed text is looked at first, then comboIndex, and with neither
    // the control is a check box to toggle. The saved text is compared both with the setting
    // turned into text and with the file: typing "75" gives the number 75, which must read "75" in
    // both places.
    struct Case
    {
        int page;
        int control;
        const char* typed; // text typed into an edit; null: a box or list
        int comboIndex;    // index chosen in a combo box; -1: a check box toggled
        const char* key;
        const char* section;
        const char* saved;
        std::function<QString()> setting;
    };
    // Control numbers are unique only within a page: 1168 is a box on Loan Tracking, Internet and
    // Title Sorting alike. They are therefore looked up on the page and never on the whole sheet.
    // For a check box the saved value is the opposite of its starting value.
    const Case cases[] = {
        {MediaFilesPage, 1480, "/usr/bin/mpv", -1, "ExternalPlayerFilePath", "Settings", "/usr/bin/mpv",
         [] { return Settings().ExternalPlayerFilePath; }},
        {MediaInfoPage, 1159, "/opt/mi/mediainfo", -1, "MediaInfoPath", "Settings", "/opt/mi/mediainfo",
         [] { return Settings().MediaInfoPath; }},
        {RenameMediaPage, 1291, "%T [%Y]", -1, "RenameMediaFormat", "Settings", "%T [%Y]",
         [] { return Settings().RenameMediaFormat; }},
        {BatchUpdatePage, 1528, nullptr, 2, "MultipleIMDBResultsMode", "Settings", "2",
         [] { return QString::number(Settings().MultipleIMDBResultsMode); }},
        {ColumnsPage, 1005, nullptr, -1, "AutoColumnWidth", "Settings", "0",
         [] { return QString::number(Settings().AutoColumnWidth); }},
        {GeneralPage, 1008, nullptr, -1, "EnableDelete", "Settings", "1",
         [] { return QString::number(Settings().EnableDelete); }},
        {StartupPage, 1170, nullptr, -1, "ScanForNewMedia", "Settings", "1",
         [] { return QString::number(Settings().ScanForNewMedia); }},
        {InitialValuesPage, 1131, nullptr, -1, "UseAddMovieDefaults", "Settings", "0",
         [] { return QString::number(Settings().UseAddMovieDefaults); }},
        {CustomPropertiesPage, 1005, nullptr, -1, "StoreDriveLabels", "Settings", "0",
         [] { return QString::number(Settings().StoreDriveLabels); }},
        {DataSourcesPage, 1011, nullptr, -1, "UseIMDbRatings", "ScraperOptions", "0",
         [] { return QString::number(Settings().UseIMDbRatings); }},
        {ExportPrintingPage, 1009, nullptr, -1, "ShowExport", "Settings", "0",
         [] { return QString::number(Settings().ShowExport); }},
        {LoanTrackingPage, 1168, nullptr, -1, "EnableLoanHistory", "Settings", "0",
         [] { return QString::number(Settings().EnableLoanHistory); }},
        {InternetPage, 1168, nullptr, -1, "UseProxy", "Settings", "1",
         [] { return QString::number(Settings().UseProxy); }},
        {ThumbnailsPage, 1005, nullptr, -1, "PosterSubtitles", "Settings", "0",
         [] { return QString::number(Settings().PosterSubtitles); }},
        {ThumbnailsPage, 1533, "75", -1, "PosterSlideShowDelay", "Settings", "75",
         [] { return QString::number(Settings().PosterSlideShowDelay); }},
        {ThumbnailsPage, 1599, nullptr, 2, "ThumbnailQuality", "Settings", "2",
         [] { return QString::number(Settings().ThumbnailQuality); }},
        {TitleSortingPage, 1168, nullptr, -1, "IgnorePrefixOnTitleSort", "Settings", "0",
         [] { return QString::number(Settings().IgnorePrefixOnTitleSort); }},
        {CollectionsPage, 1006, nullptr, -1, "ShowCollections", "Settings", "0",
         [] { return QString::number(Settings().ShowCollections); }},
        {AdultContentPage, 1597, nullptr, -1, "HideAdultContent", "Settings", "1",
         [] { return QString::number(Settings().HideAdultContent); }},
        {LoggingPage, 1005, nullptr, -1, "EnableLogging", "Settings", "1",
         [] { return QString::number(Settings().EnableLogging); }},
    };
    for (const Case& c : cases) {
        // The 20 rows run with two ways of closing, each with and without leaving the page first,
        // which makes 80 sheets.
        for (const Close how : {Close::Ok, Close::CloseBox}) {
            for (const bool leaveFirst : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.key << " close " << int(how) << " leave " << leaveFirst);
                // Each run needs the same start, because a check box is toggled and not set. Were
                // EnableDelete still 1 from the run before, the click would store 0 where 1 is
                // expected.
                Settings() = DefaultAppSettings({});
                // The defaults have just replaced the address set in SetUp, so it is put back
                // before a page can use it.
                Settings().MakerSite = kClosedSite;
                // Starting values for five of the toggled boxes, fixed here so that the expected
                // results do not hang on the defaults: AutoColumnWidth goes from 1 to "0",
                // ScanForNewMedia from 0 to "1".
                Settings().AutoColumnWidth = 1;
                Settings().UseAddMovieDefaults = 1;
                Settings().StoreDriveLabels = 1;
                Settings().EnableDelete = 0;
                Settings().ScanForNewMedia = 0;
                COptionsSheet sheet;
                sheet.show();
                CPropertyPage* page = ShowByTree(sheet, c.page);
                if (c.page == MediaFilesPage) // the player's path is offered once a player is wanted
                    qobject_cast<QCheckBox*>(page->GetDlgItem(1481))->click();
                QWidget* control = page->GetDlgItem(c.control);
                ASSERT_NE(control, nullptr);
                if (c.typed) {
                    auto* edit = qobject_cast<QLineEdit*>(control);
                    ASSERT_NE(edit, nullptr);
                    // The keys are inserted into whatever the field holds, so a default text has
                    // to go first.
                    edit->clear();
                    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
                } else if (c.comboIndex >= 0) {
                    // This changes the index without the activated signal that a user's pick
                    // sends. The rows with a combo box thus pass only if the page takes the index
                    // without that signal.
                    qobject_cast<QComboBox*>(control)->setCurrentIndex(c.comboIndex);
                } else {
                    auto* box = qobject_cast<QCheckBox*>(control);
                    ASSERT_NE(box, nullptr);
                    // click() toggles the box and sends the clicked signal as a user's click does;
                    // setChecked would send only toggled.
                    box->click();
                }
                // With About in front the tested page is no longer the active one at closing, so
                // its value must not depend on being left at that moment.
                if (leaveFirst)
                    ShowByTree(sheet, AboutPage);
                CloseSheet(sheet, how);
                // Checked apart from the file because SavedKey saves the settings itself. This
                // line shows that the sheet stored the value, the next one that it goes under the
                // right section and key.
                EXPECT_EQ(c.setting(), QString::fromUtf8(c.saved));
                EXPECT_EQ(SavedKey(QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                          QString::fromUtf8(c.saved));
            }
        }
    }
}

TEST_F(OptionsSheetGuiTest, PagesNeverShownStoreNothing)
{
    // Recognizable values for pages that would store a path or column lists, so that a page
    // writing its own contents over them would be noticed.
    Settings().ExternalPlayerFilePath = QStringLiteral("/before/player");
    Settings().MainColumns = {0, 1, 13};
    Settings().MainColumnsWidths = {40, 300, 120};
    for (const Close how : {Close::Ok, Close::CloseBox}) {
        // A full copy, used both to build the expected result and to restore the start for the
        // next way of closing.
        const AppSettings before = Settings();
        {
            COptionsSheet sheet(OptionsPageContext(), nullptr, AboutPage);
            sheet.show();
            // Pages that store nothing, shown and left.
            ShowByTree(sheet, WhatsNewPage);
            // Statistics is the last page shown, which makes it the remembered page in the
            // expected settings.
            ShowByTree(sheet, StatisticsPage);
            // The pages change behind the sheet's back; no page that was
            // never shown writes its value over them.
            Settings().ExternalPlayerFilePath = QStringLiteral("/changed/meanwhile");
            CloseSheet(sheet, how);
        }
        // Exactly two fields may differ from the copy: the path changed by the test itself and the
        // last page. Comparing the whole structure catches a stray write to any other setting that
        // the comparison covers.
        AppSettings expected = before;
        expected.ExternalPlayerFilePath = QStringLiteral("/changed/meanwhile");
        expected.LastOptionsPage = StatisticsPage;
        EXPECT_TRUE(Settings() == expected);
        // Nothing may be announced as changed either, since no page had a change to store.
        EXPECT_FALSE(PendingOptionsChanges().Any());
        // Restores the first path and the last page, so that the second pass does not start from
        // what the first left behind.
        Settings() = before;
    }
}

// Closing on a page that stores when it is left (the Columns page) stores,
// by OK and by the close box alike.
TEST_F(OptionsSheetGuiTest, ThePageShownAtClosingIsLeftFirst)
{
    for (const Close how : {Close::Ok, Close::CloseBox, Close::Escape}) {
        // A start that differs from the default columns, so that pressing Default is a real change
        // and sets the flag checked below.
        Settings().MainColumns = {0, 1};
        Settings().MainColumnsWidths = {40, 300};
        COptionsSheet sheet(OptionsPageContext(), nullptr, ColumnsPage);
        sheet.show();
        CPropertyPage* page = sheet.GetPage(ColumnsPage);
        QTest::mouseClick(page->GetDlgItem(1178), Qt::LeftButton); // Default
        CloseSheet(sheet, how);
        EXPECT_EQ(Settings().MainColumns, (QVector<int>{0, 1, 2, 3, 5, 6})) << int(how);
        // The columns that stay keep their widths, 40 and 300 for columns 0 and 1. The four that
        // Default adds, 2, 3, 5 and 6, come in with 0. Both lists must keep the same length, as a
        // width belongs to the column at the same position.
        EXPECT_EQ(Settings().MainColumnsWidths, (QVector<int>{40, 300, 0, 0, 0, 0})) << int(how);
        EXPECT_EQ(SavedKey(QStringLiteral("settings"), QStringLiteral("MainColumns")),
                  QStringLiteral("0-1-2-3-5-6"));
        EXPECT_EQ(SavedKey(QStringLiteral("settings"), QStringLiteral("MainColumnsWidths")),
                  QStringLiteral("40-300-0-0-0-0"));
        EXPECT_TRUE(PendingOptionsChanges().MainColumnsChanged);
        // Cleared so that the next way of closing has to set the flag again by itself.
        PendingOptionsChanges() = OptionsChanges();
    }
}

TEST_F(OptionsSheetGuiTest, DatabasePageRunsTheSwapDialogOfTheMainWindow)
{
    // The runner captures these by reference, so they are declared before the sheet and outlive
    // it.
    int runs = 0;
    QWidget* parentSeen = nullptr;
    OptionsPageContext context;
    context.runSwapDialog = [&](QWidget* parent) {
        ++runs;
        parentSeen = parent;
        return true;
    };
    COptionsSheet sheet(context, nullptr, DatabasePage);
    sheet.show();
    CPropertyPage* page = sheet.GetPage(DatabasePage);
    auto* swap = qobject_cast<QPushButton*>(page->GetDlgItem(1035));
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->text(), QStringLiteral("Swap Movies"));
    QTest::mouseClick(swap, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    // The runner gets the page as parent, so a dialog opened by it belongs to the open sheet and
    // not to the window behind.
    EXPECT_EQ(parentSeen, page);
    // Without a runner the button cannot be used.
    COptionsSheet plain(OptionsPageContext(), nullptr, DatabasePage);
    // A default context holds an empty function, and calling that would throw. The button is still
    // there but disabled.
    plain.show();
    ASSERT_NE(plain.GetPage(DatabasePage)->GetDlgItem(1035), nullptr);
    EXPECT_FALSE(plain.GetPage(DatabasePage)->GetDlgItem(1035)->isEnabled());
}

// A translation file of the test's own: the tree, the caption and the OK
// button follow a language picked while the sheet is open.
class TranslatedSheet : public OptionsSheetGuiTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first because the translation file is written into its
        // temporary tree.
        OptionsSheetGuiTest::SetUp();
        QByteArray file = "1300=Optionen\r\n1050=Gut\r\n";
        // Each page's caption is found through its own text number and becomes "Seite" with the
        // page number, so a caption placed in the wrong row shows up by its number: page 25 must
        // read "Seite 25".
        for (int index = 0; index < OptionsPageCount; ++index)
            file += QByteArray::number(GetOptionsPageInfo(index).captionText) + "=Seite " +
                    QByteArray::number(index) + "\r\n";
        file += "1358=Spalten im Hauptfenster\r\n1389=Verfuegbar:\r\n1390=Gewaehlt:\r\n1391=Dazu >>\r\n";
        tree->writeFile(QStringLiteral("languages/German.lng"), file);
        // The table has to know the folder before a test selects language 3, or it could not find
        // this file there.
        LanguageTable::Instance().SetLanguagesFolder(tree->path(QStringLiteral("languages")));
    }
};

TEST_F(TranslatedSheet, LanguageSwitchRetranslatesTheOpenSheet)
{
    COptionsSheet sheet;
    sheet.show();
    CPropertyPage* general = sheet.GetPage(GeneralPage);
    // Taken in English first, so that the German texts below are known to come from the switch and
    // not from the sheet's creation.
    ASSERT_EQ(sheet.PageTree()->topLevelItem(ColumnsPage)->text(0), QStringLiteral("Columns"));
    LanguageTable::Instance().SelectLanguage(3);
    // Stops here if the translation was not taken up; otherwise the text checks below would fail
    // without showing that the file was the cause.
    ASSERT_TRUE(LanguageTable::Instance().IsNotEnglish());
    // The page serves just as a way to find its sheet. The call replaces the texts in place, and
    // the sheet stays open.
    RetranslateOptionsSheet(general);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Optionen"));
    EXPECT_EQ(sheet.OkButton()->text(), QStringLiteral("Gut"));
    for (int index = 0; index < OptionsPageCount; ++index)
        EXPECT_EQ(sheet.PageTree()->topLevelItem(index)->text(0), QStringLiteral("Seite %1").arg(index));
    // And back.
    LanguageTable::Instance().SelectLanguage(0);
    RetranslateOptionsSheet(general);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(sheet.PageTree()->topLevelItem(AboutPage)->text(0), QStringLiteral("About"));
    CloseSheet(sheet, Close::Ok);
}

// The General page's language box: picking German retranslates the open
// sheet at once.
TEST_F(TranslatedSheet, GeneralPageLanguageChoiceRetranslatesTheSheet)
{
    COptionsSheet sheet(OptionsPageContext(), nullptr, GeneralPage);
    sheet.show();
    auto* combo = qobject_cast<QComboBox*>(sheet.GetPage(GeneralPage)->GetDlgItem(1081));
    ASSERT_NE(combo, nullptr);
    // The box must offer an entry at index 3, the number that the language table uses for German
    // here.
    ASSERT_GT(combo->count(), 3);
    // Both steps are needed: setting the index from code does not send activated, and sending
    // activated alone would leave the old entry chosen in the box.
    combo->setCurrentIndex(3);
    emit combo->activated(3); // as the user's pick does
    ASSERT_EQ(LanguageTable::Instance().GetCurrentLanguage(), 3);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Optionen"));
    EXPECT_EQ(sheet.OkButton()->text(), QStringLiteral("Gut"));
    EXPECT_EQ(sheet.PageTree()->topLevelItem(AboutPage)->text(0), QStringLiteral("Seite 25"));
    CloseSheet(sheet, Close::Ok);
}

// Scan Now on the Startup page reaches the main window's handler, with
// the scan settings of that scan in place.
TEST_F(OptionsSheetGuiTest, StartupScanNowIsHandedToTheMainWindow)
{
    int requests = 0;
    // No valid setting is -1, so this value would remain if the handler never ran.
    int newMedia = -1;
    // The handler is kept outside the test and captures its local variables by reference, so it
    // has to be removed before the test returns. It reads the setting during the call, which shows
    // the value in force at the moment of the request.
    SetMediaScanRequestHandler([&] {
        ++requests;
        newMedia = Settings().ScanForNewMedia;
    });
    // The folder and the scan choice are set before the sheet is made, since the page takes its
    // controls from the settings and the button must come up enabled.
    Settings().MoviesFolders = QStringList{tree->path(QStringLiteral("films"))};
    Settings().ScanForNewMedia = 1;
    COptionsSheet sheet(OptionsPageContext(), nullptr, StartupPage);
    sheet.show();
    auto* scan = qobject_cast<QPushButton*>(sheet.GetPage(StartupPage)->GetDlgItem(1490));
    ASSERT_NE(scan, nullptr);
    ASSERT_TRUE(scan->isEnabled());
    QTest::mouseClick(scan, Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(newMedia, 1);
    // An empty handler takes the place of the test's own. The second click then leaves the count
    // at 1.
    SetMediaScanRequestHandler({});
    QTest::mouseClick(scan, Qt::LeftButton); // without a handler: nothing
    EXPECT_EQ(requests, 1);
    CloseSheet(sheet, Close::Ok);
}

TEST_F(TranslatedSheet, ScreenshotsOfEveryPage)
{
    for (const int language : {0, 3}) {
        LanguageTable::Instance().SelectLanguage(language);
        // A new sheet for each language, so that its pages are made with the language already
        // selected instead of being retranslated.
        COptionsSheet sheet;
        sheet.show();
        for (int index = 0; index < OptionsPageCount; ++index) {
            ShowByTree(sheet, index);
            // The page number is padded to two digits, giving names from "en-00" to "de-25" that
            // sort in the order of the tree.
            SaveShot(sheet, QStringLiteral("%1-%2").arg(language == 0 ? "en" : "de").arg(index, 2, 10, QChar(u'0')));
        }
        CloseSheet(sheet, Close::Ok);
    }
}

} // namespace
