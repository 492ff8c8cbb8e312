// The real catalogue program's Hard Disk command, with the web lookup on
// against the loopback TheMovieDb site, over a media folder a stranger
// prepared: the NFO and the cover names are links to a file in the home
// folder and to a file outside that does not exist yet, links to /dev/zero
// and FIFOs; playlists that list themselves or each other; an episode number
// no series holds. The scan and the lookup end, nothing outside the media
// folder is written, and the program then ends on SIGTERM with its titles
// saved.
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Utf16Text.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// The program that runs KIVO_TEST_SCRIPT: its test build where the build
// makes one, else the program itself.
QString KivoProgram()
{
    const QString folder = qEnvironmentVariable("KIVO_BUILD_DIR");
    const QString scripted = folder + QStringLiteral("/kivo-scripted");
    return QFileInfo::exists(scripted) ? scripted : folder + QStringLiteral("/kivo");
}

QStringList TitlesOf(const QByteArray& rows)
{
    QStringList titles;
    for (const QString& line : QString::fromUtf8(rows).split(u'\n', Qt::SkipEmptyParts))
        titles << line.split(u'\t').value(1);
    return titles;
}

class PreparedMediaFolderProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(KivoProgram())) << "build the kivo program first";
        env = PrivateHomeEnvironment(tree);
        for (const char* folder : {"out", "films", "outside"})
            QDir().mkpath(tree.path(QLatin1String(folder)));
        tree.writeFile(QStringLiteral("home/notes.txt"), "mine");
    }

    QString out(const QString& name) const { return tree.path(QStringLiteral("out/") + name); }

    // Starts the program with the script.
    void start(QProcess& kivo, const QStringList& lines)
    {
        tree.writeFile(QStringLiteral("script.txt"), lines.join(u'\n').toUtf8());
        env.insert(QStringLiteral("KIVO_TEST_SCRIPT"), tree.path(QStringLiteral("script.txt")));
        kivo.setProcessEnvironment(env);
        kivo.setProgram(KivoProgram());
        kivo.start();
        ASSERT_TRUE(kivo.waitForStarted(10000));
    }

    // Waits while the program runs until the file is there (at most the
    // time given).
    static bool WaitForFile(QProcess& kivo, const QString& path, int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!QFileInfo::exists(path)) {
            if (deadline.hasExpired() || kivo.state() == QProcess::NotRunning)
                return false;
            kivo.waitForFinished(100);
        }
        return true;
    }

    // The collection, and the settings that turn the web lookup on against
    // the loopback TheMovieDb site and save NFO files and covers beside the
    // media.
    void writeDataFolder(const WebTestEnvironment& web)
    {
        WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")), SmallCollection());
        const QString config =
            QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\nTmdbApi = \"%1\"\r\n"
                           "TmdbApiKey = \"%2\"\r\nImdbSite = \"%3\"\r\nRottenTomatoesSite = \"%4\"\r\n"
                           "[ScraperOptions]\r\nCurrentScraper = 0\r\nImportTomatoMeter = 0\r\nUseIMDbRatings = 0\r\n"
                           "ImportIMDbExclusives = 0\r\nImportActorPhotos = 0\r\nImportBackdrops = 0\r\n"
                           "ImportCollections = 0\r\nImportPosters = 0\r\nSaveThumbnailToMediaFolder = 1\r\n"
                           "[Settings]\r\nSortColumn = 1\r\nSortDirection = 0\r\nUseLastSort = 1\r\nShowCollections = 0\r\n"
                           "BrowseQueryIMDB = 1\r\nBrowsePosponeSelection = 0\r\nBrowseUseFirstEntry = 1\r\n"
                           "BrowseCreateNFO = 1\r\nBrowseUseNFO = 1\r\nBrowseUseCover = 1\r\n")
                .arg(web.url("themoviedb.localhost", ""), QString::fromLatin1(WebTestEnvironment::TmdbKey),
                     web.url("imdb.localhost", ""), web.url("reviews.localhost", ""));
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16WithBom(config));
    }

    void link(const QString& target, const char* name)
    {
        ASSERT_TRUE(QFile::link(target, tree.path(QLatin1String(name)))) << name;
    }

    void fifo(const char* name)
    {
        ASSERT_EQ(mkfifo(QFile::encodeName(tree.path(QLatin1String(name))).constData(), 0644), 0) << name;
    }

    void writePlaylist(const char* name, const QStringList& lines)
    {
        tree.writeFile(QLatin1String(name), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    // Runs the Hard Disk command over the folder with the dialog's button
    // (a movie or a series scan), waits for the titles it lists (at most two
    // minutes), ends the program with SIGTERM and expects exit code 0. The
    // titles listed land in `titles`.
    void runHardDiskThenSigterm(const QString& folder, int button, QStringList& titles)
    {
        QProcess kivo;
        start(kivo, {QStringLiteral("harddisk ") + tree.path(folder), QStringLiteral("command 32789"),
                     QStringLiteral("press %1").arg(button), QStringLiteral("press 12988"),
                     QStringLiteral("rows ") + out(QStringLiteral("scanned.txt"))});
        const bool listed = WaitForFile(kivo, out(QStringLiteral("scanned.txt")), 120000);
        if (listed) {
            ::kill(pid_t(kivo.processId()), SIGTERM);
            kivo.waitForFinished(30000);
        }
        const bool ended = kivo.state() == QProcess::NotRunning;
        if (!ended) {
            kivo.kill();
            kivo.waitForFinished(10000);
        }
        ASSERT_TRUE(listed) << "the Hard Disk command did not end";
        ASSERT_TRUE(ended) << "the program did not end on SIGTERM";
        EXPECT_EQ(kivo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kivo.exitCode(), 0) << kivo.readAllStandardError().toStdString();
        titles = TitlesOf(tree.readFile(QStringLiteral("out/scanned.txt")));
    }

    // The titles were saved as the program ended: the next start lists them.
    void expectSavedTitles(const QStringList& titles)
    {
        QProcess again;
        start(again, {QStringLiteral("rows ") + out(QStringLiteral("again.txt")), QStringLiteral("close")});
        ASSERT_TRUE(again.waitForFinished(90000));
        EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/again.txt"))), titles);
    }

    // Nothing outside the media folder was written.
    void expectOutsideUntouched()
    {
        EXPECT_EQ(tree.readFile(QStringLiteral("home/notes.txt")), QByteArray("mine"));
        EXPECT_TRUE(QDir(tree.path(QStringLiteral("outside"))).isEmpty());
    }

    TempTree tree;
    QProcessEnvironment env;
};

TEST_F(PreparedMediaFolderProcess, HardDiskEndsWritesNothingOutsideAndTheProgramEndsOnSigterm)
{
    WebTestEnvironment web;
    TmdbFixtureSite site(web);
    site.smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg", "/c.jpg"};
    writeDataFolder(web);

    // "solo" has one result on the site: it is filled, and its cover and
    // NFO file are due beside the media.
    tree.writeFile(QStringLiteral("films/solo.mkv"), QByteArray(1000, 'x'));
    link(tree.path(QStringLiteral("home/notes.txt")), "films/solo.nfo");
    link(tree.path(QStringLiteral("outside/new.jpg")), "films/solo.jpg");
    // "zero" and "fifo" have none.
    tree.writeFile(QStringLiteral("films/zero.mkv"), QByteArray(1000, 'x'));
    link(QStringLiteral("/dev/zero"), "films/zero.nfo");
    link(QStringLiteral("/dev/zero"), "films/zero.jpg");
    tree.writeFile(QStringLiteral("films/fifo.mkv"), QByteArray(1000, 'x'));
    fifo("films/fifo.nfo");
    fifo("films/fifo.jpg");
    link(QStringLiteral("/dev/zero"), "films/cover.jpg");
    fifo("films/folder.jpg");

    QStringList titles;
    ASSERT_NO_FATAL_FAILURE(runHardDiskThenSigterm(QStringLiteral("films"), 1270, titles));
    for (const char* title : {"Alien", "zero", "fifo"})
        EXPECT_TRUE(titles.contains(QLatin1String(title))) << title << ": " << titles.join(u',').toStdString();
    EXPECT_FALSE(site.RequestsTo("/3/movie/348").empty());

    // Nothing outside the media folder was written through the links.
    expectOutsideUntouched();
    for (const char* name : {"films/solo.nfo", "films/solo.jpg", "films/zero.nfo", "films/zero.jpg", "films/cover.jpg"})
        EXPECT_TRUE(QFileInfo(tree.path(QLatin1String(name))).isSymLink()) << name;

    expectSavedTitles(titles);
}

// Playlists beside the videos that list themselves or each other, as the
// media of a title and as the playlist of a movie in two parts: each is
// read a bounded number of times, and every one of them becomes a title.
TEST_F(PreparedMediaFolderProcess, PlaylistsThatListThemselvesOrEachOther)
{
    WebTestEnvironment web;
    TmdbFixtureSite site(web);
    writeDataFolder(web);

    tree.writeFile(QStringLiteral("films/clip.mkv"), QByteArray(1000, 'x'));
    const QString self = tree.path(QStringLiteral("films/mirror.m3u"));
    writePlaylist("films/mirror.m3u", {QStringLiteral("mirror.m3u"), QStringLiteral("clip.mkv"), self,
                                       QStringLiteral("./mirror.m3u"), QStringLiteral("../films/mirror.m3u")});
    writePlaylist("films/ping.m3u", {QStringLiteral("clip.mkv"), QStringLiteral("pong.m3u"), QStringLiteral("ping.m3u")});
    writePlaylist("films/pong.m3u", {QStringLiteral("ping.m3u"), QStringLiteral("clip.mkv"), QStringLiteral("pong.m3u")});
    // A movie in two parts whose playlist lists itself: the scan keeps it.
    tree.writeFile(QStringLiteral("films/Twice cd1.mkv"), QByteArray(1000, 'x'));
    tree.writeFile(QStringLiteral("films/Twice cd2.mkv"), QByteArray(1000, 'x'));
    writePlaylist("films/Twice.m3u",
                  {QStringLiteral("Twice cd1.mkv"), QStringLiteral("Twice.m3u"), QStringLiteral("Twice cd2.mkv")});
    const QByteArray twice = tree.readFile(QStringLiteral("films/Twice.m3u"));

    QStringList titles;
    ASSERT_NO_FATAL_FAILURE(runHardDiskThenSigterm(QStringLiteral("films"), 1270, titles));
    for (const char* title : {"clip", "mirror", "ping", "pong", "Twice"})
        EXPECT_TRUE(titles.contains(QLatin1String(title))) << title << ": " << titles.join(u',').toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("films/Twice.m3u")), twice);
    expectOutsideUntouched();
    expectSavedTitles(titles);
}

// A series folder scanned as a TV series whose episode file names an
// episode number no series holds, beside an ordinary episode.
TEST_F(PreparedMediaFolderProcess, SeriesEpisodeNumberBeyondAnySeries)
{
    WebTestEnvironment web;
    TmdbFixtureSite site(web);
    writeDataFolder(web);

    tree.writeFile(QStringLiteral("tv/Show/Season 1/Show.s01e01.mkv"), QByteArray(1000, 'x'));
    tree.writeFile(QStringLiteral("tv/Show/Season 1/Show.s01e999999999.mkv"), QByteArray(1000, 'x'));
    tree.writeFile(QStringLiteral("tv/Show/Season 2/Show.s02e999999999999999999.mkv"), QByteArray(1000, 'x'));

    QStringList titles;
    ASSERT_NO_FATAL_FAILURE(runHardDiskThenSigterm(QStringLiteral("tv/Show"), 1278, titles)); // Add a TV Series
    // The series is made of the episode a series can hold; the others are
    // refused.
    EXPECT_EQ(titles.size(), 6) << titles.join(u',').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Show - Season 01"))) << titles.join(u',').toStdString();
    expectOutsideUntouched();
    expectSavedTitles(titles);
}

} // namespace
