// The built updater program itself: it never runs as the superuser.
#include "platform/ProgramStart.h"
#include "platform/UpdaterArguments.h"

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
    for (const QString& argument : {kUpdaterArgumentRestore, UpdaterUpdateArgument(540), kUpdaterArgumentRestart}) {
        const ProgramRun run = RunProgram(program, {argument}, 30000, nullptr, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        EXPECT_TRUE(run.finished) << argument.toStdString();
        EXPECT_EQ(run.exitCode, 1) << argument.toStdString();
    }
}

} // namespace
