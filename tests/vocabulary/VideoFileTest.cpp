// Which paths count as video files.
#include "vocabulary/OtherTables.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Feeds IsVideoFile plain path strings, so the answer must come from the name and no file has to
// exist. One test fixes the edge cases of finding the extension, the other runs through the whole
// list in both cases.
TEST(VideoFile, ExtensionAfterTheLastDotDecidesWithoutCase)
{
    // "Alien.mkv.part" is judged by "part", and "/movies.d/Alien" must not take its folder's dot
    // for the start of an extension.
    const struct
    {
        const char16_t* path;
        bool video;
    } cases[] = {
        {u"/movies/Alien.mkv", true},
        {u"/movies/Alien.MKV", true},
        {u"/movies/Alien.Mp4", true},
        {u"/movies/Alien.mkv.part", false},
        {u"/movies/Alien", false},
        {u"/movies/Alien.", false},
        {u"/movies/disc/VIDEO_TS/VIDEO_TS.IFO", true},
        {u"/movies/disc/BDMV/index.bdmv", true},
        {u"/movies/disc.iso", true},
        {u"/movies/list.m3u", true},
        {u"/movies/stream.ts", true},
        {u"/movies/cover.jpg", false},
        {u"/movies/Alien.nfo", false},
        {u"/movies.d/Alien", false},
        {u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsVideoFile(c.path), c.video) << QString::fromUtf16(c.path).toStdString();
}

TEST(VideoFile, EveryListedExtensionCounts)
{
    for (QStringView extension : VideoFileExtensions) {
        const QString path = QLatin1String("a.") + extension.toString();
        EXPECT_TRUE(IsVideoFile(path)) << path.toStdString();
        // Upper-casing the "a" as well does no harm.
        EXPECT_TRUE(IsVideoFile(path.toUpper())) << path.toStdString();
    }
}

} // namespace
