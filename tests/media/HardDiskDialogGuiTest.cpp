// The hard-disk scan dialog: its commands over folder trees written here,
// the busy state and Abort while the walk runs on its worker, the hooks of
// the web lookup and the TV-series dialog, the options kept only by Exit,
// the limit spin, the end codes and the auto-process run.
#include "media/widgets/CAddFromHardDiskDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "media/HighDefinition.h"
#include "media/KnownMediaList.h"
#include "platform/UiThread.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/media/support/MediaClips.h"
#include "media/widgets/ScanLogView.h"
#include "ui/CFancyProgressBar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <new>

namespace {

// Each test writes files below the tree, builds a dialog whose pickers answer without opening a
// window, calls a command directly and then reads the store, the log lines and the end code. The
// two runners stand in for the web lookup and the TV-series dialog, so no test needs either.
class HardDiskDialogTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // With this on, a scan that added movies calls the lookup runner.
        Settings().BrowseQueryIMDB = 1;
        Settings().MediaInfoPath = QString();
    }
    void TearDown() override
    {
        // The runners are static and so outlive the dialog, while the tests' lambdas capture their
        // locals by reference. Left set, they would be called in a later test with dangling
        // references.
        CAddFromHardDiskDialog::SetLookupRunner({});
        CAddFromHardDiskDialog::SetSeriesDialogRunner({});
        StoreTest::TearDown();
    }

    // Writes a file of 1,048,576 bytes with its parent folders. It holds no real video, so it
    // serves only tests that go by names and places. The ASSERT ends this helper alone, not the
    // test that called it.
    void File(const QString& relative)
    {
        const QString path = tree->path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(1 << 20);
    }

    // A dialog whose folder picker answers the folder of the tree.
    std::unique_ptr<CAddFromHardDiskDialog> Dialog(const QString& relative)
    {
        // An empty path plays the cancelled folder picker. The lambdas keep a copy of the path but
        // also the fixture's pointer, so the dialog must not outlive the test.
        auto dialog = std::make_unique<CAddFromHardDiskDialog>();
        dialog->SetFolderChooser([this, relative](QWidget*, const QString&, const QString&) {
            return relative.isEmpty() ? QString() : tree->path(relative);
        });
        // The single-movie command asks this one, so there the path names a file instead of a
        // folder.
        dialog->SetFileChooser([this, relative](QWidget*, const QString&, const QString&) { return tree->path(relative); });
        return dialog;
    }

    template <typename T>
    static T* Get(CAddFromHardDiskDialog& dialog, int id)
    {
        // Gives null when the control is not a T, so callers that dereference the result at once
        // rely on the id and the type matching.
        return qobject_cast<T*>(dialog.Control(id));
    }

    QStringList Titles() const
    {
        // Every slot counts, so one without a title would show up as an empty string. Sorting
        // frees the tests from the order in which the walk meets the files.
        QStringList titles;
        for (int i = 0; i < Store().SlotCount(); ++i)
            titles.append(Store().title[i]);
        titles.sort();
        return titles;
    }
};

