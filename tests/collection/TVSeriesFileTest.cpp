// The TV-series model and its file: every version the reader accepts, the
// exact bytes of the version written, escaping, pictures and failures.
#include "collection/tvseries/TVSeries.h"

#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <climits>

namespace {
// The file helpers and the Load calls share this number, so raw bytes put on disk by a test are
// the ones the model reads.
constexpr int kMovie = 42;

// Lets a test put raw bytes where the model looks for its file and read raw bytes back, so the
// reader and the writer are each checked without relying on the other.
class TVSeriesFileTest : public StoreTest
{
protected:
    static QString Folder() { return TVSeries::SeriesFolder(kMovie); }
    static QString FilePath() { return TVSeries::SeriesFilePath(kMovie); }
    static QString InFolder(const QString& name) { return Folder() + QChar('/') + name; }

    // Writes the lines as the program's files are: UTF-16 LE with FF FE and
    // CR LF, or UTF-8 without a mark.
    static void WriteSeriesFile(const QStringList& lines, bool utf8 = false)
    {
        // Opening a file for writing does not make its parent folders, so the folder has to exist
        // first.
        QDir().mkpath(Folder());
        // join() puts breaks only between lines; the added one ends the last line too.
        const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        WriteFile(FilePath(), utf8 ? text.toUtf8() : Utf16Bytes(text));
    }
    // Splits each code unit by shifting, low byte first, so the result does not depend on the byte
    // order of the machine: é (U+00E9) becomes E9 00. A character outside the basic plane is two
    // QChars and so gives four bytes.
    static QByteArray Utf16Bytes(const QString& text)
    {
        QByteArray bytes("\xFF\xFE", 2);
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    // A failed ASSERT leaves only this helper, not the calling test. Opening for writing
    // truncates, so a shorter text fully replaces a longer one, and the destructor flushes and
    // closes the file.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives an empty array for a missing file as well as for an empty one; tests that must tell
    // them apart also ask QFile::exists.
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Skips the two mark bytes and halves the rest to get code units. It needs a file with at
    // least the mark, so call it only after a save or a conversion has written one.
    static QString ReadText()
    {
        const QByteArray bytes = ReadBytes(FilePath());
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    }
    static void WritePicture(const QString& path, QRgb colour = 0xFF336699)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(Picture(image).SaveJpeg(path));
    }
    // The pixels are the same on each call, so a file rewritten after setting this picture again
    // was not rewritten because the image looks different.
    static Picture SmallPicture()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(0xFF00FF00);
        return Picture(image);
    }
};

TEST_F(TVSeriesFileTest, VersionOneIsReadAndConvertedAtOnce)
{
    // Version 1 has no version line: the title comes first, and the seasons have no flag lines. An
    // episode is its mark and four lines: title and air date, plot, media file, seen flag and
    // date.
    WriteSeriesFile({"Show", "2001-2003", "Line one|Line two", "45", "111", "MultiSeason", "[Season01]",
                     "[Episode01]", "Pilot|2001-01-01", "First", "/media/s01e01.mkv", "Y|20200101",
                     "[Episode02]", "Second|2001-01-08", "", "", "N|", "[TheEnd]"});
    // Saved under the old two-digit name, which Load has to find and then rename.
    WritePicture(InFolder("season01.jpg"));
    TVSeries series;
    ASSERT_TRUE(series.Load(kMovie));
    EXPECT_EQ(series.title, QStringLiteral("Show"));
    EXPECT_EQ(series.yearRange, QStringLiteral("2001-2003"));
    EXPECT_EQ(series.overview, QStringLiteral("Line one|Line two"));
    EXPECT_EQ(series.runtime, 45);
    EXPECT_EQ(series.tvdbId, QStringLiteral("111"));
    ASSERT_EQ(series.GetSeasonCount(), 1);
    const TVSeason* season = series.GetSeason(0);
    EXPECT_EQ(season->number, 1);
    // The name is padded to two digits here, while the picture file and the season mark use four.
    EXPECT_EQ(season->name, QStringLiteral("01"));
    EXPECT_TRUE(season->Poster().IsValid());
    ASSERT_EQ(season->GetEpisodeCount(), 2);
    const TVEpisode* first = season->GetEpisode(0);
    EXPECT_EQ(first->title, QStringLiteral("Pilot"));
    EXPECT_EQ(first->firstAired, QStringLiteral("2001-01-01"));
    EXPECT_EQ(first->mediaFile, QStringLiteral("/media/s01e01.mkv"));
    EXPECT_TRUE(first->seen);
    EXPECT_EQ(first->seenDate, QStringLiteral("20200101"));
    EXPECT_FALSE(season->GetEpisode(1)->seen);
    // No Save was called, so the new first line shows that Load itself rewrote the file.
    EXPECT_TRUE(ReadText().startsWith(QStringLiteral("[Version06]\r\nShow\r\n")));
    EXPECT_TRUE(QFile::exists(InFolder("season0001.jpg")));
    EXPECT_FALSE(QFile::exists(InFolder("season01.jpg")));
}

