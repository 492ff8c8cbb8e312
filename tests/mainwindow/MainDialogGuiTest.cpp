// The main window's life cycle: the crash marker and the recovery offer,
// the start-up notice, the window placement kept between runs, the start-up
// load with its fall-back to the last-known-good copy, and the save when the
// window closes.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/SettingsStore.h"
#include "collection/DeferredRelease.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/RecoveryCopies.h"
#include "mainwindow/startup/CNotificationDialog.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace {

QString ConfigText(const TempTree& tree)
{
    return Utf16FileText(tree.readFile(QStringLiteral("data/KIVO/kivo.cfg")));
}

class MainDialogLife : public MainWindowTest
{
protected:
    // Runs the window modally; `whileRunning` sees it up, then it closes
    // before the start-up load.
    void run(MainDialog& dialog, const std::function<void()>& whileRunning)
    {
        QTimer::singleShot(0, &dialog, [&] {
            whileRunning();
            dialog.reject();
        });
        dialog.exec();
    }
};

TEST_F(MainDialogLife, CrashMarkerIsWrittenAsSoonAsTheWindowRuns)
{
    setSetting(QStringLiteral("SuccessfullyEnded"), 1);
    startUp();
    MainDialog dialog;
    QString whileUp;
    run(dialog, [&] { whileUp = ConfigText(tree); });
    EXPECT_TRUE(whileUp.contains(QStringLiteral("\r\nSuccessfullyEnded = 0\r\n")));
}

TEST_F(MainDialogLife, StartupNoticeIsShownAsPlainText)
{
    startUp();
    MainDialog dialog;
    dialog.SetStartupMessage(QStringLiteral("Created backup <b>x</b>.dat"), 5000);
    QString shown;
    run(dialog, [&] {
        for (CNotificationDialog* notice : dialog.findChildren<CNotificationDialog*>())
            if (notice->isVisible())
                shown = notice->Text();
    });
    EXPECT_EQ(shown, QStringLiteral("Created backup <b>x</b>.dat"));
}

TEST_F(MainDialogLife, PlacementIsKeptBetweenRuns)
{
    setSetting(QStringLiteral("x pos"), 40);
    setSetting(QStringLiteral("y pos"), 30);
    setSetting(QStringLiteral("cx"), 1024);
    setSetting(QStringLiteral("cy"), 760);
    startUp();
    {
        MainDialog dialog;
        QRect placed;
        run(dialog, [&] { placed = dialog.geometry(); });
        EXPECT_EQ(placed.size(), QSize(1024, 760));
    }
    const QString settings = QStringLiteral("Settings");
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("WindowState"), -1), 0);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cx"), 0), 1024);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cy"), 0), 760);
}

TEST_F(MainDialogLife, AMaximisedWindowKeepsTheStoredPlacement)
{
    setSetting(QStringLiteral("WindowState"), 1);
    setSetting(QStringLiteral("cx"), 1040);
    setSetting(QStringLiteral("cy"), 780);
    startUp();
    {
        MainDialog dialog;
        bool maximised = false;
        run(dialog, [&] { maximised = dialog.isMaximized(); });
        EXPECT_TRUE(maximised);
    }
    const QString settings = QStringLiteral("Settings");
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("WindowState"), -1), 1);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cx"), 0), 1040);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cy"), 0), 780);
}

