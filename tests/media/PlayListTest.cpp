// Playlist files: what Save writes byte for byte, what Load reads back.
#include "media/PlayList.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempTree.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

TEST(PlayListTest, SaveWritesExactLinesAndLoadAppends)
{
    TempTree tree;
    PlayList playlist;
    EXPECT_EQ(playlist.GetSize(), 0);
    EXPECT_TRUE(playlist.FileName().isEmpty());
    playlist.Add("a.avi");
    playlist.Add("b.avi");
    ASSERT_TRUE(playlist.Save(tree.path("x.m3u")));
    EXPECT_EQ(tree.readFile("x.m3u"), QByteArray("a.avi\r\nb.avi\r\n"));
    EXPECT_EQ(playlist.FileName(), tree.path("x.m3u"));

    PlayList read;
    ASSERT_TRUE(read.Load(tree.path("x.m3u")));
    EXPECT_EQ(read.Entries(), (QStringList{"a.avi", "b.avi"}));
    ASSERT_TRUE(read.Load(tree.path("x.m3u")));   // appends
    EXPECT_EQ(read.GetSize(), 4);
    EXPECT_EQ(read.GetAt(3), "b.avi");
    EXPECT_THROW(read.GetAt(4), std::invalid_argument);
    EXPECT_THROW(read.GetAt(-1), std::invalid_argument);

    PlayList empty;
    ASSERT_TRUE(empty.Save(tree.path("empty.m3u")));
    EXPECT_EQ(tree.readFile("empty.m3u"), QByteArray());
    ASSERT_TRUE(empty.Load(tree.path("empty.m3u")));
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(PlayListTest, ReadsEveryLineAsAnEntry)
{
    TempTree tree;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList entries;
    };
    const Case cases[] = {
        {"no-final-line-end.m3u", "a.avi\r\nb.avi", {"a.avi", "b.avi"}},
        {"lf-only.m3u", "a.avi\nb.avi\n", {"a.avi", "b.avi"}},
        {"comments.m3u", "#EXTM3U\r\n\r\n#EXTINF:1,x\r\na.avi\r\n", {"#EXTM3U", "", "#EXTINF:1,x", "a.avi"}},
        {"relative.m3u", "x-cd1.avi\r\nSub/x-cd2.avi\r\n", {"x-cd1.avi", "Sub/x-cd2.avi"}},
        {"utf8.m3u", "/films/Am\xC3\xA9lie \"1\".avi\r\n", {"/films/Am\u00E9lie \"1\".avi"}},
        {"bom.m3u", "\xEF\xBB\xBF" "a.avi\r\n", {"a.avi"}},
    };
    for (const Case& c : cases) {
        tree.writeFile(c.name, c.bytes);
        PlayList playlist;
        ASSERT_TRUE(playlist.Load(tree.path(c.name))) << c.name;
        EXPECT_EQ(playlist.Entries(), c.entries) << c.name;
        EXPECT_EQ(playlist.FileName(), tree.path(c.name));
    }
}

TEST(PlayListTest, RoundTripKeepsNonAsciiPathsAndFailuresKeepState)
{
    TempTree tree;
    const QStringList entries = {"/films/Am\u00E9lie/part 1.avi", "/films/\u65E5\u672C/part 2.avi", "",
                                 "rel/a b.avi"};
    PlayList playlist;
    for (const QString& entry : entries)
        playlist.Add(entry);
    ASSERT_TRUE(playlist.Save(tree.path("round.m3u")));
    PlayList read;
    ASSERT_TRUE(read.Load(tree.path("round.m3u")));
    EXPECT_EQ(read.Entries(), entries);

    // A file that cannot be read changes nothing.
    EXPECT_FALSE(read.Load(tree.path("missing.m3u")));
    EXPECT_EQ(read.Entries(), entries);
    EXPECT_EQ(read.FileName(), tree.path("round.m3u"));

    // A failed write keeps the old file and says so.
    EXPECT_FALSE(playlist.Save(tree.path("no-such-folder/x.m3u")));
    EXPECT_FALSE(QFile::exists(tree.path("no-such-folder/x.m3u")));
}

// Playlists lie in strangers' folders: a pipe is never opened (its open
// would wait for a writer), an oversized file is not read, and a file of
// more lines than a playlist may hold gives only the first ones.
TEST(PlayListTest, StrangeFilesAreBounded)
{
    TempTree tree;
    LogCapture log;

    const QString pipe = tree.path("pipe.m3u");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    PlayList fromPipe;
    EXPECT_FALSE(fromPipe.Load(pipe));
    EXPECT_EQ(fromPipe.GetSize(), 0);
    EXPECT_TRUE(fromPipe.FileName().isEmpty());

    QFile big(tree.path("big.m3u"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxPlaylistFileBytes + 1));
    big.close();
    PlayList fromBig;
    EXPECT_FALSE(fromBig.Load(tree.path("big.m3u")));
    EXPECT_EQ(fromBig.GetSize(), 0);
    EXPECT_EQ(log.Count("playlist not read"), 2);

    QByteArray lines;
    for (int i = 0; i < kMaxPlaylistEntries + 5; ++i)
        lines += "part" + QByteArray::number(i) + ".avi\r\n";
    tree.writeFile("long.m3u", lines);
    PlayList fromLong;
    ASSERT_TRUE(fromLong.Load(tree.path("long.m3u")));
    ASSERT_EQ(fromLong.GetSize(), kMaxPlaylistEntries);
    EXPECT_EQ(fromLong.GetAt(kMaxPlaylistEntries - 1), QStringLiteral("part%1.avi").arg(kMaxPlaylistEntries - 1));
    EXPECT_EQ(log.Count("lines after the first"), 1);
}

} // namespace
