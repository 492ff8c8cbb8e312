// The batch page's job commands end to end: the command runs its job
// behind the log window over the collection and the loopback site, and
// returns once the user has pressed OK.
#include "scraperviews/CBatchUpdateOptionsPage.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/tvseries/TVSeries.h"
#include "scraperviews/CIMDBLogging.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/LoopbackServer.h"
#include "ui/FancyMessageBox.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

class BatchPageJobsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        LanguageTable::Instance().LoadBuiltInTexts();
        Views() = MovieViews();
        Settings().RottenTomatoesSite = server.url("", "reviews.localhost");
        server.fallback([](const RecordedRequest&) { return CannedReply::Text("Page not found", "text/html", 404); });
    }
    void TearDown() override
    {
        Views() = MovieViews();
        StoreTest::TearDown();
    }

    // Presses OK in the page's log window once the job is over, keeping
    // the window's title and lines.
    void CloseLogWindowWhenDone(CBatchUpdateOptionsPage& page)
    {
        m_timer.disconnect();
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &page] {
            auto* window = page.findChild<CIMDBLogging*>();
            if (!window || window->Button()->text() != QStringLiteral("OK"))
                return;
            title = window->windowTitle();
            for (int i = 0; i < window->List()->count(); ++i)
                lines << window->List()->item(i)->text();
            if (!screenshot.isEmpty())
                window->grab().save(ScreenshotFolder() + QLatin1Char('/') + screenshot);
            m_timer.stop();
            window->Button()->click();
        });
        m_timer.start(5);
    }

    LoopbackServer server;
    QString title;
    QStringList lines;
    QString screenshot; // set: the finished window is saved under this name

private:
    QTimer m_timer;
};

} // namespace

TEST_F(BatchPageJobsTest, ReviewScoresOfTheSelectedMovies)
{
    server.reply("/m/toy_story_3",
                 CannedReply::Text("<html><rt-button slot=\"criticsScoreIcon\"><score-icon certified=\"false\">"
                                   "</score-icon></score-icon-critics><rt-text>64%</rt-text></rt-button></html>"));
    const int skipped = AddMovie(QStringLiteral("Not Selected"));
    const int chosen = AddMovie(QStringLiteral("Toy Story 3"));
    Store().tomatoesLink[chosen] = QStringLiteral("/m/toy_story_3");
    Store().scores[chosen] = 999999017;
    Store().scores[skipped] = 999999000;
    Views().AllMovieRows = {skipped, chosen};

    CBatchUpdateOptionsPage page({1});
    page.InitPage();
    qobject_cast<QAbstractButton*>(page.GetDlgItem(12333))->setChecked(true);
    CloseLogWindowWhenDone(page);
    qobject_cast<QPushButton*>(page.GetDlgItem(1042))->click();

    EXPECT_EQ(title, QStringLiteral("Rotten Tomatoes Batch Update Progress"));
    EXPECT_EQ(lines, (QStringList{"Updating Toy Story 3...", "OK", "", "Finished."}));
    EXPECT_EQ(Store().scores[chosen], 999064017u);
    EXPECT_EQ(Store().scores[skipped], 999999000u);
    EXPECT_EQ(page.findChild<CIMDBLogging*>(), nullptr) << "the window goes with the job";
}

TEST_F(BatchPageJobsTest, SwapDriveLettersAsksAndKeepsThePathTexts)
{
    const int movie = AddMovie(QStringLiteral("X"));
    Store().location[movie] = QStringLiteral("D:\\x.avi");
    int answer = FancyResultNo;
    QStringList questions;
    const FancyMessageBoxHook saved = SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
        questions << request.text;
        return answer;
    });
    CBatchUpdateOptionsPage page;
    page.InitPage();
    qobject_cast<QComboBox*>(page.GetDlgItem(1584))->setCurrentText(QStringLiteral("D"));
    qobject_cast<QComboBox*>(page.GetDlgItem(1005))->setCurrentText(QStringLiteral("F"));
    auto* oldEdit = qobject_cast<QLineEdit*>(page.GetDlgItem(1314));
    oldEdit->setText(QStringLiteral("typed"));

    // No: nothing changes and no window opens.
    qobject_cast<QPushButton*>(page.GetDlgItem(1535))->click();
    EXPECT_EQ(questions, QStringList{"Are you sure to change the paths for all your media files?"});
    EXPECT_EQ(Store().location[movie], QStringLiteral("D:\\x.avi"));

    answer = FancyResultYes;
    CloseLogWindowWhenDone(page);
    qobject_cast<QPushButton*>(page.GetDlgItem(1535))->click();
    SetFancyMessageBoxHook(saved);
    EXPECT_EQ(Store().location[movie], QStringLiteral("F:\\x.avi"));
    EXPECT_EQ(title, QStringLiteral("Update location of media files"));
    EXPECT_EQ(lines, (QStringList{"Target file 'F:\\x.avi' found and updated...", "", "1 Media file paths updated."}));
    EXPECT_EQ(oldEdit->text(), QStringLiteral("typed"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(page.GetDlgItem(1317))->text(), QString());
}

