#pragma once
// Loading and saving a movie's cover, poster and backdrop pictures (JPEG
// files named by the movie id in the current database's picture folders).
#include "platform/picture/CoverPicture.h"
#include "platform/picture/Picture.h"

#include <QString>

// Loads the movie's cover (GetThumbnailPath) into the holder and returns its
// path. When it cannot be loaded (or movie is -1) the holder gets the
// DefaultThumbnail picture, else the built-in default cover, and the result
// is empty. Without a holder: the path when the file exists, else empty.
QString LoadThumbnail(CoverPicture* holder, int movie, bool ignoreCollection);

// Save the picture as the movie's cover, poster or backdrop, replacing the
// old file only when the new one is complete. False for an empty picture,
// and for posters and backdrops when ImportPosters / ImportBackdrops is off.
bool SaveCoverImage(const Picture& picture, int movie, int quality = 90);
bool SavePosterImage(const Picture& picture, int movie, int quality = 90);
bool SaveBackdropImage(const Picture& picture, int movie, int quality = 90);
