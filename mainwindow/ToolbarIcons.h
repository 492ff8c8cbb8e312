#pragma once
// The toolbar's icons: a skin's icon file when the skin has it, else the
// button's built-in icon, drawn in code.
#include <QIcon>
#include <QString>

// skin: the setting "Skin" (empty for none; a name that is not a plain
// folder name is ignored). iconResource: the built-in icon's number.
QIcon ToolbarIcon(const QString& skin, const QString& iconFile, int iconResource);

// The built-in icon alone (48 x 48).
QIcon BuiltInToolbarIcon(int iconResource);
