#pragma once
// The cached pictures of the movie-case drawing: the case frames, resampled
// once per drawing scale; the selection glows at their own size; and the
// bookshelf's background picture slot. Each kind is released on its own and
// loaded again on its next use.
//
// Case frames are kept per scale (a few scales at a time), so a caller that
// draws at another scale than the bookshelf gets the right size even when
// it forgets to release them first.
#include "platform/picture/Picture.h"

#include <QImage>
#include <QString>

// The case picture of that name at the drawing scale: its table size
// (CasePictureSize) times s, each side cut to an integer, resampled with the
// nearest pixel. Null for a name that has no picture.
QImage CachedCasePicture(const QString& name, double s);

// The selection glow of the colour index (0 gold, 1 green, 2 orange, 3 red,
// 4 blue, 5 white, 7 black; any other index gold) at its own size.
QImage CachedSelectionGlow(int colorIndex);

// The picture slot that the bookshelf fills with its background and draws.
Picture& BookshelfBackground();

void ReleaseCaseImages();
void ReleaseSelectionGlowImages();
void ReleaseBookshelfBackground();

// How many scales the case cache holds now (tests).
int CachedCaseScaleCount();
