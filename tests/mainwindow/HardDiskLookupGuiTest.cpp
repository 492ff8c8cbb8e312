// The Hard Disk dialog with the program's web lookup installed, against the
// loopback TheMovieDb site: the new titles are filled and the lookup's lines
// join the dialog's log; Abort pressed while the site stalls a search ends
// the command at once.
#include "mainwindow/commands/HardDiskLookupRunner.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "media/widgets/CAddFromHardDiskDialog.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {

// A local web server plays the movie site while the real dialog scans a folder of dummy files and
// hands the new titles to the installed lookup. The scan command returns only after scan and
// lookup have ended, so results, log and busy state are checked right after the call. It handles
// events meanwhile, which lets a timer press Abort in the middle. The lookup runner and the TMDb
// tables are shared beyond one dialog, so set-up and tear-down both put them in a known state.
class HardDiskLookupDialogTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        env.emplace();
        // The site is built on the environment, so it is created after it and released before it.
        site.emplace(*env);
        site->smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg"};
        ResetTmdbTables();
        UpdateSettings([](AppSettings& s) {
            s.CurrentScraper = 0;
            s.ImportActorPhotos = 1;
            s.MediaInfoPath = QString();
            s.BrowseQueryIMDB = 1;
            s.BrowseCreateNFO = 0;
        });
        // Set on the class, not on one dialog, so it must be in place before the scan and is taken
        // away again in TearDown.
        CAddFromHardDiskDialog::SetLookupRunner(LookUpNewTitles);
    }
    void TearDown() override
    {
        CAddFromHardDiskDialog::SetLookupRunner({});
        ResetTmdbTables();
        site.reset();
        env.reset();
        StoreTest::TearDown();
    }

    // The content is mere filler, so a title can come only from the file's name.
    void File(const QString& relative) { tree->writeFile(relative, QByteArray(1000, 'x')); }

    // A dialog whose folder picker answers the folder of the tree.
    std::unique_ptr<CAddFromHardDiskDialog> Dialog(const QString& relative)
    {
        auto dialog = std::make_unique<CAddFromHardDiskDialog>();
        const QString folder = tree->path(relative);
        // The chooser keeps its own copy of the folder, as it is called long after this method has
        // returned.
        dialog->SetFolderChooser([folder](QWidget*, const QString&, const QString&) { return folder; });
        return dialog;
    }

    bool SearchArrived() const { return !site->RequestsTo("/3/search/movie").empty(); }

    std::optional<WebTestEnvironment> env;
    std::optional<TmdbFixtureSite> site;
};

TEST_F(HardDiskLookupDialogTest, ScanWithLookupFillsTheNewTitleAndLogsTheLookup)
{
    File("Films/alien (1979) [1080p].mkv"); // the site answers lower-case queries
    auto dialog = Dialog("Films");
    dialog->show();
    dialog->OnAddMultipleMovies();

    // Must hold before first() is called, which needs a list that is not empty.
    ASSERT_EQ(dialog->NewMovies().size(), 1);
    const int movie = dialog->NewMovies().first();
    // Several results, one of the file's year: taken without the picker.
    EXPECT_EQ(Store().title[movie], QStringLiteral("Alien"));
    EXPECT_EQ(Store().year[movie], QStringLiteral("1979"));
    EXPECT_EQ(Store().tmdbId[movie], QStringLiteral("348"));
    EXPECT_FALSE(Store().directors[movie].isEmpty());
    // The question mark ends the id, so a request for a longer id beginning with 348 does not
    // count.
    EXPECT_FALSE(site->RequestsTo("/3/movie/348?").empty());
    const QStringList lines = dialog->LogLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Searching on TMDb..."))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Processing Media File 1/1 : \"alien (1979) [1080p].mkv\"")))
        << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("Done."));
    EXPECT_FALSE(dialog->IsBusy());
    dialog->grab().save(TestScreenshotFolder() + QStringLiteral("/harddisk_dialog_12419_lookup.png"));
    dialog->OnExit();
    EXPECT_EQ(dialog->result(), CAddFromHardDiskDialog::IdOk);
}

TEST_F(HardDiskLookupDialogTest, AbortWhileTheSiteStallsEndsTheCommandAtOnce)
{
    // The JSON breaks off and the reply then stalls, so the search stays open until something
    // aborts it.
    CannedReply stalled = CannedReply::Text(R"({"page":1,"results":[)", "application/json");
    stalled.stallAfter = 5;
    env->server().reply("/3/search/movie", stalled);
    File("Films/Stalled One.mkv");
    File("Films/Stalled Two.mkv");
    auto dialog = Dialog("Films");
    dialog->show();
    auto* abort = qobject_cast<QPushButton*>(dialog->Control(CAddFromHardDiskDialog::IdAbort));
    ASSERT_NE(abort, nullptr);
    QElapsedTimer sinceAbort;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The stopwatch is invalid until the first click, so Abort is pressed once. Waiting for
        // the request makes sure the lookup is interrupted and not the scan, and a disabled button
        // would ignore the click.
        if (!sinceAbort.isValid() && SearchArrived() && abort->isVisible() && abort->isEnabled()) {
            abort->click();
            sinceAbort.start();
        }
    });
    // The timer can fire only while the command below handles events.
    poll.start(20);
    dialog->OnAddMultipleMovies();
    poll.stop();

    // Without a click there is no time to measure, and the checks below would mean nothing.
    ASSERT_TRUE(sinceAbort.isValid()) << "the lookup never reached the site";
    // Measured from the click until after the command has returned, so it covers the whole way out
    // of the stalled request.
    EXPECT_LT(sinceAbort.elapsed(), 2000);
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_EQ(site->RequestsTo("/3/search/movie").size(), 1u) << "the second title was not looked up";
    // The scan's records stay as the scan made them.
    ASSERT_EQ(dialog->NewMovies().size(), 2);
    for (const int movie : dialog->NewMovies())
        EXPECT_TRUE(Store().title[movie].startsWith(QStringLiteral("Stalled"))) << Store().title[movie].toStdString();
    const QStringList lines = dialog->LogLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Aborting. This may take some time..."))) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("Aborted.")) << lines.join(u'|').toStdString();
    dialog->OnExit();
}

} // namespace
