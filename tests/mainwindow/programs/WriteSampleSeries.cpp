// Writes the series files of the sample collection's two TV series
// ("Breaking Bad": two seasons and specials, "Dark": one season) into the
// TV-series folder of the default database, for trying the TV mode of the
// real program by hand (tests/xvfb/tv-mode.sh):
//   mainwindow_WriteSampleSeries
// Run it with the same XDG_DATA_HOME as the program.
#include "collection/tvseries/TVSeries.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The movie numbers of the two series in the sample collection (slot + 1).
constexpr int kBreakingBad = 9;
constexpr int kDark = 10;

void AddEpisodes(TVSeason& season, std::initializer_list<const char*> titles, int seen)
{
    for (const char* title : titles) {
        TVEpisode* episode = season.GetEpisode(season.AddEpisode());
        episode->title = QString::fromUtf8(title);
        episode->overview = QStringLiteral("The episode \"%1\".").arg(episode->title);
        episode->seen = seen-- > 0;
        if (episode->seen)
            episode->seenDate = QStringLiteral("20230101");
    }
}

bool Write(TVSeries& series, int number)
{
    series.movieNumber = number;
    if (series.Save(number)) {
        std::printf("%s\n", qPrintable(TVSeries::SeriesFilePath(number)));
        return true;
    }
    std::fprintf(stderr, "could not write %s: %s\n", qPrintable(TVSeries::SeriesFilePath(number)),
                 qPrintable(series.LastError()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TVSeries bad;
    bad.title = QStringLiteral("Breaking Bad");
    bad.runtime = 47;
    TVSeason* one = bad.FindOrAddSeason(1, false);
    one->seen = true;
    AddEpisodes(*one, {"Pilot", "Cat's in the Bag...", "...And the Bag's in the River"}, 3);
    AddEpisodes(*bad.FindOrAddSeason(2, false), {"Seven Thirty-Seven", "Grilled", "Bit by a Dead Bee"}, 1);
    AddEpisodes(*bad.FindOrAddSeason(0, false), {"Good Cop Bad Cop"}, 0);

    TVSeries dark;
    dark.title = QStringLiteral("Dark");
    AddEpisodes(*dark.FindOrAddSeason(1, false), {"Secrets", "Lies", "Past and Present"}, 0);
    return Write(bad, kBreakingBad) && Write(dark, kDark) ? 0 : 1;
}