TEST(MainDialogPlacement, StoredPlacementIsFittedIntoTheScreen)
{
    const QRect area(0, 0, 1920, 1040);
    const QSize minimum(400, 300);
    struct Case
    {
        QRect stored;
        QRect expected;
    };
    const Case cases[] = {
        {{100, 50, 800, 600}, {100, 50, 800, 600}},       // inside: kept
        {{1500, 50, 800, 600}, {1120, 50, 800, 600}},     // past the right edge: moved back
        {{5000, 50, 800, 600}, {1120, 50, 800, 600}},     // far right: at the right edge
        {{-300, -20, 800, 600}, {0, 0, 800, 600}},        // before the left and top edges
        {{10, 700, 800, 600}, {10, 440, 800, 600}},       // past the bottom edge
        {{0, 0, 5000, 3000}, {0, 0, 1920, 1040}},         // larger than the screen: cut
        {{20, 20, 100, 50}, {20, 20, 400, 300}},          // smaller than the window can be
        {{99999, 99999, 800, 600}, {1120, 440, 800, 600}}, // far off every screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainDialog::PlacementOnScreen(c.stored, minimum, area), c.expected)
            << c.stored.x() << "," << c.stored.y();
    // Without a screen the stored placement stands.
    EXPECT_EQ(MainDialog::PlacementOnScreen(QRect(5, 6, 7, 8), minimum, QRect()), QRect(5, 6, 7, 8));
}

// --- The start-up load and the save on close --------------------------------

using MainDialogLoad = MainWindowTest;

// Edit and Delete on the toolbar, as they are offered.
std::pair<bool, bool> EditAndDeleteOffered(MainDialog& dialog)
{
    return {dialog.ToolbarButton(Cmd::Edit)->isEnabled(), dialog.ToolbarButton(Cmd::Delete)->isEnabled()};
}

TEST_F(MainDialogLoad, AnEmptyCollectionOffersNoEditOrDelete)
{
    setSetting(QStringLiteral("EnableDelete"), 1);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        ASSERT_TRUE(ShownTitles(dialog).isEmpty());
        EXPECT_EQ(EditAndDeleteOffered(dialog), std::pair(false, false));
        // Nor after the options sheet.
        QTimer::singleShot(0, &dialog, [] {
            if (auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                sheet->accept();
        });
        dialog.Dispatch().Dispatch(Cmd::Options);
        EXPECT_EQ(EditAndDeleteOffered(dialog), std::pair(false, false));
    });
}

TEST_F(MainDialogLoad, DeletingTheLastMovieTakesEditAndDeleteAway)
{
    setSetting(QStringLiteral("EnableDelete"), 1);
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), {{QStringLiteral("Heat"), QStringLiteral("1995"), {}, {}}});
    startUp();
    messageAnswer = 6; // Yes
    runUntilShown([&](MainDialog& dialog) {
        dialog.SelectRow(0);
        EXPECT_EQ(EditAndDeleteOffered(dialog), std::pair(true, true));
        dialog.Dispatch().Dispatch(Cmd::Delete);
        ASSERT_TRUE(ShownTitles(dialog).isEmpty());
        EXPECT_EQ(EditAndDeleteOffered(dialog), std::pair(false, false));
    });
}

TEST_F(MainDialogLoad, ListsTheDatabaseAndLeavesAnUnchangedFileAlone)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    const QByteArray before = tree.readFile(QStringLiteral("data/KIVO/kivo.dat"));
    {
        QFile file(dataPath(QStringLiteral("kivo.dat")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime);
    }
    setSetting(QStringLiteral("SortColumn"), 1);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();

    runUntilShown([&](MainDialog& dialog) {
        EXPECT_EQ(ShownTitles(dialog), (QStringList{QStringLiteral("Amélie"), QStringLiteral("Casablanca"),
                                                    QStringLiteral("Metropolis"), QStringLiteral("Spirited Away"),
                                                    QStringLiteral("The Third Man")}));
        EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("KIVO V5.40 - Contains 5 Movies - ")))
            << dialog.windowTitle().toStdString();
        EXPECT_EQ(dialog.CurrentMovie(), 1) << "row 0 is selected after the load";
        EXPECT_FALSE(DatabaseModified);
    });

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), before);
    EXPECT_EQ(QFileInfo(dataPath(QStringLiteral("kivo.dat"))).lastModified().date(), QDate(2020, 1, 2));
    // The copy is put in place by its own thread, which the program's end
    // waits for.
    WaitForLastKnownGoodCopy();
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/lastknowngood.dat")), before)
        << "a whole read keeps a good copy";
}

