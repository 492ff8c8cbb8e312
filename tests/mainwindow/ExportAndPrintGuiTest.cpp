// The Export and Print commands in the real main window over the fixture
// collection: the shown results or all movies written to the chosen file,
// a target that cannot be written reported with nothing opened, no export
// columns refused.
#include "mainwindow/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieViews.h"
#include "mainwindow/CommandDispatch.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/ExportCommand.h"
#include "tests/mainwindow/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QDir>
#include <QFile>

using namespace Fixture;

namespace {

constexpr int ShowOwned = 32788;

class ExportAndPrintTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        SetExportHooks(
            [this](QWidget*, bool offered, bool) {
                resultsOffered = offered;
                return choice;
            },
            [this](QWidget*, int, const QString& proposed) {
                proposedPath = proposed;
                return targetPath;
            },
            [this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        SetExportHooks({}, {}, {});
        FixtureWindowTest::TearDown();
    }

    QStringList ExportedLines() const
    {
        QFile file(targetPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return Utf16FileText(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    ExportChoice choice{true, 2, false};
    bool resultsOffered = false;
    QString proposedPath;
    QString targetPath;
    QStringList opened;
};

TEST_F(ExportAndPrintTest, ExportWritesTheShownResultsOrAllMovies)
{
    targetPath = tree.path(QStringLiteral("export/owned.csv"));
    QDir().mkpath(tree.path(QStringLiteral("export")));
    run([&](MainDialog& dialog) {
        ASSERT_TRUE(dialog.Dispatch().IsAvailable(Cmd::Export));
        dialog.Dispatch().Dispatch(Cmd::Export);
        EXPECT_FALSE(resultsOffered);
        EXPECT_TRUE(proposedPath.endsWith(QStringLiteral("/kivo.csv"))) << proposedPath.toStdString();
        EXPECT_EQ(ExportedLines().size(), 1 + 18);
        EXPECT_EQ(opened, QStringList{targetPath});

        dialog.Dispatch().Dispatch(ShowOwned);
        choice.resultsOnly = true;
        choice.format = 1;
        dialog.Dispatch().Dispatch(Cmd::Export);
        EXPECT_TRUE(resultsOffered);
        EXPECT_EQ(proposedPath, targetPath) << "the last export file is proposed";
        const QStringList lines = ExportedLines();
        ASSERT_EQ(lines.size(), 2 + 6);
        EXPECT_TRUE(lines[2].contains(QStringLiteral("The End")));
        EXPECT_TRUE(lines[7].contains(QStringLiteral("The Third Man")));
        EXPECT_TRUE(messages.isEmpty());
    });
}

TEST_F(ExportAndPrintTest, ExportThatCannotBeWrittenIsReportedAndNothingOpens)
{
    targetPath = tree.path(QStringLiteral("taken.csv"));
    QDir().mkpath(targetPath);
    run([&](MainDialog& dialog) {
        dialog.Dispatch().Dispatch(Cmd::Export);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Unable to write ") + targetPath));
        EXPECT_TRUE(opened.isEmpty());

        messages.clear();
        Settings().ExportColumns = {99};
        dialog.Dispatch().Dispatch(Cmd::Export);
        EXPECT_EQ(messages, QStringList{GetText(4018)});
    });
}

} // namespace
