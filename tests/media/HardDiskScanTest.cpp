// The hard-disk scan without its window: the walk over folder trees written
// here, the records it makes, playlists, covers, NFO ids, moved files, the
// limit, abort, the result codes of the series modes, the series folders and
// the scan log.
#include "media/harddisk/HardDiskScanner.h"
#include "media/harddisk/MediaItemNames.h"
#include "media/harddisk/ScanLog.h"
#include "media/harddisk/SeriesFolders.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/DateTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "media/HighDefinition.h"
#include "media/KnownMediaList.h"
#include "media/PlayList.h"
#include "platform/DriveInfo.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/media/support/MediaClips.h"

#include "media/NfoFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Stands in for the machine's drives: the root and one folder of the test tree that acts as a
// removable stick. The volume label can then be tested without such a drive. A path outside the
// stick's folder falls to "/", which has no label and is not removable.
class TreeDrives : public DriveInfo
{
public:
    explicit TreeDrives(QString usb) : m_usb(std::move(usb)) {}
    // The stick's folder lies below "/", so a file in it is under both mount points.
    // VolumeLabelOfARemovableDrive expects the label, which needs the longer of the two to win.
    QStringList MountPoints() const override { return {QStringLiteral("/"), m_usb}; }
    QString Label(const QString& mountPoint) const override
    {
        return mountPoint == m_usb ? QStringLiteral("HOLIDAY") : QString();
    }
    bool IsRemovable(const QString& mountPoint) const override { return mountPoint == m_usb; }

private:
    QString m_usb;
};

// Tests write a tree, change the options if needed, call Scan and then look at the store through
// MovieAt, Titles or the scanner's list of new movies. One scanner, log and abort flag serve the
// whole test, so log lines and records pile up from one Scan to the next.
class HardDiskScanTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        SetDrives(std::make_shared<TreeDrives>(tree->path(QStringLiteral("usb"))));
        Settings().ImportPosters = 1;
        // Taken after the poster setting is made and before the two word lists are set, since this
        // assignment replaces the whole options object.
        options = HardDiskScanOptions::FromSettings();
        options.ignoreWords = {QStringLiteral("Trailer")};
        options.removeWords = SplitKeywordList(QStringLiteral("unrated,1080p,720p,x264"));
    }
    void TearDown() override
    {
        // The drive list is held outside the fixture, so the fake one, which names a folder of
        // this test's tree, must not stay in place for other tests.
        SetDrives(nullptr);
        StoreTest::TearDown();
    }

    // A file of the given size in MB (sparse).
    void File(const QString& relative, int megabytes = 1)
    {
        const QString path = tree->path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(qint64(megabytes) << 20);
    }
    // The format is given apart from the file name, so a picture can hold data that its extension
    // does not announce, such as PNG data in "broken.jpg".
    void Picture(const QString& relative, const char* format, QColor color)
    {
        const QString path = tree->path(relative);
        QDir().mkpath(QFileInfo(path).path());
        // The whole picture has one colour, so a single pixel is enough to tell which picture
        // became the cover.
        QImage image(40, 60, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(path, format));
    }

    // Runs one command of the given mode over the folder.
    int Scan(const QString& relative, int mode = 0)
    {
        // Built anew at each call, so that records made by an earlier Scan in the same test count
        // as known in this one.
        BuildKnownMediaList();
        // Copies the fixture's options over the scanner's. A test therefore has to change the
        // fixture's copy; a change made to scanner.options is lost here.
        scanner.options = options;
        scanner.options.mode = mode;
        // Starts a new command, after which NewMovies holds what this scan adds and nothing from
        // the one before.
        scanner.BeginCommand();
        return scanner.ScanFolder(tree->path(relative));
    }

    // Returns the first slot with exactly this path, or -1. A record made through a link is found
    // by the path of the link, not by that of its target.
    int MovieAt(const QString& relativeLocation) const
    {
        const QString location = tree->path(relativeLocation);
        for (int i = 0; i < Store().SlotCount(); ++i)
            if (Store().location[i] == location)
                return i;
        return -1;
    }
    // Sorted, so that tests can compare titles without depending on the order in which the walk
    // reached the files.
    QStringList Titles() const
    {
        QStringList titles;
        for (const int movie : scanner.NewMovies())
            titles.append(Store().title[movie]);
        titles.sort();
        return titles;
    }

    HardDiskScanOptions options;
    ScanLog log;
    // The log and this flag must stay declared before the scanner: members are built in order of
    // declaration, and the scanner's initialiser takes both.
    std::atomic<bool> abort{false};
    HardDiskScanner scanner{log, abort};
};

// ---------------------------------------------------------------- names

TEST(MediaItemNamesTest, YearsInNames)
{
    // FindYearInName returns the year and cuts the name in place at the point where the year was
    // found. "A.2001.B (1999)" gives 1999 and leaves "A.2001.B": the later year wins and its
    // bracket goes with it.
    const struct
    {
        const char* name;
        // -1 stands for no year, and in that case the name has to come back unchanged.
        int year;
        const char* rest;
    } cases[] = {
        {"Film Name (2010) [1080p]", 2010, "Film Name"},
        {"Some.Words.2012.720p.x264", 2012, "Some.Words"},
        {"Another.Film.2013", 2013, "Another.Film"},          // at the end of the name
        {"Old (1850) Film", -1, "Old (1850) Film"},          // outside 1900-2099
        {"Late (2150)", -1, "Late (2150)"},
        {"A.2001.B (1999)", 1999, "A.2001.B"},               // the last year
        {"Two (20x1) (2003)", 2003, "Two (20x1)"},
        {"Plain", -1, "Plain"},
        // Release names (most from the release-name fixture).
        {"Django Unchained 2012 DVDSCR X264 AAC-P2P", 2012, "Django Unchained"}, // between blanks
        {"Barbecue-2014-French-mHD-1080p", 2014, "Barbecue"},
        {"Mise à Sac (Alain Cavalier, 1967) [Vhs.Rip.Vff]", 1967, "Mise à Sac (Alain Cavalier"},
        {"Blade.Runner.2049.2017.1080p.BluRay.x264", 2017, "Blade.Runner.2049"},
        {"2001.A.Space.Odyssey.1968.HDDVD.1080p.DTS.x264.dxva EuReKA", 1968, "2001.A.Space.Odyssey"},
        {"2012.2009.720p.BluRay.x264.DTS WiKi", 2009, "2012"},                  // never at the start
        {"Film.1999.Remake.2010.Cast.Names", 2010, "Film.1999.Remake"},         // no release words: the last
        {"Film.1999.720p.Extras.2010.Cast", 1999, "Film"},                      // followed by release words
        {"Real.Time.With.Bill.Maher.2014.10.31.HDTV.XviD-AFG", -1, "Real.Time.With.Bill.Maher.2014.10.31.HDTV.XviD-AFG"},
        {"Panorama.15-05-2018.Web-DL.540p.H264.AAC.Subs", -1, "Panorama.15-05-2018.Web-DL.540p.H264.AAC.Subs"},
        {"Film.HDR.1080p.HEVC.10bit.BT.2020.DTS-HD", -1, "Film.HDR.1080p.HEVC.10bit.BT.2020.DTS-HD"},
        {"Pawn.Stars.S2014E18.720p", -1, "Pawn.Stars.S2014E18.720p"},          // inside a token
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, because the call below shortens the string it is given.
        QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(FindYearInName(name), c.year) << c.name;
        EXPECT_EQ(name, QString::fromUtf8(c.rest)) << c.name;
    }
}

