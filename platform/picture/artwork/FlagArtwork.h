#pragma once
// The flag pictures of the language and country tables ("IDP_FLAG_GERMANY",
// ...): 16 x 16, the installed 16 x 11 country flag (Debian's public-domain
// famfamfam flags) centred on a transparent square, or a plain drawn flag
// when the file is missing or unreadable.
#include <QImage>
#include <QString>
#include <QStringList>

// The folder of the installed flags ("<code>.png").
QString DefaultFlagFolder();

// The flag file's code ("de", "gb", "catalonia") of a flag picture name;
// empty for a name that has no flag picture ("IDP_FLAG_XXX" and the other
// names that the tables use for "no flag").
QString FlagFileCode(const QString& pictureName);

// Every flag picture name that has a picture.
QStringList FlagPictureNames();

// The flag picture of that name from the folder; the drawn stand-in when the
// file is missing; null for a name without a flag picture.
QImage LoadFlagPicture(const QString& pictureName, const QString& folder = DefaultFlagFolder());

// The plain flag drawn for a name whose file is missing: 16 x 16, a grey
// cloth with a darker border on a transparent square.
QImage DrawStandInFlag();
