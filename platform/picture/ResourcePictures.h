#pragma once
// The program's built-in named pictures ("IDP_GOLDSTAR", "IDG_STEELBOOK",
// ...), drawn in code the first time they are asked for and kept. Safe on
// any thread; every caller gets its own copy to change.
#include "platform/picture/Picture.h"

#include <QString>
#include <QStringList>

// Loads the built-in picture of that exact name; false (picture cleared)
// for a name the program does not have.
bool LoadResourcePicture(const QString& name, Picture& picture);

// Every built-in name, for tests and tools.
QStringList ResourcePictureNames();