// A marker is "cd" in either case with one digit, standing apart from the letters and digits
// around it. "abcd2020" fails at the front and "cd12" at the back, while "Film.cd0.cd4.avi" passes
// over cd0 and yields part 4 at position 9.
TEST(MediaItemNamesTest, PartMarkersOnlyInTheFileName)
{
    const struct
    {
        const char* name;
        // 0 stands for no marker and goes together with position -1. The cases accept the digits 1
        // to 5 and refuse 0 and 7.
        int part;
        int position;
    } cases[] = {
        {"Film-cd1.avi", 1, 5}, {"Film CD2.avi", 2, 5}, {"Film.cd3.avi", 3, 5}, {"cd1.avi", 1, 0},
        {"abcd2020.mkv", 0, -1}, {"Film-cd12.avi", 0, -1}, {"Film-cd7.avi", 0, -1}, {"Encode.mkv", 0, -1},
        {"Film.Cd1", 1, 5}, {"Film.cD", 0, -1}, {"Film.CD", 0, -1}, {"Abcd1.cd2.avi", 2, 6},
        {"Film (2010) [CD1].avi", 1, 13}, {"Film.2010.part1.avi", 0, -1}, {"Film.cd0.cd4.avi", 4, 9},
        // Names outside ASCII: found in the lower-cased name.
        {"\u00C4rger-CD1.avi", 1, 6}, {"\u00C4cd1.avi", 0, -1}, {"\u00C4 cd5 \u00E9.avi", 5, 2},
        {"Stra\u00DFe.cd2.mkv", 2, 7},
    };
    for (const auto& c : cases) {
        const PartMarker marker = FindPartMarker(QString::fromUtf8(c.name));
        EXPECT_EQ(marker.part, c.part) << c.name;
        EXPECT_EQ(marker.position, c.position) << c.name;
    }
    // The "cd2" in the folder name must stay. In the file name the dash goes together with the
    // marker, and the extension becomes m3u.
    EXPECT_EQ(FirstPartPlaylistPath(QStringLiteral("/m/cd2 folder/Film-cd1.avi")), QStringLiteral("/m/cd2 folder/Film.m3u"));
    // Brackets around a marker are not removed with it, so an empty pair remains in the playlist's
    // name.
    EXPECT_EQ(FirstPartPlaylistPath(QStringLiteral("/m/Film (CD1).avi")), QStringLiteral("/m/Film ().m3u"));
    // An empty path tells the caller that the name has no part marker.
    EXPECT_EQ(FirstPartPlaylistPath(QStringLiteral("/m/Film.avi")), QString());
    // Just the digit is exchanged; the marker keeps its upper case, which matters where file names
    // are case-sensitive.
    EXPECT_EQ(PartPath(QStringLiteral("/m/Film-CD1.avi"), 3), QStringLiteral("/m/Film-CD3.avi"));
}

TEST(MediaItemNamesTest, KeywordListsAndCleaning)
{
    // Semicolons turn into commas and blanks are dropped even inside a word, so "extra  cut"
    // becomes "extracut".
    EXPECT_EQ(NormaliseKeywordList(QStringLiteral("Trailer; sample , extra  cut")), QStringLiteral("Trailer,sample,extracut"));
    EXPECT_EQ(KeywordListForDisplay(QStringLiteral("a,b")), QStringLiteral("a, b"));
    // Blanks around words and empty entries between commas are dropped; the case of the words
    // stays.
    EXPECT_EQ(SplitKeywordList(QStringLiteral(" a,, B ,")), (QStringList{"a", "B"}));
    const QStringList remove = {QStringLiteral("proper"), QStringLiteral("1080p")};
    // Only the first word of the list that the name holds cuts it.
    EXPECT_EQ(CleanMediaName(QStringLiteral("The_Film.1080p.PROPER"), remove), QStringLiteral("The Film 1080p"));
    // The same list gives another cut here: "proper" does not occur, so "1080p", the next word of
    // the list, ends the name.
    EXPECT_EQ(CleanMediaName(QStringLiteral("The_Film.1080p"), remove), QStringLiteral("The Film"));
    EXPECT_EQ(CleanMediaName(QStringLiteral("Film-cd1"), {}), QStringLiteral("Film"));
    // A name made of nothing but a bracketed tag cleans to an empty string, so an empty result is
    // a legal one.
    EXPECT_EQ(CleanMediaName(QStringLiteral("[tag]"), {}), QString());
    EXPECT_EQ(CleanMediaName(QStringLiteral("_The.Film_"), {}), QStringLiteral("The Film"));
    EXPECT_EQ(CleanMediaName(QStringLiteral("The Film"), {}), QStringLiteral("The Film"));
    EXPECT_EQ(CleanMediaName(QStringLiteral("\u00C4rger_im.Para\u00DFies"), {}), QStringLiteral("\u00C4rger im Para\u00DFies"));
    // Remove words are whole tokens.
    EXPECT_EQ(CleanMediaName(QStringLiteral("Unlimited.LIMITED.DVDRip"), {QStringLiteral("limited")}),
              QStringLiteral("Unlimited"));
    // "Improper" contains "proper", but not as a token of its own, so nothing is cut.
    EXPECT_EQ(CleanMediaName(QStringLiteral("Improper.Bohemians"), {QStringLiteral("proper")}),
              QStringLiteral("Improper Bohemians"));
}

