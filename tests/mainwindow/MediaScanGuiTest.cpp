// The start-up media-folder scan in the real main window: moved movies
// repaired and saved at once, the question about new media, the removed
// media's checklist and their deletion, and new episodes of a series.
#include "tests/mainwindow/support/MainWindowFixture.h"

#include "app/AppSettings.h"
#include "app/ProcessGlobals.h"
#include "app/SettingsStore.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "mainwindow/dialog/MainDialog.h"
#include "ui/FancyMessageBox.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the main window on a throwaway tree of media files and a collection file, lets the start-up
// scan work through the event loop, and compares the records, the disk and the message boxes with
// what was planted. The fixture answers the boxes itself and notes them in the order they appear,
// so a test can check both the wording and the sequence. A test plants its files, writes the
// collection, switches on the scans it wants and only then calls startUp(), followed by
// runUntilShown() with its checks. The store is shared by the whole process, which is why it is
// emptied between writing the collection and starting.
class MediaScanTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        setSetting(QStringLiteral("MoviesFolders"), tree.path(QStringLiteral("movies")));
        setSetting(QStringLiteral("TVSeriesFolders"), tree.path(QStringLiteral("series")));
        setSetting(QStringLiteral("IgnoreDriveLetters"), 0);
        // Message boxes answered by their text.
        SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            // Caption and text are joined with a bar, so one string comparison covers both, as in
            // "Moved movies found|Found 1 moved movies...".
            asked << request.caption + QLatin1Char('|') + request.text;
            // The prefix takes in every caption that begins with "New ". The member is read when
            // the box appears, so a test can still set it after SetUp() has installed the hook.
            if (request.caption.startsWith(QStringLiteral("New ")))
                return addNewMedia ? FancyResultYes : FancyResultNo;
            if (request.caption == QStringLiteral("Removed media files detected"))
                return FancyResultYes; // "Show list"
            return FancyResultOk;
        });
        // Stands in for the checklist: it notes what was offered and returns the list unchanged,
        // which ticks every entry for deletion.
        MainDialog::SetRemovedMediaChooser([this](QWidget*, const QList<int>& movies) {
            offeredForRemoval = movies;
            return movies;
        });
    }

    void TearDown() override
    {
        // The chooser is set through the class and captures this fixture, so it is cleared while
        // the fixture still exists.
        MainDialog::SetRemovedMediaChooser({});
        MainWindowTest::TearDown();
    }

    struct Movie {
        QString title;
        QString location;
        bool series = false;
    };

    // Replaces the collection file with the given movies, in order. The store serves only as a
    // workbench here and is left empty and unmodified, so whatever a test later finds in it was
    // loaded by the start itself.
    void WriteCollection(const QVector<Movie>& movies)
    {
        ClearAllRecords();
        for (const Movie& movie : movies) {
            const int slot = AppendDefaultRecord();
            Store().title[slot] = movie.title;
            Store().location[slot] = movie.location;
            // Ids follow the order of the list from 1: the second movie sits in slot 1 with id 2,
            // and its cover is 000002.jpg.
            Store().movieId[slot] = static_cast<quint32>(slot + 1);
            // The genre "#" is what marks a record as a series.
            if (movie.series)
                Store().genres[slot] = QStringLiteral("#");
        }
        QDir().mkpath(dataPath());
        ASSERT_EQ(WriteDatabase(dataPath(QStringLiteral("kivo.dat")), false, false), DatabaseSaveStatus::Saved);
        ClearAllRecords();
        DatabaseModified = 0;
    }

    // Gives the first slot with exactly this title, or -1 when there is none; callers test for a
    // negative result to show that a record is gone.
    int Find(const QString& title) const
    {
        for (int movie = 0; movie < Store().SlotCount(); ++movie) {
            if (Store().title[movie] == title)
                return movie;
        }
        return -1;
    }

    QStringList asked;
    QList<int> offeredForRemoval;
    bool addNewMedia = false;
};

} // namespace

