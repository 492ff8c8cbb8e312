// The start-up media-folder scan in the real program (the test build,
// driven by its script) killed with SIGKILL at each step of its run: the
// moved movie re-pointed and saved, then, after Yes to the new media, the
// hard-disk dialog's playlist of a two-part movie, the cover found beside a
// file, and the saved collection. A new start (which answers Yes again to
// whatever it finds) ends with every movie of the media folder in the
// collection once, the moved one at its new place, the collection file
// naming them, the user's files as they were and no hidden partial file;
// a start after that finds nothing new.
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <map>

namespace {

// The media folder as the user left it: path below films/ and bytes.
std::map<QString, QByteArray> UsersFiles()
{
    QByteArray cover;
    {
        QImage picture(16, 24, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QBuffer buffer(&cover);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
    }
    return {
        {QStringLiteral("Stalker (1979).mkv"), QByteArray(1000, 's')},
        {QStringLiteral("Solaris (1972).mkv"), QByteArray(1000, 'o')},
        {QStringLiteral("Solaris (1972).jpg"), cover},
        {QStringLiteral("Mirror cd1.mkv"), QByteArray(1000, '1')},
        {QStringLiteral("Mirror cd2.mkv"), QByteArray(1000, '2')},
        {QStringLiteral("new/Heat.mkv"), QByteArray(1000, 'h')}, // moved here from films/old
        {QStringLiteral("mine.txt"), "the user's notes"},
    };
}

class MediaScanKillProcess : public ::testing::Test
{
protected:
    void Prepare(TempTree& tree)
    {
        QDir().mkpath(tree.path(QStringLiteral("out")));
        for (const auto& [name, bytes] : UsersFiles())
            tree.writeFile(QStringLiteral("films/") + name, bytes);
        WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")),
                            {{QStringLiteral("Heat"), QStringLiteral("1995"), tree.path(QStringLiteral("films/old/Heat.mkv")), {}},
                             {QStringLiteral("Metropolis"), QStringLiteral("1927"), QString(), QString()}});
        const QString config =
            QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\nTmdbApi = \"https://127.0.0.1:1\"\r\n"
                           "ImdbSite = \"https://127.0.0.1:1\"\r\nRottenTomatoesSite = \"https://127.0.0.1:1\"\r\n"
                           "[Settings]\r\nMainColumns = \"00-01-13\"\r\nMoviesFolders = \"%1\"\r\nScanForNewMedia = 1\r\n"
                           "ScanForMovedMedia = 1\r\n")
                .arg(tree.path(QStringLiteral("films")));
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16WithBom(config));
    }

    static QStringList Script(const TempTree& tree, const QString& rows)
    {
        return {QStringLiteral("answer yes"), QStringLiteral("scanned 1"), QStringLiteral("rows ") + tree.path(rows),
                QStringLiteral("close")};
    }

    // "title location" of every row, sorted.
    static QStringList TitlesAndPlaces(const QString& rowsFile)
    {
        QStringList rows;
        for (const QByteArray& line : FileBytes(rowsFile).split('\n')) {
            if (line.isEmpty())
                continue;
            const QStringList cells = QString::fromUtf8(line).split(u'\t');
            rows << cells.value(1) + u' ' + cells.value(2);
        }
        rows.sort();
        return rows;
    }

    static QStringList Expected(const TempTree& tree)
    {
        const QString films = tree.path(QStringLiteral("films/"));
        QStringList rows = {QStringLiteral("Heat ") + films + QStringLiteral("new/Heat.mkv"), QStringLiteral("Metropolis "),
                            QStringLiteral("Mirror ") + films + QStringLiteral("Mirror.m3u"),
                            QStringLiteral("Solaris ") + films + QStringLiteral("Solaris (1972).mkv"),
                            QStringLiteral("Stalker ") + films + QStringLiteral("Stalker (1979).mkv")};
        rows.sort();
        return rows;
    }

    // The collection agrees with the media folder, in the list and in the
    // file; the user's files are whole; nothing half-written is left.
    static void ExpectAgreeing(const TempTree& tree, const QString& rowsFile)
    {
        const QStringList rows = TitlesAndPlaces(rowsFile);
        EXPECT_EQ(rows.join(u'\n').toStdString(), Expected(tree).join(u'\n').toStdString());
        const QString saved = Utf16FileText(FileBytes(tree.path(QStringLiteral("data/KIVO/kivo.dat"))));
        for (const QString& row : rows) {
            const QString place = row.section(u' ', 1);
            EXPECT_TRUE(place.isEmpty() || saved.contains(place)) << "not saved: " << row.toStdString();
        }
        for (const auto& [name, bytes] : UsersFiles())
            EXPECT_EQ(FileBytes(tree.path(QStringLiteral("films/") + name)), bytes) << name.toStdString();
        const QStringList playlist =
            QString::fromUtf8(FileBytes(tree.path(QStringLiteral("films/Mirror.m3u")))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(playlist.size(), 2) << playlist.join(u'|').toStdString();
        // Solaris's cover, found beside its file, and no picture of a run
        // that did not end.
        const QStringList covers = QDir(tree.path(QStringLiteral("data/KIVO/Covers"))).entryList(QDir::Files);
        EXPECT_EQ(covers.size(), 1) << covers.join(u' ').toStdString();
        QDirIterator it(tree.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            EXPECT_FALSE(QFileInfo(path).fileName().startsWith(QLatin1String(".kivo-"))) << "left: " << path.toStdString();
        }
    }

    // The next start offers nothing again.
    static void ExpectNothingOffered(const TempTree& tree)
    {
        const QString messages = tree.path(QStringLiteral("out/third-messages.txt"));
        ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, {QStringLiteral("answer no"), QStringLiteral("scanned 1"),
                                                               QStringLiteral("messages ") + messages,
                                                               QStringLiteral("close")}),
                                     tree));
        const QString told = QString::fromUtf8(FileBytes(messages));
        EXPECT_FALSE(told.contains(QStringLiteral("Background scan found"))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("moved movies"))) << told.toStdString();
    }
};

TEST_F(MediaScanKillProcess, ANewStartAfterAKillAtEachStepHasEveryMovieOnceWhereItLies)
{
    int steps = 0;
    {
        TempTree tree;
        ASSERT_NO_FATAL_FAILURE(Prepare(tree));
        const QString log = tree.path(QStringLiteral("steps.log"));
        ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, Script(tree, QStringLiteral("out/done.txt")), 60000,
                                                        {QStringLiteral("KIVO_JOB_STEP_LOG=") + log}),
                                     tree));
        const QStringList names = QString::fromUtf8(FileBytes(log)).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(names.join(u',').toStdString(),
                  "media scan: moved movies saved,replacement written beside its target,"
                  "add from hard disk: playlist written,replacement written beside its target,"
                  "replacement written beside its target,add from hard disk: pictures saved,"
                  "replacement written beside its target,add from hard disk: database saved");
        steps = int(names.size());
        ASSERT_NO_FATAL_FAILURE(ExpectAgreeing(tree, tree.path(QStringLiteral("out/done.txt"))));
        ASSERT_NO_FATAL_FAILURE(ExpectNothingOffered(tree));
    }
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        TempTree tree;
        ASSERT_NO_FATAL_FAILURE(Prepare(tree));
        ASSERT_TRUE(KilledAtStep(tree, Script(tree, QStringLiteral("out/killed.txt")), step));
        ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, Script(tree, QStringLiteral("out/after.txt"))), tree));
        ExpectAgreeing(tree, tree.path(QStringLiteral("out/after.txt")));
        ExpectNothingOffered(tree);
    }
}

} // namespace
