// Media path texts, the known-media list with its drive rules, media sizes
// and the drive probes.
#include "media/FirstIndexTable.h"
#include "media/KnownMediaList.h"
#include "media/MediaPaths.h"
#include "media/PlayList.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "platform/DriveInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class FakeDrives : public DriveInfo
{
public:
    QStringList MountPoints() const override { return {"/", "/media/usb", "/media/usb2", "/mnt/Films"}; }
    QString Label(const QString& mountPoint) const override
    {
        return mountPoint == QLatin1String("/media/usb") ? QStringLiteral("HOLIDAY") : QString();
    }
    bool IsRemovable(const QString& mountPoint) const override { return mountPoint.startsWith(QLatin1String("/media/")); }
};

class DrivesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDrives(std::make_shared<FakeDrives>());
        Store() = MovieStore();
    }
    void TearDown() override
    {
        SetDrives(nullptr);
        Store() = MovieStore();
    }

    static int Movie(const QString& location, bool series = false)
    {
        const int movie = AppendDefaultRecord();
        Store().title[movie] = QStringLiteral("Movie");
        Store().location[movie] = location;
        if (series)
            Store().genres[movie] = QStringLiteral("#");
        return movie;
    }

    static KnownMediaRules Rules(bool ignore, bool relative)
    {
        KnownMediaRules rules;
        rules.ignoreDriveLetters = ignore;
        rules.relativePaths = relative;
        rules.mountPoints = FakeDrives().MountPoints();
        return rules;
    }
};

