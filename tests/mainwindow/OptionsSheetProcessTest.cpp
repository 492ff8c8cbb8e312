// The options sheet in the real program (the test build, driven by its
// script): it opens from the toolbar and on a named page, every page can be
// shown, the rename and a batch job run from their pages, and closing the
// sheet applies the changed list columns at once and writes them to
// "kivo.cfg".
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/Utf16Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(OptionsSheetProcess, OpensShowsEveryPageRunsPageJobsAndAppliesColumns)
{
    TempTree tree;
    QDir().mkpath(tree.path(QStringLiteral("out")));
    const auto out = [&](const char* name) { return tree.path(QStringLiteral("out/") + QLatin1String(name)); };

    const QString media = tree.path(QStringLiteral("media/heat.avi"));
    tree.writeFile(QStringLiteral("media/heat.avi"), QByteArray("not really a video"));
    WriteCollectionFile(tree.path(QStringLiteral("data/KIVO/kivo.dat")),
                        {{QStringLiteral("Heat"), QStringLiteral("1995"), media, QString()}});
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(QStringLiteral("[WebSources]\r\nMakerSite = \"https://127.0.0.1:1\"\r\n"
                                               "[Settings]\r\nMainColumns = \"00-01-02\"\r\n"
                                               "MainColumnsWidths = \"40-260-60\"\r\nAutoColumnWidth = 0\r\n"
                                               "RenameMediaFormat = \"%T %Y\"\r\n")));

    QStringList script = {QStringLiteral("rows ") + out("rows-before.txt"), QStringLiteral("options")};
    for (int page = 25; page >= 0; --page)
        script << QStringLiteral("options page %1").arg(page);
    script << QStringLiteral("options state ") + out("state.txt")
           << QStringLiteral("options screenshot ") + out("sheet.png")
           << QStringLiteral("options page 10") << QStringLiteral("press 1178") // Columns: Default
           << QStringLiteral("options close") << QStringLiteral("rows ") + out("rows-after.txt")
           // The rename page: all movies after "%T %Y".
           << QStringLiteral("options 19") << QStringLiteral("press 1478") << QStringLiteral("press 1280")
           // The batch update page: missing NFO files.
           << QStringLiteral("options page 3") << QStringLiteral("press 1033")
           << QStringLiteral("options job 1040 ") + out("nfo-log.txt")
           << QStringLiteral("options ok") << QStringLiteral("close");
    ASSERT_TRUE(EndedByItsScript(RunScriptedProgram(tree, script), tree));

    // The list had three columns and has the six of the default choice
    // right after the sheet closed.
    EXPECT_EQ(FileBytes(out("rows-before.txt")).split('\n').first().split('\t').size(), 3);
    EXPECT_EQ(FileBytes(out("rows-after.txt")).split('\n').first().split('\t').size(), 6);
    // Every page was shown; the sheet was on the first when the state was taken.
    EXPECT_EQ(FileBytes(out("state.txt")),
              QByteArray("page 0\nshown 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25\n"));
    EXPECT_FALSE(QImage(out("sheet.png")).isNull());

    // The rename ran from its page: the file carries the title and year, and
    // the NFO job wrote its file beside it.
    EXPECT_FALSE(QFileInfo::exists(media));
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("media/Heat 1995.avi"))));
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("media/Heat 1995.nfo"))))
        << FileBytes(out("nfo-log.txt")).toStdString();
    EXPECT_GT(QFileInfo(out("nfo-log.txt")).size(), 0);

    // What the sheet changed reached "kivo.cfg" at exit: the columns with the
    // widths of those that stayed, and the page it closed on.
    const QString cfg = Utf16FileText(FileBytes(tree.path(QStringLiteral("data/KIVO/kivo.cfg"))));
    EXPECT_TRUE(cfg.contains(QStringLiteral("MainColumns = \"0-1-2-3-5-6\""))) << cfg.toStdString();
    // Every shown column has a width (none reset to 0); No. and Year keep
    // theirs, as shown.
    const qsizetype at = cfg.indexOf(QStringLiteral("MainColumnsWidths = \""));
    ASSERT_GE(at, 0) << cfg.toStdString();
    const qsizetype start = at + qsizetype(sizeof("MainColumnsWidths = \"")) - 1;
    const QStringList widths = cfg.mid(start, cfg.indexOf(u'"', start) - start).split(u'-');
    EXPECT_EQ(widths.size(), 6) << cfg.toStdString();
    for (const QString& width : widths)
        EXPECT_GT(width.toInt(), 0) << cfg.toStdString();
    EXPECT_EQ(widths.value(0), QStringLiteral("40")) << cfg.toStdString();
    EXPECT_EQ(widths.value(2), QStringLiteral("60")) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains(QStringLiteral("Last Options Page = 3"))) << cfg.toStdString();
}

} // namespace
