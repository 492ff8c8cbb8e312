// The rules of the TV-series window's commands on a series model: seen
// marking of episodes, seasons, the series and by date; the proposed
// season; removing episodes; keeping one season; the season playlist; the
// series page address; stored line breaks and the running time.
#include "editor/TVSeriesCommands.h"

#include "collection/DateTexts.h"
#include "collection/tvseries/TVSeries.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// Episode states of a season, one character each: '-' not seen and no
// date, 'o' seen on an old date, '*' seen without a date, 't' seen today,
// 'd' seen on the picked date.
constexpr const char* kOldDate = "20230101";
constexpr const char* kPickedDate = "20230607";

TVSeries Build(const std::vector<std::string>& seasons)
{
    TVSeries series;
    for (std::size_t s = 0; s < seasons.size(); ++s) {
        for (std::size_t e = 0; e < seasons[s].size(); ++e) {
            TVEpisode* episode = series.GetOrCreateEpisode(static_cast<int>(s), static_cast<int>(e));
            episode->seen = seasons[s][e] != '-';
            if (seasons[s][e] == 'o')
                episode->seenDate = QString::fromLatin1(kOldDate);
        }
        series.GetSeason(static_cast<int>(s))->seen = AllEpisodesSeen(*series.GetSeason(static_cast<int>(s)));
    }
    series.seen = AllSeasonsSeen(series);
    return series;
}

std::vector<std::string> States(const TVSeries& series, const QString& today)
{
    std::vector<std::string> seasons;
    for (int s = 0; s < series.GetSeasonCount(); ++s) {
        std::string text;
        for (int e = 0; e < series.GetSeason(s)->GetEpisodeCount(); ++e) {
            const TVEpisode* episode = series.GetSeason(s)->GetEpisode(e);
            const QString& date = episode->seenDate;
            char c = '?';
            if (!episode->seen)
                c = date.isEmpty() ? '-' : '?';
            else if (date.isEmpty())
                c = '*';
            else if (date == QLatin1String(kOldDate))
                c = 'o';
            else if (date == today)
                c = 't';
            else if (date == QLatin1String(kPickedDate))
                c = 'd';
            text += c;
        }
        seasons.push_back(text);
    }
    return seasons;
}

std::string SeasonFlags(const TVSeries& series)
{
    std::string flags;
    for (int s = 0; s < series.GetSeasonCount(); ++s)
        flags += series.GetSeason(s)->seen ? '1' : '0';
    return flags;
}

class TVSeriesCommandsTest : public StoreTest
{
};

TEST_F(TVSeriesCommandsTest, SeenMarking)
{
    const QString today = GetTodayText(false);
    using Action = std::function<void(TVSeries&)>;
    const auto episode = [&](int s, int e, bool on) {
        return Action([=](TVSeries& x) { MarkEpisodeSeen(x, *x.GetSeason(s), e, on, today); });
    };
    const auto season = [&](int s, bool on) {
        return Action([=](TVSeries& x) { MarkSeasonSeen(x, *x.GetSeason(s), on, today); });
    };
    const auto series = [&](bool on) { return Action([=](TVSeries& x) { MarkSeriesSeen(x, on, today); }); };
    const auto picked = [](int s, int e) {
        return Action([=](TVSeries& x) { DateEpisodeSeen(*x.GetSeason(s)->GetEpisode(e), QDate(2023, 6, 7)); });
    };
    struct Case
    {
        const char* what;
        std::vector<std::string> before;
        Action action;
        std::vector<std::string> after;
        std::string seasonFlags;
        bool seriesSeen;
    };
    const Case cases[] = {
        {"episode set completes its season only", {"o-", "--"}, episode(0, 1, true), {"ot", "--"}, "10", false},
        {"episode set completes the series", {"o-", "o"}, episode(0, 1, true), {"ot", "o"}, "11", true},
        {"episode set replaces an earlier date", {"o"}, episode(0, 0, true), {"t"}, "1", true},
        {"episode cleared clears season and series", {"oo", "o"}, episode(0, 0, false), {"-o", "o"}, "01", false},
        {"season set keeps dates, dates the undated", {"o*-", "-"}, season(0, true), {"ott", "-"}, "10", false},
        {"season set completes the series", {"-", "o"}, season(0, true), {"t", "o"}, "11", true},
        {"season cleared drops every date", {"oo", "o"}, season(0, false), {"--", "o"}, "01", false},
        {"series set", {"o-", "-"}, series(true), {"ot", "t"}, "11", true},
        {"series cleared", {"oo", "o"}, series(false), {"--", "-"}, "00", false},
        {"date picked: flags stay", {"--", "o"}, picked(0, 1), {"-d", "o"}, "01", false},
    };
    for (const Case& c : cases) {
        TVSeries x = Build(c.before);
        c.action(x);
        EXPECT_EQ(States(x, today), c.after) << c.what;
        EXPECT_EQ(SeasonFlags(x), c.seasonFlags) << c.what;
        EXPECT_EQ(x.seen, c.seriesSeen) << c.what;
    }
}

