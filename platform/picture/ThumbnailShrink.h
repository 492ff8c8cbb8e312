#pragma once
// Reducing pictures to the stored thumbnail height. These touch only the
// picture they are given, so preload and download workers call them on
// their own pictures.
#include "platform/picture/Picture.h"

// Thumbnail height of the "ThumbnailQuality" setting: 0 gives 250 pixels,
// 1 gives 500, 2 gives 800, any other value 250.
int ThumbnailHeightForQuality(int thumbnailQuality);

// When the picture is taller than height, resamples it (smoothly) to
// int(width / height * that height) x height and returns true; otherwise
// leaves it and returns false.
bool ShrinkImageToHeight(Picture& picture, int height);

// ShrinkImageToHeight with the height of the quality setting's value.
bool ShrinkImageToThumbnail(Picture& picture, int thumbnailQuality);