TEST_F(MediaScanTest, MovedRepairedAndSavedNewMediaAskedForRemovedMediaDeleted)
{
    // One file for each kind of finding: amelie.mkv lies in another folder than its record says,
    // "brand new.mkv" has no record, and Metropolis is where it should be. Casablanca's file is
    // not created at all.
    tree.writeFile(QStringLiteral("movies/elsewhere/amelie.mkv"), "moved here");
    tree.writeFile(QStringLiteral("movies/brand new.mkv"), "new");
    tree.writeFile(QStringLiteral("movies/kept/metropolis.mkv"), "kept");
    WriteCollection({{QStringLiteral("Amélie"), tree.path(QStringLiteral("old/amelie.mkv"))},
                     {QStringLiteral("Casablanca"), tree.path(QStringLiteral("gone/casablanca.mkv"))},
                     {QStringLiteral("Metropolis"), tree.path(QStringLiteral("movies/kept/metropolis.mkv"))}});
    // writeFile() takes paths below the tree's root, while dataPath() gives a full one, hence the
    // conversion.
    tree.writeFile(QDir(tree.path()).relativeFilePath(dataPath(QStringLiteral("Covers/000002.jpg"))), "casablanca");
    tree.writeFile(QDir(tree.path()).relativeFilePath(dataPath(QStringLiteral("Covers/000003.jpg"))), "metropolis");
    setSetting(QStringLiteral("ScanForNewMedia"), 1);
    setSetting(QStringLiteral("ScanForMovedMedia"), 1);
    setSetting(QStringLiteral("ScanForRemovedMedia"), 1);
    startUp();
    // Filled inside the callback and compared after the window has ended; if an ASSERT leaves the
    // callback early it stays empty and the later comparison fails too.
    QString savedLocation;
    runUntilShown([&](MainDialog& dialog) {
        // Waiting for the pass alone is not enough: the second condition holds the checks back
        // until the deletion has reached the store.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.MediaScansApplied() >= 1 && Find(QStringLiteral("Casablanca")) < 0; },
                                    15000))
            << asked.join(u'\n').toStdString();
        const int amelie = Find(QStringLiteral("Amélie"));
        ASSERT_GE(amelie, 0);
        savedLocation = Store().location[amelie];
        // The removal was saved at once, and the removed title's cover then
        // went to the trash; the kept title's stays.
        EXPECT_EQ(DatabaseModified, 0);
        EXPECT_FALSE(Utf16FileText(FileBytes(dataPath(QStringLiteral("kivo.dat")))).contains(QStringLiteral("Casablanca")));
        EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("Covers/000002.jpg"))));
        EXPECT_EQ(tree.readFile(QStringLiteral("data/Trash/files/000002.jpg")), QByteArray("casablanca"));
        EXPECT_EQ(FileBytes(dataPath(QStringLiteral("Covers/000003.jpg"))), QByteArray("metropolis"));
    });
    EXPECT_EQ(savedLocation, tree.path(QStringLiteral("movies/elsewhere/amelie.mkv")));
    // The size is asserted before the entries are indexed. The order matters as well: moved movies
    // first, then new ones, then removed ones.
    ASSERT_EQ(asked.size(), 3) << asked.join(u'\n').toStdString();
    EXPECT_EQ(asked[0], QStringLiteral("Moved movies found|Found 1 moved movies. The location(s) are updated."));
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("New Movies found|Background scan found one or more new Movies.")))
        << asked[1].toStdString();
    EXPECT_TRUE(asked[2].startsWith(QStringLiteral("Removed media files detected|"))) << asked[2].toStdString();
    // Only Casablanca is offered. Amélie's old path is missing too, but her record had been
    // repaired by then.
    EXPECT_EQ(offeredForRemoval.size(), 1);

    // The repaired location was saved at once: a fresh load has it.
    ClearAllRecords();
    setSetting(QStringLiteral("SuccessfullyEnded"), 1);
    startUp();
    runUntilShown([&](MainDialog&) {
        const int amelie = Find(QStringLiteral("Amélie"));
        ASSERT_GE(amelie, 0);
        EXPECT_EQ(Store().location[amelie], tree.path(QStringLiteral("movies/elsewhere/amelie.mkv")));
        EXPECT_LT(Find(QStringLiteral("Casablanca")), 0);
    });
}

