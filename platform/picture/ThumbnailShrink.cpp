/*
 * Turns a quality value into a target height and scales taller pictures down to it, never up.
 */
#include "platform/picture/ThumbnailShrink.h"

int ThumbnailHeightForQuality(int thumbnailQuality)
{
    switch (thumbnailQuality) {
    case 1:
        return 500;
    case 2:
        return 800;
    default:
        return 250;
    }
}

bool ShrinkImageToHeight(Picture& picture, int height)
{
    if (!picture.IsValid() || height <= 0 || picture.GetHeight() <= height)
        return false;
    const double ratio = static_cast<double>(picture.GetWidth()) / picture.GetHeight();
    // The fraction is dropped: 1000 x 1500 at height 250 gives 166, not 167. qMax keeps very
    // narrow pictures one pixel wide.
    const int width = qMax(1, static_cast<int>(ratio * height));
    return picture.Resample(width, height, ResampleMode::Bilinear);
}

bool ShrinkImageToThumbnail(Picture& picture, int thumbnailQuality)
{
    return ShrinkImageToHeight(picture, ThumbnailHeightForQuality(thumbnailQuality));
}
