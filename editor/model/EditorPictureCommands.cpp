#include "editor/model/EditorPictureCommands.h"

#include "platform/picture/ThumbnailShrink.h"

#include <QTransform>

void TakeCover(EditorPictures& pictures, const Picture& full, int thumbnailQuality)
{
    pictures.poster = full;
    pictures.cover = full;
    ShrinkImageToThumbnail(pictures.cover, thumbnailQuality);
    pictures.coverChanged = true;
    pictures.coverIsDefault = false;
}

bool LoadCoverFile(EditorPictures& pictures, const QString& path, int thumbnailQuality)
{
    Picture full;
    if (!full.Load(path))
        return false;
    TakeCover(pictures, full, thumbnailQuality);
    return true;
}

void RotateCover(EditorPictures& pictures)
{
    if (pictures.coverIsDefault || !pictures.cover.IsValid())
        return;
    pictures.cover.SetImage(pictures.cover.GetImage().transformed(QTransform().rotate(-90)));
    pictures.coverChanged = true;
}

void RemoveCover(EditorPictures& pictures)
{
    pictures.cover.Clear();
    pictures.poster.Clear();
    pictures.coverIsDefault = true;
    pictures.coverChanged = true;
}

bool TakeBackdrop(EditorPictures& pictures, const Picture& backdrop)
{
    if (!backdrop.IsValid())
        return false;
    pictures.backdrop = backdrop;
    pictures.noBackdrop = false;
    pictures.backdropChanged = true;
    return true;
}

bool LoadBackdropFile(EditorPictures& pictures, const QString& path)
{
    Picture backdrop;
    return backdrop.Load(path) && TakeBackdrop(pictures, backdrop);
}

void MirrorBackdrop(EditorPictures& pictures)
{
    if (pictures.noBackdrop || !pictures.backdrop.IsValid())
        return;
    pictures.backdrop.SetImage(pictures.backdrop.GetImage().mirrored(true, false));
    pictures.backdropChanged = true;
}

void RemoveBackdrop(EditorPictures& pictures)
{
    pictures.backdrop.Clear();
    pictures.noBackdrop = true;
    pictures.backdropChanged = true;
}
