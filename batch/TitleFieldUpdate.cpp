#include "batch/TitleFieldUpdate.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/TitleTexts.h"
#include "scrapers/core/ScraperFields.h"

#include <cmath>
#include <limits>

namespace {

void TakeText(TextColumn& column, int movie, const QString& value)
{
    QString stored = column[movie];
    if (TakeNonEmptyText(stored, value))
        column[movie] = stored;
}

void TakeNumber(NumberColumn& column, int movie, int value)
{
    if (value > 0)
        column[movie] = static_cast<quint32>(value);
}

} // namespace

int ScrapedRatingTenths(double rating)
{
    if (!std::isfinite(rating) || rating <= 1e-10 || rating > 10)
        return -1;
    return static_cast<int>(rating * 10);
}

int ScrapedVoteCount(double votes)
{
    if (!std::isfinite(votes) || votes < 1 || votes > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(votes);
}

int ScrapedMetascore(int metascore)
{
    return metascore >= 1 && metascore <= 100 ? metascore : 0;
}

QString PersonIndexList(const QStringList& names, TextArray& personList)
{
    QStringList indices;
    for (const QString& name : names) {
        int index = personList.indexOf(name);
        if (index < 0) {
            personList.append(name);
            index = personList.size() - 1;
        }
        indices.append(QString::number(index));
    }
    return indices.join(QLatin1Char(','));
}

int ApplyTitleFields(int movie, const ScraperFields& s, const AppSettings& settings, TitleFieldSource source)
{
    MovieStore& store = Store();
    if (settings.UpdateTitle != 0) {
        QString title = s.title;
        if (settings.FixTitlePrefix != 0)
            ApplyTitlePrefixRule(title, true);
        TakeText(store.title, movie, title);
    }
    TakeText(store.imdbId, movie, s.imdbId);
    TakeText(store.tmdbId, movie, s.tmdbId);
    TakeText(store.webLink, movie, s.homepage);
    if (settings.UpdateTrailer != 0)
        TakeText(store.trailer, movie, s.trailerUrl);
    if (settings.UpdateCountry != 0)
        TakeText(store.country, movie, s.country);
    if (settings.UpdateStoryline != 0)
        TakeText(store.plot, movie, s.plot);
    if (settings.UpdateTagline != 0)
        TakeText(store.tagline, movie, s.tagline);
    if (settings.UpdateYear != 0)
        TakeText(store.year, movie, s.year);
    if (settings.UpdateDuration != 0)
        TakeNumber(store.runningTime, movie, s.runningTime);
    if (settings.UpdateStudio != 0)
        TakeText(store.studio, movie, s.studio);
    if (settings.UpdateAwards != 0 && source.fromImdb)
        TakeText(store.awards, movie, s.awardsText);
    store.extraText[movie] = s.extraText;
    if (settings.UpdateColor != 0 && s.colorCode > 0)
        store.colorAndFrameRate[movie] = store.colorAndFrameRate[movie] / 100 * 100 + static_cast<quint32>(s.colorCode);
    if (settings.UpdateAspectRatio != 0)
        TakeNumber(store.aspectRatio, movie, s.aspectRatioCode);
    if (settings.UpdateAlternativeTitle != 0 && !s.alternativeTitle.isEmpty())
        store.alsoKnownAs[movie] = s.alternativeTitleType + s.alternativeTitle;
    if (settings.UpdateDirectors != 0 && !s.directors.isEmpty())
        store.directors[movie] = PersonIndexList(s.directors, store.directorNames);
    if (settings.UpdateComposers != 0 && !s.composers.isEmpty())
        store.composers[movie] = PersonIndexList(s.composers, store.composerNames);
    if (settings.UpdateWriters != 0 && !s.writers.isEmpty())
        store.writers[movie] = PersonIndexList(s.writers, store.writerNames);
    if (settings.UpdateCertification != 0)
        TakeText(store.certification, movie, s.certification);
    if (source.fromImdb && s.top250Rank >= 0)
        store.top250[movie] = static_cast<quint32>(s.top250Rank);
    int metascore = 0;
    if (settings.UpdateRating != 0) {
        if (const int tenths = ScrapedRatingTenths(s.rating); tenths >= 0)
            store.imdbRating[movie] = static_cast<quint32>(tenths);
        if (const int votes = ScrapedVoteCount(s.voteCount); votes >= 0)
            store.imdbVotes[movie] = static_cast<quint32>(votes);
        metascore = ScrapedMetascore(s.metascore);
    }
    if (settings.UpdateLanguages != 0)
        TakeText(store.spokenLanguages, movie, s.languages);
    if (settings.UpdateGenres != 0) {
        QString genres = s.genreCodes;
        if (s.tvSeries != 0)
            genres += QLatin1Char('#');
        if (!genres.isEmpty()) {
            const QString old = store.genres[movie];
            if (old.contains(QLatin1Char('1')))
                genres += QLatin1Char('1');
            if (old.contains(QLatin1Char('2')))
                genres += QLatin1Char('2');
            store.genres[movie] = genres;
        }
    }
    return metascore;
}

void ApplyMetascore(int movie, int metascore)
{
    if (metascore <= 0)
        return;
    quint32& scores = Store().scores[movie];
    scores = scores / 1000 * 1000 + static_cast<quint32>(metascore);
}

void RegisterCollection(qint32 id, const QString& name)
{
    MovieStore& store = Store();
    if (store.collectionIds.contains(static_cast<quint32>(id)))
        return;
    store.collectionNames.append(name);
    store.collectionSortNames.append(name);
    store.collectionIds.append(static_cast<quint32>(id));
    store.collectionWatchedCache.append(static_cast<quint32>(-1));
}
