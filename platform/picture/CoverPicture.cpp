#include "platform/picture/CoverPicture.h"

bool CropToFrontCover(Picture& picture)
{
    if (!picture.IsValid() || picture.GetWidth() <= picture.GetHeight())
        return false;
    const int left = static_cast<int>(picture.GetWidth() * 0.53);
    return picture.Crop(left, 0, picture.GetWidth(), picture.GetHeight());
}

bool CoverPicture::LoadFile(const QString& path)
{
    const PictureFormat named = PictureFormatFromExtension(path);
    Picture loaded;
    bool ok = loaded.LoadAs(path, named);
    if (!ok) {
        PictureFormat retry = named;
        if (named == PictureFormat::Jpeg)
            retry = PictureFormat::Png;
        else if (named == PictureFormat::Png)
            retry = PictureFormat::Jpeg;
        ok = loaded.LoadAs(path, retry);
    }
    if (!ok)
        return false;
    if (m_cropToFrontCover)
        CropToFrontCover(loaded);
    m_picture = loaded;
    OnPictureChanged();
    return true;
}

void CoverPicture::SetImage(const Picture& picture)
{
    m_picture = picture;
    OnPictureChanged();
}

void CoverPicture::SetCropToFrontCover(bool on)
{
    m_cropToFrontCover = on;
    OnPictureChanged();
}