TEST_F(TVSeriesFileTest, VersionsTwoToFiveReadTheirFlags)
{
    // Here the series flag follows the media line, and a season has one flag line only, for seen;
    // locked therefore stays false.
    WriteSeriesFile({"[Version02]", "Show", "", "", "0", "", "SingleSeason", "Y", "[Season01]", "Y",
                     "[Episode01]", "A|", "", "", "N|", "[TheEnd]"});
    TVSeries series;
    ASSERT_TRUE(series.Load(kMovie));
    EXPECT_TRUE(series.seen);
    EXPECT_TRUE(series.GetSeason(0)->seen);
    EXPECT_FALSE(series.GetSeason(0)->locked);

    // From version 3 on a season has two flag lines, seen and then locked: N, Y gives an unseen
    // but locked season.
    WriteSeriesFile({"[Version03]", "Show", "", "", "0", "", "[Season02]", "N", "Y", "[TheEnd]"});
    // The same object is loaded again. Season 2 at index 0 shows that Load replaces the earlier
    // seasons; if it appended, season 1 would still be there.
    ASSERT_TRUE(series.Load(kMovie));
    EXPECT_EQ(series.GetSeason(0)->number, 2);
    EXPECT_TRUE(series.GetSeason(0)->locked);

    // Version 4: a specials block first, old picture names.
    WriteSeriesFile({"[Version04]", "Show", "", "", "0", "", "[Specials]", "Y", "Y", "[Season01]", "N", "N",
                     "[TheEnd]"});
    WritePicture(InFolder("specials.jpg"));
    WritePicture(InFolder("season01.jpg"));
    ASSERT_TRUE(series.Load(kMovie));
    ASSERT_EQ(series.GetSeasonCount(), 2);
    // The specials are season 0 and keep their place from the file, since loading does not move
    // them behind the numbered seasons.
    EXPECT_EQ(series.GetSeason(0)->number, 0);
    // The name comes from the language table, so the test compares with the table and not with a
    // fixed word.
    EXPECT_EQ(series.GetSeason(0)->name, GetText(6127));
    EXPECT_TRUE(series.GetSeason(0)->seen && series.GetSeason(0)->locked);
    EXPECT_TRUE(series.GetSeason(0)->Poster().IsValid());
    EXPECT_TRUE(QFile::exists(InFolder("season0000.jpg")));
    EXPECT_TRUE(QFile::exists(InFolder("season0001.jpg")));
    EXPECT_FALSE(QFile::exists(InFolder("specials.jpg")));
    EXPECT_FALSE(QFile::exists(InFolder("season01.jpg")));
    // The specials block now has the ordinary mark with number 0. The N before it is the series
    // flag: it was Y after the version 2 file, so a flag from an earlier load does not leak into a
    // file that has none.
    EXPECT_TRUE(ReadText().contains(QStringLiteral("[Version06]\r\nShow\r\n\r\n\r\n0\r\n\r\nN\r\n[Season0000]\r\nY\r\nY\r\n")));

    // Version 5: the series seen flag as the seventh line, no media line;
    // left as it is until saved, then each episode has seven media fields.
    WriteSeriesFile({"[Version05]", "Show", "", "", "0", "", "Y", "[Season01]", "N", "N", "[Episode01]",
                     "A|2001", "", "", "N|", "[TheEnd]"});
    // Kept to compare after Load, because versions 1 and 4 are rewritten by loading and version 5
    // must not be.
    const QByteArray version5 = ReadBytes(FilePath());
    ASSERT_TRUE(series.Load(kMovie));
    EXPECT_TRUE(series.seen);
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(0)->firstAired, QStringLiteral("2001"));
    EXPECT_EQ(ReadBytes(FilePath()), version5);
    ASSERT_TRUE(series.Save());
    // The media line of an episode without media data: seven fields need six bars, with 0 for the
    // three numbers and nothing for the four texts.
    EXPECT_TRUE(ReadText().contains(QStringLiteral("[Episode01]\r\nA|2001\r\n\r\n\r\nN|\r\n|0|0|0|||\r\n[TheEnd]")));
}