TEST_F(HardDiskDialogTest, AddMultipleMoviesAddsLooksUpAndEndsWithOk)
{
    // Two ways of writing a title that must come out alike: "Film One (2001)" loses its bracketed
    // year, and "Film.Two.2002.720p" its dots, year and resolution. The third file is dropped for
    // its keyword.
    File("Movies/Film One (2001).mkv");
    File("Movies/Film.Two.2002.720p.avi");
    File("Movies/Sample Trailer.mkv");
    auto dialog = Dialog("Movies");
    dialog->show();
    QVector<int> lookedUp;
    bool busyDuringLookup = false;
    CAddFromHardDiskDialog::SetLookupRunner([&](const HardDiskLookupRequest& request) {
        // The lookup runs on the worker, so the widgets may only be read through RunOnUiThread.
        // That call returns after its lambda has run, which makes the captured locals valid once
        // the command is over.
        EXPECT_FALSE(IsUiThread());
        lookedUp = request.movies;
        RunOnUiThread([&] {
            busyDuringLookup = dialog->IsBusy() && !Get<QPushButton>(*dialog, CAddFromHardDiskDialog::IdExit)->isEnabled()
                && Get<QPushButton>(*dialog, CAddFromHardDiskDialog::IdAbort)->isVisible();
        });
    });
    // Returns only when walk and lookup have ended, yet serves the worker's RunOnUiThread calls
    // meanwhile. Without that the runner above would wait forever.
    dialog->OnAddMultipleMovies();
    EXPECT_EQ(Titles(), (QStringList{"Film One", "Film Two"}));
    EXPECT_EQ(lookedUp.size(), 2);
    EXPECT_TRUE(busyDuringLookup);
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_FALSE(Get<QPushButton>(*dialog, CAddFromHardDiskDialog::IdAbort)->isVisible());
    EXPECT_EQ(Settings().BrowseHD, tree->path("Movies"));
    const QStringList lines = dialog->LogLines();
    // Stops the test here on a short log, because first() and last() must not be called on an
    // empty list.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), QStringLiteral("Scanning folder '%1'...").arg(tree->path("Movies")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Skipped Media File containing 'Trailer'.")));
    EXPECT_EQ(lines.last(), QStringLiteral("Done."));
    // Two movies were added and the value is still 1: it is a flag, not a count.
    EXPECT_EQ(DatabaseModified.load(), 1);
    dialog->grab().save(QString::fromLocal8Bit(qgetenv("KIVO_BUILD_DIR")) + "/harddisk_dialog_12419.png");
    dialog->OnExit();
    EXPECT_EQ(dialog->result(), CAddFromHardDiskDialog::IdOk);
}

// The scan's worker logs without waiting for the window: its lines queue up
// while the user-interface thread handles no event, and reach the list in
// order, in batches, with the newest line scrolled into view.
TEST_F(HardDiskDialogTest, WorkerLogsWithoutWaitingForTheWindow)
{
    auto dialog = Dialog(QString());
    // A fixed size far too small for 3000 lines, so the list has to scroll.
    dialog->resize(600, 500);
    dialog->show();
    QTest::qWait(10);
    dialog->Log().AddLogLine(QStringLiteral("first, from the window's thread"));
    auto worker = std::async(std::launch::async, [&] {
        for (int i = 0; i < 3000; ++i)
            dialog->Log().AddLogLine(QStringLiteral("line %1").arg(i));
        // The bar splits the text into two lines, "a" and "b". The replacement then touches only
        // the second, which leaves "a" and "b replaced".
        dialog->Log().AddLogLine(QStringLiteral("a|b"));
        dialog->Log().ReplaceLastLogLine(QStringLiteral("b replaced"));
    });
    // No event is handled meanwhile: the worker must end by itself.
    const bool ended = worker.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Not an ASSERT: returning here would destroy the future, whose destructor waits for the
    // worker, and a worker that needs this thread would then never end. The loop below handles
    // events until it does.
    EXPECT_TRUE(ended) << "the worker waited for the window";
    while (worker.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();

    // One line from this thread, 3000 from the loop and two from the split text make 3003.
    // Possibly no event has been handled yet, so LogLines has to account for lines still queued.
    QStringList expected = {QStringLiteral("first, from the window's thread")};
    for (int i = 0; i < 3000; ++i)
        expected.append(QStringLiteral("line %1").arg(i));
    expected += {QStringLiteral("a"), QStringLiteral("b replaced")};
    EXPECT_EQ(dialog->LogLines(), expected);
    auto* list = Get<QListView>(*dialog, CAddFromHardDiskDialog::IdLog);
    ASSERT_NE(list, nullptr);
    // Equal heights let the view lay out thousands of rows without measuring each one.
    EXPECT_TRUE(list->uniformItemSizes());
    EXPECT_EQ(list->model()->rowCount(), int(expected.size()));
    // Scrolling happens with the timed batches, so two intervals are given for the last one to
    // arrive.
    QTest::qWait(ScanLogView::kBatchMs * 2);
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    // Without this the comparison above would also hold for a list that does not scroll, as 0
    // equals 0.
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    EXPECT_EQ(last.data().toString(), "b replaced");
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(last))); // the newest line in view

    // Clearing from the worker empties the list before what follows.
    std::async(std::launch::async, [&] {
        // This thread is blocked in the wait below, so the reset must be queued like a line and
        // keep its place before the one that follows.
        dialog->Log().ResetLog();
        dialog->Log().AddLogLine(QStringLiteral("after the reset"));
    }).wait();
    EXPECT_EQ(dialog->LogLines(), QStringList{"after the reset"});
}