TEST_F(TVSeriesCommandsTest, SeasonNumbersAndRemovingEpisodes)
{
    const std::pair<std::vector<int>, int> proposals[] = {{{}, 1}, {{0}, 1}, {{1, 2, 3}, 4}, {{5, 2, 0}, 6}};
    for (const auto& [numbers, proposed] : proposals) {
        TVSeries series;
        for (int n : numbers)
            series.FindOrAddSeason(n, false);
        EXPECT_EQ(ProposedSeasonNumber(series), proposed);
        if (!numbers.empty()) {
            EXPECT_EQ(SeasonIndexOfNumber(series, numbers.back()), static_cast<int>(numbers.size()) - 1);
        }
        EXPECT_EQ(SeasonIndexOfNumber(series, 77), -1);
    }

    TVSeries series;
    for (int e = 0; e < 3; ++e)
        series.GetOrCreateEpisode(0, e)->title = QStringLiteral("E%1").arg(e + 1);
    series.GetSeason(0)->GetEpisode(1)->seen = true;
    TVSeason& season = *series.GetSeason(0);
    EXPECT_FALSE(RemoveEpisodeAt(season, 1)) << "a middle episode is emptied";
    ASSERT_EQ(season.GetEpisodeCount(), 3);
    EXPECT_TRUE(season.GetEpisode(1)->title.isEmpty());
    EXPECT_FALSE(season.GetEpisode(1)->seen);
    EXPECT_EQ(season.GetEpisode(2)->title, QStringLiteral("E3"));
    EXPECT_TRUE(RemoveEpisodeAt(season, 2)) << "the last episode is deleted";
    EXPECT_EQ(season.GetEpisodeCount(), 2);
    EXPECT_FALSE(RemoveEpisodeAt(season, 5));
    EXPECT_EQ(season.GetEpisodeCount(), 2);
}

TEST_F(TVSeriesCommandsTest, KeepSingleSeasonDeletesTheOthers)
{
    TVSeries series;
    for (int n : {1, 2, 3})
        series.GetOrCreateEpisode(n - 1, n - 1);
    EXPECT_FALSE(KeepSingleSeason(series, 3));
    EXPECT_EQ(series.GetSeasonCount(), 3);
    EXPECT_TRUE(KeepSingleSeason(series, 1));
    ASSERT_EQ(series.GetSeasonCount(), 1);
    EXPECT_EQ(series.GetSeason(0)->number, 2);
    EXPECT_EQ(series.GetSeason(0)->GetEpisodeCount(), 2);
}

TEST_F(TVSeriesCommandsTest, SeasonPlaylistHoldsVideoFilesInOrderAsUtf8InANewFolder)
{
    constexpr int movie = 4321;
    TVSeries series;
    const QString files[] = {QStringLiteral("/media/Série/é1.mkv"), QString(), QStringLiteral("/media/e3.srt"),
                             QStringLiteral("/media/e4.AVI")};
    for (int e = 0; e < 4; ++e)
        series.GetOrCreateEpisode(0, e)->mediaFile = files[e];
    EXPECT_EQ(SeasonPlaylistEntries(*series.GetSeason(0)), (QStringList{files[0], files[3]}));
    // A file name with a line break would be two lines no player opens.
    TVSeries broken;
    broken.GetOrCreateEpisode(0, 0)->mediaFile = QStringLiteral("/media/e1\n.mkv");
    broken.GetOrCreateEpisode(0, 1)->mediaFile = QStringLiteral("/media/e2\r.mkv");
    broken.GetOrCreateEpisode(0, 2)->mediaFile = QStringLiteral("/media/e3.mkv");
    EXPECT_EQ(SeasonPlaylistEntries(*broken.GetSeason(0)), QStringList{QStringLiteral("/media/e3.mkv")});

    const QString folder = TVSeries::SeriesFolder(movie);
    ASSERT_FALSE(QFileInfo::exists(folder));
    bool failed = true;
    const QString path = WriteSeasonPlaylist(movie, *series.GetSeason(0), &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(path, folder + QStringLiteral("/season-playlist.m3u"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the missing series folder is made";
    EXPECT_EQ(file.readAll(), QByteArray("/media/S\xC3\xA9rie/\xC3\xA9" "1.mkv\r\n/media/e4.AVI\r\n"));

    EXPECT_TRUE(WriteSeasonPlaylist(-1, *series.GetSeason(0), &failed).isEmpty());
    EXPECT_TRUE(failed) << "a title without a number has no series folder";

    TVSeries empty;
    empty.GetOrCreateEpisode(0, 1)->mediaFile = QStringLiteral("/media/e3.srt");
    QFile::remove(path);
    EXPECT_TRUE(WriteSeasonPlaylist(movie, *empty.GetSeason(0), &failed).isEmpty());
    EXPECT_FALSE(failed);
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing to play: no file";
}

TEST_F(TVSeriesCommandsTest, TextRules)
{
    const std::tuple<const char*, const char*, const char*> pages[] = {
        {"https://www.thetvdb.com", "81189", "https://www.thetvdb.com/?tab=series&id=81189"},
        {"https://tvdb.example/", " 222 ", "https://tvdb.example/?tab=series&id=222"},
        {"https://tvdb.example", "222&tab=x", ""},
        {"https://tvdb.example", "../222", ""},
        {"https://tvdb.example", "", ""},
    };
    for (const auto& [site, id, expected] : pages)
        EXPECT_EQ(TvdbSeriesPageUrl(QString::fromLatin1(site), QString::fromLatin1(id)).toString(),
                  QString::fromLatin1(expected))
            << id;

    EXPECT_EQ(ToStoredLines(QStringLiteral("one\r\ntwo\nthree")), QStringLiteral("one|two|three"));

    const std::pair<const char*, int> numbers[] = {{"45", 45}, {" 30 minutes", 30}, {"min", 0}, {"", 0},
                                                   {"-5", 0}, {"99999999999", INT32_MAX}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(text)), value) << text;
}

} // namespace
