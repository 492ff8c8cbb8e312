// The start-up media-folder scan in the real program (the test build,
// driven by its script), with the Hard Disk settings as a first start has
// them: the movies it finds and the user adds are in the database file
// after Exit, and the next start does not offer them again.
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class MediaScanProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(tree.path(QStringLiteral("out")));
        WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")), SmallCollection());
        // Every web source answers nothing (no key, nothing on the loopback).
        const QString config = QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                              "TmdbApi = \"https://127.0.0.1:1\"\r\nImdbSite = \"https://127.0.0.1:1\"\r\n"
                                              "RottenTomatoesSite = \"https://127.0.0.1:1\"\r\n[Settings]\r\n"
                                              "MoviesFolders = \"%1\"\r\nScanForNewMedia = 1\r\n")
                                   .arg(tree.path(QStringLiteral("films")));
        tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"), Utf16WithBom(config));
    }

    QString out(const char* name) const { return tree.path(QStringLiteral("out/") + QLatin1String(name)); }

    TempTree tree;
};

TEST_F(MediaScanProcess, MoviesAddedAfterTheQuestionAreSavedAndNotOfferedAgain)
{
    const QStringList names = {QStringLiteral("Stalker (1979).mkv"), QStringLiteral("Solaris (1972).mkv"),
                               QStringLiteral("Kin-dza-dza! (1986).mkv")};
    for (const QString& name : names)
        tree.writeFile(QStringLiteral("films/") + name, QByteArray(1000, 'x'));

    ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, {QStringLiteral("answer yes"), QStringLiteral("scanned 1"),
                                                           QStringLiteral("messages ") + out("first-messages.txt"),
                                                           QStringLiteral("rows ") + out("first.txt"),
                                                           QStringLiteral("close")}),
                                 tree));
    const QString firstMessages = QString::fromUtf8(FileBytes(out("first-messages.txt")));
    ASSERT_TRUE(firstMessages.contains(QStringLiteral("Background scan found one or more new Movies.")))
        << firstMessages.toStdString();
    const QStringList first = RowsFileLines(out("first.txt"));
    ASSERT_EQ(first.size(), SmallCollection().size() + names.size()) << first.join(u'\n').toStdString();

    // The next start reads them from the file and finds nothing new.
    ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, {QStringLiteral("scanned 1"),
                                                           QStringLiteral("messages ") + out("second-messages.txt"),
                                                           QStringLiteral("rows ") + out("second.txt"),
                                                           QStringLiteral("close")}),
                                 tree));
    EXPECT_EQ(RowsFileLines(out("second.txt")).join(u'\n').toStdString(), first.join(u'\n').toStdString());
    const QString secondMessages = QString::fromUtf8(FileBytes(out("second-messages.txt")));
    EXPECT_FALSE(secondMessages.contains(QStringLiteral("Background scan found"))) << secondMessages.toStdString();
}

} // namespace
