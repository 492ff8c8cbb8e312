// Playlist files: what Save writes byte for byte, what Load reads back.
#include "media/PlayList.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempTree.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

TEST(PlayListTest, SaveNeverWritesThroughALinkOrOntoAFifo)
{
    TempTree tree;
    tree.writeFile("outside.txt", "mine");
    ASSERT_TRUE(QFile::link(tree.path("outside.txt"), tree.path("linked.m3u")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.path("pipe.m3u")).constData(), 0600), 0);
    PlayList playlist;
    playlist.Add("a.avi");
    EXPECT_FALSE(playlist.Save(tree.path("linked.m3u")));
    EXPECT_EQ(tree.readFile("outside.txt"), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(tree.path("linked.m3u")).isSymLink());
    EXPECT_FALSE(playlist.Save(tree.path("pipe.m3u")));
    // A plain file is replaced whole.
    tree.writeFile("plain.m3u", "old.avi\r\n");
    EXPECT_TRUE(playlist.Save(tree.path("plain.m3u")));
    EXPECT_EQ(tree.readFile("plain.m3u"), QByteArray("a.avi\r\n"));
}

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
// Real files with odd names: every line of the saved playlist opens one of
// them; a name holding a line break, which would split into two lines that
// open nothing, is left out with a log line.
TEST(PlayListTest, EveryLineOfASavedPlaylistIsOneOfTheFiles)
{
    TempTree tree;
    const QStringList names = {"plain.mkv", " leading and trailing blanks .avi", "#hash first.mkv",
                               "semi;colon, comma & amp.mkv", "Am\u00E9lie \U0001F600 \u65E5\u672C.mkv",
                               "tab\there.mkv", "back\\slash.mkv", "line\nfeed.mkv", "carriage\rreturn.mkv",
                               "both\r\nends.mkv"};
    PlayList playlist;
    QStringList playable;
    for (const QString& name : names) {
        tree.writeFile(name, name.toUtf8());
        playlist.Add(tree.path(name));
        if (!name.contains(u'\r') && !name.contains(u'\n'))
            playable << tree.path(name);
    }
    LogCapture log;
    ASSERT_TRUE(playlist.Save(tree.path("odd.m3u")));
    EXPECT_EQ(log.Count(QStringLiteral("line break left out")), 3);

    // The lines as a player splits them: at every CR or LF.
    const QString text = QString::fromUtf8(tree.readFile("odd.m3u"));
    ASSERT_TRUE(text.endsWith(QLatin1String("\r\n")));
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines, playable);
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
        EXPECT_EQ(QString::fromUtf8(tree.readFile(QFileInfo(line).fileName())), QFileInfo(line).fileName());
    }
    PlayList read;
    ASSERT_TRUE(read.Load(tree.path("odd.m3u")));
    EXPECT_EQ(read.Entries(), playable);
}

// An entry with a lone surrogate, added or loaded, holds U+FFFD where the
// file does, so what is saved loads back the same.
TEST(PlayListTest, ALoneSurrogateIsTheReplacementCharacterOnBothSides)
{
    TempTree tree;
    const QString high(QChar(0xD800)), low(QChar(0xDC00)), mark(QChar(QChar::ReplacementCharacter));
    PlayList added;
    added.Add(QStringLiteral("a") + high);
    added.Add(low + QStringLiteral("b"));
    added.Add(QStringLiteral("\U0001F600"));
    const QStringList expected = {QStringLiteral("a") + mark, mark + QStringLiteral("b"), QStringLiteral("\U0001F600")};
    EXPECT_EQ(added.Entries(), expected);
    ASSERT_TRUE(added.Save(tree.path("added.m3u")));
    EXPECT_EQ(tree.readFile("added.m3u"), QByteArray("a\xEF\xBF\xBD\r\n\xEF\xBF\xBD" "b\r\n\xF0\x9F\x98\x80\r\n"));

    // A UTF-16 file with the halves of a pair on two lines.
    QByteArray utf16("\xFF\xFE", 2);
    for (const char16_t unit : {u'a', char16_t(0xD800), u'\r', u'\n', char16_t(0xDC00), u'b', u'\r', u'\n'})
        utf16 += char(unit & 0xFF), utf16 += char(unit >> 8);
    tree.writeFile("halves.m3u", utf16);
    PlayList loaded;
    ASSERT_TRUE(loaded.Load(tree.path("halves.m3u")));
    EXPECT_EQ(loaded.Entries(), (QStringList{QStringLiteral("a") + mark, mark + QStringLiteral("b")}));
    ASSERT_TRUE(loaded.Save(tree.path("saved.m3u")));
    PlayList again;
    ASSERT_TRUE(again.Load(tree.path("saved.m3u")));
    EXPECT_EQ(again.Entries(), loaded.Entries());
}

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
