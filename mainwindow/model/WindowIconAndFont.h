#pragma once
// The main window's icon (the program's icon) and the font of its list.
#include <QFont>
#include <QIcon>
#include <QString>

// The program's icon, drawn in code ("IDI_KIVO").
QIcon ApplicationIcon();

// The face at the point size; a size of 0 or less keeps the default size.
QFont ListFont(const QString& face, int points);