// The title counts the movies from the moment the list first shows them,
// not only once the sort behind the splash has ended.
TEST_F(MainDialogLoad, TheTitleCountsTheMoviesWhenTheListIsFirstFilled)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    QString titleWhenFilled;
    runUntilShown([&](MainDialog&) { EXPECT_FALSE(titleWhenFilled.isEmpty()) << "the list was never filled"; },
                  [&](MainDialog& dialog) {
                      CollectionListModel* model = dialog.List()->ListModel();
                      const auto seen = [&, model] {
                          if (titleWhenFilled.isEmpty() && model->rowCount() > 0)
                              titleWhenFilled = dialog.windowTitle();
                      };
                      QObject::connect(model, &QAbstractItemModel::modelReset, &dialog, seen);
                      QObject::connect(model, &QAbstractItemModel::rowsInserted, &dialog, seen);
                  });
    EXPECT_TRUE(titleWhenFilled.contains(QStringLiteral(" - Contains 5 Movies"))) << titleWhenFilled.toStdString();
}

// The sort keys the start-up load gives up are freed just after the list
// is shown, not on the way to it, and not kept for later.
TEST_F(MainDialogLoad, TheLoadsSortKeysAreFreedJustAfterTheListIsShown)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    const auto deferring = [] {
        std::function<void()> probe = [] {};
        return DeferRelease(probe);
    };
    runUntilShown([&](MainDialog&) {
        EXPECT_TRUE(deferring()) << "the list is shown with the keys still kept";
        QElapsedTimer waited;
        waited.start();
        while (deferring() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(deferring()) << "the keys are still kept";
    });
}

TEST_F(MainDialogLoad, AChangedCollectionIsWrittenWhenTheWindowCloses)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog&) {
        Store().title[2] = QStringLiteral("Casablanca (restored)");
        DatabaseModified = 1;
    });
    EXPECT_TRUE(Utf16FileText(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")))
                    .contains(QStringLiteral("Casablanca (restored)")));
    EXPECT_FALSE(DatabaseModified);
}

TEST_F(MainDialogLoad, TheClipboardFolderGoesWhenTheWindowCloses)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    const QString clipboard = GetClipboardFolder();
    ASSERT_FALSE(clipboard.isEmpty());
    QDir().mkpath(clipboard + QStringLiteral("/000001"));
    QFile file(clipboard + QStringLiteral("/000001/000001.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Other test programs running at the same time share the user's private
    // temporary folder and may make or remove a clipboard folder of their
    // own: what this window found there is what must be gone.
    runUntilShown([&](MainDialog&) {});
    EXPECT_FALSE(QFileInfo::exists(clipboard + QStringLiteral("/000001/000001.dat")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(MainDialogLoad, ADamagedFileFallsBackToTheGoodCopyAndLosesNothing)
{
    WriteCollectionFile(dataPath(QStringLiteral("lastknowngood.dat")), SmallCollection());
    const QByteArray good = tree.readFile(QStringLiteral("data/KIVO/lastknowngood.dat"));
    const QByteArray damaged = good.left(good.size() / 2);
    tree.writeFile(QStringLiteral("data/KIVO/kivo.dat"), damaged);
    startUp();

    runUntilShown([&](MainDialog& dialog) {
        EXPECT_EQ(ShownTitles(dialog).size(), 5);
        EXPECT_TRUE(dialog.LastOpenOutcome().fromLastKnownGood);
        EXPECT_TRUE(DatabaseModified) << "the good copy is written back as kivo.dat";
    });

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The database is damaged."))) << messages[0].toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/damaged.dat")), damaged) << "the damaged file is kept";
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), good);
}

TEST_F(MainDialogLoad, AnUnreadableFileWithoutGoodCopyIsNeverReplacedUnasked)
{
    tree.writeFile(QStringLiteral("data/KIVO/kivo.dat"), "{ not a database");
    startUp();
    messageAnswer = 7; // No: keep the file
    runUntilShown([&](MainDialog& dialog) {
        EXPECT_TRUE(ShownTitles(dialog).isEmpty());
        EXPECT_TRUE(dialog.LastOpenOutcome().mainFileUnusable);
        const QString copy = dialog.LastOpenOutcome().keptCopy;
        EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("kivo-unreadable-")));
        EXPECT_EQ(QFile(copy).size(), 16);
        // A movie added to the empty collection.
        Store().title[AppendDefaultRecord()] = QStringLiteral("Added");
        DatabaseModified = 1;
    });
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), "{ not a database");
    EXPECT_GE(messages.size(), 2); // the notice, then the question before the save
}

} // namespace