TEST(MediaItemNamesTest, IgnoreWordsEndTheTitle)
{
    // The answer is the word as spelled in this list, not as found in the path: "TRAILER" in a
    // file name gives "Trailer".
    const QStringList words = {QStringLiteral("Trailer"), QStringLiteral("sample")};
    const struct
    {
        const char* path;
        // Empty when the path is to be kept. The word counts if it ends the title: in "Film (2010)
        // Trailer 1080p" only a release word follows it, in "The.Trailer.Park.2010" the title goes
        // on with "Park".
        const char* word;
    } cases[] = {
        {"/tv/Trailer Park Boys/Season 1/Trailer.Park.Boys.S01E01.mkv", ""},
        {"/films/The.Trailer.Park.2010.mkv", ""},
        {"/films/Trailerhead.2010.mkv", ""},                    // inside a word
        {"/films/Film-trailer.mkv", "Trailer"},
        {"/films/Trailer.mkv", "Trailer"},
        {"/films/Film (2010) Trailer 1080p.mkv", "Trailer"},
        {"/films/Film.2010.TRAILER.HD.mkv", "Trailer"},
        {"/films/Film.Trailer.2.mkv", "Trailer"},
        {"/films/Trailers/Film.mkv", "Trailer"},                // the plural folder
        {"/films/Film/Sample/film-sample.mkv", "sample"},
        {"/films/Film (2010).mkv", ""},
        {"/Trailer/Film.mkv", "Trailer"},                       // the first name
        {"/films/Film.2010.trailer", ""},                       // only the extension
        {"/films/TRAILERS/Film.mkv", "Trailer"},
        {"/films/Film.Trailers.mkv", "Trailer"},                // the last word of the name
        {"/films/Sample/Film.Trailer.mkv", "Trailer"},          // the list's order decides
        {"/films/Film [Trailer].mkv", "Trailer"},
        {"/films/\u00C4rger.Trailer.1080p.mkv", "Trailer"},
        {"/films/\u00C4rger.Trailer.Stra\u00DFe.mkv", ""},    // a title word follows
        {"/films/Film.Traile.mkv", ""},
        {"/films/Sample.Film.mkv", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstIgnoreWordIn(QString::fromUtf8(c.path), words), QString::fromUtf8(c.word)) << c.path;
}

// ---------------------------------------------------------------- movies

TEST_F(HardDiskScanTest, MovieTreeGivesOneRecordPerTitle)
{
    File("Movies/Film Name (2010) [1080p].mkv", 700);
    File("Movies/Some.Words.2012.720p.x264.mkv", 300);
    File("Movies/Another.Film.2013.avi", 2);
    File("Movies/Clip.mp4", 3);
    File("Movies/Trailers/x-trailer.mkv");
    File("Movies/notes.txt");
    File("Movies/DVD (2004)/VIDEO_TS/VIDEO_TS.IFO", 0); // a disc takes its folder's year
    // The entry file above is empty, so the 5 MB expected for this disc can come only from this
    // stream. The Blu-ray folder below works the same way with 8 MB.
    File("Movies/DVD (2004)/VIDEO_TS/VTS_01_1.VOB", 5);
    File("Movies/BD (2011)/BDMV/index.bdmv", 0);
    File("Movies/BD (2011)/BDMV/STREAM/00001.m2ts", 8);
    File("Movies/Rec.2015/BDAV/STREAM/00001.m2ts", 8); // a Blu-ray recording's stream
    File("Movies/lower/video_ts/video_ts.ifo");   // lower case: an ordinary file
    File("Movies/Loose/A.VOB", 2);
    File("Movies/Loose/B.VOB", 2);
    File("Movies/Ünïcode \"Quoted\" Film (1999).mkv");
    File("Movies/abcd2020/Hidden No More.mkv");   // "cd2" in a folder name
    // Missing from the expected table on purpose: an IFO file outside a VIDEO_TS folder gives no
    // record, which the count of slots below confirms.
    File("Movies/Odd.IFO");

    Scan("Movies");
    const struct
    {
        const char* location;
        const char* title;
        const char* year;
        quint32 sizeMB;
        // 0 means that the record keeps the format a default record has, which is looked up below.
        quint32 videoFormat;
        // 0 means that the source is not checked for this entry; other values are compared with
        // the last two decimal digits of the column.
        quint32 source;
    } expected[] = {
        {"Movies/Film Name (2010) [1080p].mkv", "Film Name", "2010", 700, 100, 0},
        {"Movies/Some.Words.2012.720p.x264.mkv", "Some Words", "2012", 300, 100, 0},
        {"Movies/Another.Film.2013.avi", "Another Film", "2013", 2, 300, 0},
        {"Movies/Clip.mp4", "Clip", "", 3, 500, 0},
        {"Movies/DVD (2004)/VIDEO_TS/VIDEO_TS.IFO", "DVD", "2004", 5, 1001, 1},
        {"Movies/BD (2011)/BDMV/index.bdmv", "BD", "2011", 8, 1111, 9},
        {"Movies/Rec.2015/BDAV/STREAM/00001.m2ts", "Rec", "2015", 8, 1111, 9},
        {"Movies/lower/video_ts/video_ts.ifo", "video ts", "", 1, 0, 0},
        {"Movies/Loose/A.VOB", "A", "", 2, 0, 0},
        {"Movies/Loose/B.VOB", "B", "", 2, 0, 0},
        {"Movies/Ünïcode \"Quoted\" Film (1999).mkv", "Ünïcode \"Quoted\" Film", "1999", 1, 100, 0},
        {"Movies/abcd2020/Hidden No More.mkv", "Hidden No More", "", 1, 100, 0},
    };
    // The exact count comes first, because the loop below looks up expected files and would not
    // notice a record too many. On failure the location of the last record hints at the surplus
    // one.
    ASSERT_EQ(Store().SlotCount(), int(std::size(expected))) << Store().location[Store().SlotCount() - 1].toStdString();
    // Learns the default format from a record appended for that purpose and removed at once. It
    // must run after the slot count is checked and before the second scan, which expects the store
    // without the probe.
    const quint32 defaultFormat = [] {
        const int probe = AppendDefaultRecord();
        const quint32 format = Store().videoFormat[probe];
        RemoveRecordColumns(probe);
        return format;
    }();
    for (const auto& e : expected) {
        const int movie = MovieAt(QString::fromUtf8(e.location));
        ASSERT_GE(movie, 0) << e.location;
        EXPECT_EQ(Store().title[movie], QString::fromUtf8(e.title)) << e.location;
        EXPECT_EQ(Store().year[movie], QString::fromUtf8(e.year)) << e.location;
        EXPECT_EQ(Store().fileSize[movie], e.sizeMB) << e.location;
        EXPECT_EQ(Store().videoFormat[movie], e.videoFormat ? e.videoFormat : defaultFormat) << e.location;
        if (e.source) {
            EXPECT_EQ(Store().source[movie] % 100, e.source) << e.location;
        }
        EXPECT_EQ(Store().medium[movie], 25u) << e.location;
    }
    // The trailer was skipped with its keyword; the new records lead the list.
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("Skipped Media File containing 'Trailer'.")));
    EXPECT_EQ(Views().AllMovieRows.size(), int(std::size(expected)));
    // A second scan finds everything known.
    Scan("Movies");
    // Nothing new on the second run also shows that discs are recognised again by the location
    // stored for them.
    EXPECT_TRUE(scanner.NewMovies().isEmpty());
    EXPECT_EQ(Store().SlotCount(), int(std::size(expected)));
}

TEST_F(HardDiskScanTest, MultiPartMovieBecomesOnePlaylist)
{
    File("Movies/Multi/Film-cd1.avi", 2);
    File("Movies/Multi/Film-cd2.avi", 2);
    File("Movies/Multi/Film-cd3.avi", 2);
    // It also gets no record of its own: the test expects one new movie for the whole folder.
    File("Movies/Multi/Film-cd5.avi", 2); // after the missing part 4: not joined
    Scan("Movies");
    ASSERT_EQ(scanner.NewMovies().size(), 1);
    const int movie = scanner.NewMovies().first();
    EXPECT_EQ(Store().title[movie], QStringLiteral("Film"));
    EXPECT_EQ(Store().location[movie], tree->path("Movies/Multi/Film.m3u"));
    PlayList playlist;
    // Loading gives full paths, so the entries can be compared with the tree's paths however the
    // file itself writes them.
    ASSERT_TRUE(playlist.Load(tree->path("Movies/Multi/Film.m3u")));
    EXPECT_EQ(playlist.Entries(), (QStringList{tree->path("Movies/Multi/Film-cd1.avi"), tree->path("Movies/Multi/Film-cd2.avi"),
                                               tree->path("Movies/Multi/Film-cd3.avi")}));
    // The folder now holds the playlist as well as the parts. Neither may make a second record.
    EXPECT_EQ(Scan("Movies"), 0); // the playlist is known now
    EXPECT_TRUE(scanner.NewMovies().isEmpty());
}

TEST_F(HardDiskScanTest, CoverBesideTheMediaBecomesCoverAndPoster)
{
    File("Movies/Film.mkv");
    // This picture has the film's own name, yet loses to the blue Folder.JPG: the extension is
    // decided before the name.
    Picture("Movies/film.png", "PNG", Qt::red);
    Picture("Movies/Folder.JPG", "JPG", Qt::blue); // every jpg candidate before any png
    File("Movies/Other/Other.mkv");
    // "broken" is not a name looked for beside this film, so the cover has to come from
    // poster.png.
    Picture("Movies/Other/broken.jpg", "PNG", Qt::green);
    Picture("Movies/Other/poster.png", "PNG", Qt::green);
    Scan("Movies");
    const int film = MovieAt("Movies/Film.mkv");
    const int other = MovieAt("Movies/Other/Other.mkv");
    ASSERT_GE(film, 0);
    ASSERT_GE(other, 0);
    const QString name = MoviePictureName(qint32(Store().movieId[film]));
    QImage cover(GetCoversFolder() + "/" + name);
    ASSERT_FALSE(cover.isNull());
    // JPEG loses some colour, so the test asks for a strong blue and not for the exact 255.
    EXPECT_EQ(QColor(cover.pixel(5, 5)).blue() > 200, true);
    EXPECT_TRUE(QFile::exists(GetPostersFolder() + "/" + name));
    EXPECT_TRUE(QFile::exists(GetCoversFolder() + "/" + MoviePictureName(qint32(Store().movieId[other]))));
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("Found local cover: %1.").arg(tree->path("Movies/Folder.JPG"))));
}

