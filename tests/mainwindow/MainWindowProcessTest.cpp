// Starts the real catalogue program on a data folder holding two databases
// made here, drives its main window through the test script hook (list the
// rows, sort, switch the database, close) and checks what it wrote.
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/media/support/MediaClips.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Utf16Text.h"

#include "platform/picture/JpegCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString KivoProgram()
{
    return qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/kivo-scripted");
}

// True when the file's bytes hold the text, in UTF-16 or UTF-8.
bool HoldsText(const QByteArray& bytes, const QString& text)
{
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes.contains(utf16) || bytes.contains(text.toUtf8());
}

// The title cells (second column) of a rows file.
QStringList TitlesOf(const QByteArray& rows)
{
    QStringList titles;
    for (const QString& line : QString::fromUtf8(rows).split(u'\n', Qt::SkipEmptyParts))
        titles << line.split(u'\t').value(1);
    return titles;
}

// The settings sections that point the web sources at the loopback fixture
// sites, TheMovieDb the current source, pictures and cast photos imported.
QString WebSourcesOfFixtureSites(const WebTestEnvironment& web)
{
    return QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\nTmdbApi = \"%1\"\r\n"
                          "TmdbApiKey = \"%2\"\r\nImdbSite = \"%3\"\r\nRottenTomatoesSite = \"%4\"\r\n"
                          "[ScraperOptions]\r\nCurrentScraper = 0\r\nImportTomatoMeter = 0\r\nUseIMDbRatings = 0\r\n"
                          "ImportIMDbExclusives = 0\r\nImportActorPhotos = 1\r\nImportBackdrops = 1\r\n"
                          "ImportCollections = 1\r\nImportPosters = 1\r\n")
        .arg(web.url("themoviedb.localhost", ""), QString::fromLatin1(WebTestEnvironment::TmdbKey),
             web.url("imdb.localhost", ""), web.url("reviews.localhost", ""));
}

QByteArray ReadClip(const char* name)
{
    QFile clip(MediaClip(name));
    return clip.open(QIODevice::ReadOnly) ? clip.readAll() : QByteArray();
}

class MainWindowProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(KivoProgram())) << "build the kivo program first";
        env = PrivateHomeEnvironment(tree);
        QDir().mkpath(tree.path(QStringLiteral("out")));
    }

    QString out(const QString& name) const { return tree.path(QStringLiteral("out/") + name); }

    // The shared fixture collection, listed by title without collection rows.
    void writeFixtureDataFolder()
    {
        WriteFixtureCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")));
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                       Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                                   "[Settings]\r\nShowCollections = 0\r\nShowReservedPositions = 0\r\n"
                                                   "SortColumn = 1\r\nSortDirection = 0\r\nUseLastSort = 1\r\n")));
    }

    // Runs the program with the script until it ends by itself.
    void runScript(const QStringList& lines)
    {
        tree.writeFile(QStringLiteral("script.txt"), lines.join(u'\n').toUtf8());
        env.insert(QStringLiteral("KIVO_TEST_SCRIPT"), tree.path(QStringLiteral("script.txt")));
        QProcess kivo;
        kivo.setProcessEnvironment(env);
        kivo.setProgram(KivoProgram());
        kivo.start();
        ASSERT_TRUE(kivo.waitForStarted(10000));
        ASSERT_TRUE(kivo.waitForFinished(90000)) << "the script's close did not end the program";
        EXPECT_EQ(kivo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kivo.exitCode(), 0) << kivo.readAllStandardError().toStdString();
    }

    // The small collection with the web lookup of Hard Disk off.
    void writeHardDiskDataFolder(const QVector<FixtureMovie>& movies)
    {
        WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")), movies);
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                       Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                                   "[Settings]\r\nSortColumn = 1\r\nSortDirection = 0\r\n"
                                                   "UseLastSort = 1\r\nBrowseQueryIMDB = 0\r\n")));
    }

    // Hard Disk: the button of its dialog on the folder, then Exit; the
    // rows, the window title and the messages shown are written to output
    // files ("title-" and "messages-" before the rows file's name), then the
    // program is closed. `first` lines run before the command.
    void runHardDisk(const QString& folder, int button, const QString& rowsFile, const QStringList& first = {})
    {
        runScript(QStringList{QStringLiteral("harddisk ") + tree.path(folder)} + first
                  + QStringList{QStringLiteral("command 32789"), // its dialog takes the next lines
                                QStringLiteral("press %1").arg(button), QStringLiteral("press 12988"),
                                QStringLiteral("rows ") + out(rowsFile),
                                QStringLiteral("title ") + out(QStringLiteral("title-") + rowsFile),
                                QStringLiteral("messages ") + out(QStringLiteral("messages-") + rowsFile),
                                QStringLiteral("close")});
    }

    TempTree tree;
    QProcessEnvironment env;
};

