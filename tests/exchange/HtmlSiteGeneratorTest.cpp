// The web-site generator over the small fixture collection with the shipped
// template sets: golden pages, a link check of every page, escaping of
// every stored text, personal data kept out unless asked for, the database
// copy beside the site or its failure reported, the marker rules at their
// edges, patch runs that rewrite only the movies from the patch start on,
// results-only runs,
// version-1 templates, a folder of the site that is a link and a full run
// that clears only the files the generator wrote.
#include "exchange/html/HtmlSiteGenerator.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "exchange/html/HtmlTemplateText.h"
#include "platform/JobSteps.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/exchange/support/HtmlSiteFixture.h"
#include "tests/exchange/support/SiteLinkCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdlib>

using namespace HtmlFixture;

namespace {

// A missing page reads as an empty string, the same as an empty one. A check that a page does not
// contain a text therefore also holds when the page is not there, so tests pair such checks with
// ones that need the page.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Makes the parent folders and replaces a file that is already there, so a test can plant a file
// anywhere in the temporary tree, in the site or beside it, before or after a run.
void WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion returns from this helper alone. The calling test is marked as failed but
    // goes on with its next line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString GoldenFolder(const QString& set)
{
    // The macro is a string literal joined at compile time, so golden pages are read from, and on
    // an update written to, the source tree rather than the build folder.
    return QStringLiteral(KIVO_SOURCE_DIR "/tests/exchange/golden/html/") + set;
}

// The fixture behind the generator tests: SetUp fills the store, Options gives paths inside the
// temporary tree, Run makes the site, and Page reads a page back for comparison. A test changes
// the store, the settings or an option between these steps, and may run several times over the
// same site.
class HtmlSiteGeneratorTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        BuildHtmlFixtureCollection();
        // The value 2 turns on both the IMDb or TMDb section and the user section. Star counts in
        // the page tests depend on it, as each section draws its own row.
        Settings().ShowRatings = 2;
        // The file the backup copies. Plain text is enough, since the tests look at whether the
        // copy is there and how large it is, and do not open it as a database.
        WriteText(DataFolder() + QStringLiteral("/kivo.dat"), QStringLiteral("database"));
    }

    // Options that are not set here keep the defaults of HtmlSiteOptions, which the tests rely on:
    // loans and locations, for example, stay unpublished until a test asks for them.
    HtmlSiteOptions Options(const QString& set = QStringLiteral("default")) const
    {
        HtmlSiteOptions o;
        o.templateFolder = ShippedTemplatesFolder() + u'/' + set;
        o.outputFolder = tree->path(QStringLiteral("site/HTML"));
        // The folder is derived from the site's own path: site/HTML gives site/HTML-backup, beside
        // the site and not below it. A test that moves the output folder has to derive this one
        // again.
        o.backupFolder = HtmlBackupFolderFor(o.outputFolder);
        o.databaseFile = DataFolder() + QStringLiteral("/kivo.dat");
        o.coversFolder = GetCoversFolder();
        o.actorsFolder = GetActorsFolder(GetDatabaseFolder());
        return o;
    }

    // An empty argument gives the site folder itself with a slash at its end, which the tests use
    // to remove or look for the whole site.
    QString Site(const QString& relative) const { return tree->path(QStringLiteral("site/HTML/") + relative); }
    QString Page(const QString& relative) const { return ReadText(Site(relative)); }

    // For runs that must succeed in full. Completion and error are checked apart because a run can
    // write the site and still report an error, as when the database copy fails. Tests that expect
    // an error call GenerateHtmlSite themselves.
    HtmlSiteResult Run(const HtmlSiteOptions& o)
    {
        HtmlSiteResult result = GenerateHtmlSite(o);
        EXPECT_TRUE(result.completed) << result.error.toStdString();
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result;
    }
};

TEST_F(HtmlSiteGeneratorTest, ShippedTemplateSetsGiveTheGoldenPages)
{
    // Setting the variable is enough, whatever its value, even an empty one. Such a run rewrites
    // the golden pages in the source tree from the current output, so the difference has to be
    // read before it is kept.
    const bool update = qEnvironmentVariableIsSet("KIVO_UPDATE_GOLDEN");
    for (const QString& set : {QStringLiteral("default"), QStringLiteral("plain")}) {
        // Both sets write to the same folder. Without the removal, pages left from the first set
        // could show up in the page list of the second.
        QDir(tree->path(QStringLiteral("site"))).removeRecursively();
        Run(Options(set));
        QStringList pages;
        for (const QString& file : SiteFiles(tree->path(QStringLiteral("site/HTML"))))
            if (file.endsWith(QLatin1String(".html")))
                pages << file;
        const QString golden = GoldenFolder(set);
        // The golden folder is emptied first, so a page that is no longer made also loses its
        // golden copy. The comparison below then reads back what was just written.
        if (update) {
            QDir(golden).removeRecursively();
            for (const QString& page : pages)
                WriteText(golden + u'/' + page, Page(page));
        }
        // The golden list is not filtered by extension while the site's list keeps just .html
        // files, so a file of another kind in the golden folder fails the comparison.
        QStringList expected;
        for (const QString& file : SiteFiles(golden))
            expected << file;
        // Comparing the names first reports a page that is missing on either side. The loop below
        // goes over the pages of the site alone and would not notice a golden page that was not
        // made.
        EXPECT_EQ(pages, expected) << set.toStdString();
        for (const QString& page : pages)
            EXPECT_EQ(Page(page), ReadText(golden + u'/' + page)) << (set + u'/' + page).toStdString();
    }
}

TEST_F(HtmlSiteGeneratorTest, EveryLocalLinkOfBothTemplateSetsLeadsToAFileOfTheSiteAndNoMarkerIsLeft)
{
    for (const QString& set : {QStringLiteral("default"), QStringLiteral("plain")}) {
        QDir(tree->path(QStringLiteral("site"))).removeRecursively();
        const HtmlSiteResult result = Run(Options(set));
        // The fixture has pages 1, 2, 4, 5, 6 and 7. Slot 3 is free, which makes six pages and not
        // seven.
        EXPECT_EQ(result.moviePagesWritten, 6);
        const QStringList problems = CheckSiteLinks(tree->path(QStringLiteral("site/HTML")));
        EXPECT_TRUE(problems.isEmpty()) << set.toStdString() << ":\n" << problems.join(u'\n').toStdString();
        // Every page is plain ASCII: characters from 160 up are entities.
        for (const QString& file : SiteFiles(tree->path(QStringLiteral("site/HTML"))))
            if (file.endsWith(QLatin1String(".html"))) {
                // The page is decoded and encoded again. A byte that is not valid UTF-8 becomes
                // the replacement character, which takes three bytes above 127, so it still fails
                // the check below.
                const QByteArray bytes = ReadText(Site(file)).toUtf8();
                // The cast matters where char is signed: the byte 0xC3 would compare as -61 and
                // pass as less than 128. The assertion ends the test at the first such byte
                // instead of reporting one failure for each.
                for (const char c : bytes)
                    ASSERT_TRUE(static_cast<unsigned char>(c) < 128) << file.toStdString();
                // Every marker of the shipped templates is filled or removed.
                static const QRegularExpression marker(QStringLiteral("#[A-Z][A-Z0-9_@]*#"));
                // The pattern wants a capital letter right after the first number sign. It finds
                // leftovers such as #TITLE# or #MOVIES_@_END#, but neither an entity such as
                // &#201; nor a link to #movies-e.
                const QRegularExpressionMatch left = marker.match(QString::fromUtf8(bytes));
                EXPECT_FALSE(left.hasMatch()) << file.toStdString() << ": " << left.captured().toStdString();
            }
    }
}

