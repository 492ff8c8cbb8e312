// The hard-disk scan with its work spread over threads (sub folders read
// ahead, every folder's entries looked at and told apart in parts) against
// the same scan one entry after another on the calling thread: over a tree
// with every kind of entry, each command gives the same result code, log
// lines, log files, records (every field of every slot, in the same slots),
// list rows, playlists and pictures.
#include "media/harddisk/HardDiskScanner.h"
#include "media/harddisk/ScanLog.h"
#include "media/harddisk/ScanParts.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "media/KnownMediaList.h"
#include "media/harddisk/MediaItemNames.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <sys/stat.h>

namespace {

// Run takes one command from a freshly written tree and collection to a list of text lines that
// tells all it compares. The test calls Run twice for each command, with the two overrides set
// opposite ways, and compares the lists. The store, the views and the folders on disk are shared
// by both runs, so Run has to reset them itself before scanning.
class HardDiskScanPartsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Settings().ImportPosters = 1;
    }
    void TearDown() override
    {
        // The overrides are reached through free functions and outlive the fixture object, so a
        // value left set would reach tests that run later in the same process.
        ScanPartMinimumOverride().Set(std::nullopt);
        ScanReadAheadOverride().Set(std::nullopt);
        StoreTest::TearDown();
    }

    QString Root(const QString& relative = QString()) const
    {
        return tree->path(QStringLiteral("scan/") + relative);
    }
    // The ASSERT in this helper returns from the helper alone; the calling test marks the failure
    // and goes on.
    void File(const QString& relative, int megabytes = 0)
    {
        const QString path = Root(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the file by resize sets its length without writing data. The cast comes before
        // the shift so that the size is worked out in 64 bits: 3 becomes 3145728 bytes.
        file.resize(qint64(megabytes) << 20);
    }
    void Link(const QString& target, const QString& relative)
    {
        QDir().mkpath(QFileInfo(Root(relative)).path());
        // The target is not looked at, which is what lets WriteTree make a link to a file that
        // does not exist.
        ASSERT_TRUE(QFile::link(target, Root(relative)));
    }

    // The same tree anew for every command: the scan writes playlists into it.
    void WriteTree()
    {
        // A failed removal is accepted if no folder is left. Going on over leftovers would give
        // the second run the playlists the first one wrote.
        ASSERT_TRUE(QDir(Root()).removeRecursively() || !QDir(Root()).exists());
        // Movies, with more than two sub folders on most levels.
        File("Library/Known/Known Film (2001).mkv", 1);
        File("Library/Known/Also Known.avi");
        File("Library/Moved/Moved Film.mkv", 2);
        File("Library/Moved/Resized Film.mkv", 3);
        // Part 3 is absent, so the join of parts has a gap to meet: cd1 and cd2 stand before it,
        // cd4 after it.
        File("Library/Parts/Split Film-cd1.avi", 1);
        File("Library/Parts/Split Film-cd2.avi", 1);
        File("Library/Parts/Split Film-cd4.avi", 1);
        File("Library/Listed/Listed Film-cd1.avi");
        File("Library/Listed/Listed Film-cd2.avi");
        // This playlist is there before the scan, so the scan meets a playlist and the parts it
        // names side by side.
        tree->writeFile("scan/Library/Listed/Listed Film.m3u", "Listed Film-cd1.avi\r\nListed Film-cd2.avi\r\n");
        File("Library/Trailers/Film-trailer.mkv");
        File("Library/Extras/Some Film Trailer 1080p.mkv");
        File("Library/Discs/Blu (2011)/BDMV/index.bdmv");
        File("Library/Discs/Blu (2011)/BDMV/STREAM/00001.m2ts", 4);
        File("Library/Discs/DVD (2004)/VIDEO_TS/VIDEO_TS.IFO");
        File("Library/Discs/DVD (2004)/VIDEO_TS/VTS_01_1.VOB", 2);
        File("Library/Discs/Rec.2015/BDAV/STREAM/00001.m2ts", 3);
        File("Library/Loose/A.VOB", 1);
        File("Library/Loose/B.VOB", 1);
        File("Library/Indexed/VIDEO_TS.IFO");
        File("Library/Indexed/X.VOB", 1);
        File("Library/Odd/Odd.IFO");
        File("Library/Odd/notes.txt");
        File("Library/Odd/\u00DCn\u00EFcode \"Quoted\" Film (1999).mkv");
        File("Elsewhere/Target (1999).mkv", 1);
        Link(Root("Elsewhere/Target (1999).mkv"), "Library/Links/Linked Target (1999).mkv");
        Link(Root("Elsewhere"), "Library/Links/Folder Link");
        Link(Root("Elsewhere/gone.mkv"), "Library/Links/Broken (2002).mkv");
        QDir().mkpath(Root("Library/Special"));
        // Opening a pipe for reading blocks while nobody writes to it, so a scan that tried to
        // read this entry would hang instead of failing.
        ASSERT_EQ(mkfifo(QFile::encodeName(Root("Library/Special/Pipe (2000).mkv")).constData(), 0644), 0);
        // The extension goes round with i % 3 and the year is 1950 + i: i = 7 gives
        // "Some.Movie.07.1957.1080p.x264.avi". The cover saved below relies on exactly that name,
        // so a change to this pattern has to be made there too.
        for (int i = 0; i < 40; ++i)
            File(QStringLiteral("Library/Many/Some.Movie.%1.%2.1080p.x264.%3")
                     .arg(i, 2, 10, QLatin1Char('0'))
                     .arg(1950 + i)
                     .arg(i % 3 == 0 ? "mkv" : i % 3 == 1 ? "avi" : "mp4"));
        QImage cover(20, 30, QImage::Format_RGB32);
        cover.fill(Qt::blue);
        ASSERT_TRUE(cover.save(Root("Library/Many/Some.Movie.07.1957.1080p.x264.avi").replace(".avi", ".jpg"), "JPG"));
        tree->writeFile("scan/Library/Many/movie.nfo", "<movie><url>https://www.imdb.com/title/tt0111161/</url></movie>");
        // Eighteen files in six folders, each with a name of its own: folder 2 and i 1 give "Set
        // 2/Film 21 (1982).mkv".
        for (int folder = 0; folder < 6; ++folder)
            for (int i = 0; i < 3; ++i)
                File(QStringLiteral("Library/Sets/Set %1/Film %1%2 (%3).mkv").arg(folder).arg(i).arg(1980 + folder));
        // Series: two season layouts, a show without season folders, a show
        // the collection holds.
        File("Shows/Show A/Season 1/Show.A.S01E01.mkv");
        File("Shows/Show A/Season 1/Show.A.S01E02.mkv");
        File("Shows/Show A/Season 2/Show.A.S02E01.mkv");
        File("Shows/Show A/Extras/Making Of.mkv");
        File("Shows/Show B/Season 2/Show.B.S02E01.mkv");
        File("Shows/Show C/Show.C.S01E01.mkv");
        File("Shows/Show C/Show.C.S01E02.mkv");
        File("Shows/Show D/Season 1/Show.D.S01E01.mkv");
        File("Shows/Show E/Season 1/Show.E.S01E01-trailer.mkv");
    }

    // The collection before every command: two known files, a moved file
    // of the same size and one of another size, a held series.
    void WriteCollection()
    {
        Store() = MovieStore();
        Views() = MovieViews();
        // Ids must start from the same number in both runs. Otherwise the slot lines would differ,
        // and so would the pictures, whose names are made from the movie id.
        LastMovieId = 0;
        // A record in the store does not show up in the list by itself; its row is appended to the
        // view separately.
        const auto add = [](const QString& title, const QString& location, quint32 sizeMB) {
            const int movie = AppendDefaultRecord();
            Store().title[movie] = title;
            Store().location[movie] = location;
            Store().fileSize[movie] = sizeMB;
            Views().AllMovieRows.append(movie);
        };
        add(QStringLiteral("Known"), Root("Library/Known/Known Film (2001).mkv"), 1);
        add(QStringLiteral("Also"), Root("Library/Known/Also Known.avi"), 0);
        // The location is a path that WriteTree never makes. Name and size fit
        // "Library/Moved/Moved Film.mkv", while the next record says 9 MB against the 3 MB of its
        // namesake on disk.
        add(QStringLiteral("Moved"), tree->path("gone/Moved Film.mkv"), 2);
        add(QStringLiteral("Resized"), tree->path("gone/Resized Film.mkv"), 9);
        add(QStringLiteral("Show D"), Root("Shows/Show D"), 0);
        add(QString(), QString(), 0); // a free slot, taken first
        // Reset after the records are in place, so that the value Run reports was left by the scan
        // and not by this set-up.
        DatabaseModified = 0;
    }

    // One scan to run in both ways. The folder is relative to Root, and the mode is 0 for movies,
    // 1 for one series and 2 for several series.
    struct Command
    {
        const char* name;
        const char* folder;
        int mode;
        int limit; // 0: off
        bool subFolders;
    };

    // Everything one command leaves behind, one text a fact.
    QStringList Run(const Command& command)
    {
        WriteTree();
        WriteCollection();
        const QString logFolder = tree->path(QStringLiteral("logs"));
        QDir(logFolder).removeRecursively();
        QDir().mkpath(logFolder);
        // Picture files are named by movie id and both runs hand out the same ids, so pictures
        // left by the first run would hide that the second one made none.
        QDir(GetCoversFolder()).removeRecursively();
        QDir(GetPostersFolder()).removeRecursively();

        ScanLog log;
        // The order counts: the folder exists by now, and lines reach the log file only after
        // ResetLog and the debug file only after StartDebugLog.
        log.SetLogging(true, logFolder);
        log.ResetLog();
        log.StartDebugLog();
        // Declared before the scanner, which keeps using it during the scan; nothing here sets it,
        // so the runs are never cut short.
        std::atomic<bool> abort{false};
        HardDiskScanner scanner(log, abort);
        scanner.options = HardDiskScanOptions::FromSettings();
        scanner.options.mode = command.mode;
        scanner.options.limitOn = command.limit > 0;
        scanner.options.limit = command.limit;
        scanner.options.scanSubFolders = command.subFolders;
        scanner.options.ignoreWords = {QStringLiteral("Trailer")};
        scanner.options.removeWords = SplitKeywordList(QStringLiteral("unrated,1080p,720p,x264"));
        // The list of known files has to be built after WriteCollection, or it would still reflect
        // the collection as the previous run left it.
        BuildKnownMediaList();
        scanner.BeginCommand();
        const int result = scanner.ScanFolder(Root(QString::fromUtf8(command.folder)));

        QStringList facts;
        // Takes its text by value because replace changes it in place. The playlist lines below
        // remove "<tree>/" again to get a path for readFile, so the two spellings must stay the
        // same.
        const auto relative = [this](QString text) { return text.replace(tree->path(), QStringLiteral("<tree>")); };
        facts << QStringLiteral("result %1 added %2 moved %3 modified %4")
                     .arg(result)
                     .arg(scanner.AddedCount())
                     .arg(scanner.MovedFilesUpdated())
                     .arg(DatabaseModified.load());
        for (const QString& line : log.Lines())
            facts << QStringLiteral("log: ") + relative(line);
        for (const QString& file : QDir(logFolder).entryList(QDir::Files, QDir::Name)) {
            QFile logFile(logFolder + QLatin1Char('/') + file);
            EXPECT_TRUE(logFile.open(QIODevice::ReadOnly)) << file.toStdString();
            // Splitting at the line feed leaves the carriage return on each piece, and a final
            // line end gives one empty piece more, so differences in line ends are seen as well.
            for (const QByteArray& line : logFile.readAll().split('\n'))
                facts << file + QStringLiteral(": ") + relative(QString::fromUtf8(line));
        }
        // The slots are listed in the order the scanner reports them and are not sorted, so
        // records made in another order count as a difference.
        QStringList newMovies;
        for (const int movie : scanner.NewMovies())
            newMovies << QString::number(movie);
        facts << QStringLiteral("new: ") + newMovies.join(QLatin1Char(','));
        QStringList rows;
        for (int i = 0; i < Views().AllMovieRows.size(); ++i)
            rows << QString::number(Views().AllMovieRows[i]);
        facts << QStringLiteral("rows: ") + rows.join(QLatin1Char(','));
        const MovieStore& store = Store();
        for (int movie = 0; movie < store.SlotCount(); ++movie) {
            QStringList fields;
            // Going through the store's own column lists means that a column added to them is
            // compared without a change here.
            for (const TextColumn* column : store.TextColumns())
                fields << relative((*column)[movie]);
            for (const NumberColumn* column : store.NumberColumns())
                fields << QString::number((*column)[movie]);
            facts << QStringLiteral("slot %1: ").arg(movie) + fields.join(QLatin1Char('|'));
        }
        for (const QString& folder : {Root(), GetCoversFolder(), GetPostersFolder()}) {
            // The System flag brings in pipes and broken links, which Files alone leaves out.
            // Links to folders are not entered, as the iterator is not told to follow them.
            QDirIterator files(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
            QStringList found;
            while (files.hasNext())
                found << relative(files.next());
            // The iterator promises no order, so the paths are sorted before two runs can be
            // compared.
            found.sort();
            for (const QString& file : found) {
                QString line = QStringLiteral("file: ") + file;
                // Playlists are compared by their text; other files, pictures among them, by their
                // path alone.
                if (file.endsWith(QLatin1String(".m3u")))
                    line += QStringLiteral(" = ") + relative(QString::fromUtf8(tree->readFile(QString(file).remove("<tree>/"))));
                facts << line;
            }
        }
        return facts;
    }
};

// The first difference of two transcripts, or nothing.
std::string FirstDifference(const QStringList& split, const QStringList& whole)
{
    for (qsizetype i = 0; i < std::max(split.size(), whole.size()); ++i) {
        const QString a = i < split.size() ? split[i] : QStringLiteral("<none>");
        const QString b = i < whole.size() ? whole[i] : QStringLiteral("<none>");
        if (a != b)
            return "at " + std::to_string(i) + ":\n  in parts: " + a.toStdString() + "\n  whole:    " + b.toStdString();
    }
    return {};
}

TEST_F(HardDiskScanPartsTest, ScanInPartsGivesWhatTheScanOnOneThreadGives)
{
    const Command commands[] = {
        {"movies", "Library", 0, 0, true},
        {"movies to the limit", "Library", 0, 9, true},
        {"movies, limit inside a folder", "Library", 0, 30, true},
        {"movies without sub folders", "Library/Many", 0, 0, false},
        {"several series", "Shows", 2, 0, true},
        {"one series", "Shows/Show A", 1, 0, true},
        {"one series without season folders", "Shows/Show C", 1, 0, true},
        {"one series the collection holds", "Shows/Show D", 1, 0, true},
    };
    for (const Command& command : commands) {
        // With a minimum of 1 even the shortest list is divided into parts. The other run's
        // minimum of 2^40 entries is far beyond a folder in this tree, so nothing is divided
        // there.
        ScanPartMinimumOverride().Set(1);
        ScanReadAheadOverride().Set(true);
        const QStringList split = Run(command);
        ScanPartMinimumOverride().Set(qsizetype(1) << 40);
        ScanReadAheadOverride().Set(false);
        const QStringList whole = Run(command);
        // Comparing the text of the first difference keeps a failure readable: it shows one pair
        // of lines instead of two whole transcripts.
        EXPECT_EQ(FirstDifference(split, whole), std::string()) << command.name;
        // The command did what it is for: records made (or a series found known).
        EXPECT_GT(split.size(), 10) << command.name;
    }
}

} // namespace