TEST_F(MainWindowProcess, ListsSortsSwitchesAndWritesWhatItShould)
{
    const QString first = tree.path(QStringLiteral("data/KIVO/kivo.dat"));
    const QString second = tree.path(QStringLiteral("data/KIVO/Databases/Second/kivo.dat"));
    WriteCollectionFile(first, SmallCollection());
    WriteCollectionFile(second, {{QStringLiteral("Paddington"), QStringLiteral("2014"), QString(), QString()},
                                 {QStringLiteral("Moana"), QStringLiteral("2016"), QString(), QString()}});
    const QByteArray firstBytes = tree.readFile(QStringLiteral("data/KIVO/kivo.dat"));
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4));
    {
        QFile file(first);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(old, QFileDevice::FileModificationTime);
    }
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                               "[Settings]\r\nDatabases = \"*|Second\"\r\nCurrentDatabase = 0\r\n"
                                               "SortColumn = 1\r\nSortDirection = 0\r\nUseLastSort = 1\r\n")));

    runScript({
        QStringLiteral("rows ") + out(QStringLiteral("loaded.txt")),
        QStringLiteral("title ") + out(QStringLiteral("loaded-title.txt")),
        QStringLiteral("sort 2"),
        QStringLiteral("rows ") + out(QStringLiteral("by-year.txt")),
        QStringLiteral("database 1"),
        QStringLiteral("rows ") + out(QStringLiteral("second.txt")),
        QStringLiteral("title ") + out(QStringLiteral("second-title.txt")),
        QStringLiteral("close"),
    });

    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/loaded.txt"))),
              (QStringList{QStringLiteral("Amélie"), QStringLiteral("Casablanca"), QStringLiteral("Metropolis"),
                           QStringLiteral("Spirited Away"), QStringLiteral("The Third Man")}));
    EXPECT_TRUE(QString::fromUtf8(tree.readFile(QStringLiteral("out/loaded-title.txt")))
                    .startsWith(QStringLiteral("KIVO V5.40 - Contains 5 Movies")));
    // A new sort column that holds years starts with the newest.
    const QStringList byYear = TitlesOf(tree.readFile(QStringLiteral("out/by-year.txt")));
    ASSERT_EQ(byYear.size(), 5);
    EXPECT_EQ(byYear.mid(2), (QStringList{QStringLiteral("The Third Man"), QStringLiteral("Casablanca"),
                                          QStringLiteral("Metropolis")}));
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/second.txt"))).size(), 2);
    EXPECT_TRUE(TitlesOf(tree.readFile(QStringLiteral("out/second.txt"))).contains(QStringLiteral("Moana")));
    EXPECT_TRUE(QString::fromUtf8(tree.readFile(QStringLiteral("out/second-title.txt")))
                    .startsWith(QStringLiteral("KIVO V5.40 - Database 'Second' - Contains 2 Movies")));

    // Neither database changed, so neither was written.
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), firstBytes);
    EXPECT_EQ(QFileInfo(first).lastModified(), old);
    // The switch made the new database's folders.
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("data/KIVO/Databases/Second/Covers"))).isDir());
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("data/KIVO/Databases/Second/TVSeries"))).isDir());

    const QString config = Utf16FileText(tree.readFile(QStringLiteral("data/KIVO/kivo.cfg")));
    EXPECT_TRUE(config.contains(QStringLiteral("\r\nSuccessfullyEnded = 1\r\n"))) << config.toStdString();
    EXPECT_TRUE(config.contains(QStringLiteral("\r\nCurrentDatabase = 1\r\n")));
    EXPECT_TRUE(config.contains(QStringLiteral("\r\nWindowState = 0\r\n")));
    EXPECT_TRUE(config.contains(QStringLiteral("\r\ncx = ")));
    EXPECT_TRUE(config.contains(QStringLiteral("\r\nSortColumn = 2\r\n")));
}

// The title sort leaves out the prefixes kivo.cfg lists, its own list and
// not the built-in one.
TEST_F(MainWindowProcess, TitleSortLeavesOutThePrefixesOfTheSettings)
{
    WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")),
                        {{QStringLiteral("The Matrix"), QStringLiteral("1999"), QString(), QString()},
                         {QStringLiteral("Memento"), QStringLiteral("2000"), QString(), QString()},
                         {QStringLiteral("Le Samourai"), QStringLiteral("1967"), QString(), QString()},
                         {QStringLiteral("Notting Hill"), QStringLiteral("1999"), QString(), QString()},
                         {QStringLiteral("Casablanca"), QStringLiteral("1942"), QString(), QString()}});
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                               "[Settings]\r\nSortColumn = 1\r\nSortDirection = 0\r\n"
                                               "UseLastSort = 1\r\nIgnorePrefixOnTitleSort = 1\r\n"
                                               "Prefixes = \"The,Le\"\r\n")));

    runScript({QStringLiteral("rows ") + out(QStringLiteral("rows.txt")), QStringLiteral("close")});

    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/rows.txt"))),
              (QStringList{QStringLiteral("Casablanca"), QStringLiteral("The Matrix"), QStringLiteral("Memento"),
                           QStringLiteral("Notting Hill"), QStringLiteral("Le Samourai")}));
}

TEST_F(MainWindowProcess, AScriptLineThatFailsEndsTheRunWithAFailure)
{
    // A button of a window that never opened, a line nobody knows, a
    // command that does not run, and a line after them that must never run.
    struct Case
    {
        const char* line;
    };
    for (const Case& c : {Case{"press 99999"}, Case{"no such line"}, Case{"command 1"}}) {
        SCOPED_TRACE(c.line);
        // The failed run ended abruptly: each case starts from a fresh folder.
        writeFixtureDataFolder();
        tree.writeFile(QStringLiteral("script.txt"),
                       (QStringLiteral("title ") + out(QStringLiteral("before.txt")) + u'\n'
                        + QString::fromLatin1(c.line) + u'\n' + QStringLiteral("title ") + out(QStringLiteral("after.txt"))
                        + QStringLiteral("\nclose\n"))
                           .toUtf8());
        QFile::remove(out(QStringLiteral("after.txt")));
        env.insert(QStringLiteral("KIVO_TEST_SCRIPT"), tree.path(QStringLiteral("script.txt")));
        QProcess kivo;
        kivo.setProcessEnvironment(env);
        kivo.start(KivoProgram(), {});
        ASSERT_TRUE(kivo.waitForFinished(60000));
        EXPECT_EQ(kivo.exitCode(), 86);
        EXPECT_TRUE(QString::fromUtf8(kivo.readAllStandardError()).contains(QString::fromLatin1(c.line)));
        EXPECT_TRUE(QFileInfo::exists(out(QStringLiteral("before.txt"))));
        EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("after.txt"))));
    }
}

