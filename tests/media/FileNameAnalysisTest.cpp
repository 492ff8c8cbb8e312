// Season and episode numbers in file names, the number finder and the
// removal of bracketed parts.
#include "media/FileNameAnalysis.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(FileNameAnalysisTest, SeasonAndEpisodeForms)
{
    const QString untouched = QStringLiteral("<untouched>");
    struct Case
    {
        QString name;
        int season;
        int episode;
        QString rest; // what rest receives; untouched when no marked form
    };
    const Case cases[] = {
        {"Show.S01E02.mkv", 1, 2, "show..mkv"},
        {"Show.s01.e02.mkv", 1, 2, "show..mkv"},
        {"Show s01_e02", 1, 2, "show "},
        {"Show s01xe02", 1, 2, "show "},
        {"Show s01 e02", 1, 2, "show "},
        {"s01e02 Pilot.mkv", 1, 2, " pilot.mkv"},        // the "s" at position 0
        {"Show.1x02.avi", 1, 2, "show..avi"},
        {"Show.102.avi", 1, 2, untouched},                 // dotted form
        {"Show.1002.avi", 10, 2, untouched},
        {"Show.99.avi", -1, -1, untouched},                // not above 100
        {"102.Show.avi", -1, -1, untouched},               // a number at position 0
        {"Show.720p.S02E05.mkv", 2, 5, "show.720p..mkv"},
        {"Show.1080p.mkv", -1, -1, untouched},
        {"Show.x264.S03E04.mkv", 3, 4, "show.x264..mkv"},
        {"Film.2010.avi", -1, -1, untouched},              // a dotted year is no episode code
        {"Film.2010.S01E03.avi", 1, 3, "film.2010..avi"},  // a marked form later wins
        {"Show.S01.mkv", -1, -1, untouched},               // season without episode marker
        {"Show.S01E.mkv", -1, -1, untouched},              // marker without a number
        {"Show.S01E 02.mkv", -1, -1, untouched},           // number not right after the marker
        {"Show.1x.avi", -1, -1, untouched},
        {"", -1, -1, untouched},
    };
    for (const Case& c : cases) {
        int season = 7;
        int episode = 7;
        QString rest = untouched;
        const bool found = ParseSeasonEpisode(c.name, season, episode, &rest);
        const std::string name = c.name.toStdString();
        EXPECT_EQ(found, c.episode != -1) << name;
        EXPECT_EQ(season, c.season) << name;
        EXPECT_EQ(episode, c.episode) << name;
        EXPECT_EQ(rest, c.rest) << name;
        // Without rest the numbers are the same.
        int season2 = 0;
        int episode2 = 0;
        EXPECT_EQ(ParseSeasonEpisode(c.name, season2, episode2), found) << name;
        EXPECT_EQ(season2, c.season) << name;
    }
}

// Release names as users name them (most from the release-name fixture):
// the forms read and the numbers that are no episode code.
TEST(FileNameAnalysisTest, SeasonAndEpisodeOfReleaseNames)
{
    const struct
    {
        const char* name;
        int season;
        int episode;
    } cases[] = {
        // Frame sizes, codecs, resolutions and years are no episode codes.
        {"[Kaerizaki-Fansub] One Piece 603 VOSTFR PS VITA (960x544) V2", -1, -1},
        {"Looney Tunes 1444x866 Porky's Last Stand", -1, -1},
        {"Vita.&.Virginia.2018.720p.H.264.YTS.LT", -1, -1},
        {"Foo Bar 2015 Open Matte 1080p WEB-DL DD+5.1 H.264", -1, -1},
        {"Eyes.Of.Dawn.1991.E01.480p.MBCVOD.AAC.x264-NOGPR", -1, -1},
        {"Sin.City.2005.BDRip.720p.x264.AC3-SEPTiC", -1, -1},
        {"The.Show.Name.2016.05.18.720.HDTV.x264-GROUP.VTV", -1, -1},
        {"Show.Name.2010.11.23.HDTV.XViD.Etc-Group", -1, -1},
        {"Show.Name.1080.HDTV", -1, -1},
        {"Show.Name.20021107.avi", -1, -1},                     // a date, five digits and more
        // The first number between points stays; a later year does not replace it.
        {"Show.Name.102.Pilot.2010.HDTV", 1, 2},
        {"Show.Name.102.H.264", 1, 2},
        // Marked forms with separators and spelled markers.
        {"Pokémon S16 - E29 - 1280*720 HDTV VF", 16, 29},
        {"Game.of.Thrones.S6.Ep5.X265.Dolby.2.0.KTM3", 6, 5},
        {"The Power of Suggestion - Mind Field S2 (Ep 6) (English)", 2, 6},
        {"Parks_and_Recreation-s03-e01", 3, 1},
        {"Show Name Season 1 Episode 2 Ep Name", 1, 2},
        {"Barney & Friends_ Easy as ABC (Season 9_ Episode 15)_VP8_Vorbis_360p", 9, 15},
        {"The.Mentalist.2x21.18-5-4.ENG.-.sub.FR.HDTV.XviD-AlFleNi-TeaM.[tvu.org.ru]", 2, 21},
        {"Star Trek DS9 Ep 2x03 The Siege (Part III)", 2, 3},
        {"Show.2010.S01E03.1080p.H.264", 1, 3},                 // a marked form wins over all
        {"Show.Name.S01E02E03.720p", 1, 2},                     // the first of several episodes
        {"Series.S01.Extended.720p", -1, -1},                   // a season without an episode
        {"Things01E02", -1, -1},                                // the "s" must start a token
    };
    for (const auto& c : cases) {
        int season = 0;
        int episode = 0;
        EXPECT_EQ(ParseSeasonEpisode(QString::fromUtf8(c.name), season, episode), c.episode != -1) << c.name;
        EXPECT_EQ(season, c.season) << c.name;
        EXPECT_EQ(episode, c.episode) << c.name;
    }
}

