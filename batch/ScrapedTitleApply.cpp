#include "batch/ScrapedTitleApply.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchLog.h"
#include "batch/CastMerge.h"
#include "batch/TitleFieldUpdate.h"
#include "batch/TitlePictureFiles.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "media/NfoFile.h"
#include "platform/UiThread.h"
#include "platform/picture/CoverPicture.h"
#include "platform/picture/ThumbnailShrink.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/imdb/CIMDbScraper.h"

#include <QDir>

namespace {

bool Stopped(const ScrapedTitleApplyOptions& options)
{
    return options.stop != nullptr && options.stop->load();
}

bool Download(Picture& picture, const QString& url, const ScrapedTitleApplyOptions& options)
{
    return !url.isEmpty() && DownloadImage(picture, url, options.stop) == 1 && picture.IsValid();
}

void TakeEveryField(AppSettings& s)
{
    for (int* update : {&s.UpdateTitle, &s.UpdateTagline, &s.UpdateAlternativeTitle, &s.UpdateThumbnails,
                        &s.UpdateCountry, &s.UpdateCast, &s.UpdateDirectors, &s.UpdateWriters, &s.UpdateComposers,
                        &s.UpdateGenres, &s.UpdateStoryline, &s.UpdateTrailer, &s.UpdateCertification, &s.UpdateYear,
                        &s.UpdateLanguages, &s.UpdateDuration, &s.UpdateRating, &s.UpdateStudio, &s.UpdateAwards,
                        &s.UpdateAspectRatio, &s.UpdateColor})
        *update = 1;
}

// A movie without a cover gets the scraped one (and its poster). True when
// it did.
bool TakeCover(int movie, const TitlePictureFiles& files, CBaseScraper& s, const AppSettings& settings,
               const ScrapedTitleApplyOptions& options, BatchLog& log)
{
    if (settings.UpdateThumbnails == 0 || s.GetCoverUrl().isEmpty())
        return false;
    const bool hasCover = RunOnUiThreadWithResult([movie] { return !LoadThumbnail(nullptr, movie, true).isEmpty(); });
    if (hasCover)
        return false;
    CoverPicture cover;
    if (DownloadCoverImage(cover, s.GetCoverUrl(), options.stop) != 1 || !cover.GetImage().IsValid())
        return false;
    Picture poster;
    if (!Download(poster, s.GetLargeCoverUrl(), options))
        poster = cover.GetImage();
    ShrinkImageToThumbnail(cover.GetImage(), settings.ThumbnailQuality);
    if (Stopped(options))
        return false;
    if (settings.ImportPosters != 0)
        poster.SaveJpeg(files.poster);
    cover.GetImage().SaveJpeg(files.cover);
    log.AddLine(GetText(1465));
    return true;
}

// Straight into its file, which it replaces only when it decodes.
void TakeBackdrop(const TitlePictureFiles& files, CBaseScraper& s, const AppSettings& settings,
                  const ScrapedTitleApplyOptions& options)
{
    if (settings.ImportBackdrops != 0 && !s.GetBackdropUrl().isEmpty())
        DownloadPictureToFile(s.GetBackdropUrl(), files.backdrop, options.stop);
}

// The title's collection into the collection lists, its cover and backdrop
// into the picture folders when they are missing. True when the answer
// names one; without one, nothing changes.
bool TakeCollection(int movie, CBaseScraper& s, const ScrapedTitleApplyOptions& options)
{
    s.GetCollection();
    const bool has = s.HasCollection() != 0;
    const int id = s.GetCollectionId();
    const QString name = s.GetCollectionName();
    // An answer without a collection leaves the movie in the one it has.
    if (!has)
        return false;
    RunOnUiThread([&] {
        RegisterCollection(id, name);
        Store().collectionId[movie] = static_cast<quint32>(id);
    });
    const QString fileName = QStringLiteral("/c%1.jpg").arg(id, 6, 10, QLatin1Char('0'));
    const QString coverFile = GetCoversFolder() + fileName;
    Picture cover;
    if (!FileExists(coverFile) && Download(cover, s.GetCollectionCoverUrl(), options)) {
        Picture thumbnail = cover;
        ShrinkImageToThumbnail(thumbnail, SettingsSnapshot().ThumbnailQuality);
        cover.SaveJpeg(GetPostersFolder() + fileName);
        thumbnail.SaveJpeg(coverFile);
    }
    const QString backdropFile = GetBackdropsFolder() + fileName;
    if (!FileExists(backdropFile) && !s.GetCollectionBackdropUrl().isEmpty())
        DownloadPictureToFile(s.GetCollectionBackdropUrl(), backdropFile, options.stop);
    return true;
}

// The movie's own cover (never its collection's) beside its media file,
// when that exists.
void SaveOwnCoverBesideMedia(int movie)
{
    const auto [location, coverFile] = RunOnUiThreadWithResult(
        [movie] { return std::pair{Store().location[movie], LoadThumbnail(nullptr, movie, true)}; });
    Picture picture;
    if (!coverFile.isEmpty() && FileExists(location) && picture.Load(coverFile))
        SaveCoverBesideMedia(picture, location);
}

void TakeCast(int movie, CBaseScraper& s, const AppSettings& settings, BatchLog& log,
              const ScrapedTitleApplyOptions& options)
{
    const QString actors = GetActorsFolder();
    const CastMergeResult merged = RunOnUiThreadWithResult([&] {
        CastMergeResult result = MergeCast(s.Fields(), settings, actors, options.actorNames);
        Store().cast[movie] = result.cast;
        Store().characters[movie] = result.characters;
        return result;
    });
    if (merged.downloads.isEmpty())
        return;
    QDir().mkpath(actors);
    for (const CastPhotoDownload& photo : merged.downloads) {
        if (Stopped(options))
            return;
        log.ReplaceLastLine(
            FormatText(SharedText::DownloadingCastPhotos, QStringLiteral("%d%d"), photo.member + 1, s.GetCastCount()));
        s.DownloadActorPhoto(photo.member, 1);
    }
}

// Keywords become tags; tags are never removed.
void TakeTags(int movie, const CBaseScraper& s, const AppSettings& settings)
{
    if (s.Fields().tags.isEmpty())
        return;
    RunOnUiThread([&] {
        MovieStore& store = Store();
        QStringList ids = store.tags[movie].split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& tag : s.Fields().tags) {
            const QString id = QString::number(GetTagIdByName(tag, static_cast<quint32>(settings.LabelsColor)));
            if (!ids.contains(id))
                ids.append(id);
        }
        store.tags[movie] = ids.join(QLatin1Char(','));
    });
}