TEST_F(HardDiskDialogTest, NothingFoundEndsWithCancel)
{
    // A file that is no media file: the walk visits the folder and comes back with nothing.
    File("Empty/readme.txt");
    auto dialog = Dialog("Empty");
    dialog->OnAddMultipleMovies();
    EXPECT_EQ(dialog->LogLines().last(), QStringLiteral("No (new) movies found."));
    dialog->OnExit();
    EXPECT_EQ(dialog->result(), CAddFromHardDiskDialog::IdCancel);
    // A cancelled folder picker changes nothing.
    auto cancelled = Dialog(QString());
    // The command returns before its first log line, not even naming a folder.
    cancelled->OnAddMultipleMovies();
    EXPECT_TRUE(cancelled->LogLines().isEmpty());
}

TEST_F(HardDiskDialogTest, ProgressBarRunsOnlyWhileTheLookupRuns)
{
    File("Movies/Film One (2001).mkv");
    auto dialog = Dialog("Movies");
    dialog->show();
    auto* bar = Get<CFancyProgressBar>(*dialog, CAddFromHardDiskDialog::IdProgress);
    ASSERT_NE(bar, nullptr);
    // Checked before any command, so that the later false shows the bar stopped and not merely
    // that it never ran.
    EXPECT_FALSE(bar->IsBusy()) << "an idle dialog shows no running bar";
    bool busyDuringLookup = false;
    CAddFromHardDiskDialog::SetLookupRunner(
        [&](const HardDiskLookupRequest&) { RunOnUiThread([&] { busyDuringLookup = bar->IsBusy(); }); });
    dialog->OnAddMultipleMovies();
    EXPECT_TRUE(busyDuringLookup);
    EXPECT_FALSE(bar->IsBusy());

    // Without the web lookup the bar never starts.
    File("More/Film Two (2002).mkv");
    auto plain = Dialog("More");
    // SetUp turned the lookup on in the settings, so it has to be switched off in this dialog's
    // own box.
    Get<QCheckBox>(*plain, CAddFromHardDiskDialog::IdQueryWeb)->setChecked(false);
    plain->OnAddMultipleMovies();
    EXPECT_FALSE(Get<CFancyProgressBar>(*plain, CAddFromHardDiskDialog::IdProgress)->IsBusy());
}

TEST_F(HardDiskDialogTest, EscapeOrCloseAfterAScanThatAddedTitlesEndsWithOk)
{
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "window closed" : "Escape");
        // Both passes share one store, so each needs a file of its own: the same one again would
        // be known and add nothing. For the same reason the title is looked for among the others
        // and not compared with the whole list.
        const QString folder = byClose ? QStringLiteral("Closed") : QStringLiteral("Escaped");
        File(folder + "/" + folder + " Film (2001).mkv");
        auto dialog = Dialog(folder);
        dialog->show();
        dialog->OnAddMultipleMovies();
        ASSERT_TRUE(Titles().contains(folder + " Film"));
        if (byClose)
            dialog->close();
        else
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        // Leaving without Exit gives IdCancel when nothing was added, as the options test shows.
        // Here the store has changed, and the end code must say so.
        EXPECT_EQ(dialog->result(), CAddFromHardDiskDialog::IdOk) << "the added title must reach the list";
    }
}