// A folder's covers and NFO files are found in one listing of it, the walk's
// or, for a file analysed alone, one made at the first look-up: the exact
// name first, else the first name in byte order that differs only in case,
// a folder with a picture's name passed over.
TEST_F(HardDiskScanTest, SideFilesOfAFolderComeFromOneListing)
{
    File("Exact/Film.mkv");
    Picture("Exact/FILM.JPG", "JPG", Qt::red);
    Picture("Exact/Film.jpg", "JPG", Qt::blue);
    File("Cases/Two.mkv");
    Picture("Cases/two.JPG", "JPG", Qt::green);
    Picture("Cases/TWO.JPG", "JPG", Qt::red); // "TWO.JPG" sorts before "two.JPG"
    File("Dirs/Three.mkv");
    // A folder called cover.jpg cannot be read as a picture; the look-up has to go on to
    // Poster.PNG instead of ending here.
    QDir().mkpath(tree->path("Dirs/cover.jpg"));
    Picture("Dirs/Poster.PNG", "PNG", Qt::blue);
    tree->writeFile("Dirs/MOVIE.NFO", "<movie><url>https://www.imdb.com/title/tt0111161/</url></movie>");
    // The folder above has a poster and an NFO file, but this film's own folder has neither. It
    // must get no cover and no id.
    File("Dirs/Sub/Four.mkv");
    // A disc's pictures are named by its folder and lie beside its own one.
    File("Disc/Film (2011)/BDMV/index.bdmv");
    Picture("Disc/Film (2011)/FILM (2011).jpg", "JPG", Qt::blue);
    File("Disc/Rec/BDAV/STREAM/00001.m2ts");
    Picture("Disc/Rec/BDAV/STREAM/rec.PNG", "PNG", Qt::red);
    const struct
    {
        const char* media;
        // qRgb sets the alpha part to 255, so a real colour in this table is never 0 and the
        // marker cannot clash, not even with black.
        QRgb colour; // 0: no cover
        const char* imdb;
    } cases[] = {
        {"Exact/Film.mkv", qRgb(0, 0, 255), ""},
        {"Cases/Two.mkv", qRgb(255, 0, 0), ""},
        {"Dirs/Three.mkv", qRgb(0, 0, 255), "0111161"},
        {"Dirs/Sub/Four.mkv", 0, ""},
        {"Disc/Film (2011)/BDMV/index.bdmv", qRgb(0, 0, 255), ""},
        {"Disc/Rec/BDAV/STREAM/00001.m2ts", qRgb(255, 0, 0), ""},
    };
    // Serves both passes; the argument names the pass in failure messages. An ASSERT in here
    // leaves the lambda and not the test.
    auto check = [&](const char* how) {
        for (const auto& c : cases) {
            const int movie = MovieAt(QString::fromUtf8(c.media));
            ASSERT_GE(movie, 0) << how << " " << c.media;
            const QImage cover(GetCoversFolder() + "/" + MoviePictureName(qint32(Store().movieId[movie])));
            EXPECT_EQ(cover.isNull(), c.colour == 0) << how << " " << c.media;
            if (!cover.isNull()) {
                const QColor found(cover.pixel(5, 5));
                const QColor wanted(c.colour);
                // The sum over the channels leaves room for JPEG loss and still tells the pictures
                // apart: pure red against pure blue gives 255 + 0 + 255 = 510, far over 60.
                EXPECT_LT(std::abs(found.red() - wanted.red()) + std::abs(found.green() - wanted.green())
                              + std::abs(found.blue() - wanted.blue()),
                          60)
                    << how << " " << c.media;
            }
            EXPECT_EQ(Store().imdbId[movie], QString::fromUtf8(c.imdb)) << how << " " << c.media;
        }
    };
    Scan(QString());
    check("walk");

    // The same files analysed one by one, each folder listed at its first look-up.
    Store() = MovieStore();
    Views() = MovieViews();
    // The store has just been emptied, so the list must be built again. Otherwise it would still
    // name the files of the first pass as known.
    BuildKnownMediaList();
    scanner.options = options;
    scanner.BeginCommand();
    // Calls the scanner below the level of the walk, so no listing from a walk is at hand. The
    // results must still equal those of the first pass.
    for (const auto& c : cases)
        EXPECT_TRUE(scanner.AnalyseMediaFile(tree->path(QString::fromUtf8(c.media)))) << c.media;
    check("alone");
}

TEST_F(HardDiskScanTest, NfoIdsAreTakenOnlyAsDigits)
{
    const struct
    {
        const char* nfo;
        // The scraper decides which ids are taken. The same imdb uniqueid gives "0068646" with
        // scraper 1 and nothing with 0, while an imdb link counts with 0.
        int scraper;
        // Digits without the "tt" in front. A value with anything else after the digits is refused
        // whole: "tt42&q=1" gives an empty id, not "42".
        const char* imdb;
        const char* tmdb;
    } cases[] = {
        {"<movie><url>https://www.imdb.com/title/tt0111161/</url></movie>", 0, "0111161", ""},
        {"<movie><uniqueid type=\"imdb\">tt0068646</uniqueid></movie>", 1, "0068646", ""},
        {"<movie><uniqueid type=\"imdb\">tt0068646</uniqueid></movie>", 0, "", ""},
        {"<movie><uniqueid type=\"imdb\">tt1</uniqueid><uniqueid type=\"tmdb\">238</uniqueid></movie>", 0, "1", "238"},
        {"<movie><id>tt42</id></movie>", 1, "42", ""},
        {"<movie><uniqueid type=\"tmdb\">238/../x?y</uniqueid></movie>", 0, "", ""},
        {"<movie><id>tt42&amp;q=1</id></movie>", 1, "", ""},
    };
    int i = 0;
    for (const auto& c : cases) {
        // A folder for each case, because records of earlier cases stay in the store; a file at a
        // path seen before would be known and make no new record.
        const QString folder = QStringLiteral("Nfo%1").arg(i++);
        File(folder + "/Film.mkv");
        tree->writeFile(folder + "/movie.nfo", c.nfo);
        options.currentScraper = c.scraper;
        Scan(folder);
        ASSERT_EQ(scanner.NewMovies().size(), 1) << c.nfo;
        const int movie = scanner.NewMovies().first();
        EXPECT_EQ(Store().imdbId[movie], QString::fromUtf8(c.imdb)) << c.nfo;
        EXPECT_EQ(Store().tmdbId[movie], QString::fromUtf8(c.tmdb)) << c.nfo;
    }
}