TEST_F(TVSeriesFileTest, VersionSixBlocksAndDamage)
{
    // Damage in one file: an episode before any season, episode marks out of order, a media line
    // cut short, an unknown line, a repeated season, and an empty line with a season after it.
    WriteSeriesFile({"[Version06]", "Show", "2008-2012", "Over|view", "42", "222", "N",
                     "[Episode03]", "Orphan|", "", "", "N|", "|0|0|0|||",
                     "[Season0002]", "N", "N",
                     "[Episode05]", "Five|2008-01-20", "plot", "/m/e5.mkv", "Y|20210102", "720p|5|10002|42|cd|EG|EGD",
                     "[Episode01]", "One|2008-01-27", "", "", "N|", "1080p|3",
                     "Something unknown",
                     "[Season0002]", "Y", "N",
                     "[Season0100]", "N", "N",
                     "",
                     "[Season0007]", "N", "N", "[TheEnd]"});
    TVSeries series;
    ASSERT_TRUE(series.Load(kMovie));
    EXPECT_FALSE(series.seen);
    // The orphan episode is kept in a first season; two blocks of season 2
    // make two seasons; the file ends at the empty line.
    ASSERT_EQ(series.GetSeasonCount(), 4);
    // The order is 1 (made for the orphan), 2, 2, 100. Season 7 stands after the empty line and is
    // not read.
    EXPECT_EQ(series.GetSeason(0)->number, 1);
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(0)->title, QStringLiteral("Orphan"));
    EXPECT_EQ(series.GetSeason(1)->number, 2);
    EXPECT_EQ(series.GetSeason(2)->number, 2);
    EXPECT_EQ(series.GetSeason(3)->number, 100);
    EXPECT_EQ(series.GetSeason(3)->name, QStringLiteral("0100"));
    EXPECT_EQ(SeasonName(7), QStringLiteral("07"));
    const TVSeason* two = series.GetSeason(1);
    ASSERT_EQ(two->GetEpisodeCount(), 2);
    const TVEpisode* five = two->GetEpisode(0);
    // Episodes are placed by their order in the file, not by the number in the mark: [Episode05]
    // comes first and gets index 0, [Episode01] gets index 1.
    EXPECT_EQ(five->title, QStringLiteral("Five"));
    EXPECT_EQ(five->resolution, QStringLiteral("720p"));
    EXPECT_EQ(five->aspectRatio, 5);
    EXPECT_EQ(five->videoFormat, 10002);
    EXPECT_EQ(five->runtime, 42);
    EXPECT_EQ(five->audioFormats, QStringLiteral("cd"));
    EXPECT_EQ(five->audioLanguages, QStringLiteral("EG"));
    EXPECT_EQ(five->subtitleLanguages, QStringLiteral("EGD"));
    const TVEpisode* one = two->GetEpisode(1);
    // Only two of the seven fields are present; the missing numbers read as 0 and the missing
    // texts as empty.
    EXPECT_EQ(one->aspectRatio, 3);
    EXPECT_EQ(one->videoFormat, 0);
    EXPECT_TRUE(one->audioFormats.isEmpty());

    ASSERT_TRUE(series.Save());
    const QString text = ReadText();
    // Saving numbers the marks by position, so the episode read from [Episode05] is written as
    // [Episode01]. The flags N, N identify the first of the two season 2 blocks.
    EXPECT_TRUE(text.contains(QStringLiteral("[Season0002]\r\nN\r\nN\r\n[Episode01]\r\nFive|2008-01-20\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Episode02]\r\nOne|2008-01-27\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Season0100]")));
    EXPECT_FALSE(text.contains(QStringLiteral("Something unknown")));
}