void WriteSparse(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

TEST(MediaPathsTest, PathTexts)
{
    EXPECT_EQ(GetFileExtension("F:\\a.b\\file", false), "");       // the folder's "." is no extension
    EXPECT_EQ(GetFileExtension("/films/a.b/file", false), "");
    EXPECT_EQ(GetFileExtension("no point", false), "");
    EXPECT_EQ(GetFileExtension("/m/a.b\\c/d.e\\file", false), "");  // either separator ends the name
    EXPECT_EQ(GetFileExtension("D:\\m.x/film.tar.gz", false), "gz");
    EXPECT_EQ(GetFileExtension("/m/.hidden", false), "hidden");
    EXPECT_EQ(GetFileExtension("/m/film.", false), "");
    EXPECT_EQ(GetFileNameOfPath("/m\\a/b\\Film.avi", true), "Film");
    EXPECT_EQ(GetFileExtension("X.MKV", true), "mkv");
    EXPECT_EQ(GetFileExtension("X.MKV", false), "MKV");
    EXPECT_EQ(GetFileNameOfPath("film.avi", false), "film.avi");
    EXPECT_EQ(GetFileNameOfPath("film.avi", true), "film");
    EXPECT_EQ(GetFileNameOfPath("D:\\M\\Film.x.avi", true), "Film.x");
    EXPECT_EQ(GetFileNameOfPath("/m/Film.avi", false), "Film.avi");
    EXPECT_EQ(ReplaceExtension("D:\\Movies\\Film.avi", "nfo"), "D:\\Movies\\Film.nfo");
    EXPECT_EQ(ReplaceExtension("/movies/Film.avi", "nfo"), "/movies/Film.nfo");
    EXPECT_EQ(ReplaceExtension("/movies/a.b/Film", "nfo"), "/movies/a.b/Film.nfo"); // never the media itself
    EXPECT_TRUE(IsPlaylistFile("/a/x.M3U"));
    EXPECT_FALSE(IsPlaylistFile("/a.m3u/x"));
    EXPECT_TRUE(HasDriveLetter("d:\\x"));
    EXPECT_FALSE(HasDriveLetter("/d:"));
    EXPECT_EQ(LocalMediaPath("/media/x.avi"), "/media/x.avi");
    EXPECT_EQ(LocalMediaPath("\\Movies\\x.avi"), "/Movies/x.avi");
    EXPECT_EQ(LocalMediaPath("D:\\Movies\\x.avi"), "");              // no local form: missing
    EXPECT_EQ(LocalMediaPath("\\\\server\\share\\x.avi"), "");
    EXPECT_EQ(ResolvePlaylistEntry("/m/x.m3u", "Sub/x-cd2.avi"), "/m/Sub/x-cd2.avi");
    EXPECT_EQ(ResolvePlaylistEntry("/m/x.m3u", "Sub\\x-cd2.avi"), "/m/Sub/x-cd2.avi");
    EXPECT_EQ(ResolvePlaylistEntry("/m/x.m3u", "/other/x-cd2.avi"), "/other/x-cd2.avi");
    EXPECT_EQ(ResolvePlaylistEntry("D:\\M\\x.m3u", "Sub\\x-cd2.avi"), "D:\\M\\Sub\\x-cd2.avi");
    EXPECT_EQ(ResolvePlaylistEntry("D:\\M\\x.m3u", "\\M\\x-cd1.avi"), "\\M\\x-cd1.avi");
    EXPECT_EQ(MountPointOf("/media/usb2/a", FakeDrives().MountPoints()), "/media/usb2");
    EXPECT_EQ(MountPointOf("/media/usbx/a", FakeDrives().MountPoints()), "/");
    EXPECT_EQ(MountPointOf("relative/a", FakeDrives().MountPoints()), "");
}

TEST_F(DrivesFixture, KnownPathsAndDriveRules)
{
    Movie("d:\\movies\\a.mkv");
    Movie("/media/usb/Movies/B.mkv");
    Movie("/home/u/Films/C.avi");

    struct Case
    {
        bool ignore;
        bool relative;
        QString probe;
        bool known;
    };
    const Case cases[] = {
        {true, false, "E:\\Movies\\A.mkv", true},
        {false, false, "E:\\Movies\\A.mkv", false},
        {false, false, "D:\\Movies\\A.MKV", true},          // case does not count
        {false, false, "d:/movies/a.mkv", true},            // both separators
        {true, false, "/media/usb2/movies/b.mkv", true},    // another mount point
        {true, false, "/media/usb/Movies/A.mkv", true},     // a Windows-made location on a mounted drive
        {false, true, "E:\\Movies\\A.mkv", true},
        {false, true, "/media/usb2/Movies/B.mkv", true},
        {false, false, "/media/usb2/Movies/B.mkv", false},
        {true, false, "/mnt/Films/home/u/Films/C.avi", true}, // "/" is a drive as well
        {true, false, "/media/usb/Movies", false},
    };
    for (const Case& c : cases) {
        KnownMediaList list;
        list.Build(Rules(c.ignore, c.relative));
        EXPECT_EQ(list.FindKnownMediaPath(c.probe), c.known)
            << c.probe.toStdString() << " ignore " << c.ignore << " relative " << c.relative;
    }

    // With relative paths a known drive-less path matches a path on a drive.
    Store() = MovieStore();
    Movie("\\movies\\a.mkv");
    KnownMediaList list;
    list.Build(Rules(false, true));
    EXPECT_TRUE(list.FindKnownMediaPath("E:\\Movies\\A.mkv"));
}

TEST_F(DrivesFixture, ListContentsAndFileNames)
{
    TempTree tree;
    tree.writeFile("M/x.m3u", "x-cd1.avi\r\nSub/x-cd2.avi\r\n/elsewhere/x-cd3.avi\r\n");
    const QString playlist = tree.path("M/x.m3u");
    Movie(tree.path("Folder"));                 // a folder: nothing
    const int film = Movie("D:\\Old\\Film.MKV");
    const int multi = Movie(playlist);
    Movie("/tv/Lost", true);
    Movie("/x/notes.txt");
    Movie(QString());
    const int second = Movie("/new/film.mkv");  // a later movie of the same file name

    // The slots are read in parts of one (on several threads) as a large
    // collection's are, and in one part.
    for (const qsizetype partMinimum : {qsizetype(1), qsizetype(1000)}) {
        SCOPED_TRACE(testing::Message() << "parts of at least " << partMinimum);
        ParallelPartMinimumOverride().Set(partMinimum);
        KnownMediaList list;
        list.Build(Rules(true, false));
        ParallelPartMinimumOverride().Set(std::nullopt);
        const QString folder = tree.path("M").toLower();
        const QStringList expected = {"d:\\old\\film.mkv", playlist.toLower(), folder + "/x-cd1.avi",
                                      folder + "/sub/x-cd2.avi", "/elsewhere/x-cd3.avi", "/new/film.mkv"};
        EXPECT_EQ(list.Paths(), expected);
        EXPECT_EQ(list.MovieIndex(), (QVector<int>{film, multi, -1, -1, -1, second}));
        EXPECT_EQ(list.SeriesPaths(), QStringList{"/tv/lost"});
        EXPECT_TRUE(list.FindKnownMediaPath(tree.path("M/Sub/x-cd2.avi")));
        EXPECT_TRUE(list.FindKnownMediaPath("e:/old/film.mkv"));  // "\\" read as "/", the drive ignored

        EXPECT_EQ(list.FindMovieByMediaFileName("E:\\New\\film.mkv"), film); // the first one wins
        EXPECT_EQ(list.FindMovieByMediaFileName("/new/place/FILM.mkv"), film);
        EXPECT_EQ(list.FindMovieByMediaFileName("/y/x-cd2.avi"), -1);        // a playlist entry
        EXPECT_EQ(list.FindMovieByMediaFileName("/y/x.m3u"), multi);
        EXPECT_EQ(list.FindMovieByMediaFileName("/y/other.mkv"), -1);
    }

    EXPECT_TRUE(MovieHasVideoFile(film));
    EXPECT_TRUE(MovieHasVideoFile(multi));          // a playlist counts as a video file
    EXPECT_FALSE(MovieHasVideoFile(film + 2));      // a TV series
    EXPECT_FALSE(MovieHasVideoFile(film + 3));      // notes.txt
    EXPECT_FALSE(MovieHasVideoFile(film + 4));      // no location

    // The process-wide list follows the settings.
    BuildKnownMediaList();
    EXPECT_TRUE(FindKnownMediaPath("/new/film.mkv"));
    EXPECT_EQ(FindMovieByMediaFileName("/q/film.mkv"), film);
    EXPECT_EQ(KnownMediaSnapshot()->Paths().size(), 6);
}

// The table of the known list's texts at the scale of a large collection:
// the first index of each text kept, every text found after the table grew,
// texts that are not there (a longer or shorter one too) not found.
TEST(FirstIndexTableTest, FirstIndexOfEveryTextAtScale)
{
    constexpr int kTexts = 100000;
    QStringList texts;
    for (int i = 0; i < kTexts; ++i)
        texts.append(QStringLiteral("/mnt/nas/video/genre %1/old title %2.mkv").arg(i % 40).arg(i));
    FirstIndexTable table;
    for (int i = 0; i < kTexts; ++i)
        table.Insert(texts[i], i);
    for (int i = 0; i < kTexts; i += 7)
        table.Insert(texts[i], kTexts + i); // again: the first index stays
    for (int i = 0; i < kTexts; ++i)
        ASSERT_EQ(table.Find(texts[i]), i) << i;
    EXPECT_EQ(table.Find(QStringLiteral("/mnt/nas/video/genre 1/old title 1.mk")), -1);
    EXPECT_EQ(table.Find(QStringLiteral("/mnt/nas/video/genre 1/old title 1.mkvx")), -1);
    EXPECT_EQ(table.Find(QString()), -1);
    table.Clear();
    EXPECT_EQ(table.Find(texts[0]), -1);
    table.Insert(QString(), 3);
    EXPECT_EQ(table.Find(QStringView()), 3);
}

// The process-wide list is kept between scans and brought up to date from
// what changed: it must answer as a list built anew from the collection.
TEST_F(DrivesFixture, KeptListFollowsTheCollection)
{
    TempTree tree;
    const int free = Movie(QString());
    const int first = Movie("/a/Film.mkv");
    BuildKnownMediaList();
    const std::shared_ptr<const KnownMediaList> held = KnownMediaSnapshot();
    BuildKnownMediaList();
    EXPECT_EQ(KnownMediaSnapshot(), held); // nothing changed: the same list

    // Appended records (a scan's new ones) are read; a list held meanwhile
    // stays as it was taken.
    const int appended = Movie("/b/Other.avi");
    BuildKnownMediaList();
    EXPECT_TRUE(FindKnownMediaPath("/b/other.avi"));
    EXPECT_FALSE(held->FindKnownMediaPath("/b/other.avi"));
    EXPECT_EQ(held->Paths().size(), 1);
    // Extended where it stands once no one holds it.
    const KnownMediaList* unheld = KnownMediaSnapshot().get();
    Movie("/c/Third.avi");
    BuildKnownMediaList();
    EXPECT_EQ(KnownMediaSnapshot().get(), unheld);
    EXPECT_TRUE(FindKnownMediaPath("/c/third.avi"));

    // A free slot before them filled: the lowest movie answers by file name.
    Store().location[free] = "/elsewhere/film.MKV";
    BuildKnownMediaList();
    EXPECT_EQ(FindMovieByMediaFileName("/q/film.mkv"), free);

    // A location changed, a record made a series, the collection cut short.
    Store().location[first] = "/a/Renamed.mkv";
    Store().location[appended] = "/tv/Show";
    Store().genres[appended] = "#";
    BuildKnownMediaList();
    EXPECT_FALSE(FindKnownMediaPath("/a/film.mkv"));
    EXPECT_TRUE(FindKnownMediaPath("/a/renamed.mkv"));
    EXPECT_FALSE(FindKnownMediaPath("/tv/show"));
    EXPECT_EQ(KnownMediaSnapshot()->SeriesPaths(), QStringList{"/tv/show"});
    Store().location.items().pop_back();
    Store().ForEachColumn([](auto& column) {
        if (column.size() > Store().location.size())
            column.items().pop_back();
    });
    BuildKnownMediaList();
    EXPECT_FALSE(FindKnownMediaPath("/c/third.avi"));

    // A playlist written anew on disk gives its new entries.
    tree.writeFile("M/x.m3u", "x-cd1.avi\r\n");
    Movie(tree.path("M/x.m3u"));
    BuildKnownMediaList();
    EXPECT_FALSE(FindKnownMediaPath(tree.path("M/x-cd2.avi")));
    tree.writeFile("M/x.m3u", "x-cd1.avi\r\nx-cd2.avi\r\n");
    BuildKnownMediaList();
    EXPECT_TRUE(FindKnownMediaPath(tree.path("M/x-cd2.avi")));
    EXPECT_EQ(KnownMediaSnapshot()->Paths().size(), 5);

    // Other rules: the drive of a path counts, then no longer does.
    const int ignoreDrives = Settings().IgnoreDriveLetters;
    Settings().IgnoreDriveLetters = 0;
    BuildKnownMediaList();
    EXPECT_FALSE(FindKnownMediaPath("/media/usb/a/renamed.mkv"));
    Settings().IgnoreDriveLetters = 1;
    BuildKnownMediaList();
    Settings().IgnoreDriveLetters = ignoreDrives;
    EXPECT_TRUE(FindKnownMediaPath("/media/usb/a/renamed.mkv"));
}

TEST_F(DrivesFixture, MediaSizes)
{
    TempTree tree;
    WriteSparse(tree.path("Film/BDMV/index.bdmv"), 1000);
    WriteSparse(tree.path("Film/BDMV/STREAM/00001.m2ts"), 3 * 1048576);
    WriteSparse(tree.path("Film/extra.txt"), 24);
    WriteSparse(tree.path("Dvd/VIDEO_TS/VIDEO_TS.IFO"), 1000);
    WriteSparse(tree.path("Dvd/VIDEO_TS/VTS_01_1.VOB"), 1048576);
    WriteSparse(tree.path("Dvd/cover.jpg"), 5000);
    WriteSparse(tree.path("M/x-cd1.avi"), 1572864);
    WriteSparse(tree.path("M/Sub/x-cd2.avi"), 1048576);
    tree.writeFile("M/x.m3u", "x-cd1.avi\r\nSub/x-cd2.avi\r\nnotes.txt\r\n#comment\r\n\r\n");
    tree.writeFile("M/self.m3u", "self.m3u\r\nx-cd1.avi\r\n");

    EXPECT_EQ(GetMediaSize(tree.path("Film/BDMV/index.bdmv"), false), 1000 + 3 * 1048576 + 24);
    EXPECT_EQ(GetMediaSize(tree.path("Film/BDMV/STREAM/00001.m2ts"), false), 1000 + 3 * 1048576);
    EXPECT_EQ(GetMediaSize(tree.path("Dvd/VIDEO_TS/VIDEO_TS.IFO"), false), 1000 + 1048576);
    EXPECT_EQ(GetMediaSize(tree.path("M/x-cd1.avi"), true), 2);             // 1.5 MB rounds up
    EXPECT_EQ(GetMediaSize(tree.path("M/Sub/x-cd2.avi"), true), 1);
    EXPECT_EQ(GetMediaSize(tree.path("M/x.m3u"), false), 1572864 + 1048576); // sub-folder entry counted
    EXPECT_EQ(GetMediaSize(tree.path("Dvd"), false), 1000 + 1048576 + 5000);
    EXPECT_EQ(GetMediaSize(tree.path("M/self.m3u"), false), 1572864);       // its own line counts nothing
    EXPECT_EQ(GetMediaSize(tree.path("gone.mkv"), false), 0);
    EXPECT_EQ(GetMediaSize("D:\\Movies\\x.avi", false), 0);
    EXPECT_EQ(GetMediaSize(QString(), true), 0);
}

// Playlists that list themselves or each other: each is read once, so the
// size is that of the files they name, once each (following every line to
// the depth limit read 2^8 playlists for two lines and counted the files
// again at every level).
TEST_F(DrivesFixture, PlaylistLoopsCountEachFileOnce)
{
    TempTree tree;
    WriteSparse(tree.path("M/a.avi"), 1048576);
    WriteSparse(tree.path("M/b.avi"), 2 * 1048576);
    tree.writeFile("M/self.m3u", "self.m3u\r\n./self.m3u\r\na.avi\r\n");
    tree.writeFile("M/ping.m3u", "pong.m3u\r\na.avi\r\n");
    tree.writeFile("M/pong.m3u", "ping.m3u\r\nb.avi\r\n");
    // A link to a playlist is the playlist itself.
    tree.writeFile("M/loop-by-link.m3u", "me.m3u\r\na.avi\r\n");
    ASSERT_TRUE(QFile::link(tree.path("M/loop-by-link.m3u"), tree.path("M/me.m3u")));
    // A playlist listed twice outside a loop counts twice, like a file
    // listed twice.
    tree.writeFile("M/twice.m3u", "b.avi\r\nb.avi\r\npong.m3u\r\npong.m3u\r\n");

    const struct
    {
        const char* playlist;
        double bytes;
    } cases[] = {
        {"M/self.m3u", 1048576},
        {"M/ping.m3u", 3 * 1048576},
        {"M/pong.m3u", 3 * 1048576},
        {"M/loop-by-link.m3u", 1048576},
        {"M/twice.m3u", 4 * 1048576 + 2 * 3 * 1048576},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMediaSize(tree.path(c.playlist), false), c.bytes) << c.playlist;
}

// However many playlists a walk meets, it follows a bounded number of
// entries in all, and none once the caller's stop flag is set.
TEST_F(DrivesFixture, PlaylistWalkIsBoundedAndStops)
{
    TempTree tree;
    WriteSparse(tree.path("M/one-byte.avi"), 1);
    QByteArray full;
    for (int i = 0; i < kMaxPlaylistEntries; ++i)
        full += "one-byte.avi\r\n";
    QByteArray top;
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "full" + QByteArray::number(i) + ".m3u";
        tree.writeFile("M/" + name, full);
        top += name + "\r\n";
    }
    tree.writeFile("M/top.m3u", top);
    const double bytes = GetMediaSize(tree.path("M/top.m3u"), false);
    EXPECT_GT(bytes, kMaxPlaylistEntries); // more than one full playlist was followed
    EXPECT_LE(bytes, kMaxPlaylistWalkEntries);

    std::atomic<bool> stop{true};
    EXPECT_EQ(GetMediaSize(tree.path("M/top.m3u"), false, &stop), 0);
    EXPECT_EQ(GetMediaSize(tree.path("M/one-byte.avi"), false, &stop), 1); // a plain file is still measured
}

