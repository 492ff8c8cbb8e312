// The file a save replaces, held across the replacing: only a regular file
// is held (no link followed, no special file opened, so nothing can make
// the save wait), and the hold lets go of it afterwards, leaving no open
// file behind.
#include "platform/ReplacedFileHold.h"
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// How many of this program's open files are the (removed) file at path.
int OpenFilesOf(const QString& path)
{
    int open = 0;
    const QString target = QFileInfo(path).absoluteFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        const QString to = fd.symLinkTarget();
        if (to == target || to == target + QStringLiteral(" (deleted)"))
            ++open;
    }
    return open;
}
} // namespace

TEST(ReplacedFileHoldTest, OnlyARegularFileIsHeld)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("kivo.dat"), QByteArray("{}"));
    ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("kivo.dat")), tree.path(QStringLiteral("link.dat"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.path(QStringLiteral("pipe.dat"))).constData(), 0600), 0);
    QDir().mkpath(tree.path(QStringLiteral("folder.dat")));

    EXPECT_TRUE(ReplacedFileHold(tree.path(QStringLiteral("kivo.dat"))).IsHolding());
    // A pipe nobody writes to would stop a reading open: it is not opened.
    for (const char* name : {"link.dat", "pipe.dat", "folder.dat", "missing.dat"})
        EXPECT_FALSE(ReplacedFileHold(tree.path(QString::fromLatin1(name))).IsHolding()) << name;
}

TEST(ReplacedFileHoldTest, TheReplacedFileIsLetGoAfterTheReplacing)
{
    TempTree tree;
    const QString file = tree.path(QStringLiteral("kivo.dat"));
    tree.writeFile(QStringLiteral("kivo.dat"), QByteArray(1 << 20, 'o'));
    tree.writeFile(QStringLiteral("kivo.new"), QByteArray("new"));
    {
        const ReplacedFileHold hold(file);
        ASSERT_TRUE(hold.IsHolding());
        ASSERT_EQ(std::rename(QFile::encodeName(tree.path(QStringLiteral("kivo.new"))).constData(),
                              QFile::encodeName(file).constData()),
                  0);
        EXPECT_EQ(OpenFilesOf(file), 1);
    }
    // The closing happens on a thread of its own: wait for it, a while at most.
    for (int wait = 0; wait < 500 && OpenFilesOf(file) > 0; ++wait)
        QThread::msleep(10);
    EXPECT_EQ(OpenFilesOf(file), 0);
    QFile replaced(file);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), QByteArray("new"));
}
