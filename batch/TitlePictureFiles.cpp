#include "batch/TitlePictureFiles.h"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"

TitlePictureFiles PictureFilesOf(int movie)
{
    const QString name = QLatin1Char('/') + MoviePictureName(Store().movieId.Signed(movie));
    return {GetCoversFolder() + name, GetPostersFolder() + name, GetBackdropsFolder() + name};
}