TEST_F(MainWindowProcess, TheCatalogueItselfCarriesNoScriptRunner)
{
    // The script runner is test code: only the test build of the program has
    // it, and only that build takes plain http addresses for the web sources.
    QFile shipped(qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/kivo"));
    QFile scripted(KivoProgram());
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(scripted.open(QIODevice::ReadOnly));
    EXPECT_FALSE(shipped.readAll().contains("KIVO_TEST_SCRIPT"));
    EXPECT_TRUE(scripted.readAll().contains("KIVO_TEST_SCRIPT"));
}

TEST_F(MainWindowProcess, FiltersQuickSearchBackAndExport)
{
    writeFixtureDataFolder();
    runScript({
        QStringLiteral("filter 32788"), // Show Owned Movies
        QStringLiteral("rows ") + out(QStringLiteral("owned.txt")),
        QStringLiteral("title ") + out(QStringLiteral("owned-title.txt")),
        QStringLiteral("export ") + out(QStringLiteral("owned.csv")),
        QStringLiteral("quick alien"),
        QStringLiteral("rows ") + out(QStringLiteral("quick.txt")),
        QStringLiteral("count ") + out(QStringLiteral("quick-count.txt")),
        QStringLiteral("back"),
        QStringLiteral("rows ") + out(QStringLiteral("back.txt")),
        QStringLiteral("title ") + out(QStringLiteral("back-title.txt")),
        QStringLiteral("messages ") + out(QStringLiteral("messages.txt")),
        QStringLiteral("close"),
    });

    // Sorted by title without the default prefixes ("The End" as "End").
    const QStringList owned{QStringLiteral("Alien"), QStringLiteral("Casablanca"), QStringLiteral("The End"),
                            QStringLiteral("Metropolis"), QStringLiteral("The Third Man"), QStringLiteral("Toy Story")};
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/owned.txt"))), owned);
    EXPECT_TRUE(QString::fromUtf8(tree.readFile(QStringLiteral("out/owned-title.txt")))
                    .contains(QStringLiteral("Found 6 movies you own.")));
    const QStringList csv = Utf16FileText(tree.readFile(QStringLiteral("out/owned.csv")))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 1 + 6);
    EXPECT_TRUE(csv[1].contains(QStringLiteral(";Alien;"))) << csv[1].toStdString();
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/quick.txt"))),
              (QStringList{QStringLiteral("Alien"), QStringLiteral("Alien 3"), QStringLiteral("Aliens")}));
    EXPECT_EQ(tree.readFile(QStringLiteral("out/quick-count.txt")), QByteArray("3\n"));
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/back.txt"))).size(), 18);
    EXPECT_TRUE(QString::fromUtf8(tree.readFile(QStringLiteral("out/back-title.txt")))
                    .startsWith(QStringLiteral("KIVO V5.40 - Contains 18 Movies")));
    EXPECT_EQ(tree.readFile(QStringLiteral("out/messages.txt")), QByteArray("\n"));
}

// The script's clock, which the measuring programs time the program by: a
// "shown" moment is the end of the list's paint of its rows as they last
// changed, never an earlier paint, and the same moment until they change
// again.
TEST_F(MainWindowProcess, ScriptClockNotesWhenTheListShowsItsChangedRows)
{
    writeFixtureDataFolder();
    runScript({
        QStringLiteral("shown loaded"),
        QStringLiteral("stamp asked"),
        QStringLiteral("quick alien"),
        QStringLiteral("shown found"),
        QStringLiteral("count ") + out(QStringLiteral("found.txt")),
        QStringLiteral("shown again"),
        QStringLiteral("back"),
        QStringLiteral("shown all"),
        QStringLiteral("stamps ") + out(QStringLiteral("stamps.txt")),
        QStringLiteral("close"),
    });
    QMap<QString, qint64> at;
    QStringList order;
    const QString stamps = QString::fromUtf8(tree.readFile(QStringLiteral("out/stamps.txt")));
    for (const QString& line : stamps.split(u'\n', Qt::SkipEmptyParts)) {
        order << line.section(u'\t', 0, 0);
        at.insert(order.last(), line.section(u'\t', 1).toLongLong());
    }
    ASSERT_EQ(order, (QStringList{QStringLiteral("loaded"), QStringLiteral("asked"), QStringLiteral("found"),
                                  QStringLiteral("again"), QStringLiteral("all")}));
    EXPECT_EQ(tree.readFile(QStringLiteral("out/found.txt")), QByteArray("3\n"));
    EXPECT_GT(at[QStringLiteral("loaded")], 0);
    EXPECT_LE(at[QStringLiteral("loaded")], at[QStringLiteral("asked")]);
    EXPECT_LT(at[QStringLiteral("asked")], at[QStringLiteral("found")]);
    EXPECT_EQ(at[QStringLiteral("again")], at[QStringLiteral("found")]);
    EXPECT_LT(at[QStringLiteral("found")], at[QStringLiteral("all")]);
}