TEST_F(BatchPageJobsTest, TitleUpdateFromTheMovieDbCountsCompletedTitles)
{
    std::optional<WebTestEnvironment> env(std::in_place);
    TmdbFixtureSite site(*env);
    ResetTmdbTables();
    UpdateSettings([](AppSettings& s) {
        s.MaxHTMLParsing = 30000;
        s.TitleType = 1;
        s.UpdateTitle = 1;
        s.UpdateCast = 0;
        s.UpdateThumbnails = 0;
        s.OverriddenGenres = QStringList(OverriddenGenreCount, QString());
    });
    const int known = AddMovie(QStringLiteral("Alien (old)"));
    Store().tmdbId[known] = QStringLiteral("348");
    const int unknown = AddMovie(QStringLiteral("Nothing"));
    Views().AllMovieRows = {known, unknown};

    CBatchUpdateOptionsPage page;
    page.InitPage();
    CloseLogWindowWhenDone(page);
    qobject_cast<QPushButton*>(page.GetDlgItem(1037))->click();
    ResetTmdbTables();

    EXPECT_EQ(title, QStringLiteral("TheMovieDb Update Progress"));
    EXPECT_EQ(Store().title[known], QStringLiteral("Alien"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Updating 'Alien (old)'"));
    EXPECT_EQ(lines.last(), QStringLiteral("1 / 2 movies successfully updated."));
}

// The other jobs of the page: each behind its own log window, with its
// title and closing lines.
TEST_F(BatchPageJobsTest, OtherJobsBehindTheLogWindow)
{
    Settings().ImdbSite = server.url("", "imdb.localhost");
    Settings().MediaInfoPath = tree->path(QStringLiteral("no-mediainfo"));
    const QString media = tree->path(QStringLiteral("A.MKV"));
    QFile file(media);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("media");
    file.close();
    const int movie = AddMovie(QStringLiteral("A"));
    Store().location[movie] = media;
    Store().imdbId[movie] = QStringLiteral("0133093");

    struct Case {
        int button;
        const char* title;
        QStringList lines;
    };
    const Case cases[] = {
        {1040, "Creating Missing NFOs", {"Created 1 NFO files..."}},
        {1041, "IMDb Top250 Update", {"Downloading the latest IMDb Top 250.", "Failed."}},
        {1038, "MediaInfo Update Progress", {"Processing A...", "Failed.", "", "Finished."}},
        {1062, "TheTVDb Update progress", {"", "Done"}},
    };
    CBatchUpdateOptionsPage page;
    page.InitPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        title.clear();
        lines.clear();
        CloseLogWindowWhenDone(page);
        qobject_cast<QPushButton*>(page.GetDlgItem(c.button))->click();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(lines, c.lines);
    }
    EXPECT_TRUE(QFile::exists(tree->path(QStringLiteral("A.nfo"))));
}

// The TheTVDB languages come from the service the first time the page opens
// (a worker fetches them while the page shows); the job asks in the chosen
// language.
TEST_F(BatchPageJobsTest, TvdbJobInTheChosenLanguage)
{
    std::optional<WebTestEnvironment> env(std::in_place);
    TvdbFixtureSite site(*env);
    SetTVDbLanguages({});
    const AppMessageBoxHandler previous = SetAppMessageBoxHandler([](const QString&, unsigned) { return 1; });
    Settings().TVDBLanguageId = 7;
    const int series = AddMovie(QStringLiteral("Breaking Bad"));
    Store().genres[series] = QStringLiteral("#");
    Store().imdbId[series] = QStringLiteral("0903747");

    CBatchUpdateOptionsPage page;
    page.InitPage();
    // They arrive while the page is open.
    auto* languages = qobject_cast<QComboBox*>(page.GetDlgItem(1008));
    ASSERT_TRUE(QTest::qWaitFor([&] { return languages->isEnabled(); }, 10000));
    EXPECT_EQ(languages->count(), 6);
    EXPECT_EQ(languages->currentText(), QStringLiteral("English"));
    languages->setCurrentIndex(languages->findText(QStringLiteral("Deutsch")));
    emit languages->activated(languages->currentIndex());
    EXPECT_EQ(Settings().TVDBLanguageId, 14);
    CloseLogWindowWhenDone(page);
    qobject_cast<QPushButton*>(page.GetDlgItem(1062))->click();
    SetAppMessageBoxHandler(previous);
    SetTVDbLanguages({});

    EXPECT_EQ(lines, (QStringList{"", "Updating TV Series 'Breaking Bad'", "Getting data.", "Getting Season info.",
                                  "Getting Images.", "OK", "", "Done"}));
    TVSeries saved;
    ASSERT_TRUE(saved.Load(static_cast<int>(Store().movieId[series])));
    EXPECT_EQ(saved.overview, QStringLiteral("Walter auf Deutsch."));
}

TEST_F(BatchPageJobsTest, UpdateImagesRunsThePictureKindChosen)
{
    std::optional<WebTestEnvironment> env(std::in_place);
    TmdbFixtureSite site(*env);
    site.smallPictures = {"/poster.jpg", "/back.jpg"};
    ResetTmdbTables();
    const int known = AddMovie(QStringLiteral("Alien"));
    Store().tmdbId[known] = QStringLiteral("348");
    const int noId = AddMovie(QStringLiteral("Nothing"));
    Views().AllMovieRows = {known, noId};

    CBatchUpdateOptionsPage page;
    page.InitPage();
    qobject_cast<QComboBox*>(page.GetDlgItem(1537))->setCurrentIndex(1); // "Update Posters"
    qobject_cast<QAbstractButton*>(page.GetDlgItem(1032))->setChecked(false);
    screenshot = QStringLiteral("batch-update-images.png");
    CloseLogWindowWhenDone(page);
    qobject_cast<QPushButton*>(page.GetDlgItem(1039))->click();
    ResetTmdbTables();

    EXPECT_EQ(title, QStringLiteral("TheMovieDb Update Progress"));
    EXPECT_EQ(lines, (QStringList{"Updating Alien...", "Poster updated.", "", "Updating Nothing...",
                                  "Skipping. No TheMovieDb Id available.", "", "1 / 2 movies successfully updated."}));
    const QString name = QLatin1Char('/') + MoviePictureName(Store().movieId.Signed(known));
    EXPECT_TRUE(QFile::exists(GetPostersFolder() + name));
    EXPECT_FALSE(QFile::exists(GetCoversFolder() + name));
}

TEST_F(BatchPageJobsTest, CastPhotosFromImdb)
{
    const int movie = AddMovie(QStringLiteral("No Id"));
    Views().AllMovieRows = {movie};

    CBatchUpdateOptionsPage page;
    page.InitPage();
    qobject_cast<QComboBox*>(page.GetDlgItem(1557))->setCurrentIndex(1); // IMDb
    CloseLogWindowWhenDone(page);
    qobject_cast<QPushButton*>(page.GetDlgItem(1043))->click();

    EXPECT_EQ(title, QStringLiteral("Cast Photos Batch Update Progress"));
    EXPECT_EQ(lines, (QStringList{"Updating cast photos for 'No Id':", "No IMDb Id available: skipping...", "",
                                  "Finished."}));
}

TEST_F(BatchPageJobsTest, AbortingCastPhotosWhileAPhotoStalls)
{
    CannedReply stalled = CannedReply::Text(std::string(4000, 'x'), "image/jpeg");
    stalled.stallAfter = 10;
    server.reply("/photos/stall.jpg", stalled);
    const std::string photo = server.url("/photos/stall.jpg", "imdb.localhost").toStdString();
    server.reply("/title/tt0000042/fullcredits",
                 CannedReply::Text("<html><body><table class=\"cast_list\"><tr class=\"odd\"><td class=\"primary_photo\">"
                                   "<a href=\"/name/nm0000001/\"><img loadlate=\"" + photo + "\"></a></td><td>"
                                   "<a href=\"/name/nm0000001/\"> First\n</a></td></tr></table></body></html>"));
    Settings().ImdbSite = server.url("", "imdb.localhost");
    Store().actorNames.append(QStringLiteral("First"));
    Store().actorKeys.append(QStringLiteral("x000001"));
    for (int i = 0; i < 2; ++i) {
        const int movie = AddMovie(QStringLiteral("Movie %1").arg(i));
        Store().imdbId[movie] = QStringLiteral("tt0000042");
        Store().cast[movie] = QStringLiteral("0");
        Views().AllMovieRows.append(movie);
    }

    CBatchUpdateOptionsPage page;
    page.InitPage();
    qobject_cast<QComboBox*>(page.GetDlgItem(1557))->setCurrentIndex(1); // IMDb
    QElapsedTimer sinceAbort;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        auto* window = page.findChild<CIMDBLogging*>();
        if (window && !sinceAbort.isValid() && window->List()->count() == 2
            && window->List()->item(1)->text() == QStringLiteral("    First ->")) {
            sinceAbort.start();
            window->Button()->click();
        }
    });
    user.start(20);
    CloseLogWindowWhenDone(page);
    qobject_cast<QPushButton*>(page.GetDlgItem(1043))->click();

    ASSERT_TRUE(sinceAbort.isValid());
    EXPECT_LT(sinceAbort.elapsed(), 2000);
    EXPECT_EQ(lines, (QStringList{"Updating cast photos for 'Movie 0':", "    First ->", "", "Aborted."}));
    EXPECT_EQ(Store().actorKeys[0], QStringLiteral("x000001"));
}
