// The media-folder scan over temporary trees: new movie files and disc
// folders, moved movies (same name and size elsewhere), vanished media, new
// series folders; links to folders and special files are never followed or
// read, a link to a video file counts as the file, and the stop flag ends a
// walk.
#include "media/MediaFolderScan.h"

#include "collection/tvseries/TVSeries.h"
#include "tests/media/support/MediaFolderScanFixture.h"

#include <sys/stat.h>
#include <unistd.h>

TEST_F(MediaFolderScanTest, NewMovieFilesAndDiscFolders)
{
    tree.writeFile(QStringLiteral("movies/A/film.mkv"), "x");
    tree.writeFile(QStringLiteral("movies/A/notes.txt"), "not a video");
    // A Blu-ray folder stands for the whole of its folder.
    tree.writeFile(QStringLiteral("movies/B/BDMV/index.bdmv"), "x");
    tree.writeFile(QStringLiteral("movies/B/BDMV/STREAM/00001.m2ts"), "x");
    tree.writeFile(QStringLiteral("movies/B/extra.mkv"), "x");
    // A DVD folder and its loose VOB files: the DVD once.
    tree.writeFile(QStringLiteral("movies/C/VIDEO_TS/VIDEO_TS.IFO"), "x");
    tree.writeFile(QStringLiteral("movies/C/VIDEO_TS/VTS_01_1.VOB"), "x");
    // A DVD already in the collection yields nothing, its VOBs neither.
    tree.writeFile(QStringLiteral("movies/D/VIDEO_TS/VIDEO_TS.IFO"), "x");
    tree.writeFile(QStringLiteral("movies/D/VIDEO_TS/VTS_01_1.VOB"), "x");
    AddMovie(QStringLiteral("Known DVD"), tree.path(QStringLiteral("movies/D/VIDEO_TS/VIDEO_TS.IFO")));
    // A movie in parts counts once; a folder whose name holds "cd2" hides nothing.
    tree.writeFile(QStringLiteral("movies/E/Movie cd1.avi"), "x");
    tree.writeFile(QStringLiteral("movies/E/Movie cd2.avi"), "x");
    tree.writeFile(QStringLiteral("movies/abcd2/Other Film.mp4"), "x");
    // A known file is not new.
    tree.writeFile(QStringLiteral("movies/F/known.mkv"), "x");
    AddMovie(QStringLiteral("Known"), tree.path(QStringLiteral("movies/F/known.mkv")));

    MediaScanResult result = Scan();
    QStringList found = Relative(result.newMedia);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("movies/A/film.mkv"), QStringLiteral("movies/B/BDMV/index.bdmv"),
                                  QStringLiteral("movies/C/VIDEO_TS/VIDEO_TS.IFO"), QStringLiteral("movies/E/Movie cd1.avi"),
                                  QStringLiteral("movies/abcd2/Other Film.mp4")}));
    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_TRUE(result.removedMovies.isEmpty());

    // Without sub-folders only the folder itself counts; without the
    // new-media switch nothing is new.
    tree.writeFile(QStringLiteral("movies/top.mkv"), "x");
    result = Scan([](MediaScanInput& in) { in.subFolders = false; });
    EXPECT_EQ(Relative(result.newMedia), QStringList{QStringLiteral("movies/top.mkv")});
    result = Scan([](MediaScanInput& in) { in.newMedia = false; });
    EXPECT_TRUE(result.newMedia.isEmpty());
}

TEST_F(MediaFolderScanTest, MovedMoviesAreFoundByNameAndSize)
{
    const struct {
        const char* what;
        int storedMB;
        int foundMB;
        bool oldPlaceGone;
        bool moved;
    } cases[] = {
        {"702 MB for 700 (ratio 0.9972)", 700, 702, true, true},
        {"710 MB for 700 (ratio 0.986)", 700, 710, true, false},
        {"no stored size", 0, 123, true, true},
        {"the old file is still there", 700, 700, false, false},
    };
    for (const auto& c : cases) {
        ClearAllRecords();
        TempTree cleanTree;
        std::swap(tree, cleanTree);
        const QString old = tree.path(QStringLiteral("old/place/film.mkv"));
        if (!c.oldPlaceGone)
            SparseFile(tree, QStringLiteral("old/place/film.mkv"), c.storedMB);
        SparseFile(tree, QStringLiteral("movies/new/film.mkv"), c.foundMB);
        const int movie = AddMovie(QStringLiteral("Film"), old, c.storedMB);
        const MediaScanResult result = Scan();
        if (c.moved) {
            ASSERT_EQ(result.moved.size(), 1) << c.what;
            EXPECT_EQ(result.moved[0].movie, movie) << c.what;
            EXPECT_EQ(result.moved[0].from, old) << c.what;
            EXPECT_EQ(result.moved[0].to, tree.path(QStringLiteral("movies/new/film.mkv"))) << c.what;
            EXPECT_TRUE(result.removedMovies.isEmpty()) << c.what << ": a repaired movie is not removed";
        } else {
            EXPECT_TRUE(result.moved.isEmpty()) << c.what;
        }
        // A file of a movie's name is that movie's, never a new one.
        EXPECT_TRUE(result.newMedia.isEmpty()) << c.what;
        std::swap(tree, cleanTree);
    }
}