// A file of "key=value" lines as a map.
QMap<QString, QString> StateOf(const QByteArray& bytes)
{
    QMap<QString, QString> state;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts))
        state.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return state;
}

TEST_F(MainWindowProcess, SearchSheetFindsWhatItsPagesAskAndRemembersItsSettingsAfterARestart)
{
    writeFixtureDataFolder();
    runScript({
        QStringLiteral("search 3"), // Cast
        QStringLiteral("sheet click 1005"), // Sort on family name: off
        QStringLiteral("sheet pick Sigourney Weaver"),
        QStringLiteral("sheet screenshot ") + out(QStringLiteral("actors.png")),
        QStringLiteral("sheet ok"),
        QStringLiteral("rows ") + out(QStringLiteral("cast.txt")),
        QStringLiteral("back"),
        QStringLiteral("search 17"), // Collections
        QStringLiteral("sheet pick Toy Story Collection"),
        QStringLiteral("sheet ok"),
        QStringLiteral("rows ") + out(QStringLiteral("collection.txt")),
        QStringLiteral("title ") + out(QStringLiteral("collection-title.txt")),
        QStringLiteral("back"),
        QStringLiteral("search 0"), // Title
        QStringLiteral("sheet text Alien"),
        QStringLiteral("sheet click 1468"), // Match case
        QStringLiteral("sheet ok"),
        QStringLiteral("rows ") + out(QStringLiteral("title.txt")),
        QStringLiteral("messages ") + out(QStringLiteral("messages.txt")),
        QStringLiteral("close"),
    });
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/cast.txt"))),
              (QStringList{QStringLiteral("Alien"), QStringLiteral("Aliens")}));
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/collection.txt"))),
              (QStringList{QStringLiteral("Toy Story"), QStringLiteral("Toy Story 2")}))
        << tree.readFile(QStringLiteral("out/collection-title.txt")).toStdString();
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/title.txt"))),
              (QStringList{QStringLiteral("Alien"), QStringLiteral("Alien 3"), QStringLiteral("Aliens")}));
    EXPECT_EQ(tree.readFile(QStringLiteral("out/messages.txt")), QByteArray("\n"));
    EXPECT_TRUE(QFileInfo(out(QStringLiteral("actors.png"))).size() > 0);
    const QString config = Utf16FileText(tree.readFile(QStringLiteral("data/KIVO/kivo.cfg")));
    for (const char* line : {"LastUsedSearchTab = 0", "LastUsedTitleSearch = \"Alien\"", "MatchCaseSearch = 1",
                             "SortOnFamilyName = 0"})
        EXPECT_TRUE(config.contains(QStringLiteral("\r\n") + QString::fromUtf8(line) + QStringLiteral("\r\n")))
            << line << "\n" << config.toStdString();

    // After a restart the sheet opens where it was left, with what it kept.
    runScript({
        QStringLiteral("search"),
        QStringLiteral("sheet state ") + out(QStringLiteral("title-state.txt")),
        QStringLiteral("sheet page 15"), // Comments
        QStringLiteral("sheet state ") + out(QStringLiteral("comments-state.txt")),
        QStringLiteral("sheet page 5"), // Directors
        QStringLiteral("sheet state ") + out(QStringLiteral("directors-state.txt")),
        QStringLiteral("sheet cancel"),
        QStringLiteral("close"),
    });
    const auto title = StateOf(tree.readFile(QStringLiteral("out/title-state.txt")));
    EXPECT_EQ(title.value("page"), "0");
    EXPECT_EQ(title.value("text"), "Alien");
    EXPECT_EQ(title.value("1468"), "1");
    EXPECT_EQ(title.value("1469"), "0");
    EXPECT_EQ(StateOf(tree.readFile(QStringLiteral("out/comments-state.txt"))).value("1468"), "1");
    const auto directors = StateOf(tree.readFile(QStringLiteral("out/directors-state.txt")));
    EXPECT_EQ(directors.value("page"), "5");
    EXPECT_EQ(directors.value("1005"), "0");
    const QString after = Utf16FileText(tree.readFile(QStringLiteral("data/KIVO/kivo.cfg")));
    EXPECT_TRUE(after.contains(QStringLiteral("\r\nLastUsedSearchTab = 5\r\n"))); // kept on Cancel too
}

// A series file of version 6 with one season of episodes, each with its
// media file.
QByteArray SeriesFile(const QString& title, const QStringList& mediaFiles)
{
    QString text = QStringLiteral("[Version06]\r\n%1\r\n2008\r\n\r\n45\r\n\r\nN\r\n[Season0001]\r\nN\r\nN\r\n")
                       .arg(title);
    for (int e = 0; e < mediaFiles.size(); ++e)
        text += QStringLiteral("[Episode%1]\r\nEpisode|\r\n\r\n%2\r\nN|\r\n||0|0|||\r\n")
                    .arg(e + 1, 2, 10, QChar(u'0'))
                    .arg(mediaFiles[e]);
    return Utf16WithBom(text + QStringLiteral("[TheEnd]\r\n"));
}

