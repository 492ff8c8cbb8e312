// The restore of a backup of all databases in the real program (the test
// build, driven by its script) killed with SIGKILL at each step of its run.
// The backup holds the further database "Other"; since it was made, that
// one was renamed "Later", so the stored list and the restored folders
// disagree until the restore adopts the list. A new start (ended by its
// script, which writes the settings at the exit) leaves kivo.cfg naming
// exactly the database folders there are, with the first database current,
// and shows the collection either as it was or as restored.
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kBackup = QStringLiteral("backups/KIVO_BACKUP_20260101_1200");

class RestoreAllKillProcess : public ::testing::Test
{
protected:
    static void Prepare(const TempTree& tree)
    {
        QDir().mkpath(tree.path(QStringLiteral("out")));
        WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")),
                            {{QStringLiteral("Heat"), QStringLiteral("1995"), QString(), QString()},
                             {QStringLiteral("Alien"), QStringLiteral("1979"), QString(), QString()}});
        WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/Databases/Later/kivo.dat")),
                            {{QStringLiteral("Stalker"), QStringLiteral("1979"), QString(), QString()}});
        WriteCollectionFile(tree.path(kBackup + QStringLiteral("/kivo.dat")),
                            {{QStringLiteral("Alien"), QStringLiteral("1979"), QString(), QString()}});
        QDir().mkpath(tree.path(kBackup + QStringLiteral("/Covers")));
        WriteCollectionFile(tree.path(kBackup + QStringLiteral("/Databases/Other/kivo.dat")),
                            {{QStringLiteral("Solaris"), QStringLiteral("1972"), QString(), QString()}});
        const QString config = QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n[Paths]\r\nBackups = \"")
                               + tree.path(QStringLiteral("backups"))
                               + QStringLiteral("\"\r\n[Settings]\r\nMainColumns = \"00-01-02\"\r\nAutoBackup = 0\r\nDatabases = \"*|Later\"\r\n");
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16WithBom(config));
    }

    static QStringList RestoreScript(const TempTree& tree)
    {
        return {QStringLiteral("answer yes"), QStringLiteral("options 11"), QStringLiteral("options select 1069 0"),
                QStringLiteral("press 1002"), QStringLiteral("rows ") + tree.path(QStringLiteral("out/restored.txt")),
                QStringLiteral("close")};
    }

    static QString Setting(const TempTree& tree, const QString& key)
    {
        const QString cfg = Utf16FileText(FileBytes(tree.path(QStringLiteral("data/KIVO/kivo.cfg"))));
        const QRegularExpression line(QStringLiteral("\r\n") + key + QStringLiteral(" = \"?([^\"\r]*)\"?\r\n"));
        return line.match(cfg).captured(1);
    }

    // The one-word titles of the rows (No., Title, Year), sorted.
    static QStringList Titles(const QString& rowsFile)
    {
        QStringList titles;
        for (const QString& row : RowsFileLines(rowsFile))
            titles << row.section(u' ', 1, 1);
        titles.sort();
        return titles;
    }

    // kivo.cfg names the databases whose folders there are, the first one
    // current; the collection shown is the old one or the restored one.
    static void ExpectAgreeing(const TempTree& tree, const QString& rowsFile)
    {
        const QStringList folders = QDir(tree.path(QStringLiteral("data/KIVO/Databases")))
                                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        EXPECT_EQ(Setting(tree, QStringLiteral("Databases")).toStdString(),
                  (QStringList{QStringLiteral("*")} + folders).join(u'|').toStdString());
        const bool restored = folders == QStringList{QStringLiteral("Other")};
        EXPECT_TRUE(restored || folders == QStringList{QStringLiteral("Later")}) << folders.join(u' ').toStdString();
        if (restored) {
            EXPECT_EQ(Setting(tree, QStringLiteral("CurrentDatabase")).toStdString(), "0");
        }
        EXPECT_EQ(Titles(rowsFile), restored ? QStringList{QStringLiteral("Alien")}
                                             : (QStringList{QStringLiteral("Alien"), QStringLiteral("Heat")}));
        // Nothing of either database is gone.
        EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("data/KIVO/Databases/Later/kivo.dat")))
                    || QFileInfo::exists(tree.path(QStringLiteral("data/KIVO/before_restore/Databases/Later/kivo.dat"))));
    }
};

TEST_F(RestoreAllKillProcess, ANewStartAfterAKillAtEachStepListsTheDatabasesThereAre)
{
    QStringList steps;
    {
        TempTree tree;
        Prepare(tree);
        const QString log = tree.path(QStringLiteral("steps.log"));
        ASSERT_TRUE(EndedByItsScript(
            RunScriptedProgram(tree, RestoreScript(tree), 60000, {QStringLiteral("KIVO_JOB_STEP_LOG=") + log}), tree));
        steps = QString::fromUtf8(FileBytes(log)).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_TRUE(steps.contains(QStringLiteral("databases restored"))) << steps.join(u',').toStdString();
        EXPECT_EQ(Setting(tree, QStringLiteral("Databases")).toStdString(), "*|Other");
        ExpectAgreeing(tree, tree.path(QStringLiteral("out/restored.txt")));
    }
    for (int step = 1; step <= int(steps.size()); ++step) {
        SCOPED_TRACE(QStringLiteral("killed at step %1 (%2)").arg(step).arg(steps[step - 1]).toStdString());
        TempTree tree;
        Prepare(tree);
        ASSERT_TRUE(KilledAtStep(tree, RestoreScript(tree), step));
        const QString rows = tree.path(QStringLiteral("out/after.txt"));
        ASSERT_TRUE(EndedByItsScript(
            RunScriptedProgram(tree, {QStringLiteral("rows ") + rows, QStringLiteral("close")}), tree));
        ExpectAgreeing(tree, rows);
    }
}

} // namespace