TEST_F(HardDiskScanTest, MovedFileIsRepointedAndMarkedModified)
{
    const int known = AddMovie(QStringLiteral("Known"));
    Store().location[known] = tree->path("Old/Film.mkv"); // gone from there
    // Sizes are in MB. The name, this size and the missing old file together make New/Film.mkv the
    // moved one.
    Store().fileSize[known] = 100;
    const int other = AddMovie(QStringLiteral("Other size"));
    Store().location[other] = tree->path("Old/Other.mkv");
    // The file written below has 60 MB, so the name fits but the size does not.
    Store().fileSize[other] = 50;
    File("New/Film.mkv", 100);
    File("New/Other.mkv", 60);
    // Cleared after the records are set up, so that the 1 expected below is the scan's doing.
    DatabaseModified = 0;
    Scan("New");
    EXPECT_EQ(Store().location[known], tree->path("New/Film.mkv"));
    EXPECT_EQ(DatabaseModified.load(), 1);
    EXPECT_TRUE(scanner.MovedFilesUpdated());
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("Found a moved file: Film.mkv")));
    // A file of another size is a new title; its namesake keeps its place.
    EXPECT_EQ(Store().location[other], tree->path("Old/Other.mkv"));
    ASSERT_EQ(scanner.NewMovies().size(), 1);
    // With the namesake left alone, the larger file has to appear as a record of its own.
    EXPECT_EQ(Store().location[scanner.NewMovies().first()], tree->path("New/Other.mkv"));
}

TEST_F(HardDiskScanTest, NewRecordsFillFreeSlotsThenAppend)
{
    const int first = AddMovie(QStringLiteral("First"));
    // An empty title marks a slot as free, which is why this one is reused before the store grows.
    const int freeSlot = AddMovie(QString());
    const int third = AddMovie(QStringLiteral("Third"));
    Views().AllMovieRows = {first, third};
    File("Movies/A.mkv");
    File("Movies/B.mkv");
    Scan("Movies");
    ASSERT_EQ(scanner.NewMovies().size(), 2);
    EXPECT_EQ(scanner.NewMovies()[0], freeSlot);
    // Slots 0 to 2 existed before the scan and slot 1 was taken by the first file, so the second
    // file goes to the end at 3.
    EXPECT_EQ(scanner.NewMovies()[1], 3);
    EXPECT_EQ(Views().AllMovieRows[0], 3); // the appended record leads the list
    // Two rows before and three after: the list grows by the appended record.
    EXPECT_EQ(Views().AllMovieRows.size(), 3);
}

// Many new files cost a few calls onto the user-interface thread, not one
// each; the records still take the free slots in walk order, each with its
// own fields.
TEST_F(HardDiskScanTest, RecordsAreMadeInBatches)
{
    const int first = AddMovie(QStringLiteral("First"));
    const int freeSlot = AddMovie(QString());
    AddMovie(QStringLiteral("Third"));
    Views().AllMovieRows = {first, 2};
    constexpr int kFiles = 1100; // more than two calls' worth
    // The padding to four digits makes the order of names the order of numbers. The years stay
    // between 1900 and 2099, the range the year search accepts: i = 250 gives "Film 0250
    // (1950).mkv".
    for (int i = 0; i < kFiles; ++i)
        File(QStringLiteral("Movies/Film %1 (%2).mkv").arg(i, 4, 10, QLatin1Char('0')).arg(1900 + i % 200));
    int calls = 0;
    // Runs each job at once on the thread that asks for it and counts it, so the test needs no
    // event loop.
    scanner.SetUiCall([&](const std::function<void()>& job) {
        ++calls;
        job();
    });
    Scan("Movies");
    // The division drops its remainder: 1100 / 512 is 2, so at most 4 calls may serve 1100 files.
    EXPECT_LE(calls, kFiles / 512 + 2);
    ASSERT_EQ(scanner.NewMovies().size(), kFiles);
    EXPECT_EQ(scanner.NewMovies()[0], freeSlot);
    QSet<int> used;
    for (int i = 0; i < kFiles; ++i) {
        const int movie = scanner.NewMovies()[i];
        used.insert(movie);
        if (i > 0) {
            // Three slots existed, and the first new record took slot 1. The record with i = 1
            // therefore goes to slot 3, the one with i = 2 to slot 4.
            EXPECT_EQ(movie, i + 2); // the free slot first, then appended in order
        }
        const QString title = Store().title[movie];
        ASSERT_TRUE(title.startsWith(QLatin1String("Film "))) << title.toStdString();
        // Skips the five characters of "Film "; the leading zeros do not matter to toInt, so
        // "0250" gives 250 and from it the year the file was written with.
        const int number = title.mid(5).toInt();
        EXPECT_EQ(Store().year[movie], QString::number(1900 + number % 200)) << title.toStdString();
        EXPECT_EQ(Store().location[movie], tree->path(QStringLiteral("Movies/%1 (%2).mkv").arg(title).arg(1900 + number % 200)));
        // Each a new record of its own: a new movie id and running number
        // in walk order, today's date.
        if (i > 0) {
            const int before = scanner.NewMovies()[i - 1];
            // Ids follow the order of making, so the neighbour is the new movie before this one.
            // Running numbers are compared with the slot before: for i = 1 that is slot 2, the old
            // record "Third", not the reused slot.
            EXPECT_EQ(Store().movieId[movie], Store().movieId[before] + 1) << i;
            EXPECT_EQ(Store().runningNumber[movie], Store().runningNumber[movie - 1] + 1) << i;
        }
        EXPECT_EQ(Store().dateAdded[movie], GetTodayText(false));
        EXPECT_EQ(Store().medium[movie], 25u);
    }
    // As many different slots as files, so no batch wrote over a record made by another.
    EXPECT_EQ(used.size(), kFiles);
    // 1100 records add 1099 rows, as the one in the free slot does not lengthen the list.
    EXPECT_EQ(Views().AllMovieRows.size(), 2 + kFiles - 1);
}

TEST_F(HardDiskScanTest, VolumeLabelOfARemovableDrive)
{
    File("usb/Film.mkv");
    File("fixed/Film2.mkv");
    Scan("usb");
    Scan("fixed");
    // Both files are scanned in the same way; what differs is the mount point they belong to, and
    // only the stick has a label.
    EXPECT_EQ(Store().customField1[MovieAt("usb/Film.mkv")], QStringLiteral("HOLIDAY"));
    EXPECT_EQ(Store().customField1[MovieAt("fixed/Film2.mkv")], QString());
}

// ---------------------------------------------------------------- walk

TEST_F(HardDiskScanTest, LimitCountsOnlyRecordsMade)
{
    File("Movies/DVD1/VIDEO_TS/VIDEO_TS.IFO");
    const int known = AddMovie(QStringLiteral("Known DVD"));
    // The disc is in the collection already. It is met during the walk but must not use up one of
    // the four places.
    Store().location[known] = tree->path("Movies/DVD1/VIDEO_TS/VIDEO_TS.IFO");
    for (int i = 0; i < 6; ++i)
        File(QStringLiteral("Movies/F%1/Film %1.mkv").arg(i));
    options.limitOn = true;
    options.limit = 4;
    // Six new films are on offer, so reaching the limit ends the walk early, and the result code
    // says so.
    EXPECT_EQ(Scan("Movies"), ScanStopped);
    EXPECT_EQ(scanner.NewMovies().size(), 4);
    EXPECT_EQ(scanner.AddedCount(), 4);
}

TEST_F(HardDiskScanTest, SubFoldersOffSkipsThemAndKeepsTheFolderFiles)
{
    for (int i = 0; i < 5; ++i) {
        File(QStringLiteral("Movies/Film %1.mkv").arg(i));
        File(QStringLiteral("Movies/Sub%1/Deep %1.mkv").arg(i));
    }
    // A disc folder is a sub folder too, so with the switch off it gives no record even though its
    // content counts as one title.
    File("Movies/Disc/VIDEO_TS/VIDEO_TS.IFO");
    options.scanSubFolders = false;
    Scan("Movies");
    EXPECT_EQ(Titles(), (QStringList{"Film 0", "Film 1", "Film 2", "Film 3", "Film 4"}));
}