TEST_F(MainWindowProcess, MissingFilesPageFindsTheSeriesWithEpisodeFilesGone)
{
    writeFixtureDataFolder();
    // Breaking Bad (movie 9) has its episode files, Dark (movie 10) lost one.
    tree.writeFile(QStringLiteral("media/pilot.mkv"), QByteArray("x"));
    tree.writeFile(QStringLiteral("media/secrets.mkv"), QByteArray("x"));
    tree.writeFile(QStringLiteral("data/KIVO/TVSeries/000009/000009.dat"),
                   SeriesFile(QStringLiteral("Breaking Bad"), {tree.path(QStringLiteral("media/pilot.mkv"))}));
    tree.writeFile(QStringLiteral("data/KIVO/TVSeries/000010/000010.dat"),
                   SeriesFile(QStringLiteral("Dark"), {tree.path(QStringLiteral("media/secrets.mkv")),
                                                       tree.path(QStringLiteral("media/lies.mkv"))}));
    runScript({
        QStringLiteral("search 26"), // Missing Files
        QStringLiteral("sheet click 1478"), // Missing one or more TV Series Episodes.
        QStringLiteral("sheet state ") + out(QStringLiteral("files-state.txt")),
        QStringLiteral("sheet ok"),
        QStringLiteral("rows ") + out(QStringLiteral("episodes.txt")),
        QStringLiteral("messages ") + out(QStringLiteral("messages.txt")),
        QStringLiteral("close"),
    });
    const auto state = StateOf(tree.readFile(QStringLiteral("out/files-state.txt")));
    EXPECT_EQ(state.value("1478"), "1");
    EXPECT_EQ(state.value("1544"), "0");
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/episodes.txt"))), QStringList{QStringLiteral("Dark - Season 1-3")});
    EXPECT_EQ(tree.readFile(QStringLiteral("out/messages.txt")), QByteArray("\n"));
}

TEST_F(MainWindowProcess, ADamagedDatabaseIsReplacedByItsGoodCopyOnClose)
{
    const QString good = tree.path(QStringLiteral("data/KIVO/lastknowngood.dat"));
    WriteCollectionFile(good, SmallCollection());
    const QByteArray goodBytes = tree.readFile(QStringLiteral("data/KIVO/lastknowngood.dat"));
    tree.writeFile(QStringLiteral("data/KIVO/kivo.dat"), goodBytes.left(goodBytes.size() - 40));
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n")));

    runScript({QStringLiteral("rows ") + out(QStringLiteral("rows.txt")),
               QStringLiteral("messages ") + out(QStringLiteral("messages.txt")), QStringLiteral("close")});

    EXPECT_TRUE(tree.readFile(QStringLiteral("out/messages.txt")).startsWith("The database is damaged."));
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/rows.txt"))).size(), 5);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), goodBytes);
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/damaged.dat")), goodBytes.left(goodBytes.size() - 40));
}

// The lines "name value" of a shelf file.
QMap<QString, QString> ShelfFacts(const QByteArray& text)
{
    QMap<QString, QString> facts;
    for (const QString& line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts))
        facts.insert(line.section(u' ', 0, 0), line.section(u' ', 1));
    return facts;
}

TEST_F(MainWindowProcess, BookshelfViewShowsCoversMovesAndOpensACollection)
{
    WriteFixtureCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")));
    // Covers for every titled movie (ids 1-20) and for the Alien collection.
    QDir().mkpath(tree.path(QStringLiteral("data/KIVO/Covers")));
    QStringList names{QStringLiteral("c000011.jpg")};
    for (int id = 1; id <= 20; ++id)
        names << QString::asprintf("%06d.jpg", id);
    for (int i = 0; i < names.size(); ++i) {
        QImage cover(300, 450, QImage::Format_RGB888);
        cover.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
        QString error;
        tree.writeFile(QStringLiteral("data/KIVO/Covers/") + names[i], EncodeJpeg(cover, 85, error));
    }
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                               "[Settings]\r\nBookshelf = 0\r\nShowCollections = 1\r\n"
                                               "ShowReservedPositions = 0\r\nSortColumn = 1\r\n"
                                               "SortDirection = 0\r\nUseLastSort = 1\r\nZoomFactor = 100\r\n")));
    runScript({
        QStringLiteral("shelf ") + out(QStringLiteral("start.txt")),
        QStringLiteral("screenshot ") + out(QStringLiteral("shelf.png")),
        QStringLiteral("command 32838"), // Right
        QStringLiteral("shelf ") + out(QStringLiteral("right.txt")),
        QStringLiteral("command 32886"), // Enter on the collection's case
        QStringLiteral("shelf ") + out(QStringLiteral("collection.txt")),
        QStringLiteral("screenshot ") + out(QStringLiteral("collection.png")),
        QStringLiteral("back"),
        QStringLiteral("shelf ") + out(QStringLiteral("back.txt")),
        QStringLiteral("close"),
    });

    // 15 rows: 18 titled movies, the Alien and Toy Story collections one row each.
    const auto start = ShelfFacts(tree.readFile(QStringLiteral("out/start.txt")));
    EXPECT_EQ(start.value(QStringLiteral("count")).toStdString(), "15");
    EXPECT_GT(start.value(QStringLiteral("perRow")).toInt(), 1);
    // Shown and preloaded: every row's cover but the Toy Story collection's,
    // which has none.
    EXPECT_EQ(start.value(QStringLiteral("covers")).toStdString(), "14");
    const QImage shot(out(QStringLiteral("shelf.png")));
    ASSERT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    shot.save(folder + QStringLiteral("/process-bookshelf.png"));

    const auto right = ShelfFacts(tree.readFile(QStringLiteral("out/right.txt")));
    EXPECT_EQ(right.value(QStringLiteral("focus")).toStdString(), "1");
    EXPECT_EQ(right.value(QStringLiteral("current")).toStdString(), "Alien");

    const auto collection = ShelfFacts(tree.readFile(QStringLiteral("out/collection.txt")));
    EXPECT_EQ(collection.value(QStringLiteral("count")).toStdString(), "3");
    EXPECT_EQ(collection.value(QStringLiteral("focus")).toStdString(), "0");
    QImage(out(QStringLiteral("collection.png"))).save(folder + QStringLiteral("/process-bookshelf-collection.png"));

    const auto back = ShelfFacts(tree.readFile(QStringLiteral("out/back.txt")));
    EXPECT_EQ(back.value(QStringLiteral("count")).toStdString(), "15");
    EXPECT_EQ(back.value(QStringLiteral("current")).toStdString(), "Alien");
}