TEST_F(HtmlSiteGeneratorTest, StoredTextsAreEscapedAndPersonalDataStaysOutUnlessAsked)
{
    Run(Options());
    // Movie 1 carries markup in its title and plot. The checks look for the escaped form as well
    // as for the absence of the raw one, because absence alone would also hold if the text had
    // been dropped.
    const QString tom = Page(QStringLiteral("movies/1.html"));
    EXPECT_FALSE(tom.contains(QLatin1String("<script>")));
    EXPECT_TRUE(tom.contains(QLatin1String("&lt;script&gt;alert(1)&lt;/script&gt;<br/>Second line &amp; more")));
    EXPECT_TRUE(tom.contains(QLatin1String("Tom &amp; Jerry &lt;b&gt;&quot;Live&quot;&lt;/b&gt;")));
    EXPECT_FALSE(tom.contains(QLatin1String("<b>")));
    // A stored text that looks like a marker is not filled in later.
    EXPECT_TRUE(tom.contains(QLatin1String("Cat &amp; mouse &#35;TITLE&#35; &#35;LOCATION&#35;")));
    const QString index = Page(QStringLiteral("index.html"));
    // The emoji is one character outside the 16-bit range, stored as two UTF-16 units. It must
    // become the one entity 128512 (0x1F600); escaping unit by unit would write 55357 (0xD83D)
    // first, which names no character.
    EXPECT_TRUE(index.contains(QLatin1String("&#201;lan &#128512; Vital")));
    EXPECT_FALSE(index.contains(QLatin1String("&#55357;")));

    // With default options the borrower's name and the file path must not appear. The marker for
    // the loan label is checked too, since leaving out the value must also take out the row around
    // it.
    const QString zodiac = Page(QStringLiteral("movies/6.html"));
    EXPECT_FALSE(zodiac.contains(QLatin1String("Carl Secret")));
    EXPECT_FALSE(zodiac.contains(QLatin1String("/media/private")));
    EXPECT_FALSE(zodiac.contains(QLatin1String("#LOANED_TRANSLATION#")));
    // An unsafe person key names no photo and no link.
    EXPECT_FALSE(zodiac.contains(QLatin1String("evil")));
    // The person stays in the cast list by name. It is just the key that is refused, so the entry
    // loses its link and photo.
    EXPECT_TRUE(zodiac.contains(QLatin1String("Eve &lt;Il&gt;")));
    // A stored web address with a script scheme must not end up as the target of a link.
    const QString aliens = Page(QStringLiteral("movies/7.html"));
    EXPECT_FALSE(aliens.contains(QLatin1String("href=\"javascript")));

    // The database copy lies beside the site, not in it.
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("site/HTML-backup/kivo.dat"))).isFile());
    for (const QString& file : SiteFiles(tree->path(QStringLiteral("site/HTML"))))
        EXPECT_FALSE(file.endsWith(QLatin1String(".dat"))) << file.toStdString();

    // A second full run over the same site. The same page must now hold what the first run left
    // out, which shows that the two options decide and not the stored data.
    HtmlSiteOptions o = Options();
    o.publishLoans = true;
    o.publishLocations = true;
    Run(o);
    const QString published = Page(QStringLiteral("movies/6.html"));
    EXPECT_TRUE(published.contains(QLatin1String("Carl Secret")));
    EXPECT_TRUE(published.contains(QLatin1String("/media/private/zodiac.mkv")));
    EXPECT_FALSE(published.contains(QLatin1String("<video"))); // not an existing file
}

TEST_F(HtmlSiteGeneratorTest, MoviePageMarkersAtTheirEdges)
{
    Run(Options());
    const QString zodiac = Page(QStringLiteral("movies/6.html"));
    // IMDb 1075: 8 gold, 2 gray; no scores known.
    EXPECT_EQ(zodiac.count(QLatin1String("goldstar.png")), 8);
    // Two gray stars complete the IMDb row of ten. The other ten are the row of the user rating,
    // which is on the page because SetUp shows both sections.
    EXPECT_EQ(zodiac.count(QLatin1String("graystar.png")), 2 + 10);
    EXPECT_TRUE(zodiac.contains(QLatin1String("img/no-score.png\" alt=\"\"> --")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("img/no-audience-score.png\" alt=\"\"> --")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("<a href=\"https://www.youtube.com/watch?v=yNncHPl1UXg\"><img src=\"../img/youtube.png\" alt=\"link to trailer on YouTube\" /></a>")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("<a href=\"https://www.imdb.com/title/tt0443706\">")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("<a href=\"https://www.rottentomatoes.com/m/zodiac\">")));
    // The kind of key decides both the link and the photo's name: an IMDb key beginning with nm
    // leads to IMDb, while the person with a TMDb number gets a TMDb link and a photo whose name
    // begins with tmdb-.
    EXPECT_TRUE(zodiac.contains(QLatin1String("<a href=\"https://www.imdb.com/name/nm0000158\"><img src=\"../actors/nm0000158.jpg\"")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("<a href=\"https://www.themoviedb.org/person/12898\"><img src=\"../actors/tmdb-12898.jpg\"")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("Tim Allen (voice)</span><span class=\"character\">Woody")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("Inspector &lt;Toschi&gt;")));

    const QString aliens = Page(QStringLiteral("movies/7.html"));
    EXPECT_EQ(aliens.count(QLatin1String("orangestar.png")), 10);
    EXPECT_TRUE(aliens.contains(QLatin1String("img/fresh.png\" alt=\"\"> 87%")));
    EXPECT_TRUE(aliens.contains(QLatin1String("img/verified-hot.png\" alt=\"\"> 55%")));
    // Movie 7 is a TMDb movie, so the link and the label of the rating both change from IMDb to
    // TMDb.
    EXPECT_TRUE(aliens.contains(QLatin1String("<a href=\"https://www.themoviedb.org/movie/679\"><img src=\"../img/themoviedb.png\"")));
    EXPECT_TRUE(aliens.contains(QLatin1String("TMDb Rating:")));

    // Previous and next skip the free slot; the first and last point to themselves.
    const QString monkeys = Page(QStringLiteral("movies/4.html"));
    EXPECT_TRUE(monkeys.contains(QLatin1String("<a href=\"2.html\">&lsaquo;")));
    EXPECT_TRUE(monkeys.contains(QLatin1String("<a href=\"5.html\">Next")));
    EXPECT_TRUE(Page(QStringLiteral("movies/1.html")).contains(QLatin1String("<a href=\"1.html\">&lsaquo;")));
    EXPECT_TRUE(aliens.contains(QLatin1String("<a href=\"7.html\">Next")));
    // 3D side by side: "3D" behind the title in lists, not on its own page.
    EXPECT_TRUE(Page(QStringLiteral("index.html")).contains(QLatin1String("12 Monkeys&nbsp;3D")));
    // The title is followed at once by the span. A 3D mark between them, as in the lists, would
    // break this match.
    EXPECT_TRUE(monkeys.contains(QLatin1String("<h2>12 Monkeys <span")));
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("movies/3.html"))).exists());
}

