#pragma once
// The program's built-in pictures, by their resource name ("IDJ_DEFAULTTHUMB",
// "IDJ_BOOKSHELF_WOOD", ...): the picture layer's drawn picture of that name,
// else the JPEG file of that name in the resources folder's "pictures"
// folder, else the stand-in cover "IDJ_DEFAULTTHUMB", so that nothing is
// ever blank.
#include "platform/picture/Picture.h"

#include <QString>

Picture LoadBuiltInPicture(const QString& resourceName);