TEST_F(MainWindowProcess, AMovieAddedByHandIsThereAtTheNextStart)
{
    WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")), SmallCollection());
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                               "[Settings]\r\nSortColumn = 1\r\nSortDirection = 0\r\n"
                                               "UseLastSort = 1\r\n")));
    runScript({
        QStringLiteral("command 127"), // Add: the editor takes the next lines
        QStringLiteral("fill 1022 Arrival"),
        QStringLiteral("fill 1023 2016"),
        QStringLiteral("press 1"),
        QStringLiteral("rows ") + out(QStringLiteral("added.txt")),
        QStringLiteral("close"),
    });
    const QStringList added = TitlesOf(tree.readFile(QStringLiteral("out/added.txt")));
    EXPECT_EQ(added.size(), 6);
    EXPECT_EQ(added.value(1), QStringLiteral("Arrival")) << added.join(u',').toStdString();

    runScript({QStringLiteral("rows ") + out(QStringLiteral("again.txt")), QStringLiteral("close")});
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/again.txt"))), added);
}

TEST_F(MainWindowProcess, AddedTitleFilledFromTheWebIsStoredWithItsPictures)
{
    WebTestEnvironment web;
    TmdbFixtureSite site(web);
    site.smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg"};
    WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")), SmallCollection());
    const QString config = WebSourcesOfFixtureSites(web)
                           + QStringLiteral("[Settings]\r\nSortColumn = 1\r\nSortDirection = 0\r\nUseLastSort = 1\r\n");
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16WithBom(config));
    runScript({
        QStringLiteral("command 127"), // Add: the editor takes the next lines
        QStringLiteral("fill 1022 solo"),
        QStringLiteral("press 1031"), // Search: one match, loaded and filled
        QStringLiteral("press 1"),
        QStringLiteral("rows ") + out(QStringLiteral("filled.txt")),
        QStringLiteral("close"),
    });
    const QStringList titles = TitlesOf(tree.readFile(QStringLiteral("out/filled.txt")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Alien"))) << titles.join(u',').toStdString();
    EXPECT_FALSE(site.RequestsTo("/3/search/movie").empty());
    const QStringList covers = QDir(tree.path(QStringLiteral("data/KIVO/Covers"))).entryList({"*.jpg"}, QDir::Files);
    EXPECT_TRUE(covers.contains(QStringLiteral("c008091.jpg"))) << covers.join(u',').toStdString();
    EXPECT_EQ(covers.size(), 2) << "the title's cover and its collection's";
    for (const char* photo : {"tmdb-10205.jpg", "tmdb-4139.jpg"})
        EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("data/KIVO/Actors/") + QLatin1String(photo)))) << photo;
}

} // namespace

namespace {

TEST_F(MainWindowProcess, HardDiskAddsTheNewTitlesOfAFolder)
{
    writeHardDiskDataFolder(SmallCollection());
    tree.writeFile(QStringLiteral("films/Arrival (2016) [1080p].mkv"), QByteArray(1000, 'x'));
    tree.writeFile(QStringLiteral("films/Blade.Runner.1982.720p.x264.avi"), QByteArray(1000, 'x'));
    tree.writeFile(QStringLiteral("films/Extras/Arrival Trailer.mkv"), QByteArray(10, 'x'));
    runHardDisk(QStringLiteral("films"), 1270, QStringLiteral("scanned.txt")); // Add Multiple Movies
    const QStringList titles = TitlesOf(tree.readFile(QStringLiteral("out/scanned.txt")));
    EXPECT_EQ(titles.size(), 7) << titles.join(u',').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Arrival")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Blade Runner")));
    // The window's count follows the new titles.
    EXPECT_TRUE(QString::fromUtf8(tree.readFile(QStringLiteral("out/title-scanned.txt")))
                    .startsWith(QStringLiteral("KIVO V5.40 - Contains 7 Movies")));
    // The new titles were written to the database.
    runScript({QStringLiteral("rows ") + out(QStringLiteral("again.txt")), QStringLiteral("close")});
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/again.txt"))), titles);
}

