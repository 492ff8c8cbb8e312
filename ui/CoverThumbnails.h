#pragma once
// Reducing covers to the thumbnail height that the "ThumbnailQuality"
// setting chooses (250, 500 or 800 pixels). They touch only the picture
// they are given and read one setting, so the bookshelf's preload worker
// and the download workers call them on their own pictures.
#include "platform/picture/ThumbnailShrink.h"

class CoverPicture;

// ShrinkImageToHeight with the height of the live "ThumbnailQuality";
// true when the picture was resized.
bool ShrinkImageToThumbnail(Picture& picture);

// The same on the picture that a cover control (or holder) holds; the
// holder is told that its picture changed.
bool ShrinkCoverToThumbnail(CoverPicture& cover);