// The known-media list reads each playlist once however many movies name
// it, and takes a bounded number of playlist entries in all.
TEST_F(DrivesFixture, KnownPlaylistEntriesAreBounded)
{
    TempTree tree;
    QByteArray lines;
    for (int i = 0; i < kMaxPlaylistEntries; ++i)
        lines += "part" + QByteArray::number(i) + ".avi\r\n";
    const int playlists = KnownMediaList::kMaxKnownPlaylistEntries / kMaxPlaylistEntries + 1;
    for (int p = 0; p < playlists; ++p) {
        const QString name = QStringLiteral("M/p%1.m3u").arg(p);
        tree.writeFile(name, lines);
        Movie(tree.path(name));
    }
    Movie(tree.path("M/../M/p0.m3u")); // the first playlist again, written otherwise

    LogCapture log;
    KnownMediaList list;
    list.Build(Rules(false, false));
    EXPECT_EQ(list.Paths().size(), playlists + 1 + KnownMediaList::kMaxKnownPlaylistEntries);
    EXPECT_EQ(log.Count("left out"), 1);
    EXPECT_TRUE(list.FindKnownMediaPath(tree.path("M/part5.avi")));
}

TEST_F(DrivesFixture, VolumeLabelAndRemovable)
{
    EXPECT_EQ(GetVolumeLabel("/media/usb/Movies/x.mkv"), "HOLIDAY");
    EXPECT_EQ(GetVolumeLabel("/home/u/x.mkv"), "NO LABEL");
    EXPECT_EQ(GetVolumeLabel("D:\\x.mkv"), "NO LABEL");
    EXPECT_TRUE(IsRemovableDrive("/media/usb2/x.mkv"));
    EXPECT_FALSE(IsRemovableDrive("/home/u/x.mkv"));
    EXPECT_FALSE(IsRemovableDrive("D:"));

    // The system's source answers for the root without failing.
    SetDrives(nullptr);
    EXPECT_TRUE(Drives()->MountPoints().contains("/"));
    EXPECT_FALSE(GetVolumeLabel("/").isEmpty());
}

} // namespace
