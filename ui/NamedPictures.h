#pragma once
// Built-in pictures asked for by name, with the controls' prefix rule: the
// first three characters (exact case) give the type, "IDP" a PNG, "IDG" a
// GIF, "IDJ" a JPEG picture; a name of another prefix, or of a type the
// caller does not take, loads nothing.
#include "platform/picture/Picture.h"

#include <QImage>
#include <QString>

enum NamedPictureTypes : unsigned {
    NamedPng = 1,
    NamedGif = 2,
    NamedJpeg = 4,
    NamedAnyType = NamedPng | NamedGif | NamedJpeg,
};

// Loads the named picture when its prefix is one of the types; otherwise
// (and for unknown names) clears the picture and returns false.
bool LoadNamedPicture(const QString& name, Picture& picture, unsigned types = NamedAnyType);

// The named picture ready for painting (premultiplied); null when it does
// not load.
QImage NamedPictureImage(const QString& name, unsigned types = NamedAnyType);

// A picture in the layout that paints fastest; null for an empty picture.
QImage PaintableImage(const Picture& picture);