// Hard Disk on a plain system: MediaInfo is the program on the PATH (no path
// set), the user's locale is not installed and a file name is not ASCII.
// Ticking "Use MediaInfo" in the dialog is all it takes: the new titles of
// clips made by ffmpeg are analysed and the HD and 4K filters find them.
TEST_F(MainWindowProcess, HardDiskWithMediaInfoGivesTheNewTitlesTheirResolution)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty())
        GTEST_SKIP() << "mediainfo is not installed";
    writeHardDiskDataFolder(SmallCollection());
    env.insert(QStringLiteral("LANG"), QStringLiteral("xx_YY.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("xx_YY.UTF-8"));
    tree.writeFile(QStringLiteral("films/Arrival (2016) [1080p].mkv"), ReadClip("hd-1080p.mkv"));
    tree.writeFile(QStringLiteral("films/Ünïcode Fïlm (2019).mp4"), ReadClip("uhd-2160p.mp4"));
    runScript({QStringLiteral("harddisk ") + tree.path(QStringLiteral("films")),
               QStringLiteral("command 32789"),   // Hard Disk; its dialog takes the next lines
               QStringLiteral("press 1442"),      // Use MediaInfo
               QStringLiteral("press 1270"),      // Add Multiple Movies
               QStringLiteral("press 12988"),     // Exit
               QStringLiteral("filter 32814"),    // Show HD Movies
               QStringLiteral("rows ") + out(QStringLiteral("hd.txt")),
               QStringLiteral("back"),
               QStringLiteral("filter 32941"),    // Show UHD Movies
               QStringLiteral("rows ") + out(QStringLiteral("uhd.txt")),
               QStringLiteral("close")});
    const QStringList hd = TitlesOf(tree.readFile(QStringLiteral("out/hd.txt")));
    const QStringList uhd = TitlesOf(tree.readFile(QStringLiteral("out/uhd.txt")));
    EXPECT_TRUE(hd.contains(QStringLiteral("Arrival"))) << hd.join(u',').toStdString();
    EXPECT_FALSE(hd.contains(QStringLiteral("Ünïcode Fïlm"))) << hd.join(u',').toStdString();
    EXPECT_EQ(uhd, QStringList{QStringLiteral("Ünïcode Fïlm")}) << uhd.join(u',').toStdString();
    // The analysed resolutions were written to the database.
    runScript({QStringLiteral("filter 32941"), QStringLiteral("rows ") + out(QStringLiteral("uhd-again.txt")),
               QStringLiteral("close")});
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/uhd-again.txt"))), uhd);
    EXPECT_TRUE(HoldsText(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), QStringLiteral("1920x1080")));
}

} // namespace

namespace {

// Hard Disk with the web lookup on, against the loopback TheMovieDb site:
// (which answers lower-case queries) one film is settled by its year among several results, the other (no
// year) waits for the second pass and is answered through the picker.
TEST_F(MainWindowProcess, HardDiskLookupFillsTheNewTitlesFromTheWeb)
{
    WebTestEnvironment web;
    TmdbFixtureSite site(web);
    site.smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg"};
    WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")), SmallCollection());
    const QString config = WebSourcesOfFixtureSites(web)
                           + QStringLiteral("[Settings]\r\nSortColumn = 1\r\nSortDirection = 0\r\nUseLastSort = 1\r\n"
                                            "ShowCollections = 0\r\nBrowseQueryIMDB = 1\r\nBrowsePosponeSelection = 1\r\n"
                                            "BrowseUseFirstEntry = 0\r\nBrowseCreateNFO = 1\r\nBrowseUseNFO = 0\r\n"
                                            "BrowseUseCover = 0\r\n");
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16WithBom(config));
    tree.writeFile(QStringLiteral("films/alien (1979) [1080p].mkv"), QByteArray(1000, 'x'));
    tree.writeFile(QStringLiteral("films/alien.directors.cut.avi"), QByteArray(1000, 'x'));
    // Add Multiple Movies with the lookup; the second pass's picker gets row 2,
    // "ALIEN" (1979).
    runHardDisk(QStringLiteral("films"), 1270, QStringLiteral("looked-up.txt"), {QStringLiteral("pick 2")});
    const QByteArray rows = tree.readFile(QStringLiteral("out/looked-up.txt"));
    const QStringList titles = TitlesOf(rows);
    ASSERT_EQ(titles.size(), 7) << rows.toStdString();
    EXPECT_EQ(titles.count(QStringLiteral("Alien")), 2) << rows.toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("alien directors cut"), Qt::CaseInsensitive));
    // Both titles were searched by name and loaded by the chosen result.
    EXPECT_GE(site.RequestsTo("/3/search/movie").size(), 2u);
    EXPECT_EQ(site.RequestsTo("/3/movie/348/credits").size(), 2u);
    for (const std::string& request : site.Requests())
        EXPECT_EQ(request.rfind("/3/movie/1?", 0), std::string::npos) << "a result other than the one picked";

    // The fields, the covers and the cast photos came from the site.
    for (const QString& line : QString::fromUtf8(rows).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.split(u'\t').value(1) == QStringLiteral("Alien")) {
            EXPECT_TRUE(line.contains(QStringLiteral("1979"))) << line.toStdString();
        }
    }
    const QStringList covers = QDir(tree.path(QStringLiteral("data/KIVO/Covers"))).entryList({"*.jpg"}, QDir::Files);
    EXPECT_TRUE(covers.contains(QStringLiteral("c008091.jpg"))) << covers.join(u',').toStdString();
    EXPECT_EQ(covers.size(), 3) << "the two titles' covers and their collection's: " << covers.join(u',').toStdString();
    for (const char* photo : {"tmdb-10205.jpg", "tmdb-4139.jpg"})
        EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("data/KIVO/Actors/") + QLatin1String(photo)))) << photo;
    // The NFO files beside the media name the title's TheMovieDb id.
    for (const char* nfo : {"films/alien (1979) [1080p].nfo", "films/alien.directors.cut.nfo"})
        EXPECT_TRUE(tree.readFile(QLatin1String(nfo)).contains("348")) << nfo;

    // The filled titles were written to the database.
    runScript({QStringLiteral("rows ") + out(QStringLiteral("again.txt")), QStringLiteral("close")});
    EXPECT_EQ(tree.readFile(QStringLiteral("out/again.txt")), rows);
}

} // namespace

