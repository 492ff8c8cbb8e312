/*
 * Loads a movie's cover into a holder, falling back first to the configured picture and then to
 * the built-in one, and saves pictures as JPEG files named by the movie's id. The three save
 * functions share one helper and differ in the target folder and in the setting that must be on.
 */
#include "collection/MoviePictures.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/BuiltInPictures.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"

#include <QFileInfo>

QString LoadThumbnail(CoverPicture* holder, int movie, bool ignoreCollection)
{
    if (movie != -1) {
        const QString path = GetThumbnailPath(movie, ignoreCollection);
        if (!holder)
            return QFileInfo(path).isFile() ? path : QString();
        if (holder->LoadFile(path))
            return path;
    }
    if (!holder)
        return {};
    const QString fallback = Settings().DefaultThumbnail;
    // The return value stays empty even when the configured picture loads, so a caller can tell a
    // substitute from the movie's own cover.
    if (fallback.isEmpty() || !holder->LoadFile(fallback))
        holder->SetImage(LoadBuiltInPicture(QStringLiteral("IDJ_DEFAULTTHUMB")));
    return {};
}

namespace {
bool SavePicture(const Picture& picture, const QString& folder, int movie, int quality)
{
    if (!picture.IsValid())
        return false;
    // The picture arrives as const, so the save runs on a local copy.
    Picture copy = picture;
    return copy.SaveJpeg(folder + QLatin1Char('/') + MoviePictureName(Store().movieId.Signed(movie)),
                         quality);
}
} // namespace

bool SaveCoverImage(const Picture& picture, int movie, int quality)
{
    return SavePicture(picture, GetCoversFolder(), movie, quality);
}

bool SavePosterImage(const Picture& picture, int movie, int quality)
{
    return Settings().ImportPosters && SavePicture(picture, GetPostersFolder(), movie, quality);
}

bool SaveBackdropImage(const Picture& picture, int movie, int quality)
{
    return Settings().ImportBackdrops && SavePicture(picture, GetBackdropsFolder(), movie, quality);
}
