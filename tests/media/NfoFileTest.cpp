// NFO files beside the media: paths, exact file contents, the element
// reader, and covers beside the media.
#include "media/NfoFile.h"

#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "platform/picture/Picture.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// The hidden and system filters make dot files, FIFOs and dangling links show up too, so a
// leftover of one of those kinds cannot escape a comparison with the exact list of names.
QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The movies live in one store shared by the whole process. It is emptied before and after each
// test, so records appended by one test cannot reach the next.
class NfoFileTest : public ::testing::Test
{
protected:
    void SetUp() override { Store() = MovieStore(); }
    void TearDown() override { Store() = MovieStore(); }

    // Appends a default record and fills the store's parallel columns at its index. The index is
    // what WriteNfoFile() takes, and it is valid until the store is next replaced. Nothing is
    // created on disk, so a test that expects a successful write must first make the location's
    // folder itself.
    static int Movie(const QString& location, const QString& title, const QString& year, const QString& imdb,
                     const QString& tmdb, bool series = false)
    {
        const int movie = AppendDefaultRecord();
        Store().title[movie] = title;
        Store().year[movie] = year;
        Store().imdbId[movie] = imdb;
        Store().tmdbId[movie] = tmdb;
        Store().location[movie] = location;
        // The "#" in the genres column marks the record as a series. GoldenFiles expects a tvshow
        // root element for such a record and a movie root for the others.
        if (series)
            Store().genres[movie] = QStringLiteral("#");
        return movie;
    }
};