TEST_F(TVSeriesFileTest, UtfEightFilesAreRead)
{
    // é is two bytes in UTF-8 and the file has no mark, so the title is right only if the reader
    // recognises the encoding without one.
    WriteSeriesFile({"[Version06]", "Café", "", "", "0", "", "N", "[TheEnd]"}, true);
    TVSeries series;
    ASSERT_TRUE(series.Load(kMovie));
    EXPECT_EQ(series.title, QStringLiteral("Café"));
}

TEST_F(TVSeriesFileTest, VersionSixIsWrittenByteForByte)
{
    TVSeries series;
    // Nothing was loaded, so the number that decides the folder has to be set by hand before Save.
    series.movieNumber = kMovie;
    series.title = QStringLiteral("Show");
    series.yearRange = QStringLiteral("2008-2012");
    series.overview = QStringLiteral("One|Two");
    series.runtime = 45;
    series.tvdbId = QStringLiteral("222");
    series.seen = true;
    TVSeason* season = series.FindOrAddSeason(1, false);
    season->locked = true;
    TVEpisode* episode = season->GetEpisode(season->AddEpisode());
    episode->title = QStringLiteral("Pilot");
    episode->firstAired = QStringLiteral("2008-01-20");
    episode->overview = QStringLiteral("Plot");
    episode->mediaFile = QStringLiteral("/m/e1.mkv");
    episode->seen = true;
    episode->seenDate = QStringLiteral("20210102");
    episode->resolution = QStringLiteral("720p");
    episode->aspectRatio = 5;
    episode->videoFormat = 10002;
    episode->runtime = 42;
    episode->audioFormats = QStringLiteral("cd");
    episode->audioLanguages = QStringLiteral("EG");
    episode->subtitleLanguages = QStringLiteral("EGD");
    // Added after season 1, so the expected text is the same whether seasons are written as added
    // or in sorted order, where the specials come last.
    series.FindOrAddSeason(0, false);
    ASSERT_TRUE(series.Save());

    const QString expected = QStringLiteral(
        "[Version06]\r\nShow\r\n2008-2012\r\nOne|Two\r\n45\r\n222\r\nY\r\n"
        "[Season0001]\r\nN\r\nY\r\n"
        "[Episode01]\r\nPilot|2008-01-20\r\nPlot\r\n/m/e1.mkv\r\nY|20210102\r\n720p|5|10002|42|cd|EG|EGD\r\n"
        "[Season0000]\r\nN\r\nN\r\n[TheEnd]\r\n");
    // Compares bytes and not text, so the mark, the byte order and the line ends are covered too.
    EXPECT_EQ(ReadBytes(FilePath()), Utf16Bytes(expected));
    // No banner: an empty banner file.
    EXPECT_TRUE(QFile::exists(InFolder("banner.jpg")));
    EXPECT_EQ(QFileInfo(InFolder("banner.jpg")).size(), 0);

    TVSeries again;
    ASSERT_TRUE(again.Load(kMovie));
    // The empty banner file must load as "no picture" and must not make Load fail.
    EXPECT_FALSE(again.Banner().IsValid());
    // Text built from the loaded series equals the text first written, so a round trip loses and
    // changes nothing. The mark is not part of this text.
    EXPECT_EQ(again.BuildFileText(), expected);
}