// The IMDb rating, awards, rank and Metascore of a title found on
// TheMovieDb, from its IMDb title page. Nothing without an IMDb id or when
// the page does not load; each value only when the page gave one in range.
void TakeImdbExtras(int movie, const QString& imdbId, const AppSettings& settings, BatchLog& log, int& metascore)
{
    const bool ratings = settings.UpdateRating != 0 && settings.UseIMDbRatings != 0;
    const bool exclusives = settings.ImportIMDbExclusives != 0;
    if (settings.CurrentScraper != 0 || !(ratings || exclusives) || imdbId.isEmpty())
        return;
    log.AddLine(GetText(SharedText::GettingImdbExclusiveData));
    CIMDbScraper imdb;
    if (imdb.LoadTitle(imdbId) != 1)
        return;
    imdb.LoadRatings(0);
    const ScraperFields& found = imdb.Fields();
    RunOnUiThread([&] {
        MovieStore& store = Store();
        if (const int tenths = ScrapedRatingTenths(found.rating); ratings && tenths >= 0)
            store.imdbRating[movie] = static_cast<quint32>(tenths + 1000);
        if (exclusives) {
            // An awards page or chart that did not come leaves what is stored.
            if (settings.UpdateAwards != 0 && !found.awardsText.isEmpty())
                store.awards[movie] = found.awardsText;
            if (found.top250Rank >= 0)
                store.top250[movie] = static_cast<quint32>(found.top250Rank);
            if (const int score = ScrapedMetascore(found.metascore); score > 0)
                metascore = score;
        }
    });
}

} // namespace

void ApplyScrapedTitle(int movie, CBaseScraper& s, const ScrapedTitleApplyOptions& options, BatchLog& log)
{
    AppSettings settings = SettingsSnapshot();
    if (options.everyField)
        TakeEveryField(settings);
    int metascore = RunOnUiThreadWithResult([&] {
        DatabaseModified = 1;
        return ApplyTitleFields(movie, s.Fields(), settings, TitleFieldSource{options.fromImdb});
    });
    if (!Stopped(options)) {
        s.GetImageUrls();
        const TitlePictureFiles files = RunOnUiThreadWithResult([movie] { return PictureFilesOf(movie); });
        const bool newCover = TakeCover(movie, files, s, settings, options, log);
        TakeBackdrop(files, s, settings, options);
        const bool inCollection =
            options.theMovieDb && settings.ImportCollections != 0 && TakeCollection(movie, s, options);
        if ((inCollection || (newCover && options.coverBesideMedia)) && settings.SaveThumbnailToMediaFolder != 0)
            SaveOwnCoverBesideMedia(movie);
    }
    if (settings.UpdateCast != 0)
        TakeCast(movie, s, settings, log, options);
    if (options.fromImdb)
        TakeTags(movie, s, settings);
    TakeImdbExtras(movie, s.GetImdbId(), settings, log, metascore);
    RunOnUiThread([&] { ApplyMetascore(movie, metascore); });
}
