#pragma once
// The toolbar's icons: a skin's icon file when the skin has it, else the
// button's built-in icon, drawn in code.
// The icon file is looked up in the skin's folder of the program's skins
// (SkinFiles.h), whatever the current folder, its name compared without
// case ("showAll.ico" finds "showall.ico").
#include <QIcon>
#include <QPixmap>
#include <QString>

// skin: the setting "Skin" (empty for none; a name that is not a plain
// folder name is ignored). iconResource: the built-in icon's number.
QIcon ToolbarIcon(const QString& skin, const QString& iconFile, int iconResource);

// The skin's icon file at 48 x 48 pixels; null when the skin has no such
// file, it is larger than MaxSkinIconFileBytes or does not decode.
inline constexpr qint64 MaxSkinIconFileBytes = 4 * 1024 * 1024;
QPixmap SkinIconPixmap(const QString& skin, const QString& iconFile);

// The built-in icon alone (48 x 48).
QIcon BuiltInToolbarIcon(int iconResource);