TEST_F(TVSeriesFileTest, SeparatorsAndLineBreaksInValuesKeepTheLayout)
{
    TVSeries series;
    series.movieNumber = kMovie;
    // The title has one line in the file. A raw break would push each later header field down a
    // line, so the CR LF pair becomes one space.
    series.title = QStringLiteral("Two\r\nLines");
    // An overview keeps its breaks as bars, one for CR LF and one for a lone LF. Reading leaves
    // the bars in place, so the value comes back as A|B|C.
    series.overview = QStringLiteral("A\r\nB\nC");
    // The first argument is the season number minus one, so this makes season 1 and its first
    // episode.
    TVEpisode* episode = series.GetOrCreateEpisode(0, 0);
    // The title shares its line with the air date, split at a bar. A raw bar would make "Them" the
    // start of the date, so it is written as the broken bar U+00A6, which reading does not turn
    // back.
    episode->title = QStringLiteral("Us | Them\nPart 2");
    episode->firstAired = QStringLiteral("2001-02-03");
    episode->overview = QStringLiteral("First\r\nSecond");
    episode->seen = true;
    // The seen date and the audio formats also sit in lines split at bars, so their own bars are
    // replaced in the same way.
    episode->seenDate = QStringLiteral("2020|x");
    episode->audioFormats = QStringLiteral("c|");
    episode->runtime = 30;
    ASSERT_TRUE(series.Save());

    TVSeries back;
    ASSERT_TRUE(back.Load(kMovie));
    EXPECT_EQ(back.title, QStringLiteral("Two Lines"));
    EXPECT_EQ(back.overview, QStringLiteral("A|B|C"));
    ASSERT_EQ(back.GetEpisodeTotal(), 1);
    const TVEpisode* read = back.GetSeason(0)->GetEpisode(0);
    EXPECT_EQ(read->title, QStringLiteral("Us \u00A6 Them Part 2"));
    EXPECT_EQ(read->firstAired, QStringLiteral("2001-02-03"));
    EXPECT_EQ(read->overview, QStringLiteral("First|Second"));
    EXPECT_TRUE(read->seen);
    EXPECT_EQ(read->seenDate, QStringLiteral("2020\u00A6x"));
    EXPECT_EQ(read->audioFormats, QStringLiteral("c\u00A6"));
    EXPECT_EQ(read->runtime, 30);
}

TEST_F(TVSeriesFileTest, PicturesAreWrittenOnlyWhenChanged)
{
    TVSeries series;
    series.movieNumber = kMovie;
    series.SetBanner(SmallPicture());
    series.FindOrAddSeason(1, false)->SetPoster(SmallPicture());
    series.FindOrAddSeason(2, false)->SetPoster(SmallPicture());
    ASSERT_TRUE(series.Save());
    ASSERT_TRUE(Picture().Load(InFolder("banner.jpg")));
    ASSERT_TRUE(Picture().Load(InFolder("season0001.jpg")));

    // Unchanged pictures are not encoded again.
    WriteFile(InFolder("banner.jpg"), "banner mark");
    // These marks are plain text and not JPEG data, so encoding a picture again would wipe them
    // out; finding them after Save shows that the files were not touched.
    WriteFile(InFolder("season0001.jpg"), "poster mark");
    ASSERT_TRUE(series.Save());
    EXPECT_EQ(ReadBytes(InFolder("banner.jpg")), QByteArray("banner mark"));
    EXPECT_EQ(ReadBytes(InFolder("season0001.jpg")), QByteArray("poster mark"));
    // Setting a poster counts as a change even when its pixels equal the old ones.
    series.GetSeason(0)->SetPoster(SmallPicture());
    ASSERT_TRUE(series.Save());
    EXPECT_NE(ReadBytes(InFolder("season0001.jpg")), QByteArray("poster mark"));

    // A deleted season's poster goes when the series is saved.
    series.DeleteSeason(1);
    // Index 1 was season 2, so one season is left and index 5 is out of range; the call must
    // change nothing.
    series.DeleteSeason(5);
    // Deleting works in memory only; the poster stays on disk until Save, so dropping the series
    // unsaved loses no file.
    EXPECT_TRUE(QFile::exists(InFolder("season0002.jpg")));
    ASSERT_TRUE(series.Save());
    EXPECT_FALSE(QFile::exists(InFolder("season0002.jpg")));
    EXPECT_EQ(series.GetSeasonCount(), 1);
}

