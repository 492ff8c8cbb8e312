#include "ui/CoverThumbnails.h"

#include "app/AppSettings.h"
#include "platform/UiThread.h"
#include "platform/picture/CoverPicture.h"

bool ShrinkImageToThumbnail(Picture& picture)
{
    // Workers read the setting from a copy taken under the settings lock.
    const int quality = IsUiThread() ? Settings().ThumbnailQuality : SettingsSnapshot().ThumbnailQuality;
    return ShrinkImageToThumbnail(picture, quality);
}

bool ShrinkCoverToThumbnail(CoverPicture& cover)
{
    if (!ShrinkImageToThumbnail(cover.GetImage()))
        return false;
    cover.PictureChanged();
    return true;
}
