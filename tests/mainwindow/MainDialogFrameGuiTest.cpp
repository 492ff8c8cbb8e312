// The main window's frame: the toolbar and its toggle, the details area,
// the current movie's controls, the database switch, and a picture of the
// whole window for the eye.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "collection/MovieStore.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/ScreenshotFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

namespace {

using MainDialogFrame = MainWindowTest;

TEST_F(MainDialogFrame, ToolbarToggleMovesTheListUnderTheHeader)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const int withToolbar = dialog.List()->y();
        // The first toggle has to start from a visible toolbar, otherwise it would show the bar
        // and the checks after it would be reversed.
        ASSERT_TRUE(dialog.ToolbarButton(Cmd::Add)->isVisible());
        dialog.Dispatch().Dispatch(Cmd::ToggleToolbar);
        EXPECT_FALSE(dialog.ToolbarButton(Cmd::Add)->isVisible());
        EXPECT_FALSE(dialog.ToolbarButton(Cmd::Exit)->isVisible());
        // The list moves up into the freed room; how far depends on the style, so only the
        // direction is checked here, while the way back must reach the old position exactly.
        EXPECT_LT(dialog.List()->y(), withToolbar);
        EXPECT_EQ(Settings().ShowToolBar, 0);
        dialog.Dispatch().Dispatch(Cmd::ToggleToolbar);
        EXPECT_EQ(dialog.List()->y(), withToolbar);
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Exit)->isVisible());
    });
}

TEST_F(MainDialogFrame, NarrowingHidesTheSecondPartOfTheRowFromTheRight)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // The window's minimum size would stop the narrow resizes below before the buttons run out
        // of room.
        dialog.setMinimumSize(0, 0);
        dialog.resize(1500, 760);
        const int order[] = {Cmd::ViewMode, Cmd::TvMode, Cmd::Random, Cmd::Statistics, Cmd::About};
        for (const int id : order)
            EXPECT_TRUE(dialog.ToolbarButton(id)->isVisible()) << id;
        // Narrow enough that About reaches the Exit button.
        const int aboutRight = dialog.ToolbarButton(Cmd::About)->geometry().right();
        // The width is worked out from the live geometry because button sizes depend on font and
        // style. With About ending at 1200 and Exit 60 wide, the window becomes 1268 wide: too
        // narrow for About, while Statistics beside it still fits. The buttons thus go one at a
        // time.
        dialog.resize(aboutRight + dialog.ToolbarButton(Cmd::Exit)->width() + 8, 760);
        EXPECT_FALSE(dialog.ToolbarButton(Cmd::About)->isVisible());
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Statistics)->isVisible());
        dialog.resize(900, 760);
        for (const int id : order)
            EXPECT_FALSE(dialog.ToolbarButton(id)->isVisible()) << id;
        // Visibility is decided anew at each resize, so a button hidden for lack of room comes
        // back without any command.
        dialog.resize(1500, 760);
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::About)->isVisible());
    });
}

TEST_F(MainDialogFrame, DetailsToggleGivesTheListTheDetailsArea)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const int withDetails = dialog.List()->height();
        dialog.Dispatch().Dispatch(Cmd::ToggleDetails);
        EXPECT_EQ(Settings().ShowMovieDetails, 0);
        // The collapsed area leaves a strip behind, so the list gains the difference: a list of
        // 400 with details of 250 and a strip of 20 grows to 630. DetailsHeight() is read while
        // the area is collapsed and still has to give the open height.
        EXPECT_EQ(dialog.List()->height(), withDetails + dialog.DetailsHeight() - dialog.CollapsedStripHeight());
        // This goes past the command and calls the setter directly; both ways have to end in the
        // same layout.
        dialog.SetDetailsShown(true);
        EXPECT_EQ(dialog.List()->height(), withDetails);
    });
}

TEST_F(MainDialogFrame, WithoutAMoviePlayIsDisabledAndTvModeOffered)
{
    // No collection file is written, so the window comes up without a current movie. Play needs
    // one; TV mode and Exit do not.
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        EXPECT_FALSE(dialog.ToolbarButton(Cmd::Play)->isEnabled());
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::TvMode)->isEnabled());
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Exit)->isEnabled());
    });
}

TEST_F(MainDialogFrame, PlayButtonFollowsTheCurrentMovie)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")),
                        {{QStringLiteral("Web"), QStringLiteral("2001"), QStringLiteral("https://example.org/film"),
                          QString()},
                         {QStringLiteral("File"), QStringLiteral("2002"), QStringLiteral("/films/a.mkv"), QString()}});
    // Sorted by title, File is row 0 and Web is row 1, the reverse of their places in the store. A
    // mix-up of row and movie number therefore shows in the checks below.
    setSetting(QStringLiteral("SortColumn"), 1);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        dialog.SelectRow(1);
        EXPECT_EQ(dialog.ToolbarButton(Cmd::Play)->text(), QStringLiteral("Browse"));
        dialog.SelectRow(0);
        EXPECT_EQ(dialog.ToolbarButton(Cmd::Play)->text(), QStringLiteral("Play"));
        // A row past the end is cut to the last one: 1000 becomes row 1, which is Web, movie 0 in
        // the store. A negative row instead clears the selection, and the current movie becomes
        // -1.
        dialog.SelectRow(1000);
        EXPECT_EQ(dialog.CurrentMovie(), 0) << "the last row";
        dialog.SelectRow(-1);
        EXPECT_EQ(dialog.CurrentMovie(), -1);
    });
}