// Every episode of a multi-episode name (most from the release-name
// fixture), and the numbers after an episode that are none.
TEST(FileNameAnalysisTest, EpisodesOfMultiEpisodeNames)
{
    const struct
    {
        const char* name;
        int season;
        QVector<int> episodes;
        const char* rest; // nullptr: rest is not asked for
    } cases[] = {
        {"Example S01E01E02", 1, {1, 2}, "example "},
        {"Show.S01E02.mkv", 1, {2}, "show..mkv"},
        {"Wheels.S03E01-E02.720p.HDTV.x264-IMMERSE", 3, {1, 2}, "wheels..720p.hdtv.x264-immerse"},
        {"Show.Name.S01.E02.E03", 1, {2, 3}, "show.name."},
        {"Something.S04E05E09", 4, {5, 9}, nullptr},             // a list, not a range
        {"Show.S01E03-E05.mkv", 1, {3, 4, 5}, "show..mkv"},     // a hyphen: a range
        {"Show.S02E07-08.Live", 2, {7, 8}, nullptr},
        {"Bleach s16e03e04 313-314", 16, {3, 4}, nullptr},      // the absolute numbers are no markers
        {"Show_Name.1x02x03x04.HDTV_XViD_Etc-Group", 1, {2, 3, 4}, nullptr},
        {"Show Name - 1x02-03-04 - My Ep Name", 1, {2, 3, 4}, nullptr},
        {"Show Name - 16x03-05 - 313-315", 16, {3, 4, 5}, nullptr},
        {"Kaamelott - 5x44x45x46x47x48x49x50", 5, {44, 45, 46, 47, 48, 49, 50}, nullptr},
        // After an episode: no further episode.
        {"Show.S01E01-720p.mkv", 1, {1}, nullptr},              // a resolution
        {"Show.S01E01-2010.mkv", 1, {1}, nullptr},              // four digits
        {"Show.S01E10-03.mkv", 1, {10}, nullptr},               // a range must rise
        {"Show.S01E01-E99.mkv", 1, {1}, nullptr},               // nor span more than 50
        {"Show S01E01 - Episode 2.mkv", 1, {1}, nullptr},       // only a marker right after
        {"Show.S01E01.E.T.mkv", 1, {1}, nullptr},
        {"Show.1x02.x03.avi", 1, {2}, nullptr},                 // "x" right after the number only
        {"Show.102.avi", 1, {2}, nullptr},                      // the dotted form has one
        {"Film.2010.avi", -1, {}, nullptr},
    };
    for (const auto& c : cases) {
        int season = 7;
        QVector<int> episodes = {99};
        QString rest = QStringLiteral("<untouched>");
        EXPECT_EQ(ParseSeasonEpisodes(QString::fromUtf8(c.name), season, episodes, c.rest ? &rest : nullptr),
                  !c.episodes.isEmpty())
            << c.name;
        EXPECT_EQ(season, c.season) << c.name;
        EXPECT_EQ(episodes, c.episodes) << c.name;
        if (c.rest) {
            EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.name;
        }
        int episode = 0;
        ParseSeasonEpisode(QString::fromUtf8(c.name), season, episode);
        EXPECT_EQ(episode, c.episodes.value(0, -1)) << c.name; // the first of them
    }
}