// The name is worked out from the location text with either kind of slash, whatever the platform.
// An ordinary file swaps its extension for .nfo, a disc structure gets movie.nfo outside its
// VIDEO_TS or BDMV folder, and an empty location gives an empty path.
TEST_F(NfoFileTest, PathRules)
{
    TempTree tree;
    // These two folders have to exist. A location that is a folder gets its NFO inside, named
    // after the folder, while a plain name without an extension, as in "/films/a.b/file", gets it
    // alongside. The text alone cannot tell the two apart.
    QDir().mkpath(tree.path("TV/Lost"));
    QDir().mkpath(tree.path("TV/Star.Trek"));
    struct Case
    {
        QString location;
        QString nfo;
    };
    // The dotted names pin down where an extension may be cut. In "F:\a.b\file" the last dot
    // belongs to the folder, so nothing is cut and .nfo is appended. For the folder Star.Trek the
    // cut does apply to its own name, which gives Star.nfo inside it.
    const Case cases[] = {
        {"D:\\Films\\Film.avi", "D:\\Films\\Film.nfo"},
        {"/films/Film.avi", "/films/Film.nfo"},
        {"X:\\Film\\VIDEO_TS\\VIDEO_TS.IFO", "X:\\Film\\movie.nfo"},
        {"X:\\Film\\BDMV\\index.bdmv", "X:\\Film\\movie.nfo"},
        {"/x/Film/VIDEO_TS/VIDEO_TS.IFO", "/x/Film/movie.nfo"},
        {"/x/Film/BDMV/index.bdmv", "/x/Film/movie.nfo"},
        {"/x/Film/BDMV/STREAM/00001.m2ts", "/x/Film/STREAM/movie.nfo"},
        {tree.path("TV/Lost"), tree.path("TV/Lost/Lost.nfo")},
        {tree.path("TV/Star.Trek"), tree.path("TV/Star.Trek/Star.nfo")},
        {"F:\\a.b\\file", "F:\\a.b\\file.nfo"},          // never "F:\a.nfo", never the media itself
        {"/films/a.b/file", "/films/a.b/file.nfo"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NfoPathOfLocation(c.location), c.nfo) << c.location.toStdString();
}

// Compares whole files byte for byte, so a change to the indentation, the CRLF line ends, the
// element order or the escaping fails here. Other programs may read these files, so treat the
// layout as a format and not as a detail.
TEST_F(NfoFileTest, GoldenFiles)
{
    TempTree tree;
    tree.writeFile("Films/Film.avi", "video");
    // With no extension to replace, a wrong path rule could yield the media file itself. Its
    // contents are compared again after the write.
    tree.writeFile("Films/Plain", "video without extension");
    QDir().mkpath(tree.path("TV/Lost"));
    const int full = Movie(tree.path("Films/Film.avi"), "Fast & <Furious>", "2001", "1234567", "42");
    // Both ids are empty, and the expected file then has no uniqueid lines at all, rather than
    // empty elements.
    const int plain = Movie(tree.path("Films/Plain"), "Plain", "1999", "", "");
    const int series = Movie(tree.path("TV/Lost"), "Lost", "2004", "", "4607", true);

    ASSERT_TRUE(WriteNfoFile(full));
    EXPECT_EQ(tree.readFile("Films/Film.nfo"),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<movie>\r\n"
                         "  <title>Fast &amp; &lt;Furious&gt;</title>\r\n"
                         "  <year>2001</year>\r\n"
                         "  <uniqueid type=\"imdb\">tt1234567</uniqueid>\r\n"
                         "  <uniqueid type=\"tmdb\" default=\"true\">42</uniqueid>\r\n"
                         "</movie>\r\n"));

    ASSERT_TRUE(WriteNfoFile(plain));
    EXPECT_EQ(tree.readFile("Films/Plain"), QByteArray("video without extension"));
    EXPECT_EQ(tree.readFile("Films/Plain.nfo"),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<movie>\r\n"
                         "  <title>Plain</title>\r\n"
                         "  <year>1999</year>\r\n"
                         "</movie>\r\n"));

    ASSERT_TRUE(WriteNfoFile(series));
    // For the series only the parts that differ from a movie are checked: the root element at both
    // ends, and the tmdb id just before the closing tag.
    const QByteArray tvshow = tree.readFile("TV/Lost/Lost.nfo");
    EXPECT_TRUE(tvshow.contains("\r\n<tvshow>\r\n  <title>Lost</title>\r\n"));
    EXPECT_TRUE(tvshow.endsWith("default=\"true\">4607</uniqueid>\r\n</tvshow>\r\n"));

    // Reading back gives the stored values.
    const QString text = QString::fromUtf8(tree.readFile("Films/Film.nfo"));
    EXPECT_EQ(GetNfoElement("title", text), "Fast & <Furious>");
    // The record holds 1234567 without a prefix. The "tt" is added on writing and the reader
    // leaves it in place, so a caller that wants the stored form has to strip it.
    EXPECT_EQ(GetNfoElement("uniqueid", text, "imdb"), "tt1234567");
    EXPECT_EQ(GetNfoElement("uniqueid", text, "tmdb"), "42");

    // Three locations that cannot be written: the folder does not exist and is not created, the
    // path is empty, and a drive-letter path names no existing folder on a system with POSIX
    // paths. Each one has to come back as false.
    const int missingFolder = Movie(tree.path("Gone/Film.avi"), "Gone", "2000", "", "");
    const int empty = Movie("", "Nowhere", "2000", "", "");
    const int windows = Movie("D:\\Films\\Film.avi", "Windows", "2000", "", "");
    EXPECT_FALSE(WriteNfoFile(missingFolder));
    EXPECT_FALSE(WriteNfoFile(empty));
    EXPECT_FALSE(WriteNfoFile(windows));
}

