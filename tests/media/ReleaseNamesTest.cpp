// Season, episode, year and title read from real release names: the test
// cases of two open-source release-name parsers (fixtures/README.md). The
// agreement with their expected values is printed and must stay above a
// floor. With KIVO_RELEASE_NAMES_VERBOSE set every disagreement is printed.
#include "media/FileNameAnalysis.h"
#include "media/harddisk/MediaItemNames.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

constexpr int kUnknown = -2; // the source does not say

struct ReleaseName
{
    QString name; // the file name without its extension
    QString title;
    int year = -1; // -1: none
    int season = -1;
    int episode = -1;
};

int NumberOrNone(const QString& text)
{
    if (text == QLatin1String("?"))
        return kUnknown;
    return text.isEmpty() ? -1 : text.toInt();
}

QVector<ReleaseName> LoadReleaseNames()
{
    QVector<ReleaseName> names;
    QFile file(QStringLiteral(KIVO_SOURCE_DIR "/tests/media/fixtures/release_names.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 5)
            continue;
        names.append({fields[0], fields[1], NumberOrNone(fields[2]), NumberOrNone(fields[3]), NumberOrNone(fields[4])});
    }
    return names;
}

// Letters and digits in lower case, words joined by one blank.
QString Words(const QString& text)
{
    QString words;
    for (const QChar c : text.toLower())
        words += c.isLetterOrNumber() ? c : QLatin1Char(' ');
    return words.simplified();
}

struct Count
{
    int agree = 0;
    int total = 0;
    void Add(bool agrees)
    {
        ++total;
        agree += agrees ? 1 : 0;
    }
    QString Text() const
    {
        const double percent = total == 0 ? 0.0 : 100.0 * agree / total;
        return QStringLiteral("%1 of %2 (%3%)").arg(agree).arg(total).arg(percent, 0, 'f', 1);
    }
};

// The remove words of a new configuration.
const QStringList kRemoveWords = SplitKeywordList(QStringLiteral(
    "unrated,proper,limited,internal,telesync,dvdrip,bdrip,xvid,hdtv,1080p,720p,bluray,x264,x265,hevc"));

TEST(ReleaseNamesTest, AgreementWithTheParsersExpectedValues)
{
    const QVector<ReleaseName> names = LoadReleaseNames();
    ASSERT_GT(names.size(), 500);
    const bool verbose = qEnvironmentVariableIsSet("KIVO_RELEASE_NAMES_VERBOSE");
    Count episodes;
    Count years;
    Count titles;
    for (const ReleaseName& r : names) {
        int season = -1;
        int episode = -1;
        ParseSeasonEpisode(r.name, season, episode);
        if (r.episode != kUnknown) {
            episodes.Add(season == r.season && episode == r.episode);
            if (verbose && (season != r.season || episode != r.episode))
                std::printf("episode %s: %d %d, expected %d %d\n", qPrintable(r.name), season, episode, r.season,
                            r.episode);
        }
        QString rest = r.name;
        const int year = FindYearInName(rest);
        if (r.year != kUnknown) {
            years.Add(year == r.year);
            if (verbose && year != r.year)
                std::printf("year %s: %d, expected %d\n", qPrintable(r.name), year, r.year);
        }
        if (r.episode < 0 && r.episode != kUnknown && !r.title.isEmpty())
            titles.Add(Words(CleanMediaName(rest, kRemoveWords)) == Words(r.title));
    }
    std::printf("release names: %d\n  season and episode agree: %s\n  year agrees: %s\n"
                "  title of names without an episode agrees: %s\n",
                int(names.size()), qPrintable(episodes.Text()), qPrintable(years.Text()), qPrintable(titles.Text()));
    // The rules read 97.6% and 97.7% of these names as the parsers do;
    // substring matches and dotted years had read 77.4% and 87.6%.
    EXPECT_GE(episodes.agree * 100, episodes.total * 95) << "season and episode";
    EXPECT_GE(years.agree * 100, years.total * 95) << "year";
}

} // namespace