TEST_F(HtmlSiteGeneratorTest, RatingsSettingChoosesTheSections)
{
    // The settings stand for: 0 the IMDb or TMDb rating, 1 the user rating, 2 both, 3 neither.
    // Each turn is a full run over the same site, so the page is also seen to lose a section it
    // had before.
    struct Case { int setting; bool imdb; bool user; };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{3, false, false}}) {
        Settings().ShowRatings = c.setting;
        Run(Options());
        const QString page = Page(QStringLiteral("movies/7.html"));
        // Either label counts as the first section, because the movie on this page shows its
        // rating as TMDb and not as IMDb.
        EXPECT_EQ(page.contains(QLatin1String("IMDb Rating:")) || page.contains(QLatin1String("TMDb Rating:")), c.imdb) << c.setting;
        EXPECT_EQ(page.contains(QLatin1String("User Rating:")), c.user) << c.setting;
    }
}

TEST_F(HtmlSiteGeneratorTest, IndexListsLettersYearsGenresAndCollections)
{
    Run(Options());
    const QString index = Page(QStringLiteral("index.html"));
    // Cuts one section out of the page, from its opening tag to the next closing tag, and gives an
    // empty string if there is none. The quote after the id keeps an id from matching a longer one
    // that begins the same way.
    const auto section = [&index](const QString& id) {
        const qsizetype at = index.indexOf(QStringLiteral("<section id=\"") + id + u'"');
        return at < 0 ? QString() : index.mid(at, index.indexOf(QLatin1String("</section>"), at) - at);
    };
    // The title begins with É and is filed under the plain letter E.
    EXPECT_TRUE(section(QStringLiteral("movies-e")).contains(QLatin1String("movies/2.html")));
    // A title that begins with a digit, here 12 Monkeys, goes to the section named 0, and movie 5
    // to the one for other beginnings.
    EXPECT_TRUE(section(QStringLiteral("movies-0")).contains(QLatin1String("movies/4.html")));
    EXPECT_TRUE(section(QStringLiteral("movies-other")).contains(QLatin1String("movies/5.html")));
    EXPECT_TRUE(section(QStringLiteral("movies-t")).contains(QLatin1String("movies/1.html")));
    EXPECT_TRUE(section(QStringLiteral("movies-b")).isEmpty()); // no movie starts with B
    // A letter without movies must lose its menu link along with its section, or the link would
    // lead nowhere.
    EXPECT_FALSE(index.contains(QLatin1String("href=\"#movies-b\"")));
    EXPECT_TRUE(section(QStringLiteral("movies-3d")).contains(QLatin1String("movies/4.html")));
    EXPECT_EQ(section(QStringLiteral("favorites")).count(QLatin1String("<li")), 2);
    EXPECT_EQ(section(QStringLiteral("latest")).count(QLatin1String("<li")), 3);
    EXPECT_TRUE(index.contains(QLatin1String("<a href=\"genres/crime.html\" class=\"button button-gray\">Crime</a>")));
    EXPECT_TRUE(index.contains(QLatin1String("<a href=\"years.html#2007\" class=\"button button-gray\">2007</a>")));
    // The search is case-sensitive: it finds a leftover marker such as #MOVIES_A_BEGIN# but not
    // the lowercase anchors such as #movies-e, which belong on the page.
    EXPECT_FALSE(index.contains(u'#' + QStringLiteral("MOVIES_")));

    const QString genre = Page(QStringLiteral("genres/tv-series.html"));
    EXPECT_TRUE(genre.contains(QLatin1String("../movies/5.html")));
    EXPECT_FALSE(genre.contains(QLatin1String("href=\"tv-series.html\" class=\"button\"")));
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("genres/genres.html"))).isFile());

    const QString years = Page(QStringLiteral("years.html"));
    const qsizetype y1995 = years.indexOf(QLatin1String("id=\"1995\""));
    ASSERT_GE(y1995, 0);
    // The search starts at the heading of the year. A missing movie gives -1, which is not greater
    // than the heading's position, so the check fails for it.
    EXPECT_GT(years.indexOf(QLatin1String("movies/4.html"), y1995), y1995);

    const QString collections = Page(QStringLiteral("collections/collections.html"));
    EXPECT_TRUE(collections.contains(QLatin1String("href=\"./000007.html\"")));
    // The letter c before the number keeps the cover of collection 7 apart from the cover of movie
    // 7, as both kinds lie in one folder.
    EXPECT_TRUE(collections.contains(QLatin1String("../covers/c000007.jpg")));
    EXPECT_TRUE(collections.contains(QLatin1String("Crime &amp; &lt;Time&gt;")));
    const QString collection = Page(QStringLiteral("collections/000007.html"));
    EXPECT_LT(collection.indexOf(QLatin1String("../movies/4.html")), collection.indexOf(QLatin1String("../movies/6.html")));
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("covers/000006.jpg"))).isFile());
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("covers/000004.jpg"))).exists()); // no cover of its own
}