TEST_F(HardDiskScanTest, AbortStopsTheWalk)
{
    for (int i = 0; i < 5; ++i)
        File(QStringLiteral("Movies/Film %1.mkv").arg(i));
    // Set before Scan, whose BeginCommand must leave the flag as it is; clearing it there would
    // lose an abort asked for early.
    abort = true;
    EXPECT_EQ(Scan("Movies"), ScanNothingAdded);
    EXPECT_TRUE(scanner.NewMovies().isEmpty());
}

// A found playlist that lists itself is measured by the files it names,
// each once; an abort while an item is measured leaves that item out rather
// than adding it with a size cut short.
TEST_F(HardDiskScanTest, PlaylistLoopsAreMeasuredOnceAndAbortLeavesTheItemOut)
{
    File("Parts/Film.avi", 3);
    // Entries are relative to the playlist's folder. The list names itself twice and one real
    // file, so the size must be the 3 MB of that file and the measuring must come to an end.
    tree->writeFile("Movies/Looping Film.m3u", "Looping Film.m3u\r\nLooping Film.m3u\r\n../Parts/Film.avi\r\n");
    Scan("Movies");
    ASSERT_EQ(Titles(), QStringList{"Looping Film"});
    EXPECT_EQ(Store().fileSize[scanner.NewMovies().front()], 3u);

    tree->writeFile("Single/Other Film.m3u", "../Parts/Film.avi\r\n");
    abort = true;
    scanner.BeginCommand();
    // Calls the analysis directly because a walk would stop at the flag before it reached the
    // item. The false result and the empty list show that no half-measured record was made.
    EXPECT_FALSE(scanner.AnalyseMediaFile(tree->path("Single/Other Film.m3u")));
    EXPECT_TRUE(scanner.NewMovies().isEmpty());
    EXPECT_EQ(MovieAt("Single/Other Film.m3u"), -1);
}

TEST_F(HardDiskScanTest, LinkLoopsAreNotFollowed)
{
    File("Movies/Real/Film.mkv");
    // Following this link would lead back to Movies and on to the same link without end.
    ASSERT_TRUE(QFile::link(tree->path("Movies"), tree->path("Movies/Real/loop")));
    // The target folder is made afterwards; a symbolic link may point to a path that does not
    // exist yet.
    ASSERT_TRUE(QFile::link(tree->path("Elsewhere"), tree->path("Movies/outside")));
    File("Elsewhere/Not Followed.mkv");
    Scan("Movies");
    EXPECT_EQ(Titles(), QStringList{"Film"});
}

// A link to a regular video file is media, as the file itself is; a pipe,
// a link to a device and a broken link named like videos are not, and a
// disc folder's entry file counts only as a file or a link to one.
TEST_F(HardDiskScanTest, LinksToVideoFilesCountAndSpecialFilesDoNot)
{
    File("Elsewhere/Heat (1995).mkv");
    File("Movies/Real/Alien (1979).mkv");
    QDir().mkpath(tree->path("Movies/Linked"));
    ASSERT_TRUE(QFile::link(tree->path("Elsewhere/Heat (1995).mkv"), tree->path("Movies/Linked/Heat (1995).mkv")));
    ASSERT_EQ(mkfifo(QFile::encodeName(tree->path("Movies/Real/Pipe (2000).mkv")), 0644), 0);
    // Reading this device never reaches an end, so the file type must be checked before anything
    // is read.
    ASSERT_TRUE(QFile::link("/dev/zero", tree->path("Movies/Real/Zero (2001).mkv")));
    ASSERT_TRUE(QFile::link(tree->path("gone.mkv"), tree->path("Movies/Real/Gone (2002).mkv")));
    QDir().mkpath(tree->path("Movies/Fake Disc/BDMV"));
    // The folder looks like a Blu-ray by its names, but its entry file is a pipe, so no disc may
    // be found here.
    ASSERT_EQ(mkfifo(QFile::encodeName(tree->path("Movies/Fake Disc/BDMV/index.bdmv")), 0644), 0);
    // With side files off, the result depends on which entries the walk accepts and not on
    // pictures or NFO files.
    options.useNfo = options.useCover = false;
    Scan("Movies");
    EXPECT_EQ(Titles(), (QStringList{"Alien", "Heat"}));
    // The record keeps the path of the link inside the scanned folder, so its target outside stays
    // out of the collection.
    EXPECT_GE(MovieAt("Movies/Linked/Heat (1995).mkv"), 0);
}