// A line break inside a value would split its element over several lines. Breaks and tabs
// therefore become a space, with \r\n counting as one break, and other control characters are
// dropped.
TEST_F(NfoFileTest, ValuesAreSingleLines)
{
    TempTree tree;
    tree.writeFile("Films/Film.avi", "video");
    // The title holds a CRLF, a tab, U+0001, the line separator U+2028 and DEL. The space after
    // \x01 also ends the hex escape, which would otherwise swallow any hex digits that follow.
    const int movie = Movie(tree.path("Films/Film.avi"), "Line one\r\nLine two\tand\x01 three\u2028four\x7f",
                            "2001\n", "12\r34", "5\x1b[0m6");
    ASSERT_TRUE(WriteNfoFile(movie));
    const QByteArray nfo = tree.readFile("Films/Film.nfo");
    EXPECT_TRUE(nfo.contains("\r\n  <title>Line one Line two and three four</title>\r\n")) << nfo.toStdString();
    // The trailing newline of the year turns into a space and stays, so values are cleaned but not
    // trimmed.
    EXPECT_TRUE(nfo.contains("\r\n  <year>2001 </year>\r\n")) << nfo.toStdString();
    EXPECT_TRUE(nfo.contains("\r\n  <uniqueid type=\"imdb\">tt12 34</uniqueid>\r\n")) << nfo.toStdString();
    // Only the escape character itself goes. The "[0m" after it is ordinary text and is kept.
    EXPECT_TRUE(nfo.contains("\r\n  <uniqueid type=\"tmdb\" default=\"true\">5[0m6</uniqueid>\r\n"))
        << nfo.toStdString();
    // One line end each for the declaration, the opening tag, title, year, two ids and the closing
    // tag makes 7. A higher count would mean that a value had brought in a line of its own.
    EXPECT_EQ(nfo.count("\n"), 7);
}

// Whatever a title holds, the file is well-formed XML to a strict reader,
// and the IMDb id has one "tt" however it was stored.
TEST_F(NfoFileTest, EveryFileIsWellFormedXmlAndTheImdbIdHasOnePrefix)
{
    struct Case { QString title; QString imdb; QString uniqueId; };
    // XML 1.0 forbids U+FFFE, U+FFFF, unpaired surrogates and the C0 controls other than tab, line
    // feed and carriage return, even as character references, so escaping cannot rescue them. The
    // last title mixes markup characters with unusual but permitted code points. Its id is a bare
    // "tt" with no digits, for which no imdb element is expected.
    const Case cases[] = {
        {QStringLiteral("Non\uFFFEcharacters\uFFFF"), QStringLiteral("0000004"), QStringLiteral("tt0000004")},
        {QStringLiteral("C0 \x01\x08\x0B\x0C\x1F and C1 \u0080\u009F"), QStringLiteral("tt0000004"), QStringLiteral("tt0000004")},
        {QString(QChar(0xD800)) + QStringLiteral("lone ") + QChar(0xDC00), QStringLiteral("TT1234567"), QStringLiteral("tt1234567")},
        {QStringLiteral("<&>\"' \U0001F600 \U0010FFFF \uFDD0"), QStringLiteral("tt"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imdb.toStdString());
        TempTree tree;
        tree.writeFile("Film.mkv", "video");
        // The fixture clears the store only between tests, so each round does it again and works
        // on a single record.
        Store() = MovieStore();
        ASSERT_TRUE(WriteNfoFile(Movie(tree.path("Film.mkv"), c.title, "2001", c.imdb, "42")));
        QXmlStreamReader xml(tree.readFile("Film.nfo"));
        QString uniqueId;
        // A parse error also makes atEnd() true. Malformed output therefore ends the loop instead
        // of hanging it, and the hasError() check below reports it.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"uniqueid"
                && xml.attributes().value(QStringLiteral("type")) == u"imdb")
                uniqueId = xml.readElementText();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(uniqueId, c.uniqueId);
    }
}