// File names are compared as the folder lists them and the record holds
// them, whatever their letters and whichever Unicode form (composed or
// decomposed) either was written in.
TEST_F(MediaFolderScanTest, MovedAndKnownNamesMatchInAnyScriptAndUnicodeForm)
{
    const QString kinDzaDza = QString::fromUtf8("Кин-дза-дза! (1986).mkv");
    const QString irony = QString::fromUtf8("Ирония судьбы, или С лёгким паром! (1975).mkv");
    const QString amelie = QString::fromUtf8("Amélie (2001).mkv");
    const auto nfc = [](const QString& name) { return name.normalized(QString::NormalizationForm_C); };
    const auto nfd = [](const QString& name) { return name.normalized(QString::NormalizationForm_D); };
    ASSERT_NE(nfc(irony), nfd(irony));
    ASSERT_NE(nfc(amelie), nfd(amelie));
    const struct {
        QString stored;
        QString onDisk;
    } cases[] = {
        {kinDzaDza, kinDzaDza},
        {kinDzaDza.toUpper(), kinDzaDza},
        {nfc(irony), nfd(irony)},
        {nfd(irony), nfc(irony)},
        {nfd(amelie), nfc(amelie)},
        {nfc(amelie), nfd(amelie)},
    };
    for (const auto& c : cases) {
        const std::string what = c.stored.toStdString() + " found as " + c.onDisk.toStdString();
        ClearAllRecords();
        TempTree cleanTree;
        std::swap(tree, cleanTree);
        SparseFile(tree, QStringLiteral("movies/new/") + c.onDisk, 700);
        const int moved = AddMovie(QStringLiteral("Moved"), tree.path(QStringLiteral("old/") + c.stored), 700);
        MediaScanResult result = Scan();
        ASSERT_EQ(result.moved.size(), 1) << what;
        EXPECT_EQ(result.moved[0].movie, moved) << what;
        EXPECT_EQ(result.moved[0].to, tree.path(QStringLiteral("movies/new/") + c.onDisk)) << what;
        EXPECT_TRUE(result.newMedia.isEmpty()) << what;
        EXPECT_TRUE(result.removedMovies.isEmpty()) << what;

        // A record naming the file where it is (in the other form) knows it:
        // it is neither new nor moved.
        ClearAllRecords();
        AddMovie(QStringLiteral("Known"), tree.path(QStringLiteral("movies/new/") + c.stored), 700);
        result = Scan();
        EXPECT_TRUE(result.newMedia.isEmpty()) << what;
        EXPECT_TRUE(result.moved.isEmpty()) << what;
        std::swap(tree, cleanTree);
    }
}

TEST_F(MediaFolderScanTest, AMovieIsRepairedOnceAndOnlyWhenItsFileIsGone)
{
    SparseFile(tree, QStringLiteral("movies/a/film.mkv"), 700);
    SparseFile(tree, QStringLiteral("movies/b/film.mkv"), 700);
    const int movie = AddMovie(QStringLiteral("Film"), tree.path(QStringLiteral("gone/film.mkv")), 700);
    MediaScanResult result = Scan();
    ASSERT_EQ(result.moved.size(), 1);
    EXPECT_EQ(result.moved[0].movie, movie);
    EXPECT_EQ(result.moved[0].to, tree.path(QStringLiteral("movies/a/film.mkv")));

    // Without the moved-media switch the movie stays where it was recorded
    // and counts as removed.
    result = Scan([](MediaScanInput& in) { in.movedMedia = false; });
    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_EQ(result.removedMovies, QVector<int>{movie});
}