TEST(FileNameAnalysisTest, WholeWordsAndReleaseTokens)
{
    EXPECT_EQ(FindWholeWord(QStringLiteral("Unlimited.Limited.2011"), QStringLiteral("limited")), 10);
    EXPECT_EQ(FindWholeWord(QStringLiteral("Unlimited"), QStringLiteral("LIMITED")), -1);
    EXPECT_EQ(FindWholeWord(QStringLiteral("Film.WEB-DL.x264"), QStringLiteral("web-dl")), 5);
    EXPECT_EQ(FindWholeWord(QStringLiteral("Film-trailer"), QStringLiteral("-trailer")), 4);
    EXPECT_EQ(FindWholeWord(QStringLiteral("x264.x264"), QStringLiteral("x264"), 1), 5);
    EXPECT_EQ(FindWholeWord(QStringLiteral("Film"), QString()), -1);

    qsizetype start = -1;
    EXPECT_EQ(NextToken(QStringLiteral("Film.(2010)"), 4, &start), QStringLiteral("2010"));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(NextToken(QStringLiteral("Film.."), 4, &start), QString());
    EXPECT_EQ(start, 6);

    for (const char* token : {"1080p", "720", "2160p", "x264", "hevc", "bluray", "webrip", "s01e02", "1x02", "proper"})
        EXPECT_TRUE(IsReleaseToken(QString::fromLatin1(token))) << token;
    for (const char* token : {"park", "the", "2010", "odyssey", "1", "special"})
        EXPECT_FALSE(IsReleaseToken(QString::fromLatin1(token))) << token;
}

// The search without regard to case answers as QString::indexOf does, on
// ASCII names and on names where Unicode case folding differs from ASCII
// ("\u212A", the Kelvin sign, folds to "k"; "\u017F", the long s, to "s").
TEST(FileNameAnalysisTest, NoCaseSearchAgreesWithQString)
{
    const struct
    {
        const char* text;
        const char* word;
        qsizetype from;
    } cases[] = {
        {"Some.Movie.Title.12.1999.1080p.x264", "X264", 0},
        {"Some.Movie.Title.12.1999.1080p.x264", "1080P", 0},
        {"Some.Movie.Title.12.1999.1080p.x264", "movie", 6},
        {"Film [Director's Cut] (2010)", "director's cut", 0},
        {"Film.cd1.avi", "CD", 0},
        {"Film.CD1.avi", "cd", 9},
        {"x264", "x264", 0},
        {"x26", "x264", 0},
        {"x264", "x264", 1},
        {"x264", "x264", 4},
        {"x264", "x264", 9},
        {"Trailer", "trailer", -7},
        {"Film.\u212Aing.2010", "king", 0},
        {"Film.King.2010", "\u212Aing", 0},
        {"Cla\u017Fh.Trailer", "clash", 0},
        {"\u00C4rger.TRAILER.mkv", "trailer", 0},
        {"\u00C4rger.TRAILER.mkv", "\u00E4rger", 0},
        {"Stra\u00DFe.2001", "STRASSE", 0},
        {"\u0130stanbul.2010", "istanbul", 0},
        {"Film", "", 0},
        {"", "a", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(IndexOfNoCase(text, word, c.from), text.indexOf(word, c.from, Qt::CaseInsensitive))
            << c.text << " / " << c.word << " from " << c.from;
        EXPECT_EQ(ContainsText(text, word), text.contains(word)) << c.text << " / " << c.word;
    }
    // Case counts; the word may overlap a false start, end the text or be
    // longer than it.
    for (const auto& [text, word] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/m/Film/VIDEO_TS/VIDEO_TS.IFO", "/VIDEO_TS.IFO"}, {"/m/Film/VIDEO_TS/VIDEO_TS.IFO", "/video_ts.ifo"},
             {"aaab", "aab"}, {"/a//b", "//b"}, {"/a/b", "/a/b/"}, {"cd", "cd1"}, {"xcd1", "cd1"}, {"", ""}}) {
        const QString t = QString::fromUtf8(text);
        const QString w = QString::fromUtf8(word);
        EXPECT_EQ(ContainsText(t, w), t.contains(w)) << text << " / " << word;
    }
    // Whole words through either search.
    EXPECT_EQ(FindWholeWord(QStringLiteral("Film.\u212Aing.2010"), QStringLiteral("king")), 5);
    EXPECT_EQ(FindWholeWord(QStringLiteral("\u00C4rger.Unrated.2010"), QStringLiteral("UNRATED")), 6);
    EXPECT_EQ(FindWholeWord(QStringLiteral("\u00C4rger.Unrated\u00E9.2010"), QStringLiteral("unrated")), -1);
    EXPECT_EQ(FindWholeWord(QStringLiteral("Film.(Unrated)"), QStringLiteral("unrated")), 6);
    EXPECT_EQ(FindWholeWord(QStringLiteral("Unrated"), QStringLiteral("unrated"), 1), -1);
    EXPECT_TRUE(IsAscii(QStringLiteral("Film (2010) [x264].mkv")));
    EXPECT_FALSE(IsAscii(QStringLiteral("Film \u00C4.mkv")));
}

