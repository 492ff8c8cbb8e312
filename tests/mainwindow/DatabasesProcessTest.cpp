// Several databases and backups in the real program (the test build, driven
// by its script): a second database is added on the Database page, renamed,
// switched to, filled by merging the first database's file and removed
// again; a backup is made, the collection then changed by a merge, and the
// backup restored; after each step the records shown are compared with what
// they must be, so nothing is lost on the way.
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The titles of a rows file (the second cell of each line: No., Title ...).
QStringList Titles(const QString& path)
{
    QStringList titles;
    for (const QByteArray& line : FileBytes(path).split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() > 1)
            titles << QString::fromUtf8(cells[1]);
    }
    titles.sort();
    return titles;
}

TEST(DatabasesProcess, SecondDatabaseBackupRestoreAndMergeLoseNothing)
{
    TempTree tree;
    QDir().mkpath(tree.path(QStringLiteral("out")));
    const auto out = [&](const char* name) { return tree.path(QStringLiteral("out/") + QLatin1String(name)); };
    const QString data = tree.path(QStringLiteral("data/KIVO"));
    const QString backups = tree.path(QStringLiteral("backups"));
    QDir().mkpath(backups);

    WriteCollectionFile(data + QStringLiteral("/kivo.dat"),
                        {{QStringLiteral("Heat"), QStringLiteral("1995"), QString(), QString()},
                         {QStringLiteral("Alien"), QStringLiteral("1979"), QString(), QString()}});
    const QString config = QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n[Paths]\r\nBackups = \"")
                           + backups + QStringLiteral("\"\r\n[Settings]\r\nMainColumns = \"00-01-02\"\r\n");
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(config));

    const QStringList script = {
        QStringLiteral("rows ") + out("start.txt"), QStringLiteral("answer yes"),
        // A second database, renamed, with its folder.
        QStringLiteral("options 12"), QStringLiteral("press 1176"), QStringLiteral("fill 1367 Second"),
        QStringLiteral("options screenshot ") + out("database-page.png"), QStringLiteral("options ok"),
        QStringLiteral("database 1"), QStringLiteral("rows ") + out("second-empty.txt"),
        // Filled by merging the first database's file.
        QStringLiteral("options 12"), QStringLiteral("options choose ") + data + QStringLiteral("/kivo.dat"),
        QStringLiteral("press 1003"), QStringLiteral("options ok"), QStringLiteral("rows ") + out("second-merged.txt"),
        QStringLiteral("database 0"), QStringLiteral("rows ") + out("first.txt"),
        // A backup of the first database, then a merge that doubles it.
        QStringLiteral("options 11"), QStringLiteral("press 1001"),
        QStringLiteral("options screenshot ") + out("backups-page.png"), QStringLiteral("options ok"),
        QStringLiteral("options 12"),
        QStringLiteral("options choose ") + data + QStringLiteral("/Databases/Second/kivo.dat"),
        QStringLiteral("press 1298"), QStringLiteral("press 1003"),
        QStringLiteral("options ok"), QStringLiteral("rows ") + out("doubled.txt"),
        // The restore ends the sheet and reloads the database.
        QStringLiteral("options 11"), QStringLiteral("options select 1069 0"), QStringLiteral("press 1002"),
        QStringLiteral("rows ") + out("restored.txt"),
        // The second database goes, with its folder.
        QStringLiteral("options 12"), QStringLiteral("options select 1366 1"), QStringLiteral("press 1177"),
        QStringLiteral("options ok"), QStringLiteral("rows ") + out("end.txt"),
        // The base location moves; the collection stays shown and is saved there.
        QStringLiteral("options 12"), QStringLiteral("options choose ") + tree.path(QStringLiteral("moved")),
        QStringLiteral("press 1306"), QStringLiteral("options ok"), QStringLiteral("rows ") + out("moved.txt"),
        QStringLiteral("messages ") + out("messages.txt"), QStringLiteral("close")};
    EXPECT_TRUE(EndedByItsScript(RunScriptedProgram(tree, script), tree));
    const QString messages = QString::fromUtf8(FileBytes(out("messages.txt")));

    const QStringList both = {QStringLiteral("Alien"), QStringLiteral("Heat")};
    EXPECT_EQ(Titles(out("start.txt")), both);
    EXPECT_TRUE(Titles(out("second-empty.txt")).isEmpty());
    EXPECT_EQ(Titles(out("second-merged.txt")), both) << messages.toStdString();
    EXPECT_EQ(Titles(out("first.txt")), both);
    EXPECT_EQ(Titles(out("doubled.txt")),
              (QStringList{QStringLiteral("Alien"), QStringLiteral("Alien"), QStringLiteral("Heat"),
                           QStringLiteral("Heat")}))
        << messages.toStdString();
    EXPECT_EQ(Titles(out("restored.txt")), both) << messages.toStdString();
    EXPECT_EQ(Titles(out("end.txt")), both);
    EXPECT_EQ(Titles(out("moved.txt")), both);

    EXPECT_TRUE(messages.contains(QStringLiteral("Merging complete."))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Backup successfully created."))) << messages.toStdString();
    // Two databases and "Create Backups for all Databases." as it comes: the
    // backup held both, and the restore brought both back.
    EXPECT_TRUE(messages.contains(QStringLiteral("Backup of all databases restored."))) << messages.toStdString();
    // Moved: the database is at the new location, "old.dat" stays behind.
    const QString moved = tree.path(QStringLiteral("moved"));
    EXPECT_TRUE(QFileInfo(moved + QStringLiteral("/kivo.dat")).isFile());
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/kivo.dat")));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/old.dat")).isFile());
    EXPECT_FALSE(QFileInfo::exists(moved + QStringLiteral("/Databases/Second")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/before_merge.dat")));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/before_restore/kivo.dat")).isFile());
    EXPECT_EQ(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    // What the program wrote at the end is the restored database.
    const QString cfg = Utf16FileText(FileBytes(data + QStringLiteral("/kivo.cfg")));
    EXPECT_TRUE(cfg.contains(QStringLiteral("Databases = \"*\""))) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains(QStringLiteral("DatabasePath = \"") + moved)) << cfg.toStdString();
    for (const char* name : {"database-page.png", "backups-page.png"}) {
        const QString kept = TestScreenshotFolder() + QStringLiteral("/process-") + QLatin1String(name);
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(out(name), kept)) << name;
    }
}

} // namespace
