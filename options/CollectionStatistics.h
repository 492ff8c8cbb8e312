#pragma once
// The figures of the Statistics page over the open collection: counts of
// movies, series, reserved slots, loans and seen titles, sums of discs,
// running times, sizes and prices, rating averages and the genres by
// popularity, and their texts.
//
// Computing reads the store and belongs to the user-interface thread; the
// series' episode total reads only the series files and may run on any
// thread. Formatting takes the currency symbol and the monetary decimal
// point of the user's locale.
#include <QString>
#include <QVector>
#include <atomic>

struct CollectionStatistics
{
    int slotCount = 0;
    int movies = 0;
    int series = 0;
    int episodes = 0; // from the series files (CountSeriesEpisodes)
    int reserved = 0; // slots with an empty title
    int movies3D = 0;
    int loans = 0;
    int seenMovies = 0;
    int seenSeries = 0;
    int directors = 0;
    int actors = 0;
    qint64 discs = 0;
    qint64 playingMinutes = 0;
    double sizeMegabytes = 0;
    qint64 priceCents = 0;
    qint64 imdbRatingSum = 0; // tenths
    int imdbRatings = 0;
    qint64 userRatingSum = 0; // tenths
    int userRatings = 0;
    // Titles per genre index: the 29 built-in genres, then the custom genres
    // up to the first one without a name.
    QVector<int> genreCounts;
    // The movie numbers of the series, whose files give the episode total.
    QVector<int> seriesMovieNumbers;
};

// The figures of the store, all but the episode total.
CollectionStatistics ComputeCollectionStatistics();

// The sum of the episode totals of the series files; stops early, with what
// it counted so far, when the stop flag is set.
int CountSeriesEpisodes(const QVector<int>& movieNumbers, const std::atomic<bool>* stop = nullptr);

// The genre indexes, most popular first; of genres with equal counts the
// higher index comes first.
QVector<int> GenresByPopularity(const QVector<int>& counts);

struct StatisticsTexts
{
    QString movies, movies3D, series, episodes, reserved, directors, actors, loans, seenMovies, seenSeries;
    QString imdbAverage, userAverage, size, discs, playingTime, value;
    // Per row of the genre list, most popular first: the genre index and
    // the count with its share of all slots.
    QVector<QPair<int, QString>> genres;
};

StatisticsTexts FormatStatistics(const CollectionStatistics& figures, const QString& currencySymbol,
                                 const QString& monetaryDecimalPoint);
// The text of the episode total.
QString FormatEpisodeCount(int episodes);
// The text of the session's network traffic.
QString FormatNetworkTraffic(qint64 bytes);