// The coded release tokens are read by hand; they must be the tokens this
// pattern matches.
TEST(FileNameAnalysisTest, ReleasePatternsAgreeWithTheirExpression)
{
    const QRegularExpression pattern(QStringLiteral(
        "^(?:\\d{3,4}[pi]\\d*|s\\d{1,4}e\\d{1,4}(?:e\\d{1,4})*|\\d{1,2}x\\d{1,3}|[xh]26[45]|s\\d{1,2})$"));
    const char* const tokens[] = {
        "720p", "1080p", "1080i", "2160p", "720p60", "1080p2", "10p", "12345p", "1080", "1080P", "p", "720pp",
        "1080px", "480i30", "s01e02", "s1e2", "s2014e18", "s12345e1", "s01e12345", "s01e02e03", "s01e02e", "s01e",
        "se01", "s01x02", "S01E02", "s01e02x", "s01", "s1", "s123", "s", "s0", "1x02", "12x123", "123x02",
        "1x1234", "1x", "x02", "x264", "x265", "h264", "h265", "x266", "h26", "X264", "h2645", "2020", "", "4k",
        "s01e02\n", "720p\n", "720p\n\n", "\n", "s01\ne02", "\u0661\u0660\u0668\u0660p", "s\u0661",
        "\uFF11\uFF10\uFF18\uFF10p", "s01e\u0662", "x\u0662\u0666\u0664",
    };
    for (const char* token : tokens) {
        const QString text = QString::fromUtf8(token);
        EXPECT_EQ(IsReleasePattern(text), pattern.match(text).hasMatch()) << token;
    }
}

TEST(FileNameAnalysisTest, NextNumber)
{
    int start = -1;
    int end = -1;
    int value = -1;
    ASSERT_TRUE(FindNextNumber(QStringLiteral("ab12c345"), 0, start, end, value));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(value, 12);
    ASSERT_TRUE(FindNextNumber(QStringLiteral("ab12c345"), 3, start, end, value));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(FindNextNumber(QStringLiteral("ab12c345"), 4, start, end, value));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(value, 345);
    EXPECT_FALSE(FindNextNumber(QStringLiteral("ab12c345"), 8, start, end, value));
    EXPECT_FALSE(FindNextNumber(QStringLiteral("no digits"), 0, start, end, value));
    ASSERT_TRUE(FindNextNumber(QStringLiteral("x99999999999999999999"), 0, start, end, value));
    EXPECT_EQ(value, 2147483647);
    EXPECT_EQ(end, 20);
}

TEST(FileNameAnalysisTest, BracketedParts)
{
    struct Case
    {
        QString text;
        QString stripped;
    };
    const Case cases[] = {
        {"Film (2010) [HD] {x}", "Film   "},
        {"Film (2010", "Film (2010"},          // no closing bracket
        {"Film) (a) (b)", "Film)  "},
        {"[a][b]Film", "Film"},
        {"Film [a (b] c)", "Film  c)"},          // "[...]" first, then "(" without ")"
        {"", ""},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        StripBracketedParts(text);
        EXPECT_EQ(text, c.stripped) << c.text.toStdString();
    }
}

} // namespace