TEST_F(MainDialogFrame, TitleCountsSelectedRows)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - Contains 5 Movies - ")));
        dialog.List()->selectAll();
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - 5 of 5 Movies Selected - ")))
            << dialog.windowTitle().toStdString();
        // Selecting one row replaces the whole selection, and a single selected row is not
        // counted: the title returns to the plain total.
        dialog.SelectRow(2);
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - Contains 5 Movies - ")));
    });
}

TEST_F(MainDialogFrame, SwitchingDatabasesMakesTheFoldersAndShowsTheOtherDatabase)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    WriteCollectionFile(dataPath(QStringLiteral("Databases/Kids/kivo.dat")),
                        {{QStringLiteral("Moana"), QStringLiteral("2016"), QString(), QString()}});
    // The entries are separated by "|" and their positions count from 0: "*" is the database
    // directly in the data folder, Kids is number 1. The menu ids follow the same positions,
    // starting at DatabaseFirst.
    setSetting(QStringLiteral("Databases"), QStringLiteral("*|Kids"));
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // Choosing the current database saves a changed collection, nothing more.
        Store().title[0] = QStringLiteral("Changed");
        // The title was written straight into the store, so the test marks the collection as
        // changed itself.
        DatabaseModified = 1;
        dialog.OnDatabaseMenu(Cmd::DatabaseFirst);
        EXPECT_FALSE(DatabaseModified);
        EXPECT_EQ(dialog.List()->ListModel()->rowCount(), 5);

        dialog.OnDatabaseMenu(Cmd::DatabaseFirst + 1);
        EXPECT_EQ(dialog.List()->ListModel()->rowCount(), 1);
        // The old selection does not carry over: the new list starts on its first row, here its
        // only movie.
        EXPECT_EQ(dialog.CurrentMovie(), 0);
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("Database 'Kids' - Contains 1 Movies")));
        EXPECT_TRUE(dialog.isEnabled());
    });
    EXPECT_TRUE(QFileInfo(dataPath(QStringLiteral("Databases/Kids/Covers"))).isDir());
    EXPECT_TRUE(QFileInfo(dataPath(QStringLiteral("Databases/Kids/TVSeries"))).isDir());
    // The changed title has to be in the first database's own file, which shows that the save took
    // place there and not in the Kids folder.
    EXPECT_TRUE(Utf16FileText(tree.readFile(QStringLiteral("data/KIVO/kivo.dat"))).contains(QStringLiteral("Changed")));
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("CurrentDatabase"), 0), 1);
}

TEST_F(MainDialogFrame, AFailedSaveStopsTheSwitch)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    QDir().mkpath(dataPath(QStringLiteral("Databases/Kids")));
    setSetting(QStringLiteral("Databases"), QStringLiteral("*|Kids"));
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // Only a changed collection has to be saved before the switch, so without this mark there
        // would be no save to fail.
        DatabaseModified = 1;
        // A folder in the file's place: the save cannot replace it.
        QFile::remove(dataPath(QStringLiteral("kivo.dat")));
        // The file had to go first, because mkpath() cannot make a folder where a file of that
        // name stands.
        QDir().mkpath(dataPath(QStringLiteral("kivo.dat")));
        dialog.OnDatabaseMenu(Cmd::DatabaseFirst + 1);
        QDir(dataPath(QStringLiteral("kivo.dat"))).removeRecursively();
        // After the failed save everything stays as it was: the same database, its five rows, and
        // the changed mark, so the unsaved work is neither dropped nor taken for saved.
        EXPECT_EQ(Settings().CurrentDatabase, 0);
        EXPECT_EQ(dialog.List()->ListModel()->rowCount(), 5);
        EXPECT_TRUE(DatabaseModified);
        // Clearing the mark keeps the closing window from saving again, so the last message
        // checked below is the one from the switch.
        DatabaseModified = 0;
    });
    // last() must not be called on an empty list, hence the ASSERT before it.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Unable to write database "))) << messages.last().toStdString();
}

TEST_F(MainDialogFrame, PictureOfTheWindow)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("SortColumn"), 1);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();
    const QString folder = ScreenshotFolder();
    const QString file = folder + QStringLiteral("/main-window.png");
    // A picture left by an earlier run would otherwise satisfy the size check at the end.
    QFile::remove(file);
    runUntilShown([&](MainDialog& dialog) {
        dialog.setMinimumSize(0, 0);
        dialog.resize(1420, 820);
        // A selected row fills the details area, so the picture shows a movie's data too; by
        // title, row 1 is Casablanca.
        dialog.SelectRow(1);
        EXPECT_TRUE(dialog.grab().save(file, "PNG"));
    });
    // QFileInfo gives size 0 for a missing file, so this fails both without a picture and with a
    // nearly empty one. How the window looks is left to the eye.
    EXPECT_GT(QFileInfo(file).size(), 1000);
}

} // namespace