// A command that an exception abandons leaves a dialog that closes again,
// as the end of the program closes it (its Escape).
TEST_F(HardDiskDialogTest, AbandonedCommandLeavesADialogThatCloses)
{
    File("Movies/Film One (2001).mkv");
    auto dialog = Dialog("Movies");
    dialog->show();
    // Thrown on the worker, the exception has to be carried over to this thread and leave the
    // command there.
    CAddFromHardDiskDialog::SetLookupRunner([](const HardDiskLookupRequest&) { throw std::bad_alloc(); });
    EXPECT_THROW(dialog->OnAddMultipleMovies(), std::bad_alloc);
    // The busy state and the bar must be undone on the way out of a failed command too, not only
    // at its regular end.
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_FALSE(Get<CFancyProgressBar>(*dialog, CAddFromHardDiskDialog::IdProgress)->IsBusy());
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(HardDiskDialogTest, SingleMovieAndTheLogFileOfEachCommand)
{
    Settings().EnableLogging = 1;
    File("One/Film (1999).avi");
    auto dialog = Dialog("One/Film (1999).avi");
    dialog->OnAddSingleMovie();
    EXPECT_EQ(Titles(), QStringList{"Film"});
    EXPECT_EQ(dialog->LogLines().last(), QStringLiteral("Done."));
    const QString logFile = DataFolder() + QStringLiteral("/kivo-harddisk.log");
    // The path is absolute but readFile wants one relative to the tree, so the tree's path and the
    // slash after it are cut off. This holds only while the data folder lies inside the tree.
    // Lines in the file end with CR LF.
    EXPECT_TRUE(QString::fromUtf8(tree->readFile(logFile.mid(tree->path().size() + 1))).endsWith("Done.\r\n"));
    // The same file again: nothing new, and the log file starts afresh.
    dialog->OnAddSingleMovie();
    // The whole list is compared: each command clears the view as well as the file.
    EXPECT_EQ(dialog->LogLines(), QStringList{"No (new) movies found."});
    EXPECT_EQ(tree->readFile(logFile.mid(tree->path().size() + 1)), QByteArray("No (new) movies found.\r\n"));
    EXPECT_EQ(Settings().BrowseHD, QString()); // the single-file command keeps the folder
}

TEST_F(HardDiskDialogTest, AMovedFileAloneStillEndsWithOk)
{
    // The known movie names a file that is never created. The only file the scan can find has the
    // same name in another folder, so the record is moved and no second one added.
    const int known = AddMovie(QStringLiteral("Known"));
    Store().location[known] = tree->path("Old/Film.mkv");
    Store().fileSize[known] = 1;
    File("New/Film.mkv");
    // Reset after the preparation, so that the 1 expected below can only come from the scan.
    DatabaseModified = 0;
    auto dialog = Dialog("New");
    dialog->OnAddMultipleMovies();
    EXPECT_TRUE(dialog->NewMovies().isEmpty());
    EXPECT_EQ(Store().location[known], tree->path("New/Film.mkv"));
    EXPECT_EQ(DatabaseModified.load(), 1);
    dialog->OnExit(); // the main window then writes the new place
    EXPECT_EQ(dialog->result(), CAddFromHardDiskDialog::IdOk);
}

TEST_F(HardDiskDialogTest, AbortDuringTheLookupIsReported)
{
    File("Movies/Film.mkv");
    auto dialog = Dialog("Movies");
    CAddFromHardDiskDialog::SetLookupRunner([&](const HardDiskLookupRequest& request) {
        // The click is handled before RunOnUiThread returns, so the flag can be read on the next
        // line without waiting. A lookup learns of Abort through this flag alone; nothing stops
        // its thread.
        RunOnUiThread([&] { Get<QPushButton>(*dialog, CAddFromHardDiskDialog::IdAbort)->click(); });
        EXPECT_TRUE(request.abortRequested->load());
    });
    dialog->OnAddMultipleMovies();
    const QStringList lines = dialog->LogLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Aborting. This may take some time...")));
    EXPECT_EQ(lines.last(), QStringLiteral("Aborted."));
}

TEST_F(HardDiskDialogTest, MultipleSeriesOpenTheSeriesDialogInTurnWithoutLimit)
{
    // Three layouts are recognised: a season folder, episodes directly in the series folder, and a
    // series starting with season 2. Beta has two episodes but is still one series, hence three
    // dialogs for four files.
    File("TV/Alpha/Season 1/Alpha.S01E01.mkv");
    File("TV/Beta/Beta.1x01.mkv");
    File("TV/Beta/Beta.1x02.mkv");
    File("TV/Gamma/Season 2/Gamma.S02E05.mkv");
    // A limit of one title is in force, and all three series must be added regardless.
    Settings().LimitNumberOfMoviesToAdd = 1;
    Settings().NrLimitNumberOfMoviesToAdd = 1;
    auto dialog = Dialog("TV");
    QStringList shown;
    // Unlike the lookup runner, this one is called on the user-interface thread, since it takes
    // the place of a dialog. The movie's record already exists by then, with its genre set.
    CAddFromHardDiskDialog::SetSeriesDialogRunner([&](int, int movie, const QString& folder, const QString&, int autoRun) {
        EXPECT_TRUE(IsUiThread());
        shown.append(QFileInfo(folder).fileName());
        EXPECT_EQ(autoRun, 2);
        EXPECT_EQ(Store().genres[movie], QStringLiteral("#"));
        return SeriesDialogAnswer{10, QStringLiteral("1"), 1, 3, 120};
    });
    dialog->OnAddMultipleTVSeries();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Titles(), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(dialog->LogLines().last(), QStringLiteral("Done."));
    // The one-series command: a known series, then nothing at all.
    dialog->SetFolderChooser([this](QWidget*, const QString&, const QString&) { return tree->path("TV/Beta"); });
    dialog->OnAddTVSeries();
    EXPECT_TRUE(dialog->LogLines().contains(QStringLiteral("The TV Series in this Folder is already in the Database...")));
    // A video file whose name holds no season or episode number, so the folder counts as having no
    // episodes.
    File("TV/None/notes.mkv");
    dialog->SetFolderChooser([this](QWidget*, const QString&, const QString&) { return tree->path("TV/None"); });
    dialog->OnAddTVSeries();
    EXPECT_TRUE(dialog->LogLines().contains(QStringLiteral("NO EPISODES FOUND")));
    // The last two commands added nothing. The end code covers everything since the dialog was
    // opened, so the first command still decides it.
    dialog->OnExit();
    EXPECT_EQ(dialog->result(), CAddFromHardDiskDialog::IdOk);
}

TEST_F(HardDiskDialogTest, OptionsAreStoredOnlyByExitAndNormalised)
{
    // The setting is stored without blanks, and the dialog shows it with one after each comma.
    Settings().IgnoreKeywordsString = QStringLiteral("Trailer,Sample");
    {
        auto dialog = Dialog("Movies");
        EXPECT_EQ(Get<QLineEdit>(*dialog, CAddFromHardDiskDialog::IdIgnoreKeywords)->text(), QStringLiteral("Trailer, Sample"));
        Get<QCheckBox>(*dialog, CAddFromHardDiskDialog::IdUseNfo)->setChecked(false);
        Get<QCheckBox>(*dialog, CAddFromHardDiskDialog::IdScanSubFolders)->setChecked(false);
        dialog->reject();
        EXPECT_EQ(dialog->result(), CAddFromHardDiskDialog::IdCancel);
    }
    EXPECT_EQ(Settings().BrowseUseNFO, 1);     // kept: no Exit
    EXPECT_EQ(Settings().ScanSubFolders, 0);   // taken at once when the controls were read
    auto dialog = Dialog("Movies");
    Get<QCheckBox>(*dialog, CAddFromHardDiskDialog::IdUseNfo)->setChecked(false);
    // A semicolon separates like a comma, and blanks go everywhere, even inside a keyword: "extra
    // cut" is stored as "extracut".
    Get<QLineEdit>(*dialog, CAddFromHardDiskDialog::IdIgnoreKeywords)->setText(QStringLiteral("Trailer; sample , extra cut"));
    Get<QPlainTextEdit>(*dialog, CAddFromHardDiskDialog::IdRemoveKeywords)->setPlainText(QStringLiteral("x264 ,  hevc"));
    dialog->OnExit();
    EXPECT_EQ(Settings().BrowseUseNFO, 0);
    EXPECT_EQ(Settings().IgnoreKeywordsString, QStringLiteral("Trailer,sample,extracut"));
    EXPECT_EQ(Settings().RemoveKeywordsString, QStringLiteral("x264,hevc"));
}

TEST_F(HardDiskDialogTest, LimitSpinStepsByFiveNeverBelowFive)
{
    // The step's sign is reversed: -1 raises the limit by five and 1 lowers it. From 10 that gives
    // 15 or 5; 5 and 3 would fall to 0 and -2 and are held at 5. 12 becomes 17, so values are not
    // rounded to multiples of five. An empty text acts like 10, the value the setting holds.
    const struct
    {
        const char* typed;
        int step;
        int result;
    } cases[] = {{"10", -1, 15}, {"10", 1, 5}, {"5", 1, 5}, {"3", 1, 5}, {"12", -1, 17}, {"", -1, 15}};
    for (const auto& c : cases) {
        Settings().NrLimitNumberOfMoviesToAdd = 10;
        auto dialog = Dialog("Movies");
        auto* edit = Get<QLineEdit>(*dialog, CAddFromHardDiskDialog::IdLimitText);
        edit->setText(QString::fromUtf8(c.typed));
        dialog->OnLimitSpin(c.step);
        EXPECT_EQ(edit->text(), QString::number(c.result)) << c.typed << " " << c.step;
        // The new limit reaches the settings with the step itself, without Exit.
        EXPECT_EQ(Settings().NrLimitNumberOfMoviesToAdd, c.result);
    }
}

TEST_F(HardDiskDialogTest, MissingMediaInfoProgramClearsItsOption)
{
    Settings().UseMediaInfo = 1;
    Settings().MediaInfoPath = tree->path("no/mediainfo");
    // Building the dialog is enough to check the path; no command has to run.
    auto dialog = Dialog("Movies");
    EXPECT_EQ(Settings().UseMediaInfo, 0);
    EXPECT_FALSE(Get<QCheckBox>(*dialog, CAddFromHardDiskDialog::IdUseMediaInfo)->isEnabled());
}

// An empty MediaInfoPath means the program on the PATH: the option stays and
// its check box is enabled; without a web lookup the scan then analyses the
// new titles itself.
TEST_F(HardDiskDialogTest, MediaInfoOnThePathServesAnEmptySetting)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    ScopedEnvironment environment;
    // A file name with umlauts under a locale that is missing: the program must still be handed
    // the right name.
    UseLocaleThatIsNotInstalled(environment, tree->path("home"));
    Settings().UseMediaInfo = 1;
    // With the lookup on, the runner would be called and the scan would leave the analysis to it.
    Settings().BrowseQueryIMDB = 0;
    QDir().mkpath(tree->path("Movies"));
    // The analysis needs a real clip; the files written by File hold no video.
    ASSERT_TRUE(QFile::copy(MediaClip("uhd-2160p.mp4"), tree->path("Movies/Ünïcode Fïlm (2019).mp4")));
    auto dialog = Dialog("Movies");
    EXPECT_EQ(Settings().UseMediaInfo, 1);
    EXPECT_TRUE(Get<QCheckBox>(*dialog, CAddFromHardDiskDialog::IdUseMediaInfo)->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>(*dialog, CAddFromHardDiskDialog::IdUseMediaInfo)->isChecked());
    bool lookedUp = false;
    CAddFromHardDiskDialog::SetLookupRunner([&](const HardDiskLookupRequest&) { lookedUp = true; });
    dialog->OnAddMultipleMovies();
    // Shows that the resolution checked below was read by the scan itself.
    EXPECT_FALSE(lookedUp);
    ASSERT_EQ(Titles(), QStringList{"Ünïcode Fïlm"});
    int movie = 0;
    // The search has no bound of its own. It ends because the ASSERT above found a title.
    while (Store().title[movie].isEmpty())
        ++movie;
    EXPECT_TRUE(IsUltraHD(movie, kUhdTestResolution)) << Store().resolution[movie].toStdString();
}

