// The database maintenance in the real program (the test build, driven by
// its script): on the Database page a reserved entry is removed, the movie
// numbers are made fresh (which ends the options sheet and renames the
// pictures with them) and a stray picture is deleted; the records shown and
// the pictures on disk are checked after each step.
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(MaintenanceProcess, ReservedEntriesFreshNumbersAndUnusedPictures)
{
    TempTree tree;
    QDir().mkpath(tree.path(QStringLiteral("out")));
    const auto out = [&](const char* name) { return tree.path(QStringLiteral("out/") + QLatin1String(name)); };
    const QString data = tree.path(QStringLiteral("data/KIVO"));

    // Numbers 1, 2 (reserved) and 3; Alien's cover and a stray one.
    WriteCollectionFile(data + QStringLiteral("/kivo.dat"),
                        {{QStringLiteral("Heat"), QStringLiteral("1995"), QString(), QString()},
                         {QString(), QString(), QString(), QString()},
                         {QStringLiteral("Alien"), QStringLiteral("1979"), QString(), QString()}});
    tree.writeFile(QStringLiteral("data/KIVO/Covers/000003.jpg"), "alien");
    tree.writeFile(QStringLiteral("data/KIVO/Covers/000077.jpg"), "stray");
    const QString config = QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n[Settings]\r\n"
                                          "MainColumns = \"00-01-02\"\r\nShowReservedPositions = 1\r\n");
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(config));

    const QStringList script = {
        QStringLiteral("rows ") + out("start.txt"), QStringLiteral("answer yes"),
        QStringLiteral("options 12"), QStringLiteral("press 1042"), QStringLiteral("options ok"),
        QStringLiteral("rows ") + out("without-reserved.txt"),
        // Fresh numbers end the sheet by themselves.
        QStringLiteral("options 12"), QStringLiteral("press 12341"), QStringLiteral("rows ") + out("reindexed.txt"),
        QStringLiteral("options 12"), QStringLiteral("press 1037"), QStringLiteral("options ok"),
        QStringLiteral("messages ") + out("messages.txt"), QStringLiteral("close")};
    EXPECT_TRUE(EndedByItsScript(RunScriptedProgram(tree, script), tree));
    const QString messages = QString::fromUtf8(FileBytes(out("messages.txt")));

    EXPECT_EQ(RowsFileLines(out("start.txt")).size(), 3);
    EXPECT_EQ(RowsFileLines(out("without-reserved.txt")), (QStringList{"1 Heat 1995", "2 Alien 1979"})) << messages.toStdString();
    EXPECT_EQ(RowsFileLines(out("reindexed.txt")), (QStringList{"1 Heat 1995", "2 Alien 1979"}));
    EXPECT_TRUE(messages.contains(QStringLiteral("Removed 1 reserved entries."))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Your Database is successfully re-indexed...")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Deleted 1 unused thumbnails, posters and backdrops.")));
    EXPECT_EQ(FileBytes(data + QStringLiteral("/Covers/000002.jpg")), QByteArray("alien"));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Covers/000003.jpg")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Covers/000077.jpg")));
}

} // namespace
