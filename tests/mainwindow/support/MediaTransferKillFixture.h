#pragma once
// "Move Media File To..." and "Copy Media File To..." in the real program
// (the test build, driven by its script), killed with SIGKILL at each step
// of the run in turn, the last one (the run finished and saved) included;
// then a new start. After it every movie's media and side files are whole
// at one place, its record points there, nothing the run made under a
// private name is left at the target, and the user's own file there is
// untouched. For the kill tests of both commands.
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace MediaTransferKill {

struct OwnFile
{
    const char* name;
    QByteArray bytes;
};

// Two movies with side files; Alien's media is copied in two pieces.
inline const std::vector<OwnFile>& AlienFiles()
{
    static const std::vector<OwnFile> files = {{"Alien.mkv", QByteArray((3 << 20) / 2, 'a')},
                                               {"Alien.nfo", "alien nfo"},
                                               {"Alien.srt", "alien srt"}};
    return files;
}
inline const std::vector<OwnFile>& HeatFiles()
{
    static const std::vector<OwnFile> files = {{"Heat.mkv", "heat"}, {"Heat.nfo", "heat nfo"}};
    return files;
}

inline bool SameFileSystem(const QString& a, const QString& b)
{
    struct stat first, second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev;
}

class MediaTransferKillProcess : public ::testing::Test
{
protected:
    // A fresh data folder and media folder; the target gets a file of the user's own.
    void Prepare(TempTree& tree, const QString& target)
    {
        QDir().mkpath(tree.path(QStringLiteral("out")));
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        QFile own(target + QStringLiteral("/mine.txt"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("mine");
        own.close();
        for (const auto* files : {&AlienFiles(), &HeatFiles()})
            for (const OwnFile& file : *files)
                tree.writeFile(QStringLiteral("films/") + QLatin1String(file.name), file.bytes);
        WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")),
                            {{QStringLiteral("Alien"), QStringLiteral("1979"), tree.path(QStringLiteral("films/Alien.mkv")), {}},
                             {QStringLiteral("Heat"), QStringLiteral("1995"), tree.path(QStringLiteral("films/Heat.mkv")), {}},
                             {QStringLiteral("Metropolis"), QStringLiteral("1927"), QString(), QString()}});
        const QString config = QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n[Settings]\r\n"
                                              "MainColumns = \"00-01-13\"\r\n");
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16WithBom(config));
    }

    QStringList Script(const TempTree& tree, const QString& target, bool move) const
    {
        return {QStringLiteral("select all"), QStringLiteral("mediafolder ") + target,
                move ? QStringLiteral("transfer move") : QStringLiteral("transfer copy"),
                QStringLiteral("rows ") + tree.path(QStringLiteral("out/done.txt")), QStringLiteral("close")};
    }

    // The location each title's record holds, as the list shows it.
    static QHash<QString, QString> Locations(const QString& rowsFile)
    {
        QHash<QString, QString> locations;
        for (const QString& row : RowsFileLines(rowsFile)) {
            const QStringList cells = row.split(u' ');
            locations.insert(cells.value(1), cells.value(2));
        }
        return locations;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The movie's files are whole beside its recorded media and nowhere else
    // (for a copy: whole at the old place, and at the target whole or not at all).
    static void ExpectWholeSet(const QString& step, const std::vector<OwnFile>& files, const QString& recorded,
                               const QString& oldFolder, const QString& target, bool move)
    {
        const QString folder = QFileInfo(recorded).absolutePath();
        ASSERT_TRUE(move || folder == oldFolder) << step.toStdString() << ": a copy moved the record";
        ASSERT_TRUE(folder == oldFolder || folder == target) << step.toStdString() << ": " << recorded.toStdString();
        const QString other = folder == oldFolder ? target : oldFolder;
        for (const OwnFile& file : files) {
            const QString name = QLatin1String(file.name);
            EXPECT_EQ(Read(folder + u'/' + name), file.bytes) << step.toStdString() << ": " << file.name;
            if (move) {
                EXPECT_FALSE(QFileInfo::exists(other + u'/' + name)) << step.toStdString() << ": " << file.name
                                                                     << " also at " << other.toStdString();
            } else if (QFileInfo::exists(target + u'/' + name)) {
                EXPECT_EQ(Read(target + u'/' + name), file.bytes) << step.toStdString() << ": copy of " << file.name;
            }
        }
    }

    void RunKilledAtEachStep(bool move, const QString& target)
    {
        // Counted once, to the end.
        int steps = 0;
        {
            TempTree tree;
            ASSERT_NO_FATAL_FAILURE(Prepare(tree, target));
            const QString log = tree.path(QStringLiteral("steps.log"));
            ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, Script(tree, target, move), 30000,
                                                            {QStringLiteral("KIVO_JOB_STEP_LOG=") + log}),
                                         tree));
            const QStringList names = QString::fromUtf8(Read(log)).split(u'\n', Qt::SkipEmptyParts);
            steps = int(names.size());
            ASSERT_GE(steps, 3) << names.join(u',').toStdString();
            EXPECT_TRUE(names.contains(QStringLiteral("media transfer: journal written"))) << names.join(u',').toStdString();
            EXPECT_TRUE(names.contains(QStringLiteral("media transfer: journal removed"))) << names.join(u',').toStdString();
            const QHash<QString, QString> done = Locations(tree.path(QStringLiteral("out/done.txt")));
            EXPECT_EQ(done.value(QStringLiteral("Alien")),
                      move ? target + QStringLiteral("/Alien.mkv") : tree.path(QStringLiteral("films/Alien.mkv")));
        }
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(step);
            TempTree tree;
            ASSERT_NO_FATAL_FAILURE(Prepare(tree, target));
            ASSERT_TRUE(KilledAtStep(tree, Script(tree, target, move), step, 30000));

            // The new start.
            ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, {QStringLiteral("rows ") + tree.path(QStringLiteral("out/after.txt")),
                                                                   QStringLiteral("close")}),
                                         tree));
            const QHash<QString, QString> after = Locations(tree.path(QStringLiteral("out/after.txt")));
            const QString name = QStringLiteral("step %1").arg(step);
            const QString films = tree.path(QStringLiteral("films"));
            ExpectWholeSet(name, AlienFiles(), after.value(QStringLiteral("Alien")), films, target, move);
            ExpectWholeSet(name, HeatFiles(), after.value(QStringLiteral("Heat")), films, target, move);
            EXPECT_EQ(Read(target + QStringLiteral("/mine.txt")), QByteArray("mine"));
            const QStringList hidden = QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                           .filter(QStringLiteral(".kivo-transfer-"));
            EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u' ').toStdString();
            EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("data/KIVO/media-transfer.journal"))));
            // What the new start found was saved by it: the file names the same places.
            EXPECT_TRUE(Utf16FileText(FileBytes(tree.path(QStringLiteral("data/KIVO/kivo.dat"))))
                            .contains(after.value(QStringLiteral("Alien"))));
        }
    }

    void RunWithinOneFileSystem(bool move)
    {
        TempTree targets;
        RunKilledAtEachStep(move, targets.path(QStringLiteral("target")));
    }

    // Skipped where the machine has no second file system.
    void RunToAnotherFileSystem(bool move)
    {
        QTemporaryDir other(QStringLiteral("/dev/shm/kivo-transfer-kill-XXXXXX"));
        TempTree here;
        if (!other.isValid() || SameFileSystem(other.path(), here.path()))
            GTEST_SKIP() << "no second file system for this test";
        RunKilledAtEachStep(move, other.path() + QStringLiteral("/target"));
    }
};

} // namespace MediaTransferKill