TEST_F(MediaFolderScanTest, VanishedMedia)
{
    tree.writeFile(QStringLiteral("kept/here.mkv"), "x");
    const int gone = AddMovie(QStringLiteral("Gone"), tree.path(QStringLiteral("nowhere/gone.mkv")));
    AddMovie(QStringLiteral("Here"), tree.path(QStringLiteral("kept/here.mkv")));
    // Disc folders, playlists, web addresses and empty locations are left out.
    AddMovie(QStringLiteral("Disc"), tree.path(QStringLiteral("nowhere/VIDEO_TS/VIDEO_TS.IFO")));
    AddMovie(QStringLiteral("List"), tree.path(QStringLiteral("nowhere/list.m3u")));
    AddMovie(QStringLiteral("Web"), QStringLiteral("https://example.org/film"));
    AddMovie(QStringLiteral("Nothing"), QString());
    AddMovie(QStringLiteral("Series"), tree.path(QStringLiteral("nowhere/series")), 0, true);
    // A path through a file ("not a folder") is gone too.
    const int throughFile = AddMovie(QStringLiteral("Through"), tree.path(QStringLiteral("kept/here.mkv/x.mkv")));
    MediaScanResult result = Scan();
    EXPECT_EQ(result.removedMovies, (QVector<int>{gone, throughFile}));
    // Only with the switch, and alone in the second pass.
    result = Scan([](MediaScanInput& in) { in.removedMedia = false; });
    EXPECT_TRUE(result.removedMovies.isEmpty());
    tree.writeFile(QStringLiteral("movies/new.mkv"), "x");
    result = Scan([](MediaScanInput& in) { in.removedOnly = true; });
    EXPECT_TRUE(result.newMedia.isEmpty());
    EXPECT_EQ(result.removedMovies, (QVector<int>{gone, throughFile}));
}

// A movie whose drive or share is not mounted is not gone: only media
// missing from a disk that is there are.
TEST_F(MediaFolderScanTest, MediaOnADriveThatIsNotMountedAreNotGone)
{
    tree.writeFile(QStringLiteral("disk/Movies/Other (1999)/other.mkv"), "x");
    tree.writeFile(QStringLiteral("disk/Movies/Emptied/.keep"), "");
    QDir().mkpath(tree.path(QStringLiteral("mountpoint")));
    const struct {
        QString path;
        bool gone;
    } cases[] = {
        {tree.path(QStringLiteral("disk/Movies/Other (1999)/deleted.mkv")), true},  // its folder stayed
        {tree.path(QStringLiteral("disk/Movies/Film (2000)/film.mkv")), true},       // its folder went too
        {tree.path(QStringLiteral("disk/Movies/Emptied/film.mkv")), true},
        {tree.path(QStringLiteral("mountpoint/Movies/film.mkv")), false},            // nothing mounted there
        {tree.path(QStringLiteral("mountpoint/film.mkv")), false},
        {QStringLiteral("/media/kivo-test-user/DRIVE/Movies/film.mkv"), false},
        {QStringLiteral("/run/media/kivo-test-user/DRIVE/film.mkv"), false},
        {QStringLiteral("/mnt/kivo-test-drive/film.mkv"), false},
        {QStringLiteral("/run/user/1000/gvfs/smb-share:server=nas,share=films/film.mkv"), false},
        {QStringLiteral("/kivo-no-such-top-folder/film.mkv"), false},
        {tree.path(QStringLiteral("disk/Movies/Other (1999)/other.mkv/x.mkv")), true}, // through a file
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLocationGone(c.path), c.gone) << c.path.toStdString();

    const int deleted = AddMovie(QStringLiteral("Deleted"), cases[1].path);
    AddMovie(QStringLiteral("Unplugged"), cases[5].path);
    AddMovie(QStringLiteral("Unmounted"), cases[3].path);
    EXPECT_EQ(Scan().removedMovies, QVector<int>{deleted});
}

TEST_F(MediaFolderScanTest, NewSeriesFolders)
{
    tree.writeFile(QStringLiteral("series/Known Show/Season 1/Known.Show.S01E01.mkv"), "x");
    AddMovie(QStringLiteral("Known Show"), tree.path(QStringLiteral("series/Known Show")), 0, true);
    tree.writeFile(QStringLiteral("series/New Show/Season 1/New.Show.S01E01.mkv"), "x");
    tree.writeFile(QStringLiteral("series/New Show/Season 1/New.Show.S01E02.mkv"), "x");
    tree.writeFile(QStringLiteral("series/Other/other.1x03.avi"), "x");
    tree.writeFile(QStringLiteral("series/Other/Extras/making-of.mkv"), "x"); // no episode number
    tree.writeFile(QStringLiteral("series/Loose/cover.jpg"), "x");
    const MediaScanResult result = Scan();
    EXPECT_EQ(Relative(result.newSeriesEpisodeFiles),
              (QStringList{QStringLiteral("series/New Show/Season 1/New.Show.S01E01.mkv"),
                           QStringLiteral("series/Other/other.1x03.avi")}));
    EXPECT_TRUE(result.newMedia.isEmpty());
}

