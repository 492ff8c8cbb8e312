// The batch update page: default scope, targets, tabs, the settings it
// edits and stores, enable rules, the save-every arrows, and screenshots of
// the five tabs in the build folder, and the wait on TheTVDB's languages.
#include "scraperviews/CBatchUpdateOptionsPage.h"
#include "tests/support/ScreenshotFolder.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/scrapers/support/WebTestEnvironment.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Settings and views as the test found them come back at the end. The
// page fetches TheTVDB's languages when it opens: without a key it asks
// nothing of the real service.
class PageEnvironment
{
public:
    // The copy is taken in the initializer list, before the body clears the key, so the destructor
    // also puts back the key the test found.
    PageEnvironment() : m_settings(Settings())
    {
        // The tests compare literal texts such as "Show List" and "IMDb Update", so the built-in
        // texts have to be loaded before a page is built.
        LanguageTable::Instance().LoadBuiltInTexts();
        Views() = MovieViews();
        Settings().TvdbApiKey.clear();
    }
    ~PageEnvironment()
    {
        // The settings come back from the copy taken at the start; the views go back to a freshly
        // built MovieViews, the same state the constructor set.
        Settings() = m_settings;
        Views() = MovieViews();
    }

private:
    AppSettings m_settings;
};

// Looks a control up by its id and checks its class on the way. A wrong id or class is reported
// with the id but does not end the test: null goes back to the caller, which uses the pointer at
// once, so the id and the type have to match the page.
template <typename Control>
Control* Item(const CBatchUpdateOptionsPage& page, int id)
{
    auto* control = qobject_cast<Control*>(page.GetDlgItem(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

} // namespace

// The scope a page starts with depends on the number of rows handed to it and on ShowResultRows.
// Two rows give 2 while result rows are shown and 1 while they are not; a single row gives 0.
// Radio button 12332 is enabled in the first case and disabled in the second.
TEST(CBatchUpdateOptionsPage, DefaultScope)
{
    PageEnvironment env;
    {
        // The flag is set before the page is built, so the page finds it whether it looks in its
        // constructor or in InitPage.
        Views().ShowResultRows = true;
        CBatchUpdateOptionsPage page({1, 2});
        page.InitPage();
        EXPECT_EQ(page.Scope(), 2);
        EXPECT_TRUE(Item<QRadioButton>(page, 12332)->isEnabled());
    }
    Views().ShowResultRows = false;
    {
        CBatchUpdateOptionsPage page({3, 7});
        page.InitPage();
        EXPECT_EQ(page.Scope(), 1);
        EXPECT_FALSE(Item<QRadioButton>(page, 12332)->isEnabled());
    }
    CBatchUpdateOptionsPage page({3});
    // Scope() is read without InitPage here: the value has to be right on a page that was never
    // opened.
    EXPECT_EQ(page.Scope(), 0);
}

TEST(CBatchUpdateOptionsPage, SelectedRowsGiveTheirMoviesInRowOrder)
{
    PageEnvironment env;
    Views().AllMovieRows.clear();
    // Row r holds movie 11 - r, so row numbers and movie numbers differ: rows 3, 7 and 9 hold
    // movies 8, 4 and 2. A page that returned its row numbers unchanged would give 3, 7, 9 and
    // fail.
    for (int movie = 11; movie >= 0; --movie)
        Views().AllMovieRows.append(movie);
    CBatchUpdateOptionsPage page({3, 7, 9});
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(page.BuildTargetList(), (QVector<int>{8, 4, 2}));
}

TEST(CBatchUpdateOptionsPage, SettingsBoxesAndStore)
{
    PageEnvironment env;
    AppSettings& settings = Settings();
    // The starting values differ from what is stored at the end (1 to 2, 0 to 1, 1 to 0, 25 to
    // 40), so a value that was not stored shows up.
    settings.MultipleIMDBResultsMode = 1;
    settings.OnlyQueryNewMovies = 0;
    settings.SaveDuringBatchUpdate = 1;
    settings.SaveAfterEverySoManyDuringBatchUpdate = 25;
    settings.UpdateThumbnails = 0;
    settings.UpdateTitle = 1;
    settings.UpdateAlternativeTitle = 1;
    settings.UpdateCast = 1;

    // A page never opened stores nothing.
    {
        CBatchUpdateOptionsPage page;
        Item<QCheckBox>(page, 1026)->setChecked(true);
        // Box 1026 is checked by now, so storing it would turn OnlyQueryNewMovies into 1. It stays
        // 0 because InitPage never ran and the controls do not yet stand for the settings.
        page.StoreSettings();
        EXPECT_EQ(settings.OnlyQueryNewMovies, 0);
    }

    CBatchUpdateOptionsPage page;
    page.InitPage();
    EXPECT_EQ(Item<QComboBox>(page, 1528)->currentIndex(), 1);
    EXPECT_EQ(Item<QComboBox>(page, 1528)->currentText(), QStringLiteral("Show List"));
    EXPECT_EQ(Item<QComboBox>(page, 1537)->currentIndex(), 3);
    EXPECT_EQ(Item<QLineEdit>(page, 1507)->text(), QStringLiteral("25"));
    // Boxes 1027 and 1052 show UpdateThumbnails in opposite senses: at 0, 1027 is checked and 1052
    // is not. The click on 1027 below clears it, sets the value to 1 and checks 1052; the click on
    // 1052 then brings back 0 and checks 1027 again.
    EXPECT_TRUE(Item<QCheckBox>(page, 1027)->isChecked());
    EXPECT_FALSE(Item<QCheckBox>(page, 1052)->isChecked());

    // The field boxes write their settings at once; the two mirrored pairs
    // follow each other.
    Item<QCheckBox>(page, 1048)->click();
    // The field boxes are driven with click(), which emits clicked as a user's press does;
    // setChecked would emit toggled alone.
    EXPECT_EQ(settings.UpdateCast, 0);
    Item<QCheckBox>(page, 1027)->click();
    EXPECT_EQ(settings.UpdateThumbnails, 1);
    EXPECT_TRUE(Item<QCheckBox>(page, 1052)->isChecked());
    Item<QCheckBox>(page, 1052)->click();
    EXPECT_EQ(settings.UpdateThumbnails, 0);
    EXPECT_TRUE(Item<QCheckBox>(page, 1027)->isChecked());
    // Unlike the thumbnail pair, 1030 and 1045 agree with each other. Both settings start at 1,
    // one click on 1030 turns both to 0 and clears 1045, and a click on 1045 checks 1030 again.
    Item<QCheckBox>(page, 1030)->click();
    EXPECT_EQ(settings.UpdateTitle, 0);
    EXPECT_EQ(settings.UpdateAlternativeTitle, 0);
    EXPECT_FALSE(Item<QCheckBox>(page, 1045)->isChecked());
    Item<QCheckBox>(page, 1045)->click();
    EXPECT_EQ(settings.UpdateTitle, 1);
    EXPECT_FALSE(Item<QCheckBox>(page, 1030)->isChecked());

    // The four page values reach their settings only when stored.
    Item<QComboBox>(page, 1528)->setCurrentIndex(2);
    Item<QCheckBox>(page, 1026)->setChecked(true);
    Item<QCheckBox>(page, 1031)->setChecked(false);
    Item<QLineEdit>(page, 1507)->setText(QStringLiteral("40"));
    // The new mode is in the combo but not yet in the settings. OnApply then carries over all
    // four: combo 1528 to MultipleIMDBResultsMode, box 1026 to OnlyQueryNewMovies, box 1031 to
    // SaveDuringBatchUpdate, and the text of 1507, read as a number, to
    // SaveAfterEverySoManyDuringBatchUpdate.
    EXPECT_EQ(settings.MultipleIMDBResultsMode, 1);
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(settings.MultipleIMDBResultsMode, 2);
    EXPECT_EQ(settings.OnlyQueryNewMovies, 1);
    EXPECT_EQ(settings.SaveDuringBatchUpdate, 0);
    EXPECT_EQ(settings.SaveAfterEverySoManyDuringBatchUpdate, 40);
}

TEST(CBatchUpdateOptionsPage, EnableRulesAndSaveEveryArrows)
{
    PageEnvironment env;
    // Has to be set before InitPage, because the page takes its first data source from it; 0 gives
    // the TheMovieDb caption checked below.
    Settings().CurrentScraper = 0;
    CBatchUpdateOptionsPage page;
    page.InitPage();
    QPushButton* update = Item<QPushButton>(page, 1037);
    EXPECT_EQ(update->text(), QStringLiteral("TheMovieDb Update"));
    EXPECT_FALSE(Item<QPushButton>(page, 1043)->isEnabled());
    // Button 1039 depends on two combos together. With source 0 it is enabled at index 2 of combo
    // 1537; with source 1 it is disabled at index 2 and enabled at index 3. Both combos therefore
    // have to refresh it when they change.
    Item<QComboBox>(page, 1537)->setCurrentIndex(2);
    EXPECT_TRUE(Item<QPushButton>(page, 1039)->isEnabled());

    // setCurrentIndex emits currentIndexChanged but not activated, so the page has to react to the
    // former for the caption and the buttons to follow.
    Item<QComboBox>(page, 1557)->setCurrentIndex(1);
    EXPECT_EQ(page.DataSource(), 1);
    EXPECT_EQ(update->text(), QStringLiteral("IMDb Update"));
    EXPECT_TRUE(Item<QPushButton>(page, 1043)->isEnabled());
    EXPECT_FALSE(Item<QPushButton>(page, 1039)->isEnabled());
    Item<QComboBox>(page, 1537)->setCurrentIndex(3);
    EXPECT_TRUE(Item<QPushButton>(page, 1039)->isEnabled());
    EXPECT_EQ(Settings().CurrentScraper, 0) << "the page's source is its own";

    // Update Locations needs both path texts.
    EXPECT_FALSE(Item<QPushButton>(page, 1529)->isEnabled());
    Item<QLineEdit>(page, 1314)->setText(QStringLiteral("D:\\Movies"));
    EXPECT_FALSE(Item<QPushButton>(page, 1529)->isEnabled());
    Item<QLineEdit>(page, 1317)->setText(QStringLiteral("/media/films"));
    EXPECT_TRUE(Item<QPushButton>(page, 1529)->isEnabled());

    // Save-every: down from 1 keeps 1; a typed 0 goes up to 1.
    QLineEdit* every = Item<QLineEdit>(page, 1507);
    every->setText(QStringLiteral("2"));
    // The first step goes from 2 to 1; the second would reach 0 and is held at 1.
    page.OnSaveEverySpin(-1);
    EXPECT_EQ(every->text(), QStringLiteral("1"));
    page.OnSaveEverySpin(-1);
    EXPECT_EQ(every->text(), QStringLiteral("1"));
    const QList<QToolButton*> arrows = page.GetDlgItem(1508)->findChildren<QToolButton*>();
    // The size is asserted because the lines below index the list. The first button found is the
    // up arrow: it takes 1 to 2.
    ASSERT_EQ(arrows.size(), 2);
    arrows[0]->click();
    EXPECT_EQ(every->text(), QStringLiteral("2"));
    // One up from -3 would be -2, which is still below the lowest value, so the text jumps to 1.
    every->setText(QStringLiteral("-3"));
    arrows[0]->click();
    EXPECT_EQ(every->text(), QStringLiteral("1"));
}

TEST(CBatchUpdateOptionsPage, UpdateMediaInfoNeedsTheProgram)
{
    PageEnvironment env;
    TempTree tree;
    tree.writeFile(QStringLiteral("mediainfo"), "#!/bin/sh\n");
    CBatchUpdateOptionsPage page;
    Settings().MediaInfoPath = tree.path(QStringLiteral("missing"));
    // OnSetActive opens the page without a call to InitPage. It also looks for the program again
    // on later calls, which is why the same page can be used for all four situations here.
    page.OnSetActive();
    EXPECT_TRUE(page.IsOpened());
    EXPECT_FALSE(page.GetDlgItem(1038)->isEnabled());
    Settings().MediaInfoPath = tree.path(QStringLiteral("mediainfo"));
    page.OnSetActive();
    EXPECT_TRUE(page.GetDlgItem(1038)->isEnabled());
    // An empty setting means the program on the PATH.
    tree.writeFile(QStringLiteral("bin/mediainfo"), "#!/bin/sh\n");
    // A search along the PATH accepts executable files, so this file needs the execute bit for its
    // owner.
    QFile::setPermissions(tree.path(QStringLiteral("bin/mediainfo")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ScopedEnvironment environment;
    // Nothing is written to the folder "empty", and it replaces the whole PATH, so a mediainfo
    // installed on the test machine cannot enable the button.
    environment.Set("PATH", QFile::encodeName(tree.path(QStringLiteral("empty"))));
    Settings().MediaInfoPath.clear();
    page.OnSetActive();
    EXPECT_FALSE(page.GetDlgItem(1038)->isEnabled());
    environment.Set("PATH", QFile::encodeName(tree.path(QStringLiteral("bin"))));
    page.OnSetActive();
    EXPECT_TRUE(page.GetDlgItem(1038)->isEnabled());
}

TEST(CBatchUpdateOptionsPage, TabsShowTheirControlsAndScreenshots)
{
    PageEnvironment env;
    CBatchUpdateOptionsPage page;
    page.resize(page.minimumSize());
    // show() is enough to open the page. It is also needed for the checks below, since isVisible()
    // is true in Qt only when the parents are shown too.
    page.show();
    ASSERT_TRUE(page.IsOpened());
    struct Case { int tab; int shown; int hidden; bool scope; };
    // Each hidden id is the shown id of another tab, so a tab switch that forgets to hide the old
    // controls fails. Control 1033 belongs to tabs 0, 2 and 3 and has to vanish on tabs 1 and 4.
    const Case cases[] = {
        {0, 1037, 1062, true}, {1, 1062, 1037, false}, {2, 1535, 1042, true},
        {3, 1042, 1535, true}, {4, 1045, 1042, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        page.ShowTabPage(c.tab);
        EXPECT_TRUE(page.GetDlgItem(c.shown)->isVisible());
        EXPECT_FALSE(page.GetDlgItem(c.hidden)->isVisible());
        EXPECT_EQ(page.GetDlgItem(1033)->isVisible(), c.scope);
        ASSERT_TRUE(page.grab().save(ScreenshotFolder() + QStringLiteral("/batch-page-tab%1.png").arg(c.tab)));
    }
}

TEST(CBatchUpdateOptionsPage, TvdbLanguagesAndOtherJobButtons)
{
    PageEnvironment env;
    // With a filled list the page has nothing to wait for: its combo is enabled as soon as
    // InitPage returns. Id 14 from the settings selects the second entry, Deutsch.
    SetTVDbLanguages({{QStringLiteral("English"), QStringLiteral("en"), 7},
                      {QStringLiteral("Deutsch"), QStringLiteral("de"), 14}});
    Settings().TVDBLanguageId = 14;
    CBatchUpdateOptionsPage page;
    page.InitPage();

    auto* languages = Item<QComboBox>(page, 1008);
    EXPECT_TRUE(languages->isEnabled());
    EXPECT_EQ(languages->count(), 2);
    EXPECT_EQ(languages->currentText(), QStringLiteral("Deutsch"));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it
    // itself. The combo still stands on Deutsch; the page has to use the index in the signal, 0,
    // which is English with id 7.
    emit languages->activated(0);
    EXPECT_EQ(Settings().TVDBLanguageId, 7);
    for (int id : {1062, 1041, 1040})
        EXPECT_TRUE(page.GetDlgItem(id)->isEnabled()) << id;

    // A setting's id that is not listed selects the first language.
    Settings().TVDBLanguageId = 99;
    // A second page is opened because the combo takes its selection from the setting when it is
    // filled.
    CBatchUpdateOptionsPage other;
    other.InitPage();
    EXPECT_EQ(Item<QComboBox>(other, 1008)->currentIndex(), 0);
    // The list is shared by the whole process and PageEnvironment does not restore it, so it is
    // emptied for the tests that follow.
    SetTVDbLanguages({});
}

// TheTVDB takes the request for its languages and never answers: the page
// opens at once and stays usable, the combo says it is loading, and the
// Cancel beside it, or closing the page, ends the wait within moments (the
// transfer's own limit is a minute).
TEST(CBatchUpdateOptionsPage, TvdbLanguagesWaitEndsOnCancelOrClosing)
{
    PageEnvironment env;
    // Locals are destroyed in reverse order: the web setup goes first, then PageEnvironment puts
    // the saved settings back over whatever was changed.
    WebTestEnvironment web;
    // An empty list is what makes the page ask the server; languages left by another test would
    // enable the combo at once.
    SetTVDbLanguages({});
    web.server().fallback([](const RecordedRequest&) {
        CannedReply silent = CannedReply::Text("{", "application/json");
        silent.stallAfter = 0;
        return silent;
    });
    // Ten seconds leave room for a slow machine yet stay well under the minute of the transfer's
    // own limit, so a wait that ends in time was ended by the page.
    constexpr qint64 kPromptlyMs = 10000;
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "closing the page");
        // Without this, the second round's wait for a request would be satisfied by the one
        // recorded in the first round.
        web.server().clearRequests();
        // Held by pointer so that the second round can destroy the page at a chosen moment and
        // time it.
        auto page = std::make_unique<CBatchUpdateOptionsPage>();
        page->resize(page->minimumSize());
        page->show();
        ASSERT_TRUE(page->IsOpened());
        auto* languages = Item<QComboBox>(*page, 1008);
        QPushButton* stop = Item<QPushButton>(*page, 1090);
        EXPECT_FALSE(languages->isEnabled());
        EXPECT_EQ(languages->currentText(), QStringLiteral("Loading..."));
        // Cancel only beside the loading combo.
        EXPECT_FALSE(stop->isVisible());
        page->ShowTabPage(1);
        EXPECT_TRUE(stop->isVisible());
        EXPECT_EQ(stop->text(), QStringLiteral("Cancel"));
        // The request has to have reached the server first; otherwise the test might cancel a
        // transfer that never began.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !web.server().requests().empty(); }, kPromptlyMs));

        // The page works meanwhile.
        page->ShowTabPage(0);
        QCheckBox* onlyNew = Item<QCheckBox>(*page, 1026);
        const bool wasChecked = onlyNew->isChecked();
        QTest::mouseClick(onlyNew, Qt::LeftButton);
        EXPECT_NE(onlyNew->isChecked(), wasChecked);
        // The Cancel button is visible on tab 1, not on tab 0, so the page goes back there before
        // the click.
        page->ShowTabPage(1);

        QElapsedTimer waited;
        waited.start();
        if (cancel) {
            QTest::mouseClick(stop, Qt::LeftButton);
            // Cancelling enables the combo but leaves it without entries: "Loading..." goes away
            // and no language replaces it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return languages->isEnabled(); }, kPromptlyMs));
            EXPECT_FALSE(stop->isVisible());
            EXPECT_EQ(languages->count(), 0);
        } else {
            // Destroys the page while its request is still unanswered; the time this takes is what
            // gets measured.
            page.reset();
        }
        EXPECT_LT(waited.elapsed(), kPromptlyMs);
    }
    // Neither way of ending the wait may leave anything in the shared list, or a later page would
    // take it for a finished download.
    EXPECT_TRUE(TVDbLanguageIds().isEmpty());
}
