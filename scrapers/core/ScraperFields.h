#pragma once
// What a scraper finds: the fields and lists of one title, and the columns
// of one search (index i is the same result in every column).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct ScraperFields {
    QString title, englishTitle, alternativeTitle, alternativeTitleType;
    QString coverUrl, largeCoverUrl, backdropUrl, genreCodes;
    QString collectionCoverUrl, collectionBackdropUrl, collectionName;
    int collectionId = 0;
    int hasCollection = 0;
    QString year, plot, tagline, country, imdbId, tmdbId, certification, languages;
    QString studio, trailerUrl, homepage, awardsText, extraText;
    int runningTime = 0;
    int colorCode = 0;
    double rating = 0;
    double voteCount = 0;
    int metascore = 0;
    int top250Rank = -1; // -1: the answer gave no rank; 0: not in the chart
    int aspectRatioCode = 0;
    int tvMovie = 0;
    int tvSeries = 0;

    // The cast lists run in parallel.
    QStringList castNames, castIds, castPhotoUrls, characters;
    QStringList directors, writers, composers, tags;
};

struct ScraperResults {
    QStringList titles, ids, years, imageUrls, alsoKnownAs, descriptions, genres, extras, seriesMarkers;
    std::vector<std::uint32_t> sortKeys;

    int count() const { return static_cast<int>(titles.size()); }
    void clear() { *this = ScraperResults(); }
};
