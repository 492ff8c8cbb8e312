// The recovery offer after a run that did not end through the exit, and
// what each answer does to the start-up load.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/StoreClock.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

namespace {

// Prepares a data folder whose last run is marked as not ended, with three collections of
// different sizes: five films in the database, two in lastknowngood.dat and three in the backup.
// The row count shown after start-up therefore tells which file was loaded, and mainBytes tells
// whether the database file was touched.
class MainDialogRecovery : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
        WriteCollectionFile(dataPath(QStringLiteral("lastknowngood.dat")), SmallCollection().mid(0, 2));
        WriteCollectionFile(tree.path(QStringLiteral("backup-2026.dat")), SmallCollection().mid(0, 3));
        mainBytes = tree.readFile(QStringLiteral("data/KIVO/kivo.dat"));
        setSetting(QStringLiteral("SuccessfullyEnded"), 0);
    }

    // Answers the question with the choice and notes that it was asked.
    void answer(int choice, const QString& backup = QString())
    {
        // The chooser is static and runs later, when a dialog asks, so choice and backup are
        // captured by value.
        MainDialog::SetRecoveryChooser([this, choice, backup](QWidget* parent) {
            asked = true;
            placedBeforeQuestion = parent && parent->isVisible();
            return MainDialog::RecoveryAnswer{choice, backup};
        });
    }

    int shownRows()
    {
        // Stays -1 if the callback never runs, which keeps that case apart from the 0 rows of an
        // empty start.
        int rows = -1;
        runUntilShown([&](MainDialog& dialog) { rows = dialog.List()->ListModel()->rowCount(); });
        return rows;
    }

    QByteArray mainBytes;
    bool asked = false;
    // Starts as true so that expecting false also fails when the chooser was never called.
    bool placedBeforeQuestion = true;
};

TEST_F(MainDialogRecovery, NotAskedAfterANormalEnd)
{
    setSetting(QStringLiteral("SuccessfullyEnded"), 1);
    startUp();
    // Were the question asked after all, this answer would load the two films of lastknowngood.dat
    // instead of the five expected.
    answer(1);
    EXPECT_EQ(shownRows(), 5);
    EXPECT_FALSE(asked);
}

TEST_F(MainDialogRecovery, ContinueLoadsAsUsualAndWritesTheMarkerAgain)
{
    startUp();
    answer(0);
    EXPECT_EQ(shownRows(), 5);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(placedBeforeQuestion) << "asked before the window is shown";
    // The line breaks on both sides make the match cover the whole line, not the tail of a longer
    // setting name or value.
    EXPECT_TRUE(Utf16FileText(tree.readFile(QStringLiteral("data/KIVO/kivo.cfg")))
                    .contains(QStringLiteral("\r\nSuccessfullyEnded = 0\r\n")));
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), mainBytes);
}

TEST_F(MainDialogRecovery, ThePreviousVersionIsLoadedAndWrittenAsTheDatabase)
{
    startUp();
    // Read before the window runs, so the comparison is with the file as prepared, whatever the
    // run writes.
    const QByteArray good = tree.readFile(QStringLiteral("data/KIVO/lastknowngood.dat"));
    answer(1);
    EXPECT_EQ(shownRows(), 2);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), good);
}

TEST_F(MainDialogRecovery, AChosenBackupIsLoadedAndACancelledChoiceChangesNothing)
{
    startUp();
    answer(2, tree.path(QStringLiteral("backup-2026.dat")));
    EXPECT_EQ(shownRows(), 3);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), tree.readFile(QStringLiteral("backup-2026.dat")));

    // The first half left the three-film backup as the database; the five films are put back so
    // that the row count and mainBytes apply again.
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    answer(2, QString()); // the file dialog was cancelled
    int rows = -1;
    runUntilShown([&](MainDialog& dialog) {
        rows = dialog.List()->ListModel()->rowCount();
        EXPECT_FALSE(DatabaseModified);
    });
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), mainBytes);
}

TEST_F(MainDialogRecovery, AnEmptyStartKeepsACopyOfTheDatabase)
{
    startUp();
    answer(3);
    EXPECT_EQ(shownRows(), 0);
    const QStringList copies =
        QDir(dataPath()).entryList(QStringList{QStringLiteral("kivo-before-empty-*.dat")}, QDir::Files);
    // Asserted, not just expected, because copies[0] is read next.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/") + copies[0]), mainBytes);
}

TEST_F(MainDialogRecovery, AnEmptyStartWithoutItsSafetyCopyIsRefused)
{
    startUp();
    // A fixed clock makes the copy's name predictable: 2 January 2026, 03:04:05 becomes
    // 20260102-030405.
    SetStoreNowOverride(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // The copy's name is taken by a folder: the copy cannot be made.
    QDir().mkpath(dataPath(QStringLiteral("kivo-before-empty-20260102-030405.dat")));
    answer(3);
    const int rows = shownRows();
    // Reset ahead of the checks, since a failing ASSERT leaves the test at once and would keep the
    // clock fixed.
    SetStoreNowOverride(std::nullopt);
    EXPECT_EQ(rows, 5) << "the database is loaded as usual";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The database ")) && messages[0].contains(QStringLiteral("could not be copied")))
        << messages[0].toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), mainBytes);
}

// The previous program version is the updater's job: the window ends at
// once, before the database is loaded, and remembers that it asked for the
// restore (the updater is not beside the test programs, and a failed start
// is not reported).
TEST_F(MainDialogRecovery, RevertingTheProgramEndsTheWindowForTheUpdater)
{
    startUp();
    answer(4);
    // Cleared first, so the 1 expected below can only come from this run.
    Settings().RestoredPreviousVersion = 0;
    bool shown = false;
    {
        // Run directly with exec, because the window is expected to end without ever emitting
        // databaseShown.
        MainDialog dialog;
        QObject::connect(&dialog, &MainDialog::databaseShown, &dialog, [&] { shown = true; });
        // A window that fails to end by itself is rejected after 30 seconds, so the test fails on
        // the result instead of hanging.
        QTimer::singleShot(30000, &dialog, [&] { dialog.reject(); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    EXPECT_TRUE(asked);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Settings().RestoredPreviousVersion, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), mainBytes);
}

} // namespace
