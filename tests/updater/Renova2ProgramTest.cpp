// The built updater program itself: it never runs as the superuser, and
// says so to the catalogue's next start.
#include "platform/ProgramStart.h"
#include "platform/UpdaterArguments.h"
#include "platform/UpdaterRunResult.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(Renova2ProgramTest, RefusesToRunAsTheSuperuser)
{
    const QString program = qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/renova2");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "renova2 is not built";
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can show the refusal";
    TempTree tree;
    QDir().mkpath(tree.path(QStringLiteral("cache")));
    for (const QString& argument : {kUpdaterArgumentRestore, UpdaterUpdateArgument(540), kUpdaterArgumentRestart}) {
        const ProgramRun run = RunProgram(program, {argument}, 30000, nullptr,
                                          {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                           QStringLiteral("XDG_CACHE_HOME=") + tree.path(QStringLiteral("cache"))});
        EXPECT_TRUE(run.finished) << argument.toStdString();
        EXPECT_EQ(run.exitCode, 1) << argument.toStdString();
        UpdaterRunResult result;
        ASSERT_TRUE(TakeUpdaterRunResult(tree.path(QStringLiteral("cache/kivo-updater")), result))
            << argument.toStdString();
        EXPECT_EQ(result.result, QStringLiteral("refused"));
        EXPECT_TRUE(result.message.contains(QStringLiteral("superuser"))) << result.message.toStdString();
    }
}

} // namespace
