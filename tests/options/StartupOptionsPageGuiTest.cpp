// The Startup page of the options sheet offscreen: the settings round trip
// into the settings and "kivo.cfg", the folder lists that change at once,
// which buttons are usable, Scan Now handing a scan to the main window with
// the scan settings it asks for (also for moved movies only), the page's own
// scan settings put back when the sheet closes, text that fits, and
// screenshots.
#include "options/CStartupOptionsPage.h"

#include "app/AppSettings.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "ui/FancyMessageBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using Page = CStartupOptionsPage;

// The five scan settings as a scan would read them.
struct ScanSettings
{
    int newMovies = 0;
    int movedMovies = 0;
    int removedMovies = 0;
    int newSeries = 0;
    int newEpisodes = 0;

    static ScanSettings Now()
    {
        const AppSettings& s = Settings();
        return {s.ScanForNewMedia, s.ScanForMovedMedia, s.ScanForRemovedMedia, s.ScanForNewTVSeries,
                s.ScanForNewEpisodes};
    }
    bool operator==(const ScanSettings&) const = default;
};

void PrintTo(const ScanSettings& s, std::ostream* out)
{
    *out << "new " << s.newMovies << " moved " << s.movedMovies << " removed " << s.removedMovies << " series "
         << s.newSeries << " episodes " << s.newEpisodes;
}

class StartupOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    // A page in a dialog, shown; folder choices answered from `answers` and
    // Scan Now requests recorded with the scan settings of that moment.
    void Open()
    {
        page = new Page(&sheet);
        page->SetFolderChooser([this](QWidget*, const QString& start) {
            offeredStarts << start;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        QObject::connect(page, &Page::scanNowRequested, page, [this] { scans << ScanSettings::Now(); });
        sheet.show();
        page->show();
        ASSERT_TRUE(page->IsInitialized());
    }

    QStringList Rows(bool series) const
    {
        QStringList rows;
        auto* list = Item<QListWidget>(*page, series ? Page::IdSeriesFolders : Page::IdMovieFolders);
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        return rows;
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    bool Checked(int id) const { return Item<QCheckBox>(*page, id)->isChecked(); }

    QDialog sheet;
    Page* page = nullptr;
    QStringList answers;
    QStringList offeredStarts;
    QVector<ScanSettings> scans;
};

TEST_F(StartupOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().ScanForNewMedia = 1;
    Settings().MoviesFolders = {QStringLiteral("/films")};
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(StartupOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    AppSettings& s = Settings();
    s.UseLastSort = 1;
    s.UseLastFilter = 0;
    s.CheckForUpdates = 1;
    s.StartFullScreen = 0;
    s.ScanForNewMedia = 1;
    s.ScanForNewTVSeries = 1;
    s.StartInTVMode = 0;
    s.ScanSubFolders = 1;
    s.BrowseHD = QStringLiteral("/media/last");
    s.MoviesFolders = {QStringLiteral("/films/a")};
    s.TVSeriesFolders = {QStringLiteral("/series/a"), QStringLiteral("/series/b")};
    Open();
    EXPECT_EQ(Rows(false), QStringList{"/films/a"});
    EXPECT_EQ(Rows(true), (QStringList{"/series/a", "/series/b"}));
    EXPECT_TRUE(Checked(Page::IdUseLastSort));
    EXPECT_TRUE(Checked(Page::IdScanSubFolders));

    // The two direct boxes reach their settings when clicked.
    Click(*page, Page::IdStartInTVMode);
    Click(*page, Page::IdScanSubFolders);
    EXPECT_EQ(s.StartInTVMode, 1);
    EXPECT_EQ(s.ScanSubFolders, 0);

    // Folder changes reach the settings at once, duplicates included.
    answers = {QStringLiteral("/films/b"), QStringLiteral("/films/b"), QStringLiteral("/series/c")};
    Click(*page, Page::IdAddMovieFolder);
    Click(*page, Page::IdAddMovieFolder);
    Click(*page, Page::IdAddSeriesFolder);
    EXPECT_EQ(offeredStarts, QStringList(3, "/media/last"));
    EXPECT_EQ(s.MoviesFolders, (QStringList{"/films/a", "/films/b", "/films/b"}));
    EXPECT_EQ(s.TVSeriesFolders, (QStringList{"/series/a", "/series/b", "/series/c"}));
    Item<QListWidget>(*page, Page::IdSeriesFolders)->setCurrentRow(0);
    Click(*page, Page::IdRemoveSeriesFolder);
    EXPECT_EQ(s.TVSeriesFolders, (QStringList{"/series/b", "/series/c"}));
    EXPECT_EQ(Rows(true), s.TVSeriesFolders);
    // A cancelled picker adds nothing; nor does a folder whose path would
    // split into two in "kivo.cfg".
    Click(*page, Page::IdAddMovieFolder);
    EXPECT_EQ(Rows(false), s.MoviesFolders);
    {
        AnsweredMessageBoxes messages;
        answers = {QStringLiteral("/films/a|b")};
        Click(*page, Page::IdAddMovieFolder);
        EXPECT_EQ(Rows(false), s.MoviesFolders);
        EXPECT_EQ(s.MoviesFolders.size(), 3);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts[0], "This folder cannot be watched: its path holds a vertical bar.");
    }

    // The other boxes wait for StoreSettings.
    for (int id : {Page::IdUseLastSort, Page::IdUseLastFilter, Page::IdCheckForUpdates, Page::IdStartFullScreen,
                   Page::IdScanForRemovedMedia, Page::IdScanForMovedMedia, Page::IdScanForNewEpisodes,
                   Page::IdScanForNewTVSeries})
        Click(*page, id);
    EXPECT_EQ(s.UseLastSort, 1);
    EXPECT_EQ(s.ScanForMovedMedia, 0);
    page->StoreSettings();
    EXPECT_EQ(s.UseLastSort, 0);
    EXPECT_EQ(s.UseLastFilter, 1);
    EXPECT_EQ(s.CheckForUpdates, 0);
    EXPECT_EQ(s.StartFullScreen, 1);
    EXPECT_EQ(s.ScanForNewMedia, 1);
    EXPECT_EQ(s.ScanForRemovedMedia, 1);
    EXPECT_EQ(s.ScanForMovedMedia, 1);
    EXPECT_EQ(s.ScanForNewTVSeries, 0);
    EXPECT_EQ(s.ScanForNewEpisodes, 1);

    const std::pair<const char*, const char*> keys[] = {
        {"UseLastSort", "0"},        {"UseLastFilter", "1"},       {"CheckForUpdates", "0"},
        {"StartFullScreen", "1"},    {"StartInTVMode", "1"},       {"ScanSubFolders", "0"},
        {"ScanForNewMedia", "1"},    {"ScanForRemovedMedia", "1"}, {"ScanForMovedMedia", "1"},
        {"ScanForNewTVSeries", "0"}, {"ScanForNewEpisodes", "1"},
        {"MoviesFolders", "/films/a|/films/b|/films/b"}, {"TVSeriesFolders", "/series/b|/series/c"},
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(SavedSetting(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
    EXPECT_EQ(SavedValue(QStringLiteral("Paths"), QStringLiteral("BrowseHD")), "/media/last");
}

TEST_F(StartupOptionsPageGuiTest, MovieButtonsFollowTheScanBoxes)
{
    Settings().MoviesFolders = {QStringLiteral("/films")};
    Open();
    // Both movie scan boxes unchecked: only the list and Remove stay usable.
    EXPECT_FALSE(Enabled(Page::IdAddMovieFolder));
    EXPECT_FALSE(Enabled(Page::IdMovieFoldersLabel));
    EXPECT_FALSE(Enabled(Page::IdScanMoviesNow));
    EXPECT_TRUE(Enabled(Page::IdMovieFolders));
    Item<QListWidget>(*page, Page::IdMovieFolders)->setCurrentRow(0);
    EXPECT_TRUE(Enabled(Page::IdRemoveMovieFolder));

    for (int box : {Page::IdScanForNewMedia, Page::IdScanForMovedMedia}) {
        SCOPED_TRACE(box);
        Click(*page, box);
        EXPECT_TRUE(Enabled(Page::IdAddMovieFolder));
        EXPECT_TRUE(Enabled(Page::IdMovieFoldersLabel));
        EXPECT_TRUE(Enabled(Page::IdScanMoviesNow));
        Click(*page, box);
        EXPECT_FALSE(Enabled(Page::IdScanMoviesNow));
    }
    // The TV-series group: Add follows the new-series box; Scan Now either
    // TV box.
    EXPECT_FALSE(Enabled(Page::IdAddSeriesFolder));
    Click(*page, Page::IdScanForNewTVSeries);
    EXPECT_TRUE(Enabled(Page::IdAddSeriesFolder));
    EXPECT_FALSE(Enabled(Page::IdScanSeriesNow)) << "no TV-series folder yet";
}

TEST_F(StartupOptionsPageGuiTest, RemovingSelectsTheRowThatTakesItsPlace)
{
    Settings().ScanForNewMedia = 1;
    Settings().MoviesFolders = {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
    Open();
    auto* list = Item<QListWidget>(*page, Page::IdMovieFolders);
    EXPECT_FALSE(Enabled(Page::IdRemoveMovieFolder));
    list->setCurrentRow(1);
    Click(*page, Page::IdRemoveMovieFolder);
    EXPECT_EQ(Rows(false), (QStringList{"/a", "/c"}));
    EXPECT_EQ(list->currentRow(), 1);
    Click(*page, Page::IdRemoveMovieFolder);
    EXPECT_EQ(list->currentRow(), 0) << "the removed row was the last";
    EXPECT_TRUE(Enabled(Page::IdScanMoviesNow));
    Click(*page, Page::IdRemoveMovieFolder);
    EXPECT_TRUE(Rows(false).isEmpty());
    EXPECT_TRUE(Settings().MoviesFolders.isEmpty());
    EXPECT_FALSE(Enabled(Page::IdRemoveMovieFolder));
    EXPECT_FALSE(Enabled(Page::IdScanMoviesNow));
}

// Scan Now hands the main window a scan of one kind of folder with the scan
// settings it asks for. Each enabled Scan Now asks for a scan that does
// something, "moved movies" alone and "new episodes" alone included.
TEST_F(StartupOptionsPageGuiTest, ScanNowAsksForTheCheckedScansOfItsFolders)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> boxes;
        bool series;
        ScanSettings expected;
    };
    const Case cases[] = {
        {"new movies", {Page::IdScanForNewMedia}, false, {1, 0, 0, 0, 0}},
        {"moved movies only", {Page::IdScanForMovedMedia}, false, {0, 1, 0, 0, 0}},
        {"new and moved", {Page::IdScanForNewMedia, Page::IdScanForMovedMedia, Page::IdScanForRemovedMedia},
         false, {1, 1, 0, 0, 0}},
        {"new series", {Page::IdScanForNewTVSeries, Page::IdScanForNewMedia}, true, {0, 0, 0, 1, 0}},
        {"new episodes only", {Page::IdScanForNewEpisodes}, true, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().ScanForNewMedia = 0;
        Settings().ScanForMovedMedia = 0;
        Settings().ScanForRemovedMedia = 0;
        Settings().ScanForNewTVSeries = 0;
        Settings().ScanForNewEpisodes = 0;
        Settings().MoviesFolders = {QStringLiteral("/films")};
        Settings().TVSeriesFolders = {QStringLiteral("/series")};
        scans.clear();
        delete page;
        Open();
        for (int box : c.boxes)
            Click(*page, box);
        const int scanNow = c.series ? Page::IdScanSeriesNow : Page::IdScanMoviesNow;
        ASSERT_TRUE(Enabled(scanNow));
        Click(*page, scanNow);
        ASSERT_EQ(scans.size(), 1);
        EXPECT_EQ(scans[0], c.expected);
        // Closing the sheet puts the page's own scan settings back.
        page->StoreSettings();
        ScanSettings own;
        own.newMovies = Checked(Page::IdScanForNewMedia);
        own.movedMovies = Checked(Page::IdScanForMovedMedia);
        own.removedMovies = Checked(Page::IdScanForRemovedMedia);
        own.newSeries = Checked(Page::IdScanForNewTVSeries);
        own.newEpisodes = Checked(Page::IdScanForNewEpisodes);
        EXPECT_EQ(ScanSettings::Now(), own);
    }
}

TEST_F(StartupOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    Settings().ScanForNewMedia = 1;
    Settings().ScanForNewTVSeries = 1;
    Settings().MoviesFolders = {QStringLiteral("/srv/media/Movies"), QStringLiteral("/home/user/Videos/Films")};
    Settings().TVSeriesFolders = {QStringLiteral("/srv/media/TV Series")};
    ExpectTextsFit(QStringLiteral("startup"), [] { return std::make_unique<Page>(); });
}

} // namespace