// The names beside the media may already be taken by anything a stranger
// put there: a link to a file elsewhere (existing or not yet), a folder, a
// FIFO. The NFO and the cover never go through them nor replace them; a
// regular file of that name is replaced, and no temporary file stays.
TEST_F(NfoFileTest, WritesBesideTheMediaGoOnlyOntoRegularFiles)
{
    // A small valid image is enough, since this test asks where the bytes land and not how the
    // picture looks.
    QImage image(8, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    const Picture cover(image);
    struct Case
    {
        const char* name;
        std::function<void(const TempTree& tree, const QString& path)> prepare;
        bool written;
    };
    // Builds a prepare step for a link to the given target. The returned lambda keeps just the
    // pointer, which is fine for string literals because they live as long as the program.
    auto linkTo = [](const char* outside) {
        return [outside](const TempTree& tree, const QString& path) {
            ASSERT_TRUE(QFile::link(tree.path(outside), path));
        };
    };
    // The two link cases differ in what a careless write would do: overwrite home/.profile in the
    // first, create home/new in the second. The last case leaves both names free, so an ordinary
    // first write is covered too.
    const Case cases[] = {
        {"link to a file outside", linkTo("home/.profile"), false},
        {"link to a missing file outside", linkTo("home/new"), false},
        {"folder", [](const TempTree&, const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, false},
        {"fifo", [](const TempTree&, const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path), 0644), 0); },
         false},
        {"regular file", [](const TempTree&, const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("old");
         }, true},
        {"nothing", [](const TempTree&, const QString&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.writeFile("home/.profile", "mine");
        tree.writeFile("Films/Film.mkv", "video");
        const int movie = Movie(tree.path("Films/Film.mkv"), "Film", "2001", "", "");
        // The NFO and the cover get the same obstacle, so one expected result serves both writers.
        for (const char* name : {"Films/Film.nfo", "Films/Film.jpg"})
            c.prepare(tree, tree.path(name));
        const QFileInfo before(tree.path("Films/Film.nfo"));

        EXPECT_EQ(WriteNfoFile(movie), c.written);
        EXPECT_EQ(SaveCoverBesideMedia(cover, tree.path("Films/Film.mkv")), c.written);

        // The home folder stands for everything outside the media folder. Its file must keep its
        // contents, the missing link target must not appear, and the listing must show no other
        // new entry.
        EXPECT_EQ(tree.readFile("home/.profile"), QByteArray("mine"));
        EXPECT_FALSE(QFileInfo::exists(tree.path("home/new")));
        EXPECT_EQ(EntriesOf(tree.path("home")), QStringList{".profile"});
        for (const char* name : {"Films/Film.nfo", "Films/Film.jpg"}) {
            const QFileInfo after(tree.path(name));
            EXPECT_EQ(after.isSymLink(), before.isSymLink()) << name;
            EXPECT_EQ(after.isDir(), before.isDir()) << name;
            // isFile() follows links, so a link to an existing file would pass as a regular file
            // without the isSymLink() test.
            EXPECT_EQ(after.isFile() && !after.isSymLink(), c.written || (before.isFile() && !before.isSymLink()))
                << name;
        }
        if (c.written) {
            EXPECT_TRUE(tree.readFile("Films/Film.nfo").contains("<title>Film</title>"));
            Picture read;
            EXPECT_TRUE(read.Load(tree.path("Films/Film.jpg")));
        }
        // The list is the same in every case: where writing is refused the obstacles hold the two
        // names, otherwise the new files do. A temporary file left by a successful or a refused
        // write would be a fourth entry.
        EXPECT_EQ(EntriesOf(tree.path("Films")), (QStringList{"Film.jpg", "Film.mkv", "Film.nfo"}));
    }
}

// The three encodings must decode to the same text, and the reader must refuse input that is too
// long, endless, blocking or absent.
TEST_F(NfoFileTest, ReadingTakesOnlyARegularFileUpToTheCap)
{
    TempTree tree;
    QByteArray utf16("\xFF\xFE");
    // Iterating over the literal also visits its terminating zero, which is skipped. The bytes are
    // copied in host order, so they agree with the FF FE mark on a little-endian machine.
    for (const char16_t c : u"<title>\u00C9t\u00E9</title>")
        if (c != 0)
            utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    tree.writeFile("utf16.nfo", utf16);
    tree.writeFile("utf8.nfo", "\xEF\xBB\xBF<title>\xC3\x89t\xC3\xA9</title>");
    tree.writeFile("latin1.nfo", "<title>\xC9t\xE9</title>");
    // The cap itself is still accepted and one byte more is refused. Spaces take one byte each in
    // UTF-8, so the text length equals the file size.
    tree.writeFile("full.nfo", QByteArray(kMaxNfoFileBytes, ' '));
    tree.writeFile("over.nfo", QByteArray(kMaxNfoFileBytes + 1, ' '));
    // Reading this link to its end would never finish, and opening a FIFO that has no writer
    // normally blocks. A reader that lets either through can hang the test rather than fail it.
    ASSERT_TRUE(QFile::link("/dev/zero", tree.path("zero.nfo")));
    ASSERT_EQ(mkfifo(QFile::encodeName(tree.path("fifo.nfo")), 0644), 0);
    struct Case
    {
        const char* name;
        bool read;
        qsizetype size;
    };
    // The size counts characters after decoding: 7 for the start tag, 3 for the title and 8 for
    // the end tag make 18. A byte order mark left in the text would make it 19.
    const Case cases[] = {{"utf16.nfo", true, 18}, {"utf8.nfo", true, 18},   {"latin1.nfo", true, 18},
                          {"full.nfo", true, kMaxNfoFileBytes}, {"over.nfo", false, 0}, {"zero.nfo", false, 0},
                          {"fifo.nfo", false, 0},  {"missing.nfo", false, 0}};
    for (const Case& c : cases) {
        // The text starts out non-empty to show that a failed read clears it and does not leave
        // the old contents to the caller.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(ReadNfoFile(tree.path(c.name), text), c.read) << c.name;
        EXPECT_EQ(text.size(), c.size) << c.name;
        if (c.size == 18) {
            EXPECT_EQ(GetNfoElement("title", text), QString::fromUtf8("\xC3\x89t\xC3\xA9")) << c.name;
        }
    }
}

// The reader searches text and is not an XML parser, so it also has to give a settled answer for
// broken input. An empty type accepts the first element of that name.
TEST_F(NfoFileTest, ElementReader)
{
    // The tmdb id comes first on purpose: asking for imdb has to step over it, and asking without
    // a type has to return it.
    const QString declared = "<?xml version=\"1.0\"?>\r\n<movie>\r\n  <title>Alien</title>\r\n"
                             "  <uniqueid type=\"tmdb\">348</uniqueid>\r\n  <uniqueid type=\"imdb\">tt0078748</uniqueid>\r\n"
                             "</movie>\r\n";
    struct Case
    {
        QString tag;
        QString text;
        QString type;
        QString value;
    };
    // An element runs from a start tag to the next end tag, and a start tag inside that span
    // becomes part of the value. With an unclosed imdb tag before a tmdb element, asking for tmdb
    // matches the span as a whole and returns the inner tag along with the 1. A start tag with no
    // end tag after it gives an empty value. Entities are decoded only when known and closed by a
    // semicolon, so "&amp&amp;&#x41;" becomes "&amp&A".
    const Case cases[] = {
        {"title", declared, "", "Alien"},
        {"title", "<title>First</title><x/>", "", "First"},        // an element at position 0 is found
        {"uniqueid", declared, "imdb", "tt0078748"},                 // skips the tmdb element
        {"uniqueid", declared, "tmdb", "348"},
        {"uniqueid", declared, "", "348"},
        {"uniqueid", declared, "tvdb", ""},
        {"title", "<titles>Many</titles><title>One</title>", "", "Many"}, // the name is a prefix
        {"title", "<title> spaced </title>", "", " spaced "},
        {"title", "<title>R&amp;D &#233;t&#xE9; &bogus;</title>", "", "R&D \u00E9t\u00E9 &bogus;"},
        {"title", "<title>no end", "", ""},
        // Start tags that are never closed, before and after a whole element.
        {"uniqueid", "<uniqueid type=\"imdb\"><uniqueid type=\"tmdb\">1</uniqueid>", "tmdb",
         "<uniqueid type=\"tmdb\">1"},
        {"uniqueid",
         "<uniqueid type=\"tmdb\">6</uniqueid><uniqueid type=\"imdb\"><uniqueid type=\"imdb\">7</uniqueid>", "imdb",
         "<uniqueid type=\"imdb\">7"},
        {"uniqueid", "<uniqueid type=\"imdb\"><uniqueid type=\"imdb\">2</uniqueid>", "imdb",
         "<uniqueid type=\"imdb\">2"},
        {"uniqueid", "<uniqueid><uniqueid type=\"tmdb\">3</uniqueid><uniqueid type=\"imdb\">", "imdb", ""},
        {"uniqueid", "<uniqueid type=\"imdb\">4</uniqueid><uniqueid type=\"tmdb\">", "tmdb", ""},
        {"uniqueid", "<uniqueid><uniqueid><uniqueid type=\"tmdb\">5</uniqueid>", "tmdb",
         "<uniqueid><uniqueid type=\"tmdb\">5"},
        {"id", "<id>1<id>2</id><id>", "", "1<id>2"},
        {"title", "<title>&&&&&&&&&&&&&&&&&&;</title>", "", "&&&&&&&&&&&&&&&&&&;"},
        {"title", "<title>&amp&amp;&#x41;</title>", "", "&amp&A"},
        {"plot", declared, "", ""},
        {"title", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNfoElement(c.tag, c.text, c.type), c.value) << c.text.toStdString();
}

TEST_F(NfoFileTest, CoverBesideMedia)
{
    struct Case
    {
        QString location;
        QString cover;
    };
    // The disc rules differ from those for the NFO: VIDEO_TS gives cover.jpg in the parent folder,
    // while BDMV gives BDMV.jpg next to that folder. The D:\mkv row shows that only the ending is
    // replaced, not an equal folder name.
    const Case cases[] = {
        {"D:\\Films\\Film.avi", "D:\\Films\\Film.jpg"},
        {"X:\\Film\\BDMV\\index.bdmv", "X:\\Film\\BDMV.jpg"},
        {"D:\\mkv\\Film.mkv", "D:\\mkv\\Film.jpg"},
        {"X:\\Film\\VIDEO_TS\\VIDEO_TS.IFO", "X:\\Film\\cover.jpg"},
        {"/x/Film/VIDEO_TS/VIDEO_TS.IFO", "/x/Film/cover.jpg"},
        {"/x/Film/BDMV/index.bdmv", "/x/Film/BDMV.jpg"},
        {"/x/a.b/Film", "/x/a.b/Film.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverPathBesideMedia(c.location), c.cover) << c.location.toStdString();

    TempTree tree;
    tree.writeFile("Film/VIDEO_TS/VIDEO_TS.IFO", "ifo");
    tree.writeFile("Films/Film.mkv", "video");
    QImage image(8, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    const Picture picture(image);
    ASSERT_TRUE(SaveCoverBesideMedia(picture, tree.path("Film/VIDEO_TS/VIDEO_TS.IFO")));
    ASSERT_TRUE(SaveCoverBesideMedia(picture, tree.path("Films/Film.mkv")));
    Picture read;
    ASSERT_TRUE(read.Load(tree.path("Film/cover.jpg")));
    // The dimensions are compared and not the pixels, because JPEG compression may change colours
    // slightly.
    EXPECT_EQ(read.GetSize(), QSize(8, 12));
    EXPECT_TRUE(QFile::exists(tree.path("Films/Film.jpg")));
    EXPECT_EQ(tree.readFile("Films/Film.mkv"), QByteArray("video"));
    // An empty location and a missing folder are both refused, as they are for the NFO.
    EXPECT_FALSE(SaveCoverBesideMedia(picture, QString()));
    EXPECT_FALSE(SaveCoverBesideMedia(picture, tree.path("Nowhere/Film.mkv")));
}

} // namespace