TEST_F(HtmlSiteGeneratorTest, PatchRewritesOnlyTheMoviesFromThePatchStart)
{
    Run(Options());
    // Files are dated back to 2001 so that a rewrite shows in the modification time at once.
    // Comparing with the time of the first run could miss a rewrite that falls within the same
    // clock tick.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    for (const QString& file : SiteFiles(tree->path(QStringLiteral("site/HTML")))) {
        QFile f(Site(file));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The changed title shows further down that page 6 was made again from the store and did not
    // just get a new date.
    Store().title[Zodiac] = QStringLiteral("Zodiac (Director's Cut)");
    HtmlSiteOptions o = Options();
    o.patchMode = true;
    o.patchFrom = Zodiac;
    const HtmlSiteResult result = Run(o);
    // Of the six movies, the patch covers those from Zodiac on, pages 6 and 7.
    EXPECT_EQ(result.moviePagesWritten, 2);
    for (const int page : {1, 2, 4, 5})
        EXPECT_EQ(QFileInfo(Site(QStringLiteral("movies/%1.html").arg(page))).lastModified(), old) << page;
    for (const int page : {6, 7})
        EXPECT_GT(QFileInfo(Site(QStringLiteral("movies/%1.html").arg(page))).lastModified(), old) << page;
    EXPECT_TRUE(Page(QStringLiteral("movies/6.html")).contains(QLatin1String("Zodiac (Director&#39;s Cut)")));
    EXPECT_EQ(QFileInfo(Site(QStringLiteral("covers/000001.jpg"))).lastModified(), old);
    // The patch folder gathers the files of this run for a separate upload. An exact list is
    // compared, so an unchanged movie in it would fail.
    QStringList patchMovies = QDir(Site(QStringLiteral("patch/movies"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(patchMovies, (QStringList{QStringLiteral("6.html"), QStringLiteral("7.html")}));
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("patch/covers/000006.jpg"))).isFile());
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("patch/covers/000001.jpg"))).exists());
    // The index belongs to the patch although it is not a movie page, because it lists the changed
    // title. Genre pages are chosen one by one: crime is there and drama is not.
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("patch/index.html"))).isFile());
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("patch/genres/crime.html"))).isFile());
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("patch/genres/drama.html"))).exists());
    // The run reports where the next patch may start. After a finished patch this is the end of
    // the slots, so the next one begins with movies added later.
    EXPECT_EQ(result.nextPatchFrom, SlotCount);
    const QStringList problems = CheckSiteLinks(tree->path(QStringLiteral("site/HTML")));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(HtmlSiteGeneratorTest, ResultsOnlySiteLinksOnlyToItsOwnPages)
{
    HtmlSiteOptions o = Options();
    o.resultsOnly = true;
    o.patchMode = true; // never a patch of results
    // The order is chosen on purpose: Zodiac comes before Tom and Jerry although its slot is the
    // later one. Three rows with one repeated give two pages.
    o.resultRows = RowArray{Zodiac, TomJerry, Zodiac}; // a row twice is one page
    const HtmlSiteResult result = Run(o);
    EXPECT_EQ(result.moviePagesWritten, 2);
    // Only the results' years are offered.
    const QString years = Page(QStringLiteral("years.html"));
    EXPECT_TRUE(years.contains(QLatin1String("id=\"2007\"")));
    EXPECT_TRUE(years.contains(QLatin1String("id=\"1999\"")));
    // The years of the other movies must not appear anywhere in these two pages, neither as a
    // heading nor in a menu or a title.
    for (const char* other : {"1995", "2005", "1986"}) {
        EXPECT_FALSE(years.contains(QLatin1String(other))) << other;
        EXPECT_FALSE(Page(QStringLiteral("index.html")).contains(QLatin1String(other))) << other;
    }
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("patch"))).exists());
    // A collection page is also narrowed to the results: movie 4 is in the collection but not in
    // the results, and a link to it would lead to a page this run does not write.
    EXPECT_FALSE(Page(QStringLiteral("collections/000007.html")).contains(QLatin1String("movies/4.html")));
    // Previous and next follow the results' order.
    const QString zodiac = Page(QStringLiteral("movies/6.html"));
    // Zodiac is the first row, so its previous link points to itself. Its next link goes to page
    // 1, a lower number, which slot order would not give.
    EXPECT_TRUE(zodiac.contains(QLatin1String("<a href=\"6.html\">&lsaquo;")));
    EXPECT_TRUE(zodiac.contains(QLatin1String("<a href=\"1.html\">Next")));
    const QStringList problems = CheckSiteLinks(tree->path(QStringLiteral("site/HTML")));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// Years must be compared as whole values with blanks at the ends removed. Matching by beginning
// would list the year 19 under 1995 and 1999 too.
TEST_F(HtmlSiteGeneratorTest, AMovieIsListedUnderItsOwnYearOnly)
{
    // A stored year that begins another year's number, and one with blanks.
    Store().year[Untitled] = QStringLiteral("19");
    Store().year[Elan] = QStringLiteral(" 1995 ");
    Run(Options());
    const QString years = Page(QStringLiteral("years.html"));
    const auto section = [&](const char* year) {
        // The closing quote is part of the search, so looking for 19 does not stop at 1995 or
        // 1999. The section ends at the next closing list tag, which makes the checks below about
        // this year alone.
        const qsizetype begin = years.indexOf(QStringLiteral("id=\"%1\"").arg(QLatin1String(year)));
        const qsizetype end = years.indexOf(QLatin1String("</ul>"), begin);
        return begin < 0 || end < 0 ? QString() : years.mid(begin, end - begin);
    };
    EXPECT_TRUE(section("19").contains(QLatin1String("movies/5.html")));
    EXPECT_FALSE(section("1999").contains(QLatin1String("movies/5.html")));
    EXPECT_TRUE(section("1995").contains(QLatin1String("movies/2.html")));
    EXPECT_TRUE(section("1995").contains(QLatin1String("movies/4.html")));
}

