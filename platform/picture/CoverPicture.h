#pragma once
// The picture holder of the cover control: one picture, loaded from a file
// with the cover control's format rules, read and changed by its callers.
// It has no window, so batch jobs and other worker threads use it on their
// own; the cover widget of the toolkit shows one, and never replaces the
// held picture with the shrunken copy it paints.
#include "platform/picture/Picture.h"

#include <QString>

class CoverPicture
{
public:
    CoverPicture() = default;
    virtual ~CoverPicture() = default;

    // Loads the file with the decoder that its name's last three characters
    // choose ("jpg" JPEG, "gif" GIF, anything else PNG; see
    // PictureFormatFromExtension); when that fails, once more with JPEG and
    // PNG exchanged. With crop to front cover on, a landscape picture then
    // keeps only its right 47 % (columns from trunc(width * 0.53)). On
    // failure the held picture is unchanged and false is returned.
    bool LoadFile(const QString& path);

    // The held picture; a caller that changes it calls PictureChanged.
    Picture& GetImage() { return m_picture; }
    const Picture& GetImage() const { return m_picture; }
    void SetImage(const Picture& picture);
    int GetImageWidth() const { return m_picture.GetWidth(); }
    int GetImageHeight() const { return m_picture.GetHeight(); }

    void SetCropToFrontCover(bool on);
    bool IsCropToFrontCover() const { return m_cropToFrontCover; }

    // Tells the holder (and a widget showing it) that the picture changed.
    void PictureChanged() { OnPictureChanged(); }

protected:
    virtual void OnPictureChanged() {}

private:
    Picture m_picture;
    bool m_cropToFrontCover = false;
};

// Keeps the right 47 % of a landscape picture (the front of a scanned case);
// false when the picture is not landscape or empty.
bool CropToFrontCover(Picture& picture);