// The walk over a folder it may not read, by a user the folder's rights
// bind: the super-user runs it in a child process as "nobody".
TEST_F(HardDiskScanTest, UnreadableFolderIsLoggedAndPassedOver)
{
    File("Movies/Locked/Secret.mkv");
    const QString locked = tree->path("Movies/Locked");
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The child runs as another user and needs to pass through these two folders. Without these
    // rights it would fail at the outer ones and never reach the locked folder.
    for (const QString& folder : {tree->path(), tree->path("Movies")})
        QFile::setPermissions(folder, open);
    QFile::setPermissions(locked, QFileDevice::Permissions());
    options.useNfo = options.useCover = false;
    auto scanLocked = [&] {
        scanner.options = options;
        scanner.BeginCommand();
        scanner.ScanFolder(tree->path("Movies"));
        // Both must hold: nothing from the locked folder was added, and the log names that folder
        // with a slash at its end.
        return scanner.NewMovies().isEmpty()
            && log.Lines().contains(QStringLiteral("Could not read the folder %1/").arg(locked));
    };
    // The super-user can read a folder whatever its rights say, so for that user the check would
    // prove nothing in this process.
    if (geteuid() != 0) {
        EXPECT_TRUE(scanLocked());
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to go first: once the user id is given up, the process no longer has
            // the right to change its group.
            const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
            // _exit leaves at once, without the clean-up and the buffered output that belong to
            // the parent. Failing to change the user counts as failure, as the scan would then
            // prove nothing.
            _exit(dropped && scanLocked() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The rights are given back so that the tree can be cleared away after the test.
    QFile::setPermissions(locked, open);
}

// Covers and NFO files a stranger prepared: links to /dev/zero, FIFOs, an
// NFO of the largest size read made of start tags that are never closed,
// and one larger than that. The scan runs in a child process with its
// memory bounded and a watchdog, so that a scan that reads without end or
// blocks ends there as a failure instead of taking this process with it.
TEST_F(HardDiskScanTest, SpecialCoverAndNfoFilesAreNotRead)
{
    const QString outside = tree->path("home/notes.txt");
    tree->writeFile("home/notes.txt", "mine");
    File("Movies/Zero/Zero.mkv");
    ASSERT_TRUE(QFile::link("/dev/zero", tree->path("Movies/Zero/Zero.jpg")));
    ASSERT_TRUE(QFile::link("/dev/zero", tree->path("Movies/Zero/Zero.nfo")));
    File("Movies/Fifo/Fifo.mkv");
    ASSERT_EQ(mkfifo(QFile::encodeName(tree->path("Movies/Fifo/cover.jpg")), 0644), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(tree->path("Movies/Fifo/movie.nfo")), 0644), 0);
    File("Movies/Unclosed/Unclosed.mkv");
    const QByteArray start = "<uniqueid type=\"imdb\">";
    // The division rounds down, so the file holds whole tags and stays within the limit. It must
    // really be parsed, with as many levels open as fit.
    tree->writeFile("Movies/Unclosed/Unclosed.nfo", start.repeated(kMaxNfoFileBytes / start.size()));
    File("Movies/Large/Large.mkv");
    const QByteArray ids = "<movie><uniqueid type=\"tmdb\">238</uniqueid></movie>";
    // The blanks bring the length to one byte over the limit. The id in front is valid, so it
    // would show up in the record if the file were read in spite of its size.
    tree->writeFile("Movies/Large/Large.nfo", ids + QByteArray(kMaxNfoFileBytes + 1 - ids.size(), ' '));
    File("Movies/Linked/Linked.mkv");
    ASSERT_TRUE(QFile::link(outside, tree->path("Movies/Linked/Linked.nfo")));
    // With this scraper a tmdb uniqueid is taken, as the NFO id test shows, so an empty id for
    // "Large" means that its file was refused.
    options.currentScraper = 0;

    // The child's exit code: 0 when every check held, else the first that
    // failed.
    auto scanAndCheck = [&]() -> int {
        Scan("Movies");
        // The films themselves are ordinary files and all five must be added; bad side files must
        // not cost a title its record.
        if (Titles() != QStringList{"Fifo", "Large", "Linked", "Unclosed", "Zero"})
            return 2;
        for (const int movie : scanner.NewMovies()) {
            if (!Store().imdbId[movie].isEmpty() || !Store().tmdbId[movie].isEmpty())
                return 3;
            if (QFile::exists(GetCoversFolder() + "/" + MoviePictureName(qint32(Store().movieId[movie]))))
                return 4;
        }
        return 0;
    };
    // The child works on its own copy of the store, so the parent cannot look at the records and
    // has to learn the outcome from the exit code.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // What the process holds now and 512 MB more.
        QFile statm(QStringLiteral("/proc/self/statm"));
        // The first number in statm is the size of the address space in pages; times the page size
        // it gives bytes. Should the file not open, the limit is the bare 512 MB.
        const rlim_t pages = statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ').value(0).toULongLong() : 0;
        const rlim_t limit = pages * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        const rlimit memory{limit, limit};
        // Allocations past the limit fail, which C++ code sees as std::bad_alloc; the catch below
        // turns that into exit code 5.
        setrlimit(RLIMIT_AS, &memory);
        // If the scan blocks on a pipe, the alarm signal ends the child after 60 seconds. The
        // parent then sees an end by signal and reports its number.
        alarm(60);
        int code = 5; // the scan threw (it ran out of memory)
        try {
            code = scanAndCheck();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the scan was ended by signal " << WTERMSIG(status);
    // After an end by signal there is no exit code to read, so -1 takes its place and the
    // comparison fails as well.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    // The linked NFO leads to a file outside the scanned folder, and the scan must not have
    // written through the link.
    EXPECT_EQ(tree->readFile("home/notes.txt"), QByteArray("mine"));
}

// ---------------------------------------------------------------- series

TEST_F(HardDiskScanTest, OneSeriesResultCodes)
{
    File("TV/Show Name/Season 1/Show.Name.S01E02.mkv");
    File("TV/Show Name/Season 1/Show.Name.S01E03.mkv");
    File("TV/Empty/readme.mkv");
    // With the limit off, ScanStopped below can come only from the series mode, which ends at the
    // first episode found.
    options.limitOn = false;
    EXPECT_EQ(Scan("TV/Show Name", 1), ScanStopped);
    ASSERT_EQ(scanner.NewMovies().size(), 1);
    const int series = scanner.NewMovies().first();
    EXPECT_EQ(Store().title[series], QStringLiteral("Show Name"));
    // The record stands for the show's folder, not for the season or the episode that led to it.
    // That is how the next scan finds the series known.
    EXPECT_EQ(Store().location[series], tree->path("TV/Show Name"));
    EXPECT_EQ(Scan("TV/Show Name", 1), ScanSeriesKnown);
    // A video file whose name has no episode number does not make its folder a series.
    EXPECT_EQ(Scan("TV/Empty", 1), ScanNothingAdded);
}

TEST_F(HardDiskScanTest, SeveralSeriesGiveOneRecordEach)
{
    File("TV/Show Name/Season 1/Show.Name.S01E01.mkv");
    File("TV/Show Name/Season 2/Show.Name.S02E01.mkv");
    File("TV/Other/Other.1x03.avi");
    File("TV/Other/Other.1x04.avi");
    // Without an episode number this file must neither make a record nor disturb the one for
    // "Other".
    File("TV/Other/Other Behind the scenes.avi");
    const int result = Scan("TV", 2);
    EXPECT_NE(result, ScanNothingAdded);
    EXPECT_EQ(Titles(), (QStringList{"Other", "Show Name"}));
    // Both shows are in the collection by now, so scanning again adds nothing, and this mode
    // reports that with the ordinary code.
    EXPECT_EQ(Scan("TV", 2), ScanNothingAdded);
    // An episode in a season folder ends that folder (4) and its series (5).
    File("TV/Solo/Season 3/Solo.S03E01.mkv");
    File("TV/Duo/Season 1/Duo.S01E01.mkv");
    EXPECT_EQ(Scan("TV/Solo", 2), ScanSubFolderEnded);
    EXPECT_EQ(Scan("TV/Duo/Season 1", 2), ScanSeasonEpisode);
    // The scan started inside the season folder, yet the record points one level up, to the show.
    EXPECT_EQ(Store().location[scanner.NewMovies().value(0)], tree->path("TV/Duo"));
}

TEST_F(HardDiskScanTest, SeriesFoldersTakeTheDialogsAnswer)
{
    const int a = AddMovie(QStringLiteral("Show A"));
    Store().location[a] = tree->path("TV/Show A");
    const int b = AddMovie(QStringLiteral("Show B"));
    // Show B has an imdb id and Show A has none; the expected calls show dialog mode 1 for the one
    // and 2 for the other.
    Store().imdbId[b] = QStringLiteral("0903747");
    const int c = AddMovie(QStringLiteral("Show C"));
    QStringList calls;
    SeriesFolderJob job;
    job.log = &log;
    job.abortRequested = &abort;
    // The two callbacks replace the web lookup and the dialog and write down their calls, so their
    // order can be checked as one list.
    job.lookup = [&](int movie) { calls.append(QStringLiteral("lookup %1").arg(movie)); };
    job.runDialog = [&](int, int movie, const QString&, const QString&, int autoRun) {
        calls.append(QStringLiteral("dialog %1 mode %2").arg(movie).arg(autoRun));
        if (movie == b)
            abort = true; // the user aborts while the second dialog is open
        return SeriesDialogAnswer{1234, QStringLiteral("1,2"), 2, 24, 900};
    };
    // Show B counts although the abort came during its dialog, since its answer is still used.
    // Show C is never begun, which gives 2.
    EXPECT_EQ(ProcessTVSeriesFolders({a, b, c}, job), 2);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("lookup %1").arg(a), QStringLiteral("dialog %1 mode 2").arg(a),
                                  QStringLiteral("lookup %1").arg(b), QStringLiteral("dialog %1 mode 1").arg(b)}));
    // Three parts of the answer are joined with "@": "1,2", then 2, then 24. The 1234 goes to the
    // file size and the 900 to the running time.
    EXPECT_EQ(Store().season[a], QStringLiteral("1,2@2@24"));
    EXPECT_EQ(Store().fileSize[a], 1234u);
    EXPECT_EQ(Store().runningTime[a], 900u);
    EXPECT_EQ(Store().genres[b], QStringLiteral("#"));
    EXPECT_NE(Store().genres[c], QStringLiteral("#"));
    EXPECT_EQ(log.Lines().count(QStringLiteral("Aborted.")), 1);
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("Added TV Series 'Show A'.")));

    // An abort during a lookup keeps that series' dialog closed as well.
    abort = false;
    // The abort left by the first run is cleared above and the recorded calls here, so that an
    // empty list below means that no dialog was opened in this run.
    calls.clear();
    job.lookup = [&](int) { abort = true; };
    // The series whose lookup was interrupted still counts as one, and the series after it is not
    // started.
    EXPECT_EQ(ProcessTVSeriesFolders({c, a}, job), 1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(log.Lines().count(QStringLiteral("Aborted.")), 2);
}