TEST_F(HtmlSiteGeneratorTest, OnlyANamedCustomFieldHasARowOnTheMoviePage)
{
    Store().customField1[Elan] = QStringLiteral("Shelf 3");
    // The value is stored, but the field's name is set to an empty string below. The name alone
    // decides whether the row appears, so this text must stay off the page.
    Store().customField2[Elan] = QStringLiteral("never shown");
    Settings().CustomField1 = QStringLiteral("Location in the room");
    Settings().CustomField2 = QString();
    Run(Options());
    const QString page = Page(QStringLiteral("movies/2.html"));
    EXPECT_TRUE(page.contains(QLatin1String("Location in the room"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QLatin1String("Shelf 3")));
    EXPECT_FALSE(page.contains(QLatin1String("never shown")));
    // This would be the row of the unnamed field with nothing before the colon.
    EXPECT_FALSE(page.contains(QLatin1String("<th>:</th>")));
    EXPECT_FALSE(page.contains(QLatin1String("#CUSTOM_FIELD")));
}

TEST_F(HtmlSiteGeneratorTest, VersionOneTemplateLinksItsOwnExtension)
{
    const QString set = tree->path(QStringLiteral("templates/old"));
    // The index writes its links with .html although the set's files end in .htm, and the
    // generator has to change them to fit. The letter block also nests one marker in another: the
    // inner letter is filled first, so that for M the outer one becomes #MOVIES_M_BEGIN#.
    WriteText(set + QStringLiteral("/index.htm"),
              QStringLiteral("<html><body><a href=\"years.html\">y</a>#GENRES_BEGIN##GENRES##GENRES_END#\n"
                             "#LIST_TEMPLATE_START#<li><a href=\"#RELATIVE_PATH#movies/#INDEX#.html\">#TITLE#</a></li>#LIST_TEMPLATE_END#\n"
                             "#MOVIES_LETTER_TEMPLATE_BEGIN##MOVIES_#LETTER_UPPERCASE#_BEGIN#<ul id=\"movies-#LETTER_LOWERCASE#\"></ul>"
                             "#MOVIES_#LETTER_UPPERCASE#_END##MOVIES_LETTER_TEMPLATE_END#\n"
                             "#MOVIES_0_BEGIN#<ul id=\"movies-0\"></ul>#MOVIES_0_END#\n"
                             "#MOVIES_@_BEGIN#<ul id=\"movies-other\"></ul>#MOVIES_@_END#</body></html>"));
    // The two links depend on the movie. For 12 Monkeys they become ../index.htm#movies-0 and
    // 4.htm, since its title begins with a digit.
    WriteText(set + QStringLiteral("/movie.htm"),
              QStringLiteral("<a href=\"#LINK_CURRENT_LETTER#\">l</a><a href=\"#LINK_CURRENT_MOVIE#\">m</a>#TITLE#"));
    WriteText(set + QStringLiteral("/genre.htm"), QStringLiteral("<ul>#MOVIE_LIST#</ul>#GENRES_MENU#"));
    WriteText(set + QStringLiteral("/years.htm"),
              QStringLiteral("#YEARS_MENU##YEAR_SECTION_TEMPLATE_BEGIN#<ul id=\"#YEAR#\"></ul>#YEAR_SECTION_TEMPLATE_END#"));
    HtmlSiteOptions o = Options();
    o.templateFolder = set;
    // The index above has a list template and no thumbnail template, so the movies must be written
    // as list entries.
    o.useThumbnails = false;
    Run(o);
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("index.htm"))).isFile());
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("movies/4.htm"))).isFile());
    const QString index = Page(QStringLiteral("index.htm"));
    EXPECT_TRUE(index.contains(QLatin1String("href=\"years.htm\"")));
    EXPECT_TRUE(index.contains(QLatin1String("href=\"genres/crime.htm\"")));
    EXPECT_TRUE(index.contains(QLatin1String("href=\"movies/4.htm\"")));
    const QString monkeys = Page(QStringLiteral("movies/4.htm"));
    EXPECT_TRUE(monkeys.contains(QLatin1String("href=\"../index.htm#movies-0\"")));
    EXPECT_TRUE(monkeys.contains(QLatin1String("href=\"4.htm\"")));
    const QString years = Page(QStringLiteral("years.htm"));
    // The template holds an empty list with the year as its id. The generator finds it by that id
    // and puts the entries directly behind the opening tag, where this check expects them.
    EXPECT_TRUE(years.contains(QLatin1String("<ul id=\"1995\"><li><a href=\"movies/4.htm\">")));
    EXPECT_TRUE(Page(QStringLiteral("genres/drama.htm")).contains(QLatin1String("href=\"tv-series.htm\"")) == false);
    const QStringList problems = CheckSiteLinks(tree->path(QStringLiteral("site/HTML")));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(HtmlSiteGeneratorTest, BrokenTemplatesEndAndMissingIndexStopsBeforeWriting)
{
    // These templates open blocks that nothing closes. The test is that filling them comes to an
    // end and gives a page, rather than searching on for an end marker that is not there.
    const QString broken = tree->path(QStringLiteral("templates/broken"));
    WriteText(broken + QStringLiteral("/index.html"),
              QStringLiteral("#THUMBNAIL_TEMPLATE_START#<li>#TITLE#\n#MOVIES_A_BEGIN#<ul>#FAVORITES_START##MENU_LETTER_TEMPLATE_BEGIN##LETTER_UPPERCASE#"));
    WriteText(broken + QStringLiteral("/movie.html"), QStringLiteral("#TITLE##CAST_START#"));
    HtmlSiteOptions o = Options();
    o.templateFolder = broken;
    const HtmlSiteResult result = GenerateHtmlSite(o);
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("index.html"))).isFile());

    // The site of the first run is removed, so the last check can tell whether the second run
    // created anything.
    QDir(tree->path(QStringLiteral("site"))).removeRecursively();
    // This folder was not created, so there is no index template to read. The run must report that
    // before it makes the output folder.
    o.templateFolder = tree->path(QStringLiteral("templates/none"));
    const HtmlSiteResult none = GenerateHtmlSite(o);
    EXPECT_FALSE(none.completed);
    EXPECT_FALSE(none.error.isEmpty());
    EXPECT_FALSE(QFileInfo(Site(QString())).exists());
}

// An index template alone is not enough: the run has to end as failed with an error text, and not
// as a completed site whose index links to no movie pages.
TEST_F(HtmlSiteGeneratorTest, ATemplateSetWithoutAMoviePageFailsTheRun)
{
    const QString set = tree->path(QStringLiteral("templates/nomovie"));
    WriteText(set + QStringLiteral("/index.html"),
              QStringLiteral("<html><body>#TOTAL#</body></html>"));
    HtmlSiteOptions o = Options();
    o.templateFolder = set;
    const HtmlSiteResult result = GenerateHtmlSite(o);
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.moviePagesWritten, 0);
}

TEST_F(HtmlSiteGeneratorTest, AFullRunClearsItsOwnFilesAndKeepsTheUsersOwn)
{
    // The user's files: in a folder that holds no site yet, then beside and
    // inside a site made before.
    const QStringList own = {QStringLiteral(".htaccess"), QStringLiteral("CNAME"), QStringLiteral("robots.txt"),
                             QStringLiteral("about.html")};
    // The user's files are there before the first run. Lying in the folder must not be enough for
    // them to count as the generator's files. Each file holds its own name, so a lost or changed
    // one shows when it is read back.
    for (const QString& name : own)
        WriteText(Site(name), name);
    Run(Options());
    WriteText(Site(QStringLiteral("movies/notes.html")), QStringLiteral("mine"));
    WriteText(Site(QStringLiteral("covers/.hidden.jpg")), QStringLiteral("mine"));
    // A page of the first run whose movie is gone since is cleared.
    Store().title[Aliens].clear();
    // Clearing the title frees the slot, so this run writes no page 7. The old page disappears
    // only if the run clears what the earlier one recorded.
    Run(Options());
    for (const QString& name : own)
        EXPECT_EQ(Page(name), name) << name.toStdString();
    EXPECT_EQ(Page(QStringLiteral("movies/notes.html")), QStringLiteral("mine"));
    EXPECT_EQ(Page(QStringLiteral("covers/.hidden.jpg")), QStringLiteral("mine"));
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("movies/7.html"))).exists());
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("movies/6.html"))).isFile());

    // A patch run keeps the list whole: the next full run still clears
    // the pages of the first.
    HtmlSiteOptions patch = Options();
    patch.patchMode = true;
    patch.patchFrom = Zodiac;
    Run(patch);
    // Page 4 was written by a full run and lies before the patch start. It can be cleared below
    // only if the patch run kept its entry in the list instead of writing a list of its own pages
    // alone.
    Store().title[Monkeys].clear();
    Run(Options());
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("movies/4.html"))).exists());
    EXPECT_EQ(Page(QStringLiteral("robots.txt")), QStringLiteral("robots.txt"));

    // A list naming paths outside the site or through a link removes nothing there.
    const QString outside = tree->path(QStringLiteral("site/outside.txt"));
    // This file lies one folder above the site, at the place that the first and third entries of
    // the list below resolve to. The second entry is an absolute path.
    WriteText(outside, QStringLiteral("keep"));
    WriteText(Site(QStringLiteral(".kivo-site-files")), QStringLiteral("../outside.txt\n/etc/hostname\nmovies/../../outside.txt\n"));
    Run(Options());
    EXPECT_EQ(ReadText(outside), QStringLiteral("keep"));

    // A site from before the list: a patch run takes the generator's own
    // pages and pictures into it, so the next full run clears them.
    ASSERT_TRUE(QFile::remove(Site(QStringLiteral(".kivo-site-files"))));
    // The Aliens slot was emptied above, so this patch writes no movie page. Page 6 can then come
    // into the new list only because the run recognises it as a generated page already lying
    // there.
    patch.patchFrom = Aliens;
    Run(patch);
    Store().title[Zodiac].clear();
    Run(Options());
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("movies/6.html"))).exists());
    EXPECT_EQ(Page(QStringLiteral("robots.txt")), QStringLiteral("robots.txt"));
    EXPECT_EQ(Page(QStringLiteral("covers/.hidden.jpg")), QStringLiteral("mine"));
}

