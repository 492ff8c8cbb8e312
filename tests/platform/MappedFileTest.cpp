// A file read through a mapping: what may be mapped, and a file cut short
// under the mapping, which reads as zero bytes instead of ending the program.
#include "platform/MappedFile.h"
#include "tests/support/TempTree.h"

#include <QFile>
#include <QDateTime>
#include <QFileDevice>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

TEST(MappedFileTest, AWholeFileIsMappedAsItStands)
{
    TempTree tree;
    const QByteArray bytes = Pattern(3 * 4096 + 17);
    tree.writeFile(QStringLiteral("kivo.dat"), bytes);
    MappedFile file;
    ASSERT_TRUE(file.Open(tree.path(QStringLiteral("kivo.dat"))));
    EXPECT_EQ(QByteArray(file.Data(), file.Size()), bytes);
    EXPECT_TRUE(file.Intact());
    file.Close();
    EXPECT_FALSE(file.Intact());
}

TEST(MappedFileTest, OnlyARegularFileWithBytesIsMapped)
{
    TempTree tree;
    tree.writeFile(QStringLiteral("empty.dat"), QByteArray());
    const QString fifo = tree.path(QStringLiteral("fifo.dat"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {tree.path(QStringLiteral("empty.dat")), fifo, tree.path(),
                                tree.path(QStringLiteral("missing.dat"))}) {
        SCOPED_TRACE(path.toStdString());
        MappedFile file;
        EXPECT_FALSE(file.Open(path));
        EXPECT_EQ(file.Data(), nullptr);
    }
}

// Another program cuts the file short, or writes into it, while it is
// mapped: the pages that are gone read as zero bytes, what is left reads
// as it was, and the mapping says it is no longer the file.
TEST(MappedFileTest, AFileChangedUnderTheMappingIsNoticed)
{
    TempTree tree;
    const QString path = tree.path(QStringLiteral("kivo.dat"));
    const QByteArray bytes = Pattern(8 * 4096);
    tree.writeFile(QStringLiteral("kivo.dat"), bytes);
    MappedFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(QFile::resize(path, 4096));
    const QByteArray read(file.Data(), file.Size());
    EXPECT_EQ(read.left(4096), bytes.left(4096));
    EXPECT_EQ(read.mid(4096), QByteArray(7 * 4096, '\0'));
    EXPECT_FALSE(file.Intact());

    // Written in place, the size kept.
    tree.writeFile(QStringLiteral("other.dat"), bytes);
    const QString other = tree.path(QStringLiteral("other.dat"));
    MappedFile written;
    ASSERT_TRUE(written.Open(other));
    QFile change(other);
    ASSERT_TRUE(change.open(QIODevice::ReadWrite));
    ASSERT_TRUE(change.seek(100));
    ASSERT_EQ(change.write("changed"), 7);
    ASSERT_TRUE(change.flush());
    // The clock's steps are coarser than two writes in a row: the time is
    // set as another program's would differ.
    ASSERT_TRUE(change.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    change.close();
    EXPECT_FALSE(written.Intact());
}

} // namespace