// A file named for several episodes is filed into each of them, as the
// series window's own folder scan files it.
TEST_F(MediaFolderScanTest, AFileOfSeveralEpisodesIsFiledIntoEach)
{
    tree.writeFile(QStringLiteral("series/Pair/Pair.S01E01E02.mkv"), "1");
    tree.writeFile(QStringLiteral("series/Pair/Pair.S01E03-E05.mkv"), "2");
    tree.writeFile(QStringLiteral("series/Pair/Pair.2x01x02.mkv"), "3");
    const int movie = AddMovie(QStringLiteral("Pair"), tree.path(QStringLiteral("series/Pair")), 0, true);
    const int number = Store().movieId.Signed(movie);
    const MediaScanResult result = Scan([](MediaScanInput& in) { in.newEpisodes = true; });
    ASSERT_EQ(result.seriesWithNewEpisodes.size(), 1);
    TVSeries saved;
    ASSERT_TRUE(saved.Load(number));
    struct Filed
    {
        int season;
        int episode;
        const char* file;
    };
    const Filed filed[] = {{1, 1, "Pair.S01E01E02.mkv"}, {1, 2, "Pair.S01E01E02.mkv"}, {1, 3, "Pair.S01E03-E05.mkv"},
                           {1, 4, "Pair.S01E03-E05.mkv"}, {1, 5, "Pair.S01E03-E05.mkv"}, {2, 1, "Pair.2x01x02.mkv"},
                           {2, 2, "Pair.2x01x02.mkv"}};
    for (const Filed& f : filed) {
        const TVSeason* season = saved.FindOrAddSeason(f.season, true);
        ASSERT_NE(season, nullptr) << f.season;
        ASSERT_GE(season->GetEpisodeCount(), f.episode) << f.season << "x" << f.episode;
        EXPECT_EQ(season->GetEpisode(f.episode - 1)->mediaFile,
                  tree.path(QStringLiteral("series/Pair/") + QLatin1StringView(f.file)))
            << f.season << "x" << f.episode;
    }
}

// A link to a regular video file counts as the file (as it does for the
// Hard Disk command and a drop on the bookshelf); a link to a folder is
// never entered and a special file never opened.
TEST_F(MediaFolderScanTest, LinksToFoldersAndSpecialFilesAreNeverFollowedOrRead)
{
    tree.writeFile(QStringLiteral("outside/secret.mkv"), "x");
    tree.writeFile(QStringLiteral("outside/deep/other.mkv"), "x");
    QDir().mkpath(tree.path(QStringLiteral("movies")));
    const QByteArray movies = QFile::encodeName(tree.path(QStringLiteral("movies")));
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path(QStringLiteral("outside/secret.mkv"))).constData(),
                        (movies + "/link.mkv").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path(QStringLiteral("outside"))).constData(),
                        (movies + "/linked-folder").constData()), 0);
    // A link back up: a walk that followed it would never end.
    ASSERT_EQ(::symlink(movies.constData(), (movies + "/loop").constData()), 0);
    // A pipe named like a movie: opening it would block the scan.
    ASSERT_EQ(::mkfifo((movies + "/pipe.mkv").constData(), 0600), 0);
    // Links named like movies to a device and to nothing are no media.
    ASSERT_EQ(::symlink("/dev/zero", (movies + "/zero.mkv").constData()), 0);
    ASSERT_EQ(::symlink("/nowhere/gone.mkv", (movies + "/broken.mkv").constData()), 0);
    // A disc folder whose entry file is a link to a file is a disc; one
    // whose entry file is a pipe is none.
    QDir().mkpath(tree.path(QStringLiteral("movies/disc/BDMV")));
    ASSERT_EQ(::symlink(QFile::encodeName(tree.path(QStringLiteral("outside/secret.mkv"))).constData(),
                        (movies + "/disc/BDMV/index.bdmv").constData()), 0);
    QDir().mkpath(tree.path(QStringLiteral("movies/piped/BDMV")));
    ASSERT_EQ(::mkfifo((movies + "/piped/BDMV/index.bdmv").constData(), 0600), 0);
    tree.writeFile(QStringLiteral("movies/real.mkv"), "x");

    const MediaScanResult result = Scan();
    EXPECT_EQ(Relative(result.newMedia),
              (QStringList{QStringLiteral("movies/disc/BDMV/index.bdmv"), QStringLiteral("movies/link.mkv"),
                           QStringLiteral("movies/real.mkv")}));
    EXPECT_FALSE(result.stopped);
}

TEST_F(MediaFolderScanTest, TheStopFlagEndsTheWalk)
{
    for (int i = 0; i < 50; ++i)
        tree.writeFile(QStringLiteral("movies/f%1/film%1.mkv").arg(i), "x");
    std::atomic<bool> stop{true};
    MediaScanInput input = MediaScanSnapshot(Settings(), false);
    input.movieFolders = {tree.path(QStringLiteral("movies"))};
    input.newMedia = true;
    const MediaScanResult result = ScanMediaFolders(input, &stop);
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.newMedia.isEmpty());
}