// ---------------------------------------------------------------- log

TEST_F(HardDiskScanTest, LogListAndFiles)
{
    std::vector<ScanLog::Change::Kind> changes;
    // Records the kind of each change, so the test can tell that a list was cleared from lines
    // merely being added.
    log.SetListener([&](const ScanLog::Change& change) { changes.push_back(change.kind); });
    log.ReplaceLastLogLine(QStringLiteral("first")); // on an empty list: added
    log.AddLogLine(QStringLiteral("not in any file")); // logging off
    log.SetLogging(true, tree->path("data"));
    QDir().mkpath(tree->path("data"));
    log.AddLogLine(QStringLiteral("before the file exists"));
    // Switching logging on does not create the file. Lines before ResetLog go to the list alone,
    // so the file starts with what follows.
    EXPECT_FALSE(QFile::exists(log.LogFilePath()));
    log.ResetLog();
    // Each bar starts a new entry in the list, while the file gets the text as one line with the
    // bars in it.
    log.AddLogLine(QStringLiteral("one|two|three"));
    // The list exchanges its last entry, but the file only grows: it keeps "three" and gets "drei"
    // on a line of its own.
    log.ReplaceLastLogLine(QStringLiteral("drei"));
    EXPECT_EQ(log.Lines(), (QStringList{"one", "two", "drei"}));
    EXPECT_EQ(tree->readFile("data/kivo-harddisk.log"), QByteArray("one|two|three\r\ndrei\r\n"));
    // The first change came from ReplaceLastLogLine on an empty list, so it must be reported as an
    // addition and not as a replacement.
    EXPECT_EQ(changes.front(), ScanLog::Change::Added);
    EXPECT_NE(std::find(changes.begin(), changes.end(), ScanLog::Change::Cleared), changes.end());

    // Dropped for good: text from before StartDebugLog is not kept and written later, as the exact
    // comparison at the end shows.
    log.AppendDebug(QStringLiteral("lost: no debug log yet"));
    log.StartDebugLog();
    File("Movies/Film (2001).mkv");
    Scan("Movies");
    const QString debug = QString::fromUtf8(tree->readFile("data/kivo-debug.log"));
    EXPECT_EQ(debug, QStringLiteral(": Scanning folder %1/\r\ndetected new file: %2\r\nTitle:Film\r\n")
                         .arg(tree->path("Movies"), tree->path("Movies/Film (2001).mkv")));
}

// With MediaInfo on and no web lookup after the scan, each new title is
// analysed: clips made by ffmpeg (one named outside ASCII) get their real
// resolution, and so their HD and 4K flags, from the MediaInfo on the PATH
// for a user whose locale is not installed; a file it cannot read keeps the
// new-title resolution and is logged.
TEST_F(HardDiskScanTest, MediaInfoAnalysesNewTitlesWhenNoLookupFollows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    ScopedEnvironment environment;
    UseLocaleThatIsNotInstalled(environment, tree->path("home"));
    // The analysis is switched on only when MediaInfo is in use and no web lookup follows, so both
    // settings are made before the options are read.
    UpdateSettings([](AppSettings& settings) {
        settings.MediaInfoPath.clear();
        settings.UseMediaInfo = 1;
        settings.BrowseQueryIMDB = 0;
    });
    // The options made in SetUp come from the settings as they were then. Reading them again also
    // drops the word lists set there, which these names do not need.
    options = HardDiskScanOptions::FromSettings();
    ASSERT_TRUE(options.analyseMedia);
    for (const char* folder : {"Analysed", "Plain"}) {
        QDir().mkpath(tree->path(QStringLiteral("%1").arg(folder)));
        // The same clips go into both folders, so the one difference between the two scans is
        // whether the analysis runs.
        ASSERT_TRUE(QFile::copy(MediaClip("hd-1080p.mkv"), tree->path(QStringLiteral("%1/Film HD (2010).mkv").arg(folder))));
        ASSERT_TRUE(QFile::copy(MediaClip("uhd-2160p.mp4"), tree->path(QStringLiteral("%1/Ünïcode Fïlm (2019).mp4").arg(folder))));
    }
    // A megabyte of zero bytes under a video name: the walk takes it as a film, but there is no
    // video in it to measure.
    File("Analysed/Unreadable (2011).mkv");
    const QString newTitleResolution = Settings().DefaultResolution;

    Scan("Analysed");
    const struct
    {
        const char* location;
        QString resolution;
        bool hd;
        bool uhd;
    } analysed[] = {
        {"Analysed/Film HD (2010).mkv", QStringLiteral("1920x1080"), true, false},
        {"Analysed/Ünïcode Fïlm (2019).mp4", QStringLiteral("3840\u00D72160 (4K UHD)"), true, true},
        {"Analysed/Unreadable (2011).mkv", newTitleResolution, false, false},
    };
    for (const auto& c : analysed) {
        const int movie = MovieAt(QString::fromUtf8(c.location));
        ASSERT_GE(movie, 0) << c.location;
        EXPECT_EQ(Store().resolution[movie], c.resolution) << c.location;
        // The flags are worked out from the stored resolution, so they hold only if its text has
        // the form the test for high definition understands.
        EXPECT_EQ(IsHighDefinition(movie, kHdTestResolution), c.hd) << c.location;
        EXPECT_EQ(IsUltraHD(movie, kUhdTestResolution), c.uhd) << c.location;
    }
    EXPECT_TRUE(log.Lines().contains("MediaInfo could not analyse " + tree->path("Analysed/Unreadable (2011).mkv")));

    // Without the analysis (a web lookup would do it) the new titles keep
    // the new-title resolution.
    options.analyseMedia = false;
    // These files share name and size with records of the first scan. Those files are still in
    // place, so they are not taken for moved ones and become new titles.
    Scan("Plain");
    for (const char* location : {"Plain/Film HD (2010).mkv", "Plain/Ünïcode Fïlm (2019).mp4"}) {
        const int movie = MovieAt(QString::fromUtf8(location));
        ASSERT_GE(movie, 0) << location;
        EXPECT_EQ(Store().resolution[movie], newTitleResolution) << location;
    }
    UpdateSettings([](AppSettings& settings) { settings.BrowseQueryIMDB = 1; });
    // MediaInfo is still in use here; the lookup alone is enough to turn the analysis off.
    EXPECT_FALSE(HardDiskScanOptions::FromSettings().analyseMedia);
    UpdateSettings([](AppSettings& settings) {
        settings.BrowseQueryIMDB = 0;
        settings.UseMediaInfo = 0;
    });
    // The other half of the condition: no lookup follows, but without MediaInfo there is nothing
    // to analyse with.
    EXPECT_FALSE(HardDiskScanOptions::FromSettings().analyseMedia);
}

} // namespace