TEST_F(HardDiskDialogTest, AutoProcessAddsEverythingAndEndsWithOk)
{
    File("New/A.mkv");
    File("New/B.mkv");
    File("New/C.mkv");
    File("Shows/Delta/Season 1/Delta.S01E01.mkv");
    // The limit would allow one title, but files handed over for auto-processing are all added.
    Settings().LimitNumberOfMoviesToAdd = 1;
    Settings().NrLimitNumberOfMoviesToAdd = 1;
    BuildKnownMediaList();
    int seriesShown = 0;
    CAddFromHardDiskDialog::SetSeriesDialogRunner([&](int, int, const QString&, const QString&, int) {
        ++seriesShown;
        return SeriesDialogAnswer{};
    });
    // The folder picker would answer as cancelled, so the titles can only come from the lists
    // given below.
    auto dialog = Dialog(QString());
    dialog->SetAutoProcessMode(true, {tree->path("New/A.mkv"), tree->path("New/B.mkv"), tree->path("New/C.mkv")},
                               {tree->path("Shows/Delta/Season 1/Delta.S01E01.mkv")});
    // If the run does not close the dialog by itself, exec returns 99 and the test fails instead
    // of hanging. The dialog is the timer's context, so the call is dropped once the dialog is
    // gone.
    QTimer::singleShot(5000, dialog.get(), [&] { dialog->done(99); }); // a safety net
    // Nobody presses a button: showing the dialog starts the work, and its end closes the dialog.
    EXPECT_EQ(dialog->exec(), CAddFromHardDiskDialog::IdOk);
    EXPECT_EQ(Titles(), (QStringList{"A", "B", "C", "Delta"}));
    EXPECT_EQ(seriesShown, 1);
}

} // namespace