TEST_F(TVSeriesFileTest, FailuresAreReportedAndUnreadFilesKept)
{
    TVSeries series;
    // Missing: empty, and saving is fine.
    EXPECT_FALSE(series.Load(kMovie));
    // Load returns false for a missing file but still takes the movie number, so a new series can
    // be filled and saved.
    EXPECT_EQ(series.movieNumber, kMovie);
    EXPECT_EQ(series.GetSeasonCount(), 0);

    // A file that exists but cannot be read is never saved over.
    QDir().mkpath(FilePath());
    // A folder in place of the file exists but cannot be opened as one, whatever rights the test
    // runs with.
    EXPECT_FALSE(series.Load(kMovie));
    EXPECT_FALSE(series.Save());
    EXPECT_FALSE(series.LastError().isEmpty());
    EXPECT_TRUE(QFileInfo(FilePath()).isDir());
    QDir(FilePath()).removeRecursively();

    // A folder that cannot be made: the failure is reported.
    TVSeries other;
    other.movieNumber = 7;
    QDir().mkpath(GetTVSeriesFolder());
    // A plain file takes the name of the series folder, so the folder cannot be created. This
    // series was never loaded, so the failure comes from saving alone.
    WriteFile(TVSeries::SeriesFolder(7), "not a folder");
    EXPECT_FALSE(other.Save());
    EXPECT_FALSE(other.LastError().isEmpty());
}

TEST_F(TVSeriesFileTest, SeasonsSortAndEpisodesAreMadeOnDemand)
{
    TVSeries series;
    // The result tells whether the order changed: false for an empty list and again for one
    // already sorted.
    EXPECT_FALSE(series.SortSeasons());
    for (int number : {0, 3, 1, 2})
        series.AddSeasonObject()->number = number;
    EXPECT_TRUE(series.SortSeasons());
    QList<int> order;
    for (int i = 0; i < series.GetSeasonCount(); ++i)
        order.append(series.GetSeason(i)->number);
    // Number 0, the specials, sorts behind the numbered seasons.
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 0}));
    EXPECT_FALSE(series.SortSeasons());

    TVSeries empty;
    // A negative index is refused before a season is made, so the series stays empty.
    EXPECT_EQ(empty.GetOrCreateEpisode(2, -1), nullptr);
    EXPECT_EQ(empty.GetSeasonCount(), 0);
    // Argument 2 means season 3, and index 4 needs five episodes: four empty ones are made ahead
    // of the one returned.
    TVEpisode* fifth = empty.GetOrCreateEpisode(2, 4);
    ASSERT_NE(fifth, nullptr);
    ASSERT_EQ(empty.GetSeasonCount(), 1);
    EXPECT_EQ(empty.GetSeason(0)->number, 3);
    EXPECT_EQ(empty.GetSeason(0)->GetEpisodeCount(), 5);
    EXPECT_EQ(empty.GetSeason(0)->GetEpisode(4), fifth);
    EXPECT_EQ(empty.GetSeason(0)->GetEpisode(-1), nullptr);
    EXPECT_EQ(empty.GetSeason(0)->GetEpisode(5), nullptr);
    // Index 9 is out of range and ignored; index 0 removes one of the five, leaving four.
    empty.GetSeason(0)->DeleteEpisode(9);
    empty.GetSeason(0)->DeleteEpisode(0);
    EXPECT_EQ(empty.GetEpisodeTotal(), 4);
    empty.singleSeason = true;
    empty.movieNumber = 9;
    // Clear drops the seasons but keeps the movie number and the single-season setting.
    empty.Clear();
    EXPECT_EQ(empty.GetSeasonCount(), 0);
    EXPECT_TRUE(empty.singleSeason);
    EXPECT_EQ(empty.movieNumber, 9);
}