// Yes to the new media: the Hard Disk dialog adds them in its found-files
// run, and only then, in a second pass, are the removed media looked for.
TEST_F(MediaScanTest, YesAddsTheNewMediaAndASecondPassLooksForTheRemovedOnes)
{
    tree.writeFile(QStringLiteral("movies/Alien (1979).mkv"), QByteArray(1000, 'x'));
    WriteCollection({{QStringLiteral("Gone"), tree.path(QStringLiteral("gone/gone.mkv"))}});
    setSetting(QStringLiteral("ScanForNewMedia"), 1);
    setSetting(QStringLiteral("ScanForRemovedMedia"), 1);
    setSetting(QStringLiteral("BrowseQueryIMDB"), 0);
    setSetting(QStringLiteral("BrowseCreateNFO"), 0);
    setSetting(QStringLiteral("UseMediaInfo"), 0);
    addNewMedia = true;
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // Two passes are needed here, since the first ends with adding Alien; with the answer No,
        // as in the test above, one pass is enough.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.MediaScansApplied() >= 2 && Find(QStringLiteral("Gone")) < 0; },
                                    20000))
            << asked.join(u'\n').toStdString();
        const int alien = Find(QStringLiteral("Alien"));
        ASSERT_GE(alien, 0);
        EXPECT_EQ(Store().location[alien], tree.path(QStringLiteral("movies/Alien (1979).mkv")));
    });
    // Alien has a record by the second pass, so the question about new movies does not come up
    // again.
    ASSERT_EQ(asked.size(), 2) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("New Movies found|")));
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("Removed media files detected|")));
}

// While another window of the program works on the collection (the editor,
// a dialog), the scan's findings wait: nothing is repaired, asked or
// deleted under it.
TEST_F(MediaScanTest, FindingsWaitWhileAnotherWindowIsOpen)
{
    tree.writeFile(QStringLiteral("movies/elsewhere/amelie.mkv"), "moved here");
    WriteCollection({{QStringLiteral("Amélie"), tree.path(QStringLiteral("old/amelie.mkv"))}});
    setSetting(QStringLiteral("ScanForMovedMedia"), 1);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // The scan starts half a second after the update check (which asks
        // nothing over another window either).
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.IsUpdateCheckDone(); }, 15000));
        QDialog other(&dialog);
        other.setModal(true);
        // show() returns at once, unlike exec(), so the test can go on while the modal dialog is
        // open.
        other.show();
        // This shows that the scan has finished and is holding its findings; without it, the
        // unchanged record below could merely mean a slow scan.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.AreMediaScanFindingsWaiting(); }, 15000));
        QTest::qWait(1200); // two turns of the wait
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
        EXPECT_EQ(Store().location[0], tree.path(QStringLiteral("old/amelie.mkv")));
        other.hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.MediaScansApplied() >= 1; }, 5000));
        EXPECT_EQ(Store().location[0], tree.path(QStringLiteral("movies/elsewhere/amelie.mkv")));
        EXPECT_EQ(asked.size(), 1);
    });
}

TEST_F(MediaScanTest, NewEpisodesAreFiledIntoTheSeriesAndTheSeriesIsNoLongerSeen)
{
    tree.writeFile(QStringLiteral("series/Show/Season 1/Show.S01E01.mkv"), "1");
    tree.writeFile(QStringLiteral("series/Show/Season 1/Show.S01E02.mkv"), "2");
    WriteCollection({{QStringLiteral("Show"), tree.path(QStringLiteral("series/Show")), true}});
    setSetting(QStringLiteral("ScanForNewTVSeries"), 1);
    setSetting(QStringLiteral("ScanForNewEpisodes"), 1);
    startUp();
    bool watched = true;
    runUntilShown([&](MainDialog& dialog) {
        // Marked as watched after the load and before the event loop runs on to the scan, so the
        // cleared mark checked below comes from filing the new episodes.
        SetWatchedState(0, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.MediaScansApplied() >= 1; }, 15000));
        watched = IsWatched(0);
    });
    EXPECT_FALSE(watched);
    TVSeries series;
    // Series data is loaded by movie id, not by slot: slot 0 was written with id 1.
    ASSERT_TRUE(series.Load(1));
    ASSERT_GE(series.GetSeasonCount(), 1);
    const TVSeason* season = series.FindOrAddSeason(1, true);
    ASSERT_NE(season, nullptr);
    // Exactly two, so neither file was missed or filed twice, and both indexes below are valid.
    ASSERT_EQ(season->GetEpisodeCount(), 2);
    EXPECT_EQ(season->GetEpisode(0)->mediaFile, tree.path(QStringLiteral("series/Show/Season 1/Show.S01E01.mkv")));
    EXPECT_EQ(season->GetEpisode(1)->mediaFile, tree.path(QStringLiteral("series/Show/Season 1/Show.S01E02.mkv")));
    // The series' own folder is known: no new series is offered.
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
}