// Several of these names come close to generated ones without being one: covers/0001.jpg has four
// digits instead of six, movies/07.html has a leading zero, and collections/7.html lacks the
// padding of 000007.html. Recognition has to match the exact form of a name, not just its folder.
TEST_F(HtmlSiteGeneratorTest, AnOlderSiteOrAPlantedListLosesOnlyTheGeneratorsOwnRegularFiles)
{
    // The user's own files in every folder of the site, pictures and pages
    // among them, and generated names that are links to files outside.
    const QStringList own = {QStringLiteral("img/me.png"), QStringLiteral("covers/holiday.jpg"),
                             QStringLiteral("covers/0001.jpg"), QStringLiteral("movies/notes.html"),
                             QStringLiteral("movies/07.html"), QStringLiteral("genres/mine.html"),
                             QStringLiteral("collections/7.html"), QStringLiteral("actors/me at home.jpg"),
                             QStringLiteral("actors/holiday.jpg"),
                             QStringLiteral("patch/movies/notes.html"), QStringLiteral("patch/covers/holiday.jpg"),
                             QStringLiteral("about.html"), QStringLiteral("my.css")};
    const QString outside = tree->path(QStringLiteral("outside.jpg"));
    // These names do have the generated form, but they are links. Neither clearing nor writing may
    // remove or follow them, so both the links and the file they point to are checked after the
    // runs.
    const QStringList links = {QStringLiteral("covers/000099.jpg"), QStringLiteral("movies/99.html")};
    struct Case { const char* name; QString list; };
    // A null list means that no list file is written at all. The other case names the user's
    // files, the links, one real page and two paths that lead out of the site.
    const Case cases[] = {
        {"a site from before the list", QString()},
        {"a planted list", own.join(u'\n') + u'\n' + links.join(u'\n')
                               + QStringLiteral("\nmovies/7.html\n../outside.jpg\ncovers/../../outside.jpg\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty site, and the title is set again because the previous
        // case cleared it.
        QDir(Site(QString())).removeRecursively();
        Store().title[Aliens] = QStringLiteral("Aliens");
        HtmlSiteOptions patch = Options();
        // A patch run is used so that the site also has its patch folder, whose files are subject
        // to the same rules.
        patch.patchMode = true;
        Run(patch);
        ASSERT_TRUE(QFile::remove(Site(QStringLiteral(".kivo-site-files"))));
        // Null and empty differ here: null leaves the site without a list, while an empty string
        // would write an empty list file.
        if (!c.list.isNull())
            WriteText(Site(QStringLiteral(".kivo-site-files")), c.list);
        for (const QString& name : own)
            WriteText(Site(name), name);
        WriteText(outside, QStringLiteral("outside"));
        for (const QString& name : links)
            ASSERT_TRUE(QFile::link(outside, Site(name))) << name.toStdString();
        // Makes sure that the page exists now, since its absence after the runs would otherwise
        // prove nothing.
        ASSERT_TRUE(QFileInfo(Site(QStringLiteral("movies/7.html"))).isFile());

        // A full run and a patch run over it: the movie gone since loses its page.
        Store().title[Aliens].clear();
        Run(Options());
        Run(patch);
        for (const QString& name : own)
            EXPECT_EQ(Page(name), name) << name.toStdString();
        for (const QString& name : links)
            EXPECT_TRUE(QFileInfo(Site(name)).isSymLink()) << name.toStdString();
        EXPECT_EQ(ReadText(outside), QStringLiteral("outside"));
        EXPECT_FALSE(QFileInfo::exists(Site(QStringLiteral("movies/7.html"))));
        // The user's picture lies in the same folder as the generator's own. Keeping the one must
        // not cost the site the other.
        EXPECT_TRUE(QFileInfo(Site(QStringLiteral("img/no-image.png"))).isFile());
    }
}

// Every page, picture and copy of a run reaches the disk before it takes
// its name, and a kill may land inside any of those writes: the killed run
// leaves at most its own hidden partial files, never touches the user's, and
// the next run (a new start of the program) removes the partial files and
// makes the site that an uninterrupted run makes.
TEST_F(HtmlSiteGeneratorTest, AKillAtAnyStepOfARunLeavesTheUsersFilesAndTheNextRunMakesTheSiteWhole)
{
    HtmlSiteOptions patch = Options();
    patch.patchMode = true;
    patch.patchFrom = Zodiac;
    // The run that is killed, and the run after it: this test program
    // started again on the site the first made, over the same fixture
    // collection.
    const QByteArray childSite = qgetenv("KIVO_TEST_SITE_KILLED_RUN");
    // The test plays two parts. Started with this variable it is the child: it makes one run on
    // the parent's site and exits here. Without the exit it would go on to the parent's part and
    // start children of its own.
    if (!childSite.isEmpty()) {
        HtmlSiteOptions o = qEnvironmentVariable("KIVO_TEST_SITE_PATCH") == u"1" ? patch : Options();
        // The child has its own fixture tree from SetUp, but writes into the site of the parent.
        // The backup folder is derived again so that it lies beside that site.
        o.outputFolder = QString::fromUtf8(childSite);
        o.backupFolder = HtmlBackupFolderFor(o.outputFolder);
        // The same change that prepare makes in the parent. Both need the same collection, as the
        // child builds its own from the fixture.
        Store().title[Aliens].clear();
        // Called directly before the run, so that counting starts with the generator's steps. The
        // step number to be killed at then means the same in each child.
        WatchJobStepsFromEnvironment();
        // Leaves at once, without destructors or the fixture's clean-up, and hands the outcome to
        // the parent as the exit code: 0 for a completed run, 1 otherwise.
        std::_Exit(GenerateHtmlSite(o).completed ? 0 : 1);
    }

    const QStringList own = {QStringLiteral("img/me.png"), QStringLiteral("covers/holiday.jpg"),
                             QStringLiteral("movies/notes.html"), QStringLiteral("patch/covers/holiday.jpg"),
                             QStringLiteral("robots.txt")};
    // Gives each child the same start: a patch site with pages 6 and 7, the user's files added,
    // then Aliens removed from the store. The child's run thus has both pages to write and an old
    // page 7 to clear.
    const auto prepare = [&] {
        QDir(Site(QString())).removeRecursively();
        Store().title[Aliens] = QStringLiteral("Aliens");
        Run(patch);
        for (const QString& name : own)
            WriteText(Site(name), name);
        Store().title[Aliens].clear();
    };
    // The exit code of a whole run; -1 for a run ended by SIGKILL.
    const auto runChild = [&](bool patchRun, const QString& name = QString(), const QString& value = QString()) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVO_TEST_SITE_KILLED_RUN"), Site(QString()));
        environment.insert(QStringLiteral("KIVO_TEST_SITE_PATCH"), patchRun ? QStringLiteral("1") : QStringLiteral("0"));
        // The child's own temporary files go into the parent's tree. A killed child cannot remove
        // them itself, so they go when that tree does.
        environment.insert(QStringLiteral("TMPDIR"), tree->path());
        // Both step variables are taken out first, so that a value in the parent's own environment
        // cannot log or kill a child that is meant to run through. The one that is wanted is added
        // after that.
        environment.remove(QStringLiteral("KIVO_JOB_STEP_LOG"));
        environment.remove(QStringLiteral("KIVO_KILL_AT_STEP"));
        if (!name.isEmpty())
            environment.insert(name, value);
        child.setProcessEnvironment(environment);
        // Starts this same program with a filter for the running test. The test's name is taken
        // from the framework, while the fixture's name is written out and has to follow if the
        // class is renamed.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=HtmlSiteGeneratorTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name()});
        EXPECT_TRUE(child.waitForFinished(120000));
        // On Unix a process ended by a signal is reported as a crash with the signal's number as
        // exit code. Comparing it with SIGKILL tells the planned kill from a real crash, which
        // gives -2 and matches neither expected value.
        const bool killed = child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL;
        return killed ? -1 : child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
    };
    // Every file of the site with its bytes; hidden partial files by name.
    const auto snapshot = [&] {
        QMap<QString, QByteArray> files;
        // Without the flag for hidden files, the list of the site's files and the partial files
        // would be missing here, and those are what the comparison is about.
        QDirIterator it(Site(QString()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // Keys are relative paths and values are the bytes, so comparing two snapshots
            // compares names and contents together. A file that cannot be opened gets a question
            // mark instead of being left out.
            files.insert(QDir(Site(QString())).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
        }
        return files;
    };
    // The user's files of this test have no dot names, so a hidden file other than the list must
    // come from a run.
    const auto partialFiles = [&] {
        QStringList partial;
        for (const QString& relative : snapshot().keys()) {
            const QString name = QFileInfo(relative).fileName();
            if (name.startsWith(u'.') && name != QLatin1String(".kivo-site-files"))
                partial << relative;
        }
        return partial;
    };
    for (const bool patchRun : {false, true}) {
        SCOPED_TRACE(patchRun ? "patch run" : "full run");
        // Count the run's steps over the site it will meet, and keep the
        // site it makes.
        prepare();
        const QString log = tree->path(QStringLiteral("steps.log"));
        // Both passes use the same log name. Removing the log keeps the steps of the full run out
        // of the count for the patch run.
        QFile::remove(log);
        ASSERT_EQ(runChild(patchRun, QStringLiteral("KIVO_JOB_STEP_LOG"), log), 0);
        // The log has one line for each step, so its length is the number of kills to try and line
        // n describes step n.
        const QStringList steps = ReadText(log).split(u'\n', Qt::SkipEmptyParts);
        // Guards the loop below: with an empty log it would try no kill and the test would pass
        // without checking anything.
        ASSERT_GT(steps.size(), 5);
        // A kill lands inside page writes too, not only between them.
        ASSERT_TRUE(steps.contains(QStringLiteral("replacement written beside its target")));
        // The result of an uninterrupted run, kept for a byte comparison after each kill. This
        // needs output that is the same on each run, so a page that showed the current time would
        // fail here.
        const QMap<QString, QByteArray> whole = snapshot();
        // (The patch run's site began as a patch alone: its earlier pages
        // were never made.)
        if (!patchRun) {
            ASSERT_EQ(CheckSiteLinks(Site(QString())), QStringList());
        }

        // Steps count from 1, list entries from 0. Each turn starts two children, one killed and
        // one whole, so the time of this test grows with the number of steps.
        for (int step = 1; step <= steps.size(); ++step) {
            SCOPED_TRACE(QStringLiteral("killed at step %1 (%2)").arg(step).arg(steps[step - 1]).toStdString());
            prepare();
            // The result -1 also proves that the step was reached. A run that finished before its
            // kill would give 0 and fail.
            EXPECT_EQ(runChild(patchRun, QStringLiteral("KIVO_KILL_AT_STEP"), QString::number(step)), -1);
            for (const QString& name : own)
                EXPECT_EQ(Page(name), name) << name.toStdString();
            for (const QString& partial : partialFiles()) {
                const QString name = QFileInfo(partial).fileName();
                EXPECT_TRUE(name.startsWith(QLatin1String(".kivo-write-")) || name.startsWith(QLatin1String(".kivo-copy-")))
                    << partial.toStdString();
            }
            // The next start's run.
            EXPECT_EQ(runChild(patchRun), 0);
            // The second child has no kill set. It must remove what the first left behind and
            // arrive at the same files and bytes as the uninterrupted run.
            EXPECT_EQ(partialFiles(), QStringList());
            EXPECT_EQ(snapshot(), whole);
        }
    }
}

TEST_F(HtmlSiteGeneratorTest, ABackupAskedForIsMadeOrItsFailureReported)
{
    // A database beyond the size of any site file is still copied.
    {
        // The inner block closes the database file before the run copies it.
        QFile database(DataFolder() + QStringLiteral("/kivo.dat"));
        ASSERT_TRUE(database.open(QIODevice::ReadWrite));
        ASSERT_TRUE(database.resize(qint64(65) * 1024 * 1024));
    }
    HtmlSiteOptions o = Options();
    Run(o);
    EXPECT_EQ(QFileInfo(tree->path(QStringLiteral("site/HTML-backup/kivo.dat"))).size(), qint64(65) * 1024 * 1024);
    // Back to a few bytes, so that the runs below do not deal with the large file again.
    WriteText(DataFolder() + QStringLiteral("/kivo.dat"), QStringLiteral("database"));

    // The backup folder is a file, a link, or inside the site: the site is
    // written, the copy is not, and the run says so.
    const QString elsewhere = tree->path(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    WriteText(tree->path(QStringLiteral("a-file")), QStringLiteral("x"));
    ASSERT_TRUE(QFile::link(elsewhere, tree->path(QStringLiteral("a-link"))));
    // The folder inside the site is refused because a copy there would be uploaded along with the
    // pages.
    for (const QString& backup : {tree->path(QStringLiteral("a-file")), tree->path(QStringLiteral("a-link")), Site(QStringLiteral("backup"))}) {
        o.backupFolder = backup;
        // Called directly, since Run would count the expected error as a failure.
        const HtmlSiteResult result = GenerateHtmlSite(o);
        EXPECT_FALSE(result.error.isEmpty()) << backup.toStdString();
        EXPECT_TRUE(QFileInfo(Site(QStringLiteral("index.html"))).isFile());
        EXPECT_FALSE(QFileInfo(backup + QStringLiteral("/kivo.dat")).exists()) << backup.toStdString();
    }
    // Shows that nothing was written through the link into the folder behind it.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(HtmlSiteGeneratorTest, AFolderOfTheSiteThatIsALinkStopsTheRun)
{
    const QString elsewhere = tree->path(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    WriteText(elsewhere + QStringLiteral("/keep.txt"), QStringLiteral("keep"));
    // The site folder must exist before the link can be placed in it.
    QDir().mkpath(Site(QString()));
    ASSERT_TRUE(QFile::link(elsewhere, Site(QStringLiteral("movies"))));
    const HtmlSiteResult result = GenerateHtmlSite(Options());
    EXPECT_FALSE(result.completed);
    // The exact listing covers both directions: the run neither cleared the folder behind the link
    // nor wrote pages into it.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

TEST_F(HtmlSiteGeneratorTest, EveryOptionOffStillWritesIndexMoviePagesAndCovers)
{
    HtmlSiteOptions o = Options();
    // Switches off the optional parts in three chains. What remains is the least a run makes: the
    // index, a page for each movie and the covers.
    o.useThumbnails = o.addYearToTitle = o.includeLatestAdditions = o.includeAllMovies = o.includeFavorites = false;
    o.includeGenres = o.include3D = o.includeYears = o.includeCollections = o.showCastPhotos = false;
    o.includePlayer = o.includeTomatometer = o.resizeCovers = o.createBackup = false;
    const HtmlSiteResult result = Run(o);
    EXPECT_EQ(result.moviePagesWritten, 6);
    const QString index = Page(QStringLiteral("index.html"));
    // The last two entries are the tails of markers. They catch a block that was switched off but
    // left its opening marker on the page.
    for (const char* gone : {"id=\"latest\"", "id=\"favorites\"", "id=\"all\"", "id=\"genres\"", "id=\"years\"",
                             "collections/collections.html", "id=\"movies-3d\"", "_BEGIN#", "_START#"})
        EXPECT_FALSE(index.contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("covers/000001.jpg"))).isFile());
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("years.html"))).exists());
    // Options still names a backup folder. With createBackup off, the folder itself must not be
    // made either.
    EXPECT_FALSE(QFileInfo(tree->path(QStringLiteral("site/HTML-backup"))).exists());
    EXPECT_FALSE(Page(QStringLiteral("movies/6.html")).contains(QLatin1String("Tomatometer")));
    const QStringList problems = CheckSiteLinks(tree->path(QStringLiteral("site/HTML")));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_F(HtmlSiteGeneratorTest, TheStopFlagEndsTheRunEarly)
{
    // The flag is set before the run starts, so the outcome does not depend on timing: the first
    // look at it ends the run.
    std::atomic<bool> stop{true};
    HtmlSiteProgress progress;
    QStringList statuses;
    progress.status = [&](const QString& text) { statuses << text; };
    // The progress object holds a pointer to the flag and its callback a reference to the list, so
    // both have to live until the call returns.
    progress.stop = &stop;
    const HtmlSiteResult result = GenerateHtmlSite(Options(), progress);
    // A stopped run is neither completed nor given a final status, so a caller can tell it from a
    // site that was finished.
    EXPECT_TRUE(result.aborted);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.moviePagesWritten, 0);
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("index.html"))).exists());
    EXPECT_FALSE(statuses.contains(QStringLiteral("Done.")));
}