// Whoever feeds the series (a web answer, a folder of episode files), an
// episode number makes at most a bounded number of empty episodes: one
// number of 4,000,000 made as many episodes (about 1 GB), and an answer of
// 400 seasons each naming episode 9999 first made 4 million.
TEST_F(TVSeriesFileTest, EpisodeNumbersFromOutsideMakeBoundedEpisodes)
{
    // Has to exist before the first refusal, since the count below covers the whole loop.
    LogCapture log;
    TVSeries series;
    // Values just outside a bound and at the ends of int. INT_MAX as the season argument would
    // overflow when 1 is added, so it must be checked before the sum; -2 means season -1, below
    // the specials.
    const struct
    {
        int seasonMinusOne;
        int episodeIndex;
    } refused[] = {
        {0, 4000000 - 1}, {0, INT_MAX}, {INT_MAX, 0}, {INT_MIN, 0}, {-2, 0}, {kMaxSeasonNumber, 0},
        {0, kMaxEpisodeNumber}, {1, kMaxPlaceholderEpisodes + 1},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(series.GetOrCreateEpisode(c.seasonMinusOne, c.episodeIndex), nullptr)
            << c.seasonMinusOne << " " << c.episodeIndex;
        EXPECT_EQ(series.GetSeasonCount(), 0); // no season is made for a refused episode either
    }
    EXPECT_EQ(log.Count(QStringLiteral("refused")), int(std::size(refused)));

    // The largest numbers within the bounds are made, the specials season too.
    ASSERT_NE(series.GetOrCreateEpisode(kMaxSeasonNumber - 1, kMaxPlaceholderEpisodes), nullptr);
    EXPECT_EQ(series.GetSeason(0)->GetEpisodeCount(), kMaxPlaceholderEpisodes + 1);
    ASSERT_NE(series.GetOrCreateEpisode(-1, 0), nullptr);
    // The count of 1 shows that the specials season just made was found, and not a second, empty
    // one added.
    EXPECT_EQ(series.FindOrAddSeason(0, true)->GetEpisodeCount(), 1);

    // Four hundred seasons each naming a far episode first: the series stops
    // at its total, and what it holds stays reachable.
    for (int season = 1; season <= 400; ++season)
        series.GetOrCreateEpisode(season - 1, kMaxPlaceholderEpisodes);
    EXPECT_LE(series.GetEpisodeTotal(), kMaxSeriesEpisodes);
    // A request is refused only when its whole block does not fit, so less than one block of room
    // is left. With blocks of 3 and a limit of 10, the total would stop at 9, above 10 - 3.
    EXPECT_GT(series.GetEpisodeTotal(), kMaxSeriesEpisodes - kMaxPlaceholderEpisodes - 1);
    // This episode already exists, so a series near its limit still returns it.
    EXPECT_NE(series.GetOrCreateEpisode(0, 5), nullptr);
    EXPECT_NE(series.GetOrCreateEpisode(399, 0), nullptr); // the room left takes a near episode
    EXPECT_TRUE(series.AcceptsEpisode(1, 1, QStringLiteral("TheTVDB answer")));
    // Here the season and episode are the plain numbers from 1, as the logged text shows, and the
    // last argument names the source at the end of that line.
    EXPECT_FALSE(series.AcceptsEpisode(399, 1001, QStringLiteral("TheTVDB answer")));
    EXPECT_EQ(log.Lines().constLast(), QStringLiteral("TV series: season 399 episode 1001 refused (too many episodes "
                                                      "in the series): TheTVDB answer"));
}

TEST_F(TVSeriesFileTest, TheCurrentSeriesHasOneClaimAtATime)
{
    {
        CurrentTVSeriesClaim first("series dialog");
        EXPECT_TRUE(first.Held());
        CurrentTVSeriesClaim second("media scan");
        EXPECT_FALSE(second.Held());
        // A failed claim leaves the first holder's name in place.
        EXPECT_EQ(CurrentTVSeriesClaim::Holder(), QStringLiteral("series dialog"));
    }
    // Leaving the block ends both claims, the refused one first; the name is empty once the real
    // holder has gone.
    EXPECT_TRUE(CurrentTVSeriesClaim::Holder().isEmpty());
    CurrentTVSeriesClaim third("batch update");
    EXPECT_TRUE(third.Held());
    // Each call gives the same object, so its users share one state, and the claim keeps two of
    // them from working on it at once.
    EXPECT_EQ(&CurrentTVSeries(), &CurrentTVSeries());
}
} // namespace