namespace {

// A known title whose file was moved: Hard Disk finds it in its new folder,
// adds nothing and writes the new place to the database.
TEST_F(MainWindowProcess, HardDiskWritesTheNewPlaceOfAMovedFile)
{
    QVector<FixtureMovie> movies = SmallCollection();
    movies[2].location = tree.path(QStringLiteral("old/Casablanca.mkv")); // gone from there
    writeHardDiskDataFolder(movies);
    tree.writeFile(QStringLiteral("moved/Casablanca.mkv"), QByteArray(1000, 'x'));
    const QByteArray before = tree.readFile(QStringLiteral("data/KIVO/kivo.dat"));
    runHardDisk(QStringLiteral("moved"), 1270, QStringLiteral("after.txt")); // Add Multiple Movies
    EXPECT_EQ(TitlesOf(tree.readFile(QStringLiteral("out/after.txt"))).size(), 5);
    const QByteArray after = tree.readFile(QStringLiteral("data/KIVO/kivo.dat"));
    EXPECT_NE(after, before) << "the new place was not written";
    const QString newPlace = tree.path(QStringLiteral("moved/Casablanca.mkv"));
    EXPECT_TRUE(HoldsText(after, newPlace)) << "the new place is not in the database";
}

} // namespace

namespace {

// Add a TV Series on a series folder, lookup off: the series becomes one
// title, its TV-series dialog scans the episodes and ends by itself, and
// the title, its episodes and its season text are there at the next start.
TEST_F(MainWindowProcess, HardDiskAddsATvSeriesWithItsEpisodes)
{
    writeHardDiskDataFolder(SmallCollection());
    for (const char* episode : {"tv/Night Shift/Season 1/Night.Shift.S01E01.mkv",
                                "tv/Night Shift/Season 1/Night.Shift.S01E02.mkv",
                                "tv/Night Shift/Season 2/Night.Shift.S02E01.mkv"})
        tree.writeFile(QLatin1String(episode), QByteArray(1000, 'x'));
    runHardDisk(QStringLiteral("tv/Night Shift"), 1278, QStringLiteral("series.txt")); // Add a TV Series
    const QByteArray rows = tree.readFile(QStringLiteral("out/series.txt"));
    const QStringList titles = TitlesOf(rows);
    EXPECT_EQ(titles.size(), 6) << rows.toStdString();
    // The series dialog names the title after the owned seasons.
    EXPECT_TRUE(titles.contains(QStringLiteral("Night Shift - Season 01-02"))) << rows.toStdString();
    // The season text: owned seasons, status and episode count.
    EXPECT_TRUE(HoldsText(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), QStringLiteral("01-02@0@3")));
    const QByteArray series = tree.readFile(QStringLiteral("data/KIVO/TVSeries/000006/000006.dat"));
    for (const char* episode : {"Night.Shift.S01E01.mkv", "Night.Shift.S01E02.mkv", "Night.Shift.S02E01.mkv"})
        EXPECT_TRUE(HoldsText(series, QLatin1String(episode))) << episode;
    runScript({QStringLiteral("rows ") + out(QStringLiteral("again.txt")), QStringLiteral("close")});
    EXPECT_EQ(tree.readFile(QStringLiteral("out/again.txt")), rows);
}

} // namespace

namespace {

// The lookup against a web source that does not answer: one message for the
// whole run, and the scan's titles stay as the scan made them.
TEST_F(MainWindowProcess, HardDiskLookupWithoutAConnectionTellsItOnce)
{
    QString closedSite;
    {
        LoopbackServer closed;
        closedSite = closed.url("", "themoviedb.localhost");
    }
    WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")), SmallCollection());
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\nTmdbApi = \"%1\"\r\n"
                                               "TmdbApiKey = \"%2\"\r\n[ScraperOptions]\r\nCurrentScraper = 0\r\n"
                                               "[Settings]\r\nSortColumn = 1\r\nSortDirection = 0\r\nUseLastSort = 1\r\n"
                                               "BrowseQueryIMDB = 1\r\nBrowseCreateNFO = 0\r\n")
                                    .arg(closedSite, QString::fromLatin1(WebTestEnvironment::TmdbKey))));
    tree.writeFile(QStringLiteral("films/first film.mkv"), QByteArray(1000, 'x'));
    tree.writeFile(QStringLiteral("films/second film.mkv"), QByteArray(1000, 'x'));
    runHardDisk(QStringLiteral("films"), 1270, QStringLiteral("offline.txt"));
    const QStringList titles = TitlesOf(tree.readFile(QStringLiteral("out/offline.txt")));
    EXPECT_TRUE(titles.contains(QStringLiteral("first film"))) << titles.join(u',').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("second film")));
    const QString messages = QString::fromUtf8(tree.readFile(QStringLiteral("out/messages-offline.txt")));
    EXPECT_EQ(messages.count(QStringLiteral("Could not connect to")), 1) << messages.toStdString();
}

} // namespace