TEST_F(HtmlSiteGeneratorTest, APageThatIsALinkIsNotWrittenThrough)
{
    Run(Options());
    const QString outside = tree->path(QStringLiteral("outside.txt"));
    WriteText(outside, QStringLiteral("keep"));
    ASSERT_TRUE(QFile::remove(Site(QStringLiteral("movies/1.html"))));
    // The page is replaced by a link under the same name. Opening it for writing in the ordinary
    // way would follow the link and overwrite the file outside.
    ASSERT_TRUE(QFile::link(outside, Site(QStringLiteral("movies/1.html"))));
    HtmlSiteOptions o = Options();
    o.patchMode = true;
    // Starting the patch at the first slot brings movie 1 into it, so the run has to deal with the
    // link.
    o.patchFrom = 0;
    const HtmlSiteResult result = GenerateHtmlSite(o);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(ReadText(outside), QStringLiteral("keep"));
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("movies/1.html"))).isSymLink());
    // The copy in the patch folder has a path of its own that is no link, so it is still written.
    // One refused page is reported without ending the run.
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("patch/movies/1.html"))).isFile());
}

TEST_F(HtmlSiteGeneratorTest, AFreeSlotGetsNoPageButItsCastPhotosAreCopiedAndPicturesAreScaled)
{
    // The cast is stored as text with the number of a person, here person 1. Zodiac is reduced to
    // person 0 below, so that this photo is not copied on behalf of its page.
    Store().cast[Free] = QString::number(1); // Tim Allen, only here
    Store().cast[Zodiac] = QString::number(0);
    Run(Options());
    EXPECT_FALSE(QFileInfo(Site(QStringLiteral("movies/3.html"))).exists());
    EXPECT_FALSE(Page(QStringLiteral("index.html")).contains(QLatin1String("movies/3.html")));
    EXPECT_TRUE(QFileInfo(Site(QStringLiteral("actors/tmdb-12898.jpg"))).isFile());
    // Photos are scaled to a height of 100.
    EXPECT_EQ(QImage(Site(QStringLiteral("actors/nm0000158.jpg"))).height(), 100);
    const QImage cover(Site(QStringLiteral("covers/000001.jpg")));
    EXPECT_EQ(cover.height(), 350);
    // The width follows from the height of 350: 300 * 350 / 450 = 233.3, which is cut to 233.
    EXPECT_EQ(cover.width(), 233); // 300 x 450 kept in proportion
}

TEST_F(HtmlSiteGeneratorTest, TemplateSetsAreListedByName)
{
    // A folder counts as a template set if it holds index.html or index.htm. The folder named
    // empty has neither and must not be listed.
    const QString folder = tree->path(QStringLiteral("templates"));
    WriteText(folder + QStringLiteral("/b/index.html"), QStringLiteral("x"));
    WriteText(folder + QStringLiteral("/A/index.htm"), QStringLiteral("x"));
    QDir().mkpath(folder + QStringLiteral("/empty"));
    EXPECT_EQ(ListTemplateSets(folder), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(ListTemplateSets(ShippedTemplatesFolder()), (QStringList{QStringLiteral("default"), QStringLiteral("plain")}));
}

} // namespace
