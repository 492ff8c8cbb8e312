#include "options/CollectionStatistics.h"

#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "vocabulary/GenreTables.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <numeric>

namespace {

constexpr int MaxGenres = BuiltInGenreCount + CustomGenreCount;

// Genre index per code character below 128, -1 for none.
std::array<qint8, 128> GenreIndexByCode(int genreCount)
{
    std::array<qint8, 128> table;
    for (int code = 0; code < 128; ++code) {
        const int index = FindGenreCode(QChar(code));
        table[code] = static_cast<qint8>(index >= 0 && index < genreCount ? index : -1);
    }
    return table;
}

bool IsSet(quint32 value)
{
    return value != 0 && value != kNone;
}

// "%0.1f/10" of the average of the tenths, "." as the locale writes it.
QString AverageText(qint64 sum, int count, const QString& decimalPoint)
{
    const double average = double(sum) / double(count == 0 ? 1 : count) / 10.0;
    return QString::asprintf("%0.1f/10", average).replace(u'.', decimalPoint);
}

QString SeenText(int seen, int of)
{
    const int percent = of == 0 ? 0 : int(double(seen) / double(of) * 100.0);
    return QString::asprintf("%d  (%d%%)", seen, percent);
}

} // namespace

CollectionStatistics ComputeCollectionStatistics()
{
    const MovieStore& store = Store();
    CollectionStatistics figures;
    int genreCount = BuiltInGenreCount;
    while (genreCount < MaxGenres && !store.customGenres[genreCount - BuiltInGenreCount].isEmpty())
        ++genreCount;
    figures.genreCounts.fill(0, genreCount);
    const std::array<qint8, 128> genreIndex = GenreIndexByCode(genreCount);

    figures.slotCount = store.SlotCount();
    figures.directors = store.directorNames.size();
    figures.actors = store.actorNames.size();
    for (int movie = 0; movie < figures.slotCount; ++movie) {
        const QString& genres = store.genres[movie];
        std::bitset<MaxGenres> counted;
        bool series = false;
        for (const QChar code : genres) {
            series = series || code == TVSeriesGenreCode;
            const int index = code.unicode() < 128 ? genreIndex[code.unicode()] : -1;
            if (index >= 0 && !counted.test(index)) {
                counted.set(index);
                ++figures.genreCounts[index];
            }
        }
        if (IsSet(store.discCount[movie]))
            figures.discs += store.discCount[movie];
        if (IsSet(store.runningTime[movie]))
            figures.playingMinutes += store.runningTime[movie];
        if (IsLoaned(movie))
            ++figures.loans;
        if (Is3D(movie))
            ++figures.movies3D;
        if (store.title[movie].isEmpty()) {
            ++figures.reserved;
        } else if (series) {
            ++figures.series;
            figures.seriesMovieNumbers.append(static_cast<int>(store.movieId[movie]));
        } else {
            ++figures.movies;
        }
        if (IsSet(store.fileSize[movie]))
            figures.sizeMegabytes += store.fileSize[movie];
        if (IsSet(store.price[movie]))
            figures.priceCents += store.price[movie];
        if (IsWatched(movie))
            ++(series ? figures.seenSeries : figures.seenMovies);
        if (const quint32 imdb = store.imdbRating[movie]; IsSet(imdb)) {
            figures.imdbRatingSum += imdb >= 1000 ? imdb - 1000 : imdb;
            ++figures.imdbRatings;
        }
        if (const quint32 user = store.userRating[movie]; IsSet(user)) {
            figures.userRatingSum += user;
            ++figures.userRatings;
        }
    }
    return figures;
}

int CountSeriesEpisodes(const QVector<int>& movieNumbers, const std::atomic<bool>* stop)
{
    int total = 0;
    for (const int movie : movieNumbers) {
        if (stop && stop->load())
            break;
        total += TVSeries::EpisodeTotalInFile(movie);
    }
    return total;
}

QVector<int> GenresByPopularity(const QVector<int>& counts)
{
    QVector<int> order(counts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&counts](int a, int b) { return counts[a] < counts[b]; });
    std::reverse(order.begin(), order.end());
    return order;
}

StatisticsTexts FormatStatistics(const CollectionStatistics& figures, const QString& currencySymbol,
                                 const QString& monetaryDecimalPoint)
{
    StatisticsTexts texts;
    const auto count = [](qint64 value) { return QString::number(value); };
    texts.movies = count(figures.movies);
    texts.movies3D = count(figures.movies3D);
    texts.series = count(figures.series);
    texts.episodes = FormatEpisodeCount(figures.episodes);
    texts.reserved = count(figures.reserved);
    texts.directors = count(figures.directors);
    texts.actors = count(figures.actors);
    texts.loans = count(figures.loans);
    texts.seenMovies = SeenText(figures.seenMovies, figures.movies);
    texts.seenSeries = SeenText(figures.seenSeries, figures.series);
    texts.imdbAverage = AverageText(figures.imdbRatingSum, figures.imdbRatings, monetaryDecimalPoint);
    texts.userAverage = AverageText(figures.userRatingSum, figures.userRatings, monetaryDecimalPoint);
    texts.size = FormatFileSize(figures.sizeMegabytes);
    texts.discs = count(figures.discs);
    texts.playingTime = FormatDuration(static_cast<int>(std::min<qint64>(figures.playingMinutes, INT_MAX)), true);
    texts.value = currencySymbol
                  + QString::asprintf(" %0.2f", double(figures.priceCents) / 100.0).replace(u'.', monetaryDecimalPoint);
    for (const int genre : GenresByPopularity(figures.genreCounts)) {
        const int genreCount = figures.genreCounts[genre];
        const int percent =
            figures.slotCount == 0 ? 0 : int(float(genreCount) / float(figures.slotCount) * 100.0f + 0.5f);
        texts.genres.append({genre, QString::asprintf("%d   (%d%%)", genreCount, percent)});
    }
    return texts;
}

QString FormatEpisodeCount(int episodes)
{
    return QString::number(episodes);
}

QString FormatNetworkTraffic(qint64 bytes)
{
    // A session that received nothing says so rather than leave the figure blank.
    if (bytes <= 0)
        return QStringLiteral("0 bytes");
    return FormatFileSize(double(bytes) / (1024.0 * 1024.0));
}
